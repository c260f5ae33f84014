// The screen reader stand-in: a flag whose changes are posted, and a recorder of what the
// program tells it.
#include "platform/device/ScreenReader.h"

#include "platform/base/NotificationCenter.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The reader is one shared object, so each test resets it; otherwise its flag and recorded posts
// would carry over into the next test.
class ScreenReaderTest : public ::testing::Test {
protected:
    void TearDown() override { ScreenReader::resetForTesting(); }
};

TEST_F(ScreenReaderTest, FlagChangesArePostedOnce)
{
    int posts = 0;
    auto token = NotificationCenter::defaultCenter().addObserver(
        kScreenReaderStatusDidChangeNotification, nullptr, [&](const Notification&) { ++posts; });
    EXPECT_FALSE(ScreenReader::shared().isRunning());
    ScreenReader::shared().setRunning(true);
    ScreenReader::shared().setRunning(true);
    EXPECT_TRUE(ScreenReader::shared().isRunning());
    ScreenReader::shared().setRunning(false);
    // Three calls but two changes: off to on, then on to off. Setting the flag to the value it
    // already has posts nothing.
    EXPECT_EQ(posts, 2);
}

TEST_F(ScreenReaderTest, RecordsPostsAndAnnouncementsWithinItsBound)
{
    ScreenReader& reader = ScreenReader::shared();
    reader.post(AccessibilityNotification::ScreenChanged);
    reader.post(AccessibilityNotification::PageScrolled, Value(QStringLiteral("Page 2 of 5")));
    reader.post(AccessibilityNotification::Announcement, Value(QStringLiteral("Page 3")));
    ASSERT_EQ(reader.posts().size(), 3u);
    EXPECT_EQ(reader.posts()[0].notification, AccessibilityNotification::ScreenChanged);
    EXPECT_FALSE(reader.posts()[0].argument.isValid());
    // A page scroll that carries text counts as spoken, just like an explicit announcement; the
    // screen change without an argument does not. The order of posting is kept.
    EXPECT_EQ(reader.announcements(), std::vector<QString>({ "Page 2 of 5", "Page 3" }));

    // Three posts are already stored, so filling the whole bound again pushes out exactly those
    // three, including both announcements.
    for (std::size_t i = 0; i < ScreenReader::kMaximumPosts; ++i)
        reader.post(AccessibilityNotification::LayoutChanged);
    EXPECT_EQ(reader.posts().size(), ScreenReader::kMaximumPosts);
    EXPECT_TRUE(reader.announcements().empty()) << "the oldest posts went first";
}

} // namespace
