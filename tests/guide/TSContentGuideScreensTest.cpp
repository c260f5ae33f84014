/*
 * Drives the content guide on screen: the drawer with its veil, the master and detail panes, and
 * then the unread badge, the favourites picker and the grouping of brick rows. For the guide,
 * showGuide() puts a split controller on a navigation stack, lets the presenter show it over a
 * host view and moves the clock on. Tests then touch the window or select rows, and read a
 * recorder that adds one string per delegate call, so the order of calls is checked too. They
 * clear the recorder just before the step under test.
 */
#include "GuideTestSupport.h"

#include "foundation/TSStringManager.h"
#include "guide/TSAddMoreFullscreenController.h"
#include "guide/TSAddMoreSplitViewController.h"
#include "guide/TSContentGuideDataSource.h"
#include "guide/TSFavoritesSectionPickerViewController.h"
#include "guide/TSUnreadCountView.h"
#include "model/TSFeed.h"
#include "model/TSNotification.h"
#include "model/TSSectionLink.h"
#include "notifications/TSNotificationListViewController.h"
#include "platform/ui/TableView.h"
#include "profiles/TSProfileViewController.h"
#include "ui/TSButton.h"
#include "ui/TSPaperButton.h"
#include "ui/TSUnreadCountBubbleLabel.h"
#include "user/TSAccount.h"
#include "user/TSUser.h"

#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupList.h"
#include "net/TSConfigUpdater.h"
#include "net/TSSectionManager.h"
#include "user/TSSocialController.h"

#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/ScreenReader.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "profiles/TSFindFriendsViewController.h"
#include "profiles/TSProfileListViewController.h"
#include "support/ExpectAssertions.h"
#include "support/RecordingUsage.h"
#include "support/ui/RenderForLooking.h"
#include "support/ui/TouchDriver.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageLogger.h"

#include "support/Pump.h"

#include <gtest/gtest.h>

using guidetest::GuideTest;

namespace {

// One object is the delegate of both the split controller and the presenter, so the calls of both
// land in a single list in the order they were made. What a call is about follows a colon, as in
// "pick:nyt/top", which lets one string comparison check the call and its section.
class ContentGuideRecorder : public TSAddMoreSplitViewControllerDelegate,
                             public TSAddMoreFullscreenControllerDelegate {
public:
    void addMoreSplitViewControllerDidPickSection(
        TSAddMoreSplitViewController&, const std::shared_ptr<TSSection>& section, const QString&) override
    {
        events << QStringLiteral("pick:") + section->identifier();
    }
    void hideContentGuide(TSAddMoreSplitViewController&) override { events << QStringLiteral("hide"); }
    void addMoreSplitViewControllerDidReorderSection(
        TSAddMoreSplitViewController&, const std::shared_ptr<TSSection>& section) override
    {
        events << QStringLiteral("reorder:") + section->identifier();
    }
    void addMoreSplitViewControllerDidPressTessaryAccountSignIn(TSAddMoreSplitViewController&) override
    {
        events << QStringLiteral("signIn");
    }
    void addMoreSplitViewControllerDidPressTessaryAccountCreate(TSAddMoreSplitViewController&) override
    {
        events << QStringLiteral("create");
    }
    void addMoreSplitViewControllerDidTryPickingDisabledSection(
        TSAddMoreSplitViewController&, const std::shared_ptr<TSSection>& section) override
    {
        events << QStringLiteral("disabled:") + section->identifier();
    }
    void addMoreSplitViewControllerDidMarkAllAsReadForSection(
        TSAddMoreSplitViewController&, const std::shared_ptr<TSSection>& section) override
    {
        events << QStringLiteral("markRead:") + section->identifier();
    }
    std::shared_ptr<platform::ViewController> addMoreSplitViewControllerSignInViewControllerForServiceNamed(
        TSAddMoreSplitViewController&, const QString& serviceName, const QString& usageOrigin,
        const QString& facebookStatusText) override
    {
        events << QStringLiteral("signIn:") + serviceName + QLatin1Char(':') + usageOrigin;
        // The text is kept apart from the event string, so tests can compare the events without
        // spelling out a localized message. The returned screen is null until a test sets one,
        // which stands for an owner that has no sign-in screen to offer.
        facebookText = facebookStatusText;
        return signInScreen;
    }
    void addMoreFullscreenControllerWillShow(TSAddMoreFullscreenController&, bool) override
    {
        events << QStringLiteral("willShow");
    }
    void addMoreFullscreenControllerDidShow(TSAddMoreFullscreenController&, bool) override
    {
        events << QStringLiteral("didShow");
    }
    void addMoreFullscreenControllerWillHide(TSAddMoreFullscreenController&, bool) override
    {
        events << QStringLiteral("willHide");
    }
    void addMoreFullscreenControllerDidHide(TSAddMoreFullscreenController&, bool) override
    {
        events << QStringLiteral("didHide");
    }
    QStringList events;
    std::shared_ptr<platform::ViewController> signInScreen;
    QString facebookText;
};

} // namespace

class ContentGuideScreensTest : public GuideTest, public testsupport::TouchDriver {
protected:
    void SetUp() override
    {
        GuideTest::SetUp();
        installShippedContentGuide();
    }
    void TearDown() override
    {
        // The window is hidden before the fixture lets go of it, and both happen before the base
        // class tears down what the guide was running on. The check covers a test that has made no
        // window.
        if (window)
            window->setHidden(true);
        window.reset();
        GuideTest::TearDown();
    }
    // The guide in its drawer over a host of the size, shown without animation.
    void showGuide(platform::Size size, bool animated = false)
    {
        // A window or presenter that a test has already made is kept, so a test can add views or
        // set a ribbon button before the guide is shown. The host, the split controller and the
        // navigation stack are new at each call.
        if (!window)
            window = platform::Window::create(platform::Rect(platform::Point(), size));
        host = platform::View::create(window->bounds());
        window->addSubview(host);
        window->makeKeyAndVisible();
        setTouchedWindow(window);
        split = std::make_shared<TSAddMoreSplitViewController>();
        split->setDelegate(recorder);
        navigation = platform::NavigationController::create(split);
        navigation->setNavigationBarHidden(true);
        if (!presenter)
            presenter = std::make_shared<TSAddMoreFullscreenController>();
        presenter->setDelegate(recorder);
        // The drawer is 570 points wide unless the screen is narrower. On a 1024-point screen that
        // leaves 454 points of the page uncovered; on a 375-point phone the drawer takes the full
        // width.
        presenter->setDrawerWidth(std::min(570.0f, size.width));
        presenter->showAddMoreViewController(navigation, host, animated);
        // An animated showing gets 0.3 seconds to finish, a plain one just 0.05 for what is still
        // queued. The layout comes after that, so tests read final frames.
        advance(animated ? 0.3 : 0.05);
        window->layoutIfNeeded();
    }

