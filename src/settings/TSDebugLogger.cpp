#include "settings/TSDebugLogger.h"

#include <QtCore/QDateTime>

TSDebugLogger::TSDebugLogger() = default;

TSDebugLogger::~TSDebugLogger() = default;

std::shared_ptr<TSDebugLogger> TSDebugLogger::sharedInstance()
{
    static const auto logger = std::make_shared<TSDebugLogger>();
    return logger;
}

void TSDebugLogger::write(std::uint32_t, const QString& message, const char*, int, const char*)
{
    if (message.isEmpty())
        return;
    appendLine(
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss +0000")), message);
}

void TSDebugLogger::appendLine(const QString& timeStamp, const QString& text)
{
    const QString line = timeStamp + QLatin1Char(' ') + text + QLatin1Char('\n');
    QStringView piece(line);
    if (piece.size() > kMaximumLength)
        piece = piece.right(kMaximumLength);
    std::lock_guard lock(mutex_);
    if (!full_) {
        const qsizetype room = kMaximumLength - ring_.size();
        if (piece.size() <= room) {
            ring_.append(piece);
            full_ = ring_.size() == kMaximumLength;
            return;
        }
        ring_.append(piece.left(room));
        piece = piece.mid(room);
        full_ = true;
        start_ = 0;
    }
    // Overwrite the oldest units in place.
    for (qsizetype i = 0; i < piece.size(); ++i) {
        ring_[start_] = piece[i];
        start_ = (start_ + 1) % kMaximumLength;
    }
}

QString TSDebugLogger::recentLogString() const
{
    std::lock_guard lock(mutex_);
    if (!full_)
        return ring_;
    return ring_.mid(start_) + ring_.left(start_);
}
