#include "PadRootCoreTestSupport.h"

#include "pad/root/TSPadParts.h"

#include "notifications/TSLightboxViewController.h"
#include "pad/root/TSPadRootViewController.h"
#include "phone/shell/TSPhoneRootViewController.h"
#include "ui/TSButton.h"

#include "DemoService.h"

#include "app/ServiceLayers.h"
#include "app/TSHistoryController.h"
#include "app/TSRootFlows.h"
#include "app/TSRootMagazineFlow.h"
#include "app/TSRootMagazineScreens.h"
#include "flip/TSSnapshotCache.h"
#include "foundation/FoundationFunctions.h"
#include "images/TSImageCache.h"
#include "magazines/TSEditMagazineViewController.h"
#include "magazines/TSMagazineController.h"
#include "magazines/TSQuickPickViewController.h"
#include "model/TSPost.h"
#include "model/TSSection.h"
#include "net/TSHTTPRequest.h"
#include "net/TSItemSource.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "support/Pump.h"
#include "support/ui/RenderForLooking.h"
#include "ui/TSPopoverController.h"
#include "ui/TSTextView.h"
#include "user/TSUser.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

namespace {

// What a magazine of the service says of its items when flipped into from outside the roots.
class FlipCountingDelegate : public TSMagazineControllerDelegate {
public:
    void flipItemFinished(const ItemPtr&, const FeedPtr&, const MagazinePtr&, const QString&,
        const SectionLinksForRanges&, const QStringList&, const platform::Value&, bool,
        std::int32_t count) override
    {
        items = count;
    }
    std::int32_t items = -1;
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
        ASSERT_TRUE(service->start(&error)) << error.toStdString();
        QDir().mkpath(TSDocumentsDirectory());
        installServiceLayers();
        TSPadParts::install();
        auto defaults = platform::UserDefaults::standard();
        defaults->setObject(QStringLiteral("Scheme"), platform::Value(QStringLiteral("http")));
        defaults->setObject(
            QStringLiteral("Host"), platform::Value(QStringLiteral("127.0.0.1:%1").arg(service->port())));
        TSUser::currentUser()->setUserId(kUserId);
    }
    void TearDown() override
    {
        for (const auto& alert : platform::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
        window.reset();
        root.reset();
        // Requests still waiting end now; the shared queue stays open for the next test.
        for (const auto& request : TSHTTPRequest::activeRequests())
            request->cancel();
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
        auto defaults = platform::UserDefaults::standard();
        defaults->removeObjectForKey(QStringLiteral("Scheme"));
        defaults->removeObjectForKey(QStringLiteral("Host"));
        RootClockTest::TearDown();
    }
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
    std::shared_ptr<TSPost> item(const QString& url)
    {
        auto post = std::make_shared<TSPost>();
        post->setSourceURLString(url);
        post->setRemoteID(url);
        return post;
    }
    std::shared_ptr<platform::ViewController> popoverContent() const
    {
        const auto popover = root->popoverController();
        return popover && popover->isPopoverVisible() ? popover->contentViewController() : nullptr;
    }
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
        root->view()->addSubview(button);
        root->flows().magazines().showQuickPickUI(item(QStringLiteral("https://example.com/one")), button);
        run(1);
        auto stack = std::dynamic_pointer_cast<platform::NavigationController>(popoverContent());
        ASSERT_TRUE(stack) << "no first magazine's form in the popover";
        // On the tablet the form comes in the first-flip lightbox, after the page on what a
        // magazine is.
        if (const auto lightbox
            = std::dynamic_pointer_cast<TSLightboxViewController>(stack->topViewController())) {
            lightbox->view()->layoutIfNeeded();
            ASSERT_EQ(lightbox->buttons().size(), 1u);
            testsupport::renderForLooking(*window, form + QStringLiteral("-intro"));
            lightbox->buttons()[0]->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
            run(1);
            stack = std::dynamic_pointer_cast<platform::NavigationController>(
                lightbox->customViewControllerForIdentifier(TSLightboxViewController::kEditMagazinePage));
            ASSERT_TRUE(stack) << "the lightbox did not turn to the form";
            EXPECT_TRUE(stack->view()->window());
        }
        const auto first
            = std::dynamic_pointer_cast<TSEditMagazineViewController>(stack->topViewController());
        ASSERT_TRUE(first);
        EXPECT_TRUE(first->isCancelButtonHidden());
        first->titleTextField()->setText(QStringLiteral("Garden Notes"));
        testsupport::renderForLooking(*window, form);
        first->doneButtonPressed();
        ASSERT_TRUE(waitFor([] { return TSUser::currentUser()->magazines().size() == 1; }));
        ASSERT_TRUE(waitFor([&] { return !popoverContent(); }));
        const auto magazine = TSUser::currentUser()->magazines().front();
        EXPECT_FALSE(magazine->magazineTarget().isEmpty());

        root->flows().magazines().showQuickPickUI(item(QStringLiteral("https://example.com/two")), button);
        run(1);
        const auto sheet = std::dynamic_pointer_cast<TSQuickPickViewController>(popoverContent());
        ASSERT_TRUE(sheet) << "no flip sheet in the popover";
        sheet->collectionPickerView()->buttonsForMagazines().at(magazine->identifier())->tapped();
        sheet->textView()->becomeFirstResponder();
        sheet->textView()->insertText(QStringLiteral("Seen today"));
        run(1);
        testsupport::renderForLooking(*window, sheetName);
        sheet->doneButtonTapped();
        ASSERT_TRUE(waitFor([&] { return !popoverContent() && TSHTTPRequest::activeRequests().empty(); }));

        // The service holds both flips.
        auto counter = std::make_shared<FlipCountingDelegate>();
        auto check = TSMagazineController::create(counter);
        check->flipItem(
            item(QStringLiteral("https://example.com/three")), nullptr, magazine, QString(), {}, {});
        ASSERT_TRUE(waitFor([&] { return counter->items >= 0; }));
        EXPECT_EQ(counter->items, 3);
    }

