/*
 * Builds pages from feed templates and checks the result, first with hand-written template strings
 * passed to pageFromTemplate, then with the template that rssHTMLFormat loads from a working copy
 * on disk. The string tests share nothing but sampleValues. The file tests share the working copy,
 * the template kept in memory after a read, the preferences and the user defaults, so their
 * fixture removes the file and announces a new template around each test, and what a test changes
 * beyond that it has to put back itself.
 */
#include "model/TSFeedTemplate.h"

#include "foundation/TSPreferences.h"
#include "platform/base/FileIO.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>

namespace {

// Filled so that one page shows both treatments: the title and the source URL hold an ampersand
// that must be escaped, while text holds markup that must arrive unchanged. Tests override single
// fields of the returned copy.
TSFeedTemplate::Values sampleValues()
{
    TSFeedTemplate::Values values;
    values.title = QStringLiteral("Salt & Pepper");
    values.author = QStringLiteral("Ana");
    values.feedTitle = QStringLiteral("Kitchen");
    values.date = QStringLiteral("December 17, 2026");
    values.time = QStringLiteral("9:05 AM");
    values.sourceURL = QStringLiteral("https://news.example/a?x=1&y=2");
    values.language = QStringLiteral("en");
    values.cssURL = QStringLiteral("https://cdn.example/feed.css");
    values.custom = QStringLiteral(" fullscreen");
    values.text = QStringLiteral("<p>Body <b>bold</b></p>");
    return values;
}

TEST(FeedTemplateTest, KnownPlaceholdersAreFilledEverywhereAndOthersKept)
{
    // {title} stands twice, so filling just the first hit would fail. {Title} shows that names
    // match by exact case, and like {unknown} it stays in the page as written.
    const QString page = TSFeedTemplate::pageFromTemplate(
        QStringLiteral("<title>{title}</title><h1>{title}</h1><p>{unknown} {Title}</p><div>{text}</div>"),
        sampleValues());
    EXPECT_EQ(page,
        QStringLiteral("<title>Salt &amp; Pepper</title><h1>Salt &amp; Pepper</h1><p>{unknown} {Title}</p>"
                       "<div><p>Body <b>bold</b></p></div>"));
}

TEST(FeedTemplateTest, ValuesAreNotScannedAgain)
{
    auto values = sampleValues();
    // The title is itself a placeholder. Filling the values one after another over the whole page
    // would turn the heading into Ana; a single pass leaves {author} there and fills only the
    // template's own {author}.
    values.title = QStringLiteral("{author}");
    EXPECT_EQ(TSFeedTemplate::pageFromTemplate(QStringLiteral("<h1>{title}</h1><p>{author}</p>"), values),
        QStringLiteral("<h1>{author}</h1><p>Ana</p>"));
}

TEST(FeedTemplateTest, LanguageIsTheFirstCodeAndAbsentValuesFillNothing)
{
    auto values = sampleValues();
    // The value is a comma-separated list, of which the part before the first comma is used:
    // pt-BR,en gives pt-BR.
    values.language = QStringLiteral("pt-BR,en");
    // Null values empty their placeholder instead of leaving {date} or {sourceURL} visible, which
    // is how unknown names are treated.
    values.date = QString();
    values.sourceURL = QString();
    EXPECT_EQ(
        TSFeedTemplate::pageFromTemplate(
            QStringLiteral("<html lang=\"{language}\"><p>{date}</p><a href=\"{sourceURL}\">x</a>"), values),
        QStringLiteral("<html lang=\"pt-BR\"><p></p><a href=\"\">x</a>"));
}

// Every value that comes from the feed or the settings is escaped for where the template puts it,
// and addresses that are not web addresses are left out.
TEST(FeedTemplateTest, HostileValuesCannotAddMarkup)
{
    TSFeedTemplate::Values values;
    // Each value is shaped for the place the template gives it: the title would close its element,
    // the feed title would end a single-quoted script string, the time would end the style block,
    // and language and custom would close a double-quoted attribute.
    values.title = QStringLiteral("</title><script>alert(1)</script>");
    values.author = QStringLiteral("\"><img src=x onerror=alert(2)>");
    values.feedTitle = QStringLiteral("'; alert(3); '");
    values.date = QStringLiteral("<b>");
    values.time = QStringLiteral("</style>");
    values.sourceURL = QStringLiteral("javascript:alert(4)");
    values.language = QStringLiteral("en\" onload=\"alert(5)");
    values.cssURL = QStringLiteral("data:text/css,body{}");
    values.custom = QStringLiteral("x\" onmouseover=\"alert(6)");
    values.text = QStringLiteral("<p>a \"quoted\" article</p>");

    // The same value lands in different contexts: {title} is element text, a script string and an
    // attribute without quotes, and {text} is an attribute as well as the article body. Escaping
    // therefore has to depend on the position and not on the name alone.
    const QString templ = QStringLiteral(
        "<html lang=\"{language}\"><head><title>{title}</title><link href=\"{cssURL}\">"
        "<script>var feed = '{feedTitle}'; var t = \"{title}\";</script>"
        "<style>.when:after { content: \"{time}\"; }</style></head>"
        "<body class=\"{custom}\" data-title={title}><p>{author}</p><p>{date}</p>"
        "<a href=\"{sourceURL}\">source</a><meta content=\"{text}\"><article>{text}</article></body></html>");
    const QString page = TSFeedTemplate::pageFromTemplate(templ, values);

    // The template brings one script element of its own, so a count of one means that no value
    // added another. The style check below counts the same way.
    EXPECT_EQ(page.count(QStringLiteral("<script")), 1) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("<img"))) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("<b>"))) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("onload=\""))) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("onmouseover=\""))) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("javascript:"))) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("data:text/css"))) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("'; alert(3)"))) << page.toStdString();
    EXPECT_EQ(page.count(QStringLiteral("</style>")), 1) << page.toStdString();

    // A language that is not a plain code is dropped whole; it is not cut down to the leading en.
    EXPECT_TRUE(page.contains(QStringLiteral("<html lang=\"\">")));
    EXPECT_TRUE(page.contains(QStringLiteral("<a href=\"\">source</a>")));
    EXPECT_TRUE(page.contains(QStringLiteral("var feed = '\\u0027\\u003B alert\\u0028")));
    EXPECT_TRUE(
        page.contains(QStringLiteral("data-title=&lt;/title&gt;&lt;script&gt;alert(1)&lt;/script&gt;>")));
    // The article is the page's markup in the body, but only text inside an attribute.
    EXPECT_TRUE(page.contains(QStringLiteral("<article><p>a \"quoted\" article</p></article>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<meta content=\"&lt;p&gt;a &quot;quoted&quot;")));
}

class FeedTemplateFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The result is ignored because usually no file is there. The file goes first and the
        // announcement follows, so that the next rssHTMLFormat call reads again and finds no
        // working copy, whatever an earlier test loaded.
        QFile::remove(TSFeedTemplate::feedTemplateHTMLPath());
        TSFeedTemplate::didFetchFeedTemplateHTML();
    }
    void TearDown() override
    {
        QFile::remove(TSFeedTemplate::feedTemplateHTMLPath());
        TSFeedTemplate::didFetchFeedTemplateHTML();
    }
};

TEST_F(FeedTemplateFileTest, TheShippedTemplateSeedsTheWorkingCopyAndUsesEveryPlaceholder)
{
    // The download URL is also the user defaults key for the stored etag. Seeding from the shipped
    // template has to remove that entry, since it would describe a file other than the one now in
    // place.
    const QString downloadURL = QStringLiteral("https://templates.example/zudozuz.html");
    TSPreferences::sharedInstance()->setFeedTemplateHTMLURLString(downloadURL);
    platform::UserDefaults::standard()->setObject(downloadURL, platform::Value(QStringLiteral("etag")));

    const QString templ = TSFeedTemplate::rssHTMLFormat();
    ASSERT_FALSE(templ.isEmpty());
    EXPECT_TRUE(QFile::exists(TSFeedTemplate::feedTemplateHTMLPath()));
    EXPECT_FALSE(platform::UserDefaults::standard()->objectForKey(downloadURL).isValid());
    for (const char* placeholder : { "{title}", "{author}", "{feedTitle}", "{date}", "{time}", "{sourceURL}",
             "{language}", "{cssURL}", "{custom}", "{text}" })
        EXPECT_TRUE(templ.contains(QString::fromUtf8(placeholder))) << placeholder;

    const QString page = TSFeedTemplate::pageFromTemplate(templ, sampleValues());
    EXPECT_FALSE(page.contains(QStringLiteral("{text}")));
    EXPECT_TRUE(page.contains(QStringLiteral("<p>Body <b>bold</b></p>")));
    EXPECT_TRUE(page.contains(QStringLiteral("href=\"https://news.example/a?x=1&amp;y=2\"")));
    // The preferences are shared by the whole process and the fixture does not reset them, so the
    // URL is cleared here.
    TSPreferences::sharedInstance()->setFeedTemplateHTMLURLString(QString());
}

