/*
 * Drives the making, filling, editing and reloading of magazines through both roots, with a demo
 * service answering the requests. The fixture stands beside DemoRootTest and does not derive from
 * it: it shares only pointAtDemoService and forgetDemoService, and has its own SetUp, TearDown and
 * start. Each test starts one root, then acts through its flows or its views and uses waitFor
 * until the service's answer shows in the user, the popover or the presented screen. Flows common
 * to both forms live in flipTwice, composeFlip and openConversations, and the flips are checked by
 * sending further ones and reading the item count the service returns.
 */
#include "pad/root/PadRootCoreTestSupport.h"

#include "pad/parts/TSPadParts.h"

#include "notifications/TSEmbeddedLightboxNavigationController.h"
#include "notifications/TSLightboxViewController.h"
#include "pad/items/TSGridView.h"
#include "pad/root/TSPadRootViewController.h"
#include "phone/shell/TSNanoRootViewController.h"
#include "toc/TSSectionCoverView.h"
#include "ui/TSButton.h"

#include "DemoRootTest.h"
#include "DemoService.h"

#include "app/ServiceLayers.h"
#include "app/TSHistoryController.h"
#include "app/TSRootFlows.h"
#include "app/TSRootMagazineFlow.h"
#include "app/TSRootMagazineScreens.h"
#include "flip/TSSnapshotCache.h"
#include "foundation/FoundationFunctions.h"
#include "foundation/TSRootActions.h"
#include "images/TSImageCache.h"
#include "layout/text/TSLabel.h"
#include "magazines/TSEditMagazineViewController.h"
#include "magazines/TSFlipItemViewController.h"
#include "magazines/TSMagazineCommentsViewController.h"
#include "magazines/TSMagazineController.h"
#include "magazines/TSQuickPickViewController.h"
#include "model/TSFeed.h"
#include "model/TSPost.h"
#include "model/TSSection.h"
#include "model/TSSectionCover.h"
#include "model/TSSectionGroupList.h"
#include "net/TSHTTPRequest.h"
#include "net/TSItemSource.h"
#include "phone/shell/TSNanoNavigationController.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/EventResponder.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "support/Pump.h"
#include "support/ui/RenderForLooking.h"
#include "ui/TSDeviceIdiom.h"
#include "ui/TSPopoverController.h"
#include "ui/TSPopoverView.h"
#include "ui/TSProgressView.h"
#include "ui/TSTextView.h"
#include "user/TSUser.h"

#include <QtCore/QDir>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <httplib.h>

#include <gtest/gtest.h>

