#pragma once

#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QString>

#include <mutex>

// The outcome of a push of the user state.
struct DemoStatePush {
    bool success = false;
    QString revision; // the new revision on success, the server's on a conflict
};

// The readers' records for this run: each user's revisioned state and whether the demo account
// is signed in. Any thread.
class DemoUserStore {
public:
    explicit DemoUserStore(QJsonObject initialState);

    static constexpr quint32 kDemoUserId = 1001;
    static inline const QString kDemoUserName = QStringLiteral("demo");
    static inline const QString kDemoPassword = QStringLiteral("demo");
    static inline const QString kDemoDisplayName = QStringLiteral("Demo Reader");

    // A new id for a reader that has none yet.
    quint32 newUserId();
    QString revision(quint32 userId);
    QJsonObject state(quint32 userId);
    // Takes a pushed state when its revision is the current one (or absent for a first push).
    DemoStatePush push(quint32 userId, const QJsonObject& data, const QString& revision, bool hasRevision);
    // Checks the demo account's credentials; answers the signed-in user id, or 0.
    quint32 signIn(const QString& userName, const QString& password);
    bool isSignedIn(quint32 userId);
    // The outside services' accounts a reader signed in to this run, kept until the reader signs
    // out of one; a new sign-in to a service replaces its account.
    void linkService(quint32 userId, const QJsonObject& account, bool readLater);
    void unlinkService(quint32 userId, const QString& service);
    QJsonArray linkedServices(quint32 userId, bool readLater);

private:
    struct Record {
        qint64 revision = 1;
        QJsonObject data;
        bool signedIn = false;
        QJsonArray services;
        QJsonArray readLaterServices;
    };
    Record& record(quint32 userId);

    std::mutex mutex_;
    QJsonObject initialState_;
    QHash<quint32, Record> records_;
    quint32 nextUserId_ = 5001;
};
