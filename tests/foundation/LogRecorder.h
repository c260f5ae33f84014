/*
 * Swaps the process-wide logger's output for an in-memory list for as long as a recorder lives,
 * and counts assertion failures through a hook. The logger is reset on both ends, so two recorders
 * must not overlap: the second would disconnect the first.
 */
#pragma once

#include "platform/base/LogSink.h"
#include "platform/base/Logger.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

namespace foundationtest {

// Records what the logger writes while it lives, instead of printing it; counts assertions.
class LogRecorder {
public:
    struct Line {
        std::uint32_t flag;
        QString message;
    };

    LogRecorder()
    {
        platform::Logger::resetForTesting();
        platform::Logger::setConsoleEnabled(false);
        platform::Logger::addSink(sink_);
        platform::Logger::setAssertionHook([this](const platform::AssertionFailure&) { ++assertions; });
    }
    // The hook holds a pointer to this recorder, so the logger is reset before the object goes
    // away; copies are barred for the same reason.
    ~LogRecorder() { platform::Logger::resetForTesting(); }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    const std::vector<Line>& lines() const { return sink_->lines; }
    // Lines of the flag that contain the text.
    int count(std::uint32_t flag, const QString& text = QString()) const
    {
        // Every message contains the empty string, so leaving out the text counts all lines of the
        // flag.
        int n = 0;
        for (const Line& line : sink_->lines)
            if (line.flag == flag && line.message.contains(text))
                ++n;
        return n;
    }
    void clear()
    {
        sink_->lines.clear();
        assertions = 0;
    }

    int assertions = 0;

private:
    struct Sink : platform::LogSink {
        void write(std::uint32_t flag, const QString& message, const char*, int, const char*) override
        {
            lines.push_back({ flag, message });
        }
        std::vector<Line> lines;
    };
    std::shared_ptr<Sink> sink_ = std::make_shared<Sink>();
};

} // namespace foundationtest