namespace {

// What a magazine of the service says of its items when flipped into from outside the roots.
class FlipCountingDelegate : public TSMagazineControllerDelegate {
public:
    // Keeps just the count from the answer and drops the rest. If two flips are answered with 3
    // and then 2, items stays at 3 while finished reaches 2.
    void flipItemFinished(const ItemPtr&, const FeedPtr&, const MagazinePtr&, const QString&,
        const SectionLinksForRanges&, const QStringList&, const platform::Value&, bool,
        std::int32_t count) override
    {
        // Flips sent together may be answered in either order.
        items = std::max(items, count);
        ++finished;
    }
    // Stays at -1 until an answer comes, so a test can wait for items >= 0 and tell no answer yet
    // from a count of zero.
    std::int32_t items = -1;
    // Counts answers whatever they say, for tests that send several flips and must wait for the
    // last one.
    int finished = 0;
};

// Both roots as the application starts them, against the demo service, with a person signed in to
// the service (a user id) and no magazines yet.
class MagazineFlows : public padrootcore::RootClockTest {
protected:
    void SetUp() override
    {
        RootClockTest::SetUp();
        DemoServiceOptions options;
        options.contentFolder = QStringLiteral(TESSARY_DEMO_CONTENT_DIR);
        options.logRequests = false;
        options.keepAliveMaxCount = 1;
        service = std::make_unique<DemoService>(options);
        QString error;
        // When this fails, the rest of SetUp and the test body are skipped but TearDown still
        // runs, so TearDown has to cope with a window, root and item source that were never made.
        ASSERT_TRUE(service->start(&error)) << error.toStdString();
        QDir().mkpath(TSDocumentsDirectory());
        installServiceLayers();
        TSPadParts::install();
        pointAtDemoService(*service);
        // Comes after the service has been named, so the person is signed in to the demo service
        // and not to whatever the settings held before.
        TSUser::currentUser()->setUserId(kUserId);
    }
    void TearDown() override
    {
        // An alert left open by a test is closed by its cancel button and without animation, while
        // the root it may belong to still exists.
        for (const auto& alert : platform::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
        window.reset();
        root.reset();
        // Requests still waiting end now; the shared queue stays open for the next test.
        for (const auto& request : TSHTTPRequest::activeRequests())
            request->cancel();
        // Lets the events queued by the cancelled requests be handled before the item source, the
        // service and the current user go.
        testsupport::pumpEvents();
        itemSource.reset();
        service.reset();
        TSUser::setCurrentUser(nullptr);
        TSHistoryController::resetSharedForTesting();
        TSSnapshotCache::resetSharedCacheForTesting();
        TSImageCache::resetSharedCacheForTesting();
        platform::Application::resetForTesting();
        platform::DeviceInfo::setCurrentForTesting(nullptr);
        TSPadParts::uninstall();
        padrootcore::uninstallItemViews();
        // The service's address leaves the settings only after the screens and requests that could
        // read it are gone.
        forgetDemoService();
        RootClockTest::TearDown();
    }
    // Root picks the form, and screen is the size of its window. A phone test must make its device
    // current before calling this, since the root is built here. Opening a URL is answered with
    // true without leaving the test, and banners are swallowed.
    template <typename Root> void start(platform::Rect screen)
    {
        TSRootEnvironment environment = TSRootEnvironment::standard();
        itemSource = TSItemSource::create();
        environment.itemSource = itemSource;
        environment.openURL = [](const platform::URL&) { return true; };
        environment.showBanner = [](const TSRootEnvironment::Banner&) {};
        window = platform::Window::create(screen);
        root = TSRootViewController::create<Root>(nullptr, TSRootViewController::kNotFound, environment);
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        run(0);
    }
    // The URL serves as the remote ID too, so different URLs make different items, and the same
    // URL used twice would stand for one item.
    std::shared_ptr<TSPost> item(const QString& url)
    {
        auto post = std::make_shared<TSPost>();
        post->setSourceURLString(url);
        post->setRemoteID(url);
        return post;
    }
    // Null means that there is no popover controller or that its popover is not visible, so a test
    // can wait on !popoverContent() for the popover to close.
    std::shared_ptr<platform::ViewController> popoverContent() const
    {
        const auto popover = root->popoverController();
        return popover && popover->isPopoverVisible() ? popover->contentViewController() : nullptr;
    }
    // Every check runs the root for a tenth of a second first, so animations and timers move on
    // while the service's answer is awaited. The condition is therefore never tested on the state
    // the caller left. The result has to be asserted by the caller.
    bool waitFor(const std::function<bool()>& condition)
    {
        return testsupport::pumpUntil([&] {
            run(0.1);
            return condition();
        });
    }
    // Someone without magazines flips: the first magazine's form comes first, and the item goes
    // into the new magazine at once. A second flip picks it in the sheet, with a comment.
    void flipTwice(const QString& form, const QString& sheetName)
    {
        // The flip button of an item, where the sheet points.
        auto button = platform::View::create(platform::Rect(window->bounds().size.width - 120, 160, 44, 44));
        // The button joins the root's view because the popover points at it. Its left edge is 120
        // points in from the right: x = 648 on the 768-point tablet, x = 200 on the 320-point
        // phone.
        root->view()->addSubview(button);
        root->flows().magazines().showQuickPickUI(item(QStringLiteral("https://example.com/one")), button);
        run(1);
        auto stack = std::dynamic_pointer_cast<platform::NavigationController>(popoverContent());
        ASSERT_TRUE(stack) << "no first magazine's form in the popover";
        // On both forms the form comes in the first-flip lightbox, after the page on what a
        // magazine is; the lightbox's usage event runs until the magazine is made.
        const auto lightbox = std::dynamic_pointer_cast<TSLightboxViewController>(stack->topViewController());
        // With no magazine yet, the popover holds a navigation stack with the lightbox on top, not
        // the flip sheet. The pointer is kept because its usage event is looked at again once the
        // magazine is made.
        ASSERT_TRUE(lightbox) << "no first-flip lightbox";
        EXPECT_TRUE(lightbox->usageEvent());
        // On the phone, where the popover has no room beside what it points at, the lightbox shows
        // whole in the middle of the window.
        const platform::Rect bubble = root->popoverController()->popoverView()->popoverBubble()->frame();
        if (TSIsPhoneIdiom()) {
            EXPECT_GE(bubble.height(), lightbox->contentSizeForViewInPopover().height);
        }
        // The bubble's own bounds are converted before the comparison, since its frame is relative
        // to the view that holds it and could not be set against the window's bounds.
        EXPECT_TRUE(window->bounds().contains(
            root->popoverController()->popoverView()->popoverBubble()->convertRectToView(
                root->popoverController()->popoverView()->popoverBubble()->bounds(), nullptr)));
        {
            lightbox->view()->layoutIfNeeded();
            // Has to be an ASSERT: the next steps index the first button, and exactly one button
            // means there is no other way on from the page.
            ASSERT_EQ(lightbox->buttons().size(), 1u);
            testsupport::renderForLooking(*window, form + QStringLiteral("-intro"));
            lightbox->buttons()[0]->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
            run(1);
            // From here on stack means the navigation controller inside the lightbox's page, not
            // the popover's outer one, so its top is the magazine form.
            stack = std::dynamic_pointer_cast<platform::NavigationController>(
                lightbox->customViewControllerForIdentifier(TSLightboxViewController::kEditMagazinePage));
            ASSERT_TRUE(stack) << "the lightbox did not turn to the form";
            EXPECT_TRUE(stack->view()->window());
        }
        const auto first
            = std::dynamic_pointer_cast<TSEditMagazineViewController>(stack->topViewController());
        ASSERT_TRUE(first);
        // The form offers no way to cancel here; the flip that opened it waits for the magazine.
        EXPECT_TRUE(first->isCancelButtonHidden());
        first->titleTextField()->setText(QStringLiteral("Garden Notes"));
        testsupport::renderForLooking(*window, form);
        first->doneButtonPressed();
        // The magazine turning up in the user and the popover closing are awaited one after the
        // other, as both depend on the service's answer. Only then can the lightbox's event be
        // expected to have ended.
        ASSERT_TRUE(waitFor([] { return TSUser::currentUser()->magazines().size() == 1; }));
        ASSERT_TRUE(waitFor([&] { return !popoverContent(); }));
        EXPECT_FALSE(lightbox->usageEvent()) << "the lightbox's event ended with the magazine made";
        const auto magazine = TSUser::currentUser()->magazines().front();
        // The target is what names a magazine in requests to the service, as in the contributor
        // request of the reload test below, so an empty one would leave the magazine out of reach.
        EXPECT_FALSE(magazine->magazineTarget().isEmpty());

        // The same call as for the first flip now brings the sheet, because the person has a
        // magazine to pick.
        root->flows().magazines().showQuickPickUI(item(QStringLiteral("https://example.com/two")), button);
        run(1);
        const auto sheet = std::dynamic_pointer_cast<TSQuickPickViewController>(popoverContent());
        ASSERT_TRUE(sheet) << "no flip sheet in the popover";
        // Picking goes through the magazine's button in the sheet, so Done knows where to flip
        // before the comment is typed.
        sheet->collectionPickerView()->buttonsForMagazines().at(magazine->identifier())->tapped();
        sheet->textView()->becomeFirstResponder();
        // The @ with the letters after it starts the mention search; the text before it must
        // survive the pick unchanged.
        sheet->textView()->insertText(QStringLiteral("Seen today with @allot"));
        // The guide's mention list finds the section on the service; Return picks it.
        ASSERT_TRUE(waitFor([&] {
            const auto list = sheet->mentionViewController();
            return list && list->sectionList() && !list->sectionList()->allSections().empty();
        })) << "the mention list found nothing";
        sheet->textView()->insertText(QStringLiteral("\n"));
        // Return picks the mention and adds no line break: "@allot" gives way to the section's
        // title and one space, and the range it covers is kept as a single section link.
        EXPECT_EQ(sheet->textView()->text(), QStringLiteral("Seen today with The Allotment Diaries "));
        EXPECT_EQ(sheet->sectionLinksForRanges().size(), 1u);
        run(1);
        testsupport::renderForLooking(*window, sheetName);
        sheet->doneButtonTapped();
        // A closed popover alone does not mean that the flip has arrived, so the check also waits
        // until no request is out. Otherwise the counting flip below could overtake the second
        // one.
        ASSERT_TRUE(waitFor([&] { return !popoverContent() && TSHTTPRequest::activeRequests().empty(); }));

        // The service holds both flips.
        auto counter = std::make_shared<FlipCountingDelegate>();
        auto check = TSMagazineController::create(counter);
        // The service is asked by flipping a third item through a controller apart from the root,
        // whose answer carries the magazine's item count.
        check->flipItem(
            item(QStringLiteral("https://example.com/three")), nullptr, magazine, QString(), {}, {});
        ASSERT_TRUE(waitFor([&] { return counter->items >= 0; }));
        // The first flip, the second and this one make three; had either flip from the root been
        // lost, the count would be 2.
        EXPECT_EQ(counter->items, 3);
    }

    // With the compose way of flipping on, a flip asks for the magazines by name: Done flips into
    // both and the screen goes, and the toast waits until the service has answered both flips.
    void composeFlip(const QString& screenName)
    {
        // The setting is on before the flip is asked for, as it decides which screen
        // showQuickPickUI brings.
        platform::UserDefaults::standard()->setBool(QStringLiteral("PowerFlipUI"), true);
        auto controller = TSMagazineController::create();
        for (const char* name : { "Trees", "Rivers" })
            controller->createMagazineNamed(QString::fromLatin1(name), QString(), nullptr,
                QStringLiteral("public"), QString(), QString(), true, nullptr, nullptr);
        // Both magazines must have come back before the flip, since the loop below picks whatever
        // magazines the user holds at that time.
        ASSERT_TRUE(waitFor([] { return TSUser::currentUser()->magazines().size() == 2; }));
        root->flows().magazines().showQuickPickUI(item(QStringLiteral("https://example.com/one")), nullptr);
        run(1);
        const auto screen
            = std::dynamic_pointer_cast<TSFlipItemViewController>(root->presentedViewController());
        // Taken back as soon as the screen has been asked for and before the next assertion, so
        // that a missing screen does not leave the setting on for later tests.
        platform::UserDefaults::standard()->removeObjectForKey(QStringLiteral("PowerFlipUI"));
        ASSERT_TRUE(screen) << "no flip compose screen over the root";
        // Each magazine is handed over as if it had been picked in the mention picker, which makes
        // both of them targets of one flip.
        for (const auto& magazine : TSUser::currentUser()->magazines())
            screen->mentionSectionPickerDidFinishWithSection(
                *screen->mentionSectionPickerViewController(), magazine);
        screen->setBodyText(QStringLiteral("Both of these"));
        run(0.5);
        testsupport::renderForLooking(*window, screenName);
        ASSERT_TRUE(screen->isDoneButtonEnabled());
        screen->doneButtonTapped();
        // Checked directly after Done, with no run in between: the toast must not claim success
        // before the service has answered. A feedback view may exist while it is being hidden, so
        // both conditions are needed to say that a toast is showing.
        EXPECT_FALSE(root->userFeedbackView() && !root->isHidingUserFeedbackLabel());
        ASSERT_TRUE(waitFor([&] { return !root->presentedViewController(); }));
        // The toast is awaited after the screen has gone, which shows that the two are not tied
        // together: the screen leaves at once and the toast follows the answers.
        ASSERT_TRUE(waitFor([&] { return root->userFeedbackView() && !root->isHidingUserFeedbackLabel(); }));
        EXPECT_EQ(root->userFeedbackView()->label()->text(), QStringLiteral("Flipped Item!"));

        // The service holds the flip in each magazine: two more make three, which it counts.
        for (const auto& magazine : TSUser::currentUser()->magazines()) {
            // Each magazine gets a fresh counter, so one magazine's answers cannot make up for the
            // other's.
            auto counter = std::make_shared<FlipCountingDelegate>();
            auto check = TSMagazineController::create(counter);
            for (const char* url : { "https://example.com/two", "https://example.com/three" })
                check->flipItem(item(QString::fromLatin1(url)), nullptr, magazine, QString(), {}, {});
            // Waiting for a first count would not do, since two flips are out and either may be
            // answered first. With both in, the larger count is 3 if the composed flip arrived and
            // 2 if it did not.
            ASSERT_TRUE(waitFor([&] { return counter->finished == 2; }));
            EXPECT_EQ(counter->items, 3) << magazine->displayName().toStdString();
        }
        // Gives the toast time to go away while the root still stands.
        run(3);
    }

    // A magazine cover's conversations button: the list comes with the cover's comments, asks the
    // service for more as its loading row shows, and Close takes it away.
    std::shared_ptr<TSMagazineCommentsViewController> openConversations(
        const std::function<std::shared_ptr<platform::ViewController>()>& shown)
    {
        // The cover is made by hand and belongs to no feed; sending it up from the root's view is
        // what a button on a cover would set off.
        auto cover = std::make_shared<TSSectionCover>();
        cover->setRemoteID(QStringLiteral("magazine-cover-1"));
        cover->setServiceName(QStringLiteral("tessary"));
        platform::sendUpResponderChain(
            root->view().get(), kTSShowMagazineComments, std::shared_ptr<TSItem>(cover));
        run(1);
        // The forms show the list in different places, so the caller passes a function that looks
        // it up after the run. Null goes back to the caller, which asserts on it, because ASSERT
        // cannot be used in a function that returns a value.
        auto list = std::dynamic_pointer_cast<TSMagazineCommentsViewController>(shown());
        if (!list)
            return nullptr;
        EXPECT_EQ(list->sectionCover(), cover);
        const auto& table = list->tableView();
        // Laying out the table makes its rows, among them the loading row that sets off the
        // request for more comments.
        table->layoutIfNeeded();
        EXPECT_TRUE(waitFor([&] { return !list->threadsRequest(); }));
        // With the request over, the list must have no reason to ask again, or the loading row
        // would go on fetching for as long as it showed.
        EXPECT_TRUE(list->stopFetchingThreads() || !list->shouldFetchThreads());
        return list;
    }

    static constexpr std::uint32_t kUserId = 7;
    std::unique_ptr<DemoService> service;
    std::shared_ptr<TSItemSource> itemSource;
    std::shared_ptr<platform::Window> window;
    // Held as the type common to both forms; a test that needs more casts it statically, which is
    // right only for the type it gave to start.
    std::shared_ptr<TSRootViewController> root;
};

} // namespace

TEST_F(MagazineFlows, OnTheTabletAFirstFlipMakesAMagazineAndTheSheetFlipsIntoIt)
{
    // No device is set for the tablet: TearDown puts the current one back to null after each test,
    // so the default device applies.
    start<TSPadRootViewController>(platform::Rect(0, 0, 768, 1024));
    flipTwice(
        QStringLiteral("magazines-root-first-form-tablet"), QStringLiteral("magazines-root-sheet-tablet"));
}

TEST_F(MagazineFlows, OnThePhoneAFirstFlipMakesAMagazineAndTheSheetFlipsIntoIt)
{
    auto device = std::make_shared<platform::DeviceInfo>();
    // The idiom decides more than the layout: flipTwice reads it to know whether the bubble's
    // height has to be checked. Screen and window are given the same size, 320 by 568.
    device->setIdiom(platform::UserInterfaceIdiom::Phone);
    device->setScreenSize(QSizeF(320, 568));
    platform::DeviceInfo::setCurrentForTesting(device);
    start<TSNanoRootViewController>(platform::Rect(0, 0, 320, 568));
    flipTwice(
        QStringLiteral("magazines-root-first-form-phone"), QStringLiteral("magazines-root-sheet-phone"));
}

// Signing on while the flip sheet shows (the sheet asked for an account to make a magazine): the
// sheet's popover turns over to the create-magazine lightbox, with the magazine form as its page.
TEST_F(MagazineFlows, OnTheTabletASignOnFromTheFlipSheetTurnsItToTheCreateMagazineLightbox)
{
    start<TSPadRootViewController>(platform::Rect(0, 0, 768, 1024));
    auto controller = TSMagazineController::create();
    controller->createMagazineNamed(QStringLiteral("Trees"), QString(), nullptr, QStringLiteral("public"),
        QString(), QString(), true, nullptr, nullptr);
    // One magazine has to exist first, since a person without any would get the first-flip
    // lightbox in place of the sheet that this test starts from.
    ASSERT_TRUE(waitFor([] { return TSUser::currentUser()->magazines().size() == 1; }));
    auto button = platform::View::create(platform::Rect(window->bounds().size.width - 120, 160, 44, 44));
    root->view()->addSubview(button);
    root->flows().magazines().showQuickPickUI(item(QStringLiteral("https://example.com/one")), button);
    run(1);
    ASSERT_TRUE(std::dynamic_pointer_cast<TSQuickPickViewController>(popoverContent())) << "no flip sheet";

    // The sign-on's success is reported to the root directly, with no sign-on screen or request
    // before it. The cast holds because start was given the tablet root.
    std::static_pointer_cast<TSPadRootViewController>(root)->handleTessaryAccountLoginSuccessCreatedNewUser(
        false);
    run(1);
    const auto stack = std::dynamic_pointer_cast<platform::NavigationController>(popoverContent());
    ASSERT_TRUE(stack) << "the popover did not turn over";
    const auto lightbox = std::dynamic_pointer_cast<TSLightboxViewController>(stack->topViewController());
    ASSERT_TRUE(lightbox);
    EXPECT_EQ(lightbox->identifier(), TSLightboxViewController::kCreateMagazineIdentifier);
    // Compares pointers: the lightbox in the popover must be the very one that the magazine
    // screens keep, not another with the same identifier.
    EXPECT_EQ(lightbox, root->flows().magazineScreens().createMagazineLightbox());
    EXPECT_TRUE(std::dynamic_pointer_cast<platform::NavigationController>(
        lightbox->customViewControllerForIdentifier(TSLightboxViewController::kEditMagazinePage)));
    testsupport::renderForLooking(*window, QStringLiteral("magazines-root-sign-on-create-tablet"));

    // Without the sheet on screen the same success goes on as any other sign-on.
    root->popoverController()->tryDismissPopover(false);
    run(1);
    // The same call as before, now with the popover closed, so the only difference between the two
    // outcomes is whether the sheet was showing.
    std::static_pointer_cast<TSPadRootViewController>(root)->handleTessaryAccountLoginSuccessCreatedNewUser(
        false);
    run(1);
    EXPECT_FALSE(popoverContent());
}

// The pasteboard banner's tap opens the flip sheet from the whole root, with no arrow: on a tablet on
// its side the sheet stands inside the root's view.
TEST_F(MagazineFlows, OnTheTabletAFlipFromTheWholeRootShowsTheSheetOnScreen)
{
    start<TSPadRootViewController>(platform::Rect(0, 0, 768, 1024));
    auto controller = TSMagazineController::create();
    controller->createMagazineNamed(QStringLiteral("Trees"), QString(), nullptr, QStringLiteral("public"),
        QString(), QString(), true, nullptr, nullptr);
    ASSERT_TRUE(waitFor([] { return TSUser::currentUser()->magazines().size() == 1; }));
    // Turned before the sheet opens, so the bounds passed below are those of the root on its side.
    platform::ViewController::rotateWindow(*window, platform::InterfaceOrientation::LandscapeLeft, 0);
    run(0.5);
    // The rectangle to point at is the root's entire bounds, which leaves no room on any side for
    // a popover placed next to it.
    root->showQuickPickUIForURLString(
        QStringLiteral("https://example.com/copied"), true, root->view()->bounds(), root->view(), 0);
    run(1);
    const auto sheet = std::dynamic_pointer_cast<TSQuickPickViewController>(popoverContent());
    ASSERT_TRUE(sheet) << "no flip sheet";
    const platform::Rect shown
        = sheet->view()->convertRectToView(sheet->view()->bounds(), root->view().get());
    // An empty or tiny rectangle would lie inside the root as well, so the size is checked before
    // the containment below can mean anything.
    EXPECT_GT(shown.size.width, 100.f);
    EXPECT_GT(shown.size.height, 100.f);
    EXPECT_TRUE(root->view()->bounds().contains(shown));
}

// Someone with no magazine yet gets the first-flip lightbox in its stack from the same tap: it too
// is centred at its own size, upright and on its side, not shrunk away for want of room beside the
// whole root.
TEST_F(MagazineFlows, OnTheTabletAFirstFlipFromTheWholeRootShowsTheLightboxOnScreen)
{
    start<TSPadRootViewController>(platform::Rect(0, 0, 768, 1024));
    // States what the test rests on: with a magazine, the same tap would bring the flip sheet.
    ASSERT_TRUE(TSUser::currentUser()->magazines().empty());
    for (const auto orientation :
        { platform::InterfaceOrientation::Portrait, platform::InterfaceOrientation::LandscapeLeft }) {
        // Adds the orientation's number to a failure's message, as both passes run the same
        // assertions.
        SCOPED_TRACE(int(orientation));
        platform::ViewController::rotateWindow(*window, orientation, 0);
        run(0.5);
        root->showQuickPickUIForURLString(
            QStringLiteral("https://example.com/copied"), true, root->view()->bounds(), root->view(), 0);
        run(1);
        const auto stack
            = std::dynamic_pointer_cast<TSEmbeddedLightboxNavigationController>(popoverContent());
        ASSERT_TRUE(stack) << "no first-flip lightbox";
        const platform::Rect shown
            = stack->view()->convertRectToView(stack->view()->bounds(), root->view().get());
        EXPECT_GT(shown.size.width, 200.f);
        EXPECT_GT(shown.size.height, 200.f);
        EXPECT_TRUE(root->view()->bounds().contains(shown));
        // Closing the lightbox without filling in the form leaves the person with no magazine, so
        // the second pass meets the first-flip lightbox again.
        root->popoverController()->tryDismissPopover(false, true, 0);
        run(0.5);
    }
}

TEST_F(MagazineFlows, OnTheTabletTheComposeWayFlipsIntoSeveralMagazines)
{
    start<TSPadRootViewController>(platform::Rect(0, 0, 768, 1024));
    // The name is given to the picture of the compose screen, so that the two forms do not share
    // one.
    composeFlip(QStringLiteral("magazines-root-flip-compose-tablet"));
}

TEST_F(MagazineFlows, OnThePhoneTheComposeWayFlipsIntoSeveralMagazines)
{
    auto device = std::make_shared<platform::DeviceInfo>();
    device->setIdiom(platform::UserInterfaceIdiom::Phone);
    device->setScreenSize(QSizeF(320, 568));
    platform::DeviceInfo::setCurrentForTesting(device);
    // The tablet's parts from SetUp stay installed in this fixture's phone tests; what changes is
    // the current device and the root.
    start<TSNanoRootViewController>(platform::Rect(0, 0, 320, 568));
    composeFlip(QStringLiteral("magazines-root-flip-compose-phone"));
}

TEST_F(MagazineFlows, OnTheTabletAMagazinesConversationsComeOverThePage)
{
    start<TSPadRootViewController>(platform::Rect(0, 0, 768, 1024));
    // On the tablet the list is the top of a navigation stack presented over the root. Null comes
    // back while nothing is presented, which openConversations passes on as a missing list.
    const auto list = openConversations([&]() -> std::shared_ptr<platform::ViewController> {
        const auto stack
            = std::dynamic_pointer_cast<platform::NavigationController>(root->presentedViewController());
        return stack ? stack->topViewController() : nullptr;
    });
    ASSERT_TRUE(list) << "no conversations over the root";
    testsupport::renderForLooking(*window, QStringLiteral("magazines-root-conversations-tablet"));
    list->closeButtonTapped();
    // The whole stack has to leave the root, so the presented controller is awaited and not a
    // change of its top.
    ASSERT_TRUE(waitFor([&] { return !root->presentedViewController(); }));
}

TEST_F(MagazineFlows, OnThePhoneAMagazinesConversationsArePushedOnTheStack)
{
    auto device = std::make_shared<platform::DeviceInfo>();
    device->setIdiom(platform::UserInterfaceIdiom::Phone);
    device->setScreenSize(QSizeF(320, 568));
    platform::DeviceInfo::setCurrentForTesting(device);
    start<TSNanoRootViewController>(platform::Rect(0, 0, 320, 568));
    const auto phone = std::static_pointer_cast<TSNanoRootViewController>(root);
    const auto list = openConversations([&]() -> std::shared_ptr<platform::ViewController> {
        // On the phone nothing is presented: the list is the top of the root's own stack, and
        // after Close some other screen must be on top.
        return phone->nanoNavigationController()->topViewController();
    });
    ASSERT_TRUE(list) << "no conversations on the phone's stack";
    testsupport::renderForLooking(*window, QStringLiteral("magazines-root-conversations-phone"));
    list->closeButtonTapped();
    ASSERT_TRUE(waitFor([&] { return phone->nanoNavigationController()->topViewController() != list; }));
}

// Editing a magazine from the root: the form over the root, a change the service takes.
TEST_F(MagazineFlows, TheTabletEditsAMagazineThroughTheService)
{
    start<TSPadRootViewController>(platform::Rect(0, 0, 768, 1024));
    auto controller = TSMagazineController::create();
    controller->createMagazineNamed(QStringLiteral("Old Name"), QString(), nullptr, QStringLiteral("public"),
        QString(), QString(), true, nullptr, nullptr);
    ASSERT_TRUE(waitFor([] { return TSUser::currentUser()->magazines().size() == 1; }));
    // Taken before the edit and read again after it, so the new name must reach the magazine
    // object already in use, not just a fresh copy.
    const auto magazine = TSUser::currentUser()->magazines().front();
    root->showEditMagazineViewForSection(magazine);
    run(1);
    const auto stack
        = std::dynamic_pointer_cast<platform::NavigationController>(root->presentedViewController());
    ASSERT_TRUE(stack);
    const auto form = std::dynamic_pointer_cast<TSEditMagazineViewController>(stack->topViewController());
    ASSERT_TRUE(form);
    // The form must open with the current name; replacing an empty field would pass for an edit
    // without showing that the magazine was read.
    EXPECT_EQ(form->titleTextField()->text(), QStringLiteral("Old Name"));
    form->titleTextField()->setText(QStringLiteral("New Name"));
    form->doneButtonPressed();
    // The form's leaving marks the end of the save, and only then is the name compared.
    ASSERT_TRUE(waitFor([&] { return !root->presentedViewController(); }));
    EXPECT_EQ(magazine->displayName(), QStringLiteral("New Name"));
    // The done toast goes away by itself before the roots do.
    run(3);
}

namespace {

// The shown cover views at or under a view.
void coverViewsUnder(
    const std::shared_ptr<platform::View>& view, std::vector<std::shared_ptr<TSSectionCoverView>>& found)
{
    // A hidden view ends the search for everything below it, so a cover inside a hidden page is
    // not counted even if the cover itself is not marked hidden. Null is accepted and finds
    // nothing.
    if (!view || view->isHidden())
        return;
    // A view is added before its children are searched, so the first entry is the outermost cover
    // in subview order, which is the one coverView takes.
    if (auto cover = std::dynamic_pointer_cast<TSSectionCoverView>(view))
        found.push_back(cover);
    for (const auto& child : view->subviews())
        coverViewsUnder(child, found);
}

} // namespace

// A magazine open on its cover and reloaded shows the cover the service now gives: a contributor who
// joined meanwhile is named in the byline, not the byline it had before.
TEST_F(MagazineFlows, OnTheTabletReloadingAnOpenMagazineShowsItsNewByline)
{
    start<TSPadRootViewController>(platform::Rect(0, 0, 768, 1024));
    auto controller = TSMagazineController::create();
    controller->createMagazineNamed(QStringLiteral("Tide Tables"), QString(), nullptr,
        QStringLiteral("public"), QString(), QString(), true, nullptr, nullptr);
    ASSERT_TRUE(waitFor([] { return TSUser::currentUser()->magazines().size() == 1; }));
    const auto magazine = TSUser::currentUser()->magazines().front();
    // A magazine shows a cover once it holds a story.
    auto counter = std::make_shared<FlipCountingDelegate>();
    auto flipper = TSMagazineController::create(counter);
    auto story = item(service->baseURL() + QStringLiteral("/articles/news-001"));
    // Replaces the URL that item() used as the remote ID, so that the flipped story carries an ID
    // of its own apart from its address.
    story->setRemoteID(QStringLiteral("news-001"));
    flipper->flipItem(story, nullptr, magazine, QString(), {}, {});
    ASSERT_TRUE(waitFor([&] { return counter->finished == 1; }));
    const auto pad = std::static_pointer_cast<TSPadRootViewController>(root);
    // Looks the cover view up anew on every call, because a reload may put another view in place
    // of the one found before. Layout comes first, so that views still to be made are there to be
    // found.
    const auto coverView = [&]() -> std::shared_ptr<TSSectionCoverView> {
        std::vector<std::shared_ptr<TSSectionCoverView>> found;
        if (const auto grid = pad->selectedGridView()) {
            grid->layoutIfNeeded();
            coverViewsUnder(grid, found);
        }
        return found.empty() ? nullptr : found.front();
    };
    // Besides a feed that has finished loading and has a cover, the view must show that same cover
    // object. Without this last condition an old view over a new feed would count as loaded.
    const auto loaded = [&] {
        const auto feed = pad->selectedFeed();
        return feed && !feed->isLoading() && feed->sectionCover() && coverView()
            && coverView()->sectionCover() == feed->sectionCover();
    };
    pad->selectAndFlipToSection(magazine, false, platform::Value());
    ASSERT_TRUE(waitFor(loaded)) << "the magazine opens on its cover";
    // Read before the change, to show that the name looked for later was not in the byline from
    // the start.
    const QString before = coverView()->authorDisplayNameText();
    EXPECT_FALSE(before.contains(QStringLiteral("Dee Contributor")));

    // Someone else, elsewhere, accepts an invitation to contribute.
    httplib::Client http("127.0.0.1", service->port());
    // These requests go straight to the service and bypass the reader, which can then learn of the
    // contributor only by reloading.
    const auto made = http.Post("/v1/tessary/create/0",
        httplib::Params {
            { "email", "dee@example.org" }, { "password", "b-secret" }, { "realName", "Dee Contributor" } });
    ASSERT_TRUE(made && made->status == 200);
    // Only the first line of the answer is parsed, as JSON. Going through a variant reads the ID
    // whether it is a number or a string: both 12 and "12" give "12". A missing field gives an
    // empty string, which the next assertion catches.
    const QString contributor
        = QJsonDocument::fromJson(QByteArray::fromStdString(made->body).split('\n').front())
              .object()
              .value(QStringLiteral("userid"))
              .toVariant()
              .toString();
    ASSERT_FALSE(contributor.isEmpty());
    // The new account's ID goes into the path and the magazine's target into the form, which
    // together say who joins which magazine.
    const auto accepted = http.Post(("/v1/curator/acceptContributorInvite/" + contributor).toStdString(),
        httplib::Params {
            { "inviteToken", "from-the-mail" }, { "target", magazine->magazineTarget().toStdString() } });
    ASSERT_TRUE(accepted && accepted->status == 200);

    const auto oldCover = pad->selectedFeed()->sectionCover();
    pad->reloadSelectedSection();
    // Right after the reload is asked for, the page may still satisfy loaded() with the cover it
    // had, so the wait also demands a cover object other than the old one.
    ASSERT_TRUE(waitFor([&] { return loaded() && pad->selectedFeed()->sectionCover() != oldCover; }))
        << "the page shows the cover the reload brought";
    // What the byline's label shows, once the cover is laid out.
    coverView()->layoutIfNeeded();
    ASSERT_TRUE(coverView()->authorDisplayNameLabel());
    // Reads the label itself, where the check before the reload read the cover view's text: this
    // is what a person would see.
    EXPECT_TRUE(coverView()->authorDisplayNameLabel()->text().contains(QStringLiteral("Dee Contributor")))
        << coverView()->authorDisplayNameLabel()->text().toStdString();
    // The reload's covering toast is gone once its stories are back, and its fade has ended.
    EXPECT_TRUE(waitFor([&] { return !pad->selectedSectionReloadProgressView(); }));
    // The clock runs on for the fade and the minimum showing time together, so that the progress
    // view has finished before TearDown releases the root.
    run(TSProgressView::kFadeOutDuration + TSProgressView::kMinimumShowTime);
}
