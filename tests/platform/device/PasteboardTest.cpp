// The pasteboard: headless it lives in memory; one item at a time; every change counts.
#include "platform/device/ClipboardPasteboard.h"
#include "platform/device/MemoryPasteboard.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>

using namespace platform;

namespace {

TEST(Pasteboard, HeadlessIsInMemory)
{
    EXPECT_FALSE(ClipboardPasteboard::isAvailable()) << "the offscreen platform has no desktop clipboard";
    // Clearing the shared pasteboard makes the next request choose a default, which is the
    // in-memory one when there is no desktop clipboard.
    Pasteboard::setShared(nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<MemoryPasteboard>(Pasteboard::shared()), nullptr);
}

TEST(Pasteboard, HoldsOneItemAndCountsChanges)
{
    MemoryPasteboard pasteboard;
    // A null string means there is no text at all, which is stricter than being empty.
    EXPECT_TRUE(pasteboard.string().isNull());
    EXPECT_EQ(pasteboard.image(), nullptr);
    EXPECT_EQ(pasteboard.changeCount(), 0);

    pasteboard.setString(QStringLiteral("https://example.com/story"));
    EXPECT_EQ(pasteboard.string(), "https://example.com/story");
    EXPECT_EQ(pasteboard.changeCount(), 1);

    QImage bitmap(2, 2, QImage::Format_RGB32);
    bitmap.fill(Qt::blue);
    auto image = Image::create(bitmap);
    pasteboard.setImage(image);
    // The very same object comes back, not a copy of the picture.
    EXPECT_EQ(pasteboard.image(), image);
    EXPECT_TRUE(pasteboard.string().isNull()) << "a picture replaces the text";
    pasteboard.setString(QStringLiteral("same"));
    pasteboard.setString(QStringLiteral("same"));
    EXPECT_EQ(pasteboard.image(), nullptr);
    // The address made it 1, the picture 2, and each "same" one more. Reading in between adds
    // nothing.
    EXPECT_EQ(pasteboard.changeCount(), 4) << "setting the same text again is still a change";
}

} // namespace
