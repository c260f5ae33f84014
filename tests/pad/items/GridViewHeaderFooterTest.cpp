/*
 * Checks the bar along the bottom of a 768 by 1024 grid page, and the cart button handling of its
 * header. The fixture hands each test a grid that already has a feed, a section and a laid-out
 * page of two items. A test then changes the feed, section, page, counts or reachability and reads
 * back frames, visibility and alpha. Most changes are followed by layOut() before the result is
 * read, while reachabilityDidChange() and a new page count must show at once.
 */
#include "GridTestSupport.h"

#include "foundation/TSPreferences.h"
#include "layout/TSCoverPage.h"
#include "model/TSSection.h"
#include "pad/items/TSGridScrubber.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "ui/TSActivityIndicatorView.h"
#include "ui/TSButton.h"
#include "ui/TSOfflineStatusView.h"

using namespace gridtest;
using platform::Rect;

namespace {

// The footer is 48 points high and ends at the bottom of the 1024-point page, so its top is at
// 976.
constexpr float kFooterTop = 1024 - 48;

// Stands in for the real scrubber and stores what the grid pushes into it, so a test can compare
// the last value received.
class FakeScrubber : public TSGridScrubber {
public:
    void setSelectedIndex(std::uint32_t index) override { selectedIndex = index; }
    void setCount(std::uint32_t c) override { count = c; }
    void setStyle(std::uint32_t s) override { style = s; }
    void display() override { setNeedsDisplay(); }
    void tryShowHintWithTag(const QString&) override { }
    std::uint32_t selectedIndex = 0;
    std::uint32_t count = 0;
    // Starts at a value the test does not expect, so reading 0 later proves that the grid set the
    // style.
    std::uint32_t style = 99;
};

class GridViewHeaderFooterTest : public GridTest {
protected:
    void SetUp() override
    {
        // Has to come first, because the lines below already use the grid that the base fixture
        // provides.
        GridTest::SetUp();
        section = std::make_shared<TSSection>();
        section->setCanShare(true);
        feed = std::make_shared<TSFeed>(QStringLiteral("feed"));
        feed->setSection(section);
        grid->setFeed(feed);
        items = { post(QStringLiteral("a")), post(QStringLiteral("b")) };
        // Two full-width boxes, each half the height, so items[1] lies in the lower half next to
        // the footer.
        grid->setPage(pageWithTemplate(items, R"([{"frame": [0, 0, 1, 0.5]}, {"frame": [0, 0.5, 1, 0.5]}])"));
        layOut();
    }

