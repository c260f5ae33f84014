/*
 * Declares the adapter through which the compose overlay uses the tablet root, so that the overlay
 * need not know the root's class. Its calls fall into a sequence: get a view and a place for it,
 * choose an account and a default text, then send with one of the three FromComposeView calls.
 * Link shortening and account setup are side paths, and a share held up by a sign-in is found
 * again through pendingSocialComposeShareItem.
 */
#pragma once

#include "pad/root/TSPadRootViewControllerStateHost.h"

#include "pad/root/TSPadComposeOverlayHost.h"

class TSPadRootViewController;

// The tablet root as its compose overlay sees it: where the overlay goes, the accounts and texts of
// a post, and the social controller's sends. Kept by the root for its whole life. Main thread.
class TSPadRootViewControllerComposeHost : public TSPadComposeOverlayHost,
                                           public TSPadRootViewControllerStateHost {
public:
    explicit TSPadRootViewControllerComposeHost(TSPadRootViewController& root);

    // Null when no compose view factory is registered.
    std::shared_ptr<TSPadComposeView> makeComposeView() override;
    std::shared_ptr<platform::View> rootView() const override;
    // Meant as a pair around the time the overlay covers the page; both do nothing when no page
    // view is selected.
    void selectedPageViewWillHide() override;
    void selectedPageViewWillShow() override;
    void dismissAllPopoversAnimated(bool animated) override;
    void updateComposeGestureRecognizers() override;
    bool isInterfaceRotating() const override;
    std::shared_ptr<TSItem> firstItemOfSelectedPage() const override;
    void showInStoreInfoViewController() override;
    // The integer is a TSSocialRequestType value, as in the two default text calls.
    std::vector<std::shared_ptr<TSAccount>> composeAccountsForItem(
        const std::shared_ptr<TSItem>& item, std::int32_t socialRequestType) const override;
    std::shared_ptr<TSAccount> accountWithName(const QString& serviceName) const override;
    QString serviceDisplayNameForItem(const std::shared_ptr<TSItem>& item) const override;
    bool canComposeOnServiceOfItem(const std::shared_ptr<TSItem>& item) const override;
    QString defaultTextForItem(const std::shared_ptr<TSItem>& item, const QString& serviceName,
        std::int32_t socialRequestType) const override;
    QString defaultPlaceholderTextForItem(const std::shared_ptr<TSItem>& item, const QString& serviceName,
        std::int32_t socialRequestType) const override;
    // A false result can mean that done will not be called, so the caller must not wait for it
    // then.
    bool tryShortenURLForItem(
        const std::shared_ptr<TSItem>& item, std::function<void(platform::ErrorPtr)> done) override;
    void tryStartShowingURLShorteningProgressView() override;
    void stopShowingURLShorteningProgressView(const QString& feedbackText) override;
    void showURLShorteningAlertViewForError(const platform::ErrorPtr& error) override;
    // The view is borrowed for the length of the call; its contents are copied out before the
    // social controller gets them.
    void composeMessageFromComposeView(TSPadComposeView& view, const std::shared_ptr<TSFeed>& feed) override;
    void postCommentFromComposeView(TSPadComposeView& view, const std::shared_ptr<TSFeed>& feed) override;
    void shareItemFromComposeView(TSPadComposeView& view, const std::shared_ptr<TSFeed>& feed,
        const QString& fromContextString) override;
    void showAlert(const QString& title, const QString& message, const QString& cancelButtonTitle,
        const QStringList& otherButtonTitles, AlertCompletion completion) override;
    void trySetPendingSocialAction(std::function<void()> replay) override;
    void presentAccountSetupControllerWithServiceNamed(const QString& serviceName) override;
    void showAddAccountWithCompose() override;

    // Null unless the pending action is a compose share.
    std::shared_ptr<TSItem> pendingSocialComposeShareItem() const override;

private:
    // Not owned; the root must outlive this host.
    TSPadRootViewController& root_;
};
