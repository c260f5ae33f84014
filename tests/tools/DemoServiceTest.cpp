/*
 * Starts the demo service inside the test process on a loopback port and checks its answers for
 * feeds, pictures, ads, social actions, user state and accounts. Feed tests load through the
 * fixture's fetcher, whose delegate records how each feed ended; others send the reader's JSON
 * requests or raw HTTP from a plain client. Both ways reach the same service, because SetUp writes
 * its port into the reader's host setting. Each fixture test has a service object of its own, but
 * the steps inside a test often build on state that earlier steps left there.
 */
#include "DemoService.h"
#include "DemoContent.h"
#include "DemoNotifications.h"

#include "net/FeedTestSupport.h"

#include "net/TSConfigUpdater.h"
#include "net/TSFeedFetcher.h"
#include "net/TSHTTPRequestQueue.h"
#include "net/TSJSONRequest.h"
#include "platform/base/JSON.h"

#include "user/TSSocialRequest.h"

#include "model/TSAlbum.h"
#include "model/TSAudio.h"
#include "model/TSFeedTemplate.h"
#include "model/TSFranchise.h"
#include "model/TSNotification.h"
#include "model/TSPicture.h"
#include "model/TSPost.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "model/TSSectionCover.h"
#include "model/TSSectionGroupList.h"
#include "model/TSSectionItem.h"
#include "model/TSSectionLink.h"
#include "model/TSStatusUpdate.h"
#include "model/TSVideo.h"

#include "platform/base/NotificationCenter.h"
#include "platform/base/Paths.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QUrl>
#include <QtCore/QUuid>
#include <QtGui/QImage>

#include <zlib.h>

#include <cstring>
#include <map>
#include <tuple>

using platform::Value;

