/*
 * Checks how a video item is built from a feed dictionary, written out and read back, and which
 * HTML it yields for playing. Most tests enter through the item factory or set the fields of a
 * bare video, then compare derived values: the movie address, the poster, the provider identifiers
 * and the page markup. The markup comes from format strings in the standard user defaults, which
 * the fixture fills before each test and removes afterwards. A test may therefore change or drop a
 * format in its body without touching the next one.
 */
#include "TextItemTestSupport.h"

#include "model/TSRemoteImage.h"
#include "model/TSVideo.h"
#include "platform/base/UserDefaults.h"

using namespace modeltest;
using platform::Value;

namespace {

// Keys of the format strings in the user defaults. A key added here and set in SetUp must join the
// list in TearDown too, or its value stays behind for later tests.
const QString kHTML5 = QStringLiteral("EmbeddedHTML5VideoFormatString");
const QString kYouTube = QStringLiteral("EmbeddedYoutubeHTMLFormatString");
const QString kVimeo = QStringLiteral("EmbeddedVimeoHTMLFormatString");
const QString kServices = QStringLiteral("EmbeddedVideoHTMLFormatStrings");

class VideoTest : public TextItemTest {
protected:
    // The formats differ in tag and quoting, so an expected string also shows which rule produced
    // it. The YouTube format keeps its address in single quotes and the HTML5 one in double
    // quotes; the tests on quote characters further down depend on that.
    void SetUp() override
    {
        TextItemTest::SetUp();
        auto defaults = platform::UserDefaults::standard();
        defaults->setObject(
            kHTML5, Value("<video src=\"%@\" width=\"%.0f\" height=\"%.0f\" poster=\"%@\"></video>"));
        defaults->setObject(kYouTube, Value("<iframe src='%@' width='%.0f' height='%.0f'></iframe>"));
        defaults->setObject(kVimeo,
            Value("<iframe src=\"https://player.vimeo.example/video/%@\" width=%.0f height=%.0f></iframe>"));
        // Unlike the other three, this setting is a dictionary: the video's service name picks the
        // format, here "clips".
        defaults->setObject(
            kServices, Value(Value::Dictionary { { "clips", "<script>play('%@', %.0f, %.0f)</script>" } }));
    }
    void TearDown() override
    {
        // The formats go before the base teardown, and all four keys are removed whatever the test
        // did to them.
        for (const QString& key : { kHTML5, kYouTube, kVimeo, kServices })
            platform::UserDefaults::standard()->removeObjectForKey(key);
        TextItemTest::TearDown();
    }
    static QString play(const TSVideo& video)
    {
        // The fractions are chosen to tell rounding from cutting. A "%.0f" directive turns 320.7
        // into 321 and 180.2 into 180, while the {width} and {height} marks of an embed text are
        // expected to give 320 and 180.
        return video.videoWebViewHTMLForContentSize(platform::Size(320.7f, 180.2f));
    }
};

TEST_F(VideoTest, ServiceFormAndWrittenFormRoundTrip)
{
    // The title carries an escaped ampersand, a double space and a trailing address, and the
    // expected "Cats & dogs" has the entity decoded and the rest trimmed off. In the page address
    // the v parameter is second, so taking the first parameter would give "share".
    const auto video = build<TSVideo>(R"({"type":"video","id":"v-1",
        "sourceURL":"https://www.youtube.com/watch?feature=share&v=dQw4w9WgXcQ&t=42",
        "title":"Cats &amp; dogs  https://cats.example ",
        "posterImage":{"largeURL":"https://cdn.example/poster.jpg"},
        "videoService":"clips","videoID":"c-9"})");
    ASSERT_TRUE(video);
    EXPECT_EQ(video->title(), "Cats & dogs");
    // The source address is a web page and no movie file, so it becomes the site address and
    // leaves the movie address empty.
    EXPECT_EQ(video->videoSiteURLString(), video->sourceURLString());
    EXPECT_TRUE(video->videoURLString().isEmpty());
    ASSERT_TRUE(video->posterImage());
    // The poster has to point back to the video that owns it, and it also serves as the item's
    // content image.
    EXPECT_EQ(video->posterImage()->item(), video);
    EXPECT_EQ(video->contentImage(), video->posterImage());
    EXPECT_EQ(video->youTubeVideoID(), "dQw4w9WgXcQ");
    EXPECT_TRUE(video->vimeoClipID().isNull());

    const Value written = Value(video->dictionaryValueIncludingAllReferredByItems(true));
    EXPECT_EQ(written["type"].toString(), "video");
    EXPECT_EQ(written["youTubeVideoID"].toString(), "dQw4w9WgXcQ");
    // An identifier that was not found is left out of the written form altogether, not written as
    // an empty string.
    EXPECT_FALSE(written.contains("vimeoClipID"));

