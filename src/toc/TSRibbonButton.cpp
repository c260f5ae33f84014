/*
 * Runs a button that answers taps and swipes and has two kinds of motion. A bounce plays keyframes
 * on the layer's horizontal position and ends where it began, while a slide changes the frame's
 * origin and stays there until an opposite slide undoes it. Slides can also be requested through
 * responder actions, and a swipe is turned into the control event of a tap, so listeners need only
 * one handler.
 */
#include "toc/TSRibbonButton.h"

#include "guide/TSAddMoreFullscreenController.h"

#include "foundation/ImageUtility.h"
#include "foundation/TSStringManager.h"
#include "foundation/ViewUtility.h"
#include "platform/layers/KeyframeAnimation.h"
#include "platform/layers/Layer.h"
#include "platform/layers/TimingFunction.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "ui/TSDeviceIdiom.h"

#include <cmath>

namespace {

constexpr platform::GestureAction kHandleSwipe { "handleSwipe:" };
constexpr float kFirstDip = -16;
constexpr float kDipDecay = 0.6f;
constexpr float kSmallestDip = 8;

} // namespace

TSRibbonButton::TSRibbonButton(const platform::Rect& frame, bool)
    : TSButton(frame)
{
    setHitInsets(platform::EdgeInsets(-16, -16, -16, 0));
    handle(kHandleSwipe, [this](platform::GestureRecognizer&) { handleSwipe(); });
    handle(kTSSlideRibbonLeftAnimated, [this](bool animated) { slideRibbonLeftAnimated(animated); });
    handle(kTSSlideRibbonRightAnimated, [this](bool animated) { slideRibbonRightAnimated(animated); });
    if (!TSIsPhoneIdiom()) {
        setBackgroundImage(
            ts_imageNamed(QStringLiteral("icon-ribbon-opaque-bouncy.png")), platform::ControlStateNormal);
        setBackgroundImage(ts_imageNamed(QStringLiteral("icon-ribbon-opaque-bouncy-down.png")),
            platform::ControlStateHighlighted);
    } else {
        setBackgroundImage(ts_imageNamed(QStringLiteral("icon-ribbon.png")), platform::ControlStateNormal);
    }
    auto* strings = TSStringManager::defaultManager().get();
    setAccessibilityLabel(strings->locStringForKey(QStringLiteral("CONTENT_GUIDE_AX_TITLE")));
}

TSRibbonButton::~TSRibbonButton() = default;

std::shared_ptr<TSRibbonButton> TSRibbonButton::create(const platform::Rect& frame, bool opaque)
{
    auto ribbon = std::make_shared<TSRibbonButton>(frame, opaque);
    if (!TSIsPhoneIdiom()) {
        // The recognizer's target is a shared pointer to the ribbon, which does not exist until
        // construction is over, so this cannot move into the constructor. On a phone swipe_ stays
        // null.
        ribbon->swipe_ = std::make_shared<platform::SwipeGestureRecognizer>();
        ribbon->swipe_->setDirection(platform::SwipeDirectionLeft);
        ribbon->swipe_->addTarget(std::static_pointer_cast<platform::Responder>(ribbon), kHandleSwipe);
        ribbon->addGestureRecognizer(ribbon->swipe_);
    }
    return ribbon;
}

void TSRibbonButton::handleSwipe()
{
    // A swipe on the ribbon opens the guide just as a tap does.
    sendActionsForControlEvents(platform::ControlEventTouchUpInside);
}

void TSRibbonButton::bounce()
{
    const float x = layer()->position().x;
    std::vector<platform::AnimatableValue> values { platform::AnimatableValue(x) };
    std::vector<platform::TimingFunction> timing;
    float dip = kFirstDip;
    // The first dip goes 16 points left and the next 9.6; 5.76 is under the limit and ends the
    // loop. That gives the values x, x - 16, x, x - 9.6, x and four curves, one for each step
    // between neighbours.
    do {
        values.emplace_back(x + dip);
        values.emplace_back(x);
        timing.push_back(platform::TimingFunction::easeOut());
        timing.push_back(platform::TimingFunction::easeIn());
        dip *= kDipDecay;
    } while (std::fabs(dip) > kSmallestDip);
    auto animation = platform::KeyframeAnimation::create(kBounceAnimationKey);
    animation->setValues(std::move(values));
    animation->setTimingFunctions(std::move(timing));
    animation->setDuration(kBounceDuration);
    layer()->addAnimation(animation, kBounceAnimationKey);
}

void TSRibbonButton::slideRibbon(std::int32_t delta, double duration, bool animated)
{
    // The move is relative to the present frame, so -6 followed by 6 returns to the start, while
    // two slides left add up to 12 points.
    const float x = frameOriginX(this) + static_cast<float>(delta);
    if (!animated) {
        setFrameOriginX(this, x);
        return;
    }
    platform::View::animate(duration, 0,
        platform::ViewAnimationOptionCurveLinear | platform::ViewAnimationOptionBeginFromCurrentState,
        [this, x] { setFrameOriginX(this, x); });
}
