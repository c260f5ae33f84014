/*
 * Lays out a page header against a fake owner and checks the frames, presence and callbacks of its
 * buttons, title and subtitle. The fixture installs static hooks, a follow rule and a usage
 * counter, before it builds the header, and takes them out again in TearDown with the shared
 * manager, current user and application state. A test normally sets the feed, adjusts the owner's
 * fields and then calls layOut, since the header asks its owner and builds its subviews along that
 * path. Fades run on the fixture's clock: a flush commits them and advance moves them on.
 */
#include "HeaderSummaryTestSupport.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "items/TSGridTitleButton.h"
#include "layout/text/TSLabel.h"
#include "model/TSFeed.h"
#include "model/TSSection.h"
#include "model/TSSectionManaging.h"
#include "pad/items/TSPageHeaderView.h"
#include "platform/base/NotificationCenter.h"
#include "platform/layers/Layer.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "support/ExpectAssertions.h"
#include "support/VirtualClockTest.h"
#include "support/ui/Geometry.h"
#include "support/ui/TouchDriver.h"
#include "ui/TSPaperButton.h"
#include "user/TSUser.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Answers the header's questions from plain fields, so a test gets another arrangement by changing
// a field before layOut. The title button is enabled in all tests; the two callbacks only count.
class FakeHeaderOwner : public TSPageHeaderViewDelegate {
public:
    QString headerViewBackButtonTitle(TSPageHeaderView&) override { return backTitle; }
    bool headerViewShouldShowSectionTitleButton(TSPageHeaderView&) override { return showTitle; }
    bool headerViewShouldEnableSectionTitleButton(TSPageHeaderView&) override { return true; }
    float headerViewFocusedSearchBarWidth(TSPageHeaderView&) override { return searchWidth; }
    void headerViewAddSectionButtonTapped(TSPageHeaderView&) override { ++addTaps; }
    void backButtonLongPressed(TSPageHeaderView&, TSButton&) override { ++longPresses; }

    // A null title here means that the header builds no back button and no long-press recognizer
    // for it.
    QString backTitle = QStringLiteral("Back");
    bool showTitle = true;
    float searchWidth = 360;
    int addTaps = 0;
    int longPresses = 0;
};

// Lets a test choose which section counts as the cover stories. It stays null until assigned, and
// there is no social placeholder.
class FakeSectionManager : public TSSectionManaging {
public:
    std::shared_ptr<TSSection> socialPlaceholderSection() override { return nullptr; }
    std::shared_ptr<TSSection> coverStoriesSection() override { return coverStories; }
    std::shared_ptr<TSSection> coverStories;
};

// Feed and section share one identifier. The fade test depends on this when it makes a second
// section with the same identifier and expects the header to take it for the same one.
std::shared_ptr<TSFeed> feedFor(const QString& identifier, const QString& name)
{
    auto feed = std::make_shared<TSFeed>(identifier);
    auto section = std::make_shared<TSSection>();
    section->setIdentifier(identifier);
    section->setDisplayName(name);
    section->setServiceName(QStringLiteral("web"));
    feed->setSection(section);
    return feed;
}

class PageHeaderViewTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        // The default follow rule asks the user's own profile; these sections are never one.
        TSPageHeaderView::setFollowRule(
            [](const std::shared_ptr<TSSection>& s) { return s->canAddToTessary(); });
        // The counter is static but captures this fixture, so TearDown must replace it; a count
        // made after the fixture is gone would write to a destroyed vector.
        TSPageHeaderView::setLocalUsageCounter([this](const QString& id) { counted.push_back(id); });
        header = std::make_shared<TSPageHeaderView>(platform::Rect());
        header->setHorizontalOuterMargin(20);
        header->setDelegate(owner);
        header->setBackgroundColor(TSColorPalette::pageColor());
    }
    void TearDown() override
    {
        // Let the fades a test began run to their end, so that their animations let go of the views.
        platform::Transaction::flush();
        // One second outlasts the 0.3 s fade of the add button. The flush has to come first,
        // because a fade that is not committed does not run however far the clock moves.
        advance(1);
        // The header is released while the hooks and shared objects are still in place, so its
        // destruction meets the same surroundings as the test did.
        header.reset();
        TSPageHeaderView::setFollowRule({});
        TSPageHeaderView::setLocalUsageCounter({});
        TSSectionManaging::setShared(nullptr);
        TSUser::forgetCurrentUserForTesting();
        platform::Application::resetForTesting();
        VirtualClockTest::TearDown();
    }
    // Gives the header a starting height of 52 and lets the later calls settle the final one,
    // which is 64 for a header with title and subtitle. Subviews are looked up afterwards, because
    // layout is what creates them.
    void layOut(float width = 1024)
    {
        header->setFrame(platform::Rect(0, 0, width, 52));
        header->sizeToFit();
        header->layoutSubviews();
    }

    std::shared_ptr<FakeHeaderOwner> owner = std::make_shared<FakeHeaderOwner>();
    std::shared_ptr<TSPageHeaderView> header;
    // Identifiers passed to the usage counter, in call order, so that a repeated count shows up as
    // an extra element.
    std::vector<QString> counted;
};

TEST_F(PageHeaderViewTest, BackButtonAddButtonTitleAndRightButtonsInOrder)
{
    header->setFeed(feedFor(QStringLiteral("sec/tech"), QStringLiteral("Technology")));
    // The title is changed after setFeed, so the header has to ask its owner again during layout.
    // It is long enough to run into the maximum width checked below.
    owner->backTitle = QStringLiteral("A Very Long Title Of The Section We Came From Before This One");
    layOut();

    const auto back = header->backButton();
    ASSERT_TRUE(back);
    EXPECT_FLOAT_EQ(back->frame().origin.x, 20);
    EXPECT_FLOAT_EQ(back->frame().size.width, TSPageHeaderView::kMaximumBackButtonWidth);
    // Negative insets enlarge the touch area. With the button at x = 20, 20 points to the left
    // reach the header's edge, and 16 to the right leave 4 of the 20-point gap before the add
    // button.
    EXPECT_FLOAT_EQ(back->hitInsets().left, -20);
    EXPECT_FLOAT_EQ(back->hitInsets().right, -16);
    const auto add = header->addSectionButton();
    ASSERT_TRUE(add);
    EXPECT_FLOAT_EQ(add->frame().origin.x, back->frame().maxX() + 20);

    const auto sidebar = header->sidebarButton();
    const auto search = header->searchButton();
    ASSERT_TRUE(sidebar && search && header->verticalDividerLineView());
    // The right-hand group is placed from the right edge inwards: the sidebar button ends at 1024
    // - 20 = 1004, then the divider and the search button follow, each 20 points further left.
    EXPECT_FLOAT_EQ(sidebar->frame().maxX(), 1024 - 20);
    EXPECT_FLOAT_EQ(header->verticalDividerLineView()->frame().maxX(), sidebar->frame().origin.x - 20);
    EXPECT_FLOAT_EQ(search->frame().maxX(), header->verticalDividerLineView()->frame().origin.x - 20);
    EXPECT_FALSE(header->shoppingCartButton());

    const auto title = header->sectionTitleButton();
    ASSERT_TRUE(title);
    // The title may take whatever lies between the add and search buttons, less 20 points on
    // either side, so these are bounds and not exact positions.
    EXPECT_GE(title->frame().origin.x, add->frame().maxX() + 20);
    EXPECT_LE(title->frame().maxX(), search->frame().origin.x - 20);
    // The title itself (not the whole button with its arrow) is centred in the header.
    const platform::View* text = title->titleView();
    // The title view's frame is in the button's coordinates, so the button's origin is added
    // before the comparison with 1024 / 2 = 512.
    EXPECT_NEAR(title->frame().origin.x + text->frame().origin.x + text->frame().size.width / 2, 512, 1);
    headersummarytest::renderForLooking(*header, QStringLiteral("page-header"));
}

