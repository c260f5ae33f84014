#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <memory>
#include <mutex>

namespace platform {

// Where secrets live: tokens, session cookies and the like, each kept under a service name and an
// account name. This build keeps them in one binary property list in Library/Private/Keychain.plist,
// a file of mode 0600 in a folder of mode 0700, written atomically and never readable by anyone but
// its owner, not even while it is being replaced. A file that others could read is narrowed to 0600
// on the next access; one owned by another user is not trusted and reads as empty. Any thread.
class Keychain {
public:
    explicit Keychain(QString path);
    virtual ~Keychain();
    Keychain(const Keychain&) = delete;
    Keychain& operator=(const Keychain&) = delete;

    // The keychain of the application's home; tests may install another (null restores it).
    static std::shared_ptr<Keychain> shared();
    static void setSharedForTesting(std::shared_ptr<Keychain> keychain);
    // Library/Private/Keychain.plist.
    static QString defaultPath();

    const QString& path() const { return path_; }

    // The secret stored for the pair; null bytes when there is none.
    virtual QByteArray secret(const QString& service, const QString& account) const;
    // Stores (replaces) the secret; false when it could not be written. Empty names are refused.
    virtual bool setSecret(const QByteArray& secret, const QString& service, const QString& account);
    // Removes the secret; true when nothing is stored for the pair afterwards.
    virtual bool removeSecret(const QString& service, const QString& account);

private:
    QString path_;
    mutable std::mutex mutex_;
};

} // namespace platform
