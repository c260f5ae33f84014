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

// What the timeline tells and asks the phone root that shows it. Every method is optional: the
// defaults are what the timeline does when the root has nothing to say.
class TSNanoTimelineViewControllerDelegate {
public:
    virtual ~TSNanoTimelineViewControllerDelegate() = default;

    // Whether a stale cached feed is dropped before the timeline shows it (none: NO).
    virtual std::optional<bool> timelineViewControllerShouldUncacheFeed(
        TSNanoTimelineViewController&, const std::shared_ptr<TSFeed>&)
    {
        return std::nullopt;
    }
    virtual void timelineViewControllerDidSetSelectedFeed(
        TSNanoTimelineViewController&, const std::shared_ptr<TSFeed>&)
    {
    }
    virtual std::optional<bool> timelineViewControllerShouldEnableTitleButton(TSNanoTimelineViewController&)
    {
        return std::nullopt;
    }
    virtual std::optional<bool> timelineViewControllerShouldFlipToTop(TSNanoTimelineViewController&)
    {
        return std::nullopt;
    }
    virtual bool timelineViewControllerCanShowNewContentOverlay(TSNanoTimelineViewController&)
    {
        return false;
    }
    virtual void timelineViewControllerDidFinishLoadingFeed(
        TSNanoTimelineViewController&, const std::shared_ptr<TSFeed>&)
    {
    }
    // Whether the pages' left button goes back (YES) or opens the menu.
    virtual bool timelineViewControllerShouldShowCloseButton(TSNanoTimelineViewController&) { return false; }
    // An item of the timeline was tapped: the root opens its detail.
    virtual void timelineViewControllerDidSelectItem(
        TSNanoTimelineViewController&, const std::shared_ptr<TSItem>&)
    {
    }
    // A section tile, section item or pagebox section of a page was tapped; the view is what was
    // tapped (null when there is none), and tells the root how the person got to the section.
    virtual void timelineViewControllerDidTapToShowSection(
        TSNanoTimelineViewController&, const std::shared_ptr<TSSection>&, platform::View* /*fromView*/)
    {
    }
    virtual void timelineViewControllerDidTapToShowProfileSection(
        TSNanoTimelineViewController&, const std::shared_ptr<TSSection>&, platform::View* /*fromView*/)
    {
    }
    virtual void timelineViewControllerDidTapToShowTopicSection(
        TSNanoTimelineViewController&, const std::shared_ptr<TSSection>&)
    {
    }
    // An album was tapped: the root shows its section, or a feed of its pictures.
    virtual void timelineViewControllerDidTapToShowSectionForItem(
        TSNanoTimelineViewController&, const std::shared_ptr<TSItem>&)
    {
    }
    // The progress page's show-all button, with the feed's section.
    virtual void timelineViewControllerDidTapShowAllItemsForSection(
        TSNanoTimelineViewController&, const std::shared_ptr<TSSection>&)
    {
    }
    // The header's menu and search buttons.
    virtual void timelineViewControllerDidTapSidebarButton(TSNanoTimelineViewController&, platform::Control*)
    {
    }
    virtual void timelineViewControllerDidTapSearchButton(TSNanoTimelineViewController&, platform::Control*)
    {
    }
    // The timeline's find-friends controls (its progress page, a box of people to follow).
    virtual void timelineViewControllerDidTapFindFriends(TSNanoTimelineViewController&) { }
    // The section's shopping cart, at an address already checked to be a web address.
    virtual void timelineViewControllerDisplayShoppingCartWithURL(
        TSNanoTimelineViewController&, const platform::URL&)
    {
    }
    virtual void timelineViewControllerShowSocialCardForItem(
        TSNanoTimelineViewController&, const std::shared_ptr<TSItem>&)
    {
    }
    // A link in a text of the timeline, already checked to be one that may be followed.
    virtual void timelineViewControllerOpenURL(TSNanoTimelineViewController&, const platform::URL&) { }
    // Shows a banner over the timeline; tapped runs when the reader taps it. (None: no banner.)
    virtual void timelineViewControllerShowBanner(TSNanoTimelineViewController&, const QString& /*text*/,
        const QString& /*identifier*/, double /*duration*/, std::function<void()> /*tapped*/)
    {
    }
    virtual void timelineViewControllerCancelBanner(
        TSNanoTimelineViewController&, const QString& /*identifier*/)
    {
    }
    // Cuts the time a shown banner has left (the reader has moved on).
    virtual void timelineViewControllerTruncateBanner(
        TSNanoTimelineViewController&, const QString& /*identifier*/, double /*duration*/)
    {
    }
    // A drawer finished opening or closing, with the view it showed.
    virtual void timelineViewControllerDidShowDrawer(
        TSNanoTimelineViewController&, platform::View* /*contentView*/)
    {
    }
    virtual void timelineViewControllerDidCloseDrawer(
        TSNanoTimelineViewController&, platform::View* /*contentView*/)
    {
    }
    // The section's sub-sections were asked for (a pagebox's more button).
    virtual void timelineViewControllerDidTapFSSButton(TSNanoTimelineViewController&) { }
    // An item of the timeline zooms to cover the screen, begins to leave it, has left it.
    virtual void timelineViewControllerWillEnterFullScreen(TSNanoTimelineViewController&) { }
    virtual void timelineViewControllerWillExitFullScreen(TSNanoTimelineViewController&) { }
    virtual void timelineViewControllerDidExitFullScreen(TSNanoTimelineViewController&) { }
};
