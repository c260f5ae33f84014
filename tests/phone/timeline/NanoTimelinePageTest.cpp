/*
 * Checks how a phone timeline page shares its height among items and header, and which actions,
 * hints and optional buttons the header brings. The page helper builds a grid of plain posts,
 * hangs it in a receiver view and lays it out, so a tap on a header button travels up the view
 * chain and ends as a name in the receiver's list. Makers, catalogue, hinting, logotypes and debug
 * defaults are process-wide: tests set them before they build a page and put them back afterwards.
 * Positions read after a later change need another layout first.
 */
#include "foundation/TSPreferences.h"
#include "images/TSImageCache.h"
#include "items/TSGridTitleButton.h"
#include "items/TSNanoAttributionParts.h"
#include "items/TSNanoFollowButton.h"
#include "items/TSNanoTimelineStyle.h"
#include "layout/TSGridPage.h"
#include "layout/text/TSLabel.h"
#include "model/TSAuthor.h"
#include "model/TSFeed.h"
#include "model/TSItemFactory.h"
#include "model/TSPicture.h"
#include "model/TSSection.h"
#include "model/TSServiceCatalogue.h"
#include "phone/timeline/TSNanoTimelineActions.h"
#include "phone/timeline/TSNanoTimelineGridView.h"
#include "phone/timeline/TSNanoTimelineHeaderView.h"
#include "phone/timeline/TSNanoTimelineItemView.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "ui/TSButton.h"
#include "ui/TSHinting.h"
#include "user/TSService.h"
#include "user/TSUser.h"

#include "support/ExpectAssertions.h"
#include "support/ui/FrameClockTest.h"
#include "support/ui/RenderForLooking.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>

namespace {

// What the screen above a page hears of its header.
class PageTestReceiver : public platform::View {
public:
    // Registers one handler for each action a header may send. The action's name is copied into
    // the handler, since the loop variable is gone by the time a tap comes.
    PageTestReceiver()
    {
        for (const auto* action : { &kTSNanoCloseButtonTapped, &kTSNanoSidebarButtonTapped,
                 &kTSNanoSearchButtonTapped, &kTSNanoAddSectionButtonTapped, &kTSNanoSectionTitleButtonTapped,
                 &kTSComposeButtonTappedInSection })
            handle(*action, [this, name = action->qName()](platform::Control*) { heard << name; });
    }
    // Grows over the whole test in order of arrival, so a check of the full list also proves that
    // nothing else was sent.
    QStringList heard;
};

// A post without a picture, so these pages have no image to wait for. The number makes each id,
// title and address different.
std::shared_ptr<TSItem> pageTestPost(int i)
{
    return TSItemFactory::itemFromFeedDictionary(
        platform::Value(platform::Value::Dictionary { { "type", "post" },
            { "id", QStringLiteral("p%1").arg(i) }, { "title", QStringLiteral("Story %1").arg(i) },
            { "sourceURL", QStringLiteral("https://news.example/%1").arg(i) } }));
}

// Which hint was asked for, on which view.
class PageTestHinting : public TSHinting {
public:
    std::vector<std::pair<QString, platform::View*>> asked;

protected:
    // Records the request instead of showing anything. The view is kept by address, so compare it
    // while the page is still alive.
    void showHintWithTag(platform::View& view, const QString& tag) override
    {
        asked.emplace_back(tag, &view);
    }
};

class NanoTimelinePageTest : public testsupport::FrameClockTest {
protected:
    void SetUp() override
    {
        FrameClockTest::SetUp();
        TSRegisterItemClasses();
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        // At a scale of 1 a point is a pixel, so the expected frames come out in whole points. The
        // 320 by 480 screen matches the size of most pages built here.
        auto device = std::make_shared<platform::DeviceInfo>();
        device->setIdiom(platform::UserInterfaceIdiom::Phone);
        device->setScreenScale(1);
        device->setScreenSize(QSizeF(320, 480));
        platform::DeviceInfo::setCurrentForTesting(device);
        feed = std::make_shared<TSFeed>(QStringLiteral("world"));
        feed->setSection(TSSection::sectionWithIdentifier("world", "World"));
        // Sized like the screen, so the pages put into it have a parent as large as they are.
        receiver->setFrame(platform::Rect(0, 0, 320, 480));
    }
    void TearDown() override
    {
        // Takes the test's phone away again. It is set for the whole process, and later tests
        // would otherwise run on its screen size.
        platform::DeviceInfo::setCurrentForTesting(nullptr);
        FrameClockTest::TearDown();
    }

