/*
 * Builds small folder trees on disk and checks what the folder-backed music and photo libraries
 * make of them. The fixture writes files with chosen modification times, which give the photos
 * their dates and order. Identifiers and addresses returned by one call are passed to the next,
 * from groups to assets to image data. The read counters then show when a library answers from
 * what it already knows and when it goes back to disk.
 */
#include "platform/device/MusicLibrary.h"
#include "platform/device/PhotoLibrary.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The test framework builds a new fixture for each test, so each one starts with an empty root
// folder that is deleted along with it.
class DeviceLibrariesTest : public ::testing::Test {
protected:
    // Creates or overwrites a file below root and dates it the given number of seconds after the
    // epoch. A failed ASSERT here leaves only this helper; the calling test goes on.
    void write(const QString& relative, const QByteArray& bytes = {}, qint64 second = 1'000'000)
    {
        const QString path = root.path() + QLatin1Char('/') + relative;
        // QFile does not create missing parent folders, so a nested path could not be opened
        // without this.
        QDir().mkpath(QFileInfo(path).absolutePath());
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        // Set once the bytes are written, or the write at close moves the time again.
        QFile file(path);
        // ReadWrite keeps the bytes just written, whereas WriteOnly alone would truncate the file.
        // The file has to be open for its time to be set.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            file.setFileTime(QDateTime::fromSecsSinceEpoch(second), QFileDevice::FileModificationTime));
    }

    // The smallest PNG header that names a size.
    static QByteArray pngHeader(quint32 width, quint32 height)
    {
        // The length is given because the literal contains zero bytes, at which a plain C string
        // would end. It covers 8 signature bytes, 4 of chunk length and 4 of chunk type.
        QByteArray bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
        // PNG stores sizes with the highest byte first: a width of 640 is 0x280 and is appended as
        // 00 00 02 80.
        for (quint32 value : { width, height })
            for (int shift = 24; shift >= 0; shift -= 8)
                bytes.append(static_cast<char>((value >> shift) & 0xFF));
        return bytes;
    }

    QTemporaryDir root;
};

// The audio files are empty, so titles, artists and albums can come only from the paths: artist
// folder, album folder, file name.
TEST_F(DeviceLibrariesTest, AMusicFolderReadsAsSongsPodcastsAndPlaylists)
{
    // The track number and its separator are dropped from the title: "02 - Second" becomes Second
    // and "01 First" becomes First.
    write(QStringLiteral("Band/Album/02 - Second.mp3"));
    write(QStringLiteral("Band/Album/01 First.ogg"));
    write(QStringLiteral("Band/Loose.mp3"));
    write(QStringLiteral("Top.wav"));
    write(QStringLiteral("Band/Album/cover.jpg"));
    write(QStringLiteral(".hidden/Secret.mp3"));
    write(QStringLiteral("Podcasts/Show/Episode.mp3"));
    // Entries are resolved from the Lists folder. The first leads to Top.wav in the root, the
    // second climbs out of the root, and the third stays inside but names no file, so one item is
    // left.
    write(
        QStringLiteral("Lists/Mine.m3u8"), "#EXTM3U\n../Top.wav\n../../elsewhere.mp3\n../Band/Missing.mp3\n");
    const platform::FolderMusicLibrary library(root.path());

    const auto songs = library.songs();
    QStringList titles;
    for (const auto& song : songs)
        titles.append(song.title);
    // Album songs come first, then the one directly in the artist folder, then the one in the
    // root. The cover, the file in the dot folder and the podcast episode are not songs.
    EXPECT_EQ(titles, QStringList({ "First", "Second", "Loose", "Top" }));
    EXPECT_EQ(songs[0].artist, QStringLiteral("Band"));
    EXPECT_EQ(songs[0].albumPersistentID, songs[1].albumPersistentID);
    // Zero stands for "none", so a real album must have another identifier.
    EXPECT_NE(songs[0].albumPersistentID, 0u);
    EXPECT_EQ(songs[2].albumPersistentID, 0u); // no album folder
    EXPECT_EQ(songs[2].artistPersistentID, songs[0].artistPersistentID);
    // Top.wav lies directly in the root and so has no artist folder.
    EXPECT_EQ(songs[3].artistPersistentID, 0u);
    // An empty file has no readable length; the duration is left unset rather than reported as
    // zero.
    EXPECT_FALSE(songs[0].playbackDuration.has_value());
    // Identifiers hold from one reading to the next.
    EXPECT_EQ(platform::FolderMusicLibrary(root.path()).songs()[1].persistentID, songs[1].persistentID);

    const auto episodes = library.podcastEpisodes();
    ASSERT_EQ(episodes.size(), 1u);
    // The folder below Podcasts names the show.
    EXPECT_EQ(episodes[0].podcastTitle, QStringLiteral("Show"));
    EXPECT_NE(episodes[0].podcastPersistentID, 0u);

    const auto playlists = library.playlists();
    ASSERT_EQ(playlists.size(), 1u);
    EXPECT_EQ(playlists[0].name, QStringLiteral("Mine"));
    ASSERT_EQ(playlists[0].items.size(), 1u); // nothing outside the folder, nothing missing
    EXPECT_EQ(playlists[0].items[0].title, QStringLiteral("Top"));

    // An item identifier that matches no song and a file address outside the library both give an
    // empty path.
    EXPECT_TRUE(library.filePathForAssetURL(QStringLiteral("ipod-library://item/item.mp3?id=1")).isEmpty());
    EXPECT_TRUE(library.filePathForAssetURL(QStringLiteral("file:///etc/passwd")).isEmpty());
}