    std::shared_ptr<ContentGuideRecorder> recorder = std::make_shared<ContentGuideRecorder>();
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::View> host;
    std::shared_ptr<TSAddMoreSplitViewController> split;
    std::shared_ptr<platform::NavigationController> navigation;
    std::shared_ptr<TSAddMoreFullscreenController> presenter;
};

namespace {

// The button that opened the guide, telling which way it was slid.
class ContentGuideRibbonRecorder : public platform::View {
public:
    // The two handlers answer the messages that slide the ribbon. They ignore the flag they are
    // given and note only the direction, so the list shows both how often and in what order the
    // ribbon was slid.
    ContentGuideRibbonRecorder()
    {
        handle(kTSSlideRibbonLeftAnimated, [this](bool) { slides << QStringLiteral("left"); });
        handle(kTSSlideRibbonRightAnimated, [this](bool) { slides << QStringLiteral("right"); });
    }
    QStringList slides;
};

} // namespace

TEST_F(ContentGuideScreensTest, TheDrawerSlidesInOverAVeilAndATouchOnTheVeilHidesIt)
{
    testsupport::ScopedRecordingUsage usage;
    // The window and the presenter are made here, ahead of showGuide(), because the ribbon must be
    // in the window and known to the presenter before the showing starts. showGuide() finds both
    // and uses them.
    window = platform::Window::create(platform::Rect(0, 0, 1024, 768));
    const auto ribbon = std::make_shared<ContentGuideRibbonRecorder>();
    window->addSubview(ribbon);
    presenter = std::make_shared<TSAddMoreFullscreenController>();
    presenter->setRibbonButton(ribbon);
    showGuide(platform::Size(1024, 768), true);
    EXPECT_EQ(recorder->events, (QStringList { QStringLiteral("willShow"), QStringLiteral("didShow") }));
    EXPECT_EQ(ribbon->slides, QStringList { QStringLiteral("left") });
    // A showing is a visit to the guide: counted here, an event and an enter event.
    EXPECT_TRUE(usage.service->identifiers().contains(QStringLiteral("contentGuide open")))
        << usage.service->identifiers().join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(
        TSUsageLogger::sharedLogger()->countForEventIdentifier(QStringLiteral("openedContentGuide")), 1);
    // The drawer sits at the right edge, so it starts at 1024 - 570 = 454. The veil over the rest
    // has reached its full strength by the end of the animation.
    EXPECT_FLOAT_EQ(navigation->view()->frame().origin.x, 1024 - 570);
    EXPECT_FLOAT_EQ(presenter->grayOverlayView()->alpha(), TSAddMoreFullscreenController::kVeilAlpha);
    // The edge's shadow hangs just outside the drawer, as tall as it; no screen reader, no close
    // element.
    const auto shadow = presenter->sidebarShadowView();
    ASSERT_TRUE(shadow);
    EXPECT_EQ(shadow->superview(), navigation->view().get());
    // The shadow is a subview of the drawer, so its frame is in the drawer's coordinates. A right
    // edge at 0 there means it ends exactly where the drawer begins, over the page.
    EXPECT_FLOAT_EQ(shadow->frame().maxX(), 0);
    EXPECT_FLOAT_EQ(shadow->frame().size.height, 768);
    EXPECT_FALSE(presenter->accessibilityDismissView());
    testsupport::renderForLooking(*window, QStringLiteral("guide-content-guide-tablet"));
    recorder->events.clear();
    // Both touches are left of 454, where the drawer begins, so they hit the veil and not the
    // guide.
    tap(platform::Point(100, 300));
    tap(platform::Point(120, 300)); // a second touch during the hide does nothing
    advance(0.2);
    EXPECT_EQ(ribbon->slides.size(), 1) << "the ribbon waits until the drawer has mostly gone";
    advance(0.1);
    EXPECT_EQ(ribbon->slides, (QStringList { QStringLiteral("left"), QStringLiteral("right") }));
    // Two touches gave one willHide and one didHide, so the touch during the hide did not start a
    // second one. By now the drawer's view has also been taken out of the host.
    EXPECT_EQ(recorder->events, (QStringList { QStringLiteral("willHide"), QStringLiteral("didHide") }));
    EXPECT_FALSE(presenter->isVisible());
    EXPECT_EQ(navigation->view()->superview(), nullptr);
}

// With the screen reader on, an element over the uncovered area closes the guide.
TEST_F(ContentGuideScreensTest, WithTheScreenReaderAnElementOverThePageClosesTheGuide)
{
    // The reader needs to run only while the guide is being shown, as that is when the closing
    // element is made. It is shared by the whole process, so it is switched off again right away
    // and does not leak into other tests.
    platform::ScreenReader::shared().setRunning(true);
    showGuide(platform::Size(1024, 768));
    platform::ScreenReader::shared().setRunning(false);
    const auto close = presenter->accessibilityDismissView();
    ASSERT_TRUE(close);
    // The element covers the 454 points the drawer leaves free, over the full height, and does not
    // overlap the guide's own elements.
    EXPECT_EQ(close->frame(), platform::Rect(0, 0, 1024 - 570, 768));
    EXPECT_TRUE(close->isAccessibilityElement());
    EXPECT_EQ(close->accessibilityLabel(), TSLocString(QStringLiteral("ACCESSIBILITY_CLOSE_CONTENT_GUIDE")));
    recorder->events.clear();
    // The element acts on touch down. The event is sent to it directly, so this checks what the
    // element does and not whether a touch at that spot would reach it.
    close->sendActionsForControlEvents(platform::ControlEventTouchDown);
    advance(0.5);
    EXPECT_FALSE(presenter->isVisible());
    // The pointer held by the test keeps the element alive, so it can still be asked for its
    // superview after the guide has let it go.
    EXPECT_EQ(close->superview(), nullptr);
    EXPECT_TRUE(recorder->events.contains(QStringLiteral("didHide")));
}

TEST_F(ContentGuideScreensTest, TheMasterRowFillsThePaneAndADetailPickReachesTheDelegate)
{
    showGuide(platform::Size(1024, 768));
    const auto master = split->masterViewController();
    // The profile row is selected first.
    ASSERT_TRUE(master->selectedSection());
    EXPECT_EQ(master->selectedSection()->identifier(), TSContentGuideDataSource::kProfileIdentifier);
    EXPECT_FLOAT_EQ(master->view()->frame().size.width, TSAddMoreSplitViewController::kMasterWidth);

    // A category: its sections in the pane, its title in the header.
    const auto categories = master->sectionList()->groups().back();
    ASSERT_FALSE(categories->sections().empty());
    const auto category = categories->sections().front();
    split->selectMasterRowAtIndexPath(master->indexPathForSection(category));
    EXPECT_EQ(split->titleLabel()->text(), category->displayName());
    const auto detail = split->detailViewController();
    ASSERT_TRUE(detail->sectionList());
    ASSERT_GT(detail->numberOfGroups(), 0u);
    window->layoutIfNeeded();
    testsupport::renderForLooking(*window, QStringLiteral("guide-content-guide-category-tablet"));
    const auto first = detail->sectionAtIndexPath(platform::IndexPath::forRow(0, 0));
    ASSERT_TRUE(first);
    recorder->events.clear();
    detail->didSelectSection(first);
    // What the first row is depends on the shipped guide. A row with sections of its own pushes
    // another level, which makes two controllers on the stack, while a row without any is picked
    // and reaches the delegate. The test accepts either, but requires the one that fits the row.
    if (first->subSectionList()) {
        EXPECT_EQ(navigation->viewControllers().size(), 2u);
    } else {
        EXPECT_EQ(recorder->events, QStringList { QStringLiteral("pick:") + first->identifier() });
    }

    // An unknown identifier selects the profile row; a path of one entry drills nowhere.
    split->setSelectedSectionIdentifierPath({ QStringLiteral("no such row") }, QString());
    EXPECT_EQ(master->selectedSection()->identifier(), TSContentGuideDataSource::kProfileIdentifier);
    // If the pick above went a level deeper, the stack held two controllers. A count of 1 then
    // also shows that setting a path returns to the root before following the new one.
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_EQ(split->selectionPath().front(), TSContentGuideDataSource::kProfileIdentifier);
}

