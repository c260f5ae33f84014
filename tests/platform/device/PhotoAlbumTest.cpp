// Saving pictures: files in the album folder, JPEG or PNG by transparency, never replacing one;
// failures come back as errors.
#include "platform/device/LocalPhotoAlbum.h"
#include "platform/device/PhotoLibrary.h"
#include "platform/device/RecordingPhotoAlbum.h"

#include "support/Pump.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

using namespace platform;

namespace {

std::shared_ptr<Image> picture(bool opaque)
{
    QImage bitmap(8, 6, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(opaque ? Qt::red : Qt::transparent);
    return Image::create(std::move(bitmap));
}

// Saves and waits for the answer; returns the error (null on success).
ErrorPtr save(PhotoAlbum& album, std::shared_ptr<Image> image)
{
    bool done = false;
    ErrorPtr error;
    album.saveImage(std::move(image), [&](ErrorPtr e) {
        done = true;
        error = e;
    });
    EXPECT_FALSE(done) << "never from inside the call";
    EXPECT_TRUE(testsupport::pumpUntil([&] { return done; }));
    return error;
}

TEST(LocalPhotoAlbum, SavesNumberedFilesByKind)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/Pictures");
    QDir().mkpath(folder);
    QFile existing(folder + QStringLiteral("/IMG_0001.jpg"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("mine");
    existing.close();

    LocalPhotoAlbum album(folder);
    EXPECT_EQ(save(album, picture(true)), nullptr);
    EXPECT_EQ(save(album, picture(false)), nullptr);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
        QStringList({ "IMG_0001.jpg", "IMG_0002.jpg", "IMG_0003.png" }));
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), "mine") << "a file already there is never replaced";
    QImage saved(folder + QStringLiteral("/IMG_0002.jpg"));
    EXPECT_EQ(saved.size(), QSize(8, 6));
    EXPECT_TRUE(QImage(folder + QStringLiteral("/IMG_0003.png")).hasAlphaChannel());
}

TEST(LocalPhotoAlbum, ErrorsForNothingOrAnUnwritableFolder)
{
    QTemporaryDir dir;
    LocalPhotoAlbum album(dir.path());
    EXPECT_NE(save(album, nullptr), nullptr);
    QFile blocker(dir.path() + QStringLiteral("/file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    LocalPhotoAlbum blocked(blocker.fileName() + QStringLiteral("/Pictures"));
    EXPECT_NE(save(blocked, picture(true)), nullptr);
}

TEST(LocalPhotoAlbum, DefaultFolderStaysInTheApplicationsHome)
{
    // The test main sets $TESSARY_HOME: tests never write into the user's own pictures.
    EXPECT_EQ(
        LocalPhotoAlbum::defaultFolder(), qEnvironmentVariable("TESSARY_HOME") + QStringLiteral("/Pictures"));
}

TEST(LocalPhotoAlbum, ThePhotoLibraryReadsTheFolderTheAlbumSavesTo)
{
    // With a home of its own, the reader's photos are read where it saves them, not in the user's.
    EXPECT_EQ(FolderPhotoLibrary::defaultFolder(), LocalPhotoAlbum::defaultFolder());
}

TEST(RecordingPhotoAlbum, KeepsPicturesAndAnswersAsTold)
{
    RecordingPhotoAlbum album;
    auto image = picture(true);
    EXPECT_EQ(save(album, image), nullptr);
    album.setNextError(Error::create(NSCocoaErrorDomain, NSFileWriteOutOfSpaceError, "full"));
    EXPECT_NE(save(album, image), nullptr);
    EXPECT_EQ(album.images().size(), 2u);
    EXPECT_EQ(album.images()[0], image);
}

} // namespace
