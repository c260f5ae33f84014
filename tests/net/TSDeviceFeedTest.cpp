#include "net/TSDeviceAudioFeedFetchingOperation.h"
#include "net/TSDeviceFeedFetchingOperation.h"
#include "net/TSDeviceImageFeedFetchingOperation.h"
#include "net/TSDeviceSubsectionOperation.h"
#include "net/TSFeedFetcher.h"

#include "FeedTestSupport.h"

#include "foundation/SharedOperationQueues.h"
#include "platform/base/Logger.h"
#include "platform/base/OperationQueue.h"
#include "platform/device/MusicLibrary.h"
#include "platform/device/PhotoLibrary.h"
#include "support/ExpectAssertions.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <map>

using platform::Value;

namespace {

class RecordingDelegate : public TSFeedFetcherDelegate {
public:
    void didReceiveSectionDictionary(const Value&, const std::shared_ptr<TSFeed>&) override { }
    void didReceiveInviteToContributeDictionary(const Value&, const std::shared_ptr<TSFeed>&) override { }
    void didFinishLoadingFeed(const std::shared_ptr<TSFeed>& feed, const platform::ErrorPtr& error,
        bool isLoadMore, bool, float) override
    {
        ++ends[feed->identifier()];
        errors[feed->identifier()] = error;
        loadMores[feed->identifier()] = isLoadMore;
    }
    std::map<QString, int> ends;
    std::map<QString, platform::ErrorPtr> errors;
    std::map<QString, bool> loadMores;
};

// A library that the user refused.
class RefusedPhotoLibrary : public platform::PhotoLibrary {
public:
    std::vector<platform::PhotoGroup> groups(
        platform::PhotoGroupType, platform::ErrorPtr& error) const override
    {
        error = accessDeniedError();
        return {};
    }
    platform::PhotoAssetList assets(const QString&, platform::ErrorPtr& error) const override
    {
        error = accessDeniedError();
        return {};
    }
    bool groupExists(const QString&) const override { return false; }
    QByteArray imageData(const QString&, platform::ErrorPtr& error) const override
    {
        error = accessDeniedError();
        return {};
    }
};

// Device feeds over a temporary music folder and Pictures folder, through the fetcher and the shared
// device queue as the program runs them.
class TSDeviceFeedTest : public FeedTest {
protected:
    void SetUp() override
    {
        FeedTest::SetUp();
        musicFolder = root.path() + QStringLiteral("/Music");
        picturesFolder = root.path() + QStringLiteral("/Pictures");
        QDir().mkpath(musicFolder);
        QDir().mkpath(picturesFolder);
        platform::MusicLibrary::setShared(std::make_shared<platform::FolderMusicLibrary>(musicFolder));
        platform::PhotoLibrary::setShared(std::make_shared<platform::FolderPhotoLibrary>(picturesFolder));
        TSFeedFetcher::setDeviceOperationMaker(&TSDeviceFeedFetchingOperation::operationForFeed);
        fetcher = std::make_shared<TSFeedFetcher>();
        delegate = std::make_shared<RecordingDelegate>();
        fetcher->setDelegate(delegate);
    }
    void TearDown() override
    {
        deviceOperationQueue()->waitUntilAllOperationsAreFinished();
        testsupport::pumpEvents();
        TSFeedFetcher::setDeviceOperationMaker({});
        platform::MusicLibrary::setShared(nullptr);
        platform::PhotoLibrary::setShared(nullptr);
        FeedTest::TearDown();
    }

    void touch(const QString& path, const QByteArray& bytes = {})
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void addSong(const QString& relative) { touch(musicFolder + QLatin1Char('/') + relative); }
    // A photo of a known size taken at the given second.
    void addPhoto(const QString& relative, qint64 second, QSize size = QSize(4, 3))
    {
        const QString path = picturesFolder + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(path, "PNG"));
        setTime(path, second);
    }
    static void setTime(const QString& path, qint64 second)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            file.setFileTime(QDateTime::fromSecsSinceEpoch(second), QFileDevice::FileModificationTime));
    }

    // Loads the feed's first page, or its next one, and waits for its end.
    void load(const std::shared_ptr<TSFeed>& feed, std::uint32_t limit, bool more = false)
    {
        const int before = delegate->ends[feed->identifier()];
        if (more)
            fetcher->beginLoadMoreFetchForFeed(feed, limit);
        else
            fetcher->beginFetchForFeeds({ feed }, {}, limit);
        ASSERT_TRUE(testsupport::pumpUntil([&] { return delegate->ends[feed->identifier()] > before; }));
    }

    static QStringList titles(const std::shared_ptr<TSFeed>& feed)
    {
        QStringList result;
        for (const auto& item : feed->items())
            result.append(item->title());
        return result;
    }

    // The page an operation builds for a feed identifier, on this thread.
    template <typename Operation>
    static TSDeviceFeedFetchingOperation::Page page(
        const QString& identifier, std::uint32_t limit, const QString& pageKey = QString())
    {
        Operation operation(std::make_shared<TSFeed>(identifier), pageKey, limit, {});
        return operation.buildPage();
    }

    QTemporaryDir root;
    QString musicFolder;
    QString picturesFolder;
    std::shared_ptr<TSFeedFetcher> fetcher;
    std::shared_ptr<RecordingDelegate> delegate;
};