// Signed in with the reader's own account, the notifications row shows the activity list in the
// pane; a notification opens its section, and another row brings the sections' pane back.
TEST_F(ContentGuideScreensTest, TheNotificationsRowShowsTheActivityListInThePane)
{
    // The own account is set before the guide is shown, so the notifications row is there to be
    // selected by its identifier.
    auto own = TSAccount::accountWithServiceId(QStringLiteral("tessary"));
    own->setUserID(QStringLiteral("7"));
    TSUser::currentUser()->setTessaryAccount(own);
    showGuide(platform::Size(1024, 768));
    const auto master = split->masterViewController();
    split->selectMasterRowWithIdentifier(TSContentGuideDataSource::kNotificationsIdentifier);
    const auto list = split->notificationListViewController();
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->view()->isHidden());
    EXPECT_TRUE(split->detailViewController()->view()->isHidden());
    // The activity list takes exactly the place of the sections' pane, which is hidden and not
    // removed. That is why the pane can come back at the end of the test when another row is
    // selected.
    EXPECT_EQ(list->view()->frame(), split->detailViewController()->view()->frame());
    EXPECT_EQ(split->titleLabel()->text(), QStringLiteral("Notifications"));

    // The section link decides what opens: its identifier is the one expected in the pick event
    // below. The text and the title are only there to be drawn.
    auto liked = std::make_shared<TSNotification>();
    liked->setText(QStringLiteral("Ben Okafor liked a story you flipped"));
    liked->setSectionTitle(QStringLiteral("Garden Notes"));
    auto link = std::make_shared<TSSectionLink>();
    link->setIdentifier(QStringLiteral("tessary/magazine%2F3"));
    liked->setSectionLinks({ link });
    auto feed = std::make_shared<TSFeed>(QStringLiteral("notifications"));
    feed->setItems({ liked });
    list->setFeed(feed);
    window->layoutIfNeeded();
    testsupport::renderForLooking(*window, QStringLiteral("guide-content-guide-notifications-tablet"));
    recorder->events.clear();
    list->didSelectRowAtIndexPath(*list->tableView(), platform::IndexPath::forRow(0, 0));
    // What the notification is about opens, and the guide makes way for it; one without a section
    // opens nothing and the guide goes all the same.
    EXPECT_EQ(recorder->events,
        (QStringList { QStringLiteral("pick:tessary/magazine%2F3"), QStringLiteral("hide") }));
    recorder->events.clear();
    {
        // The notification has no section link, and the guide is expected to report that with one
        // assertion. The inner block ends the expectation right after the call that should raise
        // it, so the checks that follow are not covered by it.
        testsupport::ExpectAssertions said(1);
        split->notificationListViewControllerDidSelectNotification(*list, std::make_shared<TSNotification>());
    }
    EXPECT_EQ(recorder->events, QStringList { QStringLiteral("hide") });

    split->selectMasterRowWithIdentifier(TSContentGuideDataSource::kAccountsIdentifier);
    EXPECT_TRUE(list->view()->isHidden());
    EXPECT_FALSE(split->detailViewController()->view()->isHidden());
}

// A sign-out of the own account takes the person's name and the Notifications row off the guide;
// the next sign-in brings them back.
TEST_F(ContentGuideScreensTest, TheGuidesOwnRowsFollowTheOwnAccount)
{
    auto own = TSAccount::accountWithServiceId(QStringLiteral("tessary"));
    own->setUserID(QStringLiteral("7"));
    own->setFullName(QStringLiteral("Ann Lee"));
    TSUser::currentUser()->setTessaryAccount(own);
    showGuide(platform::Size(1024, 768));
    const auto master = split->masterViewController();
    // Reads the list anew at each call, because the guide may have replaced it since. The presence
    // of the row is compared with the flag, so shows(QString(), false) asks for both an empty name
    // and no notifications row.
    const auto shows = [&](const QString& name, bool notifications) {
        const auto& list = master->sectionList();
        return list && !list->groups().empty() && list->groups().front()->displayName() == name
            && bool(master->sectionWithIdentifier(TSContentGuideDataSource::kNotificationsIdentifier))
            == notifications;
    };
    EXPECT_TRUE(shows(QStringLiteral("Ann Lee"), true));
    TSUser::currentUser()->setTessaryAccount(nullptr);
    // The guide's rows are read only after the pending events have run, so an update that was
    // queued by the account change counts as well.
    testsupport::pumpEvents();
    EXPECT_TRUE(shows(QString(), false)) << "the signed-out guide keeps the account's rows";
    // Some row is still selected after the list has changed under the selection, so the pane is
    // not left without a row it belongs to.
    EXPECT_TRUE(master->selectedSection());
    TSUser::currentUser()->setTessaryAccount(own);
    // Setting the account here is not a full sign-in, so the test posts the sign-in notification
    // itself. It comes after the account is set, because whoever hears it will look at the user's
    // accounts.
    platform::NotificationCenter::defaultCenter().post(
        kTSUserDidSignInAccountNotification, TSUser::currentUser(), platform::Value());
    testsupport::pumpEvents();
    EXPECT_TRUE(shows(QStringLiteral("Ann Lee"), true));

    // Sign Out in the account's settings starts the person over, which the guide follows too.
    TSUser::currentUser()->removeAccount(own);
    testsupport::pumpEvents();
    // This stops the test if the account is still there, so a failure on the next line can only
    // mean that the guide did not follow the change.
    ASSERT_FALSE(TSUser::currentUser()->tessaryAccount());
    EXPECT_TRUE(shows(QString(), false)) << "the guide keeps the rows of the person who signed out";
}

