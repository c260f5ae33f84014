/*
 * Drives a grid page through opening and closing its detail view, flip order, read marking,
 * keyboard avoidance and screen reader state. Tests start from the three-item page that SetUp
 * installs, change the selection, page or feed, and then move time with advance(), so an animation
 * or delay can be checked just before and just after it ends. The recording delegate both answers
 * the grid's questions, such as whether a view may open, and collects the calls that the tests
 * count. The application, user defaults and screen reader are shared singletons, so the tests that
 * write defaults remove their keys at the end.
 */
#include "GridTestSupport.h"

#include "layout/TSCoverPage.h"
#include "model/TSSection.h"
#include "model/TSSectionCover.h"
#include "platform/base/UserDefaults.h"
#include "platform/layers/Layer.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"

using namespace gridtest;
using platform::Rect;

namespace {

// A page that counts its "item" enter events instead of sending them.
class CountingGridView : public TSGridView {
public:
    using TSGridView::TSGridView;
    // An entry can be null: closing the detail is recorded as an event without an item.
    std::vector<std::shared_ptr<TSItem>> enterEvents;

protected:
    void logItemEnterEvent(const std::shared_ptr<TSItem>& item) override { enterEvents.push_back(item); }
};

// Installs three items on a laid-out page, so that a test can look up a view by item and read its
// frame at once.
class GridViewSelectionTest : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        items = { post(QStringLiteral("a")), post(QStringLiteral("b")), post(QStringLiteral("c")) };
        // Frames are x, y, width and height as fractions of the page: one box across the upper
        // half and two side by side in the lower half.
        grid->setPage(pageWithTemplate(items, R"([
            {"frame": [0, 0, 1, 0.5]}, {"frame": [0, 0.5, 0.5, 0.5]}, {"frame": [0.5, 0.5, 0.5, 0.5]}])"));
        layOut();
    }
    TSItemList items;
};

TEST_F(GridViewSelectionTest, OpeningAndClosingAnimateOnTheClockAndHoldTouchesMeanwhile)
{
    auto view = grid->viewForItem(items[1]);
    // Kept from before the opening, because closing has to bring the view back to exactly this
    // frame.
    const Rect box = view->frame();
    auto& app = platform::Application::shared();

    // Without a second argument the change is animated. Tests that are not about the animation
    // pass false and can check the result immediately.
    grid->setSelectedView(view);
    EXPECT_TRUE(view->isSelected());
    EXPECT_TRUE(grid->isAnimatingLayout());
    EXPECT_FALSE(grid->allowsFlipping());
    EXPECT_TRUE(app.isIgnoringInteractionEvents());
    EXPECT_FALSE(grid->tapRecognizer()->isEnabled());
    // The model is already at the detail; the screen gets there over half a second.
    EXPECT_EQ(view->frame(), grid->fullscreenFrame());
    advance(0.25);
    renderForLooking(QStringLiteral("grid-opening-halfway"), true);
    // 0.25 + 0.2 = 0.45 s, just short of the half second; the next 0.1 s takes the clock past the
    // end.
    advance(0.2);
    EXPECT_TRUE(grid->isAnimatingLayout());
    advance(0.1);
    EXPECT_FALSE(grid->isAnimatingLayout());
    EXPECT_FALSE(app.isIgnoringInteractionEvents());
    EXPECT_TRUE(grid->allowsFlipping());
    // The view's own frame was at its final value from the start, so only the presentation layer
    // can show that the movement on screen has finished.
    EXPECT_EQ(view->layer()->presentationLayer()->frame(), Rect(0, 0, 768, 1024));
    ASSERT_TRUE(grid->hasGrayOverlayView());
    EXPECT_FLOAT_EQ(grid->grayOverlayView()->alpha(), TSGridView::kGrayOverlayAlpha);
    // The last subview is drawn on top, which puts the detail above the gray overlay.
    EXPECT_EQ(grid->subviews().back(), view);
    EXPECT_EQ(grid->footerView()->alpha(), 0);
    EXPECT_EQ(static_cast<GridTestItemView&>(*view).animationsFinished, 1);
    EXPECT_EQ(gridDelegate->selected, (std::vector<TSItemView*> { view.get() }));
    EXPECT_EQ(gridDelegate->layoutUpdates, 2); // the new page, the end of the animation

    // Closing takes 0.4 s, keeps the closing view above the dimming layer, then drops the layer.
    grid->setSelectedView(nullptr);
    // The closing view is no longer the selected one, so the grid holds it separately until the
    // animation ends.
    EXPECT_EQ(grid->animatedDeselectingView(), view);
    EXPECT_TRUE(app.isIgnoringInteractionEvents());
    // 0.35 s is still inside the 0.4 s animation; 0.45 s is past it.
    advance(0.35);
    EXPECT_TRUE(grid->isAnimatingLayout());
    advance(0.1);
    EXPECT_FALSE(grid->isAnimatingLayout());
    EXPECT_FALSE(app.isIgnoringInteractionEvents());
    EXPECT_FALSE(grid->animatedDeselectingView());
    EXPECT_FALSE(grid->hasGrayOverlayView());
    EXPECT_FALSE(view->isSelected());
    EXPECT_EQ(view->frame(), box);
    EXPECT_TRUE(grid->tapRecognizer()->isEnabled());
    EXPECT_EQ(grid->footerView()->alpha(), 1);
}

