#pragma once

#include "platform/base/Value.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// Posted (no sender) when the screen reader starts or stops.
inline const QString kScreenReaderStatusDidChangeNotification
    = QStringLiteral("ScreenReaderStatusDidChangeNotification");

// What a program tells the screen reader; the platform's numbers.
enum class AccessibilityNotification : std::uint32_t {
    ScreenChanged = 1000,
    LayoutChanged = 1001,
    Announcement = 1008,
    PageScrolled = 1009,
};

// The screen reader: whether one runs (some screens behave differently then) and what the program
// tells it. No screen reader is attached here: it is "not running" until someone says otherwise
// (tests; a future bridge), and every post is kept (the oldest goes first when more than
// kMaximumPosts are kept) and logged at the verbose level. Main thread.
class ScreenReader {
public:
    static constexpr std::size_t kMaximumPosts = 256;

    static ScreenReader& shared();
    // Forgets the posts and stops "running"; for tests.
    static void resetForTesting();

    bool isRunning() const { return running_; }
    // Posts kScreenReaderStatusDidChangeNotification when the flag changes.
    void setRunning(bool running);

    struct Post {
        AccessibilityNotification notification;
        Value argument; // the announcement's text, or the element's description; may be invalid
    };
    void post(AccessibilityNotification notification, const Value& argument = Value());
    const std::vector<Post>& posts() const { return posts_; }
    // The texts of the announcements and page-scrolled posts, in order.
    std::vector<QString> announcements() const;

private:
    bool running_ = false;
    std::vector<Post> posts_;
};

} // namespace platform