// The profile row shows the person's profile screen in the pane, with the header's settings button;
// what the screen reports reaches the guide's delegate, and another row takes the screen down.
TEST_F(ContentGuideScreensTest, TheProfileRowShowsTheProfileScreenInThePane)
{
    showGuide(platform::Size(1024, 768));
    const auto profile = split->profileViewController();
    ASSERT_TRUE(profile);
    // No row has been selected by the test: the profile row is the guide's first choice, so its
    // screen is already in the pane. It is a child of the split controller and covers the frame of
    // the hidden sections' pane.
    EXPECT_EQ(profile->parentViewController(), split.get());
    EXPECT_TRUE(split->detailViewController()->view()->isHidden());
    EXPECT_EQ(profile->view()->frame(), split->detailViewController()->view()->frame());
    const auto settings = split->profileSettingsButton();
    ASSERT_TRUE(settings);
    EXPECT_FALSE(settings->isHidden());
    EXPECT_FLOAT_EQ(settings->frame().maxX(),
        split->titleLabel()->superview()->bounds().width() - TSAddMoreSplitViewController::kHeaderInset);
    // The title has to stop at least 12 points before the button, so a long name is cut off and
    // does not run under it.
    EXPECT_LE(split->titleLabel()->frame().maxX(), settings->frame().minX() - 12);
    window->layoutIfNeeded();
    testsupport::renderForLooking(*window, QStringLiteral("guide-content-guide-profile-tablet"));

    // Signed out: the screen's own-account rows and a reorder go to the delegate.
    recorder->events.clear();
    const auto rows = profile->rows();
    ASSERT_EQ(rows.size(), 2u);
    // Signed out, the screen has two rows: row 0 asks to sign in and row 1 to create an account.
    // The order of the first two events below depends on that.
    for (std::int32_t row = 0; row < 2; ++row)
        profile->didSelectRowAtIndexPath(*profile->tableView(), platform::IndexPath::forRow(row, 0));
    const auto section = TSSection::sectionWithIdentifier(QStringLiteral("tessary/x"), QStringLiteral("X"));
    profile->contentsGridDidReorderSection(section);
    profile->contentsGridDidPickSection(section);
    EXPECT_EQ(recorder->events,
        (QStringList { QStringLiteral("signIn"), QStringLiteral("create"),
            QStringLiteral("reorder:tessary/x"), QStringLiteral("pick:tessary/x") }));

    // The same row again keeps the screen; another row takes it down and brings the sections back.
    split->selectMasterRowWithIdentifier(TSContentGuideDataSource::kProfileIdentifier);
    // The pointers are compared, so a new screen of the same kind would fail. Selecting the row a
    // second time must not throw away the state of the screen that is showing.
    EXPECT_EQ(split->profileViewController(), profile);
    split->selectMasterRowWithIdentifier(TSContentGuideDataSource::kAccountsIdentifier);
    // The split controller drops its pointer, but the test's own keeps the screen alive. That
    // makes it possible to check that its view, its parent and its delegate were all cleared, so a
    // screen that outlives the guide no longer reports to it.
    EXPECT_FALSE(split->profileViewController());
    EXPECT_EQ(profile->view()->superview(), nullptr);
    EXPECT_EQ(profile->parentViewController(), nullptr);
    EXPECT_FALSE(profile->delegate());
    EXPECT_FALSE(split->detailViewController()->view()->isHidden());
    EXPECT_TRUE(settings->isHidden());
}

// Unread support messages show in a bubble at the settings button's top right, only on the profile
// row and only while there are some; a new count redraws the header.
TEST_F(ContentGuideScreensTest, TheSupportMessagesBubbleSitsOnTheProfilesSettingsButton)
{
    std::uint32_t unread = 0;
    // The guide gets a function and not a number, so it can ask for the count whenever it draws
    // the header. It must be set before the guide is shown for the first header to use it.
    TSAddMoreSplitViewController::setSupportNotificationCount([&] { return unread; });
    showGuide(platform::Size(1024, 768));
    EXPECT_FALSE(split->supportCountBubble()) << "no messages, no bubble";
    unread = 3;
    // Changing the variable alone redraws nothing. The notification carries no count; it makes the
    // guide call the function again, which now answers 3.
    platform::NotificationCenter::defaultCenter().post(
        TSAddMoreSplitViewController::kSupportCountNotification);
    const auto bubble = split->supportCountBubble();
    ASSERT_TRUE(bubble);
    EXPECT_FALSE(bubble->isHidden());
    EXPECT_EQ(bubble->text(), QStringLiteral("3"));
    const auto button = split->profileSettingsButton()->frame();
    // The bubble starts 16 points inside the button's right edge and 2 points below its top, so it
    // overlaps the corner. Both frames can be compared directly because they are laid out in the
    // same header.
    EXPECT_FLOAT_EQ(bubble->frame().minX(), button.maxX() - 16);
    EXPECT_FLOAT_EQ(bubble->frame().minY(), button.minY() + 2);
    window->layoutIfNeeded();
    testsupport::renderForLooking(*window, QStringLiteral("guide-content-guide-support-bubble-tablet"));

    split->selectMasterRowWithIdentifier(TSContentGuideDataSource::kAccountsIdentifier);
    EXPECT_TRUE(bubble->isHidden()) << "only on the profile row";
    split->selectMasterRowWithIdentifier(TSContentGuideDataSource::kProfileIdentifier);
    EXPECT_FALSE(bubble->isHidden());
    unread = 0;
    platform::NotificationCenter::defaultCenter().post(
        TSAddMoreSplitViewController::kSupportCountNotification);
    // A count of 0 hides the same bubble that was shown before. It is not discarded, so the
    // pointer taken earlier stays valid through all the changes of row and count.
    EXPECT_TRUE(bubble->isHidden());
    // The function is static state and refers to a local variable of this test, so it has to be
    // cleared before the test returns. Otherwise a later guide would call it after the variable is
    // gone.
    TSAddMoreSplitViewController::setSupportNotificationCount(nullptr);
}

// A swipe to the right over the guide asks for it to hide, also when it starts over one of its
// tables, which scroll only up and down; a tapped disabled row and a row's mark-read go on to the
// owner.
TEST_F(ContentGuideScreensTest, ASwipeHidesTheGuideAndDisabledAndMarkReadRowsReachTheOwner)
{
    showGuide(platform::Size(1024, 768));
    // All three points lie right of 454, where the drawer begins on this screen. They cover the
    // parts that could treat a drag differently: the header, which does not scroll, and the two
    // tables, which do.
    const struct {
        const char* name;
        platform::Point from;
    } starts[]
        = { { "the header", platform::Point(700, 40) }, { "the master table", platform::Point(520, 400) },
              { "the detail table", platform::Point(760, 400) } };
    for (const auto& start : starts) {
        recorder->events.clear();
        // The finger goes 160 points to the right and 2 down, so the drag is clearly sideways
        // without being perfectly level. The recorder only notes the request and hides nothing,
        // which is why the guide is still there for the next starting point.
        drag(start.from, platform::Point(start.from.x + 160, start.from.y + 2), 8);
        advance(0.05);
        EXPECT_EQ(recorder->events, QStringList { QStringLiteral("hide") }) << start.name;
    }

    recorder->events.clear();
    const auto section = TSSection::sectionWithIdentifier(QStringLiteral("nyt/top"), QStringLiteral("Top"));
    const auto detail = split->detailViewController();
    ASSERT_TRUE(detail->delegate());
    // The calls are made on the pane's delegate as the pane itself would make them. The section is
    // not in any list of the guide, so this also shows that it is passed on as it is, without
    // being looked up first.
    detail->delegate()->sectionPickerDidTryPickingDisabledSection(*detail, section);
    detail->delegate()->sectionPickerDidMarkAllAsReadForSection(*detail, section);
    detail->delegate()->sectionPickerDidReorderTOCSection(*detail, section);
    EXPECT_EQ(recorder->events,
        (QStringList { QStringLiteral("disabled:nyt/top"), QStringLiteral("markRead:nyt/top"),
            QStringLiteral("reorder:nyt/top") }));
}