TEST_F(GridViewSelectionTest, EnterEventOnlyForASelectionThatHappened)
{
    // This grid takes over the delegate and the page of the fixture's grid, which then leaves the
    // view tree so that only one of them is on screen.
    auto counting = TSGridView::create<CountingGridView>(root->bounds());
    counting->setDelegate(gridDelegate);
    root->addSubview(counting);
    counting->setPage(grid->page());
    grid->removeFromSuperview();
    auto view = counting->viewForItem(items[0]);

    // Refused by the owner: nothing changes and nothing is recorded.
    gridDelegate->allowSelection = false;
    counting->setSelectedView(view);
    EXPECT_FALSE(counting->selectedView());
    EXPECT_TRUE(counting->enterEvents.empty());
    EXPECT_TRUE(gridDelegate->selected.empty());

    gridDelegate->allowSelection = true;
    counting->setSelectedView(view);
    // Longer than the half-second opening, so the selection has settled before the events are
    // compared.
    advance(0.6);
    EXPECT_EQ(counting->enterEvents, (std::vector<std::shared_ptr<TSItem>> { items[0] }));

    // The view that is already selected: a layout pass, no question, no event.
    const auto asked = gridDelegate->asked.size();
    counting->setSelectedView(view);
    // The delegate adds an entry for each question, so an unchanged size means that the grid did
    // not ask again.
    EXPECT_EQ(gridDelegate->asked.size(), asked);
    EXPECT_EQ(counting->enterEvents.size(), 1u);

    counting->setSelectedView(nullptr);
    advance(0.5);
    // Two in total: the opening with its item, then the closing with null.
    EXPECT_EQ(counting->enterEvents.size(), 2u);
    EXPECT_EQ(counting->enterEvents.back(), nullptr);
}

TEST_F(GridViewSelectionTest, ViewsThatShareABoxAreAllReachableInReadingOrder)
{
    const TSItemList shared { post(QStringLiteral("p")), post(QStringLiteral("q")), post(QStringLiteral("r")),
        post(QStringLiteral("s")) };
    // q and r were given the very same box; s sits above them.
    grid->setPage(TSGridPage::pageWithItems(shared,
        std::make_shared<FixedLayout>(std::vector<Rect> { Rect(20, 60, 300, 300), Rect(20, 400, 300, 300),
            Rect(20, 400, 300, 300), Rect(400, 60, 300, 300) })));
    layOut();
    auto p = grid->viewForItem(shared[0]), q = grid->viewForItem(shared[1]), r = grid->viewForItem(shared[2]),
         s = grid->viewForItem(shared[3]);
    // p and s share the top edge 60, so x decides: 20 comes before 400. q and r tie on both
    // coordinates and keep the order they have in the page's items.
    EXPECT_EQ(grid->viewsOrderedForFlipping(), (std::vector<std::shared_ptr<TSItemView>> { p, s, q, r }));

    // With nothing selected there is no position to step from, so both neighbours are null.
    EXPECT_FALSE(grid->nextView());
    EXPECT_FALSE(grid->previousView());
    grid->setSelectedView(q, false);
    EXPECT_EQ(grid->nextView(), r);
    EXPECT_EQ(grid->previousView(), s);
    grid->setSelectedView(r, false);
    // r is last in the order; stepping does not wrap around to p.
    EXPECT_FALSE(grid->nextView());
    EXPECT_EQ(grid->previousView(), q);
    EXPECT_EQ(grid->firstView(), p);
    EXPECT_EQ(grid->lastView(), r);

    // A view that cannot open is skipped, except on a numbered page, which goes by number.
    grid->setSelectedView(nullptr, false);
    static_cast<GridTestItemView&>(*s).selectable = false;
    // The flag was changed directly on the test view, so the grid is told to lay out all items
    // again before the order is read.
    grid->setNeedsLayoutAllItems(true);
    EXPECT_EQ(grid->viewsOrderedForFlipping(), (std::vector<std::shared_ptr<TSItemView>> { p, q, r }));
    // Counts down through the loop: p gets 4, q 3, r 2 and s 1. Ascending numbers therefore give
    // s, r, q, p, the reverse of the items, and s is back although it still cannot open.
    std::uint32_t number = 4;
    for (const auto& view : { p, q, r, s })
        static_cast<GridTestItemView&>(*view).number = number--;
    grid->setNeedsLayoutAllItems(true);
    EXPECT_EQ(grid->viewsOrderedForFlipping(), (std::vector<std::shared_ptr<TSItemView>> { s, r, q, p }));
}

