/*
 * Exercises the operations that shrink a picture to fit a box and that write a picture to disk.
 * Both are run by calling start() directly, without a queue; the resize test then pumps the main
 * loop for the completion callback, while the save tests read the file as soon as start() returns.
 * The saves use real files under the application's caches folder.
 */
#include "images/TSImageResizingOperation.h"
#include "images/TSImageSaveDataOperation.h"

#include "ImageFixtures.h"

#include "support/Pump.h"

#include "platform/base/Paths.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as empty, so a missing file fails the comparisons with
// expected bytes.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(TSImageResizingOperationTest, FitsTheBoxKeepingTheAspect)
{
    auto wide = platform::Image::create(imagestest::testPicture(1000, 400));
    std::shared_ptr<platform::Image> reported;
    auto operation = std::make_shared<TSImageResizingOperation>(wide, platform::Size { 240, 240 },
        [&](const std::shared_ptr<platform::Image>& image, const auto&) { reported = image; });
    operation->start();
    ASSERT_TRUE(testsupport::pumpUntil([&] { return reported != nullptr; }));
    // The tighter side sets the scale: 240 / 1000 = 0.24, and 400 × 0.24 = 96.
    EXPECT_EQ(reported->pixelSize(), QSize(240, 96));

    // A picture already within the box comes back as itself; a cancelled resize reports nothing.
    auto small = platform::Image::create(imagestest::testPicture(100, 50));
    // Compares pointers, so an equal copy would not do: the very same image object must come back.
    EXPECT_EQ(TSImageResizingOperation(small, platform::Size { 240, 240 }, nullptr).resizedImage(), small);
    bool called = false;
    auto cancelled = std::make_shared<TSImageResizingOperation>(
        wide, platform::Size { 240, 240 }, [&](const auto&, const auto&) { called = true; });
    cancelled->cancel();
    cancelled->start();
    testsupport::pumpEvents();
    EXPECT_FALSE(called);
}

TEST(TSImageSaveDataOperationTest, WritesOnceIntoNewFoldersAndPrefersTheData)
{
    const QString path = QDir(platform::Paths::caches()).filePath(QStringLiteral("saved/deep/picture.jpg"));
    TSImageSaveDataOperation save;
    save.setPath(path);
    save.setImageData(QByteArray("bytes as they are"));
    // With both set, the bytes are written untouched and the picture is not encoded.
    save.setImage(platform::Image::create(imagestest::testPicture(10, 10)));
    save.start();
    EXPECT_EQ(readFile(path), QByteArray("bytes as they are"));

    // An existing file is never overwritten.
    TSImageSaveDataOperation again;
    again.setPath(path);
    again.setImageData(QByteArray("other"));
    again.start();
    EXPECT_EQ(readFile(path), QByteArray("bytes as they are"));

    const QString encoded = QDir(platform::Paths::caches()).filePath(QStringLiteral("saved/encoded.png"));
    TSImageSaveDataOperation png;
    png.setPath(encoded);
    // With no data set, the picture is encoded in the given type, and the size read back shows
    // that the file decodes.
    png.setImage(platform::Image::create(imagestest::testPicture(30, 20)));
    png.setImageType(platform::ImageType::PNG);
    png.start();
    EXPECT_EQ(QImage::fromData(readFile(encoded)).size(), QSize(30, 20));

    const QString skipped = QDir(platform::Paths::caches()).filePath(QStringLiteral("saved/cancelled.jpg"));
    TSImageSaveDataOperation cancelled;
    cancelled.setPath(skipped);
    cancelled.setImageData(QByteArray("x"));
    cancelled.cancel();
    cancelled.start();
    EXPECT_FALSE(QFile::exists(skipped));
}
