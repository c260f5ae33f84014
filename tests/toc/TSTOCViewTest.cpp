#include "TOCTestSupport.h"

#include "foundation/ApplicationUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "guide/TSSearchBar.h"
#include "images/TSImageCache.h"
#include "images/TSImageLoadNotice.h"
#include "items/TSAudioPlayerNotifications.h"
#include "model/TSAuthor.h"
#include "model/TSCurrentUser.h"
#include "model/TSPost.h"
#include "model/TSRemoteImage.h"
#include "model/TSSectionLink.h"
#include "net/TSNetworkRetryQueue.h"
#include "net/TSReachability.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/layers/Layer.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/ExpectAssertions.h"
#include "support/LoopbackServer.h"
#include "support/ui/FrameClockTest.h"
#include "support/ui/TouchDriver.h"
#include "toc/TSRibbonButton.h"
#include "toc/TSTOCAddSectionButton.h"
#include "toc/TSTOCPageControls.h"
#include "toc/TSTOCPageServices.h"
#include "ui/TSButton.h"
#include "ui/TSHinting.h"
#include "ui/TSOfflineStatusView.h"
#include "ui/TSPopoverController.h"
#include "ui/TSUnreadCountBubbleLabel.h"
#include "usage/TSUsageEventV1.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

using platform::Rect;
using toctest::kCoverStories;
using toctest::sectionList;

namespace {

class FakePageServices : public TSTOCPageServices {
public:
    bool audio = false;
    std::uint32_t unread = 0;
    bool hasAudioItem() override { return audio; }
    std::shared_ptr<platform::ViewController> makePlaybackViewController() override
    {
        return std::make_shared<platform::ViewController>();
    }
    std::uint32_t supportNotificationCount() override { return unread; }
};

class RecordingHinting : public TSHinting {
public:
    QStringList tags;

protected:
    void showHintWithTag(platform::View&, const QString& tag) override { tags << tag; }
};

class TOCViewTest : public testsupport::FrameClockTest, public testsupport::TouchDriver {
protected:
    void SetUp() override
    {
        FrameClockTest::SetUp();
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        TSSectionManaging::setShared(manager);
    }

    void TearDown() override
    {
        page.reset();
        controller.reset();
        window.reset();
        TSSectionManaging::setShared(nullptr);
        TSReachability::setInternetReachabilityForTesting(nullptr);
        TSTOCPageServices::setShared(nullptr);
        TSHinting::setShared(nullptr);
        platform::Application::resetForTesting();
        platform::DeviceInfo::setCurrentForTesting(nullptr);
        TSPreferences::resetSharedInstanceForTesting();
        FrameClockTest::TearDown();
    }

    void show(Rect frame, std::uint32_t pageIndex, QStringList sections,
        platform::UserInterfaceIdiom idiom = platform::UserInterfaceIdiom::Pad)
    {
        auto info = std::make_shared<platform::DeviceInfo>();
        info->setIdiom(idiom);
        info->setScreenScale(2);
        platform::DeviceInfo::setCurrentForTesting(info);
        platform::Application::shared().setStatusBarOrientation(frame.size.width > frame.size.height
                ? platform::InterfaceOrientation::LandscapeLeft
                : platform::InterfaceOrientation::Portrait);
        window = platform::Window::create();
        controller = std::make_shared<platform::ViewController>();
        window->makeKeyAndVisible();
        platform::ViewController::installAsRoot(*window, controller);
        owner->sections = std::move(sections);
        page = TSTOCView::create(frame);
        page->setDelegate(owner);
        page->setTocPageIndex(pageIndex);
        page->updateSections();
        controller->view()->addSubview(page);
        page->layoutIfNeeded();
        setTouchedWindow(window);
    }

    // The tiles a person sees, in slot order: section tiles at full opacity and the add tile when placed.
    int visibleSectionTiles()
    {
        int visible = 0;
        for (const QString& identifier : owner->sections)
            if (auto tile = page->sectionButtonForIdentifier(identifier); tile && tile->alpha() == 1)
                ++visible;
        return visible;
    }

    bool addTileShown()
    {
        const auto add = page->addSectionButton();
        return add->superview() == page.get() && add->alpha() == 1;
    }

    Rect frameOf(const QString& identifier)
    {
        auto tile = page->buttonForSectionIdentifier(identifier);
        return tile ? tile->frame() : Rect();
    }