TEST_F(GridViewSelectionTest, ANewPageWithoutTheSelectedItemClosesTheDetailWithoutAnimation)
{
    auto view = grid->viewForItem(items[0]);
    grid->setSelectedView(view, false);

    // Same items in a new page: the views and the selection stay.
    grid->setPage(TSGridPage::pageWithItems(items, std::make_shared<FixedLayout>(std::vector<Rect>())));
    EXPECT_EQ(grid->selectedView(), view);
    EXPECT_EQ(grid->viewForItem(items[0]), view);

    {
        // The inner scope ties the two expected assertions to this one page change, so the checks
        // after it run without that allowance.
        testsupport::ExpectAssertions expect(2);
        grid->setPage(
            TSGridPage::pageWithItems({ items[2] }, std::make_shared<FixedLayout>(std::vector<Rect>())));
        EXPECT_TRUE(expect.assertionMessages().first().startsWith(
            QStringLiteral("About to unexpectedly kick user out of detail view")));
    }
    EXPECT_FALSE(grid->selectedView());
    EXPECT_FALSE(grid->isAnimatingLayout());
    // The test still holds the view of the dropped item, so it can check that the grid has taken
    // it out of the view tree.
    EXPECT_EQ(view->superview(), nullptr);
    EXPECT_EQ(gridDelegate->selectedAnimated.back(), false);
    EXPECT_FALSE(grid->viewForItem(items[0]));
}

TEST_F(GridViewSelectionTest, OnDeckViewStaysBeneathTheDetail)
{
    auto detail = grid->viewForItem(items[0]);
    auto deck = grid->viewForItem(items[1]);
    grid->setSelectedView(detail, false);
    layOut();

    grid->setOnDeckView(deck);
    EXPECT_FALSE(grid->onDeckView()); // only views that can stay on deck do
    static_cast<GridTestItemView&>(*deck).stayOnDeck = true;
    grid->setOnDeckView(deck);
    EXPECT_EQ(grid->onDeckView(), deck);
    EXPECT_TRUE(deck->isSelected());
    // The on-deck view takes the same frame as the detail, so the two differ only in their
    // stacking.
    EXPECT_EQ(deck->frame(), grid->selectedItemFrame());
    const auto& subviews = grid->subviews();
    // Finds a view's place in the subview list. Both iterators have to come from the same list for
    // the comparison below to mean anything.
    const auto at = [&](const std::shared_ptr<TSItemView>& v) {
        return std::find(subviews.begin(), subviews.end(), v);
    };
    // Later subviews are drawn on top, so one place earlier means directly beneath the detail,
    // with nothing between them.
    EXPECT_EQ(at(deck) + 1, at(detail));

    // Closing the detail lets the on-deck view go back to its box.
    grid->setSelectedView(nullptr, false);
    EXPECT_FALSE(grid->onDeckView());
    EXPECT_FALSE(deck->isSelected());
    EXPECT_EQ(deck->frame(), grid->unselectedFrameForView(*deck));
}

