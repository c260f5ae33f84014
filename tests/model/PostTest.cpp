/*
 * Checks the post item from feed dictionary to article page: cleaning of title and excerpt,
 * storage of article text with or without compression, measures of the excerpt, inline images,
 * attributed text and the filled HTML template. Posts come either from a dictionary through the
 * item factory or, where a few setters are enough, straight from the constructor. Preferences, the
 * template file and the service catalogue are shared by the whole process, so the fixture and its
 * base put them back after each test.
 */
#include "TextItemTestSupport.h"

#include "foundation/DataUtility.h"
#include "foundation/TSPreferences.h"
#include "model/TSFeedTemplate.h"
#include "model/TSPost.h"
#include "model/TSRemoteImage.h"
#include "model/TSStatusUpdate.h"
#include "platform/base/FileIO.h"

#include <QtCore/QFile>

using namespace modeltest;
using platform::Value;

namespace {

class PostTest : public TextItemTest {
protected:
    // Undoes what these tests change outside their own objects. The template file is deleted
    // before the fetch call, so that a template loaded afterwards cannot come from it, and the
    // base fixture cleans up last.
    void TearDown() override
    {
        TSPreferences::sharedInstance()->setTextSize(0);
        TSPreferences::sharedInstance()->setFeedTemplateCSSURLString(QString());
        QFile::remove(TSFeedTemplate::feedTemplateHTMLPath());
        TSFeedTemplate::didFetchFeedTemplateHTML();
        TextItemTest::TearDown();
    }

    // A long article that compresses well.
    static QString longArticle()
    {
        QString html;
        for (int i = 0; i < 40; ++i)
            html += QStringLiteral("<p>Paragraph %1 of the article, with the same words again.</p>\n").arg(i);
        return html;
    }
};

TEST_F(PostTest, ServiceFormAndWrittenFormRoundTrip)
{
    // The raw excerpt has 1618 characters: 18 before the run of x, then 1600. Trimmed and decoded
    // it would still have 1612, so it is long enough to be cut at 1500.
    const QString excerpt = QStringLiteral("  Tom &amp; Jerry ") + QString(1600, u'x');
    Value::Dictionary service {
        { "type", "post" },
        { "id", "p-1" },
        { "sourceURL", "https://www.news.example/story" },
        { "title", "Tom &amp; Jerry  return https://news.example/x " },
        { "excerptText", excerpt },
        { "rssText", longArticle() },
        { "articleMarkup", "<section>\n<h1>Tom</h1>\n</section>" },
        { "language", "en,fr" },
        { "rssBaseURL", "https://news.example/" },
        { "rssCustomClasses", "wide" },
        { "articleStats",
            Value(Value::Dictionary { { "characters", 900 }, { "words", 150 }, { "paragraphs", 40 } }) },
        { "inlineImage", Value(Value::Dictionary { { "largeURL", "https://cdn.example/lead-1024.jpg" } }) },
        { "imageAttribution", "Photo: Ana" },
    };
    const auto post
        = std::dynamic_pointer_cast<TSPost>(TSItemFactory::itemFromFeedDictionary(Value(service)));
    ASSERT_TRUE(post);
    // The title is clean from the start: entity decoded, spaces reduced, address and trailing
    // blank gone.
    EXPECT_EQ(post->title(), "Tom & Jerry return");
    // The excerpt waits for its first read to be cleaned.
    EXPECT_EQ(post->unsanitizedText(), excerpt);
    EXPECT_EQ(post->unsanitizedTextLength(), static_cast<std::uint32_t>(excerpt.size()));
    // This read does the cleaning, so the checks of the raw excerpt have to come before it. The
    // limit of 1500 includes the ellipsis, and once the clean text exists the raw one is given up.
    const QString text = post->text();
    EXPECT_EQ(text.size(), 1500);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Tom & Jerry xxx")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("…")));
    EXPECT_TRUE(post->unsanitizedText().isNull());
    EXPECT_TRUE(post->hasRSSText());
    EXPECT_EQ(post->copyRSSText(), longArticle());
    // Line breaks between the tags are left out of this string, but the written form below still
    // has them.
    EXPECT_EQ(post->articleMarkupString(), "<section><h1>Tom</h1></section>");
    EXPECT_EQ(post->wordCount(), 150u);
    EXPECT_EQ(post->characterCount(), 900u);
    EXPECT_EQ(post->paragraphCount(), 40u);
    ASSERT_TRUE(post->inlineImage());
    EXPECT_EQ(post->inlineImage()->item(), post);
    EXPECT_EQ(post->contentImage(), post->inlineImage());
    // The attribution is the bare host name, not the photo credit given under imageAttribution.
    EXPECT_EQ(post->attributionText(), "news.example");

    // The article is written as plain text, and neither the compressed bytes nor their length go
    // along with it.
    const Value written = Value(post->dictionaryValueIncludingAllReferredByItems(true));
    EXPECT_EQ(written["type"].toString(), "post");
    EXPECT_EQ(written["rssText"].toString(), longArticle());
    EXPECT_FALSE(written.contains("rssTextCompressedData"));
    EXPECT_FALSE(written.contains("rssTextDataUncompressedLength"));
    EXPECT_EQ(written["articleMarkup"].toString(), "<section>\n<h1>Tom</h1>\n</section>");

    // Read back, the texts stand as written: no second sanitizing or decoding.
    post->setTitle(QStringLiteral("Fish &amp; chips  www.fish.example"));
    const auto copy = writtenRoundTrip<TSPost>(*post);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->title(), "Fish &amp; chips  www.fish.example");
    EXPECT_EQ(copy->text(), text);
    // The copy starts from the written excerpt, so its raw length is 1500, not the 1618 of the
    // first post.
    EXPECT_EQ(copy->unsanitizedTextLength(), 1500u);
    EXPECT_EQ(copy->copyRSSText(), longArticle());
    EXPECT_EQ(copy->language(), "en,fr");
    EXPECT_EQ(copy->rssBaseURLString(), "https://news.example/");
    EXPECT_EQ(copy->rssCustomClassesString(), "wide");
    EXPECT_EQ(copy->imageAttribution(), "Photo: Ana");
    EXPECT_EQ(copy->wordCount(), 150u);
    ASSERT_TRUE(copy->inlineImage());
    // The copy has an image object of its own, hence the comparison by value.
    EXPECT_TRUE(copy->inlineImage()->isEqual(*post->inlineImage()));
    EXPECT_TRUE(copy->isEqual(*post));
    // Writing the copy must give the same dictionary again, so repeated saving and loading does
    // not drift.
    EXPECT_EQ(Value(copy->dictionaryValueIncludingAllReferredByItems(true)),
        Value(post->dictionaryValueIncludingAllReferredByItems(true)));
}

