// TSUser, part of: the accounts' archive files.

#include "user/TSUser.h"

#include "user/TSAccount.h"

#include "platform/base/Format.h"
#include "platform/base/Logger.h"

namespace {

// The accounts of an account file whose service the catalogue still knows; none for a missing or
// unreadable file.
std::optional<TSUser::AccountList> readAccounts(const QString& path, bool* hadSecrets)
{
    const auto records = TSUser::unarchiveRecordsAtPath(path, TSAccount::archiveClassNames());
    if (!records)
        return std::nullopt;
    TSUser::AccountList accounts;
    for (const auto& record : *records) {
        auto account = std::dynamic_pointer_cast<TSAccount>(record);
        if (!account || !account->service())
            continue;
        *hadSecrets = *hadSecrets || account->hadSecretsInArchive();
        accounts.push_back(std::move(account));
    }
    return accounts;
}

} // namespace

void TSUser::saveTessaryAccount()
{
    // Without an account the old file stays; only a reset removes it.
    if (tessaryAccount_)
        archiveRecordToPath(*tessaryAccount_, tessaryAccountArchivePath(),
            QStringLiteral("Couldn't save Tessary account to %@"));
}

void TSUser::saveAccounts()
{
    archiveRecordsToPath(
        mutableAccounts_, accountArchivePath(), QStringLiteral("Couldn't save accounts to %@"));
    archiveRecordsToPath(mutableReadLaterAccounts_, readLaterAccountsArchivePath(),
        QStringLiteral("Couldn't save read-later accounts to %@"));
}

void TSUser::loadTessaryAccount()
{
    const auto root = unarchiveRecordAtPath(tessaryAccountArchivePath(), TSAccount::archiveClassNames());
    if (!root)
        return;
    auto account = std::dynamic_pointer_cast<TSAccount>(root);
    if (!account) {
        TS_LOG_ERROR(platform::format(
            QStringLiteral("Unarchived Tessary account is wrong class, should be TSAccount.\n%@"),
            tessaryAccountArchivePath()));
        return;
    }
    tessaryAccount_ = std::move(account);
    // Secrets found in an archive of an older version now live in the keychain: write the archive
    // again without them.
    if (tessaryAccount_->hadSecretsInArchive())
        performAfterDelayedSaveWhenCurrent();
}

void TSUser::loadAccounts()
{
    bool hadSecrets = false;
    if (auto accounts = readAccounts(accountArchivePath(), &hadSecrets))
        mutableAccounts_ = std::move(*accounts);
    if (auto accounts = readAccounts(readLaterAccountsArchivePath(), &hadSecrets))
        mutableReadLaterAccounts_ = std::move(*accounts);
    if (hadSecrets)
        performAfterDelayedSaveWhenCurrent();
}