namespace {

// Records how each feed's load ended, keyed by identifier, so that a test can wait for a number of
// entries. A feed that finishes twice overwrites its entry and doesn't raise the count, so the
// feeds of one reload need distinct identifiers.
class FinishLog : public TSFeedFetcherDelegate {
public:
    void didReceiveSectionDictionary(const Value&, const std::shared_ptr<TSFeed>&) override { }
    void didReceiveInviteToContributeDictionary(const Value&, const std::shared_ptr<TSFeed>&) override { }
    void didFinishLoadingFeed(
        const std::shared_ptr<TSFeed>& feed, const platform::ErrorPtr& error, bool, bool, float) override
    {
        // Success is stored as 0, which operator[] also gives for a feed that isn't in the map. A
        // result therefore means something only after the wait in reload or loadMore has
        // succeeded.
        finished[feed->identifier()] = error ? static_cast<int>(error->code()) : 0;
    }
    std::map<QString, int> finished;
};

// Reads a section's file straight from the content folder, which gives a test its expected items
// without asking the service. If the file can't be opened the test fails and the result is an
// empty object.
QJsonObject contentSection(const QString& name)
{
    QFile file(QStringLiteral(TESSARY_DEMO_CONTENT_DIR "/sections/%1.json").arg(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Packs text into a zlib stream, the form that HTTP's "deflate" coding carries. The buffer starts
// at the worst case from compressBound; compress then writes the length it used into size, and the
// resize cuts off the unused tail.
std::string deflated(const std::string& text)
{
    uLongf size = compressBound(text.size());
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
        text.size());
    out.resize(size);
    return out;
}

} // namespace

// The demo service started in this process on a loopback port, driven by the reader's own
// request classes where they exist and by a plain client elsewhere.
class DemoServiceTest : public FeedTest {
protected:
    void SetUp() override
    {
        FeedTest::SetUp();
        // A fresh name for each test keeps the uploads recorded by one from showing up in the file
        // another one reads.
        usagePath = QDir(platform::Paths::caches()).filePath(QUuid::createUuid().toString(QUuid::Id128));
        DemoServiceOptions options;
        options.contentFolder = QStringLiteral(TESSARY_DEMO_CONTENT_DIR);
        options.resourcesFolder = QStringLiteral(TESSARY_TEST_SOURCE_DIR "/../../resources");
        options.usageLogPath = usagePath;
        options.logRequests = false;
        options.keepAliveMaxCount = 1;
        service = std::make_unique<DemoService>(options);
        QString error;
        ASSERT_TRUE(service->start(&error)) << error.toStdString();
        // The port is read only after the service has started, so the host setting can't be
        // written earlier. It has to be there before the first request of the test.
        platform::UserDefaults::standard()->setObject(
            QStringLiteral("Host"), Value(QStringLiteral("127.0.0.1:%1").arg(service->port())));
        fetcher = std::make_shared<TSFeedFetcher>();
        log = std::make_shared<FinishLog>();
        fetcher->setDelegate(log);
    }
    void TearDown() override
    {
        // The service goes first, so that it no longer writes to the usage file when the file is
        // removed.
        service.reset();
        QFile::remove(usagePath);
        FeedTest::TearDown();
    }

    // Fetches the given feeds in one call and pumps events until each has reported, with an error
    // or without. The log is cleared first, because entries of an earlier load would end the wait
    // at once. With four feeds the wait ends at four entries. A timeout leaves only this helper,
    // as ASSERT does, so the test is marked failed but the caller's next lines still run.
    void reload(const std::vector<std::shared_ptr<TSFeed>>& feeds, std::uint32_t limit = 20)
    {
        log->finished.clear();
        fetcher->beginFetchForFeeds(feeds, {}, limit);
        ASSERT_TRUE(testsupport::pumpUntil([&] { return log->finished.size() == feeds.size(); }));
    }
    // Asks for the next page of one feed. The feed must have been loaded before, since its page
    // key comes from the answer to that load. Only this feed reports, so one entry ends the wait.
    void loadMore(const std::shared_ptr<TSFeed>& feed, std::uint32_t limit)
    {
        log->finished.clear();
        fetcher->beginLoadMoreFetchForFeed(feed, limit);
        ASSERT_TRUE(testsupport::pumpUntil([&] { return log->finished.size() == 1; }));
    }
    // Runs a JSON request of the reader to its end and answers its result.
    Value send(const std::shared_ptr<TSJSONRequest>& request)
    {
        run(request);
        return request->result();
    }
    // The plain client is given the port directly and doesn't go through the reader's host
    // setting.
    httplib::Client client() const { return httplib::Client("127.0.0.1", service->port()); }

    std::unique_ptr<DemoService> service;
    std::shared_ptr<TSFeedFetcher> fetcher;
    std::shared_ptr<FinishLog> log;
    QString usagePath;
};

TEST_F(DemoServiceTest, ReloadOfSeveralSectionsFillsEachWithItemsTopStoriesAndSidebar)
{
    auto news = std::make_shared<TSFeed>(QStringLiteral("tessary/topic%2Fnews"));
    auto food = std::make_shared<TSFeed>(QStringLiteral("tessary/topic%2Ffood"));
    auto missing = std::make_shared<TSFeed>(QStringLiteral("demo/nowhere"));
    // Unknown too, and spelled with an encoded slash the query decodes: its answer must name it as
    // the reader does, or the reader takes it for a feed it never asked for.
    auto nowhere = std::make_shared<TSFeed>(QStringLiteral("tessary/topic%2Fnowhere"));
    reload({ news, food, missing, nowhere });

    for (const auto& feed : { news, food }) {
        SCOPED_TRACE(feed->identifier().toStdString());
        EXPECT_EQ(log->finished[feed->identifier()], 0);
        EXPECT_EQ(feed->items().size(), 20u);
        EXPECT_EQ(feed->topStories().size(), 4u); // the content marks four lead posts of each
        // The page key is the offset of the first item not yet sent: items 0 to 19 have come, so
        // the next page starts at 20.
        EXPECT_EQ(feed->loadMoreFromPageKey(), QStringLiteral("20"));
        EXPECT_FALSE(feed->neverLoadMore());
        ASSERT_TRUE(feed->sidebarSectionGroupList());
        EXPECT_EQ(feed->sidebarSectionGroupList()->sections().size(),
            std::size_t(DemoFeedWriter::kSidebarSections));
    }
    // An unknown section ends empty, the way the reader shows "nothing here".
    EXPECT_EQ(log->finished[missing->identifier()], 43);
    EXPECT_TRUE(missing->items().empty());
    // An entry under this identifier shows that the answer was matched to the encoded spelling; an
    // answer naming the decoded one would leave reload waiting for a fourth entry.
    EXPECT_EQ(log->finished[nowhere->identifier()], 43);
    EXPECT_TRUE(nowhere->items().empty());
}

TEST_F(DemoServiceTest, EverySectionTheReaderOffersANewUserHasContent)
{
    // The first-launch choices and the default contents the reader ships, each loaded alone.
    QFile file(QStringLiteral(TESSARY_TEST_SOURCE_DIR "/../../resources/en.lproj/firstLaunchSections.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject offered = QJsonDocument::fromJson(file.readAll()).object();
    QStringList identifiers;
    // The lists may name the same section more than once. An identifier is added only if it isn't
    // there yet, so the 7 below counts distinct sections.
    for (const QString& list : offered.keys())
        for (const QJsonValue& section : offered.value(list).toArray())
            if (const QString id = section.toObject().value(QLatin1String("remoteid")).toString();
                !identifiers.contains(id))
                identifiers << id;
    ASSERT_EQ(identifiers.size(), 7);
    for (const QString& identifier : identifiers) {
        SCOPED_TRACE(identifier.toStdString());
        auto feed = std::make_shared<TSFeed>(identifier);
        reload({ feed });
        EXPECT_EQ(log->finished[identifier], 0);
        EXPECT_GE(feed->items().size(), 10u);
    }
}

// Signed in to Twitter, a person's Twitter section holds status updates; it is no topic of the
// service, so no list of its sections names it.
TEST_F(DemoServiceTest, TwittersSectionHoldsStatusUpdatesAndIsListedNowhere)
{
    auto twitter = std::make_shared<TSFeed>(QStringLiteral("twitter"));
    reload({ twitter });
    EXPECT_EQ(log->finished[twitter->identifier()], 0);
    ASSERT_GE(twitter->items().size(), 10u);
    for (const auto& item : twitter->items()) {
        const auto* status = dynamic_cast<const TSStatusUpdate*>(item.get());
        ASSERT_TRUE(status) << item->remoteID().toStdString();
        EXPECT_FALSE(status->plainText().isEmpty()) << item->remoteID().toStdString();
    }
    for (const DemoSection& section : service->context().content->sections())
        EXPECT_NE(section.identifier, "twitter");
}

TEST_F(DemoServiceTest, SectionsHoldEveryKindOfItemTheReaderDraws)
{
    auto culture = std::make_shared<TSFeed>(QStringLiteral("tessary/topic%2Fculture"));
    auto cover = std::make_shared<TSFeed>(QStringLiteral("auth/tessary/coverstories"));
    // The limit is twice reload's default, because this one page of the culture section must hold
    // at least one item of each kind counted below.
    reload({ culture, cover }, 40);
    std::map<std::string, int> kinds;
    for (const auto& item : culture->items()) {
        const TSItem* raw = item.get();
        // The first cast that succeeds names the kind. A cast to a base class also accepts its
        // derived classes, so a more special type has to be tried before its base, or it would be
        // counted under the base's name. A new kind belongs above any class it derives from.
        kinds[dynamic_cast<const TSAlbum*>(raw)            ? "album"
                : dynamic_cast<const TSVideo*>(raw)        ? "video"
                : dynamic_cast<const TSAudio*>(raw)        ? "audio"
                : dynamic_cast<const TSPicture*>(raw)      ? "picture"
                : dynamic_cast<const TSStatusUpdate*>(raw) ? "status"
                : dynamic_cast<const TSSectionItem*>(raw)  ? "section"
                : dynamic_cast<const TSPost*>(raw)         ? "post"
                                                           : "other"]++;
    }
    // operator[] creates a zero for a kind that never turned up, so an absent kind fails here with
    // its name.
    for (const char* kind : { "post", "status", "picture", "album", "video", "audio", "section" })
        EXPECT_GT(kinds[kind], 0) << kind;
    EXPECT_EQ(kinds["other"], 0);
    // Posts carry their article and a picture with its size variants.
    const auto post = std::dynamic_pointer_cast<TSPost>(culture->items().front());
    ASSERT_TRUE(post);
    EXPECT_FALSE(post->title().isEmpty());
    // Every story, picture and video comes with a picture the reader can ask for, and every status
    // update with its text.
    for (const auto& item : culture->items()) {
        const TSItem* raw = item.get();
        const std::string id = item->remoteID().toStdString();
        if (dynamic_cast<const TSPost*>(raw) || dynamic_cast<const TSPicture*>(raw)
            || dynamic_cast<const TSVideo*>(raw)) {
            const auto image = item->contentImage();
            EXPECT_TRUE(image && !image->bestAvailableURLStringForImageSize(0).isEmpty()) << id;
        }
        if (const auto* status = dynamic_cast<const TSStatusUpdate*>(raw)) {
            EXPECT_FALSE(status->plainText().isEmpty()) << id;
        }
        // A video plays in the service's player page, which starts paused and names its story.
        if (const auto* video = dynamic_cast<const TSVideo*>(raw)) {
            // The size passed in must reach the page's style unchanged: 600 by 400 becomes a width
            // of 600px and a height of 400px.
            const QString page = video->videoWebViewHTMLForContentSize(platform::Size(600, 400));
            EXPECT_TRUE(page.contains(QStringLiteral("<title>Paused: "))) << id;
            EXPECT_TRUE(page.contains(QStringLiteral("width:600px;height:400px"))) << id;
        }
    }
    // The culture section's stories are the metered partner's, so the reader meters them, and they
    // are read on the partner's page under its sign-in prompt: no text of their own comes with them.
    EXPECT_EQ(post->contentServiceName(), "nytimes");
    EXPECT_FALSE(post->hasRSSText());
    // text() has something to show even when the item brought no article with it, so an empty text
    // is no sign of a story read on the partner's page; hasRSSText is.
    EXPECT_FALSE(post->text().isEmpty());
    for (const auto& item : cover->items())
        EXPECT_NE(item->contentServiceName(), "nytimes") << item->remoteID().toStdString();
    // Index 0 of the cover stories is the franchise checked below, so the first story stands at
    // index 1.
    const auto coverStory = std::dynamic_pointer_cast<TSPost>(cover->items().at(1));
    ASSERT_TRUE(coverStory);
    EXPECT_TRUE(coverStory->hasRSSText());
    // The type is asserted first because the static_cast that follows checks nothing by itself.
    ASSERT_TRUE(dynamic_cast<const TSFranchise*>(cover->items().front().get()));
    // One item of every section but the cover stories and the editors' picks.
    EXPECT_EQ(static_cast<const TSFranchise*>(cover->items().front().get())->items().size(), 10u);
}

// One of the ads has a film: its button may play it, and the film's page is served.
TEST_F(DemoServiceTest, AnAdWithAVideoNamesItsFilmWhichIsServed)
{
    auto http = client();
    QString video;
    // Each query answers with an ad, which may have no film. The loop asks again while no film has
    // been named, at most three times, and stops at the first one; three ads without a film fail
    // the assertion after it.
    for (int i = 0; i < 3 && video.isEmpty(); ++i) {
        const auto response = http.Get("/v1/ads/query");
        ASSERT_TRUE(response && response->status == 200);
        const auto ad = QJsonDocument::fromJson(QByteArray::fromStdString(response->body))
                            .object()
                            .value("ads")
                            .toArray()
                            .at(0)
                            .toObject();
        video = ad.value("videoURL").toString();
        if (!video.isEmpty()) {
            EXPECT_TRUE(ad.value("buttons").toArray().at(0).toObject().value("videoSupported").toBool());
        }
    }
    ASSERT_FALSE(video.isEmpty());
    // Only the path of the film's address is used, since the client is already bound to the
    // service's host and port.
    const auto film = http.Get(QUrl(video).path().toStdString());
    ASSERT_TRUE(film);
    EXPECT_EQ(film->status, 200);
    EXPECT_NE(film->get_header_value("Content-Type").find("text/html"), std::string::npos);
    EXPECT_EQ(http.Get("/v1/ads/video/0")->status, 404) << "an ad without a film";
}

// The reader's player takes a story's length from its sound, so the sound lasts as long as the
// story says (an eleven-minute story was two seconds of tone).
TEST_F(DemoServiceTest, AnAudioStorysSoundLastsAsLongAsTheStorySays)
{
    auto http = client();
    // The first pair spells out its type; the second, in bare braces, is converted to the same
    // type. The numbers are the lengths in seconds that the stories state.
    for (const auto& [id, stated] : { std::pair { "news-012", 662.0 }, { "sport-012", 2291.0 } }) {
        const auto sound = http.Get("/v1/media/" + std::string(id) + ".wav");
        ASSERT_TRUE(sound && sound->status == 200) << id;
        // A plain WAV file starts with a header of 44 bytes. The check makes sure that the two
        // fields read below, at offsets 28 and 40, lie inside the body.
        ASSERT_GE(sound->body.size(), 44u) << id;
        quint32 byteRate = 0;
        quint32 dataSize = 0;
        // The bytes are copied out because the body is a character buffer and needn't be aligned
        // for a 32-bit read.
        std::memcpy(&byteRate, sound->body.data() + 28, 4);
        std::memcpy(&dataSize, sound->body.data() + 40, 4);
        ASSERT_GT(byteRate, 0u) << id;
        // The sound data must run right to the end of the body. A header that promised more or
        // fewer bytes than were sent would give a wrong length while the division below still
        // looked right.
        EXPECT_EQ(sound->body.size(), 44u + dataSize) << id;
        // Data size divided by bytes per second is the length. At 8000 bytes per second, for
        // example, 662 seconds need 5,296,000 bytes of data.
        EXPECT_NEAR(double(dataSize) / byteRate, stated, 0.01) << id;
    }
}

// A phone is given ad pictures of its own shape (a tablet's 3:4 picture would lose its sides on a
// phone's page, headline and all); the picture served is the size the answer names.
TEST_F(DemoServiceTest, AnAdsPicturesHaveTheShapeOfTheDeviceThatAsked)
{
    auto http = client();
    // The last row sends an empty device and expects 768 by 1024, the same as the tablet's row, so
    // a reader that names no device gets the tablet's shape.
    for (const auto& [device, width, height] :
        { std::tuple { "iphone-8.0", 750, 1334 }, { "ipad-8.0", 768, 1024 }, { "", 768, 1024 } }) {
        const auto response = http.Get("/v1/ads/query?device=" + std::string(device));
        ASSERT_TRUE(response && response->status == 200);
        const auto portrait = QJsonDocument::fromJson(QByteArray::fromStdString(response->body))
                                  .object()
                                  .value("ads")
                                  .toArray()
                                  .at(0)
                                  .toObject()
                                  .value("portraitImage")
                                  .toObject();
        EXPECT_EQ(portrait.value("width").toInt(), width) << device;
        EXPECT_EQ(portrait.value("height").toInt(), height) << device;
        const QUrl url(portrait.value("url").toString());
        // The query is put back behind the path when there is one, so that the picture is asked
        // for just as the answer names it.
        const auto picture
            = http.Get((url.path() + (url.hasQuery() ? "?" + url.query() : QString())).toStdString());
        ASSERT_TRUE(picture && picture->status == 200) << device;
        // Decoding the picture checks its real pixels and not only the numbers in the answer. A
        // body that can't be decoded gives a null image of size 0 by 0, which fails the
        // comparison.
        const QImage image = QImage::fromData(QByteArray::fromStdString(picture->body), "PNG");
        EXPECT_EQ(image.size(), QSize(width, height)) << device;
    }
}

TEST_F(DemoServiceTest, TheUserMagazineOpensOnItsCover)
{
    auto magazine = std::make_shared<TSFeed>(QStringLiteral("tessary/topic%2Fgarden"));
    reload({ magazine }, 10);
    EXPECT_EQ(log->finished[magazine->identifier()], 0);
    ASSERT_TRUE(magazine->sectionCover());
    ASSERT_TRUE(magazine->sectionCover()->mainItem());
    EXPECT_EQ(magazine->sectionCover()->mainItem()->remoteID(), QStringLiteral("garden-001"));
    // The cover is held apart from the items and doesn't use up any of the ten that the limit
    // allows.
    EXPECT_EQ(magazine->items().size(), 10u);
}

TEST_F(DemoServiceTest, TheActivityListIsAnsweredUnderTheIdentifierTheReaderAsksFor)
{
    // The reader's own spelling: "%2F" after the service, a plain slash after "auth".
    auto activity = std::make_shared<TSFeed>(QStringLiteral("auth/tessary/curator%2Fnotifications"));
    // One page of 20 has to hold the whole activity list, because the count below is compared with
    // kEntryCount without loading more.
    reload({ activity }, 20);
    EXPECT_EQ(log->finished[activity->identifier()], 0);
    ASSERT_EQ(activity->items().size(), std::size_t(DemoNotifications::kEntryCount));
    for (const auto& item : activity->items()) {
        const auto notification = std::dynamic_pointer_cast<TSNotification>(item);
        ASSERT_TRUE(notification) << item->remoteID().toStdString();
        EXPECT_FALSE(notification->text().isEmpty());
        // Each opens a section: its first link.
        ASSERT_FALSE(notification->sectionLinks().empty());
        EXPECT_FALSE(notification->sectionLinks().front()->identifier().isEmpty());
    }
    // The third entry is the comment, so this depends on the order of the demo's activity list.
    // The cast can't give null here, as the loop above has asserted the type of each item.
    const auto comment = std::dynamic_pointer_cast<TSNotification>(activity->items()[2]);
    EXPECT_EQ(comment->notificationType(), TSNotification::kTSNotificationTypeComment);
    EXPECT_EQ(comment->comment(), QStringLiteral("A fine find, thank you for flipping it."));
}

TEST_F(DemoServiceTest, StoriesAboutAQueryAreTheStoriesThatMentionIt)
{
    // The reader's identifiers: the query percent-encoded after the prefix.
    auto ferry = std::make_shared<TSFeed>(QStringLiteral("flipsearch/article/Ferry"));
    auto phrase = std::make_shared<TSFeed>(QStringLiteral("flipsearch/article/night%20buses"));
    auto none = std::make_shared<TSFeed>(QStringLiteral("flipsearch/article/zzqxj"));
    reload({ ferry, phrase, none }, 20);
    for (const auto& feed : { ferry, phrase }) {
        EXPECT_EQ(log->finished[feed->identifier()], 0) << feed->identifier().toStdString();
        ASSERT_FALSE(feed->items().empty()) << feed->identifier().toStdString();
        EXPECT_FALSE(feed->failedToLoad());
    }
    // The decoded query is "night buses" while the title has "Night buses", so the match must not
    // depend on upper and lower case.
    EXPECT_TRUE(phrase->items().front()->title().contains(QLatin1String("Night buses")))
        << phrase->items().front()->title().toStdString();
    // A query nothing mentions is an empty section that says so, not a failure.
    EXPECT_TRUE(none->items().empty());
    EXPECT_FALSE(none->failedToLoad());
    // The text for an empty result names the query, which tells the person what was looked for.
    EXPECT_TRUE(none->noItemsString().contains(QLatin1String("zzqxj")));
}

TEST_F(DemoServiceTest, LoadMorePagesThroughTheWholeSectionAndEnds)
{
    // The items in the content file are the expected result, so the test follows the content when
    // stories are added or taken away.
    const QJsonArray shipped
        = contentSection(QStringLiteral("science")).value(QLatin1String("items")).toArray();
    auto feed = std::make_shared<TSFeed>(QStringLiteral("tessary/topic%2Fscience"));
    reload({ feed }, 25);
    int pages = 1;
    // The bound of ten pages ends the loop if the service keeps offering more. The check after it
    // then fails, where an unbounded loop would go on loading.
    while (!feed->neverLoadMore() && pages < 10) {
        loadMore(feed, 25);
        ++pages;
        ASSERT_EQ(log->finished[feed->identifier()], 0);
    }
    EXPECT_TRUE(feed->neverLoadMore());
    // Adding 24 before dividing rounds up: 50 items give 74 / 25 = 2 pages, 51 give 75 / 25 = 3. A
    // section whose size is an exact multiple of 25 must therefore end with its last full page,
    // without an empty one after it.
    EXPECT_EQ(pages, (shipped.size() + 24) / 25);
    ASSERT_EQ(feed->items().size(), std::size_t(shipped.size()));
    // Comparing identifiers by position catches an item repeated or left out where two pages meet,
    // which the count alone could miss. The size was asserted above, so each index is valid.
    for (qsizetype i = 0; i < shipped.size(); ++i)
        EXPECT_EQ(
            feed->items()[i]->remoteID(), shipped.at(i).toObject().value(QLatin1String("id")).toString());
}

TEST_F(DemoServiceTest, HeldItemsAreAnsweredSparseAndReused)
{
    auto feed = std::make_shared<TSFeed>(QStringLiteral("tessary/topic%2Ftravel"));
    reload({ feed }, 10);
    // This copies the list of pointers, which keeps the first items alive. Without it a new item
    // could be given the address of a freed one, and the comparison below would pass by chance.
    const auto before = feed->items();
    ASSERT_EQ(before.size(), 10u);
    // The second reload announces the held items in a deflated body; the answer names them only.
    reload({ feed }, 10);
    ASSERT_EQ(feed->items().size(), 10u);
    // Pointers are compared, not identifiers: the feed must keep the very objects it had, each in
    // its old place, instead of building equal ones.
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(feed->items()[i], before[i]) << i;
}

TEST_F(DemoServiceTest, LikeAndCommentShowInTheFeedAndTheCommentary)
{
    auto feed = std::make_shared<TSFeed>(QStringLiteral("tessary/topic%2Fsport"));
    reload({ feed }, 5);
    const auto item = feed->items().front();
    // The count is saved as a number, so the comparison after the reload holds whether the item is
    // replaced or updated in place.
    const std::uint32_t likes = item->likeCount();
    // The reader's own social requests, as its social controller builds them.
    EXPECT_TRUE(
        send(TSSocialRequest::likeRequestForItem(item, feed)).value(QStringLiteral("success")).toBool());
    EXPECT_TRUE(send(TSSocialRequest::replyRequestForItem(item, QStringLiteral("What a finish."), {}, feed))
                    .value(QStringLiteral("success"))
                    .toBool());

    // The changed item has a new hash code, so a reload brings it in full.
    reload({ feed }, 5);
    EXPECT_EQ(feed->items().front()->likeCount(), likes + 1);
    const Value commentary = send(TSSocialRequest::commentaryRequestForItem(item, feed));
    const Value entries = commentary.value(QStringLiteral("items"));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.at(0).value(QStringLiteral("id")).toString(), item->remoteID());
    const Value comments = entries.at(0).value(QStringLiteral("commentary"));
    // The list may hold comments that came with the content, so its length is only bounded from
    // below, and the new comment is looked for at the end.
    ASSERT_GE(comments.size(), 1u);
    EXPECT_EQ(comments.at(comments.size() - 1).value(QStringLiteral("text")).toString(),
        QStringLiteral("What a finish."));
}

TEST_F(DemoServiceTest, TheNextLikeOrFollowIsRefusedInTheServicesWordsWhenAsked)
{
    auto http = client();
    // True only for an answer with status 200 whose body says in the service's own words that the
    // action failed. No answer, an error status or a success all give false, so EXPECT_FALSE here
    // means "not turned down this way" and doesn't prove that the action worked.
    const auto refused = [&](const char* path) {
        const auto answer = http.Get(path);
        return answer && answer->status == 200 && answer->body.find("\"success\":false") != std::string::npos
            && answer->body.find("turned this down") != std::string::npos;
    };
    ASSERT_EQ(http.Post("/demo/failNextSocialAction")->status, 200);
    // A reply is never refused so; the like after it is, once.
    EXPECT_FALSE(refused("/v1/social/reply?service=tessary"));
    // The request names no item, which would otherwise be answered 400. The refusal wins over that
    // check, and it is used up by this one request.
    EXPECT_TRUE(refused("/v1/social/like?service=tessary"));
    EXPECT_FALSE(refused("/v1/social/like?service=tessary"));
    // The refusal has to be asked for again, since the like above has spent it.
    ASSERT_EQ(http.Post("/demo/failNextSocialAction")->status, 200);
    EXPECT_TRUE(refused("/v1/social/follow/7?service=tessary"));
}

// A story that comes in stands at the head of its section's feed from the next request on, newest
// first; a section the service does not have takes none.
TEST_F(DemoServiceTest, ANewerStoryComesInAtTheHeadOfItsSection)
{
    auto http = client();
    // Asks for the feed anew on each call and returns the title of the first line that is a post.
    // The answer has one JSON object to a line; lines of another type, and the empty one after the
    // last line break, have no matching type and are passed over. If there is no post the result
    // is a null string.
    const auto firstTitle = [&] {
        // The section is encoded twice: "%252F" in the query decodes once to "%2F", which is how
        // the section's identifier is spelled.
        const auto answer
            = http.Get("/v1/users/updateFeed/42?sections=tessary/topic%252Fnews&limit=3&topStoryCount=0");
        EXPECT_TRUE(answer && answer->status == 200);
        for (const QByteArray& line :
            QByteArray::fromStdString(answer ? answer->body : std::string()).split('\n')) {
            const QJsonObject object = QJsonDocument::fromJson(line).object();
            if (object.value(QLatin1String("type")).toString() == QLatin1String("post"))
                return object.value(QLatin1String("title")).toString();
        }
        return QString();
    };
    const QString before = firstTitle();
    ASSERT_FALSE(before.isEmpty());
    // The form value decodes once as well: "tessary%2Ftopic%252Fnews" becomes
    // "tessary/topic%2Fnews".
    const auto add = [&](const char* section) {
        return http.Post(
            "/demo/addNewerStory", std::string("section=") + section, "application/x-www-form-urlencoded");
    };
    const auto added = add("tessary%2Ftopic%252Fnews");
    ASSERT_TRUE(added && added->status == 200);
    const QString title = QJsonDocument::fromJson(QByteArray::fromStdString(added->body))
                              .object()
                              .value(QLatin1String("title"))
                              .toString();
    // The title in the answer to the post is compared with a newly fetched feed, so the story must
    // be in place by the very next request.
    EXPECT_EQ(firstTitle(), title);
    EXPECT_NE(title, before);
    const auto second = add("tessary%2Ftopic%252Fnews");
    ASSERT_TRUE(second && second->status == 200);
    EXPECT_NE(firstTitle(), title) << "the latest that came in is first";
    EXPECT_EQ(add("tessary%2Ftopic%252Fnowhere")->status, 400);
    // A delay of 9999 seconds is refused outright; it isn't cut down to the longest one allowed.
    EXPECT_EQ(
        http.Post("/demo/slowNextFeed", "seconds=9999", "application/x-www-form-urlencoded")->status, 400);
}

TEST_F(DemoServiceTest, UserStatePushIsRevisionedAndPulledBack)
{
    const QString pullMethod
        = TSHTTPRequest::methodNameWithUserIdAppended(QStringLiteral("v1/tessary/userInfo"));
    const Value pulled = send(TSHTTPRequest::requestWithMethodName<TSJSONRequest>(
        pullMethod, Value(Value::Dictionary { { QStringLiteral("states"), QStringLiteral("user") } })));
    const Value state = pulled.value(QStringLiteral("userInfo")).value(QStringLiteral("states")).at(0);
    const QString revision = state.value(QStringLiteral("revision")).toString();
    EXPECT_FALSE(state.value(QStringLiteral("data")).value(QStringLiteral("tocSections")).isEmpty());

    // Sends one user state that claims to be based on the given revision, and answers the
    // service's verdict on it. The JSON is percent-encoded because its quotes, ampersands or
    // equals signs could otherwise be taken for form syntax. The body is compressed on top of
    // that, so the service has to inflate it before it can read the form.
    auto push = [&](const QString& basedOn, const QJsonObject& data) {
        const QJsonObject pushed { { QStringLiteral("type"), QStringLiteral("user") },
            { QStringLiteral("revision"), basedOn }, { QStringLiteral("data"), data } };
        auto request = TSHTTPRequest::requestWithMethodName<TSJSONRequest>(
            TSHTTPRequest::methodNameWithUserIdAppended(QStringLiteral("v1/social/putStates")));
        request->setHTTPMethod(QStringLiteral("POST"));
        request->setPostBodyData("state="
            + QUrl::toPercentEncoding(
                QString::fromUtf8(QJsonDocument(pushed).toJson(QJsonDocument::Compact))));
        request->setShouldCompressPostBody(true);
        return send(request).value(QStringLiteral("states")).at(0);
    };
    const QJsonObject hidden { { QStringLiteral("coverStoriesHidden"), true } };
    const Value first = push(revision, hidden);
    EXPECT_TRUE(first.value(QStringLiteral("success")).toBool());
    // An accepted push must hand out a new revision; a later push has to name that one.
    EXPECT_NE(first.value(QStringLiteral("revision")).toString(), revision);
    // A push based on the old revision is a conflict, answered with the server's revision.
    const Value stale = push(revision, hidden);
    EXPECT_FALSE(stale.value(QStringLiteral("success")).toBool());
    EXPECT_EQ(stale.value(QStringLiteral("revision")).toString(),
        first.value(QStringLiteral("revision")).toString());
    // A user with many sections sends a state far larger than a small form.
    QJsonArray hiddenPages;
    // Each address has 46 characters before its number. With the number, the quotes and a comma
    // that makes some 50, so 400 of them come to about 20 KB even before percent-encoding.
    for (int i = 0; i < 400; ++i)
        hiddenPages.append(QStringLiteral("https://example.com/a/page/hidden/by/the/user/%1").arg(i));
    // The large state starts as a copy of the small one, so coverStoriesHidden is part of the last
    // accepted push, which the final pull reads back.
    QJsonObject large = hidden;
    large.insert(QStringLiteral("hiddenURLStrings"), hiddenPages);
    // The refused push changed nothing, so the revision from the first push is still the current
    // one and this push is no conflict.
    const Value big = push(first.value(QStringLiteral("revision")).toString(), large);
    EXPECT_TRUE(big.value(QStringLiteral("success")).toBool()) << "a state of 20 KB was refused";

    const Value again = send(TSHTTPRequest::requestWithMethodName<TSJSONRequest>(pullMethod));
    EXPECT_TRUE(again.value(QStringLiteral("userInfo"))
                    .value(QStringLiteral("states"))
                    .at(0)
                    .value(QStringLiteral("data"))
                    .value(QStringLiteral("coverStoriesHidden"))
                    .toBool());
}

// A section the service does not know is named in its answer as the reader spells it.
TEST(DemoContentTest, UnknownSectionsGetTheReadersSpelling)
{
    // The slash right after the service stays plain and the ones behind it become "%2F"; a leading
    // "auth" moves the service one place to the right. So "tessary/user/1001/extra" keeps one
    // slash and encodes two, while "auth/tessary/magazine/7" keeps two and encodes one. A name
    // with nothing behind those places comes back as it was.
    const std::pair<const char*, const char*> cases[] = {
        { "tessary/topic/design", "tessary/topic%2Fdesign" },
        { "tessary/user/1001/extra", "tessary/user%2F1001%2Fextra" },
        { "auth/tessary/coverstories", "auth/tessary/coverstories" },
        { "auth/tessary/magazine/7", "auth/tessary/magazine%2F7" },
        { "plain", "plain" },
    };
    for (const auto& [asked, spelled] : cases)
        EXPECT_EQ(DemoContent::readerSpelling(QString::fromLatin1(asked)), QString::fromLatin1(spelled))
            << asked;
}

TEST_F(DemoServiceTest, SignInAcceptsOnlyTheDemoAccount)
{
    auto signIn = [&](const char* password) {
        auto request = TSHTTPRequest::requestWithMethodNamePostParameters<TSJSONRequest>(
            TSHTTPRequest::methodNameWithUserIdAppended(QStringLiteral("v1/users/xauthLogin")),
            Value(Value::Dictionary { { QStringLiteral("username"), QStringLiteral("demo") },
                { QStringLiteral("password"), QString::fromLatin1(password) },
                { QStringLiteral("loginService"), QStringLiteral("tessary") } }));
        return send(request);
    };
    const Value wrong = signIn("guess");
    EXPECT_FALSE(wrong.value(QStringLiteral("success")).toBool());
    // The refusal is an ordinary JSON answer with a code in it, so the request still ends with a
    // result that can be read.
    EXPECT_EQ(wrong.value(QStringLiteral("errorcode")).toInt64(), 1101);
    // The right password is tried after a wrong one on purpose: a failed attempt must not keep the
    // account from signing in.
    const Value right = signIn("demo");
    ASSERT_TRUE(right.value(QStringLiteral("success")).toBool());
    const Value account = right.value(QStringLiteral("myServices")).at(0);
    EXPECT_TRUE(account.value(QStringLiteral("isNew")).toBool());
    EXPECT_EQ(account.value(QStringLiteral("service")).toString(), QStringLiteral("tessary"));
    // The account names its own profile, which the phone's profile tab shows first.
    EXPECT_EQ(account.value(QStringLiteral("profileSection")).value(QStringLiteral("remoteid")).toString(),
        QStringLiteral("tessary/user%2F%1").arg(DemoUserStore::kDemoUserId));
    EXPECT_EQ(right.value(QStringLiteral("userid")).toInt64(), DemoUserStore::kDemoUserId);
}

TEST_F(DemoServiceTest, ConfigurationFilesDownloadOnceThenAreNotModified)
{
    // The updater is told to accept files from this service's address. The setting is static and
    // would outlast the test, so it is cleared at the end.
    TSConfigUpdater::setTrustedTestOriginForTesting(service->baseURL());
    const QString folder
        = QDir(platform::Paths::documents()).filePath(QUuid::createUuid().toString(QUuid::Id128));
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("contentGuide.json"));
    std::vector<QString> posted;
    // Declared after posted, the tokens are destroyed before it. That order matters because the
    // observers write into posted.
    std::vector<platform::ObservationToken> tokens;
    // All three outcomes are observed, so a failed download ends the wait as well and shows up by
    // its name in the comparison. The name is captured by value because the loop variable is gone
    // when the notification comes.
    for (const auto& name : { kTSSectionsJSONDidUpdateNotification, kTSSectionsJSONNotModifiedNotification,
             kTSSectionsJSONDidUpdateFailedNotification })
        tokens.push_back(platform::NotificationCenter::defaultCenter().addObserver(
            name, {}, [&posted, name](const platform::Notification&) { posted.push_back(name); }));
    // Runs one update and answers the first notification it caused. The list is cleared before the
    // update begins, or the outcome of an earlier run would end the wait. On a timeout the result
    // is a null string, which equals none of the three names.
    auto download = [&] {
        posted.clear();
        TSConfigUpdater::sharedUpdater()->beginUpdatingFilePath(path,
            TSHTTPRequest::urlWithMethodName(QStringLiteral("v1/static/contentGuide.json")),
            kTSSectionsJSONDidUpdateNotification, kTSSectionsJSONDidUpdateFailedNotification,
            kTSSectionsJSONNotModifiedNotification);
        EXPECT_TRUE(testsupport::pumpUntil([&] { return !posted.empty(); }));
        return posted.empty() ? QString() : posted.front();
    };
    EXPECT_EQ(download(), kTSSectionsJSONDidUpdateNotification);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The guide is a list of groups under "sections", and each group has a "sections" list of its
    // own, hence the same key twice. The first group is the one counted.
    const QJsonArray sections = QJsonDocument::fromJson(file.readAll())
                                    .object()
                                    .value(QLatin1String("sections"))
                                    .toArray()
                                    .at(0)
                                    .toObject()
                                    .value(QLatin1String("sections"))
                                    .toArray();
    EXPECT_EQ(sections.size(), 12); // every section but the cover stories
    // The updater announces the file before it stores the validators beside it, so a download that
    // starts at the announcement may still go without them; a later one must be answered 304.
    QString second;
    // The loop stops at the first answer of "not modified" and gives up after five downloads, so a
    // service that sends the file each time fails the comparison below.
    for (int attempt = 0; attempt < 5 && second != kTSSectionsJSONNotModifiedNotification; ++attempt)
        second = download();
    EXPECT_EQ(second, kTSSectionsJSONNotModifiedNotification);
    TSConfigUpdater::setTrustedTestOriginForTesting(QString());
    QDir(folder).removeRecursively();
}

TEST_F(DemoServiceTest, PicturesComeAtTheSizeAskedFor)
{
    auto http = client();
    // The keys stand for a story's picture, a numbered picture of an item and an author's
    // portrait. The sizes are wide, tall and square, so the service can't pass by keeping one
    // fixed shape.
    for (const auto& [key, width, height] : { std::tuple { "news-001", 640, 427 },
             std::tuple { "food-010-p1", 97, 300 }, std::tuple { "author-0", 64, 64 } }) {
        const auto response = http.Get(
            QStringLiteral("/v1/images/%1/%2x%3.jpg").arg(key).arg(width).arg(height).toStdString());
        ASSERT_TRUE(response);
        ASSERT_EQ(response->status, 200) << std::string(key);
        const QImage image = QImage::fromData(QByteArray::fromStdString(response->body), "JPEG");
        // The size is taken from the decoded picture, so it must be exact to the pixel in both
        // directions.
        EXPECT_EQ(image.size(), QSize(width, height)) << std::string(key);
    }
    EXPECT_EQ(http.Get("/v1/images/no-such-item/64x64.jpg")->status, 404);
}

TEST(DemoServicePhotos, PicturesThatAskForAPhotographAreCutFromTheMachinesPhotographs)
{
    const QString folder
        = QDir(platform::Paths::caches()).filePath(QUuid::createUuid().toString(QUuid::Id128));
    // The photograph lies one folder below the one named in the options, so the count of 1 further
    // down shows that folders inside it are searched too.
    QDir().mkpath(folder + QStringLiteral("/nested"));
    // The photograph is three times as wide as it is high, while the size asked for below is tall.
    // To fill 50 by 120 in proportion it would be scaled by 1.2 to 360 by 120 and lose most of its
    // width.
    QImage photo(300, 100, QImage::Format_RGB32);
    photo.fill(QColor(200, 30, 30));
    ASSERT_TRUE(photo.save(folder + QStringLiteral("/nested/red.jpg")));
    // This test sets up a service of its own, because the photograph folders are among the options
    // given before the start and the fixture names none.
    DemoServiceOptions options;
    options.contentFolder = QStringLiteral(TESSARY_DEMO_CONTENT_DIR);
    options.photoFolders = { folder };
    options.logRequests = false;
    options.keepAliveMaxCount = 1;
    DemoService service(options);
    ASSERT_TRUE(service.start(nullptr));
    ASSERT_EQ(service.context().images->photoCount(), 1);
    // Every photograph the content asks for is now the red one, cropped to the size asked for.
    int photographs = 0;
    for (const DemoSection& section : service.context().content->sections())
        for (const QJsonValue& value : section.items) {
            const QString id = value.toObject().value(QLatin1String("id")).toString();
            const auto picture = service.context().content->picture(id);
            // Items without a picture, and pictures that don't ask for a photograph, are passed
            // over. After three photographs the loops still run to their end but check nothing
            // more.
            if (!picture || !picture->photo || photographs >= 3)
                continue;
            ++photographs;
            const QImage image = QImage::fromData(*service.context().images->jpeg(id, 50, 120), "JPEG");
            EXPECT_EQ(image.size(), QSize(50, 120));
            // The point at 25, 60 is the middle of the 50 by 120 picture. JPEG doesn't keep
            // colours exactly, so the red of 200 need only be above 170 and the green of 30 below
            // 70.
            EXPECT_GT(qRed(image.pixel(25, 60)), 170);
            EXPECT_LT(qGreen(image.pixel(25, 60)), 70);
        }
    // The count proves that the checks inside the loop ran; content without photographs would
    // otherwise pass unnoticed.
    EXPECT_EQ(photographs, 3);
    // The service is stopped before the folder with its photograph is removed.
    service.stop();
    QDir(folder).removeRecursively();
}

TEST_F(DemoServiceTest, MalformedRequestsAreAnswered400AndUnknownParametersIgnored)
{
    auto http = client();
    // Each row is a request target and the status it must get. The 400 rows each have something
    // the service can't act on: a user number that isn't one, a limit or picture size out of
    // range, a page key that is no number, no sections, or an item or section that is absent or
    // unknown. The parameter "someday" in the first row means nothing to the service and must not
    // spoil the request.
    const struct {
        const char* target;
        int status;
    } cases[] = {
        { "/v1/users/updateFeed/42?sections=tessary/topic%252Fnews&limit=2&someday=maybe", 200 },
        { "/v1/users/updateFeed/abc?sections=tessary/topic%252Fnews", 400 },
        { "/v1/users/updateFeed/42?sections=tessary/topic%252Fnews&limit=-3", 400 },
        { "/v1/users/updateFeed/42?sections=tessary/topic%252Fnews&limit=100000", 400 },
        { "/v1/users/updateFeed/42?sections=tessary/topic%252Fnews&pageKey=later", 400 },
        { "/v1/users/updateFeed/42?limit=5", 400 },
        { "/v1/images/news-001/0x10.jpg", 400 },
        { "/v1/images/news-001/5000x10.jpg", 400 },
        { "/v1/social/like?service=tessary", 400 },
        { "/v1/social/like?oid=no-such-item", 400 },
        { "/v1/social/readAll/42?sectionid=demo/nowhere", 400 },
        { "/v1/social/unreadCount/42?service=tessary", 200 },
        { "/v1/tessary/userInfo/-1", 400 },
    };
    for (const auto& c : cases) {
        const auto response = http.Get(c.target);
        // No answer at all is told apart from a wrong status: it ends the test here, before the
        // response is used.
        ASSERT_TRUE(response) << c.target;
        EXPECT_EQ(response->status, c.status) << c.target;
    }
    // The form value decodes to "{}", which is well-formed JSON but has no type, revision or data.
    // Being parseable isn't enough for a state.
    EXPECT_EQ(
        http.Post("/v1/social/putStates/42", "state=%7B%7D", "application/x-www-form-urlencoded")->status,
        400);
    // Sign-in takes the password from a posted form only.
    EXPECT_EQ(http.Post("/v1/users/xauthLogin/42?username=demo&password=demo", "",
                      "application/x-www-form-urlencoded")
                  ->status,
        400);
    // The 404 is deliberate: for a GET there is no sign-in at this path at all, where a post with
    // the password in the wrong place is found and answered 400.
    EXPECT_EQ(http.Get("/v1/users/xauthLogin/42?username=demo&password=demo")->status, 404);
}

// An opened story once showed a blank page: the template the service handed out had nowhere for the
// story's title and text to go.
TEST_F(DemoServiceTest, TheArticleTemplateShowsTheStorysTitleAndText)
{
    auto http = client();
    const auto response = http.Get("/templates/zudozuz.html");
    ASSERT_TRUE(response);
    ASSERT_EQ(response->status, 200);
    // The test takes the reader's part and fills the fetched template through the reader's own
    // class. That way it fails if the placeholders in the template aren't the ones the reader
    // replaces.
    TSFeedTemplate::Values values;
    values.title = QStringLiteral("Flood defences at Brackwater");
    values.text = QStringLiteral("<p>The river rose overnight.</p>");
    const QString page = TSFeedTemplate::pageFromTemplate(QString::fromStdString(response->body), values);
    EXPECT_TRUE(page.contains(values.title)) << page.toStdString();
    // The story's text is HTML and must arrive with its tags as they are; escaped tags would no
    // longer match.
    EXPECT_TRUE(page.contains(values.text)) << page.toStdString();
}

TEST_F(DemoServiceTest, UsageUploadsAreRecordedInflatedAtTheSizeTheReaderSends)
{
    // A minute of events as the reader posts them: a form far larger than 8 KiB.
    const std::string many = std::string("json=").append(200 * 1024, 'e');
    struct Row {
        const char* name;
        const char* path;
        std::string body;
        const char* type;
    } rows[] = {
        { "small", "/v1/usage/up", R"({"event":"enter"})", "application/json" },
        { "large form", "/usage", many, "application/x-www-form-urlencoded" },
    };
    auto http = client();
    httplib::Headers headers { { "Content-Encoding", "deflate" } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The header announces the coding and deflated() supplies the matching body; changing one
        // without the other would leave the service with bytes it can't inflate.
        const auto response = http.Post(row.path, headers, deflated(row.body), row.type);
        ASSERT_TRUE(response);
        EXPECT_EQ(response->status, 200);
        QFile file(usagePath);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray recorded = file.readAll();
        // An upload is recorded as its path, a tab, the inflated body and a line break. The test
        // looks for that line inside the file, because the file may already hold the line of the
        // row before.
        EXPECT_TRUE(
            recorded.contains(QByteArray(row.path) + '\t' + QByteArray::fromStdString(row.body) + '\n'));
    }
}

TEST_F(DemoServiceTest, SectionSearchStreamsTheMatchingSectionsAndTheGuideHasItsCategories)
{
    auto http = client();
    const auto found = http.Get("/v1/social/sectionSearch/1?q=sci&categories=medium");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->status, 200);
    // Each match is a JSON object on a line of its own, and an empty object on the last line marks
    // the end of the results.
    const QStringList lines
        = QString::fromStdString(found->body).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Two lines are the least that proves a match: one section and the closing line.
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.back(), QStringLiteral("{}"));
    // The bound i + 1 leaves out the last line, which is the end mark and has none of these
    // fields.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const auto result = platform::JSON::parse(lines[i].toUtf8(), platform::JSON::Fragments::Refused);
        EXPECT_FALSE(result[QStringLiteral("remoteid")].toString().isEmpty());
        EXPECT_FALSE(result[QStringLiteral("category")].toString().isEmpty());
        EXPECT_EQ(result[QStringLiteral("categoryList")].toString(), QStringLiteral("Sections"));
        EXPECT_TRUE(
            result[QStringLiteral("title")].toString().contains(QStringLiteral("sci"), Qt::CaseInsensitive));
    }
    const auto nothing = http.Get("/v1/social/sectionSearch/1?q=");
    ASSERT_TRUE(nothing);
    // An empty query matches nothing, not everything, so the end mark is the whole answer.
    EXPECT_EQ(nothing->body, "{}\n");

    const auto guide = http.Get("/v1/static/contentGuide.json");
    ASSERT_TRUE(guide);
    const auto groups
        = platform::JSON::parse(QByteArray::fromStdString(guide->body), platform::JSON::Fragments::Refused)
              .value(QStringLiteral("sections"));
    QStringList categories;
    Value simple;
    for (const auto& group : groups.elements()) {
        // Groups shown inline aren't categories of the guide, so they are kept out of the list.
        // The group for the simple interface is looked for separately, whether it is shown inline
        // or not.
        if (!group[QStringLiteral("showInline")].toBool())
            categories << group[QStringLiteral("groupid")].toString();
        if (group[QStringLiteral("groupid")].toString() == QStringLiteral("simplifiedui"))
            simple = group[QStringLiteral("sections")];
    }
    EXPECT_TRUE(categories.contains(QStringLiteral("topics")));
    // The simple interface's short list ends with the row that opens the whole guide.
    ASSERT_TRUE(simple.isArray());
    // At least one real section must stand before the closing row.
    ASSERT_GE(simple.elements().size(), 2u);
    EXPECT_EQ(simple.elements().back()[QStringLiteral("remoteid")].toString(),
        QStringLiteral("synthetic/fullContentGuide"));
}