    void render(const QString& name)
    {
        const QString dir = qEnvironmentVariable("TESSARY_UI_RENDER_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        if (auto image = page->snapshotImage(1, true))
            image->uprightBitmap().save(dir + QStringLiteral("/") + name + QStringLiteral(".png"));
    }

    std::shared_ptr<toctest::FakeSectionManager> manager = std::make_shared<toctest::FakeSectionManager>();
    std::shared_ptr<toctest::RecordingOwner> owner = std::make_shared<toctest::RecordingOwner>();
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::ViewController> controller;
    std::shared_ptr<TSTOCView> page;
};

platform::Point middle(const Rect& r)
{
    return platform::Point(r.midX(), r.midY());
}

// The device's connection as a switch the test turns.
std::shared_ptr<TSReachability> switchableReachability(const std::shared_ptr<bool>& online)
{
    return TSReachability::create(
        [online]() -> std::optional<std::uint32_t> { return *online ? TSReachability::kFlagReachable : 0u; });
}

const Rect kPortrait(0, 0, 768, 1024);
const Rect kLandscape(0, 0, 1024, 768);

TEST_F(TOCViewTest, RowsColumnsAndCapacityFollowDeviceOrientationAndPage)
{
    struct Row {
        const char* name;
        platform::UserInterfaceIdiom idiom;
        Rect frame;
        std::int32_t page;
        bool cover;
        bool live;
        std::uint32_t columns, rows, capacity;
    };
    const auto pad = platform::UserInterfaceIdiom::Pad;
    const auto phone = platform::UserInterfaceIdiom::Phone;
    const Row rows[] = {
        { "tablet first page", pad, kPortrait, 0, false, true, 3, 3, 9 },
        { "tablet first page with cover stories", pad, kPortrait, 0, true, true, 3, 3, 8 },
        { "tablet live portrait", pad, kPortrait, 1, false, true, 3, 4, 12 },
        { "tablet live landscape", pad, kLandscape, 2, false, true, 4, 3, 12 },
        { "tablet static portrait", pad, kPortrait, 1, false, false, 4, 5, 20 },
        { "tablet static landscape", pad, kLandscape, 1, false, false, 5, 4, 20 },
        { "phone cover five-up", phone, Rect(0, 0, 320, 568), 0, true, true, 2, 2, 5 },
        { "phone live portrait", phone, Rect(0, 0, 320, 568), 1, false, true, 2, 3, 6 },
        { "phone static tall", phone, Rect(0, 0, 320, 568), 1, false, false, 3, 5, 15 },
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        show(r.frame, 0, {}, r.idiom);
        EXPECT_EQ(TSTOCView::numberOfColumnsForPageIndex(r.page, r.cover, r.live), r.columns);
        EXPECT_EQ(TSTOCView::numberOfRowsForPageIndex(r.page, r.cover, r.live), r.rows);
        EXPECT_EQ(TSTOCView::maximumNumberOfButtonsForPageIndex(r.page, r.cover, r.live), r.capacity);
    }
}

TEST_F(TOCViewTest, SlotFramesOfTheTabletPages)
{
    show(kPortrait, 1, sectionList(3));
    // Three columns: a 3-point gap; heights are even.
    EXPECT_EQ(page->gridSize(), platform::Size(254, 226));
    EXPECT_EQ(page->frameForButtonIndex(0), Rect(0, 64, 254, 226));
    EXPECT_EQ(page->frameForButtonIndex(4), Rect(257, 64 + 229, 254, 226));
    // Off the page: the last slot's row just right of the view, the first row just left of it.
    EXPECT_EQ(page->frameForButtonIndex(12), Rect(771, 64 + 3 * 229, 254, 226));
    EXPECT_EQ(page->frameForButtonIndex(-1), Rect(-771, 64, 254, 226));

    show(kLandscape, 1, sectionList(3));
    EXPECT_EQ(page->gridSize(), platform::Size(253, 218));
    EXPECT_EQ(page->frameForButtonIndex(5), Rect(257, 64 + 222, 253, 218));

    // The first page with cover stories: the cover tile spans two cells, the others follow it.
    show(kPortrait, 0, QStringList { kCoverStories } + sectionList(7));
    EXPECT_EQ(page->maximumNumberOfButtons(), 8u);
    EXPECT_EQ(frameOf(kCoverStories), Rect(0, 224, 511, 250));
    EXPECT_EQ(frameOf(QStringLiteral("sid/section0")), Rect(514, 224, 254, 250));
    EXPECT_EQ(frameOf(QStringLiteral("sid/section1")), Rect(0, 477, 254, 250));
    // Eight tiles fill the page: the add tile, placed while there was room, turns transparent at
    // the back.
    owner->sections.removeLast();
    page->updateSections();
    page->layoutIfNeeded();
    EXPECT_TRUE(addTileShown());
    owner->sections = QStringList { kCoverStories } + sectionList(7);
    page->updateSections();
    page->layoutIfNeeded();
    EXPECT_EQ(visibleSectionTiles(), 8);
    EXPECT_EQ(page->addSectionButton()->superview(), page.get());
    EXPECT_FALSE(addTileShown());
    // Behind every tile.
    const auto& subviews = page->subviews();
    const auto at = [&](const platform::View* v) {
        return std::find_if(subviews.begin(), subviews.end(), [v](const auto& s) { return s.get() == v; })
            - subviews.begin();
    };
    EXPECT_LT(at(page->addSectionButton().get()), at(page->buttonForSectionIdentifier(kCoverStories).get()));
}

TEST_F(TOCViewTest, ControlBandUnderTheGrid)
{
    owner->pages = 3;
    show(kPortrait, 1, sectionList(4));
    const auto& controls = page->controls();
    const Rect grid = page->gridFrame();
    const float bandMiddle = (grid.maxY() + 1024) / 2;
    ASSERT_TRUE(controls.pageLabel());
    EXPECT_EQ(controls.pageLabel()->text(), QStringLiteral("Page 2 of 3"));
    EXPECT_NEAR(controls.pageLabel()->frame().midX(), grid.midX(), 0.5f);
    EXPECT_NEAR(controls.pageLabel()->frame().midY(), bandMiddle, 0.5f);
    EXPECT_EQ(controls.editButton()->frame().minX(), controls.pageLabel()->frame().maxX() + 12);
    EXPECT_EQ(controls.settingsButton()->frame().maxX(), grid.maxX() - 12);
    EXPECT_EQ(controls.refreshButton()->frame().minX(), 12);
    // The ribbon's last 70 points stay outside the page; it sits in the band above the grid.
    EXPECT_EQ(controls.ribbonButton()->frame().maxX(), 768 + 70);
    EXPECT_NEAR(controls.ribbonButton()->frame().midY(), 32, 0.5f);

    // One page: no label, the edit button centred under the grid; the buttons reach the owner.
    owner->pages = 1;
    owner->editing = true;
    page->setNeedsLayout();
    page->layoutIfNeeded();
    EXPECT_FALSE(controls.pageLabel());
    EXPECT_NEAR(controls.doneButton()->frame().midX(), grid.midX(), 0.5f);
    EXPECT_EQ(controls.doneButton()->alpha(), 1.f);
    EXPECT_EQ(controls.editButton()->alpha(), 0.f);
    const Rect done = controls.doneButton()->frame();
    tap(platform::Point(done.midX(), done.midY()));
    EXPECT_EQ(owner->toggles, 1);
    render(QStringLiteral("toc-controls-portrait"));
}

TEST_F(TOCViewTest, LosingTheConnectionPutsTheOfflineBadgeInTheRefreshButtonsPlace)
{
    auto online = std::make_shared<bool>(true);
    auto reachability = switchableReachability(online);
    TSReachability::setInternetReachabilityForTesting(reachability);
    show(kPortrait, 1, sectionList(4));
    const auto& controls = page->controls();
    ASSERT_TRUE(controls.refreshButton() && controls.offlineView());
    EXPECT_EQ(controls.refreshButton()->alpha(), 1.f);
    EXPECT_EQ(controls.offlineView()->alpha(), 0.f);

    *online = false;
    const int reports = owner->didUpdates;
    platform::NotificationCenter::defaultCenter().post(kTSReachabilityChangedNotification, reachability);
    advance(0.4);
    EXPECT_EQ(controls.refreshButton()->layer()->presentationLayer()->opacity(), 0.f);
    EXPECT_EQ(controls.offlineView()->layer()->presentationLayer()->opacity(), 1.f);
    EXPECT_EQ(controls.offlineView()->frame().minX(), controls.refreshButton()->frame().minX() + 4);
    EXPECT_EQ(controls.offlineView()->frame().midY(), controls.refreshButton()->frame().midY());
    // Half a second later the owner hears the page changed (for a new snapshot).
    advance(0.5);
    EXPECT_EQ(owner->didUpdates, reports + 1);

    *online = true;
    platform::NotificationCenter::defaultCenter().post(kTSReachabilityChangedNotification, reachability);
    advance(0.4);
    EXPECT_EQ(controls.refreshButton()->alpha(), 1.f);
    EXPECT_EQ(controls.offlineView()->alpha(), 0.f);
}

TEST_F(TOCViewTest, InternalTestersSeeTheServiceOrTheVariantInPlaceOfThePageNumber)
{
    auto defaults = platform::UserDefaults::standard();
    // An empty host is the variant's own default host; %1 in the label stands for it.
    struct Row {
        const char* name;
        bool internal;
        QString host;
        QString scheme;
        bool china;
        QString label;
    };
    const Row rows[] = {
        { "other host", true, QStringLiteral("staging.example.org"), QStringLiteral("https"), false,
            QStringLiteral("https://staging.example.org ") },
        { "plain http", true, QString(), QStringLiteral("http"), false, QStringLiteral("http://%1 ") },
        { "other variant", true, QString(), QStringLiteral("https"), true,
            QStringLiteral("App Variant: china") },
        { "default service", true, QString(), QStringLiteral("https"), false, QStringLiteral("Page 2 of 3") },
        { "not a tester", false, QStringLiteral("staging.example.org"), QStringLiteral("http"), true,
            QStringLiteral("Page 2 of 3") },
    };
    owner->pages = 3;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        defaults->setBool(QStringLiteral("VavOvive"), r.internal);
        defaults->setBool(kTSChinaVariantOverride, r.china);
        const QString defaultHost = TSPreferences::sharedInstance()->defaultHost();
        defaults->setObject(QStringLiteral("Host"), platform::Value(r.host.isEmpty() ? defaultHost : r.host));
        defaults->setObject(QStringLiteral("Scheme"), platform::Value(r.scheme));
        show(kPortrait, 1, sectionList(4));
        ASSERT_TRUE(page->controls().pageLabel());
        EXPECT_EQ(page->controls().pageLabel()->text(),
            r.label.contains(QStringLiteral("%1")) ? r.label.arg(defaultHost) : r.label);
    }
    for (const QString& key : { QStringLiteral("VavOvive"), kTSChinaVariantOverride, QStringLiteral("Host"),
             QStringLiteral("Scheme") })
        defaults->removeObjectForKey(key);
}

TEST_F(TOCViewTest, AccountButtonAndSearchBarAroundTheGrid)
{
    // Other pages: the account button at the left of the top band, the search bar ending 16 points
    // before the ribbon and centred on it.
    show(kPortrait, 1, sectionList(4));
    const auto& controls = page->controls();
    ASSERT_TRUE(controls.accountButton() && controls.searchBar());
    const Rect grid = page->gridFrame();
    EXPECT_EQ(controls.accountButton()->frame().minX(), 8);
    EXPECT_NEAR(controls.accountButton()->frame().midY(), grid.minY() / 2, 0.5f);
    const Rect bar = controls.searchBar()->frame();
    const Rect ribbon = controls.ribbonButton()->frame();
    EXPECT_EQ(bar.minX(), 768 - 16 - 300);
    EXPECT_EQ(bar.maxX(), ribbon.minX() - 16);
    EXPECT_NEAR(bar.midY(), ribbon.midY(), 0.5f);
    EXPECT_EQ(controls.searchBar()->backgroundColor(), TSColorPalette::pageColor());
    EXPECT_EQ(page->frameForQuickSearchBar(), bar);
    tap(middle(controls.accountButton()->frame()));
    EXPECT_EQ(owner->accountTaps, 1);

    // First page in portrait: the account button 8 points above the grid.
    show(kPortrait, 0, sectionList(4));
    EXPECT_EQ(page->controls().accountButton()->frame().maxY(), page->gridFrame().minY() - 8);

    // First page in landscape: the search bar starts 16 points right of the grid on a clear
    // background, the settings button ends at the grid's edge, the account button stands 16 points
    // above the logo.
    show(kLandscape, 0, sectionList(4));
    const auto& first = page->controls();
    EXPECT_EQ(first.searchBar()->frame().minX(), page->gridFrame().maxX() + 16);
    EXPECT_EQ(first.searchBar()->backgroundColor(), platform::Color::clear());
    EXPECT_EQ(first.settingsButton()->frame().maxX(), page->gridFrame().maxX());
    EXPECT_EQ(first.accountButton()->frame().minX(), first.logoImageView()->frame().minX() - 4);
    EXPECT_EQ(first.accountButton()->frame().maxY(), first.logoImageView()->frame().minY() - 16);
    // The search bar is frontmost, the account button behind the tiles.
    EXPECT_EQ(page->subviews().back().get(), first.searchBar().get());
}

TEST_F(TOCViewTest, TappingTheSearchFieldWidensTheBarThenAsksTheOwnerToPresentSearch)
{
    owner->focusedSearchBarWidth = 360;
    show(kPortrait, 1, sectionList(4));
    const auto& controls = page->controls();
    auto& field = *controls.searchBar()->searchTextField();

    // A page that is not on screen opens nothing.
    owner->shown = false;
    EXPECT_FALSE(page->textFieldShouldBeginEditing(field));
    EXPECT_FALSE(page->isSearching());

    owner->shown = true;
    tap(middle(controls.searchBar()->frame()));
    EXPECT_TRUE(page->isSearching());
    EXPECT_FALSE(field.isEditing());
    EXPECT_TRUE(owner->searchViews.empty());
    advance(0.25);
    EXPECT_EQ(controls.searchBar()->frame().minX(), 768 - 16 - 360);
    EXPECT_EQ(controls.searchBar()->frame().size.width, 360);
    EXPECT_EQ(controls.ribbonButton()->frame().minX(), 768);
    ASSERT_EQ(owner->searchViews.size(), 1u);
    EXPECT_EQ(owner->searchViews.front(), controls.searchBar().get());

    // Search closes: the ribbon slides back and the bar returns to its resting width.
    page->setSearching(false);
    advance(0.25);
    EXPECT_EQ(controls.ribbonButton()->frame().maxX(), 768 + 70);
    EXPECT_EQ(controls.searchBar()->frame().maxX(), controls.ribbonButton()->frame().minX() - 16);

    // Another view's search button reaches the page along the responder chain.
    platform::View sender;
    page->searchButtonTapped(&sender);
    EXPECT_TRUE(page->isSearching());
    EXPECT_EQ(owner->searchViews.back(), &sender);
}

TEST_F(TOCViewTest, SupportBubbleAndPlaybackButtonFollowTheirServices)
{
    auto services = std::make_shared<FakePageServices>();
    services->unread = 1;
    TSTOCPageServices::setShared(services);
    show(kPortrait, 1, sectionList(4));
    const auto& controls = page->controls();
    ASSERT_TRUE(controls.supportBubble());
    EXPECT_FALSE(controls.supportBubble()->isHidden());
    EXPECT_EQ(controls.supportBubble()->frame().minX(), controls.settingsButton()->frame().maxX() - 6);
    EXPECT_EQ(controls.supportBubble()->frame().minY(), controls.settingsButton()->frame().minY() + 2);
    EXPECT_TRUE(!controls.playbackButton() || controls.playbackButton()->isHidden());

    services->unread = 0;
    platform::NotificationCenter::defaultCenter().post(kHelpshiftNotificationCountNotification, nullptr);
    page->layoutIfNeeded();
    EXPECT_TRUE(controls.supportBubble()->isHidden());

    // Audio starts: the playback button stands 20 points right of the refresh button and opens the
    // player's controls in a popover; the popover is dropped when it closes.
    services->audio = true;
    platform::NotificationCenter::defaultCenter().post(kTSAudioPlayerBufferingDidStartNotification, nullptr);
    ASSERT_TRUE(controls.playbackButton());
    EXPECT_FALSE(controls.playbackButton()->isHidden());
    EXPECT_EQ(controls.playbackButton()->frame().minX(), controls.refreshButton()->frame().maxX() + 20);
    EXPECT_EQ(controls.playbackButton()->frame().midY(), controls.refreshButton()->frame().midY());
    tap(middle(controls.playbackButton()->frame()));
    ASSERT_TRUE(controls.popoverController());
    advance(0.3);
    EXPECT_TRUE(controls.popoverController()->isPopoverVisible());
    controls.popoverController()->tryDismissPopover(false);
    EXPECT_FALSE(controls.popoverController());

    services->audio = false;
    platform::NotificationCenter::defaultCenter().post(kTSAudioPlayerDidResetNotification, nullptr);
    EXPECT_TRUE(controls.playbackButton()->isHidden());
}

TEST_F(TOCViewTest, FlippingOntoThePageOffersItsHintsControlsFirst)
{
    auto hinting = std::make_shared<RecordingHinting>();
    TSHinting::setShared(hinting);
    show(kPortrait, 1, sectionList(1));
    page->didEndFlippingOnTop(true);
    EXPECT_TRUE(hinting->tags.isEmpty());
    advance(1.0 / 60);
    const QStringList controls { QStringLiteral("tocAccountButton"), QStringLiteral("tocRibbonButton"),
        QStringLiteral("tocRefreshButton"), QStringLiteral("tocSettingsButton") };
    ASSERT_GE(hinting->tags.size(), controls.size());
    EXPECT_EQ(hinting->tags.mid(0, controls.size()), controls);
    EXPECT_TRUE(hinting->tags.contains(QStringLiteral("tocTile-sid/section0")));
    EXPECT_TRUE(hinting->tags.contains(QStringLiteral("tocTile")));

    // Flipped away: no hints, the usage event closes.
    hinting->tags.clear();
    page->didEndFlippingOnTop(false);
    advance(1.0 / 60);
    EXPECT_TRUE(hinting->tags.isEmpty());
}

TEST_F(TOCViewTest, PhoneCoverPageGivesTheBigTileTheTopAndStretchesTheLastColumn)
{
    platform::UserDefaults::standard()->setBool(QStringLiteral("Hide5UpToc"), true);
    show(Rect(0, 0, 320, 568), 0, QStringList { kCoverStories } + sectionList(2),
        platform::UserInterfaceIdiom::Phone);
    EXPECT_TRUE(page->nanoIsCoverPage());
    EXPECT_EQ(page->frameForButtonIndex(0), Rect(0, 0, 320, 400));
    // Two columns, gap 2: w = floor((320 - 0 - 2) / 2) = 159, the right one stretched to the edge.
    EXPECT_EQ(page->frameForButtonIndex(1), Rect(0, 402, 159, 166));
    EXPECT_EQ(page->frameForButtonIndex(2), Rect(161, 402, 159, 166));

    platform::UserDefaults::standard()->setBool(QStringLiteral("Hide5UpToc"), false);
    page->setNeedsLayout();
    page->layoutIfNeeded();
    EXPECT_EQ(page->frameForButtonIndex(0), Rect(0, 0, 320, 284));
    EXPECT_EQ(page->maximumNumberOfButtons(), 5u);
}

// The owner cuts the user's sections into pages by their capacity; each page shows its slice and the
// add tile only where a slot is left (the overflow tile names the rest).
TEST_F(TOCViewTest, GridForManySectionCounts)
{
    struct Row {
        int sections;
        int firstPageTiles;
        bool firstPageAddTile;
        int secondPageTiles;
        bool secondPageAddTile;
    };
    const Row rows[] = {
        { 0, 0, true, 0, true },
        { 1, 1, true, 0, true },
        { 32, 9, false, 12, false },
        { 33, 9, false, 12, false },
        { 100, 9, false, 12, false },
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.sections);
        const QStringList all = sectionList(r.sections);
        show(kPortrait, 0, all.mid(0, 9));
        EXPECT_EQ(visibleSectionTiles(), r.firstPageTiles);
        EXPECT_EQ(addTileShown(), r.firstPageAddTile);
        if (r.sections == 0) {
            EXPECT_EQ(page->addSectionButton()->frame(), page->frameForButtonIndex(0));
        }

        show(kPortrait, 1, all.mid(9, 12));
        EXPECT_EQ(visibleSectionTiles(), r.secondPageTiles);
        EXPECT_EQ(addTileShown(), r.secondPageAddTile);
        EXPECT_EQ(page->sectionIdentifiers().size(), std::min(12, std::max(0, r.sections - 9)));
    }
    // A page handed more sections than it holds shows only its capacity and no add tile.
    show(kPortrait, 1, sectionList(33));
    EXPECT_EQ(page->numberOfSectionButtons(), 12u);
    EXPECT_EQ(page->numberOfButtons(), 12u);
    EXPECT_FALSE(addTileShown());
}

