/*
 * Slides the phone's main screen, called the floor here, sideways to uncover a contents drawer on
 * the left or a search drawer on the right, by a call or under the finger. One pan recognizer on
 * the root's view drives either a drawer or the navigation stack, and the choice made when the pan
 * begins holds until it ends. openDrawerType_ names the drawer that is shown and
 * panningDrawerType_ the one being dragged; the views are taken down only when neither claims
 * them. No drag works until installNavigationStackPan() has run with the root's view in place.
 */
#include "TSNanoRootDrawers.h"

#include "TSNanoNavigationController.h"
#include "TSNanoRootDrawersHost.h"
#include "TSNanoTOCViewController.h"

#include "flip/TSFlipViewController.h"
#include "foundation/TSPreferences.h"
#include "foundation/ViewUtility.h"
#include "notifications/TSNotificationPresentationManager.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "platform/base/Clock.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"
#include "platform/graphics/Color.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Touch.h"
#include "platform/ui/View.h"
#include "ui/TSNanoViewController.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageLogger.h"
#include "user/TSUser.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr platform::ControlAction kDrawersHideTOCDrawer { "hideTOCDrawer" };
constexpr platform::ControlAction kDrawersHideSearchDrawer { "hideSearchDrawer" };
// Read from the user defaults at each use and not kept, so a change counts from the next gesture
// or call.
const QString kDrawersSearchInDrawerKey = QStringLiteral("DebugPhoneSearchInDrawer");
constexpr std::int32_t kDrawersSimpleInterface = 1;
constexpr std::int32_t kDrawersTabInterface = 2;

// Without preferences the answer is 0, which is neither the simple nor the tab interface, so the
// switch on it takes its default branch.
std::int32_t drawersInterfaceType()
{
    const auto preferences = TSPreferences::sharedInstance();
    return preferences ? preferences->interfaceType() : 0;
}
constexpr platform::GestureAction kDrawersHandlePan { "handlePan:" };
// The dimming is full once the floor has gone this share of the way.
constexpr float kDrawersFullDimmingShare = 0.65f;

// Moves the floor (and its veil) by the animations, holding touches off meanwhile, then runs done.
void drawersAnimate(bool animated, const std::function<void()>& animations, std::function<void(bool)> done)
{
    // Each begin needs exactly one end, or the application stays deaf to touches. Both branches
    // below therefore finish through the same lambda.
    platform::Application::shared().beginIgnoringInteractionEvents();
    auto finished = [done = std::move(done)](bool finished) {
        // Touches come back before done runs, because done may start the next animation, as when
        // one drawer closes to let the other open, and that one makes its own begin and end pair.
        platform::Application::shared().endIgnoringInteractionEvents();
        if (done)
            done(finished);
    };
    if (animated) {
        ts_animateWithDuration(TSNanoRootDrawers::kDrawerDuration, animations, finished);
    } else {
        // Without animation everything happens before this function returns, done included, so
        // callers must have their state set before they call it.
        animations();
        finished(true);
    }
}

} // namespace

std::shared_ptr<TSNanoRootDrawers> TSNanoRootDrawers::create(TSNanoRootDrawersHost& host)
{
    return std::make_shared<TSNanoRootDrawers>(Key(), host);
}

TSNanoRootDrawers::TSNanoRootDrawers(Key, TSNanoRootDrawersHost& host)
    : host_(host)
{
}

// The recognizer is attached to the root's view and may outlive this object, so it must not keep
// asking it as its delegate.
TSNanoRootDrawers::~TSNanoRootDrawers()
{
    if (navStackPan_)
        navStackPan_->setDelegate(nullptr);
}

// Does its work once. Without a root view it changes nothing, so it can be called again when there
// is one.
void TSNanoRootDrawers::installNavigationStackPan()
{
    const auto rootView = host_.rootView();
    if (navStackPan_ || !rootView)
        return;
    handle(kDrawersHandlePan, [this](platform::GestureRecognizer& recognizer) {
        if (auto* pan = dynamic_cast<platform::PanGestureRecognizer*>(&recognizer))
            handlePan(*pan);
    });
    navStackPan_ = std::make_shared<platform::PanGestureRecognizer>();
    navStackPan_->setMaximumNumberOfTouches(1);
    navStackPan_->addTarget(sharedFrom(this), kDrawersHandlePan);
    navStackPan_->setDelegate(
        std::static_pointer_cast<platform::GestureRecognizerDelegate>(sharedFrom(this)));
    rootView->addGestureRecognizer(navStackPan_);
}

