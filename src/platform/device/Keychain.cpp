/*
 * Keeps secrets in one property list file, as data values under service and then account. Each
 * call reads the whole table from disk under the mutex; a change is made on a copy, which is then
 * written back whole. No table is held in memory between calls, so what the file holds at the time
 * of the call is what counts. Failed reads look like an empty table, while failed writes are
 * reported to the caller.
 */
#include "platform/device/Keychain.h"

#include "platform/base/InstalledSlot.h"

#include "platform/base/FileIO.h"
#include "platform/base/Logger.h"
#include "platform/base/Paths.h"
#include "platform/base/PropertyList.h"
#include "platform/base/Value.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

using KeychainSlot = std::shared_ptr<Keychain>;

// The whole table, {service: {account: data}}; empty when the file is missing, unreadable, foreign
// or corrupt. Never logs what it read.
Value readTable(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link, which then
    // reads as an empty table.
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return Value::Dictionary().build();
    struct stat info { };
    // The checks are made on the open descriptor, not the path, so the file examined is the very
    // one read below.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
        ::close(fd);
        TS_LOG_ERROR(QStringLiteral("Ignoring a keychain file that is not a regular file of this user"));
        return Value::Dictionary().build();
    }
    // Mode bits for the group and others are taken away before reading: 0644 & 077 is 044, so the
    // file becomes 0600, while 0600 & 077 is 0 and nothing is done.
    if ((info.st_mode & 077) != 0)
        ::fchmod(fd, 0600);
    QByteArray bytes;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        bytes.append(buffer, n);
    }
    ::close(fd);
    const Value table = PropertyList::read(bytes);
    if (!table.isDictionary()) {
        // An empty file counts as an empty table without an error in the log.
        if (!bytes.isEmpty())
            TS_LOG_ERROR(QStringLiteral("The keychain file is damaged; starting an empty one"));
        return Value::Dictionary().build();
    }
    return table;
}

// The bytes go to a temporary file created with owner-only permissions, which then replaces the
// target, so the secrets are never readable by others and never half written.
bool writeTable(const QString& path, const Value& table)
{
    QString message;
    const QByteArray bytes = PropertyList::write(table, PropertyList::Format::Binary, &message);
    // Empty output means the table could not be encoded, so the existing file is left as it was.
    if (bytes.isEmpty())
        return false;
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    return writePrivateFileAtomically(path, bytes);
}

} // namespace

Keychain::Keychain(QString path)
    : path_(std::move(path))
{
}

Keychain::~Keychain() = default;

QString Keychain::defaultPath()
{
    return QDir(Paths::library()).filePath(QStringLiteral("Private/Keychain.plist"));
}

std::shared_ptr<Keychain> Keychain::shared()
{
    return installedSlot<KeychainSlot>().getOrInstall(
        [] { return std::make_shared<Keychain>(defaultPath()); });
}

void Keychain::setSharedForTesting(std::shared_ptr<Keychain> keychain)
{
    installedSlot<KeychainSlot>().set(std::move(keychain));
}

QByteArray Keychain::secret(const QString& service, const QString& account) const
{
    std::lock_guard lock(mutex_);
    const Value stored = readTable(path_).value(service).value(account);
    // A null array stands for no entry, or for one that is not data.
    return stored.isData() ? stored.toData() : QByteArray();
}

bool Keychain::setSecret(const QByteArray& secret, const QString& service, const QString& account)
{
    // Both names are needed, as they are the keys of the two levels of the table.
    if (service.isEmpty() || account.isEmpty())
        return false;
    // Held from the read to the write; otherwise two calls on this object could start from the
    // same table, and the later write would lose the earlier one's secret.
    std::lock_guard lock(mutex_);
    const Value table = readTable(path_);
    Value::Dictionary accounts(table.value(service));
    // A null secret is stored as empty data, so that the entry still exists as a data value.
    accounts.set(account, Value(secret.isNull() ? QByteArray("") : secret));
    Value::Dictionary updated(table);
    updated.set(service, std::move(accounts).build());
    if (!writeTable(path_, std::move(updated).build())) {
        TS_LOG_ERROR(QStringLiteral("Could not write the keychain file"));
        return false;
    }
    return true;
}

bool Keychain::removeSecret(const QString& service, const QString& account)
{
    std::lock_guard lock(mutex_);
    const Value table = readTable(path_);
    // Nothing to remove counts as success, and the file is not rewritten.
    if (!table.value(service).contains(account))
        return true;
    Value::Dictionary accounts(table.value(service));
    accounts.remove(account);
    Value::Dictionary updated(table);
    // A service goes with its last account: removing "a" from {"s": {"a": data}} leaves {} and not
    // {"s": {}}.
    if (accounts.isEmpty())
        updated.remove(service);
    else
        updated.set(service, std::move(accounts).build());
    return writeTable(path_, std::move(updated).build());
}

} // namespace platform
