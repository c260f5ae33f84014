/*
 * Declares the adapter that joins two bases: the interface the popovers call, and the state host
 * that answers common questions about the root and also serves the search host. The popovers
 * therefore see only the interface and need not know the root's own class.
 */
#pragma once

#include "pad/root/TSPadRootViewControllerStateHost.h"

#include "pad/root/TSPadRootPopoversHost.h"

// Both classes are named here only through references and shared pointers, so a forward
// declaration is enough and the root's large header stays out.
class TSPadRootViewController;
class TSUsageEventV1;

// The tablet root as its popovers see it: the common root's popover slot, the selected grid page's
// own popover, and where the sub-section picker leads. Kept by the root for its whole life. Main
// thread.
class TSPadRootViewControllerPopoversHost : public TSPadRootPopoversHost,
                                            public TSPadRootViewControllerStateHost {
public:
    // The root goes to the state host base as well as to root_, so both halves speak for the same
    // root.
    explicit TSPadRootViewControllerPopoversHost(TSPadRootViewController& root);

    std::shared_ptr<TSPopoverController> popoverController() const override;
    void setPopoverController(const std::shared_ptr<TSPopoverController>& popover) override;
    bool popoverShouldDismiss(const std::shared_ptr<TSPopoverController>& popover) override;
    bool isSelectedGridPopoverVisible() const override;
    void dismissSelectedGridPopoverAnimated(bool animated) override;
    bool shouldTryFlipToSectionCover() const override;
    void tryFlipToSectionCover() override;
    // The result can be null when no picker factory is set, so it has to be tested before use.
    std::shared_ptr<platform::ViewController> makeSubsectionPicker(
        const SubsectionPickerSettings& settings) override;
    void setSubsectionPickerSectionGroupList(const std::shared_ptr<platform::ViewController>&,
        const std::shared_ptr<TSSectionGroupList>&) override;
    bool isSubscriptionService(const QString& serviceName) const override;
    bool preservesSubsectionsWhenNavigating(const QString& serviceName) const override;
    void tryFetchUnreadCounts() override;
    // Pairs with the finish method below: one begin, then one finish. A finish without a begin
    // does nothing.
    void beginSubsectionNavigationUsageEvent(const std::shared_ptr<TSSectionGroupList>&) override;
    void tryFinishLoggingSubsectionNavigationUsageEvent(const QStringList& selections) override;
    void didPickSection(const std::shared_ptr<TSSection>& section, const QString& searchQuery) override;
    std::shared_ptr<TSSection> tocHistorySection() const override;
    void backHistoryPopoverDidDismiss() override;
    void showLastSelectedTOCViewAnimated(bool animated) override;
    void popToBackButtonSection(const std::shared_ptr<TSSection>& section) override;
    void tryShowFSSLimitedAccessAlertViewForServiceName(const QString&) override;
    void updateTOCForReorderedSection(const std::shared_ptr<TSSection>& section) override;
    void markAllItemsReadInSection(const std::shared_ptr<TSSection>&) override;
    void presentAccountSetupControllerWithServiceNamed(const QString& serviceName,
        const std::shared_ptr<TSAccount>& reloginAccount, const QString& fromContext) override;
    void displayWebViewWithURL(const platform::URL& url) override;
    void showSectionForAuthorOfItem(const std::shared_ptr<TSItem>& item) override;
    void followAuthorOfItem(const std::shared_ptr<TSItem>&) override;

private:
    // A plain reference, because the root owns this host and an owning pointer back would form a
    // cycle. It must not be used once the root is gone.
    TSPadRootViewController& root_;
    // One showing of the sub-section popover.
    std::shared_ptr<TSUsageEventV1> fssNavigationUsageEvent_;
};
