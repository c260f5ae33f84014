/*
 * Writes log lines to one file and starts a new one when the size or age limit is met. Each line
 * passes through sink_it_(), which decides on rolling before it writes; size_ and started_
 * describe the file now open.
 */
#include "platform/base/RollingLogFile.h"

#include "platform/base/Clock.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <chrono>

namespace platform {

namespace {

// The stamp that starts every line ("%Y-%m-%d %H:%M:%S.%e", local time).
const QString kStampFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");
// Ten characters of date, one space and twelve of time; the parse needs exactly this much text.
constexpr qsizetype kStampLength = 23;

} // namespace

RollingLogFile::RollingLogFile(
    const QString& folder, std::size_t maxBytes, std::size_t maxFiles, double rollingSeconds)
    : folder_(folder)
    , maxBytes_(std::max<std::size_t>(maxBytes, 1))
    , maxFiles_(std::max<std::size_t>(maxFiles, 1))
    , rollingSeconds_(std::max(rollingSeconds, 0.0))
{
    // The start is read before the file is opened for appending, and size_ takes in what is
    // already there, so both limits carry on from an earlier run.
    const QString path = pathOfFile(folder_, 0);
    started_ = startOfExistingFile(path);
    file_.open(path.toStdString(), false);
    size_ = file_.size();
}

RollingLogFile::~RollingLogFile() = default;

QString RollingLogFile::pathOfFile(const QString& folder, std::size_t index)
{
    return index == 0 ? folder + QStringLiteral("/tessary.log")
                      : folder + QStringLiteral("/tessary.%1.log").arg(index);
}

double RollingLogFile::startOfExistingFile(const QString& path)
{
    QFile file(path);
    // Zero is only a placeholder: an empty file gets its start from its first line.
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return 0;
    const QString stamp = QString::fromUtf8(file.read(kStampLength));
    const QDateTime start = QDateTime::fromString(stamp, kStampFormat);
    if (start.isValid())
        return double(start.toMSecsSinceEpoch()) / 1000;
    return double(QFileInfo(path).lastModified().toMSecsSinceEpoch()) / 1000;
}

void RollingLogFile::sink_it_(const spdlog::details::log_msg& message)
{
    const double now = Clock::currentNow();
    spdlog::details::log_msg stamped = message;
    stamped.time = std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(now)));
    spdlog::memory_buf_t line;
    formatter_->format(stamped, line);
    // An empty file is never rolled, so a line longer than maxBytes_ still gets written, alone in
    // its file. With a limit of 100 and 90 bytes present, a line of 10 fits and one of 11 rolls.
    if (size_ > 0) {
        const bool full = size_ + line.size() > maxBytes_;
        const bool old = rollingSeconds_ > 0 && now - started_ >= rollingSeconds_;
        if (full || old)
            roll();
    }
    if (size_ == 0)
        started_ = now;
    file_.write(line);
    size_ += line.size();
}

void RollingLogFile::flush_()
{
    file_.flush();
}

void RollingLogFile::roll()
{
    // Closed first, since some platforms refuse to rename an open file.
    file_.close();
    // The oldest file past the limit goes; each other one moves a number up.
    QFile::remove(pathOfFile(folder_, maxFiles_ - 1));
    // Runs from the highest number down, because QFile::rename does not overwrite. With three
    // files, .2 is removed, .1 becomes .2 and the current file becomes .1.
    for (std::size_t index = maxFiles_ - 1; index > 0; --index) {
        const QString from = pathOfFile(folder_, index - 1);
        if (QFile::exists(from))
            QFile::rename(from, pathOfFile(folder_, index));
    }
    // A file that could not be moved aside starts over.
    file_.open(pathOfFile(folder_, 0).toStdString(), true);
    size_ = 0;
}

} // namespace platform