// A short article does not shrink under compression; it is kept as it is rather than dropped.
TEST_F(PostTest, TextsThatDoNotCompressAreKept)
{
    const auto post
        = build<TSPost>(R"({"type":"post","id":"p","rssText":"<p>Short.</p>","articleMarkup":"ab"})");
    ASSERT_TRUE(post);
    EXPECT_TRUE(post->hasRSSText());
    EXPECT_EQ(post->copyRSSText(), "<p>Short.</p>");
    EXPECT_TRUE(post->hasArticleMarkup());
    EXPECT_EQ(post->copyArticleMarkup(), "ab");
    const auto copy = writtenRoundTrip<TSPost>(*post);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->copyRSSText(), "<p>Short.</p>");

    // An empty article counts as none: the flag is false, and both the text and the page are null
    // strings, not empty ones.
    const auto empty = build<TSPost>(R"({"type":"post","id":"q","rssText":""})");
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->hasRSSText());
    EXPECT_TRUE(empty->copyRSSText().isNull());
    EXPECT_TRUE(empty->rssHTMLString().isNull());
}

TEST_F(PostTest, CompressedBytesWinOverThePlainText)
{
    const QString inner = QStringLiteral("Compressed article body");
    // The length that goes with the compressed data is counted in UTF-8 bytes, not in characters.
    // For this plain text both are 23.
    const auto bytes = static_cast<std::uint32_t>(inner.toUtf8().size());
    // The plain text differs from the compressed one, so the result shows which of them was used.
    const Value::Dictionary dictionary { { "type", "post" }, { "id", "p" }, { "rssText", "ignored" },
        { "rssTextCompressedData", Value(copyCompressedDataWithNumberOfBytes(inner, bytes)) },
        { "rssTextDataUncompressedLength", bytes } };
    const auto post
        = std::dynamic_pointer_cast<TSPost>(TSItemFactory::itemFromFeedDictionary(Value(dictionary)));
    ASSERT_TRUE(post);
    EXPECT_EQ(post->copyRSSText(), inner);
    EXPECT_EQ(post->rssTextUncompressedLength(), bytes);
}

