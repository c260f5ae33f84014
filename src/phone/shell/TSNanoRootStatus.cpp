// TSNanoRootViewController: the status bar (which only the tab interface's screens draw under) and
// the testers' label of the images being loaded.
#include "TSNanoRootViewController.h"

#include "TSNanoNavigationController.h"
#include "TSNanoTabBarController.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "images/TSImageLoader.h"
#include "layout/text/FontUtility.h"
#include "model/TSItem.h"
#include "model/TSRemoteImage.h"
#include "platform/base/NotificationCenter.h"
#include "platform/graphics/Color.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace {

constexpr double kStatusBarAppearanceDuration = 0.3;

} // namespace

// --- The status bar ----------------------------------------------------------------------------------

bool TSNanoRootViewController::canBleedIntoStatusBar() const
{
    // Every system this runs on lays screens out under the status bar; only the tab interface does so.
    return TSPreferences::sharedInstance()->interfaceType() == 2;
}

bool TSNanoRootViewController::prefersStatusBarHidden() const
{
    if (!canBleedIntoStatusBar())
        return TSRootViewController::prefersStatusBarHidden();
    const Controller top = navigation_ ? navigation_->top() : nullptr;
    if (tabBar_ && top == tabBar_)
        return tabBar_->prefersStatusBarHidden();
    return true;
}

platform::StatusBarStyle TSNanoRootViewController::phoneStatusBarStyle() const
{
    const Controller top = navigation_ ? navigation_->top() : nullptr;
    if (canBleedIntoStatusBar() && tabBar_ && top == tabBar_)
        return tabBar_->preferredStatusBarStyle();
    return platform::StatusBarStyle::LightContent;
}

void TSNanoRootViewController::setNeedsStatusBarAppearanceUpdate()
{
    auto& application = platform::Application::shared();
    application.setStatusBarHidden(prefersStatusBarHidden(), true);
    application.setStatusBarStyle(phoneStatusBarStyle());
}

void TSNanoRootViewController::updateStatusBarAppearanceAnimated(bool animated)
{
    if (!canBleedIntoStatusBar())
        return;
    if (animated)
        platform::View::animate(kStatusBarAppearanceDuration, [weak = weakFrom(this)] {
            if (auto root = weak.lock())
                root->setNeedsStatusBarAppearanceUpdate();
        });
    else
        setNeedsStatusBarAppearanceUpdate();
}

void TSNanoRootViewController::answerUpdateStatusBarAppearance(bool animated)
{
    updateStatusBarAppearanceAnimated(animated);
}

// --- The image-loading label -------------------------------------------------------------------------

void TSNanoRootViewController::installDebugImageLoadingLabel()
{
    if (debugImageLoadingLabel_ || !containerView_ || !TSPreferences::sharedInstance()->isInternalTesting())
        return;
    debugImageLoadingLabel_ = platform::Label::create(platform::Rect());
    debugImageLoadingLabel_->setFont(defaultFontOfSize(12, 3));
    debugImageLoadingLabel_->setBackgroundColor(TSColorPalette::tessaryLinkColor());
    debugImageLoadingLabel_->setNumberOfLines(0);
    debugImageLoadingLabel_->setTextColor(platform::Color::white(1));
    debugImageLoadingLabel_->setAutoresizingMask(
        platform::AutoresizingFlexibleLeftMargin | platform::AutoresizingFlexibleTopMargin);
    debugImageLoadingLabel_->setHidden(true);
    containerView_->addSubview(debugImageLoadingLabel_);
}

QString TSNanoRootViewController::imageLoadingStatusText(const platform::Value& loads)
{
    QStringList lines;
    if (!loads.isDictionary())
        return QString();
    for (const auto& [key, value] : loads.entries()) {
        const auto image = value.objectAs<TSRemoteImage>();
        const auto item = image ? image->item() : nullptr;
        lines << (item ? QStringLiteral("%1:\n%2").arg(item->title(), key) : key);
    }
    return lines.join(QStringLiteral("\n\n"));
}

void TSNanoRootViewController::imageLoaderStatusDidChange(const platform::Notification& notification)
{
    // Testing turned on since the launch brings the label along.
    installDebugImageLoadingLabel();
    if (!debugImageLoadingLabel_)
        return;
    if (!TSPreferences::sharedInstance()->shouldShowImageLoadingStatus()) {
        debugImageLoadingLabel_->setHidden(true);
        return;
    }
    debugImageLoadingLabel_->setText(imageLoadingStatusText(notification.userInfo()));
    debugImageLoadingLabel_->sizeToFit();
    const platform::Rect bounds = view()->bounds();
    const float height = debugImageLoadingLabel_->frame().size.height;
    debugImageLoadingLabel_->setFrame(
        platform::Rect(0, bounds.size.height - height, bounds.size.width, height));
    debugImageLoadingLabel_->setHidden(false);
}
