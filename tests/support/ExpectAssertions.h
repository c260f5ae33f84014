#pragma once

#include "platform/base/Logger.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QtMessageHandler>
#include <gmock/gmock.h>

#include <cstdint>
#include <memory>
#include <source_location>
#include <vector>

namespace testsupport {

// Announces the non-fatal assertions a test provokes on purpose and captures the log while it lives.
// Every assertion raised meanwhile, on any thread, is counted here instead of failing the test; when
// the object goes, the count must satisfy the matcher given at construction (a number, or a matcher
// such as testing::Ge(1)). Log lines of the leveled logger and Qt's messages (qWarning, qCritical,
// ...) are recorded instead of printed, Qt's types under the matching log flag. Objects nest: the
// innermost one hears of assertions, every live one records lines. A test that returns early
// (ASSERT_…) leaves the logger as it found it and is not charged for assertions it never reached.
class ExpectAssertions {
public:
    struct Line {
        std::uint32_t flag;
        QString message;
    };

    explicit ExpectAssertions(
        ::testing::Matcher<int> count = 0, std::source_location where = std::source_location::current());
    ExpectAssertions(const ExpectAssertions&) = delete;
    ExpectAssertions& operator=(const ExpectAssertions&) = delete;
    ~ExpectAssertions();

    // Assertions heard since construction or the last clear().
    int assertions() const;
    QStringList assertionMessages() const;

    std::vector<Line> lines() const;
    // The messages of the lines of one flag, in order.
    QStringList messages(std::uint32_t flag) const;
    // Lines of the flag that contain the text.
    int count(std::uint32_t flag, const QString& text = QString()) const;
    bool contains(std::uint32_t flag, const QString& text) const { return count(flag, text) > 0; }
    // Whether a line of any flag contains the text.
    bool contains(const QString& text) const;

    // Forgets the lines and the assertions heard so far; the check at the end still counts all of them.
    void clear();

    // Called by the test main's assertion hook and message handler.
    void hear(const platform::AssertionFailure& failure);
    void record(std::uint32_t flag, const QString& message);

private:
    struct Record;
    std::shared_ptr<Record> record_;
    ::testing::Matcher<int> expected_;
    std::source_location where_;
};

} // namespace testsupport
