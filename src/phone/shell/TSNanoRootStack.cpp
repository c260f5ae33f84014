#include "TSNanoRootStack.h"

#include "TSNanoDetailViewController.h"
#include "TSNanoNavigationController.h"
#include "TSNanoRootStackHost.h"
#include "TSNanoTOCViewController.h"

#include "accounts/TSAccountSetupViewController.h"
#include "ads/TSAdManager.h"
#include "foundation/TSPreferences.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "notifications/TSHintPresentationController.h"
#include "phone/guide/TSNanoContentGuideViewController.h"
#include "phone/guide/TSNanoFirstLaunchViewController.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "platform/base/Logger.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageFactoryV1.h"
#include "user/TSUser.h"

namespace {

std::shared_ptr<TSNanoTimelineViewController> stackTimeline(
    const std::shared_ptr<TSNanoViewController>& controller)
{
    return std::dynamic_pointer_cast<TSNanoTimelineViewController>(controller);
}

} // namespace

std::shared_ptr<TSNanoRootStack> TSNanoRootStack::create(TSNanoRootStackHost& host)
{
    return std::make_shared<TSNanoRootStack>(Key(), host);
}

TSNanoRootStack::TSNanoRootStack(Key, TSNanoRootStackHost& host)
    : host_(host)
{
}

TSNanoRootStack::~TSNanoRootStack() = default;

void TSNanoRootStack::willShowViewController(TSNanoNavigationController&, const Controller& controller, bool)
{
    host_.hideUserFeedbackView();
    // A hint points at a control of the screen it was shown on: it goes with that screen, instead of
    // floating over the next one (a story's "+" hint over the content guide).
    TSHintPresentationController::sharedPresentationController()->cancelPresentedHints();
    const auto contents = host_.contentsViewController();
    if (controller && controller == contents) {
        if (auto user = TSUser::currentUser())
            contents->setSections(user->tocSectionsWithCoverStories());
    }
}

void TSNanoRootStack::warnOfAnimatedSlideUnderDrawer(const Controller& controller, bool animated, bool push)
{
    if (animated && controller && controller->transitionStyle() == 0
        && (host_.isShowingTOCDrawer() || host_.isShowingSearchDrawer()))
        TS_ASSERTION_FAILURE(push
                ? QStringLiteral("Tried to do an animated push on the nav stack with the basement or search "
                                 "drawer open.")
                : QStringLiteral("Tried to do an animated pop on the nav stack with the basement or search "
                                 "drawer open."));
    host_.updateStatusBarAppearanceAnimated(true);
}

void TSNanoRootStack::willPushViewController(
    TSNanoNavigationController&, const Controller& controller, bool animated)
{
    warnOfAnimatedSlideUnderDrawer(controller, animated, true);
}

void TSNanoRootStack::willPopViewController(
    TSNanoNavigationController&, const Controller& controller, bool animated)
{
    warnOfAnimatedSlideUnderDrawer(controller, animated, false);
}

void TSNanoRootStack::willHideViewController(
    TSNanoNavigationController&, const Controller& controller, bool animated)
{
    auto timeline = stackTimeline(controller);
    if (!timeline)
        return;
    // Only a timeline whose pages are what its feed would build now is worth coming back to.
    if (timeline->hasLatestItems() && timeline->removedItems().empty())
        lastPoppedTimeline_ = timeline;
    else
        lastPoppedTimeline_.reset();
    const auto navigation = host_.nanoNavigationController();
    const Controller top = navigation ? navigation->top() : nullptr;
    if (animated && !std::dynamic_pointer_cast<TSNanoTOCViewController>(top)) {
        const auto feed = timeline->selectedFeed();
        host_.setUsageFromContextDictionary(TSUsageFactoryV1::fromContextDictionaryWithSourceIdentifier(
            QStringLiteral("backtracking"), feed ? feed->section() : nullptr, nullptr));
    }
}

void TSNanoRootStack::didHideViewController(TSNanoNavigationController&, const Controller& controller, bool)
{
    const auto navigation = host_.nanoNavigationController();
    const auto contents = host_.contentsViewController();
    if (navigation && contents && navigation->top() == contents && stackTimeline(controller))
        host_.tryShowRateThisAppAlert();
    if (controller && TSNanoContentGuideViewController::isContentGuideScreen(controller.get())) {
        if (auto event = std::exchange(contentGuideScreenViewEvent_, nullptr)) {
            event->finish();
            host_.addUsageEvent(event);
        }
    }
}