namespace {

// Expects status 200 and reads the body as one JSON object. A refused sign-up or sign-in also
// comes with 200 and an error code, so it passes through here and the caller has to look at the
// fields. Without a response the test is marked failed and the object is empty, so the lookups
// that follow give defaults.
QJsonObject demoAnswer(const httplib::Result& result)
{
    EXPECT_TRUE(result && result->status == 200);
    return result ? QJsonDocument::fromJson(QByteArray::fromStdString(result->body)).object() : QJsonObject();
}

// Collects the section identifiers, in order, from the first of a record's states. Sign-up,
// sign-in and pull answers all have this shape. A key that isn't there gives an empty value at
// each step, so a record without states ends as an empty list.
QStringList demoTOCIdentifiers(const QJsonObject& record)
{
    QStringList identifiers;
    const QJsonObject state = record.value(QLatin1String("states")).toArray().at(0).toObject();
    for (const QJsonValue& section :
        state.value(QLatin1String("data")).toObject().value(QLatin1String("tocSections")).toArray())
        identifiers.append(section.toObject().value(QLatin1String("remoteid")).toString());
    return identifiers;
}

} // namespace

// Each sign-up is a person of their own: the typed name, the topics picked before it, comments under
// that name and a profile of their own; signing in again brings all of it back, and the demo account
// stays as it was.
TEST_F(DemoServiceTest, SignUpMakesAPersonOfTheirOwnThatSignsInAgain)
{
    httplib::Client http = client();
    const quint32 anonymous = 4242;
    // This is the state of a reader who isn't signed in yet. It names no revision, because this
    // reader hasn't pulled one.
    const QJsonObject picked { { QStringLiteral("type"), QStringLiteral("user") },
        { QStringLiteral("data"),
            QJsonObject { { QStringLiteral("tocSections"),
                QJsonArray {
                    QJsonObject { { QStringLiteral("remoteid"), QStringLiteral("tessary/topic%2Fsport") } },
                    QJsonObject {
                        { QStringLiteral("remoteid"), QStringLiteral("tessary/topic%2Fculture") } } } } } } };
    const std::string state = QJsonDocument(picked).toJson(QJsonDocument::Compact).toStdString();
    demoAnswer(http.Post("/v1/social/putStates/4242", httplib::Params { { "state", state } }));

    const httplib::Params signUp { { "email", "bea@example.org" }, { "password", "a-secret" },
        { "realName", "Bea Example" } };
    // The sign-up goes to the same number, 4242, that pushed the state above. That is how the
    // picked topics can be handed on to the new person.
    const QJsonObject created = demoAnswer(http.Post("/v1/tessary/create/4242", signUp));
    ASSERT_TRUE(created.value(QLatin1String("success")).toBool());
    const qint64 bea = created.value(QLatin1String("userid")).toInteger();
    EXPECT_NE(bea, DemoUserStore::kDemoUserId);
    EXPECT_NE(bea, anonymous);
    EXPECT_EQ(created.value(QLatin1String("name")).toString(), QStringLiteral("Bea Example"));
    const QJsonObject account = created.value(QLatin1String("myServices")).toArray().at(0).toObject();
    // The number comes as a JSON number at the top of the answer and as a string inside the
    // account. Qt doesn't convert between the two, so each has to be read in its own form.
    EXPECT_EQ(account.value(QLatin1String("userid")).toString(), QString::number(bea));
    EXPECT_EQ(account.value(QLatin1String("name")).toString(), QStringLiteral("Bea Example"));
    // The profile names its owner, so that the reader shows it as the person's own.
    const QJsonObject profile = account.value(QLatin1String("profileSection")).toObject();
    EXPECT_EQ(
        profile.value(QLatin1String("remoteid")).toString(), QStringLiteral("tessary/user%2F%1").arg(bea));
    EXPECT_EQ(profile.value(QLatin1String("author")).toObject().value(QLatin1String("userid")).toString(),
        QString::number(bea));
    // Both the two topics and their order must survive the sign-up, and the sign-ins further down
    // are compared with the same list.
    const QStringList topics { QStringLiteral("tessary/topic%2Fsport"),
        QStringLiteral("tessary/topic%2Fculture") };
    EXPECT_EQ(demoTOCIdentifiers(created), topics);
    // A new person starts without magazines; the ones the demo account has must not be handed on.
    EXPECT_TRUE(created.value(QLatin1String("magazines")).toArray().isEmpty());

    // The same address signs up no second person.
    EXPECT_EQ(
        demoAnswer(http.Post("/v1/tessary/create/77", signUp)).value(QLatin1String("errorcode")).toInt(),
        1101);

    auto feed = std::make_shared<TSFeed>(QStringLiteral("tessary/topic%2Fsport"));
    reload({ feed }, 5);
    const QString item = feed->items().front()->remoteID();
    // The person is named in the query and the item and text in the form. The answer must carry
    // the display name, although the request sends only the number.
    const QJsonObject reply
        = demoAnswer(http.Post(QStringLiteral("/v1/social/reply?userid=%1").arg(bea).toStdString(),
            httplib::Params { { "oid", item.toStdString() }, { "text", "Well played." } }));
    EXPECT_EQ(
        reply.value(QLatin1String("item")).toObject().value(QLatin1String("authorDisplayName")).toString(),
        QStringLiteral("Bea Example"));
    // The person's like and comment come back in the item's commentary as their own, the like first.
    demoAnswer(http.Post(QStringLiteral("/v1/social/like?userid=%1").arg(bea).toStdString(),
        httplib::Params { { "oid", item.toStdString() } }));
    // Only the two ends of the commentary are checked, the like at the front and the new comment
    // at the back, so comments that came with the content may stand between them.
    const QJsonArray commentary = demoAnswer(
        http.Get(QStringLiteral("/v1/social/commentary?userid=%1&oid=%2").arg(bea).arg(item).toStdString()))
                                      .value(QLatin1String("items"))
                                      .toArray()
                                      .at(0)
                                      .toObject()
                                      .value(QLatin1String("commentary"))
                                      .toArray();
    ASSERT_FALSE(commentary.isEmpty());
    EXPECT_EQ(commentary.first().toObject().value(QLatin1String("type")).toString(), QStringLiteral("like"));
    EXPECT_EQ(commentary.first().toObject().value(QLatin1String("userid")).toString(), QString::number(bea));
    // The sign-up had no field for a user name, so the service made this one. The sign-in with
    // "BEA" and the name check below depend on it.
    EXPECT_EQ(commentary.last().toObject().value(QLatin1String("authorUsername")).toString(),
        QStringLiteral("bea"));

    // Signed out, the reader is another anonymous user; signing in with the address or the user name
    // brings the same person back, with the contents they had.
    struct SignIn {
        const char* name;
        const char* password;
        int errorCode; // 0: signed in
    };
    // "BEA" shows that the user name is matched whatever its case. The demo account's password
    // doesn't open this account and gives 1102, while a name that nobody has gives 1107, so the
    // two refusals can be told apart.
    const SignIn cases[] = { { "bea@example.org", "a-secret", 0 }, { "BEA", "a-secret", 0 },
        { "bea@example.org", "demo", 1102 }, { "nobody", "a-secret", 1107 } };
    for (const SignIn& c : cases) {
        // The sign-in comes from reader 5999, who is neither the person nor the reader who signed
        // up. The answer must name the person, not the reader who asked.
        const QJsonObject answer = demoAnswer(http.Post("/v1/tessary/login/5999",
            httplib::Params { { "username", c.name }, { "password", c.password } }));
        if (c.errorCode != 0) {
            EXPECT_EQ(answer.value(QLatin1String("errorcode")).toInt(), c.errorCode) << c.name;
            // A refused answer brings no person, so the checks below don't apply to it.
            continue;
        }
        EXPECT_EQ(answer.value(QLatin1String("userid")).toInteger(), bea) << c.name;
        EXPECT_EQ(answer.value(QLatin1String("name")).toString(), QStringLiteral("Bea Example")) << c.name;
        EXPECT_EQ(demoTOCIdentifiers(answer), topics) << c.name;
    }
    // The demo account signs in last, after the sign-up and the refused attempts, to show that its
    // number, name and magazines are untouched.
    const QJsonObject demo = demoAnswer(http.Post(
        "/v1/tessary/login/5999", httplib::Params { { "username", "demo" }, { "password", "demo" } }));
    EXPECT_EQ(demo.value(QLatin1String("userid")).toInteger(), DemoUserStore::kDemoUserId);
    EXPECT_EQ(demo.value(QLatin1String("name")).toString(), DemoUserStore::kDemoDisplayName);
    EXPECT_FALSE(demo.value(QLatin1String("magazines")).toArray().isEmpty());
    // The user-name check knows both people.
    EXPECT_FALSE(demoAnswer(http.Get("/v1/tessary/checkUsername/0?username=bea"))
                     .value(QLatin1String("available"))
                     .toBool());
    // "cal" is free because nobody has signed up under that name with this test's service. The
    // path ends in 0, so the check is made without a signed-in user.
    EXPECT_TRUE(demoAnswer(http.Get("/v1/tessary/checkUsername/0?username=cal"))
                    .value(QLatin1String("available"))
                    .toBool());
}