TEST_F(PageHeaderViewTest, WithoutBackButtonTheAddButtonStartsAtTwenty)
{
    owner->backTitle = QString();
    // A margin of 44 differs from the expected start of 20, which proves that the add button does
    // not take its place from the outer margin when it comes first.
    header->setHorizontalOuterMargin(44);
    header->setFeed(feedFor(QStringLiteral("sec/tech"), QStringLiteral("Technology")));
    layOut();
    EXPECT_FALSE(header->backButton());
    EXPECT_FALSE(header->backButtonLongPressRecognizer());
    ASSERT_TRUE(header->addSectionButton());
    EXPECT_FLOAT_EQ(header->addSectionButton()->frame().origin.x, 20);
}

// One row of the height table. The subtitle is UTF-8, and the expected height also tells whether a
// subtitle label should exist: above 52 it should.
struct HeightCase {
    const char* name;
    const char* subtitle;
    bool showTitle;
    float height;
};

// Adds the parameter through WithParamInterface because the fixture already descends from
// testing::Test; TestWithParam would bring in a second Test base.
class PageHeaderHeights : public PageHeaderViewTest, public ::testing::WithParamInterface<HeightCase> { };

TEST_P(PageHeaderHeights, HeightFollowsTheSubtitle)
{
    owner->showTitle = GetParam().showTitle;
    header->setFeed(feedFor(QStringLiteral("sec/tech"), QStringLiteral("Technology")));
    header->setSubtitle(QString::fromUtf8(GetParam().subtitle));
    layOut();
    EXPECT_FLOAT_EQ(header->frame().size.height, GetParam().height);
    // The label and the extra 12 points come together. The row without a title expects neither,
    // although its subtitle has text.
    EXPECT_EQ(bool(header->subtitleLabel()), GetParam().height > 52);
    if (header->subtitleLabel()) {
        const auto title = header->sectionTitleButton();
        EXPECT_FLOAT_EQ(header->subtitleLabel()->frame().origin.y, title->frame().maxY() + 1);
        // The label holds the upper-cased subtitle. Upper-casing leaves the CJK row as it is, so
        // one comparison serves all rows.
        EXPECT_EQ(header->subtitleLabel()->attributedString()->string(),
            QString::fromUtf8(GetParam().subtitle).toUpper());
        headersummarytest::renderForLooking(*header, QStringLiteral("page-header-subtitle"));
    }
}