// Null until the stack's view is loaded, and asking does not load it. Callers have to check the
// result.
std::shared_ptr<platform::View> TSNanoRootDrawers::mainFloor() const
{
    const auto navigation = host_.nanoNavigationController();
    return navigation && navigation->isViewLoaded() ? navigation->view() : nullptr;
}

// The overlay gets the same x as the floor, so it keeps covering the floor, and with it the strip
// still in view, all through a drag or an animation. The other parts of both frames stay as they
// are.
void TSNanoRootDrawers::setMainFloorX(float x)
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

// Gives the floor's x when the drawer is fully open, and its sign tells the side: positive for the
// contents, negative for the search. In a container 320 wide with a strip of 40, say, the floor
// goes to 280 or to -280. The pan code relies on that sign.
float TSNanoRootDrawers::obscuredMainFloorFrameOriginXForDrawerType(std::uint32_t type)
{
    const auto container = host_.containerView();
    const float maxX = container ? container->bounds().maxX() : 0;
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
        // Callers take 0 as no way to go: trackDrawerForPan() then holds the floor at 0 and
        // shouldOpenDrawerAfterPan() skips its division.
        return 0;
    }
}

// Runs before the floor moves, both at the start of a drag and when the drawer is shown by a call.
// The controllers are built the first time and kept after the drawer closes.
void TSNanoRootDrawers::prepareTOCDrawerForShow()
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
    // The sections are set anew at each showing, as the drawer's controller is reused. Without a
    // current user it keeps the ones it had.
    if (auto user = TSUser::currentUser())
        drawerContents_->setSections(user->tocSectionsWithCoverStories());
    const platform::Rect bounds = host_.containerView()->bounds();
    auto drawerView = tocDrawerNavigationController_->view();
    // The drawer leaves the strip's width free on the right, where the floor's left edge stays
    // visible.
    drawerView->setFrame(platform::Rect(
        bounds.origin.x, bounds.origin.y, bounds.size.width - kDrawerStripWidth, bounds.size.height));
    // The drawer lies below the stack, so moving the floor is all it takes to uncover it.
    host_.insertChildViewControllerUnderStack(tocDrawerNavigationController_);
    if (host_.isQuickSearchPresented())
        host_.dismissQuickSearchAnimated(false);
}

// The overlay exists while a drawer is open, dragged or closing. One left from a drag is used
// again, so showing the drawer at the end of the drag goes on from the dimming reached.
void TSNanoRootDrawers::prepareDrawerOverlayForShow()
{
    if (drawerOverlayView_)
        return;
    // Both actions are registered together, so asking for one of them is enough. They stay
    // registered when the overlay is dropped and a later one is made.
    if (!handles(kDrawersHideTOCDrawer)) {
        handle(kDrawersHideTOCDrawer, [this](platform::Control*) { hideTOCDrawer(); });
        handle(kDrawersHideSearchDrawer, [this](platform::Control*) { hideSearchDrawer(); });
    }
    auto floor = mainFloor();
    drawerOverlayView_ = std::make_shared<platform::Control>(floor ? floor->frame() : platform::Rect());
    drawerOverlayView_->setBackgroundColor(platform::Color());
    // Starts invisible; trackDrawerForPan() raises the alpha with the finger and showDrawer() by
    // animation.
    drawerOverlayView_->setAlpha(0);
    drawerOverlayView_->setAccessibilityLabel(QStringLiteral("drawerOverlay"));
    host_.containerView()->addSubview(drawerOverlayView_);
}