    // This title only looks escaped. The written form must be read back as it stands: decoding it
    // a second time would turn it into "Cats & dogs" and the copy would differ from the video.
    video->setTitle(QStringLiteral("Cats &amp; dogs"));
    const auto copy = writtenRoundTrip<TSVideo>(*video);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->title(), "Cats &amp; dogs");
    EXPECT_EQ(copy->youTubeVideoID(), "dQw4w9WgXcQ");
    EXPECT_EQ(copy->videoSiteURLString(), video->videoSiteURLString());
    EXPECT_EQ(copy->videoService(), "clips");
    EXPECT_EQ(copy->videoID(), "c-9");
    ASSERT_TRUE(copy->posterImage());
    EXPECT_TRUE(copy->posterImage()->isEqual(*video->posterImage()));
    // Comparing the whole dictionaries also catches a written field that has no check of its own
    // above.
    EXPECT_EQ(Value(copy->dictionaryValueIncludingAllReferredByItems(true)),
        Value(video->dictionaryValueIncludingAllReferredByItems(true)));
}

TEST_F(VideoTest, MovieFileAndPosterFallbacks)
{
    // A source address ending in ".mp4" is taken as the movie itself, and with no posterImage in
    // the dictionary the posterFrameURL becomes the large address of the poster.
    const auto lower = build<TSVideo>(
        R"({"type":"video","id":"a","sourceURL":"https://cdn.example/clip.mp4","posterFrameURL":"https://cdn.example/f.jpg"})");
    ASSERT_TRUE(lower);
    EXPECT_EQ(lower->videoURLString(), "https://cdn.example/clip.mp4");
    ASSERT_TRUE(lower->posterImage());
    EXPECT_EQ(lower->posterImage()->largeURLString(), "https://cdn.example/f.jpg");

    // The ending is matched by case: "clip.MP4" is not taken as a movie address. With neither
    // poster key present there is no poster.
    const auto upper
        = build<TSVideo>(R"({"type":"video","id":"b","sourceURL":"https://cdn.example/clip.MP4"})");
    ASSERT_TRUE(upper);
    EXPECT_TRUE(upper->videoURLString().isEmpty());
    EXPECT_FALSE(upper->posterImage());

    // A poster dictionary without addresses gives no poster; a later dictionary without one keeps it.
    lower->updateWithDictionary(json(R"({"type":"video","id":"a","posterImage":{"attribution":"x"}})"));
    EXPECT_FALSE(lower->posterImage());
    lower->setPosterImage(
        TSRemoteImage::remoteImageForMediumURLString(QStringLiteral("https://cdn.example/m.jpg")));
    // The missing key is the point here: an update without posterImage leaves the poster set just
    // above, whereas the earlier update had the key and cleared it.
    lower->updateWithDictionary(json(R"({"type":"video","id":"a"})"));
    EXPECT_TRUE(lower->posterImage());
}

TEST_F(VideoTest, ProviderIdentifiersFromPageAddresses)
{
    // A null pointer in a row means that no identifier is expected from that address.
    struct Case {
        const char* url;
        const char* youTube;
        const char* vimeo;
    };
    // The rows fix the host and path rules. "m.YouTube.com" matches as a subdomain in mixed case,
    // but "notyoutube.com" merely ends in the same letters and must not. A Vimeo number may stand
    // in the path, in clip_id or after the "#", and a word such as "about" is no number.
    const Case cases[] = {
        { "https://www.youtube.com/watch?feature=share&v=abc-_123&t=10", "abc-_123", nullptr },
        { "https://m.YouTube.com/watch?v=xyz", "xyz", nullptr },
        { "https://youtube.com/watch", nullptr, nullptr },
        { "https://notyoutube.com/watch?v=evil", nullptr, nullptr },
        { "https://vimeo.com/12345", nullptr, "12345" },
        { "https://player.vimeo.com/moogaloop.swf?clip_id=777&x=1", nullptr, "777" },
        { "https://vimeo.com/channels/staff#/4242", nullptr, "4242" },
        { "https://vimeo.com/about", nullptr, nullptr },
        { "https://example.com/12345?v=1", nullptr, nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const platform::URL url(QString::fromUtf8(c.url));
        EXPECT_EQ(TSVideo::youTubeVideoIDFromURL(url), c.youTube ? QString::fromUtf8(c.youTube) : QString())
            << c.url;
        EXPECT_EQ(TSVideo::vimeoClipIDFromURL(url), c.vimeo ? QString::fromUtf8(c.vimeo) : QString())
            << c.url;
    }
    // The order of calls matters: the YouTube identifier is asked for before an address exists and
    // stays null afterwards, while the Vimeo one is first asked for once the address is set and so
    // yields "55".
    TSVideo empty;
    EXPECT_TRUE(empty.youTubeVideoID().isNull());
    empty.setVideoSiteURLString(QStringLiteral("https://vimeo.com/55"));
    EXPECT_TRUE(empty.youTubeVideoID().isNull()); // tried once, with the empty address
    EXPECT_EQ(empty.vimeoClipID(), "55");
}

TEST_F(VideoTest, PlayingHTMLByRule)
{
    // One video gains sources step by step, and each new one must win over those already set: page
    // address, then service with identifier, then movie address, then embed text. Reordering the
    // steps would hide which source takes precedence.
    TSVideo video;
    EXPECT_TRUE(play(video).isNull());

    video.setVideoSiteURLString(QStringLiteral("https://vimeo.com/12345"));
    EXPECT_EQ(play(video),
        "<iframe src=\"https://player.vimeo.example/video/12345\" width=321 height=180></iframe>");

    video.setVideoSiteURLString(QStringLiteral("https://www.youtube.com/watch?v=abc&t=1"));
    // This format receives the whole page address, with "&" escaped as "&amp;" for the attribute;
    // the Vimeo format above receives just the clip identifier.
    EXPECT_EQ(play(video),
        "<iframe src='https://www.youtube.com/watch?v=abc&amp;t=1' width='321' height='180'></iframe>");

    video.setVideoService(QStringLiteral("clips"));
    video.setVideoID(QStringLiteral("c-9"));
    EXPECT_EQ(play(video), "<script>play('c-9', 321, 180)</script>");

    video.setVideoURLString(QStringLiteral("https://cdn.example/clip.mp4"));
    video.setPosterImage(
        TSRemoteImage::remoteImageForMediumURLString(QStringLiteral("https://cdn.example/p.jpg")));
    EXPECT_EQ(play(video),
        "<video src=\"https://cdn.example/clip.mp4\" width=\"321\" height=\"180\" "
        "poster=\"https://cdn.example/p.jpg\"></video>");

    // Each mark is replaced wherever it occurs, so the repeated {width} is filled in twice.
    video.setVideoEmbedHTML(QStringLiteral("<embed w=\"{width}\" h=\"{height}\" again=\"{width}\">"));
    EXPECT_EQ(play(video), "<embed w=\"320\" h=\"180\" again=\"320\">");

    // A required format that the configuration lacks plays nothing.
    TSVideo youTubeOnly;
    // A fresh video is needed, since the embed text of the first one would win before the YouTube
    // format was looked up.
    youTubeOnly.setVideoSiteURLString(QStringLiteral("https://youtube.com/watch?v=abc"));
    platform::UserDefaults::standard()->removeObjectForKey(kYouTube);
    EXPECT_TRUE(play(youTubeOnly).isNull());
}

// Addresses and identifiers come from the feed: none may end its attribute or script string.
TEST_F(VideoTest, HostileAddressesAndIdentifiersDoNotReachThePage)
{
    // Three sources are set and each must be refused for its own reason, so a null result shows
    // that none of them slipped through as a fallback for another. The first has a movie ending
    // but a script scheme.
    TSVideo video;
    video.setVideoURLString(QStringLiteral("javascript:alert(1)//.mp4"));
    video.setVideoService(QStringLiteral("clips"));
    video.setVideoID(QStringLiteral("x'); alert(2); ('"));
    video.setVideoSiteURLString(QStringLiteral("https://www.youtube.com/watch?v=a'onload='alert(3)"));
    // Not a movie address, not a plain identifier, a YouTube identifier that is not plain: nothing.
    EXPECT_TRUE(play(video).isNull());

    // A plain identifier set by hand lets the YouTube rule apply again, though the page address
    // still holds the quotes. They must come out as %27, because a bare one would close the
    // single-quoted src.
    video.setYouTubeVideoID(QStringLiteral("good"));
    const QString youTube = play(video);
    EXPECT_FALSE(youTube.contains(u'\'' + QStringLiteral("onload"))) << youTube.toStdString();
    EXPECT_TRUE(youTube.contains(QStringLiteral("v=a%27onload=%27alert(3)"))) << youTube.toStdString();

    // A quote in a movie address is encoded and the video still plays. The poster address, which
    // is not a web address, is dropped alone and leaves an empty attribute.
    video.setVideoURLString(QStringLiteral("https://cdn.example/it's.mp4"));
    video.setPosterImage(
        TSRemoteImage::remoteImageForMediumURLString(QStringLiteral("data:image/png,x\"onerror=\"y")));
    EXPECT_EQ(play(video),
        "<video src=\"https://cdn.example/it%27s.mp4\" width=\"321\" height=\"180\" poster=\"\"></video>");

    // A server format with the wrong directives prints placeholders instead of reading memory.
    platform::UserDefaults::standard()->setObject(kHTML5, Value("<video src=\"%s%d%n\">"));
    // Only the start of the text is compared, so the test does not tie down what is printed in
    // place of the directives.
    const QString broken = play(video);
    EXPECT_FALSE(broken.isNull());
    EXPECT_TRUE(broken.startsWith(QStringLiteral("<video src=\""))) << broken.toStdString();
}

} // namespace