// A reader that sent no state before signing up gives the new person none: no revision in the
// feeds' hint and no user state in a pull, so the sections the reader picked (its first push) are
// what the person keeps, not every section a new reader starts with.
TEST_F(DemoServiceTest, ASignUpWithoutAStateSentKeepsTheReadersFirstPush)
{
    httplib::Client http = client();
    const QJsonObject created = demoAnswer(http.Post("/v1/tessary/create/4343",
        httplib::Params {
            { "email", "cal@example.org" }, { "password", "a-secret" }, { "realName", "Cal Example" } }));
    ASSERT_TRUE(created.value(QLatin1String("success")).toBool());
    // The store is asked by a 32-bit number, while the answer gives the JSON number as a 64-bit
    // one.
    const quint32 cal = static_cast<quint32>(created.value(QLatin1String("userid")).toInteger());
    EXPECT_TRUE(created.value(QLatin1String("states")).toArray().isEmpty());
    // The service's own store is read here, not an answer. An empty revision means that it holds
    // no state for this person, and the last check of the test is its counterpart.
    EXPECT_TRUE(service->context().users->revision(cal).isEmpty());

    // The push names no revision. As the person has no state yet, there is nothing it could
    // conflict with.
    const QJsonObject picked { { QStringLiteral("type"), QStringLiteral("user") },
        { QStringLiteral("data"),
            QJsonObject { { QStringLiteral("tocSections"),
                QJsonArray { QJsonObject {
                    { QStringLiteral("remoteid"), QStringLiteral("tessary/topic%2Fscience") } } } } } } };
    // The push goes to the new person's number, no longer to 4343, from which the sign-up was
    // made.
    const QJsonObject pushed = demoAnswer(http.Post(
        QStringLiteral("/v1/social/putStates/%1").arg(cal).toStdString(),
        httplib::Params { { "state", QJsonDocument(picked).toJson(QJsonDocument::Compact).toStdString() } }));
    EXPECT_TRUE(pushed.value(QLatin1String("states"))
                    .toArray()
                    .at(0)
                    .toObject()
                    .value(QLatin1String("success"))
                    .toBool());
    const QJsonObject pulled
        = demoAnswer(http.Get(QStringLiteral("/v1/tessary/userInfo/%1").arg(cal).toStdString()))
              .value(QLatin1String("userInfo"))
              .toObject();
    // The list must be exactly the one picked topic. Any starting section the service had added
    // would make it longer.
    EXPECT_EQ(demoTOCIdentifiers(pulled), QStringList { QStringLiteral("tessary/topic%2Fscience") });
    EXPECT_FALSE(service->context().users->revision(cal).isEmpty());
}