void TSNanoRootStack::didShowViewController(
    TSNanoNavigationController& stack, const Controller& controller, bool animated)
{
    const Controller top = stack.top();
    const bool typeOne = TSPreferences::sharedInstance()->interfaceType() == 1;
    if (std::dynamic_pointer_cast<TSNanoFirstLaunchViewController>(top))
        host_.hideContentGuideAnimated(typeOne);
    // Once the first launch is over and covered, its screen leaves the stack. While it is not over,
    // a screen pushed over it (a sign-in, a list) goes back to it: it is the stack's only root.
    if (stack.stack().size() >= 2 && TSPreferences::sharedInstance()->isFirstLaunchSetupFinished()
        && std::dynamic_pointer_cast<TSNanoFirstLaunchViewController>(stack.stack().front()))
        stack.removeViewController(stack.stack().front());
    if (std::dynamic_pointer_cast<TSNanoTOCViewController>(top)) {
        host_.tryShowFirstLaunchLightbox();
        host_.uncacheSectionsExceptSelectedAndFavoritesAndAudio();
    }

    // Timelines two or more places below the top close their drawers; the one just below keeps its.
    const auto controllers = stack.stack();
    for (std::size_t i = 0; i + 2 < controllers.size(); ++i)
        if (auto timeline = stackTimeline(controllers[i]); timeline && timeline->isShowingDrawer())
            timeline->closeDrawerAnimated(false);

    if (!host_.keepSubsectionDrawerOfShownTimeline(stackTimeline(controller)))
        host_.tryShowFirstFlipMagazinesHint();

    if (auto guide = std::dynamic_pointer_cast<TSNanoContentGuideViewController>(controller))
        guide->tryShowHint();
    if (controller && TSNanoContentGuideViewController::isContentGuideScreen(controller.get()))
        contentGuideScreenViewEvent_
            = TSUsageFactoryV1::navigationEventForAction(QStringLiteral("drawerSelected"));

    // Only the timeline on top times its visit: one covered by anything (another timeline, an
    // opened item, a social card, the guide) pauses until it is on top again.
    for (const auto& each : controllers) {
        auto timeline = stackTimeline(each);
        if (!timeline)
            continue;
        if (each == top)
            timeline->tryUnpauseUsageEvents();
        else
            timeline->pauseUsageEvents();
    }

    if (!stackTimeline(top) && !std::dynamic_pointer_cast<TSNanoDetailViewController>(top))
        if (const auto ads = TSAdManager::defaultManager())
            ads->didSetSelectedSection(nullptr, false);

    host_.updateStatusBarAppearanceAnimated(animated);
}

void TSNanoRootStack::didPushViewController(TSNanoNavigationController& stack, const Controller&, bool)
{
    const Controller top = stack.top();
    const bool topIsGuide = top && TSNanoContentGuideViewController::isContentGuideScreen(top.get());
    // The guide's drill-down right under the new top stays; older guide screens and account set-ups
    // go, so the guide is on the stack only once.
    const auto controllers = stack.stack();
    bool passedOther = false;
    for (auto it = controllers.rbegin(); it != controllers.rend(); ++it) {
        const Controller& controller = *it;
        if (controller == top)
            continue;
        if (std::dynamic_pointer_cast<TSAccountSetupViewController>(controller)) {
            stack.removeViewController(controller);
            continue;
        }
        if (!topIsGuide)
            continue;
        const bool guide = TSNanoContentGuideViewController::isContentGuideScreen(controller.get());
        if (!guide)
            passedOther = true;
        else if (passedOther)
            stack.removeViewController(controller);
    }
}

void TSNanoRootStack::didPopViewController(
    TSNanoNavigationController& stack, const Controller& controller, bool)
{
    if (auto popped = stackTimeline(controller)) {
        popped->closeDrawerAnimated(false);
        // The feed now selected is the next timeline's down the stack; the contents mean none.
        const auto& controllers = stack.stack();
        for (auto it = controllers.rbegin(); it != controllers.rend(); ++it) {
            if (auto timeline = stackTimeline(*it)) {
                host_.didSetSelectedFeed(timeline->selectedFeed(), popped->selectedFeed());
                break;
            }
            if (std::dynamic_pointer_cast<TSNanoTOCViewController>(*it)) {
                host_.didSetSelectedFeed(nullptr, popped->selectedFeed());
                break;
            }
        }
    } else if (auto detail = std::dynamic_pointer_cast<TSNanoDetailViewController>(controller)) {
        const auto itemView = detail->selectedItemView();
        if (itemView && itemView->isShowingRoadblockView()) {
            auto event = TSUsageFactoryV1::genericEventWithIdentifier(QStringLiteral("roadblockPage"));
            const auto item = detail->selectedItem();
            event->setInteractionDataValue(
                platform::Value(item ? item->contentServiceName() : QString()), QStringLiteral("service"));
            event->setInteractionDataValue(
                platform::Value(QStringLiteral("cancel")), QStringLiteral("exitPath"));
            host_.addUsageEvent(event);
        }
    }
    host_.tryShowPostFollowHint();
}

void TSNanoRootStack::didSwipeToDismissWithRecognizer(
    TSNanoNavigationController& stack, platform::GestureRecognizer*)
{
    const auto navigation = host_.nanoNavigationController();
    if (&stack == navigation.get() && stack.stack().size() > 1 && !host_.isShowingTOCDrawer())
        navigation->popViewControllerAnimated(true);
}

void TSNanoRootStack::didRemoveViewController(TSNanoNavigationController&, const Controller& controller)
{
    host_.dismissQuickSearchOverScreen(controller);
}

TSNanoRootStack::Controller TSNanoRootStack::viewControllerToPushForPanRecognizer(
    TSNanoNavigationController&, platform::PanGestureRecognizer&)
{
    // The contents drag in the guide, the tab interface the timeline last left; the simple
    // interface pushes nothing.
    const std::int32_t type = TSPreferences::sharedInstance()->interfaceType();
    if (type == 0)
        return host_.newRootContentGuideViewController();
    return type == 2 ? Controller(lastPoppedTimeline_) : nullptr;
}
