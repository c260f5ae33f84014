/*
 * Builds picture, album, web, promoted-action and audio items from small JSON objects and checks
 * how the model reads, links and rewrites them. The usual path runs from text through buildAs to a
 * typed item, then through its accessors, and often on through reread, which makes a second item
 * from the first one's written form, so a value has to survive both directions. Fixture and
 * helpers come from the included support header; the local alias gives these tests a suite name of
 * their own.
 */
#include "ItemKindsTestSupport.h"

#include "foundation/DictionaryUtility.h"
#include "foundation/LogRecorder.h"
#include "model/TSAlbum.h"
#include "model/TSAudio.h"
#include "model/TSPicture.h"
#include "model/TSPromotedActionItem.h"
#include "model/TSWebItem.h"
#include "platform/base/PropertyList.h"

using modeltest::json;
using platform::Value;

namespace {

using MediaItemsTest = kindstest::KindsTest;

TEST_F(MediaItemsTest, PictureFindsItsImageNestedOrFlat)
{
    // Three shapes, one expected result. In the second, "image" holds a string instead of a
    // dictionary, and the flat largeURL must still win over it.
    const char* cases[] = {
        R"({"type": "image", "id": "p", "largeURL": "https://cdn.example/p.jpg"})",
        R"({"type": "image", "id": "p", "image": "https://elsewhere", "largeURL": "https://cdn.example/p.jpg"})",
        R"({"type": "image", "id": "p", "image": {"largeURL": "https://cdn.example/p.jpg"}})",
    };
    for (const char* text : cases) {
        const auto picture = buildAs<TSPicture>(text);
        ASSERT_TRUE(picture && picture->image()) << text;
        EXPECT_EQ(picture->image()->largeURLString(), "https://cdn.example/p.jpg") << text;
        // The image points back to the very picture that holds it, and contentImage is the same
        // object, not an equal copy.
        EXPECT_EQ(picture->image()->item(), picture);
        EXPECT_EQ(picture->contentImage(), picture->image());
    }
}

TEST_F(MediaItemsTest, PictureInAnAlbumTakesTheAlbumsSourceAndRoot)
{
    // One entry lacks a sourceURL and the other brings its own, so a single album shows both the
    // inherited and the overridden address.
    const auto album = buildAs<TSAlbum>(R"({"type": "album", "id": "a", "sourceURL": "https://example/album",
        "items": [{"type": "image", "id": "p", "largeURL": "https://cdn.example/p.jpg"},
                  {"type": "image", "id": "q", "sourceURL": "https://example/q", "largeURL": "https://cdn.example/q.jpg"}]})");
    ASSERT_TRUE(album);
    const auto p = std::dynamic_pointer_cast<TSPicture>(album->items()[0]);
    const auto q = std::dynamic_pointer_cast<TSPicture>(album->items()[1]);
    ASSERT_TRUE(p && q);
    EXPECT_EQ(p->album(), album);
    EXPECT_EQ(p->sourceURLString(), "https://example/album");
    EXPECT_EQ(q->sourceURLString(), "https://example/q");
    EXPECT_EQ(p->rootItem(), album->rootItem());