// A sign-in through Facebook makes the reader a person of their own, not the demo account: the same
// reader signing in again finds that person, another reader becomes another, and a reader already
// signed in keeps their account. The person has no password to sign in with.
TEST_F(DemoServiceTest, ASignInThroughFacebookIsAPersonOfTheirOwn)
{
    httplib::Client http = client();
    // The reader's number stands in the path, and the token is the same in each call. Which person
    // comes back therefore has to follow from the reader's number; the token can't tell two
    // readers apart here.
    auto viaFacebook = [&](quint32 reader) {
        return demoAnswer(
            http.Post(QStringLiteral("/v1/tessary/loginWithSSOWithToken/%1").arg(reader).toStdString(),
                httplib::Params { { "service", "facebook" }, { "access_token", "token-of-facebook" } }));
    };
    const QJsonObject first = viaFacebook(6101);
    ASSERT_TRUE(first.value(QLatin1String("success")).toBool());
    const qint64 person = first.value(QLatin1String("userid")).toInteger();
    EXPECT_NE(person, DemoUserStore::kDemoUserId);
    EXPECT_NE(person, 6101);
    const QJsonArray accounts = first.value(QLatin1String("myServices")).toArray();
    // A sign-in through an outside service gives two accounts: the person's own first, the outside
    // one second. The checks below read them by position.
    ASSERT_EQ(accounts.size(), 2);
    const QJsonObject own = accounts.at(0).toObject();
    EXPECT_EQ(own.value(QLatin1String("service")).toString(), QStringLiteral("tessary"));
    EXPECT_EQ(own.value(QLatin1String("userid")).toString(), QString::number(person));
    EXPECT_TRUE(own.value(QLatin1String("isNew")).toBool());
    EXPECT_EQ(
        accounts.at(1).toObject().value(QLatin1String("service")).toString(), QStringLiteral("facebook"));
    // The person has typed no name, so the one from the outside account is taken over.
    EXPECT_EQ(first.value(QLatin1String("name")).toString(),
        accounts.at(1).toObject().value(QLatin1String("name")).toString());
    EXPECT_FALSE(first.value(QLatin1String("name")).toString().contains(DemoUserStore::kDemoDisplayName));

    const QJsonObject again = viaFacebook(6101);
    EXPECT_EQ(again.value(QLatin1String("userid")).toInteger(), person);
    // Only the sign-in that made the person marks the account as new; the second one found it
    // already there.
    EXPECT_FALSE(again.value(QLatin1String("myServices"))
                     .toArray()
                     .at(0)
                     .toObject()
                     .value(QLatin1String("isNew"))
                     .toBool());
    const qint64 other = viaFacebook(6102).value(QLatin1String("userid")).toInteger();
    EXPECT_NE(other, person);
    EXPECT_NE(other, DemoUserStore::kDemoUserId);
    // Here the reader's number is the person's own, as it is once signed in. A lookup that knew
    // only readers such as 6101 would make yet another person.
    EXPECT_EQ(viaFacebook(quint32(person)).value(QLatin1String("userid")).toInteger(), person);

    const QString userName = own.value(QLatin1String("username")).toString();
    ASSERT_FALSE(userName.isEmpty());
    // The empty password matters as much as the guess: for a person who has none, it could be
    // mistaken for a match.
    for (const char* password : { "", "guess" }) {
        // The answer is read directly, since only its success field matters here and demoAnswer
        // would also insist on status 200.
        const auto answer = http.Post("/v1/tessary/login/6199",
            httplib::Params { { "username", userName.toStdString() }, { "password", password } });
        ASSERT_TRUE(answer);
        EXPECT_FALSE(QJsonDocument::fromJson(QByteArray::fromStdString(answer->body))
                         .object()
                         .value(QLatin1String("success"))
                         .toBool())
            << "password '" << password << "'";
    }
}