void TSNanoRootDrawers::showDrawer(std::uint32_t type, bool animated, std::function<void(bool)> completion)
{
    // Set before the animation starts, so the completion of a hide still under way sees an open
    // drawer and leaves the overlay alone.
    openDrawerType_ = type;
    const float x = obscuredMainFloorFrameOriginXForDrawerType(type);
    prepareDrawerOverlayForShow();
    // A tap on the strip of the screen still in view closes the drawer.
    drawerOverlayView_->removeTarget(this, kDrawersHideTOCDrawer.name(), platform::ControlEventTouchUpInside);
    // The overlay may have been used before, so both actions are taken off first. Otherwise a tap
    // could fire twice or close the wrong drawer.
    drawerOverlayView_->removeTarget(
        this, kDrawersHideSearchDrawer.name(), platform::ControlEventTouchUpInside);
    drawerOverlayView_->addTarget(sharedFrom(this),
        type == kDrawerTOC ? kDrawersHideTOCDrawer : kDrawersHideSearchDrawer,
        platform::ControlEventTouchUpInside);
    // A tap on the status bar turns no page under a drawer; banners wait until it closes.
    if (auto flip = host_.topFlipViewController())
        flip->setFlipsToTop(false);
    if (const auto notifications = TSNotificationPresentationManager::sharedManager())
        notifications->dismiss();
    // The status bar overlay, the flip to top and the banners held back here are all given back in
    // the completion of hideDrawer().
    if (const auto timeline = host_.topTimelineViewController(); timeline && timeline->statusBarOverlay())
        timeline->statusBarOverlay()->hideOverlay(true);
    // The animation may run after this object is gone, so it holds it weakly and then does
    // nothing.
    auto weak = weakFrom(this);
    auto animations = [weak, x] {
        if (auto drawers = weak.lock()) {
            drawers->setMainFloorX(x);
            if (drawers->drawerOverlayView_)
                drawers->drawerOverlayView_->setAlpha(kDrawerOverlayAlpha);
        }
    };
    drawersAnimate(animated, animations, std::move(completion));
}

// Closes the drawer if it is open or being dragged. For another type it returns at once and
// completion is not run. A drag from the closed state passes only through panningDrawerType_,
// since openDrawerType_ is still kDrawerNone then.
void TSNanoRootDrawers::hideDrawer(std::uint32_t type, bool animated, std::function<void(bool)> completion)
{
    if (type != openDrawerType_ && type != panningDrawerType_)
        return;
    // Cleared before the animation, so the completion can tell whether a drawer was opened again
    // in the meantime: the type is then no longer kDrawerNone.
    openDrawerType_ = kDrawerNone;
    auto weak = weakFrom(this);
    auto animations = [weak] {
        if (auto drawers = weak.lock()) {
            // Closed means that the floor fills the container again, whatever x a drag left it at.
            const auto bounds = drawers->host_.containerView()->bounds();
            if (auto floor = drawers->mainFloor())
                floor->setFrame(bounds);
            if (drawers->drawerOverlayView_) {
                drawers->drawerOverlayView_->setFrame(bounds);
                drawers->drawerOverlayView_->setAlpha(0);
            }
        }
    };
    auto finished = [weak, completion = std::move(completion)](bool done) {
        if (auto drawers = weak.lock()) {
            // A drag that began again in the meantime keeps its overlay.
            if (drawers->drawerOverlayView_ && drawers->openDrawerType_ == kDrawerNone
                && drawers->panningDrawerType_ == kDrawerNone) {
                drawers->drawerOverlayView_->removeFromSuperview();
                drawers->drawerOverlayView_.reset();
            }
            if (auto flip = drawers->host_.topFlipViewController())
                flip->setFlipsToTop(true);
            if (const auto notifications = TSNotificationPresentationManager::sharedManager())
                notifications->tryShowPendingNotification();
            if (const auto timeline = drawers->host_.topTimelineViewController();
                timeline && timeline->statusBarOverlay())
                timeline->statusBarOverlay()->showOverlay(true);
        }
        // The caller's completion runs even when this object has gone, so it has to check its own
        // weak pointers.
        if (completion)
            completion(done);
    };
    drawersAnimate(animated, animations, std::move(finished));
}

void TSNanoRootDrawers::showTOCDrawerAnimated(bool animated, std::function<void(bool)> completion)
{
    TS_ASSERT_MAIN_THREAD();
    // A drawer already open is left alone and completion is not run. During a drag of this drawer
    // the call goes through, because the floor may stand anywhere and has to be brought to its
    // open place.
    if (isShowingTOCDrawer() && panningDrawerType_ != kDrawerTOC)
        return;
    // Takes a bool it does not use so that it can serve as the completion of the other drawer's
    // hide. It is mutable because it moves the caller's completion on, and so is meant to run
    // once.
    auto open = [weak = weakFrom(this), animated, completion = std::move(completion)](bool) mutable {
        auto self = weak.lock();
        if (!self)
            return;
        self->prepareTOCDrawerForShow();
        self->showDrawer(kDrawerTOC, animated, std::move(completion));
        if (auto logger = TSUsageLogger::sharedLogger())
            logger->logEventWithIdentifierLocally(QStringLiteral("tocDrawerShown"));
    };
    // The other drawer closes first.
    if (isShowingSearchDrawer())
        hideSearchDrawerAnimated(animated, std::move(open));
    else
        open(true);
}