TEST_F(FeedTemplateFileTest, TheTemplateIsKeptUntilANewOneIsAnnounced)
{
    ASSERT_TRUE(platform::writeFileAtomically(TSFeedTemplate::feedTemplateHTMLPath(), "<p>{title}</p>"));
    EXPECT_EQ(TSFeedTemplate::rssHTMLFormat(), QStringLiteral("<p>{title}</p>"));

    // The file changes while the first template is in memory. The next read still gives the
    // paragraph version, which shows that a change on disk is not noticed without the notification
    // posted below.
    ASSERT_TRUE(platform::writeFileAtomically(TSFeedTemplate::feedTemplateHTMLPath(), "<h2>{title}</h2>"));
    EXPECT_EQ(TSFeedTemplate::rssHTMLFormat(), QStringLiteral("<p>{title}</p>"));

    platform::NotificationCenter::defaultCenter().post(kTSFeedTemplateHTMLDidUpdateNotification);
    EXPECT_EQ(TSFeedTemplate::rssHTMLFormat(), QStringLiteral("<h2>{title}</h2>"));
}

TEST_F(FeedTemplateFileTest, TheShippedTemplateServesWhenItCannotBeCopied)
{
    // A link into a missing folder: the working copy is absent, and the seed cannot be written there.
    const QString path = TSFeedTemplate::feedTemplateHTMLPath();
    ASSERT_TRUE(QFile::link(path + QStringLiteral(".missing/zudozuz.html"), path));
    const QString templ = TSFeedTemplate::rssHTMLFormat();
    EXPECT_TRUE(templ.contains(QStringLiteral("{title}")));
    QFile::remove(path);
}

TEST_F(FeedTemplateFileTest, AnUnreadableTemplateIsTriedAgain)
{
    // A folder where the file should be cannot be read as a template, nor replaced by the seed.
    ASSERT_TRUE(QDir().mkpath(TSFeedTemplate::feedTemplateHTMLPath()));
    // A failed read gives a null string. It must not be kept in memory: once the folder is gone,
    // the same call succeeds with no announcement in between.
    EXPECT_TRUE(TSFeedTemplate::rssHTMLFormat().isNull());
    // The folder has to be removed here, since the fixture's QFile::remove does not delete
    // directories.
    ASSERT_TRUE(QDir(TSFeedTemplate::feedTemplateHTMLPath()).removeRecursively());
    EXPECT_FALSE(TSFeedTemplate::rssHTMLFormat().isEmpty());
}

} // namespace
