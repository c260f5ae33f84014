/*
 * Decides, touch by touch, whether a sideways drag over an open item turns the page or stays with
 * the content, and drives the root's fold through the host. The delegate questions come first and
 * can turn a touch away before any pan exists. A pan that begins records the view it hit and what
 * the scroll views around that view could still do; each later change is measured against that
 * record. While moving it can start or steer a fold, and when it ends it can queue a flip instead.
 * The host is held by reference and must outlive this object.
 */
#include "pad/root/TSPadRootPanGestures.h"

#include "foundation/ScrollViewUtility.h"
#include "foundation/TSMediaControlMarking.h"
#include "foundation/ViewUtility.h"
#include "pad/items/TSEmbeddedWebItemView.h"
#include "pad/items/TSItemView.h"
#include "pad/root/TSPadRootPanGesturesHost.h"
#include "platform/base/Clock.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/Application.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/Touch.h"
#include "platform/ui/WebView.h"

#include <cmath>

using platform::GestureRecognizer;
using platform::GestureRecognizerState;
using platform::Point;

namespace {

// Each name ties a handler registered with handle() to the addTarget call that uses the same
// constant; the two must match for a recognizer to reach its handler.
constexpr platform::GestureAction kHandlePan { "handlePan:" };
constexpr platform::GestureAction kHandleLongPress { "handleLongPress:" };
constexpr platform::GestureAction kHandleOneFingerSwipeDown { "handleOneFingerSwipeDown:" };

// The start of a pan and the time since then are both read from this clock, so their difference is
// a true duration in seconds.
double panNow()
{
    return platform::Clock::current()->mediaTime();
}

// The scroll views around a view, the view itself not counted.
std::vector<platform::ScrollView*> scrollViewsAbove(const platform::View* view)
{
    return ancestorViewsOfClass<platform::ScrollView>(view);
}

// An empty list gives false, so a pan over content without scroll views is held back in neither
// direction.
bool anyCanScroll(const std::vector<platform::ScrollView*>& scrollViews, std::int32_t direction)
{
    for (auto* scrollView : scrollViews) {
        if (ts_canScrollInDirection(scrollView, direction))
            return true;
    }
    return false;
}

// The sign of the travel decides, not the velocity: a pan that ends at +45 while moving left is
// still a backward flip. Zero counts as forward.
std::int32_t directionForTranslation(Point translation)
{
    return translation.x > 0 ? TSPadRootPanGestures::kFlipDirectionBackward
                             : TSPadRootPanGestures::kFlipDirectionForward;
}

// Only an embedded web item can refuse a flip; for other item views the cast gives null and the
// answer is yes.
bool itemViewCanFlip(const TSItemView& view)
{
    auto* web = dynamic_cast<const TSEmbeddedWebItemView*>(&view);
    return !web || web->canFlip();
}

} // namespace

std::shared_ptr<TSPadRootPanGestures> TSPadRootPanGestures::create(TSPadRootPanGesturesHost& host)
{
    return std::make_shared<TSPadRootPanGestures>(Key(), host);
}

TSPadRootPanGestures::TSPadRootPanGestures(Key, TSPadRootPanGesturesHost& host)
    : host_(host)
{
}

TSPadRootPanGestures::~TSPadRootPanGestures()
{
    // The recognizers stay with the views, which may outlive this object: they must not ask a
    // delegate that is gone.
    for (GestureRecognizer* recognizer : { static_cast<GestureRecognizer*>(panRecognizer_.get()),
             static_cast<GestureRecognizer*>(longPressRecognizer_.get()) }) {
        // Both pointers are null when prepareGestureRecognizers never ran. The swipe is absent
        // from the list because it is never given a delegate.
        if (recognizer)
            recognizer->setDelegate(nullptr);
    }
}