    const auto alone
        = buildAs<TSPicture>(R"({"type": "image", "id": "r", "largeURL": "https://cdn.example/r.jpg"})");
    // Without an album there is nothing to inherit: the source address is a null string, which is
    // stricter than empty.
    EXPECT_FALSE(alone->album());
    EXPECT_TRUE(alone->sourceURLString().isNull());
}

TEST_F(MediaItemsTest, ReplacingAPicturesImageMovesTheBackReference)
{
    const auto picture
        = buildAs<TSPicture>(R"({"type": "image", "id": "p", "largeURL": "https://cdn.example/1.jpg"})");
    // Holding the old image here keeps it alive after the swap, so that its cleared back reference
    // can be read.
    const auto old = picture->image();
    auto replacement
        = TSRemoteImage::remoteImageFromDictionary(json(R"({"largeURL": "https://cdn.example/2.jpg"})"));
    picture->setImage(replacement);
    EXPECT_FALSE(old->item());
    EXPECT_EQ(replacement->item(), picture);

    // An image that belongs to another item is reported when replaced, never fatally.
    foundationtest::LogRecorder log;
    const auto other
        = buildAs<TSPicture>(R"({"type": "image", "id": "o", "largeURL": "https://cdn.example/o.jpg"})");
    // The back reference is moved away without the picture knowing. Clearing the picture's image
    // then meets a different owner, which must cost exactly one recorded assertion and leave that
    // owner in place.
    replacement->setItem(other);
    picture->setImage(nullptr);
    EXPECT_EQ(log.assertions, 1);
    EXPECT_EQ(replacement->item(), other);
}

TEST_F(MediaItemsTest, PictureCaptionIsCleanedOnceAndItsHideFlagSurvives)
{
    // One decoding turns the doubled entity into "A &amp; B" and the address is cut off. A second
    // pass would give "A & B", so the unchanged title after reread shows that written text is not
    // cleaned again.
    const auto picture
        = buildAs<TSPicture>(R"({"type": "image", "id": "p", "title": "A &amp;amp; B  www.x.example",
        "hideWebView": true, "largeURL": "https://cdn.example/p.jpg"})");
    EXPECT_EQ(picture->title(), "A &amp; B");
    const auto again = reread<TSPicture>(*picture);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->title(), "A &amp; B");
    EXPECT_TRUE(again->hideEmbeddedWebView());
    // A flag that was not set leaves no key behind, instead of being written as false.
    EXPECT_FALSE(buildAs<TSPicture>(R"({"type": "image", "id": "n", "largeURL": "https://c/n.jpg"})")
                     ->dictionaryValueIncludingAllReferredByItems(true)
                     .contains(QStringLiteral("hideWebView")));
}

TEST_F(MediaItemsTest, WebItemsKeepTheirTypeAndPageInTheFeedCacheForm)
{
    const auto web = buildAs<TSWebItem>(R"({"type": "web", "id": "w", "url": "https://example/p",
        "inlineHTML": "<b>x</b>", "baseURL": 42})");
    ASSERT_TRUE(web);
    EXPECT_EQ(web->urlString(), "https://example/p");
    EXPECT_EQ(web->htmlString(), "<b>x</b>");
    // A number given for the base address is read as its text, 42 as "42".
    EXPECT_EQ(web->baseURLString(), "42");
    // The input does not mention this key, yet it is written out with an explicit false.
    EXPECT_EQ(web->dictionaryValue()[QStringLiteral("wantsTranslucentBackground")], Value(false));

    const Value cached = web->dictionaryValueIncludingAllReferredByItems(false);
    EXPECT_EQ(cached[QStringLiteral("type")].toString(), "web");
    const auto again = reread<TSWebItem>(*web, false);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->urlString(), web->urlString());
    EXPECT_EQ(again->htmlString(), web->htmlString());
}

TEST_F(MediaItemsTest, PromotedActionTakesOnlyStringsAndFollowsItsSource)
{
    const auto item = buildAs<TSPromotedActionItem>(R"({"type": "promotedAction", "id": "a", "title": 12,
        "subtitle": "Sub", "actionTitle": "Go", "sourceURL": "https://shop.example/1"})");
    ASSERT_TRUE(item);
    // Unlike the numeric base address of a web item, a numeric title is not turned into text: 12
    // leaves the title null.
    EXPECT_TRUE(item->title().isNull());
    EXPECT_EQ(item->contentSubtitle(), "Sub");
    EXPECT_FALSE(item->image());
    // No action address is given, so the source address serves. It must follow a later change of
    // the source, not stay as it was at build time.
    EXPECT_EQ(item->actionURLString(), "https://shop.example/1");
    item->setSourceURLString(QStringLiteral("https://shop.example/2"));
    EXPECT_EQ(item->actionURLString(), "https://shop.example/2");

    // The title is filled in because it was null so far; the round trip then has a value to prove
    // for each of the three texts.
    item->setTitle(QStringLiteral("Title"));
    const auto again = reread<TSPromotedActionItem>(*item);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->title(), "Title");
    EXPECT_EQ(again->subtitle(), "Sub");
    EXPECT_EQ(again->actionTitle(), "Go");
}

