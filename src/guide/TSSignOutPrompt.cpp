/*
 * Chooses the four texts of a sign-out alert by a fixed order of cases, shows the alert, and
 * removes the account from the current user if the other button is tapped. Choosing the texts
 * needs only the account and the flag and shows nothing, so it can be used apart from the alert.
 */
#include "guide/TSSignOutPrompt.h"

#include "foundation/TSStringManager.h"
#include "model/TSServiceDescription.h"
#include "ui/TSAlertView.h"
#include "user/TSAccount.h"
#include "user/TSUser.h"

#include "platform/base/Format.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"

namespace {

QString signOutPromptServiceName(const TSAccount& account)
{
    const auto service = account.service();
    const QString name = service ? service->displayName() : QString();
    // Without a service description, or with an empty display name in it, the account's own
    // service name keeps the sentence from having a gap.
    return name.isEmpty() ? account.serviceName() : name;
}

QString signOutPromptFormat(const char* key, const QString& serviceName)
{
    return platform::format(TSLocString(QString::fromLatin1(key)), serviceName);
}

} // namespace

TSSignOutPrompt::Texts TSSignOutPrompt::textsForAccount(const TSAccount& account, bool fromSectionDeletion)
{
    const QString name = signOutPromptServiceName(account);
    // Tested first, so a removed section gets these texts whatever kind of account it belongs to.
    if (fromSectionDeletion)
        // The title names the service too: left unformatted it would show its "%@".
        return { signOutPromptFormat("TILE_REMOVAL_SIGN_OUT_TITLE_FORMAT", name),
            signOutPromptFormat("TILE_REMOVAL_SIGN_OUT_MSG_FORMAT", name),
            TSLocString(QStringLiteral("TILE_REMOVAL_KEEP_ACCOUNT_BUTTON_TITLE")),
            TSLocString(QStringLiteral("TILE_REMOVAL_SIGN_OUT_BUTTON_TITLE")) };
    if (account.isTessaryAccount())
        return { signOutPromptFormat("CONFIRM_SIGN_OUT_TITLE_FORMAT", name),
            TSLocString(QStringLiteral("CONFIRM_SIGN_OUT_MSG_TESSARY")),
            TSLocString(QStringLiteral("CANCEL_BUTTON")), TSLocString(QStringLiteral("SIGN_OUT")) };
    // Both conditions must hold: while the flag is off, the same account gets the general texts
    // below.
    if (account.serviceName() == QLatin1String("googlereader")
        && platform::UserDefaults::standard()->boolForKey(QStringLiteral("GoogleReaderDisabled")))
        return { TSLocString(QStringLiteral("CONFIRM_REMOVE_GR_TITLE")),
            TSLocString(QStringLiteral("CONFIRM_REMOVE_GR_MSG")),
            TSLocString(QStringLiteral("CANCEL_BUTTON")), TSLocString(QStringLiteral("REMOVE_BUTTON")) };
    return { signOutPromptFormat("CONFIRM_SIGN_OUT_TITLE_FORMAT", name),
        signOutPromptFormat("CONFIRM_SIGN_OUT_MSG_FORMAT", name),
        TSLocString(QStringLiteral("CANCEL_BUTTON")), TSLocString(QStringLiteral("SIGN_OUT")) };
}

std::shared_ptr<TSAlertView> TSSignOutPrompt::promptUserToSignOutOfAccount(
    const std::shared_ptr<TSAccount>& account, bool fromSectionDeletion)
{
    TS_ASSERT_MAIN_THREAD();
    if (!account)
        return nullptr;
    const Texts texts = textsForAccount(*account, fromSectionDeletion);
    auto alert = TSAlertView::create(texts.title, texts.message, texts.cancelButton);
    // The alert may outlast the account. The weak pointer neither keeps the account alive nor
    // removes one that is gone, and the user is looked up at the tap, so the removal goes to the
    // user who is current then.
    std::weak_ptr<TSAccount> weakAccount = account;
    alert->addButtonWithTitle(texts.otherButton, [weakAccount] {
        auto user = TSUser::currentUserIfLoaded();
        if (auto signedIn = weakAccount.lock(); signedIn && user)
            user->removeAccount(signedIn);
    });
    alert->show();
    return alert;
}
