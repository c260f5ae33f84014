// The root's answers to the flip engine, escape through the layers in front, and the slideshow.
#include "FlippingTestSupport.h"

#include "pad/items/TSItemView.h"
#include "support/ExpectAssertions.h"

using namespace platform;
using namespace flippingsupport;
using Overlay = TSPadRootFlippingHost::Overlay;

namespace {

class PadRootFlippingEngineTest : public FlippingTest { };

TEST_F(PadRootFlippingEngineTest, TheEngineTurnsTheRootsVisiblePagesWithTheRootsViews)
{
    show(3, 0);
    // The visible indexes have gaps, here between 0 and 2 and between 2 and 5, so the page after a
    // given one can't be found by adding one.
    const TSFlipIndexSet expected { 0, 2, 5, 6, 7, 8 };
    EXPECT_EQ(flipping->visibleIndexesForFlipViewController(*host->engine), expected);
    EXPECT_EQ(flipping->viewForIndex(7), host->views[7]);
    EXPECT_EQ(flipping->viewForIndex(-1), nullptr);
    EXPECT_FALSE(flipping->isBookendIndex(*host->engine, 5)) << "only when the contents' bookend is enabled";
}

TEST_F(PadRootFlippingEngineTest, TheEngineMayNotBeginWhileSomethingIsInFront)
{
    show(3, 6);
    // Establishes that the engine may begin when nothing is in front, so the refusals below can
    // only come from what each row arranges.
    EXPECT_TRUE(flipping->shouldBeginFlippingWithRecognizer(*host->engine, nullptr));
    struct Row {
        const char* name;
        std::function<void(FakeFlippingHost&)> arrange;
    };
    const std::vector<Row> rows {
        { "a popover", [](FakeFlippingHost& h) { h.overlays.insert(Overlay::RootPopover); } },
        { "the compose panel", [](FakeFlippingHost& h) { h.overlays.insert(Overlay::ComposePanel); } },
        { "an open item", [](FakeFlippingHost& h) { h.openItem = std::make_shared<TSItemView>(); } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeFlippingHost& h = *host;
        // Both kinds of obstacle are cleared before each row, so a refusal is due to that row's
        // layer alone and not to one left from the row before.
        h.overlays.clear();
        h.openItem.reset();
        row.arrange(h);
        EXPECT_FALSE(flipping->shouldBeginFlippingWithRecognizer(*host->engine, nullptr));
    }
    host->openItem = std::make_shared<TSItemView>();
    // An open item holds back the engine's snapshots as well as its turns.
    EXPECT_FALSE(flipping->shouldBeginSnapshotForView(*host->engine, *host->views[6]));
}

TEST_F(PadRootFlippingEngineTest, AnEngineTurnWithAnItemStillOpenIsReported)
{
    show(3, 6);
    host->openItem = std::make_shared<TSItemView>();
    testsupport::ExpectAssertions expected(1);
    flipping->willBeginFlippingFromView(*host->engine, host->views[6].get(), 6, host->views[7].get(), 7);
    // Using value(0) yields an empty message if nothing was reported, so the test then fails on
    // the text instead of reading past the end of the list.
    EXPECT_TRUE(
        expected.assertionMessages().value(0).contains("flip initiated with an item view still selected"));
}

TEST_F(PadRootFlippingEngineTest, ASectionReloadWaitsUntilTheEngineComesToRest)
{
    show(3, 6);
    flipping->setShouldReloadWhenFlipComesToRest(true);
    host->engine->flipToNextView();
    // Checked while the turn is still under way: reloading now would replace pages that the engine
    // is turning.
    EXPECT_FALSE(host->log.contains("reloadSelectedSection"));
    run(1.0);
    // The count must be exactly one, and the request is cleared with it, so that a later turn
    // coming to rest doesn't reload the section again.
    EXPECT_EQ(host->log.count("reloadSelectedSection"), 1);
    EXPECT_FALSE(flipping->shouldReloadWhenFlipComesToRest());
}

// The checks fall 4.9, 5.9, 10.9 and 15.9 seconds after the start. The selection goes from 6 to 7
// to 8, and the slideshow still counts as playing on page 8; it stops only when the next turn
// comes due and finds no page to go to.
TEST_F(PadRootFlippingEngineTest, TheSlideshowTurnsEveryFiveSecondsAndStopsOnTheLastPage)
{
    show(3, 6);
    flipping->playSlideshow();
    EXPECT_TRUE(flipping->isSlideshowPlaying());
    run(4.9);
    EXPECT_EQ(host->selected, 6u);
    run(1.0);
    EXPECT_EQ(host->selected, 7u);
    run(5.0);
    EXPECT_EQ(host->selected, 8u);
    EXPECT_TRUE(flipping->isSlideshowPlaying());
    run(5.0);
    EXPECT_FALSE(flipping->isSlideshowPlaying()) << "no page after the last";
    EXPECT_EQ(host->selected, 8u);
}

TEST_F(PadRootFlippingEngineTest, APausedSlideshowTurnsNoMore)
{
    show(3, 6);
    flipping->playSlideshow();
    run(1.0);
    flipping->pauseSlideshow();
    // Ten more seconds would cover two turns of a running slideshow, so an unchanged page 6 shows
    // that the pending turn was dropped too.
    run(10.0);
    EXPECT_EQ(host->selected, 6u);
    EXPECT_FALSE(flipping->isSlideshowPlaying());
}

// Escape ------------------------------------------------------------------------------------------

TEST_F(PadRootFlippingEngineTest, EscapeClosesTheFrontmostLayerOnly)
{
    show(3, 6);
    // Each call handles one layer, so two overlays take two calls. The third finds none left and
    // goes back within the section, and it still returns true because it had something to do.
    host->overlays = { Overlay::RootPopover, Overlay::OpenItem };
    EXPECT_TRUE(flipping->escapeCurrentView());
    EXPECT_EQ(host->closed, std::vector<Overlay>({ Overlay::RootPopover }));
    EXPECT_TRUE(flipping->escapeCurrentView());
    EXPECT_EQ(host->closed.back(), Overlay::OpenItem);
    EXPECT_TRUE(flipping->escapeCurrentView()) << "then back within the section";
    EXPECT_EQ(host->log, QStringList({ "back" }));
    // Page 2 is a contents page, outside the section, so there is neither a layer to close nor a
    // step back, and escape reports that it did nothing.
    host->selected = 2;
    EXPECT_FALSE(flipping->escapeCurrentView()) << "nothing to go back from outside the section";
}

// Unlike the other layers, the compose panel ends the loop once it is closed, so the content guide
// and the open item stay up even though the call was meant to reach the top.
TEST_F(PadRootFlippingEngineTest, EscapeStopsAtTheComposePanelAndLeavesWhatIsBehindIt)
{
    show(3, 6);
    host->overlays = { Overlay::ComposePanel, Overlay::ContentGuide, Overlay::OpenItem };
    flipping->escapeToTopNavigationView();
    EXPECT_EQ(host->closed, std::vector<Overlay>({ Overlay::ComposePanel }));
    EXPECT_TRUE(host->overlays.contains(Overlay::OpenItem));
}

// The loop is bounded so that a layer that refuses to close can't hang it. With seven layers it
// closes six and leaves one. With five it closes them all and warns as well, and with four it ends
// without a warning, so the warning depends on the number of layers closed and not on whether some
// remain.
TEST_F(PadRootFlippingEngineTest, EscapingToTheTopClosesAtMostSixLayersAndWarnsWhenItGaveUp)
{
    struct Row {
        std::set<Overlay> shown;
        std::size_t closed;
        bool warned;
    };
    const std::set<Overlay> seven { Overlay::RootPopover, Overlay::PagePopover, Overlay::SubsectionPopover,
        Overlay::QuickSearch, Overlay::ModalController, Overlay::FullscreenWebView, Overlay::ContentGuide };
    const std::set<Overlay> five { Overlay::RootPopover, Overlay::PagePopover, Overlay::SubsectionPopover,
        Overlay::QuickSearch, Overlay::OpenItem };
    const std::set<Overlay> four { Overlay::RootPopover, Overlay::QuickSearch, Overlay::ContentGuide,
        Overlay::OpenItem };
    for (const Row& row : { Row { seven, 6, true }, Row { five, 5, true }, Row { four, 4, false } }) {
        SCOPED_TRACE(row.shown.size());
        show(3, 6);
        host->overlays = row.shown;
        testsupport::ExpectAssertions log;
        flipping->escapeToTopNavigationView();
        EXPECT_EQ(host->closed.size(), row.closed);
        EXPECT_EQ(
            log.contains(LogFlagWarning, "Forced out of likely infinite loop in -escapeToTopNavigationView"),
            row.warned);
        EXPECT_TRUE(host->log.isEmpty()) << "escaping to the top never goes back in the section";
    }
}

} // namespace