// After the floor is back, the drawer's controller is taken out of the root but kept here for the
// next showing. That is skipped if the drawer was opened or dragged again during the animation,
// since its view is then in use.
void TSNanoRootDrawers::hideTOCDrawerAnimated(bool animated, std::function<void(bool)> completion)
{
    hideDrawer(kDrawerTOC, animated, [weak = weakFrom(this), completion = std::move(completion)](bool done) {
        auto drawers = weak.lock();
        if (drawers && drawers->tocDrawerNavigationController_ && drawers->openDrawerType_ != kDrawerTOC
            && drawers->panningDrawerType_ != kDrawerTOC) {
            auto drawer = drawers->tocDrawerNavigationController_;
            // The usual order for taking out a child controller: announce the move, remove the
            // view, then leave the parent.
            drawer->willMoveToParentViewController(nullptr);
            drawer->view()->removeFromSuperview();
            drawer->removeFromParentViewController();
        }
        if (completion)
            completion(done);
    });
}

// True only when the simple interface and the debug setting come together; the setting alone is
// not enough.
bool TSNanoRootDrawers::isSearchInDrawer()
{
    return drawersInterfaceType() == kDrawersSimpleInterface
        && platform::UserDefaults::standard()->boolForKey(kDrawersSearchInDrawerKey);
}

void TSNanoRootDrawers::prepareSearchDrawerForShow()
{
    if (!searchDrawerNavigationController_) {
        // An empty screen at the bottom of the drawer's own stack; the quick search lies over it.
        searchDrawerNavigationController_ = std::make_shared<TSNanoDrawerNavigationController>();
        searchDrawerNavigationController_->pushViewController(
            std::make_shared<TSNanoViewController>(), false);
    }
    const platform::Rect bounds = host_.containerView()->bounds();
    auto drawerView = searchDrawerNavigationController_->view();
    // The mirror of the contents drawer: it begins one strip in from the left. With a width of 320
    // and a strip of 40 it covers 40 to 320, while the floor at -280 still shows its last 40
    // points at the left edge.
    drawerView->setFrame(platform::Rect(bounds.origin.x + kDrawerStripWidth, bounds.origin.y,
        bounds.size.width - kDrawerStripWidth, bounds.size.height));
    host_.insertChildViewControllerUnderStack(searchDrawerNavigationController_);
    // Presented once; while it stays presented the drawer opens on the same search.
    host_.presentQuickSearchInDrawerView(drawerView);
}

void TSNanoRootDrawers::showSearchDrawerAnimated(bool animated, std::function<void(bool)> completion)
{
    TS_ASSERT_MAIN_THREAD();
    // As with the contents drawer, an open drawer is moved again only when a drag of it is being
    // settled.
    if (isShowingSearchDrawer() && panningDrawerType_ != kDrawerSearch)
        return;
    auto open = [weak = weakFrom(this), animated, completion = std::move(completion)](bool) mutable {
        if (auto self = weak.lock()) {
            self->prepareSearchDrawerForShow();
            self->showDrawer(kDrawerSearch, animated, std::move(completion));
        }
    };
    // The swap runs one after the other: the contents close completely, their overlay and
    // controller are removed, and only then is the search prepared with an overlay of its own.
    if (isShowingTOCDrawer())
        hideTOCDrawerAnimated(animated, std::move(open));
    else
        open(true);
}

void TSNanoRootDrawers::hideSearchDrawerAnimated(bool animated, std::function<void(bool)> completion)
{
    // Comes before the check in hideDrawer(), so the keyboard goes even when there is no drawer to
    // close.
    host_.dismissQuickSearchKeyboard();
    hideDrawer(
        kDrawerSearch, animated, [weak = weakFrom(this), completion = std::move(completion)](bool done) {
            // Only the view is removed, and only if the drawer was not opened or dragged again
            // while it closed. prepareSearchDrawerForShow() puts it back.
            auto drawers = weak.lock();
            // The drawer's stack stays the root's child, its search presented in it.
            if (drawers && drawers->searchDrawerNavigationController_
                && drawers->openDrawerType_ != kDrawerSearch && drawers->panningDrawerType_ != kDrawerSearch)
                drawers->searchDrawerNavigationController_->view()->removeFromSuperview();
            if (completion)
                completion(done);
        });
}