    // The grid joins the receiver before it is laid out, so its chain to the action handlers is
    // complete when the test gets it. Zero items gives an empty page. Each call adds one more
    // grid, and earlier ones stay in the receiver.
    std::shared_ptr<TSNanoTimelineGridView> page(int items, float height)
    {
        TSItemList list;
        for (int i = 0; i < items; ++i)
            list.push_back(pageTestPost(i));
        auto grid = std::make_shared<TSNanoTimelineGridView>();
        grid->setPage(TSGridPage::pageWithItems(list, nullptr));
        grid->setFeed(feed);
        grid->setFrame(platform::Rect(0, 0, 320, height));
        receiver->addSubview(grid);
        grid->layoutIfNeeded();
        return grid;
    }

    std::shared_ptr<TSFeed> feed;
    std::shared_ptr<PageTestReceiver> receiver = std::make_shared<PageTestReceiver>();
};

} // namespace

TEST_F(NanoTimelinePageTest, FourItemsShareTheRoomUnderTheHeaderEachLessADividerLine)
{
    // On a 480-point page: 436 points under the 44-point header, 109 for each of four items.
    auto grid = page(4, 480);
    const auto& views = grid->itemViews();
    ASSERT_EQ(views.size(), 4u);
    // The first item also takes the room behind the header: 44 + 109 = 153, less 1 for the divider
    // below it. The last item has no divider below and keeps its full 109.
    EXPECT_EQ(views[0]->frame(), platform::Rect(0, 0, 320, 153 - 1));
    EXPECT_EQ(views[1]->frame(), platform::Rect(0, 44 + 109, 320, 109 - 1));
    EXPECT_EQ(views[2]->frame(), platform::Rect(0, 44 + 218, 320, 109 - 1));
    EXPECT_EQ(views[3]->frame(), platform::Rect(0, 44 + 327, 320, 109));
    for (std::size_t i = 1; i < 4; ++i) {
        SCOPED_TRACE(i);
        auto* line = grid->dividerLineAtIndex(i);
        ASSERT_TRUE(line);
        EXPECT_FALSE(line->isHidden());
        // The line fills the one point the item above gave up. The second item starts at 153, so
        // its line is at 152. An inset of 12 on each side leaves 296 of the 320 points.
        EXPECT_EQ(line->frame(), platform::Rect(12, views[i]->frame().origin.y - 1, 296, 1));
    }
    // Nothing stands above the first item, so there is no line for index 0.
    EXPECT_FALSE(grid->dividerLineAtIndex(0));
    // The first item is the one that runs under the header, so it alone is told of an overlap, the
    // header's full 44 points.
    EXPECT_EQ(grid->parentHeaderViewOverlapHeightForTimelineItemView(*views[0]), 44);
    EXPECT_EQ(grid->parentHeaderViewOverlapHeightForTimelineItemView(*views[1]), 0);
}