TEST_F(DeviceLibrariesTest, APicturesFolderReadsAsACameraRollAndAlbums)
{
    // The files are written out of date order on purpose of the check below: by their seconds they
    // sort as old, odd, movie, new.
    write(QStringLiteral("new.png"), pngHeader(640, 480), 2'000'000);
    write(QStringLiteral("old.png"), pngHeader(10, 20), 1'000'000);
    // A picture whose header cannot be read is still listed, only without a size.
    write(QStringLiteral("odd.png"), "junk", 1'500'000);
    write(QStringLiteral("movie.mp4"), "", 1'600'000);
    write(QStringLiteral("notes.txt"));
    // GIF stores its size as two 16-bit numbers with the low byte first, so 05 00 07 00 is 5 by 7.
    // The explicit length keeps the zero bytes.
    write(QStringLiteral("Trip/Day 1/a.gif"), QByteArray("GIF89a\x05\x00\x07\x00", 10));
    // A dot folder must not turn up as an album beside Trip.
    QDir().mkpath(root.path() + QStringLiteral("/.thumbnails"));
    const platform::FolderPhotoLibrary library(root.path());

    platform::ErrorPtr error;
    const auto rolls = library.groups(platform::PhotoGroupType::SavedPhotos, error);
    ASSERT_EQ(rolls.size(), 1u);
    const auto assets = library.assets(rolls[0].persistentID, error);
    EXPECT_EQ(error, nullptr);
    // The roll holds only files lying directly in the root; a.gif belongs to its album alone.
    ASSERT_EQ(assets.size(), 4u); // oldest first, the video among them, the text file not
    EXPECT_EQ(assets[0].fileName, QStringLiteral("old.png"));
    EXPECT_EQ(assets[0].pixelSize, QSize(10, 20));
    EXPECT_EQ(assets[1].fileName, QStringLiteral("odd.png"));
    EXPECT_FALSE(assets[1].pixelSize.has_value());
    EXPECT_TRUE(assets[2].isVideo);
    EXPECT_EQ(assets[3].pixelSize, QSize(640, 480));
    EXPECT_EQ(assets[3].date, 2'000'000.0);

    const auto albums = library.groups(platform::PhotoGroupType::Album, error);
    ASSERT_EQ(albums.size(), 1u);
    EXPECT_EQ(albums[0].name, QStringLiteral("Trip"));
    EXPECT_FALSE(albums[0].persistentID.contains(QLatin1Char('/')));
    const auto trip = library.assets(albums[0].persistentID, error);
    // The picture lies in Trip/Day 1, yet Trip lists it: deeper folders are merged into their
    // top-level album.
    ASSERT_EQ(trip.size(), 1u);
    EXPECT_EQ(trip[0].pixelSize, QSize(5, 7));
    EXPECT_EQ(library.imageData(trip[0].url, error).left(6), QByteArray("GIF89a"));

    // Each picture's header is read once: asking again reads none, a changed file is read again.
    const auto reads = library.headerReads();
    EXPECT_EQ(library.assets(rolls[0].persistentID, error).size(), 4u);
    EXPECT_EQ(library.headerReads(), reads);
    // The new time is still the latest, so the picture stays at index 3. Only its header is read
    // again; the other three entries add nothing to the count.
    write(QStringLiteral("new.png"), pngHeader(320, 200), 2'500'000);
    const auto again = library.assets(rolls[0].persistentID, error);
    EXPECT_EQ(library.headerReads(), reads + 1);
    EXPECT_EQ(again[3].pixelSize, QSize(320, 200));

    EXPECT_TRUE(library.assets(QStringLiteral("NOSUCH"), error).empty());
    EXPECT_FALSE(library.groupExists(QStringLiteral("NOSUCH")));
    EXPECT_TRUE(library.imageData(QStringLiteral("assets-library://asset/asset.PNG?id=0"), error).isEmpty());
    EXPECT_NE(error, nullptr);
}

