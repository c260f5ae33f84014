#include "DemoUserStore.h"

DemoUserStore::DemoUserStore(QJsonObject initialState)
    : initialState_(std::move(initialState))
{
}

DemoUserStore::Record& DemoUserStore::record(quint32 userId)
{
    auto it = records_.find(userId);
    if (it == records_.end())
        it = records_.insert(userId, Record { 1, initialState_, false, {}, {} });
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
    return QString::number(record(userId).revision);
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
    if (hasRevision && revision != QString::number(r.revision))
        return DemoStatePush { false, QString::number(r.revision) };
    r.data = data;
    ++r.revision;
    return DemoStatePush { true, QString::number(r.revision) };
}

quint32 DemoUserStore::signIn(const QString& userName, const QString& password)
{
    if (userName != kDemoUserName || password != kDemoPassword)
        return 0;
    std::lock_guard lock(mutex_);
    record(kDemoUserId).signedIn = true;
    return kDemoUserId;
}

bool DemoUserStore::isSignedIn(quint32 userId)
{
    std::lock_guard lock(mutex_);
    return record(userId).signedIn;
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