TEST_F(PostTest, ExcerptMeasures)
{
    struct Case {
        QString excerpt;
        std::uint32_t shortParagraphs;
    };
    const QString p10(10, u'a');
    const QString p80(80, u'b');
    // The first text is 119 characters long. Two paragraphs of ten letters lie in its first half,
    // the one of eighty is not short, and the last comes too late, which gives 2. In the second
    // row the short paragraphs stand at the end and do not count. In the third, just the opening
    // one does.
    const Case cases[] = {
        { p10 + "<p>" + p10 + "<p>" + p80 + "<p>" + p10, 2 },
        { p80 + "<br>" + p80 + "<p>" + p10 + "<p>" + p10, 0 },
        { p10 + "<p>" + p80 + "<br>" + p10, 1 },
        { QStringLiteral("no paragraph marks at all"), 0 },
        { QString(), 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.excerpt.toStdString());
        // A new post for each row, because the count is kept once it has been asked for.
        TSPost post;
        post.setText(c.excerpt);
        EXPECT_EQ(post.numShortParagraphsInFirstHalfOfText(), c.shortParagraphs) << c.excerpt.toStdString();
        // A single short paragraph is not enough: the third row counts 1 and is not choppy.
        EXPECT_EQ(post.hasChoppyText(), c.shortParagraphs > 1);
        // Worked out once.
        post.setText(p10 + "<p>" + p10 + "<p>" + p10 + "<p>" + p10);
        // The new text is nothing but short paragraphs, so a fresh count would show. A kept count
        // of 0 must hold as well and not be mistaken for one that has yet to be made.
        EXPECT_EQ(post.numShortParagraphsInFirstHalfOfText(), c.shortParagraphs);
    }

    const auto shortPost = build<TSPost>(R"({"type":"post","id":"s","excerptText":"Brief."})");
    ASSERT_TRUE(shortPost);
    EXPECT_TRUE(shortPost->hasNoImageAndVeryShortText());
    // The same short text with an image, for which a small address alone is enough.
    const auto withImage = build<TSPost>(
        R"({"type":"post","id":"i","excerptText":"Brief.","inlineImage":{"smallURL":"https://cdn.example/s.jpg"}})");
    ASSERT_TRUE(withImage);
    EXPECT_FALSE(withImage->hasNoImageAndVeryShortText());
}

TEST_F(PostTest, InlineImagesComeOnceEach)
{
    // Four images with two distinct addresses, and one item without any. The post's own image
    // comes first, then those of the inline items in order.
    const auto post = build<TSPost>(R"({"type":"post","id":"p",
        "inlineImage":{"largeURL":"https://cdn.example/a.jpg"},
        "inlineItems":[
            {"type":"post","id":"1","inlineImage":{"largeURL":"https://cdn.example/b.jpg"}},
            {"type":"post","id":"2","inlineImage":{"largeURL":"https://cdn.example/a.jpg"}},
            {"type":"post","id":"3"},
            {"type":"post","id":"4","inlineImage":{"largeURL":"https://cdn.example/b.jpg"}}]})");
    ASSERT_TRUE(post);
    const auto images = post->allInlineImages();
    // ASSERT, because the lines below index into the list.
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0]->largeURLString(), "https://cdn.example/a.jpg");
    EXPECT_EQ(images[1]->largeURLString(), "https://cdn.example/b.jpg");
}