// The row names become test name suffixes, which GoogleTest limits to letters, digits and
// underscores, so they carry no spaces.
INSTANTIATE_TEST_SUITE_P(Subtitles, PageHeaderHeights,
    ::testing::Values(HeightCase { "none", "", true, 52 }, HeightCase { "short", "Updated hourly", true, 64 },
        HeightCase { "cjk", "每小时更新", true, 64 },
        HeightCase { "withoutTitle", "Updated hourly", false, 52 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageHeaderViewTest, LayoutIsCachedBySizeUntilInvalidated)
{
    header->setFeed(feedFor(QStringLiteral("sec/tech"), QStringLiteral("Technology")));
    header->setSubtitle(QStringLiteral("first"));
    layOut();
    ASSERT_TRUE(header->subtitleLabel());
    header->setSubtitle(QStringLiteral("second"));
    // The size has not changed, so this pass keeps the old arrangement and the label still reads
    // FIRST. Code that changes the subtitle must invalidate the layout before the new text can
    // appear.
    header->layoutSubviews();
    EXPECT_EQ(header->subtitleLabel()->attributedString()->string(), QStringLiteral("FIRST"));
    header->invalidateLayout();
    header->layoutSubviews();
    EXPECT_EQ(header->subtitleLabel()->attributedString()->string(), QStringLiteral("SECOND"));

    // A change of the feed's sidebar invalidates too.
    header->setSubtitle(QStringLiteral("third"));
    // The announcement goes through the feed and not the header, so this passes only if the header
    // listens to the feed it was given.
    header->feed()->announceChange(kTSFeedSidebarKey);
    header->layoutSubviews();
    EXPECT_EQ(header->subtitleLabel()->attributedString()->string(), QStringLiteral("THIRD"));
}

TEST_F(PageHeaderViewTest, SearchingFadesTheRightButtonsAndHidesAnOverlappedTitle)
{
    header->setFeed(feedFor(QStringLiteral("sec/tech"), QStringLiteral("Technology")));
    header->setShowShoppingCartButton(true);
    // A bar of 700 ending at 1012 begins near 312 and so reaches the title centred at 512. The
    // default width of 360 would begin near 652 and could leave the title visible.
    owner->searchWidth = 700;
    layOut();
    ASSERT_TRUE(header->shoppingCartButton());

    header->setSearching(true);
    platform::Transaction::flush();
    // Alpha reads the final value as soon as it is set, while the fade is still to run, so the
    // clock need not move before these checks.
    for (const auto& button :
        { header->sidebarButton(), header->searchButton(), header->shoppingCartButton() })
        EXPECT_FLOAT_EQ(button->alpha(), 0);
    EXPECT_FLOAT_EQ(header->verticalDividerLineView()->alpha(), 0);
    EXPECT_TRUE(header->sectionTitleButton()->frame().intersects(header->frameForQuickSearchBar()));
    EXPECT_FLOAT_EQ(header->sectionTitleButton()->alpha(), 0);
    EXPECT_FLOAT_EQ(header->frameForQuickSearchBar().maxX(), 1024 - 12);
    // The title jumps: its frame is not animated with the buttons.
    EXPECT_FALSE(header->sectionTitleButton()->layer()->animationForKey(QStringLiteral("position")));
    // Gives the fades time to finish before the test's own view references go.
    advance(0.5);
}

// A long press on the back button reaches the owner once, when it is recognised; a tap is a tap.
TEST_F(PageHeaderViewTest, BackButtonLongPressReachesTheOwnerOnce)
{
    header->setFeed(feedFor(QStringLiteral("sec/tech"), QStringLiteral("Technology")));
    layOut();
    // Touches are delivered through a window, so the header needs a visible one above it.
    auto window = platform::Window::create();
    auto root = platform::View::create(platform::Rect(0, 0, 1024, 768));
    window->setRootView(root);
    window->makeKeyAndVisible();
    root->addSubview(header);
    testsupport::TouchDriver touches;
    touches.setTouchedWindow(window);
    // The centre is in header coordinates. Header and root view both start at (0, 0), so the same
    // point is valid for the window; a header placed elsewhere would need a conversion.
    const platform::Point back = header->backButton()->center();
    touches.down(back);
    advance(1);
    // The move and the second wait keep the press going after its recognition. A header that
    // reported each change of the gesture, or its end, would count more than one here.
    touches.move(back);
    advance(1);
    touches.up(back);
    EXPECT_EQ(owner->longPresses, 1);
}

TEST_F(PageHeaderViewTest, AddSectionTapDisablesAndCountsOnce)
{
    header->setFeed(feedFor(QStringLiteral("sec/tech"), QStringLiteral("Technology")));
    layOut();
    ASSERT_TRUE(header->addSectionButton());
    // Sends the action straight to the button, so neither a window nor a touch is needed.
    header->addSectionButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    // The button is disabled by the first tap, which keeps a second one from adding the section
    // again while the first is handled.
    EXPECT_FALSE(header->addSectionButton()->isEnabled());
    EXPECT_EQ(owner->addTaps, 1);
    EXPECT_EQ(counted, std::vector<QString> { QStringLiteral("sectionAddButtonTapped") });
}

// The add-section button goes when the section reaches the user's contents: faded over 0.3 s with
// touches ignored meanwhile, and the touches come back once it is gone.
TEST_F(PageHeaderViewTest, AddedSectionFadesTheAddButtonAndGivesTouchesBack)
{
    const auto feed = feedFor(QStringLiteral("sec/tech"), QStringLiteral("Technology"));
    header->setFeed(feed);
    layOut();
    // Held here because the header drops its own pointer as soon as the removal starts, while the
    // button stays in the view tree until the fade has ended.
    const auto button = header->addSectionButton();
    ASSERT_TRUE(button);
    advance(0.5);

    // Another copy of the same section, as the user's list holds it.
    auto added = std::make_shared<TSSection>();
    // Only the identifier is copied, so the header must match sections by identifier and not by
    // pointer.
    added->setIdentifier(feed->section()->identifier());
    platform::Value::Dictionary info;
    info.set(QStringLiteral("sections"),
        platform::Value(
            platform::Value::Array { platform::Value(std::static_pointer_cast<platform::Object>(added)) }));
    platform::NotificationCenter::defaultCenter().post(
        kTSUserDidAddTOCSectionsNotification, nullptr, info.build());
    // From here on the header reports no add button, though it is still fading on screen. Touches
    // stay ignored for exactly that time.
    EXPECT_FALSE(header->addSectionButton());
    EXPECT_TRUE(platform::Application::shared().isIgnoringInteractionEvents());
    platform::Transaction::flush();
    // 0.35 s goes just past the 0.3 s fade, so its completion has detached the button and given
    // the touches back.
    advance(0.35);
    EXPECT_FALSE(button->superview());
    EXPECT_FALSE(platform::Application::shared().isIgnoringInteractionEvents());
}

// Should the fade's completion never come, touches still come back once its bound has passed.
TEST_F(PageHeaderViewTest, TouchesComeBackEvenWithoutTheFadesCompletion)
{
    header->setFeed(feedFor(QStringLiteral("sec/tech"), QStringLiteral("Technology")));
    layOut();
    ASSERT_TRUE(header->addSectionButton());
    header->removeAddSectionButton();
    EXPECT_TRUE(platform::Application::shared().isIgnoringInteractionEvents());
    // The fade is never committed, so its completion never runs.
    advance(1);
    // Touches are still ignored after 1 s and are back at 1.5 s, so the bound lies between the
    // two. It must stay longer than the fade, or touches would return during a normal removal.
    EXPECT_TRUE(platform::Application::shared().isIgnoringInteractionEvents());
    advance(0.5);
    EXPECT_FALSE(platform::Application::shared().isIgnoringInteractionEvents());
}

TEST_F(PageHeaderViewTest, HiddenHeaderDropsTheAddButtonAtOnce)
{
    header->setFeed(feedFor(QStringLiteral("sec/tech"), QStringLiteral("Technology")));
    layOut();
    const auto button = header->addSectionButton();
    header->setHidden(true);
    // A hidden header has nothing to fade, so the button is detached within this call and touches
    // are not blocked at all. No flush or advance is needed.
    header->removeAddSectionButton();
    EXPECT_FALSE(button->superview());
    EXPECT_FALSE(platform::Application::shared().isIgnoringInteractionEvents());
}

TEST_F(PageHeaderViewTest, CoverStoriesOfferTheAddButtonOnlyWhileHidden)
{
    testsupport::ExpectAssertions quiet(::testing::_);
    const auto feed = feedFor(QStringLiteral("auth/cover"), QStringLiteral("Cover Stories"));
    auto manager = std::make_shared<FakeSectionManager>();
    // The manager hands out the feed's own section, so the header sees its section as the cover
    // stories. The user's flag then decides: no add button while they are shown, one once they are
    // hidden.
    manager->coverStories = feed->section();
    TSSectionManaging::setShared(manager);
    const auto user = TSUser::create();
    TSUser::setCurrentUser(user);
    header->setFeed(feed);
    EXPECT_FALSE(header->shouldShowAddSectionButton());
    user->setCoverStoriesHidden(true);
    EXPECT_TRUE(header->shouldShowAddSectionButton());
}

} // namespace
