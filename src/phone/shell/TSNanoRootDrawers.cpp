// TSNanoRootViewController: the contents drawer and the one pan that drags it or the top screen.
#include "TSNanoRootViewController.h"

#include "TSNanoNavigationController.h"

#include "flip/TSFlipViewController.h"
#include "foundation/TSPreferences.h"
#include "foundation/ViewUtility.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "platform/base/Clock.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "platform/graphics/Color.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Touch.h"
#include "platform/ui/View.h"
#include "usage/TSUsageLogger.h"
#include "user/TSUser.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr platform::ControlAction kPhoneRootHideTOCDrawer { "hideTOCDrawer" };
// The dimming is full once the floor has gone this share of the way.
constexpr float kPhoneDrawerFullDimmingShare = 0.65f;

// Moves the floor (and its veil) by the animations, holding touches off meanwhile, then runs done.
void phoneDrawerAnimate(
    bool animated, const std::function<void()>& animations, std::function<void(bool)> done)
{
    platform::Application::shared().beginIgnoringInteractionEvents();
    auto finished = [done = std::move(done)](bool finished) {
        platform::Application::shared().endIgnoringInteractionEvents();
        if (done)
            done(finished);
    };
    if (animated) {
        ts_animateWithDuration(TSNanoRootViewController::kDrawerDuration, animations, finished);
    } else {
        animations();
        finished(true);
    }
}

} // namespace

std::shared_ptr<platform::View> TSNanoRootViewController::mainFloor() const
{
    return navigation_ && navigation_->isViewLoaded() ? navigation_->view() : nullptr;
}

void TSNanoRootViewController::setMainFloorX(float x)
{
    auto floor = mainFloor();
    if (!floor)
        return;
    platform::Rect frame = floor->frame();
    frame.origin.x = x;
    floor->setFrame(frame);
    if (drawerOverlayView_) {
        platform::Rect overlay = drawerOverlayView_->frame();
        overlay.origin.x = x;
        drawerOverlayView_->setFrame(overlay);
    }
}

float TSNanoRootViewController::obscuredMainFloorFrameOriginXForDrawerType(std::uint32_t type)
{
    const float maxX = containerView_ ? containerView_->bounds().maxX() : 0;
    switch (type) {
    case kDrawerTOC:
        return maxX - kDrawerStripWidth;
    case kDrawerSearch:
        return kDrawerStripWidth - maxX;
    default:
        TS_ASSERTION_FAILURE(platform::format(
            QStringLiteral(
                "Attempted to determine obscured main floor position for an invalid drawer type %i."),
            std::int32_t(type)));
        return 0;
    }
}

void TSNanoRootViewController::prepareTOCDrawerForShow()
{
    if (!tocDrawerNavigationController_) {
        // The drawer holds the reader's sections; a pick there replaces the screen on top.
        drawerContents_ = std::make_shared<TSNanoContentsViewController>();
        drawerContents_->setDelegate(
            std::static_pointer_cast<TSNanoContentsViewControllerDelegate>(sharedFrom(this)));
        drawerContents_->setShowMenuButtonInCustomNavBar(false);
        tocDrawerNavigationController_ = std::make_shared<TSNanoDrawerNavigationController>();
        tocDrawerNavigationController_->pushViewController(drawerContents_, false);
    }
    if (auto user = TSUser::currentUser())
        drawerContents_->setSections(user->tocSectionsWithCoverStories());
    const platform::Rect bounds = containerView_->bounds();
    auto drawerView = tocDrawerNavigationController_->view();
    drawerView->setFrame(platform::Rect(
        bounds.origin.x, bounds.origin.y, bounds.size.width - kDrawerStripWidth, bounds.size.height));
    if (tocDrawerNavigationController_->parentViewController() != this)
        addChildViewController(tocDrawerNavigationController_);
    containerView_->insertSubview(drawerView, 0);
    tocDrawerNavigationController_->didMoveToParentViewController(this);
    if (quickSearch_ && quickSearch_->isPresented())
        temporarilyClipToBoundsAndDismissQuickSearchAnimated(false);
}

void TSNanoRootViewController::prepareDrawerOverlayForShow()
{
    if (drawerOverlayView_)
        return;
    if (!handles(kPhoneRootHideTOCDrawer))
        handle(kPhoneRootHideTOCDrawer, [this](platform::Control*) { hideTOCDrawer(); });
    auto floor = mainFloor();
    drawerOverlayView_ = std::make_shared<platform::Control>(floor ? floor->frame() : platform::Rect());
    drawerOverlayView_->setBackgroundColor(platform::Color());
    drawerOverlayView_->setAlpha(0);
    drawerOverlayView_->setAccessibilityLabel(QStringLiteral("drawerOverlay"));
    containerView_->addSubview(drawerOverlayView_);
}