TEST_F(PostTest, AttributedExcerptCarriesBreaksAndEmphasis)
{
    FakeTextEngine engine;
    const auto font = platform::Font::systemFont(12);
    const auto bold = platform::Font::boldSystemFont(12);
    const auto italic = platform::Font::italicSystemFont(12);

    TSPost post;
    // The input has a closing italic tag too many and four line feeds in a row. A paragraph tag
    // becomes a line feed, a line break tag a carriage return, the four line feeds shrink to two,
    // and the stray tag and the outer blanks vanish.
    post.setText(QStringLiteral("  A <b>bold</b> start<p>then <i>soft</i><br>end</i>\n\n\n\nlast  "));
    const auto plain
        = FakeTextEngine::fake(post.copyAttributedTextWithFont(font, bold, italic, platform::Color(), false));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->text(), "A bold start\nthen soft\rend\n\nlast");
    // The offsets refer to the finished text without tags: "bold" starts at 2 after "A ", and
    // "soft" at 18 after twelve characters, a line feed and "then ".
    EXPECT_EQ(plain->fontsOver(platform::Range(2, 4)),
        (std::vector<std::shared_ptr<const platform::Font>> { bold }));
    EXPECT_EQ(plain->fontsOver(platform::Range(18, 4)),
        (std::vector<std::shared_ptr<const platform::Font>> { italic }));
    EXPECT_EQ(plain->fontsOver(platform::Range::of(plain->text())).size(), 1u);
    // Edits begun on the string have to be ended by the time it is returned.
    EXPECT_EQ(plain->editingDepth, 0);

    // Without bold and italic fonts the tags are still removed, but no font of its own is set on
    // the word. With whitespace collapsed, each kind of break becomes one space.
    const auto collapsed = FakeTextEngine::fake(
        post.copyAttributedTextWithFont(font, nullptr, nullptr, platform::Color(), true));
    ASSERT_TRUE(collapsed);
    EXPECT_EQ(collapsed->text(), "A bold start then soft end last");
    EXPECT_EQ(collapsed->fontsOver(platform::Range(2, 4)).size(), 0u);

    // Mostly Chinese text keeps its one face.
    TSPost cjk;
    // A bold font is passed and the first four characters are tagged, yet no separate font may be
    // set on them; the tags go all the same.
    cjk.setText(QStringLiteral("<b>中文新闻</b>今天的消息"));
    const auto han
        = FakeTextEngine::fake(cjk.copyAttributedTextWithFont(font, bold, italic, platform::Color(), false));
    ASSERT_TRUE(han);
    EXPECT_EQ(han->text(), "中文新闻今天的消息");
    EXPECT_TRUE(han->fontsOver(platform::Range(0, 4)).empty());
}

// The tidied text is kept between calls: each answer must still be the one for the text the post has
// now and for the whitespace rule asked, also after more texts than are kept have passed.
TEST_F(PostTest, KeptExcerptTextsFollowTheTextAndTheRule)
{
    FakeTextEngine engine;
    const auto font = platform::Font::systemFont(12);
    const auto bold = platform::Font::boldSystemFont(12);
    TSPost post;
    // Captures the post by reference, so each call asks for the text set last.
    const auto excerpt = [&](bool collapse) {
        return FakeTextEngine::fake(
            post.copyAttributedTextWithFont(font, bold, nullptr, platform::Color(), collapse));
    };
    // The second round meets the same texts after 300 others have gone by, so an answer that was
    // dropped in between has to be worked out again correctly.
    for (int round = 0; round < 2; ++round) {
        post.setText(QStringLiteral("one\n\n\n\ntwo"));
        EXPECT_EQ(excerpt(false)->text(), "one\n\ntwo");
        // Same text, other whitespace rule: an answer kept by text alone would repeat the two line
        // feeds here.
        EXPECT_EQ(excerpt(true)->text(), "one two");
        post.setText(QStringLiteral("<b>three</b>\n\n\n\nfour"));
        const auto changed = excerpt(false);
        EXPECT_EQ(changed->text(), "three\n\nfour");
        // The fonts must change along with the text, since the one before had no emphasis.
        EXPECT_EQ(changed->fontsOver(platform::Range(0, 5)),
            (std::vector<std::shared_ptr<const platform::Font>> { bold }));
        EXPECT_EQ(excerpt(true)->text(), "three four");
        // More distinct texts than are kept, each with its own emphasis.
        for (int i = 0; i < 300; ++i) {
            // The multiples are all different and grow from one digit to seven, so the length of
            // the bold part varies too. An answer kept for another number would show up in the
            // text or in the font range.
            const QString number = QString::number(i * 7919);
            post.setText(QStringLiteral("<b>%1</b>  item").arg(number));
            const auto each = excerpt(true);
            ASSERT_EQ(each->text(), number + QStringLiteral(" item")) << i;
            EXPECT_EQ(each->fontsOver(platform::Range(0, number.size())),
                (std::vector<std::shared_ptr<const platform::Font>> { bold }))
                << i;
            // The five characters after the number are " item", with the two blanks reduced to
            // one, and they carry no bold.
            EXPECT_TRUE(each->fontsOver(platform::Range(number.size(), 5)).empty()) << i;
        }
    }
}

