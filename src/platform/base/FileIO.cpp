/*
 * Writes whole files by filling a temporary file beside the target and renaming it over the
 * target, and reads whole files back. writeFileAtomically picks one of two paths: an existing
 * regular file written with System reach goes through the POSIX helper here, and the rest goes
 * through QSaveFile. writePrivateFileAtomically has its own sequence, because it must fix the mode
 * at creation and flush before the rename. On each write path the rename comes last, so a failure
 * before it leaves the target untouched.
 */
#include "platform/base/FileIO.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// Loops because write may accept fewer bytes than asked: with 10 bytes and a first call that takes
// 4, the second call starts at offset 4. A call interrupted by a signal is repeated. Empty data
// succeeds without a call.
bool writeAll(int fd, const QByteArray& data)
{
    qsizetype written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + written, static_cast<size_t>(data.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

// The temporary file and the rename without the device's flush, which QSaveFile always asks for.
// Only for a regular file that exists (not a link, which QSaveFile follows): its mode is kept.
bool writeFileReplacingInSystem(
    const QString& path, const QByteArray& data, mode_t mode, QString* errorMessage)
{
    const QByteArray target = QFile::encodeName(path);
    // mkostemp overwrites the six X characters in place, so the temporary name has its own buffer
    // and target stays intact for the rename.
    QByteArray temporary = target + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    // Reads errno at the moment of the call, so it has to run before any cleanup call that could
    // change errno.
    auto fail = [&](const char* what) {
        if (errorMessage)
            *errorMessage
                = QStringLiteral("%1 %2: %3")
                      .arg(QString::fromLatin1(what), path, QString::fromLocal8Bit(::strerror(errno)));
        return false;
    };
    if (fd < 0)
        return fail("cannot create a temporary file beside");
    // mkostemp makes the file for its owner alone; the replaced file's mode is given back to it.
    const bool wrote = writeAll(fd, data) && ::fchmod(fd, mode) == 0;
    const int writeError = wrote ? 0 : errno;
    const bool closed = ::close(fd) == 0;
    if (!wrote || !closed) {
        // close may have replaced errno, so the error of the failed write or fchmod is put back
        // before the message is built.
        if (!wrote)
            errno = writeError;
        // The message is built before unlink, which could overwrite errno.
        const bool failed = fail("cannot write");
        ::unlink(temporary.constData());
        return failed;
    }
    if (::rename(temporary.constData(), target.constData()) != 0) {
        const bool failed = fail("cannot replace");
        ::unlink(temporary.constData());
        return failed;
    }
    return true;
}

} // namespace

bool writeFileAtomically(const QString& path, const QByteArray& data, QString* errorMessage, WriteReach reach)
{
    const QFileInfo info(path);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(info.absolutePath())) {
        if (errorMessage)
            *errorMessage = QStringLiteral("cannot create folder %1").arg(info.absolutePath());
        return false;
    }
    // A new file is made through QSaveFile, which gives it the mode the process's mask allows.
    struct stat existing { };
    // lstat looks at the name itself, so a symbolic link is not taken for a regular file and goes
    // on to QSaveFile. The mask 07777 keeps the permission, set-id and sticky bits and drops the
    // file type.
    if (reach == WriteReach::System && ::lstat(QFile::encodeName(path).constData(), &existing) == 0
        && S_ISREG(existing.st_mode))
        return writeFileReplacingInSystem(path, data, existing.st_mode & 07777, errorMessage);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (errorMessage)
            *errorMessage = file.errorString();
        return false;
    }
    if (file.write(data) != data.size()) {
        if (errorMessage)
            *errorMessage = file.errorString();
        file.cancelWriting();
        return false;
    }
    // The target is replaced only here; until commit succeeds the old file is still in place.
    if (!file.commit()) {
        if (errorMessage)
            *errorMessage = file.errorString();
        return false;
    }
    return true;
}

bool readFile(const QString& path, QByteArray* data, QString* errorMessage)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (errorMessage)
            *errorMessage = file.errorString();
        return false;
    }
    *data = file.readAll();
    // readAll returns what it got and has no failure result, so the file's error state tells a
    // failed read from an empty file. On this failure *data may already hold a part.
    if (file.error() != QFileDevice::NoError) {
        if (errorMessage)
            *errorMessage = file.errorString();
        return false;
    }
    return true;
}

bool writePrivateFileAtomically(const QString& path, const QByteArray& data)
{
    const QByteArray target = QFile::encodeName(path);
    // The temporary name is fixed, so one left by an interrupted run is removed first; otherwise
    // O_EXCL would make the open fail.
    const QByteArray temporary = target + ".tmp";
    ::unlink(temporary.constData());
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    qsizetype written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + written, static_cast<size_t>(data.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += n;
    }
    // The flush comes before the rename, so the target's name does not come to point at bytes that
    // are not yet on the device.
    const bool ok = written == data.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || ::rename(temporary.constData(), target.constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    return true;
}

} // namespace platform