    static constexpr std::uint32_t kUserId = 7;
    std::unique_ptr<DemoService> service;
    std::shared_ptr<TSItemSource> itemSource;
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<TSRootViewController> root;
};

} // namespace

TEST_F(MagazineFlows, OnTheTabletAFirstFlipMakesAMagazineAndTheSheetFlipsIntoIt)
{
    start<TSPadRootViewController>(platform::Rect(0, 0, 768, 1024));
    flipTwice(
        QStringLiteral("magazines-root-first-form-tablet"), QStringLiteral("magazines-root-sheet-tablet"));
}

TEST_F(MagazineFlows, OnThePhoneAFirstFlipMakesAMagazineAndTheSheetFlipsIntoIt)
{
    auto device = std::make_shared<platform::DeviceInfo>();
    device->setIdiom(platform::UserInterfaceIdiom::Phone);
    device->setScreenSize(QSizeF(320, 568));
    platform::DeviceInfo::setCurrentForTesting(device);
    start<TSPhoneRootViewController>(platform::Rect(0, 0, 320, 568));
    flipTwice(
        QStringLiteral("magazines-root-first-form-phone"), QStringLiteral("magazines-root-sheet-phone"));
}

// Editing a magazine from the root: the form over the root, a change the service takes.
TEST_F(MagazineFlows, TheTabletEditsAMagazineThroughTheService)
{
    start<TSPadRootViewController>(platform::Rect(0, 0, 768, 1024));
    auto controller = TSMagazineController::create();
    controller->createMagazineNamed(QStringLiteral("Old Name"), QString(), nullptr, QStringLiteral("public"),
        QString(), QString(), true, nullptr, nullptr);
    ASSERT_TRUE(waitFor([] { return TSUser::currentUser()->magazines().size() == 1; }));
    const auto magazine = TSUser::currentUser()->magazines().front();
    root->showEditMagazineViewForSection(magazine);
    run(1);
    const auto stack
        = std::dynamic_pointer_cast<platform::NavigationController>(root->presentedViewController());
    ASSERT_TRUE(stack);
    const auto form = std::dynamic_pointer_cast<TSEditMagazineViewController>(stack->topViewController());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->titleTextField()->text(), QStringLiteral("Old Name"));
    form->titleTextField()->setText(QStringLiteral("New Name"));
    form->doneButtonPressed();
    ASSERT_TRUE(waitFor([&] { return !root->presentedViewController(); }));
    EXPECT_EQ(magazine->displayName(), QStringLiteral("New Name"));
    // The done toast goes away by itself before the roots do.
    run(3);
}
