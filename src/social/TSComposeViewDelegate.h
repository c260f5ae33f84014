#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class View;
}
class TSAccount;
class TSComposeView;
class TSItem;

// What the compose panel asks of its owner (on the tablet, the root's compose overlay). The first six
// the owner must answer; the accounts offered and the view a page snapshot is taken of are optional.
// Main thread.
class TSComposeViewDelegate {
public:
    virtual ~TSComposeViewDelegate() = default;
    virtual bool shouldShowDismissAlertForComposeView(TSComposeView& view) = 0;
    virtual void showDismissAlertForComposeView(TSComposeView& view) = 0;
    virtual void sendButtonTappedInComposeView(TSComposeView& view) = 0;
    virtual std::shared_ptr<TSAccount> defaultAccountForComposeView(TSComposeView& view) = 0;
    virtual QString defaultTextForComposeView(TSComposeView& view, const std::shared_ptr<TSAccount>& account)
        = 0;
    virtual QString placeholderTextForComposeView(TSComposeView& view) = 0;

    // The accounts a message may go out from; none shows "no accounts" in place of the chooser.
    virtual std::vector<std::shared_ptr<TSAccount>> composeAccountsForItem(
        const std::shared_ptr<TSItem>& /*item*/, std::int32_t /*socialRequestType*/)
    {
        return {};
    }
    // The view whose picture "the current page" attaches; null offers no page.
    virtual std::shared_ptr<platform::View> viewToSnapshot() { return nullptr; }
};