TEST_F(TOCViewTest, TilesAreKeptPerSectionAndDroppedWhenTheirSectionLeaves)
{
    show(kPortrait, 1, sectionList(4));
    const auto first = page->sectionButtonForIdentifier(QStringLiteral("sid/section0"));
    const auto third = page->sectionButtonForIdentifier(QStringLiteral("sid/section2"));
    ASSERT_TRUE(first && third);

    owner->sections
        = { QStringLiteral("sid/section2"), QStringLiteral("sid/section0"), QStringLiteral("sid/section9") };
    page->updateSections();
    page->layoutIfNeeded();
    EXPECT_EQ(page->sectionButtonForIdentifier(QStringLiteral("sid/section0")), first);
    EXPECT_EQ(page->sectionButtonForIdentifier(QStringLiteral("sid/section2")), third);
    EXPECT_EQ(third->frame(), page->frameForButtonIndex(0));
    EXPECT_EQ(first->frame(), page->frameForButtonIndex(1));
    EXPECT_EQ(page->sectionButtonForIdentifier(QStringLiteral("sid/section1")), nullptr);
    EXPECT_EQ(page->buttonAtIndex(3), page->addSectionButton());
    EXPECT_EQ(page->buttonAtIndex(4), nullptr);

    // A feed fetch that renames a section keeps its tile where it is.
    platform::Value::Dictionary info;
    info.set(QStringLiteral("oldIdentifier"), QStringLiteral("sid/section0"));
    info.set(QStringLiteral("newIdentifier"), QStringLiteral("sid/renamed"));
    platform::NotificationCenter::defaultCenter().post(
        kTSSectionIdentifierDidChangeNotification, {}, info.build());
    EXPECT_EQ(page->sectionIdentifiers().at(1), QStringLiteral("sid/renamed"));
    EXPECT_EQ(page->sectionButtonForIdentifier(QStringLiteral("sid/renamed")), first);

    // A reset of the user makes every tile afresh.
    platform::NotificationCenter::defaultCenter().post(kTSUserDidResetNotification);
    EXPECT_NE(page->sectionButtonForIdentifier(QStringLiteral("sid/section2")), third);
}

