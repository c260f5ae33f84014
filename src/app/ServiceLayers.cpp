#include "ServiceLayers.h"
#include "ads/TSAdManager.h"
#include "foundation/ImageUtility.h"
#include "net/TSNetworkRetryQueue.h"
#include "notifications/TSHintPresentationController.h"
#include "notifications/TSNotificationPresentationManager.h"

#include "TSAppDelegate.h"
#include "TSDeviceAddressBookAccess.h"
#include "TSImageViewDebugOverlayViews.h"
#include "TSSocialAlertPresenter.h"

#include "ads/TSMeteredServiceController.h"
#include "ads/TSSubscriptionUsage.h"
#include "app/TSProfileContentsGridMaker.h"
#include "foundation/TSPreferences.h"
#include "guide/TSAddMoreSplitViewController.h"
#include "guide/TSContentGuideEditionPickerViewController.h"
#include "guide/TSMagazineMoving.h"
#include "images/TSDeviceImageProvider.h"
#include "images/TSImageView.h"
#include "items/TSAttributionController.h"
#include "items/TSGridTitleButton.h"
#include "items/TSSocialFormatter.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "magazines/TSMagazineController.h"
#include "magazines/TSMagazineRequest.h"
#include "magazines/TSMagazineTableViewCell.h"
#include "magazines/TSMagazineThumbnailTableViewCell.h"
#include "magazines/TSTOCMagazineEditor.h"
#include "media/TSMediaBrowserChoice.h"
#include "media/TSMediaParts.h"
#include "model/TSCurrentUser.h"
#include "model/TSItemFactory.h"
#include "model/TSLiveSectionRegistry.h"
#include "model/TSModelArchiving.h"
#include "model/TSRemoteImage.h"
#include "model/TSSectionManaging.h"
#include "model/TSServiceCatalogue.h"
#include "net/TSAddressBookAccess.h"
#include "net/TSConfigUpdater.h"
#include "net/TSDeviceFeedFetchingOperation.h"
#include "net/TSDeviceSubsectionOperation.h"
#include "net/TSFeedFetcher.h"
#include "net/TSHTTPRequest.h"
#include "net/TSJSONRequest.h"
#include "net/TSSectionCache.h"
#include "net/TSSectionManager.h"
#include "net/TSServiceQueryContext.h"
#include "platform/base/Bundle.h"
#include "platform/base/Clock.h"
#include "platform/base/Paths.h"
#include "platform/base/URLCache.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/MemoryWarnings.h"
#include "platform/device/Pasteboard.h"
#include "platform/device/PhotoLibrary.h"
#include "platform/device/RemoteControlCenter.h"
#include "platform/device/URLOpener.h"
#include "platform/ui/Application.h"
#include "platform/ui/Event.h"
#include "platform/ui/TextPasteboard.h"
#include "platform/web/WebEngine.h"
#include "profiles/TSAuthorActionController.h"
#include "settings/TSDebugPushNotificationViewController.h"
#include "settings/TSHelpshiftProxy.h"
#include "settings/TSNetworkLogger.h"
#include "settings/TSRootSettingsViewController.h"
#include "social/TSMagazineRows.h"
#include "social/TSSocialButtonView.h"
#include "toc/TSTOCPageServices.h"
#include "toc/TSTOCViewController.h"
#include "usage/TSUsageEnvironment.h"
#include "usage/TSUsageLogger.h"
#include "user/TSDeviceSubsectionListing.h"
#include "user/TSFacebookOAuthLoginClient.h"
#include "user/TSFacebookSingleSignOnController.h"
#include "user/TSServiceManager.h"
#include "user/TSSocialController.h"
#include "user/TSSocialRequest.h"
#include "user/TSUser.h"
#include "user/TSUserSyncManager.h"

namespace {

// The device's collections for the pickers of the "device" service, from the shared libraries.
class DeviceSubsectionListing : public TSDeviceSubsectionListing {
public:
    platform::Value resultDictionary() override { return TSDeviceSubsectionOperation::resultDictionary(); }
};

// The device's photos for the image loader, from the shared photo library.
class DevicePhotoImageProvider : public TSDeviceImageProvider {
public:
    QByteArray imageDataForURL(const platform::URL& url, platform::ErrorPtr& error) override
    {
        return platform::PhotoLibrary::shared()->imageData(url.absoluteString(), error);
    }
};

// Copy and paste in text inputs, on the device's pasteboard (read at each call: tests swap it).
class DeviceTextPasteboard : public platform::TextPasteboard {
public:
    QString string() const override { return platform::Pasteboard::shared()->string(); }
    void setString(const QString& text) override { platform::Pasteboard::shared()->setString(text); }
};

} // namespace

