#include "settings/TSDebugFormatting.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>

QString TSDebugMediumTimeString(double unixSeconds)
{
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(unixSeconds * 1000));
    return QLocale().toString(time.time(), QStringLiteral("h:mm:ss AP"));
}