TEST_F(NanoTimelinePageTest, OneItemCoversThePageAndAPageWithoutItemsShowsItsProgress)
{
    auto single = page(1, 480);
    ASSERT_EQ(single->itemViews().size(), 1u);
    EXPECT_EQ(single->itemViews().front()->frame(), platform::Rect(0, 0, 320, 480));
    EXPECT_TRUE(single->itemViews().front()->isFullPage());
    // A page with items may not have made its progress view at all, so both a missing and a hidden
    // one pass.
    EXPECT_TRUE(!single->progressView() || single->progressView()->isHidden());

    auto empty = page(0, 480);
    struct StyleRow {
        TSNanoTimelineProgressPageStyle style;
        bool spinner;
        bool button;
    };
    // One grid goes through the styles in turn, so the step from Loading to Reload also shows that
    // the spinner goes away again and a button title comes.
    for (const StyleRow& row : { StyleRow { TSNanoTimelineProgressPageStyle::Loading, true, false },
             StyleRow { TSNanoTimelineProgressPageStyle::Reload, false, true },
             StyleRow { TSNanoTimelineProgressPageStyle::NewItems, false, true } }) {
        SCOPED_TRACE(int(row.style));
        empty->setProgressPageStyle(row.style);
        empty->layoutIfNeeded();
        auto* progress = empty->progressView();
        ASSERT_TRUE(progress);
        EXPECT_FALSE(progress->isHidden());
        EXPECT_EQ(progress->frame(), empty->bounds());
        EXPECT_EQ(progress->showSpinny(), row.spinner);
        // The button is judged by its title: an empty title means that none is offered.
        EXPECT_EQ(progress->doneButtonTitle().isEmpty(), !row.button);
    }
}

// Follows one header through its life on a page: title, taps, hiding, searching and subtitle. The
// steps build on each other, so their order matters.
TEST_F(NanoTimelinePageTest, TheHeadersHidingStylesAndTapsGoUpTheChain)
{
    auto grid = page(2, 480);
    auto header = grid->headerView();
    ASSERT_TRUE(header);
    EXPECT_EQ(header->frame(), platform::Rect(0, 0, 320, 44));
    ASSERT_TRUE(header->closeButton() && header->sidebarButton() && header->sectionTitleButton());
    EXPECT_EQ(header->closeButton()->frame().origin.x, 12);
    EXPECT_EQ(header->sidebarButton()->frame().maxX(), 308);

    // The section's name is the title, and the title itself stands in the middle of the header.
    const auto title = header->sectionTitleButton();
    EXPECT_EQ(title->titleText(), "World");
    const platform::View* titleView = title->titleView();
    // The title view's frame is relative to its button, so the button's origin is added to get a
    // place in the header. The middle of 320 points is 160.
    const float titleCentre
        = title->frame().origin.x + titleView->frame().origin.x + titleView->frame().size.width / 2;
    EXPECT_NEAR(titleCentre, 160, 1);
    // Another section's longer title is measured again, and stands in the middle too.
    const float worldWidth = titleView->frame().size.width;
    auto science = std::make_shared<TSFeed>(QStringLiteral("science"));
    science->setSection(TSSection::sectionWithIdentifier("science", "Science and Nature"));
    header->setFeed(science);
    grid->layoutIfNeeded();
    EXPECT_EQ(title->titleText(), "Science and Nature");
    EXPECT_GT(title->titleView()->frame().size.width, worldWidth);
    EXPECT_NEAR(title->frame().origin.x + title->titleView()->frame().origin.x
            + title->titleView()->frame().size.width / 2,
        160, 1);
    // Goes back to the first feed, so the taps below are made on the header the page started with.
    header->setFeed(feed);
    grid->layoutIfNeeded();

    // The left button opens the menu unless the page goes back; the right one opens the menu too
    // in the plain interface.
    header->closeButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    header->sidebarButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    header->sectionTitleButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    // Three taps give three names, the first two alike: with no close button shown, the left and
    // the right button send the same action.
    EXPECT_EQ(receiver->heard,
        QStringList({ "sidebarButtonTapped:", "sidebarButtonTapped:", "sectionTitleButtonTapped:" }));
    // The same button object now sends another action. This flag decides between menu and back,
    // not a second button.
    header->setShowCloseButton(true);
    header->closeButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    EXPECT_EQ(receiver->heard.last(), "closeButtonTapped:");

    // While a drawer is open only the title shows; while searching nothing does.
    grid->setHeaderViewHidingStyle(TSNanoTimelineHeaderButtonHidingStyle::AllButTitle);
    // The button keeps existing and is just faded out, so touches have to be turned off along with
    // its alpha.
    EXPECT_EQ(header->closeButton()->alpha(), 0);
    EXPECT_FALSE(header->closeButton()->isUserInteractionEnabled());
    EXPECT_EQ(header->sectionTitleButton()->alpha(), 1);
    // Then a screen reader finds one element in the header, the way back.
    EXPECT_TRUE(header->isAccessibilityElement());
    EXPECT_EQ(header->accessibilityLabel(), TSNanoLocString("CLOSE_BUTTON"));
    // Searching replaces the drawer's style that was set above. When it ends the close button is
    // back at full alpha, so the header returns to showing everything and not to the style it had
    // before.
    header->setSearching(true);
    EXPECT_EQ(header->buttonHidingStyle(), TSNanoTimelineHeaderButtonHidingStyle::All);
    EXPECT_EQ(header->sectionTitleButton()->alpha(), 0);
    header->setSearching(false);
    EXPECT_EQ(header->closeButton()->alpha(), 1);
    EXPECT_FALSE(header->isAccessibilityElement());

    // A franchise's title under the section's makes the header 58 points high, framed by hairlines.
    header->setSubtitle("Ten to read");
    EXPECT_TRUE(header->shouldShowFranchiseStyleTitle());
    // The subtitle makes the header 14 points taller than the usual 44. The frame is then set by
    // hand to the height just asked for, so the subtitle is laid out in its proper room.
    EXPECT_EQ(header->sizeThatFits(platform::Size(320, 100)).height, 58);
    EXPECT_FALSE(header->shouldShowDividerLineView());
    header->setFrame(platform::Rect(0, 0, 320, 58));
    header->layoutIfNeeded();
    ASSERT_TRUE(header->subtitleLabel());
    EXPECT_EQ(header->subtitleLabel()->text(), "TEN TO READ");
    EXPECT_EQ(header->subtitleLabel()->kern(), 1.5f) << "the subtitle is spaced out";
}