TEST_F(GridViewSelectionTest, PagesTurnedAwayMarkTheirItemsReadOnlyWhereTheSectionAsks)
{
    auto defaults = platform::UserDefaults::standard();
    // Marking needs both conditions, the section's service and the preference. The first two rows
    // each fail one of them and the last meets both.
    const struct {
        const char* name;
        QString service;
        bool preference;
        bool marks;
    } rows[] = {
        { "other service", QStringLiteral("twitter"), true, false },
        { "reader, preference off", QStringLiteral("googlereader"), false, false },
        { "reader, preference on", QStringLiteral("googlereader"), true, true },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        gridDelegate->marked.clear();
        auto section = std::make_shared<TSSection>();
        section->setServiceName(row.service);
        // Feeds compare by identifier: each row needs its own for the page to take it.
        auto feed = std::make_shared<TSFeed>(QString::fromLatin1(row.name));
        feed->setSection(section);
        grid->setFeed(feed);
        defaults->setBool(QStringLiteral("GoogleReaderMarkPagesAsRead"), row.preference);

        // An item the user has set to unread must not be marked read by the same page turn; this
        // is why only items[0] and items[2] are expected below.
        grid->itemViewWasMarkedUnread(*grid->viewForItem(items[1]));
        grid->willBeginFlipping();
        EXPECT_TRUE(grid->isFlipping());
        // False means that this page is not the one left on top after the turn, which is the case
        // in which its items count as read.
        grid->didEndFlippingOnTop(false);
        EXPECT_FALSE(grid->isFlipping());
        // The items arrive together in a single call, so the count is one for the page and not one
        // for each item.
        ASSERT_EQ(gridDelegate->marked.size(), row.marks ? 1u : 0u);
        if (row.marks) {
            EXPECT_EQ(gridDelegate->marked.front(), (TSItemList { items[0], items[2] }));
        }
        // The list of items marked unread is emptied after every attempt.
        EXPECT_TRUE(grid->itemsIntentionallyMarkedUnread().empty());
    }
    // The standard defaults are shared by the whole process, so a value left behind would change
    // later tests.
    defaults->removeObjectForKey(QStringLiteral("GoogleReaderMarkPagesAsRead"));
}

TEST_F(GridViewSelectionTest, LastPageIsMarkedReadAfterTheDelayUnlessATurnBegins)
{
    auto defaults = platform::UserDefaults::standard();
    defaults->setBool(QStringLiteral("GoogleReaderMarkPagesAsRead"), true);
    defaults->setDouble(QStringLiteral("MarkLastPageReadDelay"), 2);
    auto section = std::make_shared<TSSection>();
    section->setServiceName(QStringLiteral("googlereader"));
    auto feed = std::make_shared<TSFeed>(QStringLiteral("feed"));
    feed->setSection(section);
    grid->setFeed(feed);
    grid->setDisplayedPageCount(3);
    // The index starts at zero, so 2 is the last of three pages.
    grid->setDisplayedPageIndex(2);

    grid->didBecomeSelectedPageView();
    // 1.9 s is just under the two-second delay and 2.1 s just over it.
    advance(1.9);
    EXPECT_TRUE(gridDelegate->marked.empty());
    advance(0.2);
    EXPECT_EQ(gridDelegate->marked.size(), 1u);

    grid->didBecomeSelectedPageView();
    advance(1);
    // The turn begins one second into the new delay and cancels it. The clock then reaches three
    // seconds, and the count still stays at one.
    grid->willBeginFlipping();
    advance(2);
    EXPECT_EQ(gridDelegate->marked.size(), 1u);

    // Not the last page: nothing is scheduled.
    grid->setDisplayedPageIndex(1);
    grid->didBecomeSelectedPageView();
    advance(3);
    EXPECT_EQ(gridDelegate->marked.size(), 1u);
    defaults->removeObjectForKey(QStringLiteral("GoogleReaderMarkPagesAsRead"));
    defaults->removeObjectForKey(QStringLiteral("MarkLastPageReadDelay"));
}