// The folder is read once and again only after a change in it, at any depth: a picture added deep
// in an album, one removed, a folder made.
TEST_F(DeviceLibrariesTest, ThePicturesFolderIsReadAgainOnlyAfterItChanges)
{
    write(QStringLiteral("Trip/a.png"), pngHeader(4, 4), 1'000'000);
    write(QStringLiteral("Trip/Day 1/b.png"), pngHeader(4, 4), 1'100'000);
    const platform::FolderPhotoLibrary library(root.path());
    platform::ErrorPtr error;
    const auto albums = library.groups(platform::PhotoGroupType::Album, error);
    ASSERT_EQ(albums.size(), 1u);
    // The identifier is kept across all the changes below, so it must still name the same album
    // after the folder has been read again.
    const QString trip = albums[0].persistentID;
    // Sorted by date, index 0 is a.png and index 1 is b.png; their addresses are used again
    // further down.
    const auto first = library.assets(trip, error);
    ASSERT_EQ(first.size(), 2u);
    const auto reads = library.folderReads();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(library.assets(trip, error).size(), 2u);
    // Fetching a picture's bytes by its address does not count as reading the folder.
    EXPECT_FALSE(library.imageData(first[1].url, error).isEmpty());
    EXPECT_EQ(library.folderReads(), reads);

    // Adding a file changes the modification time of Day 1 but not of Trip or the root, so
    // checking only the upper folders would miss it.
    write(QStringLiteral("Trip/Day 1/c.png"), pngHeader(4, 4), 1'200'000);
    const auto added = library.assets(trip, error);
    ASSERT_EQ(added.size(), 3u);
    EXPECT_EQ(added[2].fileName, QStringLiteral("c.png"));
    EXPECT_EQ(library.folderReads(), reads + 1);

    ASSERT_TRUE(QFile::remove(root.path() + QStringLiteral("/Trip/a.png")));
    EXPECT_EQ(library.assets(trip, error).size(), 2u);
    // An address from an earlier listing gives no data once its file is gone.
    EXPECT_TRUE(library.imageData(first[0].url, error).isEmpty());
    // The write also creates Day 2 and Later. With a.png removed, the album now holds b, c and d.
    write(QStringLiteral("Trip/Day 2/Later/d.png"), pngHeader(4, 4), 1'300'000);
    EXPECT_EQ(library.assets(trip, error).size(), 3u);
    // A second top-level folder makes a second album, next to Trip.
    write(QStringLiteral("Home/e.png"), pngHeader(4, 4));
    EXPECT_EQ(library.groups(platform::PhotoGroupType::Album, error).size(), 2u);
}

TEST_F(DeviceLibrariesTest, MissingFoldersAreEmptyLibraries)
{
    const platform::FolderPhotoLibrary photos(root.path() + QStringLiteral("/none"));
    platform::ErrorPtr error;
    // A missing folder gives no camera roll at all, not an empty one, and is not treated as an
    // error.
    EXPECT_TRUE(photos.groups(platform::PhotoGroupType::SavedPhotos, error).empty());
    EXPECT_EQ(error, nullptr);
    const platform::FolderMusicLibrary music(root.path() + QStringLiteral("/none"));
    EXPECT_TRUE(music.songs().empty());
    EXPECT_TRUE(music.playlists().empty());
}

} // namespace
