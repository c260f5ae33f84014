#include "foundation/TSPrivateIdentifierFile.h"

#include "platform/base/Logger.h"
#include "platform/base/Paths.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUuid>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

namespace {

std::mutex& fileMutex()
{
    static std::mutex mutex;
    return mutex;
}

bool isUUIDText(const QString& text)
{
    return text.size() == 36 && !QUuid::fromString(text).isNull();
}

// Written to a temporary file created with owner-only permissions and renamed over the target, so the
// identifier is never readable by others, not even for a moment, and never half written.
bool writePrivately(const QString& path, const QByteArray& bytes)
{
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temporary = target + ".tmp";
    ::unlink(temporary.constData());
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n
            = ::write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += n;
    }
    const bool ok = written == bytes.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || ::rename(temporary.constData(), target.constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    return true;
}

} // namespace

TSPrivateIdentifierFile::TSPrivateIdentifierFile(QString name)
    : name_(std::move(name))
{
}

QString TSPrivateIdentifierFile::path() const
{
    return QDir(platform::Paths::library()).filePath(QStringLiteral("Private/") + name_);
}

QString TSPrivateIdentifierFile::identifier() const
{
    const QString file = path();
    std::lock_guard lock(fileMutex());
    QFile existing(file);
    if (existing.open(QIODevice::ReadOnly)) {
        const QString text = QString::fromLatin1(existing.read(64)).trimmed();
        if (isUUIDText(text))
            return text.toUpper();
        TS_LOG_WARNING(QStringLiteral("Replacing an unreadable identifier file %1").arg(name_));
    }
    const QString folder = QFileInfo(file).absolutePath();
    if (!QDir().mkpath(folder))
        return QString();
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    const QString identifier = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    if (!writePrivately(file, identifier.toLatin1())) {
        TS_LOG_ERROR(QStringLiteral("Could not store the identifier file %1").arg(name_));
        return QString();
    }
    return identifier;
}

void TSPrivateIdentifierFile::remove() const
{
    std::lock_guard lock(fileMutex());
    QFile::remove(path());
}
