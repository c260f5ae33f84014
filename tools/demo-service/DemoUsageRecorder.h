#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <mutex>

// Appends each usage upload to a file, one line per upload: the time, the path and the body as
// received (inflated when it came compressed, newlines escaped). No file, no record. Any thread.
class DemoUsageRecorder {
public:
    explicit DemoUsageRecorder(QString path);

    bool record(const QString& path, const QByteArray& body);
    int recorded() const;

private:
    QString path_;
    mutable std::mutex mutex_;
    int recorded_ = 0;
};