void TSPadRootPanGestures::prepareGestureRecognizers()
{
    TS_ASSERT_MAIN_THREAD();
    // The pan recognizer doubles as the mark that setup has run, so a second call neither
    // registers handlers nor attaches recognizers again.
    if (panRecognizer_)
        return;
    handle(kHandlePan, [this](GestureRecognizer& r) {
        if (auto* pan = dynamic_cast<platform::PanGestureRecognizer*>(&r))
            handlePan(*pan);
    });
    handle(kHandleLongPress, [this](GestureRecognizer& r) {
        // A long press is dropped while the application ignores interaction events, the same rule
        // handlePan applies to itself.
        if (platform::Application::shared().isIgnoringInteractionEvents())
            return;
        if (auto* press = dynamic_cast<platform::LongPressGestureRecognizer*>(&r))
            host_.handleLongPress(*press);
    });
    handle(kHandleOneFingerSwipeDown, [this](GestureRecognizer& r) {
        if (auto* swipe = dynamic_cast<platform::SwipeGestureRecognizer*>(&r))
            host_.handleOneFingerSwipeDown(*swipe);
    });

    // Targets and delegate are handed over as shared pointers to this object, so it must already
    // be owned by one. That is why setup is a separate step after create() and not part of the
    // constructor.
    auto self = std::static_pointer_cast<platform::Responder>(sharedFrom(this));
    auto delegate = std::static_pointer_cast<platform::GestureRecognizerDelegate>(sharedFrom(this));
    auto container = host_.containerView();

    panRecognizer_ = std::make_shared<platform::PanGestureRecognizer>();
    panRecognizer_->setMaximumNumberOfTouches(1);
    panRecognizer_->addTarget(self, kHandlePan);
    panRecognizer_->setDelegate(delegate);

    longPressRecognizer_ = std::make_shared<platform::LongPressGestureRecognizer>();
    longPressRecognizer_->setMinimumPressDuration(kLongPressDuration);
    longPressRecognizer_->setCancelsTouchesInView(true);
    longPressRecognizer_->addTarget(self, kHandleLongPress);
    longPressRecognizer_->setDelegate(delegate);

    oneFingerSwipeDownRecognizer_ = std::make_shared<platform::SwipeGestureRecognizer>();
    oneFingerSwipeDownRecognizer_->setDirection(platform::SwipeDirectionDown);
    oneFingerSwipeDownRecognizer_->setNumberOfTouchesRequired(1);
    oneFingerSwipeDownRecognizer_->addTarget(self, kHandleOneFingerSwipeDown);

    // The container has to exist by the first call: the guard at the top makes later calls return
    // before they get here.
    if (container) {
        container->addGestureRecognizer(panRecognizer_);
        container->addGestureRecognizer(longPressRecognizer_);
    }
    if (auto root = host_.view())
        root->addGestureRecognizer(oneFingerSwipeDownRecognizer_);
    // Gives the new swipe its first enabled state, which from then on changes only through this
    // method.
    updateComposeGestureRecognizers();
}

void TSPadRootPanGestures::updateComposeGestureRecognizers()
{
    // The state is a snapshot of the host's answer, so this must be called again whenever a
    // compose view appears or goes away. Before setup there is no recognizer and the call does
    // nothing.
    if (oneFingerSwipeDownRecognizer_)
        oneFingerSwipeDownRecognizer_->setEnabled(host_.hasComposeView());
}

// --- Delegate questions ----------------------------------------------------------------------------

bool TSPadRootPanGestures::shouldReceiveTouch(GestureRecognizer& recognizer, const platform::Touch& touch)
{
    auto touched = touch.view();
    // The long press is settled by the tile alone and returns here, so the exclusions below, such
    // as exclusive touch or a fullscreen web view, do not apply to it.
    if (&recognizer == longPressRecognizer_.get())
        return host_.canDragSectionButton(touched.get()) || host_.canRemoveSectionButton(touched.get());

    if ((touched && touched->isExclusiveTouch()) || host_.hasFullscreenWebView())
        return false;
    // Media controls take sideways drags themselves (position and volume sliders).
    if (nearestAncestorViewOfProtocol<TSMediaControlMarking>(touched.get()))
        return false;
    if (&recognizer == panRecognizer_.get()) {
        // A carousel scrolled somewhere in the middle wants every sideways drag.
        for (auto* scrollView : scrollViewsAbove(touched.get())) {
            // Only a scroll view that can move both ways is refused outright. One resting at an
            // end is let through, and shouldBeginFlip later refuses just the direction it can
            // still scroll.
            if (ts_canScrollInDirection(scrollView, TSScrollDirectionLeft)
                && ts_canScrollInDirection(scrollView, TSScrollDirectionRight))
                return false;
        }
    }
    return true;
}

