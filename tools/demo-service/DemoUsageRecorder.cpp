#include "DemoUsageRecorder.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>

DemoUsageRecorder::DemoUsageRecorder(QString path)
    : path_(std::move(path))
{
}

bool DemoUsageRecorder::record(const QString& path, const QByteArray& body)
{
    std::lock_guard lock(mutex_);
    ++recorded_;
    if (path_.isEmpty())
        return true;
    QFile file(path_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    QByteArray escaped = body;
    escaped.replace('\\', "\\\\").replace('\n', "\\n").replace('\r', "\\r");
    const QByteArray line = QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toUtf8() + '\t'
        + path.toUtf8() + '\t' + escaped + '\n';
    return file.write(line) == line.size();
}

int DemoUsageRecorder::recorded() const
{
    std::lock_guard lock(mutex_);
    return recorded_;
}
