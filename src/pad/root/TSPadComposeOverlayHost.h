#pragma once

#include "pad/root/TSPadRootState.h"

#include "platform/base/Error.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class View;
} // namespace platform
class TSAccount;
class TSFeed;
class TSItem;
class TSComposeView;
using TSPadComposeView = TSComposeView;

// What the tablet's compose overlay needs of the root: its views, what is on screen, the accounts
// able to compose, the social controller's sends, and the sign-in screens for composing. The root
// implements it once; TSPadComposeOverlay holds it by reference for the root's life. Main thread.
class TSPadComposeOverlayHost : public virtual TSPadRootState {
public:
    virtual ~TSPadComposeOverlayHost() = default;

    // An alert's answer, as the common root gives it: the tapped title, and whether it was cancel.
    using AlertCompletion = std::function<void(const QString& title, bool cancelled)>;

    // --- Views ----------------------------------------------------------------------------------------
    // The root's own view, which the panel, its padding strip and the dimming overlay go into.
    virtual std::shared_ptr<platform::View> rootView() const = 0;
    // The panel to compose in; null: the standard TSPadComposeView.
    virtual std::shared_ptr<TSPadComposeView> makeComposeView() = 0;
    // The selected page goes out of sight under the panel, and comes back.
    virtual void selectedPageViewWillHide() = 0;
    virtual void selectedPageViewWillShow() = 0;
    virtual void dismissAllPopoversAnimated(bool animated) = 0;
    // The swipe down that closes the panel is on exactly while the panel exists.
    virtual void updateComposeGestureRecognizers() = 0;
    virtual bool isInterfaceRotating() const = 0;

    // --- What is on screen ----------------------------------------------------------------------------
    // The first item of the selected section page, when no item is selected.
    virtual std::shared_ptr<TSItem> firstItemOfSelectedPage() const = 0;
    virtual void showInStoreInfoViewController() = 0;

    // --- Accounts and texts ---------------------------------------------------------------------------
    virtual std::vector<std::shared_ptr<TSAccount>> composeAccountsForItem(
        const std::shared_ptr<TSItem>& item, std::int32_t socialRequestType) const = 0;
    // The current person's account on the service, or null.
    virtual std::shared_ptr<TSAccount> accountWithName(const QString& serviceName) const = 0;
    virtual QString serviceDisplayNameForItem(const std::shared_ptr<TSItem>& item) const = 0;
    virtual bool canComposeOnServiceOfItem(const std::shared_ptr<TSItem>& item) const = 0;
    virtual QString defaultTextForItem(const std::shared_ptr<TSItem>& item, const QString& serviceName,
        std::int32_t socialRequestType) const = 0;
    virtual QString defaultPlaceholderTextForItem(const std::shared_ptr<TSItem>& item,
        const QString& serviceName, std::int32_t socialRequestType) const = 0;

    // --- Short links ----------------------------------------------------------------------------------
    // Asks the shortener for a short link of a section item that has none; answers whether it took
    // the job, and then calls `done` once with the error (null on success).
    virtual bool tryShortenURLForItem(
        const std::shared_ptr<TSItem>& item, std::function<void(platform::ErrorPtr)> done)
        = 0;
    virtual void tryStartShowingURLShorteningProgressView() = 0;
    virtual void stopShowingURLShorteningProgressView(const QString& feedbackText) = 0;
    virtual void showURLShorteningAlertViewForError(const platform::ErrorPtr& error) = 0;

    // --- Sending --------------------------------------------------------------------------------------
    virtual void composeMessageFromComposeView(TSPadComposeView& view, const std::shared_ptr<TSFeed>& feed)
        = 0;
    virtual void postCommentFromComposeView(TSPadComposeView& view, const std::shared_ptr<TSFeed>& feed) = 0;
    virtual void shareItemFromComposeView(
        TSPadComposeView& view, const std::shared_ptr<TSFeed>& feed, const QString& fromContextString)
        = 0;

    // --- Alerts and sign-in ---------------------------------------------------------------------------
    virtual void showAlert(const QString& title, const QString& message, const QString& cancelButtonTitle,
        const QStringList& otherButtonTitles, AlertCompletion completion)
        = 0;
    virtual void trySetPendingSocialAction(std::function<void()> replay) = 0;
    // The item of a share that waits for a sign-in (a pending social action for which the compose
    // share flag is set), or null.
    virtual std::shared_ptr<TSItem> pendingSocialComposeShareItem() const = 0;
    virtual void presentAccountSetupControllerWithServiceNamed(const QString& serviceName) = 0;
    virtual void showAddAccountWithCompose() = 0;
};