TEST_F(TOCViewTest, DuplicateSectionsAreReportedAndUsed)
{
    testsupport::ExpectAssertions expect(1);
    show(kPortrait, 1, { QStringLiteral("sid/a"), QStringLiteral("sid/a") });
    EXPECT_EQ(page->sectionIdentifiers().size(), 2);
}

// Where the tiles of a page go while a tile is dragged to a drop slot: inside the page, and from
// an earlier or a later page.
TEST_F(TOCViewTest, TilesShiftAroundTheDropSlot)
{
    struct Row {
        const char* name;
        int dragged; // index on this page, or -1 for a tile of another page
        std::int32_t direction;
        std::uint32_t proposed;
        std::vector<std::int32_t> expectedSlots; // slot of each remaining tile in page order
    };
    const Row rows[] = {
        { "tile 2 to slot 5", 2, 1, 5, { 0, 1, 2, 3, 4, 6 } },
        { "tile 2 to slot 0", 2, 1, 0, { 1, 2, 3, 4, 5, 6 } },
        { "from an earlier page to slot 3", -1, -1, 3, { -1, 0, 1, 2, 4, 5, 6 } },
        { "from a later page to slot 3", -1, 1, 3, { 0, 1, 2, 4, 5, 6, 7 } },
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        show(kPortrait, 1, sectionList(7));
        owner->draggedOver = page.get();
        owner->direction = r.direction;
        if (r.dragged >= 0) {
            owner->dragged = page->sectionButtonForIdentifier(owner->sections.at(r.dragged));
        } else {
            owner->dragged = std::make_shared<TSTOCSectionButton>(
                Rect(), owner->feed(QStringLiteral("sid/elsewhere")), false, true);
        }
        page->setDragProposedIndex(r.proposed);
        page->setNeedsLayout();
        page->layoutIfNeeded();
        std::size_t k = 0;
        for (int i = 0; i < owner->sections.size(); ++i) {
            if (i == r.dragged)
                continue;
            ASSERT_LT(k, r.expectedSlots.size());
            EXPECT_EQ(frameOf(owner->sections.at(i)), page->frameForButtonIndex(r.expectedSlots[k]))
                << "tile " << i;
            ++k;
        }
        owner->dragged.reset();
    }
}