// Every implementation that a lower layer calls through an interface of its own is installed here,
// in the order the layers need them. Nothing else installs one at start-up.
void installServiceLayers()
{
    // Settings come first: every layer reads them.
    const auto bundle = platform::Bundle::mainBundle();
    const QString bundleIdentifier = bundle ? bundle->bundleIdentifier() : QString();
    if (!bundleIdentifier.isEmpty())
        platform::UserDefaults::setStandardDomainName(bundleIdentifier);
    TSPreferences::sharedInstance()->registerStandardUserDefaults();

    // The classes that feeds, archives and queued requests may name.
    TSRegisterItemClasses();
    TSRegisterModelArchiveClasses();
    TSHTTPRequest::registerCodingClass();
    TSJSONRequest::registerCodingClass();
    TSUser::registerArchiveClasses();
    TSSocialRequest::registerCodingClass();
    TSMagazineRequest::registerCodingClass();

    // The request layer, for the model. Sections register with the live-section registry as they are
    // made: it comes before anything that makes a section.
    TSLiveSectionRegistry::setShared(TSSectionCache::defaultManager());
    TSSectionManaging::setShared(TSSectionManager::defaultManager());
    TSConfigUpdater::setContentGuideEditionProvider(&TSSectionManager::chosenEditionForConfigUpdater);
    // Device feeds and device pictures come from the device's music and photo libraries.
    TSFeedFetcher::setDeviceOperationMaker(&TSDeviceFeedFetchingOperation::operationForFeed);
    TSDeviceImageProvider::setShared(std::make_shared<DevicePhotoImageProvider>());
    // Contacts, for finding friends by address, from the device's contacts book.
    TSAddressBookAccess::setShared(std::make_shared<TSDeviceAddressBookAccess>());

    // The user layer, for the model and the request layer.
    // The partners' metered controllers, before the catalogue makes one for each partner service.
    TSMeteredServiceController::install();
    TSServiceCatalogue::setShared(TSServiceManager::defaultManager());
    // A partner's logotype in a section's title, on both forms, from its subscription controller.
    TSGridTitleButton::setLogotypeProvider([](const QString& serviceName, bool translucent) {
        const auto controller
            = TSServiceManager::defaultManager()->subscriptionServiceControllerWithId(serviceName);
        return controller ? controller->logotypeImageTranslucent(translucent) : nullptr;
    });
    // Usage events carry the partners' subscription state and the hint rules' hints.
    TSUsageEnvironment::setCurrent(std::make_shared<TSSubscriptionUsageEnvironment>());
    TSUser::install();
    // The tablet guide's settings button shows the unread support messages the contents' page does.
    TSAddMoreSplitViewController::setSupportNotificationCount(
        [] { return TSTOCPageServices::shared()->supportNotificationCount(); });
    // The magazines picker moves magazines through a magazine client of its own.
    TSMagazineMoving::setMaker(
        [] { return std::static_pointer_cast<TSMagazineMoving>(TSMagazineController::create()); });
    // So do the grids of the person's magazines in the contents, which ask the root before deleting.
    TSTOCMagazineEditor::install();
    // The person's own profile screen shows the contents' tile grid.
    TSProfileContentsGridMaker::install();
    // The social lists show magazines in the magazines' own rows.
    TSMagazineRows::setMakers({
        .magazinesRow = [](const QString& identifier) -> std::shared_ptr<platform::TableViewCell> {
            return std::make_shared<TSMagazineTableViewCell>(
                platform::TableViewCellStyle::Default, identifier);
        },
        .magazineRow = [](const QString& identifier) -> std::shared_ptr<platform::TableViewCell> {
            return std::make_shared<TSMagazineThumbnailTableViewCell>(
                platform::TableViewCellStyle::Default, identifier);
        },
        .magazineRowHeight = [] { return TSMagazineThumbnailTableViewCell::preferredHeight(); },
    });
    // The author popover's social buttons are the social actions' own row for the item.
    TSAuthorActionController::setSocialButtonsMaker(
        [](const std::shared_ptr<TSItem>& item,
            const std::shared_ptr<TSFeed>& feed) -> std::shared_ptr<platform::View> {
            if (!item)
                return nullptr;
            auto buttons = std::make_shared<TSSocialButtonView>();
            buttons->setItem(item);
            buttons->setFeed(feed);
            buttons->setLeftJustify(true);
            return buttons;
        });
    TSDeviceSubsectionListing::setShared(std::make_shared<DeviceSubsectionListing>());
    // The sync listens from here on, before the first activation.
    TSUserSyncManaging::setShared(TSUserSyncManager::syncManager());
    // The user's follows of sections' authors go through the user's social controller.
    TSSocialController::install();
    // The social actions' alerts (a failed reply's retry among them), for the social controller.
    TSSocialAlertPresenting::setShared(std::make_shared<TSSocialAlertPresenter>());

    // The usage layer, for every layer below it: making the logger begins the first usage session.
    TSUsageLogger::sharedLogger();

    // The internal tools' request logs, for every finished request; the push inspector's manager.
    TSNetworkLogger::install();
    TSDebugPushNotificationViewController::setPushNotificationManagerProvider([] {
        const auto delegate = TSAppDelegate::shared();
        return delegate ? delegate->pushNotificationManager() : nullptr;
    });

    // The text engine, for the records' attributed texts, in the faces shipped with us.
    ts_loadCustomFonts();
    TSAttributedText::install();
    // The labels' inline remote pictures, through the image pipeline, without a loading background.
    TSLabel::setRemoteImageViewMaker([](const std::shared_ptr<const TSRemoteImage>& image) {
        auto view = TSImageView::create();
        view->setShowsBackgroundView(false);
        view->setRemoteImage(std::const_pointer_cast<TSRemoteImage>(image));
        return std::static_pointer_cast<platform::View>(view);
    });

    // The item views' attribution rules, for the feed's author and flipper queries.
    TSAttributionController::install();
    // The likes, comments and shares that the attribution lines of both forms say, in the social
    // phrases.
    TSAttributionController::setCommentaryProvider([](const std::shared_ptr<TSItem>& item) {
        return TSSocialFormatter::displayedCommentaryStringForItem(item, nullptr);
    });

    // The audio player, its buttons and popovers, and the web pages' cookies at sign-out.
    TSMediaParts::install();
    // The help desk's unread replies, for the contents screen's header.
    TSTOCViewController::setSupportNotificationCount([] {
        return static_cast<std::uint32_t>(
            std::max(0, TSHelpshiftProxy::sharedInstance()->notificationCount()));
    });
    // The settings' browser and content-guide edition rows and the screens they open.
    TSMediaBrowserChoice::install();
    TSSettingsViewController::registerControllerClass(kTSContentGuideEditionPickerClass, [] {
        auto picker = std::make_shared<TSContentGuideEditionPickerViewController>();
        picker->setFromContextString(QStringLiteral("settings"));
        return picker;
    });
    // What internal testers see over pictures: why one failed, and its features while debugging.
    TSImageViewDebugOverlayViews::install();

    // The ad manager for the page controllers that place ads (none in the in-store demo), and the
    // hint rules for every view that offers a first-run hint.
    if (!TSPreferences::sharedInstance()->isInStoreDemoMode())
        TSAdManaging::setShared(TSAdManager::create());
    TSHintPresentationController::install();
    // The retry queue's debugging banners (when "ShowNetworkQueueActivity" is on) are in-app banners.
    TSNetworkRetryQueue::setActivityBannerPresenter(
        [](const QString& text, const QString& path, const QString& imageName) {
            TSNotificationPresentationManager::sharedManager()->showNotificationWithAttributedString(
                text, path, ts_imageNamed(imageName), false, QString(), 2.0, {});
        });

    // The engine behind every web view, for the screens.
    platform::WebEngine::install();

    // The device's stand-ins, for the application: URLs other programs take, memory warnings
    // (from the system's memory pressure too) and remote-control commands.
    platform::Application& application = platform::Application::shared();
    application.setOpenURLHandler(
        [](const platform::URL& url) { return platform::URLOpener::shared()->openURL(url); });
    application.setCanOpenURLHandler(
        [](const platform::URL& url) { return platform::URLOpener::shared()->canOpenURL(url); });
    platform::MemoryWarnings::shared().setHandler(
        [] { platform::Application::shared().postMemoryWarning(); });
    platform::MemoryWarnings::shared().startMonitoring();
    // Facebook's sign-in through the browser step (the root's sign-in sheet); its return reaches it
    // through the application's open-URL handling. The device holds no accounts of its own here.
    if (!TSFacebookLoginClient::shared())
        TSFacebookLoginClient::setShared(std::make_shared<TSFacebookOAuthLoginClient>(
            TSFacebookSingleSignOnController::facebookAppIdentifier()));
    platform::TextPasteboard::setShared(std::make_shared<DeviceTextPasteboard>());
    platform::RemoteControlCenter::shared().setHandler([](std::int32_t subtype) {
        platform::Event event(platform::Event::Type::RemoteControl, platform::Clock::current()->mediaTime());
        event.setSubtype(subtype);
        platform::Application::shared().sendEvent(event);
    });
}

void installSharedURLCache()
{
    // The platform's usual room for a shared cache on disk.
    constexpr std::int64_t kDiskCapacity = 20 * 1024 * 1024;
    platform::URLCache::setShared(std::make_shared<platform::URLCache>(
        platform::Paths::caches() + QStringLiteral("/URLCache"), kDiskCapacity));
}