bool TSPadRootPanGestures::gestureRecognizerShouldBegin(GestureRecognizer& recognizer)
{
    // These two conditions stop the pan and the long press alike, since both use this delegate.
    if (host_.hasDragSectionButton() || host_.isContentGuideVisible())
        return false;
    // The pan works only over an open item. The long press goes on, because the tiles it lifts
    // belong to the pages.
    if (&recognizer == panRecognizer_.get() && !host_.selectedItemView())
        return false;
    // A gesture already under way on the selected page keeps the touch; the root's own recognizers
    // do not start beside it.
    if (auto page = host_.selectedPageView()) {
        for (const auto& base : page->gestureRecognizers()) {
            auto* other = dynamic_cast<GestureRecognizer*>(base.get());
            if (other
                && (other->state() == GestureRecognizerState::Began
                    || other->state() == GestureRecognizerState::Changed))
                return false;
        }
    }
    return true;
}

bool TSPadRootPanGestures::shouldRecognizeSimultaneouslyWithGestureRecognizer(
    GestureRecognizer& recognizer, GestureRecognizer& other)
{
    // From this side, only the pan ever agrees to share a touch.
    if (&recognizer != panRecognizer_.get())
        return false;
    // Scroll views keep tracking while the root decides whether the pan is a flip.
    if (dynamic_cast<platform::PanGestureRecognizer*>(&other))
        return true;
    // A web view's long press may run along with the pan only while the open item is showing a
    // magazine; in other cases it is not allowed to share.
    if (dynamic_cast<platform::LongPressGestureRecognizer*>(&other)) {
        auto open = host_.selectedItemView();
        auto* otherView = other.view();
        const bool inWebView = otherView && nearestAncestorViewOfClass<platform::WebView>(otherView);
        return inWebView && open && open->isShowingMagazine();
    }
    return false;
}

// --- The decision ------------------------------------------------------------------------------------

bool TSPadRootPanGestures::shouldBeginFlip(Point location, Point translation, Point velocity,
    platform::View* atopView, const platform::View& containerView, bool isPendingFlip) const
{
    const float tx = translation.x;
    const float ty = translation.y;
    // A finished pan may qualify by speed alone: 10 points of travel at 350 passes, as 350 is
    // above 300. A pan in progress needs more than 3 points and its speed is ignored.
    const bool base = isPendingFlip
        ? (std::fabs(tx) > kPendingFlipDistance || std::fabs(velocity.x) > kPendingFlipSpeed)
        : std::fabs(tx) > kPanningFlipDistance;

    // The flags are gathered over all the nested scroll views, so one zoomable or vertically
    // active view anywhere above the touch is enough to bring in the stricter tests.
    bool anyScrollEnabled = false;
    bool anyVerticallyActive = false;
    bool anyCanZoom = false;
    for (auto* scrollView : scrollViewsAbove(atopView)) {
        anyScrollEnabled = anyScrollEnabled || scrollView->isScrollEnabled();
        anyVerticallyActive = anyVerticallyActive || ts_canScrollInDirection(scrollView, TSScrollDirectionUp)
            || ts_canScrollInDirection(scrollView, TSScrollDirectionDown)
            || scrollView->alwaysBounceVertical();
        anyCanZoom = anyCanZoom || ts_canZoom(scrollView);
    }
    // With no scroll view around the touch, or only disabled ones, nothing competes for the drag
    // and the distance or speed test alone decides.
    if (!anyScrollEnabled)
        return base;
    if (!base)
        return false;
    // The scroll view under the finger gets a pan it can still follow.
    if (tx > 0 && panStartCanScrollLeft_)
        return false;
    if (tx < 0 && panStartCanScrollRight_)
        return false;
    // What remains here scrolls at most sideways and has no room left in this direction, so no
    // edge or slope test is needed.
    if (!anyVerticallyActive && !anyCanZoom)
        return true;

    // Location minus translation gives back the starting x. In a container 768 wide, a pan now at
    // 700 with tx -30 began at 730, which is 38 from the right edge it pulls and so inside the 88
    // zone. Its 30 points exceed 20, and with ty 15 the slope of 0.5 is below 0.8, so it flips.
    const float startX = location.x - tx;
    const float edgeDistance = tx > 0 ? startX : containerView.bounds().size.width - startX;
    const float edgeZone = anyCanZoom ? kZoomableEdgeZone : kEdgeZone;
    // A pan that starts near the edge it pulls is a page turn even when short and a little steep;
    // further in, it must be long and flat so that reading and zooming keep their drags.
    const float slope = std::fabs(ty / tx);
    if (edgeDistance < edgeZone)
        return std::fabs(tx) > kEdgeFlipDistance && slope < kEdgeFlipSlope;
    // Had the same pan begun 100 points from the edge, its 30 points would fall short of 50. At 60
    // points of travel it flips only if it strays less than 18 points vertically. When tx is 0,
    // which a fast finished pan can reach, the distance test is already false and the slope is not
    // used.
    return std::fabs(tx) > kInteriorFlipDistance && slope < kInteriorFlipSlope;
}