TEST_F(GridViewSelectionTest, DetailMovesUpSoThatTheFocusedFieldClearsTheKeyboard)
{
    auto view = grid->viewForItem(items[0]);
    grid->setSelectedView(view, false);
    layOut();
    const struct {
        const char* name;
        float fieldY;
        float detailY;
    } rows[] = {
        // Bottom 930; keyboard top 1024 − 264 = 760; 38 points of room: up by 208.
        { "under the keyboard", 900, -208 },
        { "clear of it", 100, 0 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto field = std::make_shared<platform::TextField>(Rect(20, row.fieldY, 300, 30));
        view->addSubview(field);
        ASSERT_TRUE(field->becomeFirstResponder());
        // Gives the keyboard and the move that goes with it time to finish before the frames are
        // compared.
        advance(0.5);
        EXPECT_EQ(grid->keyboardHeight(), 264);
        EXPECT_EQ(view->frame(), Rect(0, row.detailY, 768, 1024));
        field->resignFirstResponder();
        advance(0.5);
        EXPECT_EQ(grid->keyboardHeight(), 0);
        EXPECT_EQ(view->frame(), Rect(0, 0, 768, 1024));
        // The view is reused by the next row, which must find only its own field in it.
        field->removeFromSuperview();
    }
}

TEST_F(GridViewSelectionTest, AnUnknownAnimationStillEndsTheAnimatedState)
{
    grid->setSelectedView(grid->viewForItem(items[0]), false);
    layOut();
    // Taken as a base, since the steps above may already have caused layout updates.
    const int updates = gridDelegate->layoutUpdates;
    testsupport::ExpectAssertions log;
    // An ID that the grid does not know must still run to its end; otherwise touches would stay
    // blocked for the whole application.
    grid->layoutAnimatedWithID(QStringLiteral("somethingElse"), 0.3);
    EXPECT_TRUE(platform::Application::shared().isIgnoringInteractionEvents());
    advance(0.4);
    EXPECT_FALSE(grid->isAnimatingLayout());
    EXPECT_FALSE(platform::Application::shared().isIgnoringInteractionEvents());
    EXPECT_EQ(gridDelegate->layoutUpdates, updates + 1);
    // The detail is still open, so the dimming layer stays.
    EXPECT_TRUE(grid->hasGrayOverlayView());
    EXPECT_TRUE(log.contains(QStringLiteral("unhandled animation ID somethingElse")));
}

TEST_F(GridViewSelectionTest, APageThatGoesAwayMidAnimationGivesTouchesBack)
{
    grid->setSelectedView(grid->viewForItem(items[0]));
    EXPECT_TRUE(platform::Application::shared().isIgnoringInteractionEvents());
    grid->removeFromSuperview();
    // Drops the fixture's pointer while touches are still held. The block belongs to the
    // application and not to the grid, so it would outlast the grid if nothing gave it back.
    grid.reset();
    advance(1);
    EXPECT_FALSE(platform::Application::shared().isIgnoringInteractionEvents());
}

TEST_F(GridViewSelectionTest, ACoverStoryClosedOnACoverPageIsMadeAnew)
{
    auto cover = std::make_shared<TSSectionCover>();
    const auto story = post(QStringLiteral("story"));
    cover->setMainItem(story);
    auto feed = std::make_shared<TSFeed>(QStringLiteral("covered"));
    feed->setSectionCover(cover);
    grid->setFeed(feed);
    auto coverPage = std::make_shared<TSCoverPage>();
    // The page lists the cover, yet the view is looked up by the story, which is the cover's main
    // item.
    coverPage->setItems({ cover });
    grid->setPage(coverPage);

    auto first = grid->viewForItem(story);
    grid->setSelectedView(first, false);
    grid->setSelectedView(nullptr, false);
    EXPECT_EQ(first->superview(), nullptr);
    // The lookup after closing has to produce a view again, so the story can be reopened.
    auto second = grid->viewForItem(story);
    ASSERT_TRUE(second);
    // The first view is still held here, so a new one cannot reuse its address and compare equal
    // by chance.
    EXPECT_NE(second, first);
}

} // namespace

namespace {

TEST_F(GridViewSelectionTest, WhileAnItemIsOpenThePagesHeaderAndFooterLeaveTheScreenReader)
{
    platform::ScreenReader::shared().setRunning(true);
    grid->footerView();
    const auto header = grid->headerView();
    ASSERT_TRUE(grid->reloadButton());
    // Reads the current state on each call, so the same check serves before, during and after the
    // opening. A page without a compose button gives the same dash as one whose button is hidden
    // from the reader.
    const auto elements = [&] {
        return QStringList { header->isAccessibilityElement() ? "header" : "-",
            grid->reloadButton()->isAccessibilityElement() ? "reload" : "-",
            grid->composeButton() && grid->composeButton()->isAccessibilityElement() ? "compose" : "-" };
    };
    // Compose is not checked here because it may be absent; the final comparison with this list
    // covers it either way.
    const QStringList atRest = elements();
    EXPECT_EQ(atRest.value(0), "header");
    EXPECT_EQ(atRest.value(1), "reload");

    const auto posted = platform::ScreenReader::shared().posts().size();
    grid->setSelectedView(grid->viewForItem(items[0]), false);
    EXPECT_EQ(elements(), QStringList({ "-", "-", "-" }));
    // There has to be a new post before the last one is examined, or an older notification could
    // satisfy the check.
    ASSERT_GT(platform::ScreenReader::shared().posts().size(), posted);
    EXPECT_EQ(platform::ScreenReader::shared().posts().back().notification,
        platform::AccessibilityNotification::ScreenChanged);

    grid->setSelectedView(nullptr, false);
    EXPECT_EQ(elements(), atRest);
}

} // namespace