TEST_F(PostTest, AnEmptyExcerptWithoutImageFallsBackToTheSharingStatusUpdate)
{
    FakeTextEngine engine;
    // The excerpt is there but empty, and there is no image, so the text of the referring status
    // is used with its tags removed.
    const auto post = build<TSPost>(R"({"type":"post","id":"p","excerptText":"",
        "referredByItems":[{"type":"status","id":"s","text":"Worth <b>reading</b>"}]})");
    ASSERT_TRUE(post);
    const auto string = FakeTextEngine::fake(post->copyAttributedTextWithFont(nullptr, platform::Color()));
    ASSERT_TRUE(string);
    EXPECT_EQ(string->text(), "Worth reading");

    // An image alone is enough to stop the fallback.
    post->setInlineImage(
        TSRemoteImage::remoteImageForMediumURLString(QStringLiteral("https://cdn.example/m.jpg")));
    const auto withImage = FakeTextEngine::fake(post->copyAttributedTextWithFont(nullptr, platform::Color()));
    ASSERT_TRUE(withImage);
    // The empty excerpt now stands for itself: the result is an empty string object, not null.
    EXPECT_EQ(withImage->text(), "");
}

TEST_F(PostTest, ClassNamesFollowTheTextSize)
{
    TSPost post;
    // The leading blank belongs to the expected value: the custom classes come first and are empty
    // here, and the rest is appended to them.
    EXPECT_EQ(post.rssHTMLClassNames(), " fullscreen");
    post.setRSSCustomClassesString(QStringLiteral("wide"));
    // Size 2 adds the larger font class and size 1 the smaller; at 0 there is none. The same post
    // answers for both sizes, so the preference is read at each call.
    TSPreferences::sharedInstance()->setTextSize(2);
    EXPECT_EQ(post.rssHTMLClassNames(), "wide xLargeFont fullscreen");
    TSPreferences::sharedInstance()->setTextSize(1);
    EXPECT_EQ(post.rssHTMLClassNames(), "wide largeFont fullscreen");
}

// A service that can name its own style sheets, one general and one for phones. Both are null
// until a test sets them, which stands for a service that names none.
class StyledService : public FakeService {
public:
    using FakeService::FakeService;
    QString feedTemplateCSSURLString() const override { return css; }
    QString nanoFeedTemplateCSSURLString() const override { return phoneCSS; }
    QString css;
    QString phoneCSS;
};

TEST_F(PostTest, StyleSheetIsTheServicesOwnWhenItNamesOne)
{
    TSPreferences::sharedInstance()->setFeedTemplateCSSURLString(
        QStringLiteral("https://cdn.example/feed.css"));
    auto catalogue = std::make_shared<FakeCatalogue>();
    auto plainService = std::make_shared<StyledService>(QStringLiteral("plain"), QStringLiteral("Plain"));
    auto styled = std::make_shared<StyledService>(QStringLiteral("styled"), QStringLiteral("Styled"));
    styled->css = QStringLiteral("https://styled.example/tablet.css");
    styled->phoneCSS = QStringLiteral("https://styled.example/phone.css");
    // The post stores just a service name, so both services have to be in the installed catalogue
    // to be found.
    catalogue->services = { plainService, styled };
    TSServiceCatalogue::setShared(catalogue);

    TSPost post;
    // No service at all and a service without a sheet both lead to the address from the
    // preferences.
    EXPECT_EQ(post.rssHTMLStyleSheetURLString(), "https://cdn.example/feed.css");
    post.setServiceName(QStringLiteral("plain"));
    EXPECT_EQ(post.rssHTMLStyleSheetURLString(), "https://cdn.example/feed.css");
    post.setServiceName(QStringLiteral("styled"));
    EXPECT_EQ(post.rssHTMLStyleSheetURLString(), "https://styled.example/tablet.css");

    // The same post and service now answer with the phone address, so the device is looked at when
    // the question is asked.
    auto phone = std::make_shared<platform::DeviceInfo>();
    phone->setIdiom(platform::UserInterfaceIdiom::Phone);
    platform::DeviceInfo::setCurrentForTesting(phone);
    EXPECT_EQ(post.rssHTMLStyleSheetURLString(), "https://styled.example/phone.css");
}

