/*
 * Makes the compose account button through an installable maker, falling back to the plain class
 * when no maker is set or the maker returns null, and keeps the selected account within the
 * offered list. A new maker affects later make() calls, not buttons already made.
 */
#include "social/TSComposeAccountButton.h"

#include "user/TSAccount.h"

#include "platform/base/InstalledSlot.h"

#include <algorithm>

namespace {

struct TSComposeAccountButtonMakerTag;

bool composeButtonSameAccounts(
    const std::vector<std::shared_ptr<TSAccount>>& a, const std::vector<std::shared_ptr<TSAccount>>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
        [](const auto& x, const auto& y) { return x == y || (x && y && x->isEqual(*y)); });
}

} // namespace

std::shared_ptr<TSComposeAccountButton> TSComposeAccountButton::make()
{
    const auto maker = platform::installedSlot<Maker, TSComposeAccountButtonMakerTag>().get();
    auto button = maker ? maker() : nullptr;
    return button ? button : std::make_shared<TSComposeAccountButton>();
}

void TSComposeAccountButton::setMaker(Maker maker)
{
    platform::installedSlot<Maker, TSComposeAccountButtonMakerTag>().set(std::move(maker));
}

void TSComposeAccountButton::setAccounts(const std::vector<std::shared_ptr<TSAccount>>& accounts)
{
    // Order counts: {A, B} and {B, A} are different lists, while an equal account held in another
    // object is the same. An unchanged list leaves the selection alone.
    if (composeButtonSameAccounts(accounts, accounts_))
        return;
    accounts_ = accounts;
    const auto selected = selectedAccount();
    const bool offered = std::any_of(accounts_.begin(), accounts_.end(), [&](const auto& account) {
        return account == selected || (account && selected && account->isEqual(*selected));
    });
    if (!offered)
        setSelectedAccount(accounts_.empty() ? nullptr : accounts_.front());
}