void TSNanoRootViewController::showDrawer(
    std::uint32_t type, bool animated, std::function<void(bool)> completion)
{
    openDrawerType_ = type;
    const float x = obscuredMainFloorFrameOriginXForDrawerType(type);
    prepareDrawerOverlayForShow();
    // A tap on the strip of the screen still in view closes the drawer.
    drawerOverlayView_->removeTarget(
        this, kPhoneRootHideTOCDrawer.name(), platform::ControlEventTouchUpInside);
    drawerOverlayView_->addTarget(std::static_pointer_cast<platform::Responder>(sharedFrom(this)),
        kPhoneRootHideTOCDrawer, platform::ControlEventTouchUpInside);
    if (auto flip = topFlipViewController())
        flip->setFlipsToTop(false);
    auto weak = weakFrom(this);
    auto animations = [weak, x] {
        if (auto root = weak.lock()) {
            root->setMainFloorX(x);
            if (root->drawerOverlayView_)
                root->drawerOverlayView_->setAlpha(kDrawerOverlayAlpha);
        }
    };
    phoneDrawerAnimate(animated, animations, std::move(completion));
}

void TSNanoRootViewController::hideDrawer(
    std::uint32_t type, bool animated, std::function<void(bool)> completion)
{
    if (type != openDrawerType_ && type != panningDrawerType_)
        return;
    openDrawerType_ = kDrawerNone;
    auto weak = weakFrom(this);
    auto animations = [weak] {
        if (auto root = weak.lock()) {
            if (auto floor = root->mainFloor())
                floor->setFrame(root->containerView_->bounds());
            if (root->drawerOverlayView_) {
                root->drawerOverlayView_->setFrame(root->containerView_->bounds());
                root->drawerOverlayView_->setAlpha(0);
            }
        }
    };
    auto finished = [weak, completion = std::move(completion)](bool done) {
        if (auto root = weak.lock()) {
            // A drag that began again in the meantime keeps its overlay.
            if (root->drawerOverlayView_ && root->openDrawerType_ == kDrawerNone
                && root->panningDrawerType_ == kDrawerNone) {
                root->drawerOverlayView_->removeFromSuperview();
                root->drawerOverlayView_.reset();
            }
            if (auto flip = root->topFlipViewController())
                flip->setFlipsToTop(true);
        }
        if (completion)
            completion(done);
    };
    phoneDrawerAnimate(animated, animations, std::move(finished));
}

void TSNanoRootViewController::showTOCDrawerAnimated(bool animated, std::function<void(bool)> completion)
{
    TS_ASSERT_MAIN_THREAD();
    if (isShowingTOCDrawer() && panningDrawerType_ != kDrawerTOC)
        return;
    prepareTOCDrawerForShow();
    showDrawer(kDrawerTOC, animated, std::move(completion));
    if (auto logger = TSUsageLogger::sharedLogger())
        logger->logEventWithIdentifierLocally(QStringLiteral("tocDrawerShown"));
}

void TSNanoRootViewController::hideTOCDrawerAnimated(bool animated, std::function<void(bool)> completion)
{
    hideDrawer(kDrawerTOC, animated, [weak = weakFrom(this), completion = std::move(completion)](bool done) {
        auto root = weak.lock();
        if (root && root->tocDrawerNavigationController_ && root->openDrawerType_ != kDrawerTOC
            && root->panningDrawerType_ != kDrawerTOC) {
            auto drawer = root->tocDrawerNavigationController_;
            drawer->willMoveToParentViewController(nullptr);
            drawer->view()->removeFromSuperview();
            drawer->removeFromParentViewController();
        }
        if (completion)
            completion(done);
    });
}

// --- The pan -----------------------------------------------------------------------------------------

bool TSNanoRootViewController::gestureRecognizerShouldBeginForNanoNavigationController(
    platform::PanGestureRecognizer& pan)
{
    if (&pan != navStackPan_.get() || !navigation_)
        return false;
    const float vx = pan.velocityInView(view().get()).x;
    // To the right: the top screen goes back. The contents take no pan to the left: nothing lies
    // beyond them yet.
    if (vx > 0)
        return navigation_->stack().size() > 1;
    return false;
}

std::uint32_t TSNanoRootViewController::drawerToTrackForPanRecognizer(platform::PanGestureRecognizer& pan)
{
    if (&pan != navStackPan_.get())
        return kDrawerNone;
    const float vx = pan.velocityInView(view().get()).x;
    if (vx < 0 && isShowingTOCDrawer())
        return kDrawerTOC;
    return kDrawerNone;
}

bool TSNanoRootViewController::gestureRecognizerShouldBegin(platform::GestureRecognizer& recognizer)
{
    if (&recognizer != navStackPan_.get())
        return false;
    auto& pan = *navStackPan_;
    const platform::Point velocity = pan.velocityInView(view().get());
    const Controller top = navigation_ ? navigation_->top() : nullptr;
    if (std::fabs(velocity.x) <= std::fabs(velocity.y) || (top && !top->canRecognizeAppNavigationGestures()))
        return false;
    const bool stack = gestureRecognizerShouldBeginForNanoNavigationController(pan);
    const bool drawer = drawerToTrackForPanRecognizer(pan) != kDrawerNone;
    return stack || drawer;
}