// A signed-out service's row in the accounts pane drills into the owner's sign-in screen on the
// guide's stack, told it came from the social pane and what to say after Facebook; while the owner
// has no screen to give, the row is picked as before.
TEST_F(ContentGuideScreensTest, ASignedOutServicesRowDrillsIntoTheOwnersSignInScreen)
{
    showGuide(platform::Size(1024, 768));
    split->selectMasterRowWithIdentifier(TSContentGuideDataSource::kAccountsIdentifier);
    const auto detail = split->detailViewController();
    ASSERT_TRUE(detail->sectionList());
    // The loops keep the first signed-out service they meet: once one is found, the check on the
    // pointer skips the rest. Which service that is depends on the configuration, so the expected
    // strings are built from its identifier.
    std::shared_ptr<TSSection> service;
    for (const auto& group : detail->sectionList()->groups())
        for (const auto& section : group->sections())
            if (!service && TSSectionPickerViewController::isSignedOutServiceSection(section))
                service = section;
    ASSERT_TRUE(service) << "the accounts pane offers a service to sign in to";
    const QString asked = QStringLiteral("signIn:") + service->identifier() + QLatin1Char(':')
        + TSAddMoreSplitViewController::kSocialPaneOrigin;

    recorder->events.clear();
    detail->didSelectSection(service);
    // The owner is asked first and gives no screen, so the row is picked as any other would be.
    // Nothing is pushed, and the stack still holds only the guide.
    EXPECT_EQ(recorder->events, (QStringList { asked, QStringLiteral("pick:") + service->identifier() }));
    EXPECT_EQ(navigation->viewControllers().size(), 1u);

    recorder->signInScreen = std::make_shared<platform::ViewController>();
    recorder->events.clear();
    detail->didSelectSection(service);
    // With a screen to show there is no pick event at all. The screen goes on top of the guide's
    // stack, so the guide stays open underneath and the person can go back to it.
    EXPECT_EQ(recorder->events, QStringList { asked });
    EXPECT_EQ(navigation->topViewController(), recorder->signInScreen);
    EXPECT_EQ(recorder->facebookText,
        TSLocString(QStringLiteral("FACEBOOK_SSO_FASTSWITCH_BACK_MSG_CONTENT_GUIDE")));
}

// While people are followed on the server, the people row shows whom the person follows in the pane;
// Find Friends opens on the guide's stack and a person found there is picked. Without that setting
// the row shows its sections.
TEST_F(ContentGuideScreensTest, ThePeopleRowListsWhomThePersonFollowsWhenFollowingIsExplicit)
{
    auto user = TSUser::currentUser();
    // The user and the own account both carry the id 7, the one the list must ask for. The Twitter
    // account is needed as well, because the people row exists only with an account of another
    // service.
    user->setUserId(7);
    user->setTessaryAccount(account(QStringLiteral("tessary"), QStringLiteral("7")));
    user->tryAddAccount(account(QStringLiteral("twitter"), QStringLiteral("42")));
    // The setting is read when the row is selected, so it is on before the guide is shown and the
    // row chosen. It lives in the process-wide defaults and is switched off again below.
    platform::UserDefaults::standard()->setBool(QStringLiteral("DebugEnableExplicitFollow"), true);
    showGuide(platform::Size(1024, 768));
    split->selectMasterRowWithIdentifier(TSContentGuideDataSource::kFriendsIdentifier);
    const auto people = split->friendsViewController();
    ASSERT_TRUE(people);
    EXPECT_EQ(people->parentViewController(), split.get());
    EXPECT_EQ(people->targetUserId(), QStringLiteral("7"));
    EXPECT_EQ(people->requestType(), TSProfileListViewController::Following);
    EXPECT_EQ(people->view()->frame(), split->detailViewController()->view()->frame());
    EXPECT_TRUE(split->detailViewController()->view()->isHidden());

    recorder->events.clear();
    people->delegate()->profileListViewControllerDidTapFindFriends(*people);
    // The clock moves on before the top of the stack is read, which gives the push time to finish.
    advance(0.5);
    // The cast gives null if another kind of controller is on top, and the assertion then stops
    // the test before the delegate is used.
    const auto find = std::dynamic_pointer_cast<TSFindFriendsViewController>(navigation->topViewController());
    ASSERT_TRUE(find && find->findFriendsDelegate());
    const auto person
        = TSSection::sectionWithIdentifier(QStringLiteral("tessary/user%2F31"), QStringLiteral("Dee"));
    find->findFriendsDelegate()->findFriendsViewControllerDidSelectSection(*find, person);
    EXPECT_EQ(recorder->events, QStringList { QStringLiteral("pick:tessary/user%2F31") });
    // The recorder does not close the guide on a pick, so the search screen is still on the stack.
    // It is taken off here, so the next rows are selected with the guide itself on top.
    navigation->popToRootViewControllerAnimated(false);

    split->selectMasterRowWithIdentifier(TSContentGuideDataSource::kAccountsIdentifier);
    EXPECT_FALSE(split->friendsViewController());
    EXPECT_EQ(people->parentViewController(), nullptr);
    platform::UserDefaults::standard()->setBool(QStringLiteral("DebugEnableExplicitFollow"), false);
    // Another row was selected in between, so this is a real change of row and the setting is
    // looked at again. With the setting off, no list of people is made and the sections' pane
    // shows.
    split->selectMasterRowWithIdentifier(TSContentGuideDataSource::kFriendsIdentifier);
    EXPECT_FALSE(split->friendsViewController());
    EXPECT_FALSE(split->detailViewController()->view()->isHidden());
}

TEST_F(ContentGuideScreensTest, TheGuideFitsAPhoneScreen)
{
    // The device kind is switched before the guide is built, since the panes settle some of their
    // layout by it, such as the section headers checked below.
    setPhone(true);
    showGuide(platform::Size(375, 667));
    split->selectMasterRowWithIdentifier(TSContentGuideDataSource::kAccountsIdentifier);
    window->layoutIfNeeded();
    testsupport::renderForLooking(*window, QStringLiteral("guide-content-guide-phone"));
    EXPECT_TRUE(split->detailViewController()->alwaysShowSectionHeaderView());
    // The drawer's width is the smaller of 570 and 375, so on a phone it covers the page
    // completely.
    EXPECT_FLOAT_EQ(navigation->view()->frame().size.width, 375);
}