void TSNanoRootDrawers::toggleTOCDrawer()
{
    if (isShowingTOCDrawer())
        hideTOCDrawer();
    else
        showTOCDrawer();
}

void TSNanoRootDrawers::contentsViewControllerDidSelectSection(const std::shared_ptr<TSSection>& section)
{
    if (!section)
        return;
    // The source is recorded before the section opens, so that the opening can be counted as
    // coming from the contents.
    host_.setUsageFromContextDictionary(
        TSUsageFactoryV1::fromContextDictionaryWithSourceIdentifier(QStringLiteral("toc"), section, nullptr));
    host_.didSelectSection(section, QString());
}

// --- The pan -----------------------------------------------------------------------------------------

bool TSNanoRootDrawers::gestureRecognizerShouldBeginForNanoNavigationController(
    platform::PanGestureRecognizer& pan)
{
    // Tells whether the stack itself would take this pan, judged by its direction at this moment.
    // drawerToTrackForPanRecognizer() asks it too and gives the stack the first right to a pan
    // that would open a drawer.
    const auto navigation = host_.nanoNavigationController();
    if (&pan != navStackPan_.get() || !navigation)
        return false;
    const float vx = pan.velocityInView(host_.rootView().get()).x;
    // To the right: the top screen goes back.
    if (vx > 0)
        return navigation->stack().size() > 1;
    if (vx == 0)
        return false;
    // To the left a new screen comes in: the content guide over the contents or a timeline; over the
    // tab bar alone, the timeline kept from last time. The simple interface pushes nothing.
    switch (drawersInterfaceType()) {
    case kDrawersTabInterface:
        // With more than the tab bar's screen on the stack, or no timeline kept, a pan to the left
        // brings nothing in.
        return host_.lastPoppedTimelineViewController() && navigation->stack().size() == 1;
    case kDrawersSimpleInterface:
        return false;
    default: {
        const auto top = navigation->top();
        return std::dynamic_pointer_cast<TSNanoTOCViewController>(top)
            || std::dynamic_pointer_cast<TSNanoTimelineViewController>(top);
    }
    }
}

// Names the drawer this pan would move. Closing an open drawer comes first, whatever the stack
// could do; opening one needs the simple interface and a stack that declines the pan. With one
// screen and no drawer open, a pan to the right gives the contents, and one to the left the search
// if the setting is on. With two screens, the pan to the right belongs to the stack.
std::uint32_t TSNanoRootDrawers::drawerToTrackForPanRecognizer(platform::PanGestureRecognizer& pan)
{
    if (&pan != navStackPan_.get())
        return kDrawerNone;
    const float vx = pan.velocityInView(host_.rootView().get()).x;
    if (vx == 0)
        return kDrawerNone;
    const bool stack = gestureRecognizerShouldBeginForNanoNavigationController(pan);
    const bool simple = drawersInterfaceType() == kDrawersSimpleInterface;
    if (vx > 0) {
        if (isShowingSearchDrawer())
            return kDrawerSearch;
        return !stack && simple ? kDrawerTOC : kDrawerNone;
    }
    if (isShowingTOCDrawer())
        return kDrawerTOC;
    return !stack && simple && platform::UserDefaults::standard()->boolForKey(kDrawersSearchInDrawerKey)
        ? kDrawerSearch
        : kDrawerNone;
}

bool TSNanoRootDrawers::gestureRecognizerShouldBeginForDrawer(platform::PanGestureRecognizer& pan)
{
    const std::uint32_t drawer = drawerToTrackForPanRecognizer(pan);
    // Without the search in the drawer, the contents drawer does not move under a quick search.
    if (platform::UserDefaults::standard()->boolForKey(kDrawersSearchInDrawerKey) || drawer != kDrawerTOC)
        return drawer != kDrawerNone;
    return !host_.isQuickSearchPresented();
}

