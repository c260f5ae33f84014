#pragma once

#include <QtCore/QString>

#include <memory>

class TSAccount;
class TSAlertView;

// Asks the person before an account leaves the device: when its tile or section was just removed
// ("Keep Account" or "Sign Out"), or from a sign-out button (Cancel or Sign Out; a removed reader
// service offers Remove). Only the other button removes the account from the current user. Main
// thread.
namespace TSSignOutPrompt {

struct Texts {
    QString title;
    QString message;
    QString cancelButton;
    QString otherButton;
};
// What the alert says for this account, from the string tables, every format filled in with the
// service's name.
Texts textsForAccount(const TSAccount& account, bool fromSectionDeletion);
// Shows the alert; null when there is no account.
std::shared_ptr<TSAlertView> promptUserToSignOutOfAccount(
    const std::shared_ptr<TSAccount>& account, bool fromSectionDeletion);

} // namespace TSSignOutPrompt