namespace {

// Has a fixed size and keeps the section it is given, so a test can tell that the header passed on
// its feed's section. No delegate is kept, since no test presses it.
class PageTestFollowButton : public TSNanoFollowButton {
public:
    void setFollowButtonDelegate(std::weak_ptr<TSNanoFollowButtonDelegate>) override { }
    void setSection(const std::shared_ptr<TSSection>& section) override { section_ = section; }
    platform::Size sizeThatFits(platform::Size) const override { return platform::Size(64, 28); }
    std::shared_ptr<TSSection> section_;
};

class PageTestCatalogue : public TSServiceCatalogue {
public:
    // Each identifier is answered with a service that can compose, so a compose button in the
    // header depends on what the section says of itself.
    std::shared_ptr<TSServiceDescription> serviceWithId(const QString& identifier) const override
    {
        auto service = std::make_shared<TSService>();
        service->setIdentifier(identifier);
        service->setCanCompose(true);
        return service;
    }
};

} // namespace

// Sets up the conditions for both optional buttons before the page is built, then checks where
// they stand beside the ordinary ones.
TEST_F(NanoTimelinePageTest, TheHeaderOffersAFollowButtonForTestersAndComposeInAServicesOwnFeed)
{
    auto& defaults = *platform::UserDefaults::standard();
    defaults.setBool(QStringLiteral("DebugEnableExplicitFollow"), true);
    defaults.setObject(QStringLiteral("DebugInterfaceType"), platform::Value(1));
    TSNanoAttributionParts::Makers makers;
    makers.followButton = [] { return std::make_shared<PageTestFollowButton>(); };
    TSNanoAttributionParts::setMakers(makers);
    TSServiceCatalogue::setShared(std::make_shared<PageTestCatalogue>());
    // The section has to call itself its service's main feed and also name that service. Both are
    // set on the fixture's own section, which the new page then takes over with the feed.
    platform::Value::Dictionary info;
    info.set(QStringLiteral("isMainServiceFeed"), true);
    feed->section()->setSectionInfo(info);
    feed->section()->setServiceName(QStringLiteral("social"));

    auto grid = page(2, 480);
    auto header = grid->headerView();
    header->setShowAddButton(true);
    // The page helper has already laid the header out at 320 points. One point more changes its
    // size, so the add button's new state is taken up in a real layout.
    header->setFrame(platform::Rect(0, 0, 321, 44));
    header->layoutIfNeeded();
    ASSERT_TRUE(header->followButton());
    EXPECT_FALSE(header->shouldShowSubscribeButton()) << "the follow button takes the add button's place";
    EXPECT_EQ(header->followButton()->alpha(), 1);
    EXPECT_EQ(header->followButton()->frame().origin.x, header->closeButton()->frame().maxX() + 26);
    EXPECT_EQ(
        std::static_pointer_cast<PageTestFollowButton>(header->followButton()->shared_from_this())->section_,
        feed->section());
    // Confirms that the debug default above took effect, since the compose checks below are meant
    // for this interface.
    ASSERT_EQ(TSPreferences::sharedInstance()->interfaceType(), 1);
    {
        ASSERT_TRUE(header->composeButton());
        EXPECT_EQ(header->composeButton()->alpha(), 1);
        // At least 10 points must stay free between the compose button and the one at the right
        // edge.
        EXPECT_LE(header->composeButton()->frame().maxX(), header->sidebarButton()->frame().origin.x - 10);
        header->composeButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
        EXPECT_EQ(receiver->heard, QStringList { QStringLiteral("composeButtonTappedInSection:") });
    }
    // A drawer's style hides both.
    header->setButtonHidingStyle(TSNanoTimelineHeaderButtonHidingStyle::AllButTitle);
    // Read without a layout in between: the style changes the alphas at once.
    EXPECT_EQ(header->followButton()->alpha(), 0);
    EXPECT_EQ(header->composeButton()->alpha(), 0);

    // Makers, catalogue and defaults outlive the page, so each is taken back before the next test.
    TSNanoAttributionParts::setMakers({});
    TSServiceCatalogue::setShared(nullptr);
    defaults.removeObjectForKey(QStringLiteral("DebugEnableExplicitFollow"));
    defaults.removeObjectForKey(QStringLiteral("DebugInterfaceType"));
}

