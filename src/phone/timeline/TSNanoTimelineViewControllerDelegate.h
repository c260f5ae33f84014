#pragma once

#include "platform/base/URL.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

class TSFeed;
class TSItem;
class TSNanoTimelineViewController;
class TSSection;
namespace platform {
class Control;
class View;
} // namespace platform

// What the timeline tells and asks the phone root that shows it. The phone root answers every
// message (a missing answer does not compile); a question whose answer is empty leaves the decision
// to the timeline's own rules.
class TSNanoTimelineViewControllerDelegate {
public:
    virtual ~TSNanoTimelineViewControllerDelegate() = default;

    // Whether a stale cached feed is dropped before the timeline shows it (none: NO).
    virtual std::optional<bool> timelineViewControllerShouldUncacheFeed(
        TSNanoTimelineViewController&, const std::shared_ptr<TSFeed>&)
        = 0;
    virtual void timelineViewControllerDidSetSelectedFeed(
        TSNanoTimelineViewController&, const std::shared_ptr<TSFeed>&)
        = 0;
    virtual std::optional<bool> timelineViewControllerShouldEnableTitleButton(TSNanoTimelineViewController&)
        = 0;
    virtual std::optional<bool> timelineViewControllerShouldFlipToTop(TSNanoTimelineViewController&) = 0;
    virtual bool timelineViewControllerCanShowNewContentOverlay(TSNanoTimelineViewController&) = 0;
    virtual void timelineViewControllerDidFinishLoadingFeed(
        TSNanoTimelineViewController&, const std::shared_ptr<TSFeed>&)
        = 0;
    // Whether the pages' left button goes back (YES) or opens the menu.
    virtual bool timelineViewControllerShouldShowCloseButton(TSNanoTimelineViewController&) = 0;
    // An item of the timeline was tapped: the root opens its detail.
    virtual void timelineViewControllerDidSelectItem(
        TSNanoTimelineViewController&, const std::shared_ptr<TSItem>&)
        = 0;
    // A section tile, section item or pagebox section of a page was tapped; the view is what was
    // tapped (null when there is none), and tells the root how the person got to the section.
    virtual void timelineViewControllerDidTapToShowSection(
        TSNanoTimelineViewController&, const std::shared_ptr<TSSection>&, platform::View* fromView)
        = 0;
    virtual void timelineViewControllerDidTapToShowProfileSection(
        TSNanoTimelineViewController&, const std::shared_ptr<TSSection>&, platform::View* fromView)
        = 0;
    virtual void timelineViewControllerDidTapToShowTopicSection(
        TSNanoTimelineViewController&, const std::shared_ptr<TSSection>&)
        = 0;
    // An album was tapped: the root shows its section, or a feed of its pictures.
    virtual void timelineViewControllerDidTapToShowSectionForItem(
        TSNanoTimelineViewController&, const std::shared_ptr<TSItem>&)
        = 0;
    // The progress page's show-all button, with the feed's section.
    virtual void timelineViewControllerDidTapShowAllItemsForSection(
        TSNanoTimelineViewController&, const std::shared_ptr<TSSection>&)
        = 0;
    // The header's menu and search buttons.
    virtual void timelineViewControllerDidTapSidebarButton(TSNanoTimelineViewController&, platform::Control*)
        = 0;
    virtual void timelineViewControllerDidTapSearchButton(TSNanoTimelineViewController&, platform::Control*)
        = 0;
    // The timeline's find-friends controls (its progress page, a box of people to follow).
    virtual void timelineViewControllerDidTapFindFriends(TSNanoTimelineViewController&) = 0;
    // The section's shopping cart, at an address already checked to be a web address.
    virtual void timelineViewControllerDisplayShoppingCartWithURL(
        TSNanoTimelineViewController&, const platform::URL&)
        = 0;
    virtual void timelineViewControllerShowSocialCardForItem(
        TSNanoTimelineViewController&, const std::shared_ptr<TSItem>&)
        = 0;
    // A link in a text of the timeline, already checked to be one that may be followed.
    virtual void timelineViewControllerOpenURL(TSNanoTimelineViewController&, const platform::URL&) = 0;
    // Shows a banner over the timeline under the identifier; tapped runs when the reader taps it.
    virtual void timelineViewControllerShowBanner(TSNanoTimelineViewController&, const QString& text,
        const QString& identifier, double duration, std::function<void()> tapped)
        = 0;
    virtual void timelineViewControllerCancelBanner(TSNanoTimelineViewController&, const QString& identifier)
        = 0;
    // Cuts the time a shown banner has left (the reader has moved on).
    virtual void timelineViewControllerTruncateBanner(
        TSNanoTimelineViewController&, const QString& identifier, double duration)
        = 0;
    // A drawer finished opening or closing, with the view it showed.
    virtual void timelineViewControllerDidShowDrawer(
        TSNanoTimelineViewController&, platform::View* contentView)
        = 0;
    virtual void timelineViewControllerDidCloseDrawer(
        TSNanoTimelineViewController&, platform::View* contentView)
        = 0;
    // The section's sub-sections were asked for (the title button, a pagebox's more button).
    virtual void timelineViewControllerDidTapFSSButton(TSNanoTimelineViewController&) = 0;
    // An item of the timeline zooms to cover the screen, begins to leave it, has left it.
    virtual void timelineViewControllerWillEnterFullScreen(TSNanoTimelineViewController&) = 0;
    virtual void timelineViewControllerWillExitFullScreen(TSNanoTimelineViewController&) = 0;
    virtual void timelineViewControllerDidExitFullScreen(TSNanoTimelineViewController&) = 0;
};
