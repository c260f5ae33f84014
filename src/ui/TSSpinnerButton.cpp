/*
 * Swaps a button's icon for an activity indicator while work on its context object is under way.
 * The start and stop notifications, or direct calls, lead to startSpinner and stopSpinner, which
 * exchange the normal-state icon and flip showSpinny_. Changing that flag requests a layout, and
 * layoutSubviews then creates or removes the indicator and locks or unlocks user interaction.
 * TSBadgeButton is a separate button that just presets its look and touch settings.
 */
#include "ui/TSSpinnerButton.h"

#include "foundation/ViewUtility.h"
#include "layout/text/FontUtility.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"

TSSpinnerButton::TSSpinnerButton(const platform::Rect& frame)
    : TSButton(frame)
{
    setAdjustsImageWhenHighlighted(false);
    auto& center = platform::NotificationCenter::defaultCenter();
    // The sender filter is left empty and shouldHandleNotification compares with the context at
    // delivery, so a context set or replaced after construction still counts.
    startToken_ = center.addObserver(TSStartSpinnerNotification, {}, [this](const platform::Notification& n) {
        if (shouldHandleNotification(n))
            startSpinner();
    });
    stopToken_ = center.addObserver(TSStopSpinnerNotification, {}, [this](const platform::Notification& n) {
        if (shouldHandleNotification(n))
            stopSpinner();
    });
}

TSSpinnerButton::~TSSpinnerButton() = default;

// Without a context the button ignores the notification.
bool TSSpinnerButton::shouldHandleNotification(const platform::Notification& notification) const
{
    return context() && notification.senderIdentity() == platform::SenderIdentity(context().get());
}

void TSSpinnerButton::startSpinner()
{
    // A second start while spinning keeps the icon put aside by the first.
    if (showSpinny_)
        return;
    controlStateNormalImage_ = imageForState(platform::ControlStateNormal);
    // The icon is cleared before the flag is set and through the base setter, so this null is not
    // recorded as the icon to restore.
    Button::setImage(nullptr, platform::ControlStateNormal);
    setShowSpinny(true);
}

void TSSpinnerButton::stopSpinner()
{
    if (!showSpinny_)
        return;
    Button::setImage(controlStateNormalImage_, platform::ControlStateNormal);
    setShowSpinny(false);
}

void TSSpinnerButton::setShowSpinny(bool show)
{
    if (show == showSpinny_)
        return;
    showSpinny_ = show;
    setNeedsLayout();
}

void TSSpinnerButton::setImage(std::shared_ptr<platform::Image> image, platform::ControlStates state)
{
    // Passed as a copy, since the pointer may be moved from below.
    Button::setImage(image, state);
    // While spinning, the new icon is the one restored when the spinner stops.
    if (state == platform::ControlStateNormal && showSpinny_)
        controlStateNormalImage_ = std::move(image);
}

void TSSpinnerButton::layoutSubviews()
{
    TSButton::layoutSubviews();
    if (showSpinny_) {
        if (!spinner_) {
            spinner_ = std::make_shared<platform::ActivityIndicatorView>(
                platform::ActivityIndicatorViewStyle::Gray);
            spinner_->setHidesWhenStopped(true);
            spinner_->setAutoresizingMask(platform::AutoresizingFlexibleLeftMargin
                | platform::AutoresizingFlexibleRightMargin | platform::AutoresizingFlexibleTopMargin
                | platform::AutoresizingFlexibleBottomMargin);
            addSubview(spinner_);
            spinner_->sizeToFit();
            // Read once, when the spinner is created; on a later pass it would read back the false
            // set on the next line.
            interactionBeforeSpinner_ = isUserInteractionEnabled();
            setUserInteractionEnabled(false);
        }
        centerHorizontally(spinner_.get());
        centerVertically(spinner_.get());
        spinner_->startAnimating();
    } else if (spinner_) {
        spinner_->stopAnimating();
        spinner_->removeFromSuperview();
        spinner_.reset();
        // Only the spinner's own lock is lifted: a button its owner disabled stays disabled.
        setUserInteractionEnabled(interactionBeforeSpinner_);
    }
}

TSBadgeButton::TSBadgeButton(const platform::Rect& frame)
    : TSButton(frame)
{
    titleLabel()->setFont(defaultFontOfSize(14, 2));
    setContentEdgeInsets(platform::EdgeInsets(0, 4, 0, 4));
    // Negative insets widen the touch area beyond the pill: one 20 high takes touches over 44, 12
    // more above and below.
    setHitInsets(platform::EdgeInsets(-12, -5, -12, -5));
    setShowHighlightDelay(0);
    setUseHighlightView(true);
}