// The header maps a hint's name to the control it speaks of and asks for nothing when that control
// is missing or out of sight. The hinting object here records what was asked and where it pointed.
TEST_F(NanoTimelinePageTest, TheHeadersHintsPointAtTheControlsTheyNameAndOnlyAtOnesInSight)
{
    auto& defaults = *platform::UserDefaults::standard();
    defaults.setObject(QStringLiteral("DebugInterfaceType"), platform::Value(1));
    auto hinting = std::make_shared<PageTestHinting>();
    TSHinting::setShared(hinting);
    auto grid = page(2, 480);
    auto header = grid->headerView();
    ASSERT_TRUE(header && header->closeButton() && header->sidebarButton());
    // The table below relies on this: two of its tags point at the left button just because it is
    // a menu button here.
    ASSERT_TRUE(header->isShowingMenuButton());

    struct Row {
        const char* tag;
        platform::View* expected; // null: nothing is asked
    };
    // A name the header does not know falls back to the header itself, as the last row shows. The
    // expected pointers are taken from the built page, so it must not be replaced during the loop.
    const Row menuRows[] = {
        { "timelineAudioControlsViewAppeared", nullptr }, // the audio button was never made
        { "firstFlipContentGuide", header->sidebarButton() },
        { "firstFlipDrawer", header->closeButton() },
        { "postFollowHF", header->closeButton() },
        { "anythingElse", header.get() },
    };
    for (const Row& row : menuRows) {
        SCOPED_TRACE(row.tag);
        // Emptied for each row, so a count of one belongs to that row's tag.
        hinting->asked.clear();
        header->tryShowHintWithTag(QString::fromLatin1(row.tag));
        if (!row.expected) {
            EXPECT_TRUE(hinting->asked.empty());
            continue;
        }
        ASSERT_EQ(hinting->asked.size(), 1u);
        EXPECT_EQ(hinting->asked.front(), std::make_pair(QString::fromLatin1(row.tag), row.expected));
    }

    // A back button is no menu: the drawer's hints have nothing to point at.
    header->setShowCloseButton(true);
    hinting->asked.clear();
    header->tryShowHintWithTag(QStringLiteral("firstFlipDrawer"));
    EXPECT_TRUE(hinting->asked.empty());
    header->setShowCloseButton(false);

    // The page's own round of hints: the header's controls in sight, then its items; a drawer's
    // style fades the search button out, and its hint is not asked.
    hinting->asked.clear();
    grid->tryShowHint();
    QStringList tags;
    for (const auto& [tag, view] : hinting->asked)
        tags << tag;
    // The header asks for its menu and search buttons first. Then each of the page's two items
    // asks for its curator button and for itself, which gives the repeated pair.
    EXPECT_EQ(tags,
        QStringList({ "menuButton", "timelineSearch", "curatorButton", "timelineItemView-post",
            "curatorButton", "timelineItemView-post" }));
    grid->setHeaderViewHidingStyle(TSNanoTimelineHeaderButtonHidingStyle::AllButTitle);
    hinting->asked.clear();
    // Asks the header alone and not the page, so the items' hints cannot fill the list that is
    // expected to be empty.
    header->tryShowHint();
    EXPECT_TRUE(hinting->asked.empty());

    TSHinting::setShared(nullptr);
    defaults.removeObjectForKey(QStringLiteral("DebugInterfaceType"));
}

