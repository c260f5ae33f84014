/*
 * Presents and dismisses a lightbox by moving its view between a place below the root view and its
 * middle, while the veil behind it fades. The two members, lightbox and veil, are set together on
 * presenting and cleared together once a dismissal has finished; the lightbox member doubles as
 * the sign that one is shown. Button taps come in as a delegate call and lead to the next page or
 * to a dismissal.
 */
#include "TSNanoLightboxes.h"

#include "TSNanoLightboxesHost.h"

#include "app/TSRootViewController.h"
#include "notifications/TSLightboxViewController.h"
#include "phone/timeline/TSNanoTimelineHeaderView.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "platform/base/ThreadCheck.h"
#include "platform/graphics/Color.h"
#include "platform/layers/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "user/TSUser.h"

#include <cmath>

namespace {

// Whole points, or half points on a screen of scale 2 and more.
float phoneLightboxRound(float value)
{
    // 22.3 becomes 22.5 on a screen of scale 2 (44.6 rounds to 45, then halves) and 22 on a screen
    // of scale 1.
    return platform::Screen::mainScreen().scale() > 1.5f ? std::round(value * 2) / 2 : std::round(value);
}

} // namespace

std::shared_ptr<TSNanoLightboxes> TSNanoLightboxes::create(TSNanoLightboxesHost& host)
{
    return std::make_shared<TSNanoLightboxes>(Key(), host);
}

TSNanoLightboxes::TSNanoLightboxes(Key, TSNanoLightboxesHost& host)
    : host_(host)
{
}

TSNanoLightboxes::~TSNanoLightboxes() = default;

bool TSNanoLightboxes::tryShowFirstLaunchLightbox()
{
    TS_ASSERT_MAIN_THREAD();
    if (!host_.shouldShowWelcomeLightbox())
        return false;
    auto lightbox = TSLightboxViewController::welcomeLightboxViewControllerWithDelegate(
        std::static_pointer_cast<TSLightboxViewControllerDelegate>(sharedFrom(this)));
    lightbox->tryStartLogging();
    presentLightboxViewController(lightbox, true);
    if (const auto user = TSUser::currentUser())
        user->setFirstLaunchLightboxAlreadyShown(true);
    return true;
}

void TSNanoLightboxes::presentLightboxViewController(
    const std::shared_ptr<platform::ViewController>& lightbox, bool animated)
{
    presentLightboxViewController(lightbox, animated, kWidth, kHeight);
}

void TSNanoLightboxes::presentLightboxViewController(
    const std::shared_ptr<platform::ViewController>& lightbox, bool, float width, float height)
{
    TS_ASSERT_MAIN_THREAD();
    // A second lightbox while one is shown is ignored: the first stays.
    if (customPresentedViewController_ || !lightbox)
        return;
    const auto rootView = host_.rootView();
    // Recorded before any view is touched, so a present call made from within the steps below
    // meets the guard above.
    customPresentedViewController_ = lightbox;
    const platform::Rect frame = rootView->frame();
    // Centred in the root's bounds: with the default size in a root of 320 by 568, x is (320 -
    // 276) / 2 = 22 and y is (568 - 350) / 2 = 109.
    const float x = phoneLightboxRound((rootView->bounds().size.width - width) / 2);
    const float y = phoneLightboxRound((rootView->bounds().size.height - height) / 2);
    // Starts with its top edge at the root's lower edge but already at its final x, so the slide
    // is straight up.
    lightbox->view()->setFrame(platform::Rect(x, frame.origin.y + frame.size.height, width, height));
    lightbox->view()->layer()->setCornerRadius(4);
    fullscreenOverlayView_ = platform::View::create(rootView->bounds());
    fullscreenOverlayView_->setAlpha(0);
    fullscreenOverlayView_->setBackgroundColor(platform::Color::white(0, 0.5f));
    // The veil takes touches itself, which keeps them from the screens behind it.
    fullscreenOverlayView_->setUserInteractionEnabled(true);
    fullscreenOverlayView_->setExclusiveTouch(true);
    // Added before the lightbox, whose view then comes to lie above the veil.
    rootView->addSubview(fullscreenOverlayView_);
    host_.presentChildViewController(lightbox);
    // Always animated, as a lightbox is meant to be seen arriving.
    const auto view = lightbox->view();
    const auto overlay = fullscreenOverlayView_;
    // Holds the two views rather than this object, so the slide does not depend on the object
    // outliving it.
    platform::View::animate(kDuration, 0, {}, [view, overlay, x, y, width, height] {
        view->setFrame(platform::Rect(x, y, width, height));
        overlay->setAlpha(1);
    });
}

