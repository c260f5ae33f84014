#pragma once

#include "pad/root/TSPadRootState.h"

#include "platform/base/URL.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TSFeed;
class TSItem;
class TSPadRootUsageEvents;
class TSSection;
class TSService;

// What the tablet root's item actions ask of the root: the selected section page and its open item,
// its popovers and snapshot, the common root's handling they build on, and presentation.
class TSPadRootItemActionsHost : public virtual TSPadRootState {
public:
    virtual ~TSPadRootItemActionsHost() = default;

    virtual TSPadRootUsageEvents& usageEvents() = 0;

    // The root popover and the selected section page's own popover.
    virtual bool isPopoverVisible() const = 0;
    virtual void dismissPopoverAnimated(bool animated) = 0;
    virtual bool isSelectedGridViewPopoverVisible() const = 0;
    virtual void dismissSelectedGridViewPopoverAnimated(bool animated) = 0;
    // The item of the item view open in the selected section page, or null.
    virtual std::shared_ptr<TSItem> selectedGridViewSelectedItem() const = 0;
    virtual void deselectSelectedGridViewItemAnimated(bool animated) = 0;
    virtual void updateSnapshotForSelectedPage() = 0;

    // Pages.
    virtual void showFirstContentPageAnimated(bool animated) = 0;
    virtual void clearSnapshotForFirstContentPage() = 0;
    virtual void updateCachedPagesPreservingAdjacentPages(bool preserveAdjacentPages) = 0;
    // The root's item list becomes the selected feed's current items.
    virtual void setItems(const std::vector<std::shared_ptr<TSItem>>& items) = 0;

    // The common root's removal of an item from a magazine and its feed.
    virtual void removeItemFromFeed(
        const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed, const QString& feedbackText)
        = 0;
    // Asks the server to make the item its magazine's cover.
    virtual void promoteItemToCoverOfMagazineWithIdentifier(
        const std::shared_ptr<TSItem>& item, const QString& magazineIdentifier)
        = 0;
    // A web page over everything, with its close button titled as given.
    virtual void presentWebViewControllerWithURL(const platform::URL& url, const QString& closeButtonTitle)
        = 0;

    // Following an author: the service, the user's account on it, the common root's sign-in prompt
    // and pending action, its alert, and the social controller's follow (without a usage context).
    virtual std::shared_ptr<TSService> serviceWithId(const QString&) const = 0;
    virtual bool isLoggedIntoServiceNamed(const QString&) const = 0;
    virtual QString screenNameOnService(const QString&) const = 0;
    virtual void showLoginAlertForSocialAction(std::int32_t, const QString&, const std::shared_ptr<TSItem>&)
        = 0;
    virtual void trySetPendingSocialAction(std::function<void()>) = 0;
    using AlertCompletion = std::function<void(const QString& title, bool cancelled)>;
    virtual void showAlert(
        const QString&, const QString&, const QString&, const QStringList&, AlertCompletion)
        = 0;
    virtual void followAuthorOfItem(const std::shared_ptr<TSItem>&, const std::shared_ptr<TSFeed>&) = 0;

    // Finding friends: the screen (a form sheet whose delegate answers reach the item actions), its
    // dismissal, and opening a section with a push onto the back stack.
    virtual void presentFindFriendsViewController() = 0;
    virtual void dismissModalViewControllerAnimated(std::function<void()> completion) = 0;
    virtual void selectAndFlipToSection(const std::shared_ptr<TSSection>&, bool pushBackButtonSection) = 0;
};