TEST_F(TSDeviceFeedTest, MusicPagesGoOnAfterTheirKeyAndEndWithTheLastSong)
{
    for (int i = 1; i <= 11; ++i)
        addSong(QStringLiteral("Band/Album/%1 Song %2.mp3")
                    .arg(i, 2, 10, QLatin1Char('0'))
                    .arg(i, 2, 10, QLatin1Char('0')));
    auto feed = std::make_shared<TSFeed>(QStringLiteral("device/audio/allAudio"));

    load(feed, 10);
    EXPECT_EQ(feed->items().size(), 10u);
    EXPECT_EQ(feed->items().front()->title(), QStringLiteral("Song 01"));
    EXPECT_FALSE(feed->neverLoadMore());
    EXPECT_EQ(delegate->errors[feed->identifier()], nullptr);

    load(feed, 10, true);
    EXPECT_TRUE(delegate->loadMores[feed->identifier()]);
    EXPECT_EQ(titles(feed).size(), 11);
    EXPECT_EQ(titles(feed).back(), QStringLiteral("Song 11"));
    EXPECT_TRUE(feed->neverLoadMore());

    // A song's dictionary: what the library knows, the release date 0 when it does not, no duration
    // it does not know, and an address that names no file.
    const auto songs = platform::MusicLibrary::shared()->songs();
    const Value song = TSDeviceAudioFeedFetchingOperation::itemDictionaryForSong(songs.front());
    EXPECT_EQ(song.value("type").toString(), QStringLiteral("audio"));
    EXPECT_EQ(song.value("id").toString(), QString::number(songs.front().persistentID));
    EXPECT_EQ(song.value("nextPageKey").toString(), song.value("id").toString());
    EXPECT_EQ(song.value("artist").toString(), QStringLiteral("Band"));
    EXPECT_EQ(song.value("album").toString(), QStringLiteral("Album"));
    EXPECT_EQ(song.value("releaseDate").toDouble(), 0.0);
    EXPECT_FALSE(song.contains("duration"));
    EXPECT_FALSE(song.value("canLike").toBool());
    const QString audioURL = song.value("audioURL").toString();
    EXPECT_TRUE(audioURL.startsWith(QStringLiteral("ipod-library://")));
    EXPECT_FALSE(audioURL.contains(root.path()));
    EXPECT_EQ(platform::MusicLibrary::shared()->filePathForAssetURL(audioURL),
        musicFolder + QStringLiteral("/Band/Album/01 Song 01.mp3"));
}

TEST_F(TSDeviceFeedTest, APageThatCannotBeAPageEndsTheFeed)
{
    for (int i = 1; i <= 10; ++i)
        addSong(QStringLiteral("Band/Album/%1.mp3").arg(i, 2, 10, QLatin1Char('0')));
    struct Row {
        const char* name;
        QString identifier;
        std::uint32_t limit;
        QString pageKey;
        std::size_t items;
    };
    const Row rows[] = {
        { "exactly one page", QStringLiteral("device/audio/allAudio"), 10, {}, 10 },
        { "limit 0", QStringLiteral("device/audio/allAudio"), 0, {}, 0 },
        { "unknown kind", QStringLiteral("device/audio/mixtape/12"), 10, {}, 0 },
        { "page key of a removed song", QStringLiteral("device/audio/allAudio"), 10, QStringLiteral("123"),
            0 },
        { "page key that is no number", QStringLiteral("device/audio/allAudio"), 10, QStringLiteral("0x7b"),
            0 },
        { "an empty collection", QStringLiteral("device/audio/album/99"), 10, {}, 0 },
    };
    testsupport::ExpectAssertions log(0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto result = page<TSDeviceAudioFeedFetchingOperation>(row.identifier, row.limit, row.pageKey);
        EXPECT_EQ(result.itemDicts.elements().size(), row.items);
        EXPECT_TRUE(result.neverLoadMore);
        EXPECT_EQ(result.error, nullptr);
    }
}