void TSNanoLightboxes::dismissLightboxViewControllerAnimated(bool animated, std::function<void()> completion)
{
    TS_ASSERT_MAIN_THREAD();
    const auto lightbox = customPresentedViewController_;
    if (!lightbox)
        return;
    const auto overlay = fullscreenOverlayView_;
    const auto view = lightbox->view();
    const platform::Rect rootFrame = host_.rootView()->frame();
    const auto animations = [view, overlay, rootFrame] {
        if (overlay)
            overlay->setAlpha(0);
        // Starts from the present frame and changes y alone, so x and size stay as they were,
        // whatever size the lightbox was presented with.
        platform::Rect frame = view->frame();
        frame.origin.y = rootFrame.origin.y + rootFrame.size.height;
        view->setFrame(frame);
    };
    // Weak, so a slide under way does not keep this object alive. The lightbox and veil are held
    // strongly instead, and are taken down even if the object has gone.
    const std::weak_ptr<TSNanoLightboxes> weak = std::static_pointer_cast<TSNanoLightboxes>(sharedFrom(this));
    auto finish = [weak, lightbox, overlay, completion = std::move(completion)](bool) {
        if (overlay)
            overlay->removeFromSuperview();
        lightbox->willMoveToParentViewController(nullptr);
        lightbox->view()->removeFromSuperview();
        lightbox->removeFromParentViewController();
        if (const auto self = weak.lock()) {
            // A second dismissal during the slide runs this step twice. Once the first has cleared
            // the members another lightbox may be shown, and the comparison keeps the late one
            // from clearing it.
            if (self->customPresentedViewController_ == lightbox) {
                self->customPresentedViewController_.reset();
                self->fullscreenOverlayView_.reset();
            }
        }
        // Called last, with the members already cleared, so it can present another lightbox at
        // once.
        if (completion)
            completion();
    };
    if (animated) {
        platform::View::animate(kDuration, 0, {}, animations, std::move(finish));
    } else {
        // Without animation both steps run within this call, and the completion has been called
        // when it returns.
        animations();
        finish(true);
    }
}

std::shared_ptr<platform::ViewController> TSNanoLightboxes::customViewControllerForIdentifier(
    TSLightboxViewController&, const QString&)
{
    return nullptr;
}

void TSNanoLightboxes::lightboxViewControllerDidTapButtonWithTitle(
    TSLightboxViewController& lightbox, const QString& titleKey)
{
    // Both objects are held for the whole call, since the host or the dismissal below may let go
    // of them while the lightbox is still in use.
    auto self = sharedFrom(this);
    auto keep = std::static_pointer_cast<TSLightboxViewController>(sharedFrom(&lightbox));
    using Buttons = TSLightboxViewControlling;
    if (titleKey == Buttons::kButtonNext) {
        lightbox.advanceToNextPage();
    } else if (titleKey == Buttons::kButtonSignUpTitle || titleKey == Buttons::kButtonSignUpCreateAccount
        || titleKey == Buttons::kButtonSignUp) {
        lightbox.tryFinishLoggingWithExitPath(QStringLiteral("createAccount"));
        host_.presentTessaryAccountSetupViewWithContextString(
            TSRootViewController::tessaryAccountSetupContextStringForLightboxIdentifier(
                lightbox.identifier()),
            lightbox.identifier());
        dismissLightboxViewControllerAnimated(true);
    } else {
        // Any title not matched above, known or not, counts as a cancel and closes the lightbox.
        lightbox.tryFinishLoggingWithExitPath(QStringLiteral("cancel"));
        dismissLightboxViewControllerAnimated(true);
    }
}

void TSNanoLightboxes::showFirstFlipMagazinesHint()
{
    // Marked due before the attempt, so that when no timeline header is there yet a later call can
    // still show the hint.
    host_.setShouldShowFirstFlipMagazinesHint(true);
    tryShowFirstFlipMagazinesHint();
}

void TSNanoLightboxes::tryShowFirstFlipMagazinesHint()
{
    const auto timeline = host_.topTimelineViewController();
    auto* header = timeline ? timeline->headerView() : nullptr;
    if (!host_.shouldShowFirstFlipMagazinesHint() || !header)
        return;
    // The header knows which of its controls each hint points at.
    header->tryShowHintWithTag(QStringLiteral("firstFlipDrawer"));
    header->tryShowHintWithTag(QStringLiteral("firstFlipContentGuide"));
    host_.setShouldShowFirstFlipMagazinesHint(false);
}
