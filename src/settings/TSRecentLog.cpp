#include "settings/TSRecentLog.h"

#include "platform/base/Logger.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStringDecoder>

QString TSRecentLogWithMaxLength(std::uint32_t maxBytes, const QString& folder)
{
    const QString logs = folder.isEmpty() ? platform::Logger::logFolder() : folder;
    if (logs.isEmpty())
        return QString();
    const QFileInfoList files
        = QDir(logs).entryInfoList({ QStringLiteral("*.log") }, QDir::Files, QDir::Time);
    if (files.isEmpty())
        return QString();
    QFile file(files.first().absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const qint64 length = file.size();
    const bool cut = length >= qint64(maxBytes);
    qint64 start = cut ? length - qint64(maxBytes) : 0;
    while (true) {
        file.seek(start);
        const QByteArray bytes = file.readAll();
        QStringDecoder decoder(QStringDecoder::Utf8);
        QString text = decoder(bytes);
        if (!decoder.hasError()) {
            if (cut) {
                const qsizetype breakAt = text.indexOf(QLatin1Char('\n'));
                if (breakAt >= 0)
                    text = text.mid(breakAt);
            }
            return text;
        }
        if (!cut || start == 0)
            return QString();
        --start;
    }
}
