#pragma once

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <mutex>
#include <vector>

// A comment a reader left on an item during this run.
struct DemoComment {
    QString identifier;
    quint32 userId = 0;
    QString author;
    QString text;
    qint64 time = 0;
};

// What the readers did to the content during this run: likes, comments, shares, follows and read
// marks. Kept in memory only; any thread.
class DemoSocialStore {
public:
    // Answers whether the state changed.
    bool setLiked(quint32 userId, const QString& item, bool liked);
    bool isLiked(quint32 userId, const QString& item) const;
    int likesAdded(const QString& item) const;
    DemoComment addComment(quint32 userId, const QString& author, const QString& item, const QString& text);
    // Removes the user's own comment; answers false when there is none with that identifier.
    bool removeComment(quint32 userId, const QString& item, const QString& comment);
    std::vector<DemoComment> comments(const QString& item) const;
    void addShare(const QString& item, const QString& service);
    int shares(const QString& item) const;
    void setFollowing(quint32 userId, const QString& who, bool following);
    bool isFollowing(quint32 userId, const QString& who) const;
    QStringList following(quint32 userId) const;
    void setRead(quint32 userId, const QString& item, bool read);
    bool isRead(quint32 userId, const QString& item) const;
    int readCount(quint32 userId) const;

private:
    mutable std::mutex mutex_;
    QHash<QString, QSet<quint32>> likes_;
    QHash<QString, std::vector<DemoComment>> comments_;
    QHash<QString, int> shares_;
    QHash<quint32, QSet<QString>> follows_;
    QHash<quint32, QSet<QString>> reads_;
    int nextComment_ = 1;
};
