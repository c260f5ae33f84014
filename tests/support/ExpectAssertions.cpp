/*
 * Collects log lines and assertion messages while an ExpectAssertions lives, and checks the number
 * of assertions when it ends. The logger writes its lines to the Record as a sink, Qt's messages
 * come in through record, and assertions through hear. The Record's mutex guards it all, since
 * other threads may write while the test reads.
 */
#include "support/ExpectAssertions.h"

#include "support/AssertionListener.h"

#include "platform/base/LogSink.h"

#include <mutex>
#include <sstream>

namespace testsupport {

struct ExpectAssertions::Record : platform::LogSink {
    void write(std::uint32_t flag, const QString& message, const char*, int, const char*) override
    {
        std::lock_guard lock(mutex);
        lines.push_back({ flag, message });
    }

    mutable std::mutex mutex;
    std::vector<Line> lines;
    QStringList heard; // since the last clear
    QStringList all; // over the whole life
};

ExpectAssertions::ExpectAssertions(::testing::Matcher<int> count, std::source_location where)
    : record_(std::make_shared<Record>())
    , expected_(std::move(count))
    , where_(where)
{
    platform::Logger::addSink(record_);
    AssertionListener::push(this);
}

ExpectAssertions::~ExpectAssertions()
{
    // pop comes first, so no further hear can change the count read below. Both removals stand
    // before the early return, so a test that failed also gives the logger back.
    AssertionListener::pop(this);
    platform::Logger::removeSink(record_);
    if (::testing::Test::HasFatalFailure())
        return;
    QStringList all;
    {
        std::lock_guard lock(record_->mutex);
        all = record_->all;
    }
    const int heard = static_cast<int>(all.size());
    if (expected_.Matches(heard))
        return;
    std::ostringstream expected;
    // The matcher describes itself as a verb phrase that completes the sentence below: for 2 it
    // reads "Expected a number of assertions that is equal to 2, but 1 were raised".
    expected_.DescribeTo(&expected);
    ADD_FAILURE_AT(where_.file_name(), static_cast<int>(where_.line()))
        << "Expected a number of assertions that " << expected.str() << ", but " << heard << " were raised"
        << (all.isEmpty() ? "" : ":\n  ") << all.join(QStringLiteral("\n  ")).toStdString();
}

int ExpectAssertions::assertions() const
{
    std::lock_guard lock(record_->mutex);
    return static_cast<int>(record_->heard.size());
}

QStringList ExpectAssertions::assertionMessages() const
{
    std::lock_guard lock(record_->mutex);
    return record_->heard;
}

std::vector<ExpectAssertions::Line> ExpectAssertions::lines() const
{
    std::lock_guard lock(record_->mutex);
    return record_->lines;
}

QStringList ExpectAssertions::messages(std::uint32_t flag) const
{
    std::lock_guard lock(record_->mutex);
    QStringList result;
    for (const Line& line : record_->lines) {
        // Compares the whole value and not single bits, so a line stored with several flags
        // combined would not match one of them.
        if (line.flag == flag)
            result << line.message;
    }
    return result;
}

int ExpectAssertions::count(std::uint32_t flag, const QString& text) const
{
    std::lock_guard lock(record_->mutex);
    int n = 0;
    for (const Line& line : record_->lines) {
        // Every string contains the empty one, so the default text counts all lines of the flag.
        if (line.flag == flag && line.message.contains(text))
            ++n;
    }
    return n;
}

bool ExpectAssertions::contains(const QString& text) const
{
    std::lock_guard lock(record_->mutex);
    for (const Line& line : record_->lines) {
        if (line.message.contains(text))
            return true;
    }
    return false;
}

void ExpectAssertions::clear()
{
    std::lock_guard lock(record_->mutex);
    // The list named all stays. After three assertions, a clear and one more, assertions() gives 1
    // but the destructor checks 4.
    record_->lines.clear();
    record_->heard.clear();
}

void ExpectAssertions::hear(const platform::AssertionFailure& failure)
{
    std::lock_guard lock(record_->mutex);
    record_->heard << failure.message;
    record_->all << failure.message;
}

void ExpectAssertions::record(std::uint32_t flag, const QString& message)
{
    // Uses the sink's own write, so Qt's messages take the same lock and stand among the logger's
    // lines in order of arrival.
    record_->write(flag, message, "", 0, "");
}

} // namespace testsupport