bool TSNanoRootDrawers::gestureRecognizerShouldBegin(platform::GestureRecognizer& recognizer)
{
    if (&recognizer != navStackPan_.get())
        return false;
    auto& pan = *navStackPan_;
    const platform::Point velocity = pan.velocityInView(host_.rootView().get());
    const auto navigation = host_.nanoNavigationController();
    const auto top = navigation ? navigation->top() : nullptr;
    // Only a pan more sideways than upright begins: a velocity of 300 by 100 passes, 100 by 100
    // does not. This also rules out a sideways speed of zero, which has no direction to choose by.
    if (std::fabs(velocity.x) <= std::fabs(velocity.y) || (top && !top->canRecognizeAppNavigationGestures()))
        return false;
    // Both are asked.
    const bool stack = gestureRecognizerShouldBeginForNanoNavigationController(pan);
    const bool drawer = gestureRecognizerShouldBeginForDrawer(pan);
    return stack || drawer;
}

bool TSNanoRootDrawers::shouldReceiveTouch(platform::GestureRecognizer&, const platform::Touch& touch)
{
    // A view that claims its touches for itself keeps them from the pan. The overlay is the
    // exception, so a drag on the visible strip can close the drawer.
    if (touch.view() && touch.view()->isExclusiveTouch() && touch.view().get() != drawerOverlayView_.get())
        return false;
    const auto navigation = host_.nanoNavigationController();
    const auto top = navigation ? navigation->top() : nullptr;
    return (!top || top->canRecognizeAppNavigationGestures()) && !host_.isPopoverShown();
}

bool TSNanoRootDrawers::shouldRecognizeSimultaneouslyWithGestureRecognizer(
    platform::GestureRecognizer& recognizer, platform::GestureRecognizer& other)
{
    // The limits below concern only the stack's pan as the one that asks; for other recognizers
    // nothing is held back.
    if (&recognizer != navStackPan_.get())
        return true;
    auto* pan = dynamic_cast<platform::PanGestureRecognizer*>(&other);
    auto* scroll = pan ? dynamic_cast<platform::ScrollView*>(other.view()) : nullptr;
    if (!scroll)
        return false;
    // A scroll view at its left edge lets the back pan start beside its own pan.
    if (scroll->isScrollEnabled() && scroll->contentOffset().x > 0)
        return false;
    // Remembered weakly so that handlePan() can stop the scrolling once this pan really acts. If
    // this pan never begins, the scroll view goes on undisturbed.
    simultaneousPanGestureRecognizers_.push_back(platform::Object::weakFrom(&other));
    return true;
}

void TSNanoRootDrawers::handlePan(platform::PanGestureRecognizer& pan)
{
    // The list is emptied as it is read, so each scroll pan is cancelled once, at the first report
    // of this pan, and does not move along with the floor.
    for (const auto& weak : std::exchange(simultaneousPanGestureRecognizers_, {}))
        if (auto other = weak.lock())
            TSNanoNavigationController::cancelGesture(*other);
    const auto navigation = host_.nanoNavigationController();
    if (&pan != navStackPan_.get() || !navigation)
        return;
    using State = platform::GestureRecognizerState;
    switch (pan.state()) {
    case State::Began:
        // The choice is made once, here. A drawer that is tracked leaves its type in
        // panningDrawerType_, and the later states go by that alone, so a turn of the finger does
        // not hand the pan over halfway.
        if (const std::uint32_t drawer = drawerToTrackForPanRecognizer(pan))
            beginTrackingDrawer(drawer, pan);
        else
            navigation->beginTrackingTopViewControllerForPan(pan);
        break;
    case State::Changed:
        if (panningDrawerType_ != kDrawerNone)
            trackDrawerForPan(pan);
        else
            navigation->trackTopViewControllerForPan(pan);
        break;
    case State::Ended:
    // A cancelled pan is settled like an ended one, so the floor is not left standing halfway. The
    // quick swipe in trackDrawerForPan() relies on this.
    case State::Cancelled:
        if (panningDrawerType_ != kDrawerNone)
            endTrackingDrawerForPan(pan);
        else
            navigation->endTrackingTopViewControllerForPan(pan);
        break;
    default:
        break;
    }
}