// The shipped page filled for a post whose every field is hostile.
TEST_F(PostTest, ArticlePageEscapesEveryValue)
{
    // Most values carry markup, quotes or a script address. The alert calls are numbered, so a
    // printed page that fails shows which value got through.
    Value::Dictionary dictionary {
        { "type", "post" },
        { "id", "p" },
        { "title", "Bread & <script>alert(1)</script>" },
        { "authorDisplayName", "\"><img src=x onerror=alert(2)>" },
        { "userid", "9" },
        { "feedTitle", "Kitchen <i>news</i>" },
        { "dateCreated", 1781690400.0 },
        { "sourceURL", "javascript:alert(3)" },
        { "language", "en\"><script>alert(4)</script>,fr" },
        { "rssCustomClasses", "x\" onload=\"alert(5)" },
        { "rssText", QStringLiteral("<p>The article.</p>") },
    };
    // The style sheet address comes from the preferences, not from the post, and has to meet the
    // same rule.
    TSPreferences::sharedInstance()->setFeedTemplateCSSURLString(QStringLiteral("javascript:alert(6)"));
    const auto post
        = std::dynamic_pointer_cast<TSPost>(TSItemFactory::itemFromFeedDictionary(Value(dictionary)));
    ASSERT_TRUE(post);
    const QString page = post->rssHTMLString();
    ASSERT_FALSE(page.isEmpty());

    // The tag is looked for without its closing bracket, so one with attributes would be found
    // too.
    EXPECT_FALSE(page.contains(QStringLiteral("<script"))) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("<img"))) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("<i>news"))) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("javascript:"))) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("onload=\""))) << page.toStdString();
    // The title is escaped rather than dropped, so the reader still sees the characters it was
    // given.
    EXPECT_TRUE(
        page.contains(QStringLiteral("<title>Bread &amp; &lt;script&gt;alert(1)&lt;/script&gt;</title>")));
    // A language with unsuitable characters is left out whole, and so the attribute stays empty.
    EXPECT_TRUE(page.contains(QStringLiteral("<html lang=\"\">")));
    // The custom classes are kept, but their quotes are escaped and cannot end the attribute. The
    // fixed class still follows them.
    EXPECT_TRUE(page.contains(QStringLiteral("class=\"x&quot; onload=&quot;alert(5) fullscreen\"")));
    // The article itself is markup and goes in unescaped.
    EXPECT_TRUE(page.contains(QStringLiteral("<p>The article.</p>")));
    // An address with a script scheme leaves the link without a target, while its label stays.
    EXPECT_TRUE(page.contains(QStringLiteral("href=\"\">Read the original")));
    // Placeholders have to be replaced even where the value turned out empty.
    for (const char* placeholder : { "{title}", "{author}", "{date}", "{time}", "{text}", "{cssURL}" })
        EXPECT_FALSE(page.contains(QString::fromUtf8(placeholder))) << placeholder;
}

