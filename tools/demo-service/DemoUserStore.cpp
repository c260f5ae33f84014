#include "DemoUserStore.h"

DemoUserStore::DemoUserStore(QJsonObject initialState)
    : initialState_(std::move(initialState))
{
    Record& demo = record(kDemoUserId);
    demo.account = DemoAccount { kDemoUserName, kDemoPassword, kDemoDisplayName,
        QStringLiteral("demo@example.org"), QString(), QString() };
}

DemoUserStore::Record& DemoUserStore::record(quint32 userId)
{
    auto it = records_.find(userId);
    if (it == records_.end())
        it = records_.insert(userId, Record { 1, initialState_, false, false, std::nullopt, {}, {} });
    return *it;
}

quint32 DemoUserStore::newUserId()
{
    std::lock_guard lock(mutex_);
    return nextUserId_++;
}

QString DemoUserStore::revision(quint32 userId)
{
    std::lock_guard lock(mutex_);
    const Record& r = record(userId);
    return r.stateless ? QString() : QString::number(r.revision);
}

bool DemoUserStore::hasState(quint32 userId)
{
    std::lock_guard lock(mutex_);
    return !record(userId).stateless;
}

QJsonObject DemoUserStore::state(quint32 userId)
{
    std::lock_guard lock(mutex_);
    return record(userId).data;
}

DemoStatePush DemoUserStore::push(
    quint32 userId, const QJsonObject& data, const QString& revision, bool hasRevision)
{
    std::lock_guard lock(mutex_);
    Record& r = record(userId);
    if (r.stateless) {
        // The first state of a new person is the reader's, whatever revision it names.
        r.stateless = false;
        r.revision = 0;
    } else if (hasRevision && revision != QString::number(r.revision)) {
        return DemoStatePush { false, QString::number(r.revision) };
    }
    r.data = data;
    r.pushed = true;
    ++r.revision;
    return DemoStatePush { true, QString::number(r.revision) };
}

quint32 DemoUserStore::accountNamedLocked(const QString& userNameOrEmail) const
{
    if (userNameOrEmail.isEmpty())
        return 0;
    for (auto it = records_.constBegin(); it != records_.constEnd(); ++it) {
        const std::optional<DemoAccount>& account = it->account;
        if (account
            && (account->userName.compare(userNameOrEmail, Qt::CaseInsensitive) == 0
                || account->email.compare(userNameOrEmail, Qt::CaseInsensitive) == 0))
            return it.key();
    }
    return 0;
}

quint32 DemoUserStore::accountNamed(const QString& userNameOrEmail)
{
    std::lock_guard lock(mutex_);
    return accountNamedLocked(userNameOrEmail);
}

quint32 DemoUserStore::signIn(const QString& userNameOrEmail, const QString& password)
{
    std::lock_guard lock(mutex_);
    const quint32 userId = accountNamedLocked(userNameOrEmail);
    // A person made by an outside service's sign-in has no password, and signs in only through it.
    if (userId == 0 || password.isEmpty() || records_[userId].account->password != password)
        return 0;
    return userId;
}

quint32 DemoUserStore::createAccount(quint32 fromUserId, const DemoAccount& account)
{
    std::lock_guard lock(mutex_);
    return createAccountLocked(fromUserId, account);
}

quint32 DemoUserStore::createAccountLocked(quint32 fromUserId, const DemoAccount& account)
{
    const quint32 userId = nextUserId_++;
    Record made;
    // A reader that already has an account, or has sent no state of its own, starts the new one
    // with none: the service's start (every section) would replace the sections the reader picked.
    if (fromUserId != 0 && records_.contains(fromUserId) && !records_[fromUserId].account
        && records_[fromUserId].pushed) {
        made.revision = records_[fromUserId].revision;
        made.data = records_[fromUserId].data;
        made.pushed = true;
    } else {
        made.stateless = true;
    }
    made.account = account;
    records_.insert(userId, made);
    return userId;
}

std::pair<quint32, bool> DemoUserStore::personForService(
    quint32 fromUserId, const QString& service, const QString& serviceUserId, const DemoAccount& made)
{
    std::lock_guard lock(mutex_);
    if (fromUserId != 0 && records_.contains(fromUserId) && records_[fromUserId].account)
        return { fromUserId, false };
    const QString key = service + QLatin1Char('/') + serviceUserId;
    if (const auto known = servicePeople_.constFind(key); known != servicePeople_.constEnd())
        return { *known, false };
    const quint32 person = createAccountLocked(fromUserId, made);
    servicePeople_.insert(key, person);
    return { person, true };
}

std::optional<DemoAccount> DemoUserStore::account(quint32 userId)
{
    std::lock_guard lock(mutex_);
    return record(userId).account;
}

bool DemoUserStore::updateAccount(quint32 userId, const std::function<void(DemoAccount&)>& change)
{
    std::lock_guard lock(mutex_);
    Record& r = record(userId);
    if (!r.account)
        return false;
    change(*r.account);
    return true;
}

bool DemoUserStore::isSignedIn(quint32 userId)
{
    std::lock_guard lock(mutex_);
    return record(userId).account.has_value();
}

QString DemoUserStore::displayName(quint32 userId)
{
    std::lock_guard lock(mutex_);
    const Record& r = record(userId);
    return r.account ? r.account->fullName : QStringLiteral("A Reader");
}

namespace {

void demoUserStoreRemoveService(QJsonArray& accounts, const QString& service)
{
    for (qsizetype i = accounts.size() - 1; i >= 0; --i)
        if (accounts.at(i).toObject().value(QLatin1String("service")).toString() == service)
            accounts.removeAt(i);
}

} // namespace

void DemoUserStore::linkService(quint32 userId, const QJsonObject& account, bool readLater)
{
    std::lock_guard lock(mutex_);
    Record& r = record(userId);
    QJsonArray& accounts = readLater ? r.readLaterServices : r.services;
    demoUserStoreRemoveService(accounts, account.value(QLatin1String("service")).toString());
    QJsonObject kept = account;
    kept.insert(QStringLiteral("isNew"), false);
    accounts.append(kept);
}

void DemoUserStore::unlinkService(quint32 userId, const QString& service)
{
    std::lock_guard lock(mutex_);
    Record& r = record(userId);
    demoUserStoreRemoveService(r.services, service);
    demoUserStoreRemoveService(r.readLaterServices, service);
}

QJsonArray DemoUserStore::linkedServices(quint32 userId, bool readLater)
{
    std::lock_guard lock(mutex_);
    const Record& r = record(userId);
    return readLater ? r.readLaterServices : r.services;
}