// A magazine a person makes opens as a section of its own: what was flipped into it, the newest first,
// under the magazine's own section line; before any flip it says it is empty.
TEST_F(DemoServiceTest, AMagazineAPersonMakesOpensWithWhatWasFlippedIntoIt)
{
    httplib::Client http = client();
    const QJsonObject made = demoAnswer(
        http.Post("/v1/curator/createMagazine/6201", httplib::Params { { "title", "Harbour Notes" } }));
    const QJsonObject magazine = made.value(QLatin1String("magazine")).toObject();
    // A magazine has two names: the target, under which stories are flipped into it, and the
    // identifier, which its feed lines and cover carry.
    const QString target = magazine.value(QLatin1String("magazineTarget")).toString();
    const QString identifier = magazine.value(QLatin1String("remoteid")).toString();
    ASSERT_FALSE(target.isEmpty());
    // The reader asks with the identifier's "%2F" as it stands, which arrives as a slash.
    const std::string feed = QStringLiteral("/v1/users/updateFeed/6201?sections=tessary/magazine/%1&limit=20")
                                 .arg(target)
                                 .toStdString();
    // Fetches the feed anew on each call and answers its lines as objects. Empty lines are
    // dropped, since the text ends in a line break and the split leaves an empty piece behind it.
    auto linesOf = [&]() {
        std::vector<QJsonObject> lines;
        const auto answer = http.Get(feed);
        EXPECT_TRUE(answer && answer->status == 200);
        for (const QByteArray& line :
            QByteArray::fromStdString(answer ? answer->body : std::string()).split('\n'))
            if (!line.isEmpty())
                lines.push_back(QJsonDocument::fromJson(line).object());
        return lines;
    };
    // Leaves only the items, in feed order. Lines without a type and the two kinds of metadata are
    // dropped, while the cover has a type and an identifier and so stays in the list.
    auto itemIds = [](const std::vector<QJsonObject>& lines) {
        QStringList ids;
        for (const QJsonObject& line : lines)
            if (line.contains(QLatin1String("type"))
                && line.value(QLatin1String("type")) != QLatin1String("metadata")
                && line.value(QLatin1String("type")) != QLatin1String("userMetadata"))
                ids << line.value(QLatin1String("id")).toString();
        return ids;
    };
    // The list is empty to the last entry, so before the first flip there isn't even a cover.
    EXPECT_TRUE(itemIds(linesOf()).isEmpty());
    // The flips are sent one after the other, news-005 first. Newest first therefore means
    // news-001 and then news-005, with news-001 on the cover.
    for (const char* story : { "news-005", "news-001" })
        demoAnswer(http.Post("/v1/social/shareWithComment/6201",
            httplib::Params { { "target", target.toStdString() }, { "oid", story },
                { "url", std::string("http://example.org/") + story } }));
    const auto lines = linesOf();
    // The magazine opens on its cover, the newest flip its main story, then the flips newest first.
    EXPECT_EQ(itemIds(lines),
        (QStringList {
            identifier + QStringLiteral("#cover"), QStringLiteral("news-001"), QStringLiteral("news-005") }));
    bool named = false;
    // One line with the title is enough, as not each line of the feed describes its section.
    for (const QJsonObject& line : lines)
        named = named
            || line.value(QLatin1String("section")).toObject().value(QLatin1String("title")).toString()
                == QStringLiteral("Harbour Notes");
    EXPECT_TRUE(named) << "the feed names the magazine";
    for (const QJsonObject& line : lines) {
        // A line needn't name a section, but one that does must use the identifier's own spelling
        // with "%2F", although the request had a plain slash there. Otherwise the reader couldn't
        // match the line to the feed it asked for.
        if (line.contains(QLatin1String("sectionID"))) {
            EXPECT_EQ(line.value(QLatin1String("sectionID")).toString(), identifier);
        }
    }
}

