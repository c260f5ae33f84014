#include "DemoUserStore.h"

DemoUserStore::DemoUserStore(QJsonObject initialState)
    : initialState_(std::move(initialState))
{
}

DemoUserStore::Record& DemoUserStore::record(quint32 userId)
{
    auto it = records_.find(userId);
    if (it == records_.end())
        it = records_.insert(userId, Record { 1, initialState_, false });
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
