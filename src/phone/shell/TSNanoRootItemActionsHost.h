#pragma once

#include "phone/shell/TSNanoRootState.h"

#include "platform/base/URL.h"
#include "platform/graphics/Geometry.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TSAccount;
class TSActionSheet;
class TSPopoverController;
class TSRootFlows;
class TSServiceDescription;
class TSSocialController;
namespace platform {
class Object;
}

// What the phone root's item actions and popovers (TSNanoRootItemActions) need of the root: the
// flows that carry out most of an item's actions, the root's own answers for the rest (the alert,
// the feedback text, the removal, compose, the debug menu), the one popover, and the page shown full
// screen, which the sheet acts on. The root implements it once and owns the item actions, which keep
// the host by reference. Main thread.
class TSNanoRootItemActionsHost : public virtual TSNanoRootState {
public:
    using AlertCompletion = std::function<void(const QString& title, bool cancelled)>;
    virtual ~TSNanoRootItemActionsHost() = default;

    virtual TSRootFlows& flows() = 0;
    virtual std::shared_ptr<TSSocialController> socialController() const = 0;
    virtual std::vector<std::shared_ptr<TSServiceDescription>> composeServicesForItem(
        const std::shared_ptr<TSItem>& item) const = 0;

    // --- The root's own answers -----------------------------------------------------------------------
    virtual void showAlert(const QString& title, const QString& message, const QString& cancelButtonTitle,
        const QStringList& otherButtonTitles, AlertCompletion completion)
        = 0;
    virtual void showUserFeedbackText(const QString& text) = 0;
    virtual void removeItemFromFeed(
        const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed, const QString& feedbackText)
        = 0;
    virtual void showSectionForItem(const std::shared_ptr<TSItem>& item) = 0;
    // The magazine service hears of the magazine's new cover.
    virtual void promoteItemToCoverOfMagazineWithIdentifier(
        const std::shared_ptr<TSItem>& item, const QString& magazineIdentifier)
        = 0;
    virtual void showDebugViewControllerForItem(const std::shared_ptr<TSItem>& item) = 0;
    virtual void showComposeForItemWithAccount(
        const std::shared_ptr<TSItem>& item, std::int32_t type, const std::shared_ptr<TSAccount>& account)
        = 0;
    virtual void showComposeForItemWithService(
        const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSServiceDescription>& service)
        = 0;
    // Runs `replay` once the sign-in that is about to start brought the account.
    virtual void trySetPendingSocialAction(std::function<void()> replay) = 0;
    virtual void displayWebViewWithURL(const platform::URL& url) = 0;
    // The page shown full screen (a web container's view), or null.
    virtual std::shared_ptr<platform::Object> displayingFullscreenWebView() const = 0;

    // The in-store demo: no saving for later, only what the demo is.
    virtual bool isInStoreDemoMode() const = 0;
    virtual void showInStoreInfo() = 0;

    // --- The one popover ------------------------------------------------------------------------------
    virtual std::shared_ptr<TSPopoverController> popoverController() const = 0;
    virtual void setPopoverController(const std::shared_ptr<TSPopoverController>& popover) = 0;
    virtual void dismissPopoverAnimated(bool animated) = 0;
    virtual void showActionSheet(const std::shared_ptr<TSActionSheet>& sheet, platform::Rect rect,
        const std::shared_ptr<platform::View>& inView)
        = 0;
};