// A reader who accepts an invitation is among the magazine's contributors, by name, however the
// magazine's identifier is spelled in the question.
TEST_F(DemoServiceTest, AnAcceptedInvitationListsTheContributorByName)
{
    httplib::Client http = client();
    // The contributor signs up first, because the list below must show a real name and a profile,
    // not a bare number.
    const QJsonObject dee = demoAnswer(http.Post("/v1/tessary/create/0",
        httplib::Params {
            { "email", "dee@example.org" }, { "password", "b-secret" }, { "realName", "Dee Lane" } }));
    const QString deeId = QString::number(dee.value(QLatin1String("userid")).toInt());
    const QJsonObject magazine = demoAnswer(
        http.Post("/v1/curator/createMagazine/6301", httplib::Params { { "title", "Tide Tables" } }))
                                     .value(QLatin1String("magazine"))
                                     .toObject();
    const std::string target = magazine.value(QLatin1String("magazineTarget")).toString().toStdString();
    // The number in the path is the person who accepts, while the magazine belongs to reader 6301
    // and is named by its target in the form.
    EXPECT_TRUE(demoAnswer(http.Post("/v1/curator/acceptContributorInvite/" + deeId.toStdString(),
                               httplib::Params { { "inviteToken", "t" }, { "target", target } }))
                    .value(QLatin1String("success"))
                    .toBool());
    const QString identifier = magazine.value(QLatin1String("remoteid")).toString();
    // The question is put twice, with "%2F" and with a plain slash. The identifier is copied
    // before the replacement, because replace() changes the string it is called on.
    for (const QString& asked : { identifier, QString(identifier).replace(QLatin1String("%2F"), "/") }) {
        const QJsonArray contributors
            = demoAnswer(http.Post("/v1/curator/magazineContributors/6301",
                             httplib::Params { { "sectionid", asked.toStdString() } }))
                  .value(QLatin1String("contributors"))
                  .toArray();
        // Only the person who accepted is listed; the maker of the magazine doesn't appear among
        // the contributors.
        ASSERT_EQ(contributors.size(), 1) << asked.toStdString();
        EXPECT_EQ(
            contributors[0].toObject().value(QLatin1String("title")).toString(), QStringLiteral("Dee Lane"));
        // The entry opens the contributor's profile, so its identifier is built from the same
        // number that the sign-up gave out.
        EXPECT_EQ(contributors[0].toObject().value(QLatin1String("remoteid")).toString(),
            QStringLiteral("tessary/user%2F") + deeId);
    }
}

