#include "foundation/TSPrivateIdentifierFile.h"

#include "platform/base/FileIO.h"
#include "platform/base/Logger.h"
#include "platform/base/Paths.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUuid>

#include <sys/stat.h>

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
    if (!platform::writePrivateFileAtomically(file, identifier.toLatin1())) {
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