// One showing of the guide is one navigation event: the master rows picked, the pane's picks and
// the path of the section opened; the featured row's pane ends with the edition button.
TEST_F(ContentGuideScreensTest, AShowingLogsItsPicksAndTheFeaturedPaneOffersTheEdition)
{
    testsupport::ScopedRecordingUsage usage;
    showGuide(platform::Size(1024, 768));
    // The test starts and completes the logging itself, so it decides what counts as one showing.
    // The recording service is in place before that and catches whatever is sent.
    split->beginUsageEventLogging();
    const auto master = split->masterViewController();
    // This is the first of two master rows picked while logging; the category below is the second.
    // Together they are the 2 elements expected in "lSelections".
    split->selectMasterRowWithIdentifier(TSContentGuideDataSource::kFeaturedIdentifier);
    EXPECT_TRUE(split->detailViewController()->showEditionPickerButton());
    window->layoutIfNeeded();
    testsupport::renderForLooking(*window, QStringLiteral("guide-content-guide-featured-tablet"));
    const auto category = master->sectionList()->groups().back()->sections().front();
    split->selectMasterRowAtIndexPath(master->indexPathForSection(category));
    // Moving to a category takes the edition button away again, so it belongs to the featured
    // row's pane and not to the pane in general.
    EXPECT_FALSE(split->detailViewController()->showEditionPickerButton());
    const auto detail = split->detailViewController();
    const auto picked = detail->sectionList()->sections().front();
    detail->didSelectSection(picked);
    split->completeUsageEventLogging();
    const auto event = usage.service->last<TSUsageEventV1>(QStringLiteral("navigation"));
    ASSERT_TRUE(event);
    EXPECT_EQ(event->interactionDataValueForKey(QStringLiteral("type")).toString(),
        QStringLiteral("drawerSelected"));
    EXPECT_EQ(event->interactionDataValueForKey(QStringLiteral("lSelections")).elements().size(), 2u);
    const auto path = event->interactionDataValueForKey(QStringLiteral("selectionPath")).elements();
    // The path begins with the title of the master row and has the identifier of the opened
    // section at index 2. At least three elements are therefore needed before those entries can be
    // read.
    ASSERT_GE(path.size(), 3u);
    EXPECT_EQ(path[0].toString(), category->displayName());
    EXPECT_EQ(path[2].toString(), picked->identifier());
    // Completing again without a new beginning must add nothing. The count of 1 on the next line
    // would be 2 if the finished event were still held.
    split->completeUsageEventLogging();
    EXPECT_EQ(usage.service->identifiers().count(QStringLiteral("navigation")), 1) << "logged once";
}

// --- The unread count badge ----------------------------------------------------------------------------

class UnreadCountViewTest : public GuideTest { };

TEST_F(UnreadCountViewTest, CountsAtOrAboveTheCapShowThePlusSign)
{
    struct Case {
        const char* name;
        std::uint32_t cap; // 0: none set
        std::uint32_t count;
        const char* text;
    };
    const Case cases[] = {
        { "no cap", 0, 1234, "1234" },
        { "under the cap", 99, 98, "98" },
        { "at the cap", 99, 99, "99+" },
        { "over the cap", 99, 150, "99+" },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Each case gets its own badge, so a cap set for one case cannot carry over into the next.
        TSUnreadCountView badge;
        // A cap of 0 is not passed on, so the first case shows what a badge does when no cap was
        // ever set: 1234 appears in full. With a cap of 99, a count of 98 is shown as it is, while
        // 99 already becomes "99+".
        if (row.cap)
            badge.setMaxUnreadCount(row.cap);
        badge.setUnreadCount(row.count);
        EXPECT_EQ(badge.text(), QString::fromLatin1(row.text));
    }
    // This badge never got a count, and it is offered no room. It still asks for the minimum
    // width, so an empty badge does not collapse to nothing.
    TSUnreadCountView empty;
    EXPECT_GE(empty.sizeThatFits(platform::Size()).width, TSUnreadCountView::kMinimumWidth);
}

TEST_F(UnreadCountViewTest, TheSpinnerStopsWhenTheAnswerComesWhateverTheCount)
{
    auto section = TSSection::sectionWithIdentifier(QStringLiteral("s"), QStringLiteral("S"));
    auto badge = std::make_shared<TSUnreadCountView>();
    badge->setSection(section);
    auto& center = platform::NotificationCenter::defaultCenter();
    // Both outcomes run on the same badge, so the second round also shows that the spinner can
    // start again after it has stopped. No count is set in between, which leaves the finish
    // notification as the only thing that can stop it.
    for (const bool success : { true, false }) {
        SCOPED_TRACE(success ? "success" : "failure");
        center.post(kTSSectionMarkAllUnreadRequestWillBeginNotification, section);
        EXPECT_TRUE(badge->showsSpinny());
        // A successful answer for a section whose count stays the same sends no count notification.
        center.post(kTSSectionMarkAllUnreadRequestDidFinishNotification, section,
            platform::Value::Dictionary { { "success", success } }.build());
        EXPECT_FALSE(badge->showsSpinny());
    }
    // Another section's notifications change nothing.
    auto other = TSSection::sectionWithIdentifier(QStringLiteral("other"), QStringLiteral("Other"));
    center.post(kTSSectionMarkAllUnreadRequestWillBeginNotification, other);
    // The badge is at rest when the other section's request begins, so a spinner here would mean
    // that it does not compare the section a notification is about with its own.
    EXPECT_FALSE(badge->showsSpinny());
}

// --- The favourites picker -----------------------------------------------------------------------------

class FavoritesPickerTest : public GuideTest { };