// A reader's profile holds the stories they flipped, under the feed the reader asked for, however
// its slash was spelled; a profile of nobody the service knows has nothing.
TEST_F(DemoServiceTest, APersonsProfileHoldsTheirFlips)
{
    // The three feeds ask for a profile by number, by user name and by a number nobody has. They
    // are loaded together, so the unknown one must not spoil the answer for the others.
    auto ada = std::make_shared<TSFeed>(QStringLiteral("tessary/user%2F2001"));
    auto byName = std::make_shared<TSFeed>(QStringLiteral("tessary/user%2Fbenm"));
    auto nobody = std::make_shared<TSFeed>(QStringLiteral("tessary/user%2F999999"));
    reload({ ada, byName, nobody });
    for (const auto& feed : { ada, byName }) {
        EXPECT_EQ(log->finished[feed->identifier()], 0) << feed->identifier().toStdString();
        EXPECT_FALSE(feed->items().empty()) << feed->identifier().toStdString();
    }
    // Reload has already waited for this feed, so its list is empty because the answer held
    // nothing, not because it is still loading.
    EXPECT_TRUE(nobody->items().empty());
}

// A signed-in outside account's lists come on one page, in the form the reader's section list reads;
// a service the reader has not signed in to has none to give.
TEST_F(DemoServiceTest, ASignedInAccountsListsComeOnOnePage)
{
    httplib::Client http = client();
    // The outside account is signed in for reader 6301. The lists below belong to this pairing of
    // reader and service.
    const QJsonObject signedIn = demoAnswer(http.Post("/v1/users/loginWithToken/6301",
        httplib::Params { { "service", "twitter" }, { "access_token", "token-of-twitter" } }));
    ASSERT_TRUE(signedIn.value(QLatin1String("success")).toBool());

    // The page key is a small query in itself, "getMyLists?service=twitter". Its question mark and
    // equals sign are encoded so that the whole of it stays one parameter.
    const std::string firstPage = "pageKey=getMyLists%3Fservice%3Dtwitter";
    const auto page = http.Get("/v1/social/sectionList/6301?service=twitter&" + firstPage);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->status, 200) << page->body;
    const Value answer
        = platform::JSON::parse(QByteArray::fromStdString(page->body), platform::JSON::Fragments::Refused);
    // An answer without a page key has no further page, so the reader stops asking after this one.
    EXPECT_FALSE(answer[QStringLiteral("pageKey")].isValid());
    const auto list = std::make_shared<TSSectionGroupList>();
    // The answer goes through the reader's own list class, so a form that this class can't read
    // would leave the titles empty.
    list->addItemsFromFolderDictionary(answer);
    QStringList titles;
    for (const auto& section : list->allSectionsUsingRecursion(false, false)) {
        titles << section->displayName();
        EXPECT_EQ(section->serviceName(), QStringLiteral("twitter"));
    }
    // The titles are compared as a list, so their order counts too.
    EXPECT_EQ(titles,
        (QStringList { QStringLiteral("Close Friends"), QStringLiteral("Tech Reporters"),
            QStringLiteral("Local News") }));

    // Each address changes one thing from the request that worked: first the service, then the
    // reader. Both must be refused, so a sign-in counts for one reader with one service only.
    for (const std::string& other : { std::string("/v1/social/sectionList/6301?service=facebook&"),
             std::string("/v1/social/sectionList/6302?service=twitter&") }) {
        const auto refused = http.Get(other + firstPage);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 400) << other;
    }
}
