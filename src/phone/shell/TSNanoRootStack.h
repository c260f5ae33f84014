#pragma once

#include "phone/shell/TSNanoNavigationControllerDelegate.h"

#include "platform/base/ConstructionKey.h"
#include "platform/base/Object.h"

#include <memory>

class TSNanoRootStackHost;
class TSNanoTimelineViewController;
class TSUsageEventV1;

// What the phone root does at each step of its stack, as the stack's delegate: the timeline kept for
// coming straight back to it, the feed reported when going back, the drawers of screens left behind,
// screens gone stale, the section-view time of the timelines below the top, the guide's screen time,
// and the back pan's screen to drag in. Made with create(); the root owns it. Main thread.
class TSNanoRootStack : public platform::Object, public TSNanoNavigationControllerDelegate {
public:
    using Key = platform::ConstructionKey<TSNanoRootStack>;
    using TimelinePtr = std::shared_ptr<TSNanoTimelineViewController>;

    static std::shared_ptr<TSNanoRootStack> create(TSNanoRootStackHost& host);
    TSNanoRootStack(Key, TSNanoRootStackHost& host);
    ~TSNanoRootStack() override;
    QString className() const override { return QStringLiteral("TSNanoRootStack"); }

    // The timeline that just left the stack, reused when the very same feed comes back; null once
    // the person moved on.
    const TimelinePtr& lastPoppedTimelineViewController() const { return lastPoppedTimeline_; }
    void forgetLastPoppedTimelineViewController() { lastPoppedTimeline_.reset(); }
    // The content guide's screen time, while a guide screen shows.
    const std::shared_ptr<TSUsageEventV1>& contentGuideScreenViewEvent() const
    {
        return contentGuideScreenViewEvent_;
    }

    void willShowViewController(
        TSNanoNavigationController&, const Controller& controller, bool animated) override;
    void willPushViewController(
        TSNanoNavigationController&, const Controller& controller, bool animated) override;
    void willPopViewController(
        TSNanoNavigationController&, const Controller& controller, bool animated) override;
    void willHideViewController(
        TSNanoNavigationController&, const Controller& controller, bool animated) override;
    void didShowViewController(
        TSNanoNavigationController&, const Controller& controller, bool animated) override;
    void didHideViewController(
        TSNanoNavigationController&, const Controller& controller, bool animated) override;
    void didPushViewController(
        TSNanoNavigationController&, const Controller& controller, bool animated) override;
    void didPopViewController(
        TSNanoNavigationController&, const Controller& controller, bool animated) override;
    void didSwipeToDismissWithRecognizer(TSNanoNavigationController&, platform::GestureRecognizer*) override;
    void didRemoveViewController(TSNanoNavigationController&, const Controller& controller) override;
    Controller viewControllerToPushForPanRecognizer(
        TSNanoNavigationController&, platform::PanGestureRecognizer&) override;

private:
    void warnOfAnimatedSlideUnderDrawer(const Controller& controller, bool animated, bool push);

    TSNanoRootStackHost& host_;
    TimelinePtr lastPoppedTimeline_;
    std::shared_ptr<TSUsageEventV1> contentGuideScreenViewEvent_;
};