void TSPadRootPanGestures::recordPanStartAtView(std::shared_ptr<platform::View> hitView)
{
    panStartHitView_ = std::move(hitView);
    panStartTimeInterval_ = panNow();
    panStartCanScrollLeft_ = false;
    panStartCanScrollRight_ = false;
    // Reads the member because hitView was moved from above. The scroll views are asked now, at
    // the start, since they track the same finger and their position will have changed by the time
    // a flip is decided.
    const auto scrollViews = scrollViewsAbove(panStartHitView_.get());
    panStartCanScrollLeft_ = anyCanScroll(scrollViews, TSScrollDirectionLeft);
    panStartCanScrollRight_ = anyCanScroll(scrollViews, TSScrollDirectionRight);
}

void TSPadRootPanGestures::handlePan(platform::PanGestureRecognizer& recognizer)
{
    TS_ASSERT_MAIN_THREAD();
    if (platform::Application::shared().isIgnoringInteractionEvents())
        return;
    auto container = host_.containerView();
    if (!container)
        return;
    const Point location = recognizer.locationInView(container.get());
    const Point translation = recognizer.translationInView(container.get());
    const Point velocity = recognizer.velocityInView(container.get());

    switch (recognizer.state()) {
    case GestureRecognizerState::Began: {
        // The hit test can find nothing; the start is then recorded with a null view, which also
        // replaces whatever the last pan left.
        platform::View* hit = container->hitTest(location, nullptr);
        recordPanStartAtView(hit ? sharedFrom(hit) : nullptr);
        break;
    }
    case GestureRecognizerState::Changed:
        // While a fold exists no second one is started. A fold that follows the finger is updated,
        // and one that animates by itself lets the moves pass until the pan ends.
        if (host_.hasFlipView()) {
            if (host_.isFlipViewPanning())
                host_.updateFlipViewWithPanRecognizer(recognizer);
            break;
        }
        if (shouldBeginFlip(location, translation, velocity, panStartHitView_.get(), *container, false)) {
            const auto direction = directionForTranslation(translation);
            auto target = direction == kFlipDirectionBackward ? host_.previousViewForFlipping()
                                                              : host_.nextViewForFlipping();
            auto open = host_.selectedItemView();
            // With no item open there is nothing to refuse and the flip begins. A web item that
            // refuses leaves the pan running, since the give-up branch below is not reached on
            // this pass.
            if (!open || itemViewCanFlip(*open))
                host_.beginFlipToView(target, location, direction);
        } else if (panNow() - panStartTimeInterval_ > kPanGiveUpInterval && recognizer.isEnabled()) {
            // Too slow to be a page turn: cancel it and leave the touch to the content.
            recognizer.setEnabled(false);
            // Enabled again at once, so that the next touch can start a new pan; left disabled,
            // the recognizer would never turn another page.
            recognizer.setEnabled(true);
        }
        break;
    case GestureRecognizerState::Ended:
    case GestureRecognizerState::Cancelled:
        if (host_.hasFlipView() && host_.isFlipViewPanning()) {
            host_.flipViewPanEnded();
        } else if (recognizer.state() == GestureRecognizerState::Ended
            && shouldBeginFlip(location, translation, velocity, panStartHitView_.get(), *container, true)) {
            host_.addPendingFlipFromDirection(directionForTranslation(translation));
            host_.tryPerformPendingFlipIgnoringTimeInterval(false);
        }
        // Lets go of the view so that a finished pan does not keep it alive. The two scroll flags
        // stay until the next pan begins and overwrites them.
        panStartHitView_.reset();
        break;
    default:
        break;
    }
}