TEST_F(TSDeviceFeedTest, CollectionIdentifiersAreStrictDecimal)
{
    struct Row {
        const char* identifier;
        bool valid;
    };
    const Row rows[] = {
        { "device/audio/album/123", true },
        { "device/audio/podcast/18446744073709551615", true },
        { "device/audio/album/18446744073709551616", false }, // beyond 64 bits
        { "device/audio/album/0x7b", false },
        { "device/audio/album/-1", false },
        { "device/audio/album/+1", false },
        { "device/audio/album/ 1", false },
        { "device/audio/album/0", false },
        { "device/audio/album/", false },
        { "device/audio/album/1/2", false },
        { "device/audio/mixtape/1", false },
        { "device/photo/album/1", false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.identifier);
        EXPECT_EQ(
            TSDeviceAudioFeedFetchingOperation::parseCollectionIdentifier(QString::fromLatin1(row.identifier))
                .has_value(),
            row.valid);
    }
}

TEST_F(TSDeviceFeedTest, PhotoPagesRunNewestFirstAndSurviveADeletedKeyPhoto)
{
    for (int i = 1; i <= 25; ++i)
        addPhoto(QStringLiteral("p%1.png").arg(i, 2, 10, QLatin1Char('0')), 1'000'000 + i * 60);
    touch(picturesFolder + QStringLiteral("/clip.mp4"));
    setTime(picturesFolder + QStringLiteral("/clip.mp4"), 2'000'000);
    auto feed = std::make_shared<TSFeed>(QStringLiteral("device"));

    load(feed, 10);
    ASSERT_EQ(titles(feed).size(), 10);
    EXPECT_EQ(titles(feed).front(), QStringLiteral("p25.png"));
    EXPECT_EQ(titles(feed).back(), QStringLiteral("p16.png"));
    EXPECT_FALSE(feed->neverLoadMore());

    // The photo the next page starts after is deleted meanwhile: the feed goes on with older ones.
    ASSERT_TRUE(QFile::remove(picturesFolder + QStringLiteral("/p16.png")));
    load(feed, 10, true);
    ASSERT_EQ(titles(feed).size(), 20);
    EXPECT_EQ(titles(feed)[10], QStringLiteral("p15.png"));
    EXPECT_FALSE(feed->neverLoadMore());
    load(feed, 10, true);
    EXPECT_EQ(titles(feed).size(), 25);
    EXPECT_EQ(titles(feed).back(), QStringLiteral("p01.png"));
    EXPECT_TRUE(feed->neverLoadMore());
    EXPECT_FALSE(titles(feed).contains(QStringLiteral("clip.mp4")));
}

TEST_F(TSDeviceFeedTest, APhotosDictionaryKeepsUnknownSizesOutAndItsAddressOpaque)
{
    addPhoto(QStringLiteral("Trip/known.png"), 1'000'000, QSize(40, 30));
    touch(picturesFolder + QStringLiteral("/Trip/damaged.jpg"), "not a picture");
    setTime(picturesFolder + QStringLiteral("/Trip/damaged.jpg"), 1'000'100);
    bool denied = false;
    const auto albums = TSDeviceSubsectionOperation::itemDictsForAssetGroupType(
        *platform::PhotoLibrary::shared(), platform::PhotoGroupType::Album, denied);
    ASSERT_EQ(albums.size(), 1u);
    const QString identifier = albums.front().value("remoteid").toString();
    EXPECT_TRUE(identifier.endsWith(QStringLiteral("&assetType=ALAssetTypePhoto")));

    const auto result = page<TSDeviceImageFeedFetchingOperation>(identifier, 10);
    ASSERT_EQ(result.error, nullptr);
    ASSERT_EQ(result.itemDicts.elements().size(), 2u);
    const Value damaged = result.itemDicts.elements()[0];
    const Value known = result.itemDicts.elements()[1];
    EXPECT_EQ(damaged.value("title").toString(), QStringLiteral("damaged.jpg"));
    EXPECT_FALSE(damaged.contains("original_width"));
    EXPECT_FALSE(damaged.contains("original_height"));
    EXPECT_EQ(known.value("original_width").toDouble(), 40.0);
    EXPECT_EQ(known.value("original_height").toDouble(), 30.0);
    EXPECT_EQ(known.value("dateCreated").toDouble(), 1'000'000.0);
    const QString url = known.value("id").toString();
    EXPECT_TRUE(url.startsWith(QStringLiteral("assets-library://")));
    EXPECT_FALSE(url.contains(QStringLiteral("Trip")));
    EXPECT_EQ(known.value("largeURL").toString(), url);
    EXPECT_TRUE(result.neverLoadMore);

    // The picture itself comes back through its address.
    platform::ErrorPtr error;
    const QByteArray data = platform::PhotoLibrary::shared()->imageData(url, error);
    EXPECT_EQ(error, nullptr);
    EXPECT_EQ(QImage::fromData(data).size(), QSize(40, 30));
}

