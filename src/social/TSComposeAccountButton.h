#pragma once

#include "social/TSAccountChooserButton.h"

#include <functional>
#include <memory>
#include <vector>

class TSAccount;

// Who hears that the person chose another account on a compose account button.
class TSAccountChooserButtonDelegate {
public:
    virtual ~TSAccountChooserButtonDelegate() = default;
    // The button already shows the new account.
    virtual void accountChooserButtonDidSelectAccount(TSAccountChooserButton& button,
        const std::shared_ptr<TSAccount>& account, const std::shared_ptr<TSAccount>& previousAccount)
        = 0;
};

// The tablet compose view's account button: the accounts it offers, who hears a new choice and the
// closing of what it opened, besides the account it shows. The account screens install the maker of
// the one that opens the accounts' list beside it; without them (tests of this folder) the maker
// gives this plain one, which shows the account and opens nothing. Main thread.
class TSComposeAccountButton : public TSAccountChooserButton {
public:
    QString className() const override { return QStringLiteral("TSComposeAccountButton"); }

    using Maker = std::function<std::shared_ptr<TSComposeAccountButton>()>;
    // Never null.
    static std::shared_ptr<TSComposeAccountButton> make();
    // An empty maker puts the plain one back.
    static void setMaker(Maker maker);

    const std::vector<std::shared_ptr<TSAccount>>& accounts() const { return accounts_; }
    // A list without the selected account selects its first one (none for an empty list), telling
    // no delegate.
    virtual void setAccounts(const std::vector<std::shared_ptr<TSAccount>>& accounts);
    std::shared_ptr<TSAccountChooserButtonDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSAccountChooserButtonDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    // Closes what the button opened, without animation (the compose view is going).
    virtual void dismissPopover() { }

private:
    std::vector<std::shared_ptr<TSAccount>> accounts_;
    std::weak_ptr<TSAccountChooserButtonDelegate> delegate_;
};