TEST_F(TOCViewTest, DropProposalWalksToAReorderableSlotAndAlwaysEnds)
{
    show(kPortrait, 0, QStringList { kCoverStories } + sectionList(4));
    owner->notReorderable = { kCoverStories };
    owner->dragged
        = std::make_shared<TSTOCSectionButton>(Rect(), owner->feed(QStringLiteral("sid/x")), false, true);
    owner->draggedOver = page.get();
    page->addSubview(owner->dragged);
    owner->dragged->setFrame(Rect(0, 0, 100, 100));

    // Over the cover-stories tile: the slot after it.
    owner->dragged->setCenter(middle(page->frameForButtonIndex(0)));
    page->updateDragProposedIndex();
    EXPECT_EQ(page->dragProposedIndex(), 1u);
    // Over tile 3.
    owner->dragged->setCenter(middle(page->frameForButtonIndex(3)));
    page->updateDragProposedIndex();
    EXPECT_EQ(page->dragProposedIndex(), 3u);
    // Over no tile: the last section slot.
    owner->dragged->setCenter(platform::Point(700, 1000));
    page->updateDragProposedIndex();
    EXPECT_EQ(page->dragProposedIndex(), 4u);

    // A page without a reorderable slot at or after the finger, and a page without sections,
    // propose no slot rather than walking on or wrapping below zero.
    owner->notReorderable = owner->sections;
    owner->dragged->setCenter(middle(page->frameForButtonIndex(2)));
    page->updateDragProposedIndex();
    EXPECT_EQ(page->dragProposedIndex(), TSTOCView::kNotFound);

    owner->sections = {};
    page->updateSections();
    page->setDragProposedIndex(0);
    page->updateDragProposedIndex();
    EXPECT_EQ(page->dragProposedIndex(), TSTOCView::kNotFound);
    page->layoutIfNeeded();
    EXPECT_TRUE(addTileShown());
}