TEST_F(FavoritesPickerTest, AMovedRowLandsAmongThePersonsSectionsCountingTheRowsTheListHides)
{
    auto user = TSUser::currentUser();
    user->addTOCSections(TSUser::SectionList {
        section(QStringLiteral("socialPlaceholder"), QStringLiteral("Social")),
        section(QStringLiteral("a"), QStringLiteral("A")), section(QStringLiteral("b"), QStringLiteral("B")),
        section(QStringLiteral("c"), QStringLiteral("C")) });
    // Reads the user's sections afresh at each call, so the same helper gives the order before and
    // after a change. It includes the placeholder, which the picker's own rows leave out.
    const auto order = [&] {
        QStringList identifiers;
        for (const auto& s : user->tocSections())
            identifiers << s->identifier();
        return identifiers;
    };
    const QStringList before = order();
    // The user may have sections besides these, so only the neighbours are checked: the hidden
    // placeholder must stand right before A. Without that, a row number and a position among the
    // user's sections would not differ in the way this test needs.
    ASSERT_EQ(before.indexOf(QStringLiteral("socialPlaceholder")) + 1, before.indexOf(QStringLiteral("a")));
    auto picker = std::make_shared<TSFavoritesSectionPickerViewController>();
    auto window = platform::Window::create(platform::Rect(0, 0, 375, 667));
    window->setRootViewController(picker);
    window->makeKeyAndVisible();
    picker->updateFavoritesSectionGroupList();
    // The placeholder is not shown: the rows are A, B, C.
    ASSERT_EQ(
        picker->sectionAtIndexPath(platform::IndexPath::forRow(0, 0))->identifier(), QStringLiteral("a"));
    const auto table = picker->tableView();
    EXPECT_TRUE(picker->canMoveRowAtIndexPath(*table, platform::IndexPath::forRow(2, 0)));
    // C dragged to the top goes before A, after the hidden placeholder.
    picker->moveRowAtIndexPath(*table, platform::IndexPath::forRow(2, 0), platform::IndexPath::forRow(0, 0));
    // The part that matters goes from placeholder, A, B, C to placeholder, C, A, B. Had row 0 been
    // used directly as a position in the user's sections, C would have landed too early, because
    // the placeholder takes a position without having a row.
    QStringList expected = before;
    expected.removeAll(QStringLiteral("c"));
    expected.insert(expected.indexOf(QStringLiteral("a")), QStringLiteral("c"));
    EXPECT_EQ(order(), expected);
    EXPECT_EQ(
        picker->sectionAtIndexPath(platform::IndexPath::forRow(0, 0))->identifier(), QStringLiteral("c"));
    // A dragged to the end goes after B.
    picker->moveRowAtIndexPath(*table, platform::IndexPath::forRow(1, 0), platform::IndexPath::forRow(2, 0));
    // The rows were C, A, B, so A is row 1. Moved to row 2, it ends after B, and the user's
    // sections now run placeholder, C, B, A. The target row is the place A has once it has left
    // its old one.
    expected.removeAll(QStringLiteral("a"));
    expected.insert(expected.indexOf(QStringLiteral("b")) + 1, QStringLiteral("a"));
    EXPECT_EQ(order(), expected);

    // Unfavouriting removes the section from the person's contents and the list.
    picker->commitEditingStyle(
        *table, platform::TableViewCellEditingStyle::Delete, platform::IndexPath::forRow(0, 0));
    // Row 0 was C. It has to go from the user's sections and not only from the table, or it would
    // be back at the next update of the list.
    EXPECT_FALSE(order().contains(QStringLiteral("c")));
    EXPECT_EQ(
        picker->sectionAtIndexPath(platform::IndexPath::forRow(0, 0))->identifier(), QStringLiteral("b"));
    testsupport::renderForLooking(*window, QStringLiteral("guide-favorites-phone"));
    window->setHidden(true);
}

class FavoritesPickerShown : public FavoritesPickerTest {
protected:
    void TearDown() override
    {
        // Visible alerts are kept for the whole process, so one left open by a failed test would
        // be counted by the next. The cancel button is used because it changes no account.
        for (const auto& alert : platform::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
        if (window)
            window->setHidden(true);
        FavoritesPickerTest::TearDown();
    }
    void show(const QStringList& identifiers)
    {
        TSUser::SectionList sections;
        for (const auto& identifier : identifiers)
            sections.push_back(section(identifier, identifier.toUpper()));
        // The sections are added before the picker is made and its list updated, so the first
        // layout already has all the rows. The titles are the identifiers in upper case, which
        // keeps the two easy to tell apart.
        TSUser::currentUser()->addTOCSections(sections);
        picker = std::make_shared<TSFavoritesSectionPickerViewController>();
        window = platform::Window::create(platform::Rect(0, 0, 375, 667));
        window->setRootViewController(picker);
        window->makeKeyAndVisible();
        picker->updateFavoritesSectionGroupList();
        window->layoutIfNeeded();
    }
    QStringList rows() const
    {
        QStringList shown;
        // The loop has no upper bound: it ends at the first row for which the picker has no
        // section. This reads what the picker shows, not what the user has, so hidden sections do
        // not appear in it.
        for (std::int32_t row = 0;; ++row) {
            const auto section = picker->sectionAtIndexPath(platform::IndexPath::forRow(row, 0));
            if (!section)
                return shown;
            shown << section->identifier();
        }
    }
    std::shared_ptr<TSFavoritesSectionPickerViewController> picker;
    std::shared_ptr<platform::Window> window;
};

TEST_F(FavoritesPickerShown, TheHeaderRowSitsAboveTheRowsAndItsEditAndDoneButtonsTakeTurns)
{
    show({ QStringLiteral("a"), QStringLiteral("b") });
    const auto table = picker->tableView();
    const auto header = picker->headerView();
    ASSERT_TRUE(header && picker->editButton() && picker->doneButton());
    EXPECT_EQ(picker->headerTitleLabel()->text(), QStringLiteral("My Sections"));
    EXPECT_EQ(header->superview(), table.get());
    // The header lives inside the table at negative positions. If it were 44 points high, it would
    // reach from -44 to 0, the inset at the top would be 44, and an offset of -44 would bring it
    // fully into view.
    EXPECT_EQ(header->frame().maxY(), 0) << "just above the first row";
    EXPECT_GT(header->frame().height(), 0);
    EXPECT_EQ(table->contentInset().top, header->frame().height());
    EXPECT_EQ(table->contentOffset().y, -header->frame().height()) << "the list opens showing the header";
    const auto edit = picker->editButton()->frame();
    EXPECT_EQ(edit.maxX(), 375 - 10);
    EXPECT_GE(edit.width(), 55);
    // Both buttons end at the same right edge, 365, and take turns in that place by their alpha:
    // one is at 1 while the other is at 0.
    EXPECT_EQ(picker->doneButton()->frame().maxX(), edit.maxX());
    EXPECT_EQ(picker->editButton()->alpha(), 1);
    EXPECT_EQ(picker->doneButton()->alpha(), 0);
    testsupport::renderForLooking(*window, QStringLiteral("guide-favorites-header-phone"));

    picker->editButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    // The buttons cross over in an animation, so the clock moves on before their alpha is read.
    advance(0.5);
    EXPECT_TRUE(table->isEditing());
    EXPECT_EQ(picker->editButton()->alpha(), 0);
    EXPECT_EQ(picker->doneButton()->alpha(), 1);
    testsupport::renderForLooking(*window, QStringLiteral("guide-favorites-header-editing-phone"));
    picker->doneButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    advance(0.5);
    EXPECT_FALSE(table->isEditing());
    EXPECT_EQ(picker->editButton()->alpha(), 1);
    EXPECT_EQ(picker->doneButton()->alpha(), 0);

    // Leaving while editing ends the editing.
    picker->editButtonPressed();
    // The table must not come back in editing mode with the wrong button showing. Leaving
    // therefore has to undo both, the table's state and the buttons.
    picker->viewWillDisappear(false);
    advance(0.5);
    EXPECT_FALSE(table->isEditing());
    EXPECT_EQ(picker->editButton()->alpha(), 1);
}

TEST_F(FavoritesPickerShown, TheScrollPositionSurvivesDeletionsMovesAndLeaving)
{
    QStringList many;
    for (int i = 0; i < 30; ++i)
        many << QStringLiteral("s%1").arg(i);
    show(many);
    const auto table = picker->tableView();
    // Thirty rows are enough to scroll 400 points down on this screen, so the offset is a real
    // position and not one that the table would pull back by itself.
    const platform::Point scrolled(0, 400);
    table->setContentOffset(scrolled);
    picker->commitEditingStyle(
        *table, platform::TableViewCellEditingStyle::Delete, platform::IndexPath::forRow(20, 0));
    EXPECT_EQ(table->contentOffset(), scrolled) << "after a deletion";
    // After the deletion 29 rows are left, so row 25 still exists. The layout that follows
    // matters, because a table that reloads its rows may set its offset only then.
    picker->moveRowAtIndexPath(
        *table, platform::IndexPath::forRow(25, 0), platform::IndexPath::forRow(10, 0));
    window->layoutIfNeeded();
    EXPECT_EQ(table->contentOffset(), scrolled) << "after a move";
    picker->viewWillDisappear(false);
    // The offset is spoiled while the picker is away, so it can be right afterwards only if it was
    // saved on leaving and put back on return. The return takes both appearance calls and a layout
    // before it is checked.
    table->setContentOffset(platform::Point(0, 0));
    picker->viewWillAppear(false);
    picker->viewDidAppear(false);
    window->layoutIfNeeded();
    EXPECT_EQ(table->contentOffset(), scrolled) << "after leaving and coming back";
}

// Unfavouriting a service's own section offers to sign out of that service; other sections, or a
// service the person is not signed in to, go without a word.
TEST_F(FavoritesPickerShown, DeletingASignedInServicesSectionOffersToSignOut)
{
    TSUser::currentUser()->tryAddAccount(account(QStringLiteral("twitter"), QStringLiteral("9")));
    show({ QStringLiteral("a"), QStringLiteral("twitter"), QStringLiteral("facebook") });
    const auto table = picker->tableView();
    // The row is looked up by identifier each time, because each deletion moves the rows below it
    // up. A failed assertion in here leaves only the lambda, and the test itself goes on.
    const auto unfavourite = [&](const QString& identifier) {
        const auto row = rows().indexOf(identifier);
        ASSERT_GE(row, 0) << identifier.toStdString();
        picker->commitEditingStyle(
            *table, platform::TableViewCellEditingStyle::Delete, platform::IndexPath::forRow(row, 0));
    };
    unfavourite(QStringLiteral("a"));
    unfavourite(QStringLiteral("facebook"));
    // "a" belongs to no service and "facebook" to one without an account, so neither deletion asks
    // anything. The list is empty here, which also means that an alert found later comes from the
    // next deletion.
    EXPECT_TRUE(platform::AlertView::visibleAlerts().empty());

    unfavourite(QStringLiteral("twitter"));
    EXPECT_FALSE(rows().contains(QStringLiteral("twitter"))) << "the row goes at once";
    const auto alerts = platform::AlertView::visibleAlerts();
    // Exactly one alert is required before back() is called, which would be undefined on an empty
    // list.
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts.back()->title(), QStringLiteral("Sign out of Twitter?"));
    // The first button besides cancel is the one that agrees to sign out. The row had gone before
    // this answer, so the question is only about the account and not about the deletion.
    alerts.back()->tapButtonAtIndex(alerts.back()->firstOtherButtonIndex());
    advance(0.5);
    // The account is looked up after the clock has moved on, so the alert has had time to close
    // and act on the answer.
    EXPECT_FALSE(TSUser::currentUser()->accountWithName(QStringLiteral("twitter")));
}

