/*
 * Works out whether the phone's status bar is hidden and in which style, hands the answer to the
 * application, and keeps a label that lists the images being loaded. The two status bar answers
 * are read afresh from the preferences, the host's stack and its tab bar, and nothing is cached,
 * so a change on the stack reaches the bar only when an update is asked for. The label's path
 * begins in observe(): a notification from the image loader makes the label if it is due, then
 * fills, measures, places and shows it, or hides it when the preference is off.
 */
#include "TSNanoRootStatus.h"

#include "TSNanoNavigationController.h"
#include "TSNanoRootStatusHost.h"
#include "TSNanoTabBarController.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "images/TSImageLoader.h"
#include "layout/text/FontUtility.h"
#include "model/TSItem.h"
#include "model/TSRemoteImage.h"
#include "platform/base/NotificationCenter.h"
#include "platform/graphics/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

std::shared_ptr<TSNanoRootStatus> TSNanoRootStatus::create(TSNanoRootStatusHost& host)
{
    return std::make_shared<TSNanoRootStatus>(Key(), host);
}

TSNanoRootStatus::TSNanoRootStatus(Key, TSNanoRootStatusHost& host)
    : host_(host)
{
}

TSNanoRootStatus::~TSNanoRootStatus() = default;

void TSNanoRootStatus::observe()
{
    // The callback holds a bare this, so the token must not outlive the object, which is why it is
    // kept in a member. Every call adds one more observer, so one call per object is enough.
    observations_.push_back(platform::NotificationCenter::defaultCenter().addObserver(
        kTSDebugImageLoaderStatusChangedNotification, {},
        [this](const auto& n) { imageLoaderStatusDidChange(n); }));
}

// --- The status bar ----------------------------------------------------------------------------------

bool TSNanoRootStatus::canBleedIntoStatusBar() const
{
    // Every system this runs on lays screens out under the status bar; only the tab interface does so.
    return TSPreferences::sharedInstance()->interfaceType() == 2;
}

bool TSNanoRootStatus::prefersStatusBarHidden() const
{
    if (!canBleedIntoStatusBar())
        return host_.commonRootPrefersStatusBarHidden();
    const auto navigation = host_.nanoNavigationController();
    const std::shared_ptr<TSNanoViewController> top = navigation ? navigation->top() : nullptr;
    const auto tabBar = host_.existingTabBarController();
    // The test for null comes first because an empty stack and a missing tab bar are both null,
    // would compare equal, and would lead to a call through null.
    if (tabBar && top == tabBar)
        return tabBar->prefersStatusBarHidden();
    // In the tab interface a timeline or a detail on top of the stack, or no screen at all, ends
    // here.
    return true;
}

platform::StatusBarStyle TSNanoRootStatus::phoneStatusBarStyle() const
{
    const auto navigation = host_.nanoNavigationController();
    const std::shared_ptr<TSNanoViewController> top = navigation ? navigation->top() : nullptr;
    const auto tabBar = host_.existingTabBarController();
    // The same test as for hiding, so the tab bar's own style counts just where its own hiding
    // does; elsewhere the style is light, even while the bar is hidden.
    if (canBleedIntoStatusBar() && tabBar && top == tabBar)
        return tabBar->preferredStatusBarStyle();
    return platform::StatusBarStyle::LightContent;
}

void TSNanoRootStatus::setNeedsStatusBarAppearanceUpdate()
{
    auto& application = platform::Application::shared();
    application.setStatusBarHidden(prefersStatusBarHidden(), true);
    application.setStatusBarStyle(phoneStatusBarStyle());
}

void TSNanoRootStatus::updateStatusBarAppearanceAnimated(bool animated)
{
    // Outside the tab interface this does nothing, whereas setNeedsStatusBarAppearanceUpdate()
    // sets the bar in either interface.
    if (!canBleedIntoStatusBar())
        return;
    if (animated)
        platform::View::animate(kStatusBarAppearanceDuration, [weak = weakFrom(this)] {
            // The weak reference keeps the animation from prolonging this object's life; if it has
            // gone, the bar is left as it is.
            if (auto self = weak.lock())
                self->setNeedsStatusBarAppearanceUpdate();
        });
    else
        setNeedsStatusBarAppearanceUpdate();
}

// --- The image-loading label -------------------------------------------------------------------------

void TSNanoRootStatus::installDebugImageLoadingLabel()
{
    const auto container = host_.containerView();
    // Runs again with every notification, so an existing label ends it here. Without a container
    // or internal testing nothing is made, and a later call tries again.
    if (debugImageLoadingLabel_ || !container || !TSPreferences::sharedInstance()->isInternalTesting())
        return;
    debugImageLoadingLabel_ = platform::Label::create(platform::Rect());
    debugImageLoadingLabel_->setFont(defaultFontOfSize(12, 3));
    debugImageLoadingLabel_->setBackgroundColor(TSColorPalette::tessaryLinkColor());
    debugImageLoadingLabel_->setNumberOfLines(0);
    debugImageLoadingLabel_->setTextColor(platform::Color::white(1));
    debugImageLoadingLabel_->setAutoresizingMask(
        platform::AutoresizingFlexibleLeftMargin | platform::AutoresizingFlexibleTopMargin);
    // Stays hidden until a notification has given it text and a frame.
    debugImageLoadingLabel_->setHidden(true);
    container->addSubview(debugImageLoadingLabel_);
}

// One paragraph for each load, headed by the item's title where the image has one. Key a with an
// item titled Moon and key b without an item give "Moon:", "a", an empty line, then "b". A value
// that is not a dictionary gives an empty text.
QString TSNanoRootStatus::imageLoadingStatusText(const platform::Value& loads)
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

void TSNanoRootStatus::imageLoaderStatusDidChange(const platform::Notification& notification)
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
    // The text must be set and fitted before the height is read. Only the height is kept: bounds
    // of 320 by 568 and a height of 60 give a full-width frame at y 508.
    debugImageLoadingLabel_->sizeToFit();
    const platform::Rect bounds = host_.rootView()->bounds();
    const float height = debugImageLoadingLabel_->frame().size.height;
    debugImageLoadingLabel_->setFrame(
        platform::Rect(0, bounds.size.height - height, bounds.size.width, height));
    debugImageLoadingLabel_->setHidden(false);
}