bool TSNanoRootViewController::shouldReceiveTouch(platform::GestureRecognizer&, const platform::Touch& touch)
{
    if (touch.view() && touch.view()->isExclusiveTouch() && touch.view().get() != drawerOverlayView_.get())
        return false;
    const Controller top = navigation_ ? navigation_->top() : nullptr;
    return (!top || top->canRecognizeAppNavigationGestures()) && !isPopoverShown();
}

bool TSNanoRootViewController::shouldRecognizeSimultaneouslyWithGestureRecognizer(
    platform::GestureRecognizer& recognizer, platform::GestureRecognizer& other)
{
    if (&recognizer != navStackPan_.get())
        return true;
    auto* pan = dynamic_cast<platform::PanGestureRecognizer*>(&other);
    auto* scroll = pan ? dynamic_cast<platform::ScrollView*>(other.view()) : nullptr;
    if (!scroll)
        return false;
    // A scroll view at its left edge lets the back pan start beside its own pan.
    if (scroll->isScrollEnabled() && scroll->contentOffset().x > 0)
        return false;
    simultaneousPanGestureRecognizers_.push_back(platform::Object::weakFrom(&other));
    return true;
}

void TSNanoRootViewController::handlePan(platform::PanGestureRecognizer& pan)
{
    for (const auto& weak : std::exchange(simultaneousPanGestureRecognizers_, {}))
        if (auto other = weak.lock())
            TSNanoNavigationController::cancelGesture(*other);
    if (&pan != navStackPan_.get() || !navigation_)
        return;
    using State = platform::GestureRecognizerState;
    switch (pan.state()) {
    case State::Began:
        if (const std::uint32_t drawer = drawerToTrackForPanRecognizer(pan))
            beginTrackingDrawer(drawer, pan);
        else
            navigation_->beginTrackingTopViewControllerForPan(pan);
        break;
    case State::Changed:
        if (panningDrawerType_ != kDrawerNone)
            trackDrawerForPan(pan);
        else
            navigation_->trackTopViewControllerForPan(pan);
        break;
    case State::Ended:
    case State::Cancelled:
        if (panningDrawerType_ != kDrawerNone)
            endTrackingDrawerForPan(pan);
        else
            navigation_->endTrackingTopViewControllerForPan(pan);
        break;
    default:
        break;
    }
}

void TSNanoRootViewController::beginTrackingDrawer(std::uint32_t type, platform::PanGestureRecognizer&)
{
    panningDrawerType_ = type;
    if (type == kDrawerTOC)
        prepareTOCDrawerForShow();
    prepareDrawerOverlayForShow();
    auto floor = mainFloor();
    panningDrawerStartMainFloorFrameOriginX_ = floor ? floor->frame().origin.x : 0;
    panningDrawerStartTimeInterval_ = platform::Clock::current()->mediaTime();
}

bool TSNanoRootViewController::shouldAutocompleteDrawerSwipeForPan(platform::PanGestureRecognizer& pan)
{
    const platform::Point velocity = pan.velocityInView(view().get());
    const platform::Point translation = pan.translationInView(view().get());
    const bool far = std::fabs(velocity.x) > TSNanoNavigationController::kAutocompleteVelocity
        || std::fabs(translation.x) > TSNanoNavigationController::kAutocompleteDistance;
    return far
        && platform::Clock::current()->mediaTime() - panningDrawerStartTimeInterval_
        < TSNanoNavigationController::kAutocompleteTime;
}

void TSNanoRootViewController::trackDrawerForPan(platform::PanGestureRecognizer& pan)
{
    if (shouldAutocompleteDrawerSwipeForPan(pan)) {
        TSNanoNavigationController::cancelGesture(pan);
        return;
    }
    const float open = obscuredMainFloorFrameOriginXForDrawerType(panningDrawerType_);
    float x = panningDrawerStartMainFloorFrameOriginX_ + pan.translationInView(view().get()).x;
    x = open > 0 ? std::clamp(x, 0.0f, open) : std::clamp(x, open, 0.0f);
    setMainFloorX(x);
    if (drawerOverlayView_ && open != 0)
        drawerOverlayView_->setAlpha(
            std::min(1.0f, std::fabs(x / open / kPhoneDrawerFullDimmingShare)) * kDrawerOverlayAlpha);
}

bool TSNanoRootViewController::shouldOpenDrawerAfterPan(platform::PanGestureRecognizer& pan)
{
    const float open = obscuredMainFloorFrameOriginXForDrawerType(panningDrawerType_);
    auto floor = mainFloor();
    const float x = floor ? floor->frame().origin.x : 0;
    const float vx = pan.velocityInView(view().get()).x;
    if (vx < -TSNanoNavigationController::kDecisionVelocity)
        return open <= 0;
    if (vx > TSNanoNavigationController::kDecisionVelocity)
        return open > 0;
    return open != 0 && std::fabs(x / open) > 0.5f;
}

void TSNanoRootViewController::endTrackingDrawerForPan(platform::PanGestureRecognizer& pan)
{
    const bool open = shouldOpenDrawerAfterPan(pan);
    if (panningDrawerType_ == kDrawerTOC) {
        if (open)
            showTOCDrawer();
        else
            hideTOCDrawer();
    }
    panningDrawerType_ = kDrawerNone;
}
