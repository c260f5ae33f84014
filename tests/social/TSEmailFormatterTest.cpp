// Item e-mails: their subject and body by kind, and feed text that tries to be markup.
#include "support/SocialTestSupport.h"

#include "foundation/StringFormatting.h"
#include "model/TSFeed.h"
#include "model/TSSection.h"
#include "model/TSVideo.h"
#include "platform/base/Format.h"
#include "social/TSEmailFormatter.h"

using namespace socialtest;

namespace {

using TSEmailFormatterTest = SocialTest;

TEST_F(TSEmailFormatterTest, HostileFeedTextStaysTextInTheBody)
{
    auto post = sharedPost();
    post->setTitle(QStringLiteral("<script>alert(1)</script> & \"quotes\""));
    // The quote and bracket would end a link's href attribute and let the img tag that follows
    // become live markup.
    post->setSourceURLString(QStringLiteral("https://example.com/a\"><img src=x onerror=alert(1)>"));
    auto feed = std::make_shared<TSFeed>(QStringLiteral("science"));
    auto section = TSSection::sectionWithIdentifier(QStringLiteral("science"), QStringLiteral("<b>Sci</b>"));
    section->setShortURLString(QStringLiteral("https://tsry.co/s\"1"));
    section->setCanShare(true);
    feed->setSection(section);
    auto formatter = TSEmailFormatter::emailFormatterForItem(post, feed);
    // The line break must turn into a br tag while the typed iframe stays text, so escaping has to
    // come before the tags are added; the other way round, the br itself would be escaped.
    const QString body = formatter->bodyWithPrependedText(QStringLiteral("see <iframe src=evil>\nbye"));
    // The fourth fragment catches a quote that breaks out of an attribute. It also binds the
    // formatter's own markup: a tag placed directly after a quoted attribute's closing bracket
    // would fail here.
    for (const char* raw : { "<script>", "<img", "<iframe", "\"><", "<b>Sci" })
        EXPECT_FALSE(body.contains(QString::fromLatin1(raw))) << raw << " in " << body.toStdString();
    // Each character is escaped exactly once. Replacing the ampersand after the angle brackets
    // would turn &lt; into &amp;lt; and fail.
    EXPECT_TRUE(
        body.contains(QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;quotes&quot;")));
    EXPECT_TRUE(body.contains(QStringLiteral("&lt;b&gt;Sci&lt;/b&gt;"))) << "the section named in the footer";
    EXPECT_TRUE(body.startsWith(QStringLiteral("see &lt;iframe src=evil&gt;<br/>bye<br/><br/><hr/>")));
    // The subject is plain text, not HTML: it stays as written.
    // A link a feed supplied points only at the web.
    auto scripted = sharedPost();
    scripted->setSourceURLString(QStringLiteral("javascript:alert(1)"));
    // Only a link target is ruled out here; the address may still appear in the body as text.
    EXPECT_FALSE(TSEmailFormatter::emailFormatterForItem(scripted, nullptr)
                     ->body()
                     .contains(QStringLiteral("href=\"javascript")));
    EXPECT_EQ(formatter->subjectLine(),
        platform::format(
            TSLocalizedStringForKey(QStringLiteral("ARTICLE")) + QStringLiteral(": %@"), post->title()));
}

TEST_F(TSEmailFormatterTest, SubjectsAndFootersByKind)
{
    auto untitled = sharedPost();
    auto formatter = TSEmailFormatter::emailFormatterForItem(untitled, nullptr);
    // A link a feed supplied points only at the web.
    auto scripted = sharedPost();
    scripted->setSourceURLString(QStringLiteral("javascript:alert(1)"));
    EXPECT_FALSE(TSEmailFormatter::emailFormatterForItem(scripted, nullptr)
                     ->body()
                     .contains(QStringLiteral("href=\"javascript")));
    // With no title, the subject is the localized word alone, without the colon that joins it to a
    // title.
    EXPECT_EQ(formatter->subjectLine(), TSLocalizedStringForKey(QStringLiteral("ARTICLE")));
    EXPECT_TRUE(formatter->body().startsWith(QStringLiteral("<br /><strong></strong><br />")));
    EXPECT_TRUE(formatter->body().endsWith(
        platform::format(TSLocalizedStringForKey(QStringLiteral("EMAIL_BODY_FOOTER_FORMAT")),
            TSEmailFormatter::tessaryHomepageURLString())))
        << "no section: the home page alone";
    // A null text adds neither breaks nor a rule, so the result equals the plain body.
    EXPECT_EQ(formatter->bodyWithPrependedText(QString()), formatter->body());

    auto japanese = sharedPost();
    japanese->setTitle(QStringLiteral("日本のニュース"));
    // The untitled item above gets strong tags, even empty ones, while this one, differing only in
    // its Japanese title, gets none: the markup depends on the title's text.
    EXPECT_FALSE(TSEmailFormatter::emailFormatterForItem(japanese, nullptr)
                     ->body()
                     .contains(QStringLiteral("<strong>")));

    auto cover = TSEmailFormatter::emailFormatterForItem(untitled, nullptr);
    // The flag is set after the formatter is made and must still change the subject, which for the
    // same item was the article one above.
    cover->setIsCover(true);
    EXPECT_EQ(cover->subjectLine(), TSLocalizedStringForKey(QStringLiteral("EMAIL_COVER_SUBJECT_LINE")));
}

} // namespace