TEST_F(PostTest, ArticlePageUsesTheLatestTemplate)
{
    // Two languages are given, and the page takes the first, "pt-BR". The address contains an
    // ampersand to show the escaping inside an attribute.
    const auto post = build<TSPost>(
        R"({"type":"post","id":"p","title":"Soup","language":"pt-BR,en","sourceURL":"https://soup.example/a?b=1&c=2","rssText":"<p>Hot.</p>"})");
    ASSERT_TRUE(post);
    ASSERT_TRUE(platform::writeFileAtomically(
        TSFeedTemplate::feedTemplateHTMLPath(), "<html lang=\"{language}\"><h1>{title}</h1>{text}</html>"));
    // The fetch is announced after the file has been written, so that the next page is made from
    // the new template.
    TSPost::didFetchFeedTemplateHTML();
    EXPECT_EQ(post->rssHTMLString(), "<html lang=\"pt-BR\"><h1>Soup</h1><p>Hot.</p></html>");

    ASSERT_TRUE(platform::writeFileAtomically(
        TSFeedTemplate::feedTemplateHTMLPath(), "<a href=\"{sourceURL}\">{title}</a> {unknown}"));
    // Changing the file is not enough: the page still comes from the template loaded before.
    EXPECT_EQ(post->rssHTMLString(), "<html lang=\"pt-BR\"><h1>Soup</h1><p>Hot.</p></html>");
    // Posting the update notification has the same effect as the direct call above.
    platform::NotificationCenter::defaultCenter().post(kTSFeedTemplateHTMLDidUpdateNotification);
    // The ampersand of the address is escaped, and a placeholder the page does not know is left as
    // it stands.
    EXPECT_EQ(post->rssHTMLString(), "<a href=\"https://soup.example/a?b=1&amp;c=2\">Soup</a> {unknown}");
}

} // namespace

// A post without an inline image looks for one in its own dictionary: as read from JSON with many
// keys (found through the dictionary's index) and as built in code with few (walked), and with no
// address at all, no image.
TEST_F(PostTest, AnImageInThePostsOwnDictionaryIsReadWithAllItsValues)
{
    // The image values lie among the post's own keys, and the small address goes by the name
    // imageSmallURL here.
    const auto many = build<TSPost>(R"({"type":"post","id":"m","title":"One","excerptText":"Two",
        "service":"tessary","sourceURL":"https://n.example/a","hostDisplayName":"N","feedTitle":"F",
        "partnerID":"p","dateCreated":1734400000,"userid":"7","authorDisplayName":"A","canRead":true,
        "isRead":false,"likeCount":3,"commentCount":1,"shareCount":2,"prominence":0.6,"algorithm":"a",
        "largeURL":"https://cdn.example/l.jpg","imageSmallURL":"https://cdn.example/s.jpg",
        "original_width":1024,"original_height":768,"original_hints":"graphic","attribution":"Photo: B"})");
    // Just four keys, two of them about the image: an address of one size and a width without a
    // height are enough to make one.
    Value::Dictionary few {
        { "type", "post" },
        { "id", "f" },
        { "mediumURL", "https://cdn.example/m.jpg" },
        { "original_width", 500 },
    };
    const auto fewKeys = std::dynamic_pointer_cast<TSPost>(
        TSItemFactory::itemFromFeedDictionary(Value(std::move(few)), false));
    const auto none = build<TSPost>(R"({"type":"post","id":"n","title":"No picture"})");
    ASSERT_TRUE(many && fewKeys && none);

    ASSERT_TRUE(many->inlineImage());
    EXPECT_EQ(many->inlineImage()->largeURLString(), "https://cdn.example/l.jpg");
    EXPECT_EQ(many->inlineImage()->smallURLString(), "https://cdn.example/s.jpg");
    EXPECT_EQ(many->inlineImage()->width(), 1024u);
    EXPECT_EQ(many->inlineImage()->height(), 768u);
    EXPECT_TRUE(many->inlineImage()->isGraphic());
    EXPECT_EQ(many->inlineImage()->attributionText(), "Photo: B");
    // Taking the image values out of the shared dictionary must leave the post's own values
    // intact.
    EXPECT_EQ(many->title(), "One");

    ASSERT_TRUE(fewKeys->inlineImage());
    EXPECT_EQ(fewKeys->inlineImage()->mediumURLString(), "https://cdn.example/m.jpg");
    EXPECT_EQ(fewKeys->inlineImage()->width(), 500u);

    // A title alone makes no image, so the result is null and not an image without addresses.
    EXPECT_FALSE(none->inlineImage());
}