TEST_F(TSDeviceFeedTest, AMissingAlbumAndRefusedAccessFailTheFeed)
{
    auto missing
        = std::make_shared<TSFeed>(QStringLiteral("device/photo/NOSUCHALBUM&assetType=ALAssetTypePhoto"));
    load(missing, 10);
    const auto error = delegate->errors[missing->identifier()];
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->domain(), QStringLiteral("TSErrorDomain"));
    EXPECT_EQ(error->userInfo().value(platform::NSLocalizedFailureReasonErrorKey).toString(),
        QStringLiteral("No matching ALAssetsGroup for feed identifer ") + missing->identifier());

    platform::PhotoLibrary::setShared(std::make_shared<RefusedPhotoLibrary>());
    testsupport::ExpectAssertions log(0);
    auto roll = std::make_shared<TSFeed>(QStringLiteral("device/photo/allPhotos"));
    load(roll, 10);
    ASSERT_NE(delegate->errors[roll->identifier()], nullptr);
    EXPECT_EQ(
        delegate->errors[roll->identifier()]->code(), platform::PhotoLibrary::accessDeniedError()->code());
    EXPECT_TRUE(log.contains(platform::LogFlagWarning, QStringLiteral("Couldn't enumerate user photos.")));

    // The listing still finishes, with no photos and the refusal said.
    const Value photos = TSDeviceSubsectionOperation::resultDictionary().value("results").elements()[1];
    EXPECT_EQ(photos.value("title").toString(), QStringLiteral("Photos"));
    EXPECT_TRUE(photos.value("items").elements().empty());
    EXPECT_TRUE(photos.value("accessDenied").toBool());
}