TEST_F(MediaItemsTest, AudioTypeAutoplayAndReleaseDate)
{
    // Expected numbers by input: the word "podcast" and the number 1 both give 1, while "music"
    // and a missing key give 0.
    struct Row {
        const char* json;
        std::int32_t type;
    };
    const Row rows[] = {
        { R"({"type": "audio", "id": "a", "audioType": "podcast"})", 1 },
        { R"({"type": "audio", "id": "a", "audioType": "music"})", 0 },
        { R"({"type": "audio", "id": "a", "audioType": 1})", 1 },
        { R"({"type": "audio", "id": "a"})", 0 },
    };
    for (const Row& row : rows)
        EXPECT_EQ(buildAs<TSAudio>(row.json)->audioType(), row.type) << row.json;

    const auto audio = buildAs<TSAudio>(R"({"type": "audio", "id": "a", "releaseDate": 0})");
    EXPECT_TRUE(audio->canAutoplay());
    // A release date of 0 counts as no date.
    EXPECT_FALSE(audio->releaseDate());
    EXPECT_EQ(audio->audioTypeName(), "TSAudioTypeMusic");
    // False is the telling value: autoplay is true when no key is given, so a flag lost in writing
    // would come back as true.
    audio->setCanAutoplay(false);
    EXPECT_FALSE(reread<TSAudio>(*audio)->canAutoplay());
    // A type without a name is accepted by the setter and gives a null name.
    audio->setAudioType(5);
    EXPECT_TRUE(audio->audioTypeName().isNull());
}

TEST_F(MediaItemsTest, AudioDurationAndPlaylistGuess)
{
    // 3599 is 59 minutes and 59 seconds, the last value without an hours part. The fraction of
    // 61.9 is dropped, not rounded up, and seconds keep two digits even for 0.
    const std::pair<double, const char*> durations[]
        = { { 3599, "59:59" }, { 3600, "1:00:00" }, { 61.9, "1:01" }, { 0, "0:00" } };
    auto audio = std::make_shared<TSAudio>();
    for (const auto& [seconds, text] : durations) {
        audio->setDuration(seconds);
        EXPECT_EQ(audio->durationString(), QString::fromLatin1(text)) << seconds;
    }
    // The guess depends on the ending and on its case: "pls" counts, "PLS" does not, and an empty
    // address is no playlist.
    const std::pair<const char*, bool> urls[]
        = { { "https://radio.example/live.pls", true }, { "https://radio.example/live.PLS", false },
              { "https://radio.example/live.mp3", false }, { "", false } };
    for (const auto& [url, playlist] : urls) {
        audio->setAudioURLString(QString::fromLatin1(url));
        EXPECT_EQ(audio->isLikelyPlaylistItem(), playlist) << url;
    }
}

TEST_F(MediaItemsTest, AudioFromTheDeviceLibraryKeepsItsArtworkButNeverWritesIt)
{
    // The artwork is a live object that JSON cannot express, so the dictionary is put together by
    // hand and the object wrapped in a Value.
    auto artwork = std::make_shared<TSAudio::Artwork>();
    artwork->persistentID = QStringLiteral("track-1");
    Value::Dictionary dictionary { { QStringLiteral("type"), QStringLiteral("audio") },
        { QStringLiteral("id"), QStringLiteral("a") },
        { QStringLiteral("albumArtMediaItem"), Value(std::static_pointer_cast<platform::Object>(artwork)) } };
    const auto audio = TSAudio::audioFromDictionary(Value(std::move(dictionary)));
    EXPECT_EQ(audio->albumArtMediaItem(), artwork);
    const Value written = audio->dictionaryValue();
    // Reading keeps the same artwork object, but writing leaves its key out, and what is left must
    // be plain property-list data.
    EXPECT_FALSE(written.contains(QStringLiteral("albumArtMediaItem")));
    EXPECT_TRUE(platform::PropertyList::isValidPropertyList(written));
}

} // namespace
