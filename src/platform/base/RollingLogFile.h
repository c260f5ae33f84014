#pragma once

#include <QtCore/QString>

#include <spdlog/details/file_helper.h>
#include <spdlog/sinks/base_sink.h>

#include <cstddef>
#include <mutex>

namespace platform {

// The log files of one folder: "tessary.log" takes the lines, and is rolled to "tessary.1.log" (the
// older files each one number up, the oldest past the limit dropped) when the next line would take
// it past maxBytes, or when it began rollingSeconds ago or more (0: never for its age). Time is the
// installed clock's (Clock::currentNow), for the lines' stamps as well, so a test rolls a day's file
// by moving a virtual clock. A file found from an earlier run began at its first line's stamp.
// Throws spdlog::spdlog_ex when the file cannot be opened. Any thread (the sink's own lock).
class RollingLogFile final : public spdlog::sinks::base_sink<std::mutex> {
public:
    // maxFiles counts every file kept, the one being written included (at least 1).
    RollingLogFile(const QString& folder, std::size_t maxBytes, std::size_t maxFiles, double rollingSeconds);
    ~RollingLogFile() override;

    // "tessary.log" for 0, "tessary.N.log" for N.
    static QString pathOfFile(const QString& folder, std::size_t index);

protected:
    void sink_it_(const spdlog::details::log_msg& message) override;
    void flush_() override;

private:
    void roll();
    // When the file found at start began: its first line's stamp, else its last change.
    static double startOfExistingFile(const QString& path);

    QString folder_;
    std::size_t maxBytes_;
    std::size_t maxFiles_;
    double rollingSeconds_;
    spdlog::details::file_helper file_;
    std::size_t size_ = 0;
    double started_ = 0;
};

} // namespace platform
