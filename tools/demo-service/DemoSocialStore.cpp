/*
 * Keeps the readers' actions in hash tables keyed by item or by user, all guarded by one mutex.
 * Each method takes the lock once for its whole body and calls no other method of the store; the
 * mutex is not recursive, so such a call would deadlock. Reading methods use value(), which gives
 * an empty default for an unknown key without adding it, and they return copies that stay valid
 * after the lock is released.
 */
#include "DemoSocialStore.h"

#include <QtCore/QDateTime>

#include <algorithm>

bool DemoSocialStore::setLiked(quint32 userId, const QString& item, bool liked)
{
    std::lock_guard lock(mutex_);
    QSet<quint32>& users = likes_[item];
    // The earlier state has to be read before the set changes. Liking twice gives true and then
    // false, so a caller can tell a repeat from a real change.
    const bool was = users.contains(userId);
    if (liked)
        users.insert(userId);
    else
        users.remove(userId);
    return was != liked;
}

bool DemoSocialStore::isLiked(quint32 userId, const QString& item) const
{
    std::lock_guard lock(mutex_);
    return likes_.value(item).contains(userId);
}

int DemoSocialStore::likesAdded(const QString& item) const
{
    std::lock_guard lock(mutex_);
    return static_cast<int>(likes_.value(item).size());
}

DemoComment DemoSocialStore::addComment(
    quint32 userId, const QString& author, const QString& item, const QString& text)
{
    std::lock_guard lock(mutex_);
    // The counter is shared by all items and advanced under the lock, so no two comments of a run
    // have the same identifier.
    DemoComment comment { QStringLiteral("comment-%1").arg(nextComment_++), userId, author, text,
        QDateTime::currentSecsSinceEpoch() };
    comments_[item].push_back(comment);
    return comment;
}

bool DemoSocialStore::removeComment(quint32 userId, const QString& item, const QString& comment)
{
    std::lock_guard lock(mutex_);
    auto& list = comments_[item];
    // Both identifier and user must match, so someone else's comment gives the same false as an
    // unknown one.
    const auto it = std::find_if(list.begin(), list.end(),
        [&](const DemoComment& c) { return c.identifier == comment && c.userId == userId; });
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

std::vector<DemoComment> DemoSocialStore::comments(const QString& item) const
{
    std::lock_guard lock(mutex_);
    return comments_.value(item);
}

void DemoSocialStore::addShare(const QString& item, const QString&)
{
    std::lock_guard lock(mutex_);
    // An item not seen before starts at 0. The service's name is ignored; only the total is kept.
    ++shares_[item];
}

int DemoSocialStore::shares(const QString& item) const
{
    std::lock_guard lock(mutex_);
    return shares_.value(item);
}

void DemoSocialStore::setFollowing(quint32 userId, const QString& who, bool following)
{
    std::lock_guard lock(mutex_);
    if (following)
        follows_[userId].insert(who);
    else
        follows_[userId].remove(who);
}

bool DemoSocialStore::isFollowing(quint32 userId, const QString& who) const
{
    std::lock_guard lock(mutex_);
    return follows_.value(userId).contains(who);
}

QStringList DemoSocialStore::following(quint32 userId) const
{
    std::lock_guard lock(mutex_);
    // A set has no dependable order, so sorting gives callers the same sequence each time for the
    // same follows.
    QStringList list = follows_.value(userId).values();
    list.sort();
    return list;
}

void DemoSocialStore::setRead(quint32 userId, const QString& item, bool read)
{
    std::lock_guard lock(mutex_);
    if (read)
        reads_[userId].insert(item);
    else
        reads_[userId].remove(item);
}

bool DemoSocialStore::isRead(quint32 userId, const QString& item) const
{
    std::lock_guard lock(mutex_);
    return reads_.value(userId).contains(item);
}

int DemoSocialStore::readCount(quint32 userId) const
{
    std::lock_guard lock(mutex_);
    // Reads are a set, so marking one item twice counts once.
    return static_cast<int>(reads_.value(userId).size());
}