TEST_F(TSDeviceFeedTest, TheListingNamesFeedsThePagesRead)
{
    addSong(QStringLiteral("Band/First/01 One.mp3"));
    addSong(QStringLiteral("Band/First/02 Two.mp3"));
    addSong(QStringLiteral("Solo/Second/01 Three.flac"));
    addSong(QStringLiteral("Podcasts/Show/Episode 1.mp3"));
    touch(musicFolder + QStringLiteral("/Mix.m3u"), "#EXTM3U\nSolo/Second/01 Three.flac\n../outside.mp3\n");
    touch(musicFolder + QStringLiteral("/Empty.m3u"), "#EXTM3U\n");
    addPhoto(QStringLiteral("roll.png"), 1'000'000);
    addPhoto(QStringLiteral("Trip/a.png"), 1'000'000);
    QDir().mkpath(picturesFolder + QStringLiteral("/Nothing"));

    const Value results = TSDeviceSubsectionOperation::resultDictionary().value("results");
    ASSERT_EQ(results.elements().size(), 2u);
    const Value audio = results.elements()[0];
    EXPECT_EQ(audio.value("title").toString(), QStringLiteral("Audio"));
    const auto& audioItems = audio.value("items").elements();
    ASSERT_EQ(audioItems.size(), 5u);
    EXPECT_EQ(audioItems[0].value("remoteid").toString(), QStringLiteral("device/audio/allAudio"));
    EXPECT_EQ(audioItems[0].value("description").toString(), QStringLiteral("3 songs"));
    EXPECT_EQ(audioItems[1].value("title").toString(), QStringLiteral("Podcasts"));
    EXPECT_FALSE(audioItems[1].contains("description"));
    const Value playlists = audioItems[2];
    EXPECT_EQ(playlists.value("description").toString(), QStringLiteral("1 items"));
    const Value albums = audioItems[3];
    ASSERT_EQ(albums.value("items").elements().size(), 2u);
    EXPECT_EQ(albums.value("items").elements()[0].value("description").toString(),
        QStringLiteral("Band · 2 songs"));
    EXPECT_EQ(audioItems[4].value("items").elements().size(), 2u);

    // Every listed music feed reads as the songs it names.
    const auto songsOf = [&](const Value& entry) {
        QStringList names;
        const auto result = page<TSDeviceAudioFeedFetchingOperation>(entry.value("remoteid").toString(), 10);
        for (const Value& song : result.itemDicts.elements())
            names.append(song.value("title").toString());
        return names;
    };
    EXPECT_EQ(songsOf(audioItems[1]), QStringList({ "Episode 1" }));
    EXPECT_EQ(songsOf(playlists.value("items").elements()[0]), QStringList({ "Three" }));
    EXPECT_EQ(songsOf(albums.value("items").elements()[0]), QStringList({ "One", "Two" }));
    EXPECT_EQ(songsOf(audioItems[4].value("items").elements()[1]), QStringList({ "Three" }));

    // Photos: the albums with something in them, and the one camera roll standing alone.
    const Value photos = results.elements()[1];
    const auto& photoItems = photos.value("items").elements();
    ASSERT_EQ(photoItems.size(), 2u);
    EXPECT_EQ(photoItems[0].value("title").toString(), QStringLiteral("Albums"));
    ASSERT_EQ(photoItems[0].value("items").elements().size(), 1u);
    EXPECT_EQ(photoItems[0].value("items").elements()[0].value("title").toString(), QStringLiteral("Trip"));
    EXPECT_EQ(photoItems[1].value("title").toString(), QStringLiteral("Camera Roll"));
    EXPECT_EQ(photoItems[1].value("description").toString(), QStringLiteral("1 items"));
    const auto roll
        = page<TSDeviceImageFeedFetchingOperation>(photoItems[1].value("remoteid").toString(), 10);
    ASSERT_EQ(roll.itemDicts.elements().size(), 1u);
    EXPECT_EQ(roll.itemDicts.elements()[0].value("title").toString(), QStringLiteral("roll.png"));
}

TEST_F(TSDeviceFeedTest, EmptyOrMissingLibrariesListEmptyFolders)
{
    platform::MusicLibrary::setShared(std::make_shared<platform::FolderMusicLibrary>(root.path() + "/none"));
    platform::PhotoLibrary::setShared(std::make_shared<platform::FolderPhotoLibrary>(root.path() + "/none"));
    const Value results = TSDeviceSubsectionOperation::resultDictionary().value("results");
    const auto& audio = results.elements()[0].value("items").elements();
    ASSERT_EQ(audio.size(), 4u);
    EXPECT_EQ(audio[0].value("description").toString(), QStringLiteral("0 songs"));
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_EQ(audio[i].value("description").toString(), QStringLiteral("0 items"));
    EXPECT_TRUE(results.elements()[1].value("items").elements().empty());
    EXPECT_FALSE(results.elements()[1].contains("accessDenied"));

    auto feed = std::make_shared<TSFeed>(QStringLiteral("device/audio/allAudio"));
    load(feed, 10);
    EXPECT_TRUE(feed->items().empty());
    EXPECT_TRUE(feed->neverLoadMore());
}

TEST_F(TSDeviceFeedTest, TheDeviceQueueNeverWaitsForTheMainThread)
{
    for (int i = 1; i <= 3; ++i)
        addSong(QStringLiteral("Band/Album/%1.mp3").arg(i));
    addPhoto(QStringLiteral("a.png"), 1'000'000);
    auto music = std::make_shared<TSFeed>(QStringLiteral("device/audio/allAudio"));
    auto photos = std::make_shared<TSFeed>(QStringLiteral("device/photo/allPhotos"));
    fetcher->beginFetchForFeeds({ music, photos }, {}, 10);
    // The main thread waits for the queue, as a teardown does: the pages finish all the same, and
    // their reports arrive once the main thread runs again.
    deviceOperationQueue()->waitUntilAllOperationsAreFinished();
    EXPECT_TRUE(music->items().empty());
    ASSERT_TRUE(testsupport::pumpUntil([&] { return delegate->ends.size() == 2; }));
    EXPECT_EQ(music->items().size(), 3u);
    EXPECT_EQ(photos->items().size(), 1u);
}

} // namespace
