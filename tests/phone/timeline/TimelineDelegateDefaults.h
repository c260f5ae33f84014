/*
 * Gives the timeline's delegate interface a set of inert overrides, so that a test's fake writes
 * out just the calls it cares about. Questions that return an optional get an empty one, questions
 * that return a plain bool get false, and the notifications have empty bodies. No state is kept
 * here, so the timeline can make these calls in whatever order it likes without one affecting the
 * next. RecordingTimelineDelegate derives from this class and overrides the notifications it
 * records.
 */
#pragma once

#include "phone/timeline/TSNanoTimelineViewControllerDelegate.h"

namespace timelinetest {

// A timeline delegate with nothing to say: each answer leaves the decision to the timeline, each
// message is dropped. The tests' fakes derive from it and override what they record or decide.
class TimelineDelegateDefaults : public TSNanoTimelineViewControllerDelegate {
public:
    // The empty optional is a third answer beside true and false: a fake that returns false here
    // has decided, while this one has not. The return type has to stay an optional to keep that
    // difference.
    std::optional<bool> timelineViewControllerShouldUncacheFeed(
        TSNanoTimelineViewController&, const std::shared_ptr<TSFeed>&) override
    {
        return std::nullopt;
    }
    void timelineViewControllerDidSetSelectedFeed(
        TSNanoTimelineViewController&, const std::shared_ptr<TSFeed>&) override
    {
    }
    std::optional<bool> timelineViewControllerShouldEnableTitleButton(TSNanoTimelineViewController&) override
    {
        return std::nullopt;
    }
    std::optional<bool> timelineViewControllerShouldFlipToTop(TSNanoTimelineViewController&) override
    {
        return std::nullopt;
    }
    // A plain bool has no value for "undecided", so unlike the optional answers above, this one is
    // a definite no. A fake whose test needs the overlay must override it and return true.
    bool timelineViewControllerCanShowNewContentOverlay(TSNanoTimelineViewController&) override
    {
        return false;
    }
    void timelineViewControllerDidFinishLoadingFeed(
        TSNanoTimelineViewController&, const std::shared_ptr<TSFeed>&) override
    {
    }
    bool timelineViewControllerShouldShowCloseButton(TSNanoTimelineViewController&) override { return false; }
    void timelineViewControllerDidSelectItem(
        TSNanoTimelineViewController&, const std::shared_ptr<TSItem>&) override
    {
    }
    void timelineViewControllerDidTapToShowSection(
        TSNanoTimelineViewController&, const std::shared_ptr<TSSection>&, platform::View*) override
    {
    }
    void timelineViewControllerDidTapToShowProfileSection(
        TSNanoTimelineViewController&, const std::shared_ptr<TSSection>&, platform::View*) override
    {
    }
    void timelineViewControllerDidTapToShowTopicSection(
        TSNanoTimelineViewController&, const std::shared_ptr<TSSection>&) override
    {
    }
    void timelineViewControllerDidTapToShowSectionForItem(
        TSNanoTimelineViewController&, const std::shared_ptr<TSItem>&) override
    {
    }
    void timelineViewControllerDidTapShowAllItemsForSection(
        TSNanoTimelineViewController&, const std::shared_ptr<TSSection>&) override
    {
    }
    void timelineViewControllerDidTapSidebarButton(TSNanoTimelineViewController&, platform::Control*) override
    {
    }
    void timelineViewControllerDidTapSearchButton(TSNanoTimelineViewController&, platform::Control*) override
    {
    }
    void timelineViewControllerDidTapFindFriends(TSNanoTimelineViewController&) override { }
    void timelineViewControllerDisplayShoppingCartWithURL(
        TSNanoTimelineViewController&, const platform::URL&) override
    {
    }
    void timelineViewControllerShowSocialCardForItem(
        TSNanoTimelineViewController&, const std::shared_ptr<TSItem>&) override
    {
    }
    void timelineViewControllerOpenURL(TSNanoTimelineViewController&, const platform::URL&) override { }
    // The callback arrives by value and goes away unrun with the call. A test that wants to act
    // out a tap on the banner needs an override that moves it out, as RecordingTimelineDelegate
    // does with bannerTap.
    void timelineViewControllerShowBanner(
        TSNanoTimelineViewController&, const QString&, const QString&, double, std::function<void()>) override
    {
    }
    void timelineViewControllerCancelBanner(TSNanoTimelineViewController&, const QString&) override { }
    void timelineViewControllerTruncateBanner(TSNanoTimelineViewController&, const QString&, double) override
    {
    }
    void timelineViewControllerDidShowDrawer(TSNanoTimelineViewController&, platform::View*) override { }
    void timelineViewControllerDidCloseDrawer(TSNanoTimelineViewController&, platform::View*) override { }
    void timelineViewControllerDidTapFSSButton(TSNanoTimelineViewController&) override { }
    void timelineViewControllerWillEnterFullScreen(TSNanoTimelineViewController&) override { }
    void timelineViewControllerWillExitFullScreen(TSNanoTimelineViewController&) override { }
    void timelineViewControllerDidExitFullScreen(TSNanoTimelineViewController&) override { }
};

} // namespace timelinetest