    std::shared_ptr<TSSection> section;
    std::shared_ptr<TSFeed> feed;
    TSItemList items;
};

TEST_F(GridViewHeaderFooterTest, FooterPlacesItsButtonsAndFollowsLoadingAndReachability)
{
    const auto& footer = grid->footerView();
    EXPECT_EQ(footer->frame(), Rect(0, kFooterTop, 768, 48));
    // Above the item views (the dimming layer and the detail go above it).
    const auto& subviews = grid->subviews();
    // The index in the subview list serves as the stacking order: a larger index means further to
    // the front.
    EXPECT_GT(std::find(subviews.begin(), subviews.end(), footer) - subviews.begin(),
        std::find(subviews.begin(), subviews.end(), grid->viewForItem(items[1])) - subviews.begin());
    EXPECT_EQ(grid->reloadButton()->frame().origin.x, 20);
    // 768 - 20 = 748, the same margin on the right as the reload button has on the left.
    EXPECT_EQ(grid->composeButton()->frame().maxX(), 748);
    // Section actions sit 20 points left of the compose button.
    EXPECT_EQ(grid->sectionActionButton()->frame().maxX(), grid->composeButton()->frame().origin.x - 20);
    EXPECT_FALSE(grid->sectionActionButton()->isHidden());
    // Button frames are relative to the footer, so the middle is 48 / 2 = 24 and not a position on
    // the page.
    EXPECT_EQ(grid->reloadButton()->frame().midY(), 24);
    EXPECT_EQ(grid->composeButton()->frame().midY(), 24);

    // The reload button reaches the owner through the responder chain, compose through its target.
    grid->reloadButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    grid->composeButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    EXPECT_EQ(gridDelegate->reloads, 1);
    EXPECT_EQ(gridDelegate->composes, 1);

    // While the feed loads a spinner stands in for the reload button.
    feed->setLoading(true);
    layOut();
    EXPECT_TRUE(grid->reloadSpinny()->isAnimating());
    EXPECT_TRUE(grid->reloadButton()->isHidden());
    // Offline: the note, no spinner, whatever the loading state.
    reachabilityFlags = 0;
    // The feed is still loading here, so a stopped spinner shows that being offline takes priority
    // over loading. No layOut() follows, since this call must update the footer by itself.
    grid->reachabilityDidChange();
    EXPECT_FALSE(grid->reloadSpinny()->isAnimating());
    EXPECT_TRUE(grid->reloadButton()->isHidden());
    EXPECT_FALSE(grid->offlineView()->isHidden());
    // Reachability is restored without calling reachabilityDidChange(), so the layout pass below
    // has to pick up the new flags together with the end of loading.
    reachabilityFlags = TSReachability::kFlagReachable;
    feed->setLoading(false);
    layOut();
    EXPECT_FALSE(grid->reloadButton()->isHidden());
    EXPECT_FALSE(grid->reloadSpinny()->isAnimating());
    EXPECT_TRUE(grid->offlineView()->isHidden());
    renderForLooking(QStringLiteral("grid-footer"));
}

TEST_F(GridViewHeaderFooterTest, SectionCoverAndEmptyPagesChangeTheFooter)
{
    // This page has no items, so it exercises the cover page rule and the empty page rule
    // together.
    auto cover = std::make_shared<TSCoverPage>();
    grid->setPage(cover);
    layOut();
    EXPECT_TRUE(grid->composeButton()->isHidden());
    EXPECT_TRUE(grid->sectionActionButton()->isHidden());
    // An empty page shows the footer only in a magazine section.
    EXPECT_EQ(grid->footerView()->alpha(), 0);
    section->setFeedType(QStringLiteral("magazine"));
    // The feed type was changed on the section and not through the grid, so the test itself marks
    // the grid as needing layout before the alpha is read again.
    grid->setNeedsLayout();
    layOut();
    EXPECT_EQ(grid->footerView()->alpha(), 1);
}

TEST_F(GridViewHeaderFooterTest, ScrubberSitsCentredBetweenTheFootersButtonsAndFollowsThePageCount)
{
    auto scrubber = std::make_shared<FakeScrubber>();
    // Adding the scrubber as a subview is all the test does to connect it. The grid must then find
    // it, place it and feed it the index, count and style.
    grid->addSubview(scrubber);
    grid->setDisplayedPageCount(5);
    grid->setDisplayedPageIndex(2);
    layOut();
    const Rect f = scrubber->frame();
    const float left = grid->reloadButton()->frame().maxX() + 20;
    const float right = 768 - (grid->sectionActionButton()->frame().origin.x - 20);
    // Both sides use the larger of the two distances, which keeps the scrubber centred and clear
    // of the buttons on either side. With left 60 and right 130, for example, the inset is 130 and
    // the width 768 - 260 = 508.
    const float inset = std::max(left, right);
    EXPECT_EQ(f, Rect(inset, kFooterTop, 768 - 2 * inset, 48));
    EXPECT_EQ(scrubber->selectedIndex, 2u);
    EXPECT_EQ(scrubber->count, 5u);
    EXPECT_EQ(scrubber->style, 0u);

    int changes = 0;
    // Registered after the first layout, so the counter covers only the page count changes below.
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        kTSPageViewDidChangeNotification, grid, [&](const platform::Notification&) { ++changes; });
    grid->setDisplayedPageCount(6);
    EXPECT_EQ(scrubber->count, 6u);
    EXPECT_EQ(changes, 1);
    // Setting the count it already has must not post a second notification.
    grid->setDisplayedPageCount(6);
    EXPECT_EQ(changes, 1);
}

TEST_F(GridViewHeaderFooterTest, DebugCartURLCountsOnlyInInternalTesting)
{
    const QString nothing;
    auto defaults = platform::UserDefaults::standard();
    platform::URL opened;
    int opens = 0;
    // Takes the place of the app's own cart handling and records each address that reaches the
    // root controller.
    rootController->handle(kTSDisplayShoppingCartWithURL, [&](platform::URL url, std::shared_ptr<TSItem>) {
        opened = url;
        ++opens;
    });
    TSPreferences::sharedInstance()->setInternalTesting(false);
    // The debug address is stored while internal testing is off. It must then neither bring up the
    // button nor replace the section's address.
    defaults->setObject(
        QStringLiteral("DebugShoppingCartURL"), platform::Value(QStringLiteral("https://debug.example.com")));
    EXPECT_FALSE(grid->shouldShowShoppingCartButton());
    section->setCartURLString(QStringLiteral("https://shop.example.com/cart"));
    EXPECT_TRUE(grid->shouldShowShoppingCartButton());

    grid->headerViewShoppingCartButtonTapped(*grid->headerView());
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(opened.host(), QStringLiteral("shop.example.com"));

    TSPreferences::sharedInstance()->setInternalTesting(true);
    // The section still has its own address here, so this also shows that the debug address wins
    // once internal testing is on.
    grid->headerViewShoppingCartButtonTapped(*grid->headerView());
    EXPECT_EQ(opened.host(), QStringLiteral("debug.example.com"));

    // No usable address: an error line and nothing opened.
    TSPreferences::sharedInstance()->setInternalTesting(false);
    section->setCartURLString(nothing);
    // Created before the tap so that it can capture the error line the tap produces.
    testsupport::ExpectAssertions log;
    grid->headerViewShoppingCartButtonTapped(*grid->headerView());
    // The two earlier taps account for both opens, so this one added none.
    EXPECT_EQ(opens, 2);
    EXPECT_TRUE(log.contains(QStringLiteral("Missing shopping cart URL!")));
    // The standard defaults are shared across tests, so a leftover address could change the
    // outcome of a later one.
    defaults->removeObjectForKey(QStringLiteral("DebugShoppingCartURL"));
}

} // namespace
