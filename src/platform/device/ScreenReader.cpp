/*
 * One shared object holds the running flag and a bounded list of posts. setRunning announces
 * changes of the flag through the notification center, while post only stores and logs.
 * announcements filters the stored posts afresh at each call.
 */
#include "platform/device/ScreenReader.h"

#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"

namespace platform {

ScreenReader& ScreenReader::shared()
{
    static ScreenReader reader;
    return reader;
}

void ScreenReader::resetForTesting()
{
    // Set directly and not through setRunning, so observers hear nothing of a reset.
    shared().running_ = false;
    shared().posts_.clear();
}

void ScreenReader::setRunning(bool running)
{
    if (running_ == running)
        return;
    running_ = running;
    NotificationCenter::defaultCenter().post(kScreenReaderStatusDidChangeNotification);
}

void ScreenReader::post(AccessibilityNotification notification, const Value& argument)
{
    // Trimming comes before adding: with 256 kept, the first is erased and the new one makes 256
    // again.
    if (posts_.size() >= kMaximumPosts)
        posts_.erase(posts_.begin());
    posts_.push_back({ notification, argument });
    TS_LOG_VERBOSE(QStringLiteral("Screen reader post %1 %2")
                       .arg(std::uint32_t(notification))
                       .arg(argument.isString() ? argument.toString() : QString()));
}

std::vector<QString> ScreenReader::announcements() const
{
    std::vector<QString> texts;
    for (const Post& post : posts_) {
        // A post whose argument is not a string is skipped, so the result can be shorter than
        // posts().
        if ((post.notification == AccessibilityNotification::Announcement
                || post.notification == AccessibilityNotification::PageScrolled)
            && post.argument.isString())
            texts.push_back(post.argument.toString());
    }
    return texts;
}

} // namespace platform
