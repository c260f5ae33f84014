#pragma once

#include "pad/root/TSPadRootViewControllerStateHost.h"

#include "pad/root/TSPadRootItemActionsHost.h"

class TSPadRootViewController;

// The tablet root as its item actions see it. Kept by the root for its whole life. Main thread.
class TSPadRootViewControllerItemActionsHost : public TSPadRootItemActionsHost,
                                               public TSPadRootViewControllerStateHost {
public:
    explicit TSPadRootViewControllerItemActionsHost(TSPadRootViewController& root);

    TSPadRootUsageEvents& usageEvents() override;
    bool isPopoverVisible() const override;
    void dismissPopoverAnimated(bool animated) override;
    bool isSelectedGridViewPopoverVisible() const override;
    void dismissSelectedGridViewPopoverAnimated(bool animated) override;
    std::shared_ptr<TSItem> selectedGridViewSelectedItem() const override;
    void deselectSelectedGridViewItemAnimated(bool animated) override;
    void updateSnapshotForSelectedPage() override;
    void showFirstContentPageAnimated(bool animated) override;
    void clearSnapshotForFirstContentPage() override;
    void updateCachedPagesPreservingAdjacentPages(bool preserveAdjacentPages) override;
    void setItems(const std::vector<std::shared_ptr<TSItem>>& items) override;
    void removeItemFromFeed(const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed,
        const QString& feedbackText) override;
    void promoteItemToCoverOfMagazineWithIdentifier(
        const std::shared_ptr<TSItem>& item, const QString& magazineIdentifier) override;
    void presentWebViewControllerWithURL(const platform::URL& url, const QString& closeButtonTitle) override;

    std::shared_ptr<TSService> serviceWithId(const QString&) const override;
    bool isLoggedIntoServiceNamed(const QString&) const override;
    QString screenNameOnService(const QString&) const override;
    void showLoginAlertForSocialAction(std::int32_t, const QString&, const std::shared_ptr<TSItem>&) override;
    void trySetPendingSocialAction(std::function<void()>) override;
    void showAlert(
        const QString&, const QString&, const QString&, const QStringList&, AlertCompletion) override;
    void followAuthorOfItem(const std::shared_ptr<TSItem>&, const std::shared_ptr<TSFeed>&) override;
    void presentFindFriendsViewController() override;
    void dismissModalViewControllerAnimated(std::function<void()> completion) override;
    void selectAndFlipToSection(const std::shared_ptr<TSSection>&, bool /*pushBackButtonSection*/) override;

private:
    TSPadRootViewController& root_;
};