TEST_F(TOCViewTest, EditModeShrinksTilesAndTapsEndIt)
{
    show(kPortrait, 0, QStringList { kCoverStories } + sectionList(3));
    owner->editing = true;
    owner->notRemovable = { kCoverStories };
    page->setNeedsLayout();
    page->layoutIfNeeded();

    const auto cover = page->sectionButtonForIdentifier(kCoverStories);
    const auto tile = page->sectionButtonForIdentifier(QStringLiteral("sid/section1"));
    EXPECT_TRUE(cover->transform().isIdentity());
    EXPECT_FALSE(cover->showsRemoveButton());
    // Every other tile shrinks by 8 points on each side and shows its close button.
    EXPECT_EQ(tile->frame(), page->frameForButtonIndex(2).insetBy(8, 8));
    EXPECT_TRUE(tile->showsRemoveButton());
    EXPECT_EQ(page->sectionGridDefaultFrame().size, platform::Size(254 - 32, 250 - 32));

    // A tap on a tile ends edit mode instead of opening the section.
    tap(middle(page->frameForButtonIndex(2)));
    EXPECT_EQ(owner->endEditings, 1);
    EXPECT_TRUE(owner->selected.empty());

    // A tap on empty space ends it too; outside edit mode a tile tap opens its section.
    owner->editing = true;
    tap(platform::Point(700, 100));
    EXPECT_EQ(owner->endEditings, 2);
    page->setNeedsLayout();
    page->layoutIfNeeded();
    tap(middle(page->frameForButtonIndex(2)));
    ASSERT_EQ(owner->selected.size(), 1u);
    EXPECT_EQ(owner->selected[0], owner->feed(QStringLiteral("sid/section1")));

    // No tile taps while a tile is dragged on this page.
    owner->dragged
        = std::make_shared<TSTOCSectionButton>(Rect(), owner->feed(QStringLiteral("sid/x")), false, true);
    owner->draggedOver = page.get();
    tap(middle(page->frameForButtonIndex(3)));
    EXPECT_EQ(owner->selected.size(), 1u);
}

TEST_F(TOCViewTest, AddTileAddsOrShowsTheOverflow)
{
    show(kPortrait, 1, sectionList(2));
    const Rect addFrame = page->frameForButtonIndex(2);
    EXPECT_EQ(page->addSectionButton()->frame(), addFrame);
    EXPECT_EQ(page->addSectionButton()->currentTitle(), QStringLiteral("Add a section"));
    tap(middle(addFrame));
    EXPECT_EQ(owner->addSections, 1);

    owner->overflow = 7;
    page->setNeedsLayout();
    page->layoutIfNeeded();
    EXPECT_EQ(page->addSectionButton()->currentTitle(), QStringLiteral("7 more"));
    tap(middle(addFrame));
    EXPECT_EQ(owner->showOverflows, 1);
}

TEST_F(TOCViewTest, RemovedSectionFadesOutThenTheNextSlidesIn)
{
    show(kPortrait, 1, sectionList(12));
    const auto removed = owner->feed(QStringLiteral("sid/section3"))->section();
    const auto tile = page->sectionButtonForIdentifier(QStringLiteral("sid/section3"));
    // The owner's list loses the section and gains the first of the next page.
    owner->sections = sectionList(13);
    owner->sections.removeAt(3);

    platform::Value::Array sections;
    sections.append(platform::Value(std::static_pointer_cast<platform::Object>(removed)));
    platform::Value::Dictionary info;
    info.set(QStringLiteral("sections"), sections.build());
    platform::NotificationCenter::defaultCenter().post(
        kTSUserDidRemoveTOCSectionNotification, {}, info.build());
    EXPECT_TRUE(tile->isRemoving());
    advance(0.2);
    EXPECT_GT(tile->layer()->presentationLayer()->opacity(), 0.f);
    EXPECT_EQ(tile->superview(), page.get());
    advance(0.3);
    // Faded: the tile is gone, the others close up and the newcomer comes in from the slot after the last.
    EXPECT_EQ(tile->superview(), nullptr);
    EXPECT_EQ(page->sectionButtonForIdentifier(QStringLiteral("sid/section3")), nullptr);
    advance(0.5);
    EXPECT_EQ(frameOf(QStringLiteral("sid/section4")), page->frameForButtonIndex(3));
    EXPECT_EQ(frameOf(QStringLiteral("sid/section12")), page->frameForButtonIndex(11));
    EXPECT_EQ(page->sectionButtonForIdentifier(QStringLiteral("sid/section12"))->alpha(), 1.f);

    // A second removal report of a fading section only warns; on a page not shown the tiles refresh.
    owner->shown = false;
    owner->sections.removeAt(0);
    const auto first = owner->feed(QStringLiteral("sid/section0"))->section();
    platform::Value::Array again;
    again.append(platform::Value(std::static_pointer_cast<platform::Object>(first)));
    platform::Value::Dictionary info2;
    info2.set(QStringLiteral("sections"), again.build());
    platform::NotificationCenter::defaultCenter().post(
        kTSUserDidRemoveTOCSectionNotification, {}, info2.build());
    EXPECT_EQ(page->sectionButtonForIdentifier(QStringLiteral("sid/section0")), nullptr);
}

