#include "user/TSUser.h"

#include "model/TSSection.h"

#include "platform/base/Format.h"

std::shared_ptr<TSUserAccount> TSUser::accountWithName(const QString&) const
{
    return nullptr;
}

void TSUser::setTessaryAccount(const std::shared_ptr<TSAccount>& account)
{
    tessaryAccount_ = account;
}

void TSUser::tryAddAccount(const std::shared_ptr<TSAccount>& account)
{
    tryAddAccount(account, false);
}

void TSUser::tryAddAccount(const std::shared_ptr<TSAccount>& account, bool isReadLaterAccount)
{
    if (!account)
        return;
    (isReadLaterAccount ? mutableReadLaterAccounts_ : mutableAccounts_).push_back(account);
    tryDeferredSave();
}

void TSUser::removeAccount(const std::shared_ptr<TSAccount>& account, bool)
{
    std::erase(mutableAccounts_, account);
    std::erase(mutableReadLaterAccounts_, account);
    tryDeferredSave();
}

QString TSUser::description() const
{
    QStringList identifiers;
    for (const auto& section : mutableTOCSections_)
        identifiers.append(section ? section->identifier() : QString());
    return platform::Object::description()
        + platform::format(QStringLiteral(" userId=%u; tenaciousUUID=%@; tocSections=%@;"), userId_,
            tenaciousUUID_, identifiers.join(QStringLiteral(", ")));
}