// --- Rows of bricks ------------------------------------------------------------------------------------

TEST(SectionPickerRows, BrickSectionsGatherIntoRunsAndARunTheGroupEndsIsShownShort)
{
    // A negative number leaves the "perRow" key out of the dictionary altogether, while 0 is
    // stored as a value. That lets the test tell a missing length from a length of zero, though
    // both must give a run of one.
    const auto brick = [](const QString& identifier, int perRow) {
        auto section = TSSection::sectionWithIdentifier(identifier, identifier);
        platform::Value::Dictionary dictionary;
        if (perRow >= 0)
            dictionary.set(QStringLiteral("perRow"), perRow);
        section->setBrickDictionary(std::move(dictionary).build());
        return section;
    };
    // Writes the rows as one string: commas between rows, square brackets around a run of bricks.
    // In the first case below, A asks for 2 and takes B, whose own 9 is ignored. C asks for 3 and
    // takes D and E. F is left and stands alone, which gives [a b],[c d e],[f].
    const auto describe = [](const std::vector<TSSectionPickerViewController::Row>& rows) {
        QStringList out;
        for (const auto& row : rows) {
            if (row.section) {
                out << row.section->identifier();
                continue;
            }
            QStringList run;
            // A row holds either a single section or a run of bricks. The bricks are read only
            // when there is no section, since this pointer is followed without a check.
            for (const auto& section : *row.bricks)
                run << section->identifier();
            out << QLatin1Char('[') + run.join(QLatin1Char(' ')) + QLatin1Char(']');
        }
        return out.join(QLatin1Char(','));
    };
    using Rows = TSSectionPickerViewController;
    // Only the first section of a run sets its length.
    EXPECT_EQ(describe(Rows::rowsForSections({ brick("a", 2), brick("b", 9), brick("c", 3), brick("d", 1),
                                                 brick("e", 1), brick("f", 1) },
                  true)),
        QStringLiteral("[a b],[c d e],[f]"));
    // The fourth opens a run the group ends: it is shown, not dropped.
    EXPECT_EQ(
        describe(Rows::rowsForSections({ brick("a", 3), brick("b", 3), brick("c", 3), brick("d", 3) }, true)),
        QStringLiteral("[a b c],[d]"));
    // No "perRow", or 0, is a run of one; a plain section stands before the run it interrupts.
    auto plain = TSSection::sectionWithIdentifier(QStringLiteral("p"), QStringLiteral("P"));
    // A has no length and stands alone. B opens a run of 2 and is still waiting when P comes, so P
    // is put out first. C then completes the run, and its own 0 is ignored because it is not the
    // first brick. D opens a new run, where 0 counts as one.
    EXPECT_EQ(describe(Rows::rowsForSections(
                  { brick("a", -1), brick("b", 2), plain, brick("c", 0), brick("d", 0) }, true)),
        QStringLiteral("[a],p,[b c],[d]"));
    // Without bricks shown, every section is a row.
    EXPECT_EQ(describe(Rows::rowsForSections({ brick("a", 2), plain }, false)), QStringLiteral("a,p"));
}