TEST_F(TOCViewTest, ContentChangesAreReportedOnceAfterHalfASecondOfQuiet)
{
    show(kPortrait, 1, sectionList(3));
    advance(1.0);
    owner->didUpdates = 0;
    // Off screen, new items swap in without a flip; each swap is a content change.
    owner->shown = false;
    auto story = [](const char* title) {
        auto post = std::make_shared<TSPost>();
        post->setTitle(QString::fromUtf8(title));
        post->setRemoteID(QString::fromUtf8(title));
        return post;
    };
    for (const QString& identifier : owner->sections)
        page->sectionButtonForIdentifier(identifier)->setItem(story(qPrintable(identifier)));
    advance(0.3);
    page->sectionButtonForIdentifier(owner->sections.at(0))->setItem(story("later"));
    advance(0.4);
    EXPECT_EQ(owner->didUpdates, 0);
    advance(0.2);
    EXPECT_EQ(owner->didUpdates, 1);
}

TEST_F(TOCViewTest, SelectedPageKeepsOneNavigationEventUntilFlippedAway)
{
    show(kPortrait, 2, sectionList(3));
    page->didBecomeSelectedPageView();
    const auto event = page->tocNavigationEvent();
    ASSERT_TRUE(event);
    page->didBecomeSelectedPageView();
    EXPECT_EQ(page->tocNavigationEvent(), event);
    page->didEndFlippingOnTop(true);
    EXPECT_EQ(page->tocNavigationEvent(), event);
    page->didEndFlippingOnTop(false);
    EXPECT_FALSE(page->tocNavigationEvent());
    EXPECT_EQ(event->interactionData().value(QStringLiteral("pageIndex")).toInt64(), 2);
}

TEST_F(TOCViewTest, RendersAFirstPage)
{
    const char* headlines[] = { "Harbour lights return to the old port after ten dark winters",
        "Night trains are back on the coast line", "A quiet revolution in school lunches",
        "The orchard that outlived three owners", "Ferry timetables, explained", "Why the river moved",
        "Letters from the lighthouse keeper", "Small shops, big ideas" };
    const char* sharers[] = { "Ada Reyes", "Ben Okafor", "Cy Lund" };
    // Two tiles show pictures: their server holds the requests and the test hands the pictures over.
    testsupport::LoopbackServer server;
    server.serveStalled("/picture.jpg", {}, false);
    const QString pictureFiles[]
        = { QStringLiteral("default-cover-hills.png"), QStringLiteral("default-cover-sea.png") };
    std::vector<std::pair<std::shared_ptr<TSRemoteImage>, QString>> pictures;
    QStringList ids = QStringList { kCoverStories } + sectionList(7);
    for (int i = 0; i < ids.size(); ++i) {
        auto post = std::make_shared<TSPost>();
        post->setTitle(QString::fromUtf8(headlines[i]));
        post->setRemoteID(ids[i]);
        post->setSourceURLString(QStringLiteral("https://www.coastal-times.example.org/story"));
        std::vector<std::shared_ptr<TSItem>> items { post };
        if (i == 0) {
            for (const char* name : sharers) {
                auto shared = std::make_shared<TSPost>();
                auto author = std::make_shared<TSAuthor>();
                author->setDisplayName(QString::fromLatin1(name));
                shared->setAuthor(author);
                auto link = std::make_shared<TSSectionLink>();
                link->setType(kTSSectionLinkTypeAuthor);
                link->setDisplayName(QString::fromLatin1(name));
                shared->setSectionLinks({ link });
                shared->setRemoteID(QString::fromLatin1(name));
                items.push_back(shared);
            }
        }
        if (i == 2 || i == 5) {
            auto remote = std::make_shared<TSRemoteImage>();
            remote->setLargeURLString(server.baseURL() + QStringLiteral("/picture.jpg?%1").arg(i));
            remote->setWidth(1024);
            remote->setHeight(768);
            post->setInlineImage(remote);
            pictures.emplace_back(remote, pictureFiles[pictures.size()]);
        }
        owner->feed(ids[i])->setItems(items);
        owner->feed(ids[i])->setLastFetchStartTime(1);
    }
    show(kLandscape, 0, ids);
    for (const auto& [remote, file] : pictures) {
        auto picture = platform::Image::createWithContentsOfFile(
            qEnvironmentVariable("TESSARY_RESOURCES") + QStringLiteral("/") + file);
        ASSERT_TRUE(picture);
        platform::NotificationCenter::defaultCenter().post(TSImageDidLoadNotification,
            std::make_shared<TSImageLoadNotice>(remote->uniqueIdentifier(), picture));
    }
    page->layoutIfNeeded();
    const auto cover = page->sectionButtonForIdentifier(kCoverStories);
    ASSERT_TRUE(cover);
    // The story itself is named by its site, its sharers by their links: four names, three shown.
    EXPECT_EQ(cover->provenanceString(),
        QStringLiteral("COASTAL-TIMES.EXAMPLE.ORG\nADA REYES\nBEN OKAFOR\nAND MORE"));
    EXPECT_TRUE(page->sectionButtonForIdentifier(ids[2])->backgroundImage());
    render(QStringLiteral("toc-first-page-landscape"));
    show(kPortrait, 1, sectionList(10));
    render(QStringLiteral("toc-second-page-portrait"));
    server.releaseStalls();
}

} // namespace