// Follows the look of the header through three states: picture shown, author muted, author
// unmuted. The middle state puts a message where the picture was.
TEST_F(NanoTimelinePageTest, APictureWhoseAuthorIsUnmutedGetsItsSeeThroughHeaderBack)
{
    testsupport::ExpectAssertions quiet(testing::_);
    const auto user = TSUser::create();
    TSUser::setCurrentUser(user);
    // The picture is 640 by 960, the same proportions as the 320 by 480 page, so it can cover the
    // page without leaving bars.
    auto picture = TSItemFactory::itemFromFeedDictionary(
        platform::Value(platform::Value::Dictionary { { "type", "image" }, { "id", "pic" },
            { "title", "Harbour at dawn" }, { "sourceURL", "https://news.example/pic" },
            { "image",
                platform::Value(platform::Value::Dictionary { { "largeURL", "https://cdn.example/pic.jpg" },
                    { "original_width", 640 }, { "original_height", 960 } }) } }));
    picture->setServiceName(QStringLiteral("twitter"));
    // Muting goes by the author, so the picture needs one with a name and an id. The dictionary
    // built from the item then names the same person when muting and when unmuting.
    auto author = std::make_shared<TSAuthor>();
    author->setUsername(QStringLiteral("sam"));
    author->setIdentifier(QStringLiteral("ID7"));
    picture->setAuthor(author);
    QImage pixels(640, 960, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(QColor(90, 120, 150));
    // Put in under the largest size before the grid is made, so the first layout already finds the
    // bitmap and needs no download.
    TSImageCache::sharedCache()->addImageToInMemoryCache(platform::Image::create(pixels),
        std::dynamic_pointer_cast<TSPicture>(picture)->image(), TSImageCache::descendingImageSizes().front());
    auto grid = std::make_shared<TSNanoTimelineGridView>();
    grid->setPage(TSGridPage::pageWithItems({ picture }, nullptr));
    grid->setFeed(feed);
    grid->setFrame(platform::Rect(0, 0, 320, 480));
    receiver->addSubview(grid);
    // Lays out first, so each call judges the state after the latest change. The layout runs only
    // if one is wanted, so muting and unmuting must themselves have asked the page for it. Both
    // the style flag and the clear background have to agree.
    const auto headerLaysOverThePicture = [&] {
        grid->layoutIfNeeded();
        const auto& header = grid->headerView();
        return header && header->fullBleedBackgroundImageStyle()
            && header->backgroundColor() == platform::Color::clear();
    };
    ASSERT_TRUE(headerLaysOverThePicture());

    user->muteAuthorDictionaryGlobally(TSUser::authorDictionaryForItem(picture));
    EXPECT_FALSE(headerLaysOverThePicture()) << "over the hidden item's message";
    user->unmuteAuthorDictionaryGlobally(TSUser::authorDictionaryForItem(picture));
    EXPECT_TRUE(headerLaysOverThePicture());
    testsupport::renderForLooking(*grid, QStringLiteral("page-picture-unmuted"));
    // The current user is process-wide, and so would be anyone muted by it.
    TSUser::forgetCurrentUserForTesting();
}

// A partner's own section shows the partner's logotype in place of its name.
TEST_F(NanoTimelinePageTest, APartnersSectionShowsItsLogotypeInTheHeader)
{
    // Answers for one service and in the solid form alone, and gives null for anything else. The
    // image is never painted, because the test asks whether it is used and not how it looks.
    TSGridTitleButton::setLogotypeProvider([](const QString& service, bool translucent) {
        return service == QStringLiteral("world") && !translucent
            ? platform::Image::create(QImage(90, 24, QImage::Format_ARGB32_Premultiplied))
            : nullptr;
    });
    // The provider is asked by service name, so the section needs one before the page builds its
    // header.
    feed->section()->setServiceName(QStringLiteral("world"));
    auto grid = page(2, 480);
    const auto title = grid->headerView()->sectionTitleButton();
    ASSERT_TRUE(title);
    EXPECT_TRUE(title->showsLogotypeImage());
    // The view that serves as the title must be the logotype's own view, not a label beside it.
    EXPECT_EQ(title->titleView(), title->logotypeImageView());
    TSGridTitleButton::setLogotypeProvider({});
}

// The tab interface hides the status bar over a timeline: the header reaches up into its place, 10
// points taller, with its controls 5 points lower. With the status bar showing, or in another
// interface, the header keeps its height.
TEST_F(NanoTimelinePageTest, TheTabInterfacesHeaderTakesThePlaceOfTheHiddenStatusBar)
{
    auto& defaults = *platform::UserDefaults::standard();
    auto& application = platform::Application::shared();
    struct Row {
        const char* name;
        int interfaceType;
        bool statusBarHidden;
        float height;
        float controlsDown;
    };
    // The tab interface is a tester's.
    TSPreferences::sharedInstance()->setInternalTesting(true);
    // Filled in the order of the rows, so index 0 is the tab interface without a status bar and
    // index 1 the same interface with it.
    std::vector<float> titleY;
    // The taller header is 44 + 10 = 54, and its controls move down by half of those 10 points.
    // The third row hides the status bar in the plain interface, which shows that hiding it is not
    // enough by itself.
    for (const Row& row : { Row { "tabs, status bar hidden", 2, true, 54, 5 },
             Row { "tabs, status bar shown", 2, false, 44, 0 }, Row { "plain, hidden", 0, true, 44, 0 } }) {
        SCOPED_TRACE(row.name);
        defaults.setObject(QStringLiteral("DebugInterfaceType"), platform::Value(row.interfaceType));
        application.setStatusBarHidden(row.statusBarHidden);
        // Built anew for each row, after the interface type and the status bar are set, so no
        // header carries over the state of the row before.
        auto grid = page(2, 480);
        auto header = grid->headerView();
        ASSERT_TRUE(header);
        EXPECT_EQ(header->isHidingStatusBarInTabUI(), row.height == 54);
        EXPECT_EQ(header->frame().size.height, row.height);
        EXPECT_EQ(header->contentFrame().origin.y, row.controlsDown);
        ASSERT_TRUE(header->sectionTitleButton());
        titleY.push_back(header->sectionTitleButton()->frame().origin.y);
        if (row.height == 54)
            testsupport::renderForLooking(*grid, QStringLiteral("timeline-tab-header-no-status-bar"));
    }
    ASSERT_EQ(titleY.size(), 3u);
    EXPECT_EQ(titleY[0], titleY[1] + 5) << "the title moves down with the controls";
    // Status bar, interface type and tester's flag are shared by the process and would change the
    // header's height in later tests.
    application.setStatusBarHidden(false);
    defaults.removeObjectForKey(QStringLiteral("DebugInterfaceType"));
    TSPreferences::sharedInstance()->setInternalTesting(false);
}
