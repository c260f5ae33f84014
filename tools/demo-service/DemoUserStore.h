#pragma once

#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QString>

#include <functional>
#include <mutex>
#include <optional>
#include <utility>

// The outcome of a push of the user state.
struct DemoStatePush {
    bool success = false;
    QString revision; // the new revision on success, the server's on a conflict
};

// A person's own account on the service: who they are and how they sign in.
struct DemoAccount {
    QString userName;
    QString password;
    QString fullName;
    QString email;
    QString bio;
    QString image;
};

// The readers' records for this run: each user's revisioned state and, for a person with an account,
// that account. The demo account is there from the start; each sign-up makes a person of its own.
// Any thread.
class DemoUserStore {
public:
    explicit DemoUserStore(QJsonObject initialState);

    static constexpr quint32 kDemoUserId = 1001;
    static inline const QString kDemoUserName = QStringLiteral("demo");
    static inline const QString kDemoPassword = QStringLiteral("demo");
    static inline const QString kDemoDisplayName = QStringLiteral("Demo Reader");

    // A new id for a reader that has none yet.
    quint32 newUserId();
    // The user's state revision; empty for a new person whose reader has sent no state yet.
    QString revision(quint32 userId);
    QJsonObject state(quint32 userId);
    // False for a new person whose reader has sent no state yet: the reader's own is the one to keep.
    bool hasState(quint32 userId);
    // Takes a pushed state when its revision is the current one (or absent for a first push).
    DemoStatePush push(quint32 userId, const QJsonObject& data, const QString& revision, bool hasRevision);

    // The id of the account with this user name or e-mail address (either case), or 0.
    quint32 accountNamed(const QString& userNameOrEmail);
    // Checks an account's credentials; answers the signed-in user id, or 0.
    quint32 signIn(const QString& userNameOrEmail, const QString& password);
    // A new person's account, made from the reader that signs up: the contents the reader sent so
    // far (state and revision) become the account's; a reader that sent none gives the person no
    // state, so that its first push (the contents it picked) is taken. Answers the new user id.
    quint32 createAccount(quint32 fromUserId, const DemoAccount& account);
    // The person an outside service's account signs in as: the reader's own account when the
    // reader has one, else the person that service account signed in as before, else a new person
    // made from the reader, as a sign-up makes one. Answers the person's id, and whether it is new.
    std::pair<quint32, bool> personForService(
        quint32 fromUserId, const QString& service, const QString& serviceUserId, const DemoAccount& made);
    std::optional<DemoAccount> account(quint32 userId);
    // Changes a signed-in account; false when the user has none.
    bool updateAccount(quint32 userId, const std::function<void(DemoAccount&)>& change);
    bool isSignedIn(quint32 userId);
    // The name a user's comments and shares go out under.
    QString displayName(quint32 userId);

    // The outside services' accounts a reader signed in to this run, kept until the reader signs
    // out of one; a new sign-in to a service replaces its account.
    void linkService(quint32 userId, const QJsonObject& account, bool readLater);
    void unlinkService(quint32 userId, const QString& service);
    QJsonArray linkedServices(quint32 userId, bool readLater);

private:
    struct Record {
        qint64 revision = 1;
        QJsonObject data;
        // The data is the reader's own (pushed), not the start every new reader is given.
        bool pushed = false;
        // A new person with no state yet: no revision, and a pull answers no user state.
        bool stateless = false;
        std::optional<DemoAccount> account;
        QJsonArray services;
        QJsonArray readLaterServices;
    };
    Record& record(quint32 userId);
    quint32 accountNamedLocked(const QString& userNameOrEmail) const;
    quint32 createAccountLocked(quint32 fromUserId, const DemoAccount& account);

    std::mutex mutex_;
    QJsonObject initialState_;
    QHash<quint32, Record> records_;
    // "service/service user id" -> the person that account signs in as.
    QHash<QString, quint32> servicePeople_;
    quint32 nextUserId_ = 5001;
};