#include "foundation/FoundationFunctions.h"
#include "model/TSModelObject.h"
#include "model/TSServiceCatalogue.h"
#include "model/TSServiceDescription.h"
#include "platform/base/Paths.h"
#include "platform/ui/AlertView.h"
#include "toc/TSTOCServiceButton.h"
#include "user/TSAccount.h"
#include "user/TSServiceManager.h"
#include "user/TSUser.h"

namespace {

class FakeService : public TSServiceDescription {
public:
    QString identifier() const override { return QStringLiteral("chirper"); }
    QString displayName() const override { return QStringLiteral("Chirper"); }
    std::shared_ptr<TSImageReference> serviceIconForSize(std::int32_t) const override { return nullptr; }
};

class FakeCatalogue : public TSServiceCatalogue {
public:
    std::shared_ptr<TSServiceDescription> serviceWithId(const QString& identifier) const override
    {
        return identifier == service->identifier() ? service : nullptr;
    }
    std::shared_ptr<FakeService> service = std::make_shared<FakeService>();
};

class TOCViewRemovalTest : public TOCViewTest {
protected:
    void SetUp() override
    {
        TOCViewTest::SetUp();
        TSUser::forgetCurrentUserForTesting();
        QDir(TSDocumentsDirectory()).removeRecursively();
        QDir().mkpath(TSDocumentsDirectory());
        TSServiceManager::resetDefaultManagerForTesting();
        // A service list of one, for the service tiles.
        QFile list(TSServiceManager::allServicesFilePath());
        QDir().mkpath(QFileInfo(list).absolutePath());
        if (list.open(QIODevice::WriteOnly))
            list.write(R"({"version": 1, "services": [{"id": "chirper", "displayNameKey": "Chirper",
                "tocServiceTileColor": "1DA1F2"}]})");
        list.close();
        TSUser::registerArchiveClasses();
        TSUser::install();
        // The real service list installs itself as the catalogue when first made: make it first.
        TSServiceManager::defaultManager();
        TSServiceCatalogue::setShared(catalogue);
    }
    void TearDown() override
    {
        for (const auto& alert : platform::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
        TSServiceCatalogue::setShared(nullptr);
        TSUser::forgetCurrentUserForTesting();
        TSServiceManager::resetDefaultManagerForTesting();
        QFile::remove(TSServiceManager::allServicesFilePath());
        TOCViewTest::TearDown();
    }

    std::shared_ptr<TSAccount> signIn(const QString& service)
    {
        auto account = TSModelObject::createWithDictionary<TSAccount>(platform::Value::Dictionary {
            { "service", service }, { "userid", QStringLiteral("7") },
            { "screenname", QStringLiteral("wren") } }.build());
        TSUser::currentUser()->tryAddAccount(account);
        return account;
    }

    std::shared_ptr<FakeCatalogue> catalogue = std::make_shared<FakeCatalogue>();
};

TEST_F(TOCViewRemovalTest, RemovingASignedInServiceTileAsksToSignOutWithTheServiceNamed)
{
    signIn(QStringLiteral("chirper"));
    show(kPortrait, 1, { QStringLiteral("chirper"), QStringLiteral("sid/section1") });
    owner->feed(QStringLiteral("chirper"))->section()->setServiceName(QStringLiteral("chirper"));
    auto tile = page->sectionButtonForIdentifier(QStringLiteral("chirper"));
    ASSERT_TRUE(tile);
    ASSERT_TRUE(TSUser::currentUserIfLoaded());
    ASSERT_TRUE(TSUser::currentUserIfLoaded()->isLoggedIntoServiceNamed(QStringLiteral("chirper")));
    page->sectionButtonDidPressRemoveButton(*tile);

    const auto alerts = platform::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    // The title is a format like the message: it names the service instead of showing "%@".
    EXPECT_EQ(alerts[0]->title(), QStringLiteral("Sign out of Chirper?"));
    EXPECT_TRUE(alerts[0]->message().contains(QStringLiteral("Chirper")));
    EXPECT_FALSE(alerts[0]->message().contains(QStringLiteral("%")));
    alerts[0]->tapButtonAtIndex(alerts[0]->cancelButtonIndex() == 0 ? 1 : 0);
    advance(1.0);
    EXPECT_FALSE(TSUser::currentUser()->isLoggedIntoServiceNamed(QStringLiteral("chirper")));
}

TEST_F(TOCViewRemovalTest, ServiceTilesInviteSignInUntilSignedIn)
{
    show(kPortrait, 1, { QStringLiteral("chirper"), QStringLiteral("sid/section1") });
    auto tile = std::dynamic_pointer_cast<TSTOCServiceButton>(
        page->sectionButtonForIdentifier(QStringLiteral("chirper")));
    ASSERT_TRUE(tile);
    EXPECT_TRUE(tile->isAddServiceButton());
    EXPECT_EQ(tile->fillColor(), platform::Color::fromRGBHex(0x1DA1F2));
    tile->layoutIfNeeded();
    EXPECT_EQ(tile->serviceText(), QStringLiteral("Sign in to see your timeline here"));

    // Signed in, it is a live tile with no subtitle; the page refreshes it on the notification.
    signIn(QStringLiteral("chirper"));
    page->layoutIfNeeded();
    tile->layoutIfNeeded();
    EXPECT_FALSE(tile->isAddServiceButton());
    EXPECT_TRUE(tile->serviceText().isEmpty());
    EXPECT_NE(tile->fillColor(), platform::Color::fromRGBHex(0x1DA1F2));
}

TEST_F(TOCViewRemovalTest, TheOwnServiceOrAServiceNotSignedInToAsksNothing)
{
    show(kPortrait, 1, { QStringLiteral("chirper"), QStringLiteral("sid/section1") });
    page->sectionButtonDidPressRemoveButton(*page->sectionButtonForIdentifier(QStringLiteral("chirper")));
    EXPECT_TRUE(platform::AlertView::visibleAlerts().empty());

    signIn(QStringLiteral("chirper"));
    owner->feed(QStringLiteral("chirper"))->section()->setServiceName(QStringLiteral("tessary"));
    page->sectionButtonDidPressRemoveButton(*page->sectionButtonForIdentifier(QStringLiteral("chirper")));
    EXPECT_TRUE(platform::AlertView::visibleAlerts().empty());
}

} // namespace