void TSNanoRootDrawers::beginTrackingDrawer(std::uint32_t type, platform::PanGestureRecognizer&)
{
    // Set first, so a hide that is still finishing sees the drag and keeps the overlay and the
    // drawer's view.
    panningDrawerType_ = type;
    if (type == kDrawerSearch)
        prepareSearchDrawerForShow();
    else if (type == kDrawerTOC)
        prepareTOCDrawerForShow();
    prepareDrawerOverlayForShow();
    auto floor = mainFloor();
    // The pan reports its movement from where it began, so the floor's start has to be kept: 0
    // from a closed drawer, the open place from an open one. Starting at 280, a movement of -100
    // puts the floor at 180.
    panningDrawerStartMainFloorFrameOriginX_ = floor ? floor->frame().origin.x : 0;
    panningDrawerStartTimeInterval_ = platform::Clock::current()->mediaTime();
}

// True for a short swipe, fast enough or long enough, in either direction, within
// kAutocompleteTime of the start. After that time the floor just follows the finger until it
// lifts.
bool TSNanoRootDrawers::shouldAutocompleteDrawerSwipeForPan(platform::PanGestureRecognizer& pan)
{
    const auto rootView = host_.rootView();
    const platform::Point velocity = pan.velocityInView(rootView.get());
    const platform::Point translation = pan.translationInView(rootView.get());
    const bool far = std::fabs(velocity.x) > TSNanoNavigationController::kAutocompleteVelocity
        || std::fabs(translation.x) > TSNanoNavigationController::kAutocompleteDistance;
    return far
        && platform::Clock::current()->mediaTime() - panningDrawerStartTimeInterval_
        < TSNanoNavigationController::kAutocompleteTime;
}

void TSNanoRootDrawers::trackDrawerForPan(platform::PanGestureRecognizer& pan)
{
    if (shouldAutocompleteDrawerSwipeForPan(pan)) {
        // The floor is not moved here; the swipe is cut short so that the drawer can finish by
        // itself.
        TSNanoNavigationController::cancelGesture(pan);
        return;
    }
    const float open = obscuredMainFloorFrameOriginXForDrawerType(panningDrawerType_);
    float x = panningDrawerStartMainFloorFrameOriginX_ + pan.translationInView(host_.rootView().get()).x;
    // Keeps the floor between closed and fully open. std::clamp needs its lower bound first, hence
    // a case for each sign: 0 to 280 for the contents, -280 to 0 for the search.
    x = open > 0 ? std::clamp(x, 0.0f, open) : std::clamp(x, open, 0.0f);
    setMainFloorX(x);
    // With 280 as the open place, a floor at 91 has gone 0.325 of the way and gets half of the
    // full dimming; from 182 on it gets all of it.
    if (drawerOverlayView_ && open != 0)
        drawerOverlayView_->setAlpha(
            std::min(1.0f, std::fabs(x / open / kDrawersFullDimmingShare)) * kDrawerOverlayAlpha);
}

// A fast flick decides by its direction alone: to the right it opens the contents or closes the
// search, to the left the reverse. A slower pan goes by position and opens past the halfway mark:
// with 280 as the open place, 150 opens, while 140, exactly half, closes.
bool TSNanoRootDrawers::shouldOpenDrawerAfterPan(platform::PanGestureRecognizer& pan)
{
    const float open = obscuredMainFloorFrameOriginXForDrawerType(panningDrawerType_);
    auto floor = mainFloor();
    const float x = floor ? floor->frame().origin.x : 0;
    const float vx = pan.velocityInView(host_.rootView().get()).x;
    if (vx < -TSNanoNavigationController::kDecisionVelocity)
        return open <= 0;
    if (vx > TSNanoNavigationController::kDecisionVelocity)
        return open > 0;
    return open != 0 && std::fabs(x / open) > 0.5f;
}

void TSNanoRootDrawers::endTrackingDrawerForPan(platform::PanGestureRecognizer& pan)
{
    const bool open = shouldOpenDrawerAfterPan(pan);
    if (panningDrawerType_ == kDrawerTOC) {
        if (open)
            showTOCDrawer();
        else
            hideTOCDrawer();
    } else if (panningDrawerType_ == kDrawerSearch) {
        // Opened by a drag, the search drawer does not raise the keyboard.
        if (open)
            host_.presentQuickSearchForSearchView(nullptr, false);
        else
            hideSearchDrawer();
    }
    // Cleared last: the calls above still need the type, hideDrawer() to accept a drawer that was
    // only dragged and showTOCDrawerAnimated() to move one that already counts as open.
    panningDrawerType_ = kDrawerNone;
}
