/*
 * Checks the two directions in which a magazine page and the app talk. Inward, examine() takes a
 * requested address and the address of the document asking for it, and its verdict may hold a
 * command, permit an ordinary load or report a refusal. Outward, TSLeafbookPageCalls builds script
 * statements that carry texts and page numbers into the page. A bridge is tied at construction to
 * one magazine address and an active-content flag, and both affect the verdict.
 */
#include "items/TSLeafbookBridge.h"
#include "items/TSLeafbookPageCalls.h"
#include "platform/base/JSON.h"
#include "support/ExpectAssertions.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Kind = TSLeafbookBridge::CommandKind;
using platform::URL;

const URL kLeafbookBridgeMagazine(QStringLiteral("https://leafbook.example/article/12?url=x"));

struct BridgeCase {
    const char* name;
    bool activeContent;
    const char* request;
    const char* document;
    std::optional<Kind> command;
    bool allowLoad;
    bool refused;
    std::uint32_t number = 0;
};

TEST(LeafbookBridge, CommandsAreCarriedOutOnlyFromTheDocumentWeLoaded)
{
    // The fragment is not in the magazine address, and commands from here still pass, so moving to
    // page 3 keeps the document recognised. The path does count: /other on the same host is
    // refused below.
    const char* ours = "https://leafbook.example/article/12?url=x#page3";
    // Numbers are read from the leading digits: 12abc gives 12. With no digits the command still
    // comes through with 0, so the number alone does not tell a bad index from page 0.
    const BridgeCase cases[] = {
        { "page count", true, "leafbook://update-pagecount?pageCount=12abc", ours, Kind::PageCount, false,
            false, 12 },
        { "page index without digits", true, "leafbook://update-pageindex?pageIndex=x", ours, Kind::PageIndex,
            false, false, 0 },
        { "page ready", true, "leafbook:pageready", ours, Kind::PageReady, false, false },
        { "document ready from any page", false, "tessary:pageready", "https://elsewhere.example/",
            Kind::DocumentReady, false, false },
        { "other tessary command is never loaded", true, "tessary:request-app-sign-out", ours, std::nullopt,
            false, false },
        { "unknown leafbook command", true, "leafbook://launch-missiles", ours, std::nullopt, false, false },
        { "from another site", true, "leafbook://update-coverpage-imagedata?clipTop=1",
            "https://ads.example/frame", std::nullopt, false, true },
        { "from another page of our site", true, "leafbook://showHTML?html=%3Cb%3E",
            "https://leafbook.example/other", std::nullopt, false, true },
        { "before any document", true, "leafbook:pagination-did-finish", "", std::nullopt, false, true },
        { "plain web page has no leafbook commands", false, "leafbook:pageready", ours, std::nullopt, true,
            false },
        { "a command word as a web host is an ordinary link", true, "https://update-pagecount/?pageCount=3",
            ours, std::nullopt, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each row, so the single warning expected of a refusal is counted for that
        // row alone.
        testsupport::ExpectAssertions expect;
        const TSLeafbookBridge bridge(c.activeContent, kLeafbookBridgeMagazine);
        const auto verdict
            = bridge.examine(URL(QString::fromUtf8(c.request)), URL(QString::fromUtf8(c.document)));
        EXPECT_EQ(verdict.allowLoad, c.allowLoad);
        EXPECT_EQ(verdict.refused, c.refused);
        // Ends the test on a mismatch, because the lines below dereference the verdict's command
        // whenever the row names one.
        ASSERT_EQ(verdict.command.has_value(), c.command.has_value());
        if (c.command) {
            EXPECT_EQ(verdict.command->kind, *c.command);
            EXPECT_EQ(verdict.command->number, c.number);
        }
        if (c.refused) {
            EXPECT_EQ(expect.messages(platform::LogFlagWarning).size(), 1) << "a refusal is logged";
        }
    }
}

TEST(LeafbookBridge, CommandValuesAreReadFromTheQuery)
{
    const TSLeafbookBridge bridge(true, kLeafbookBridgeMagazine);
    const URL page = kLeafbookBridgeMagazine;
    const auto cover = bridge.examine(
        URL(QStringLiteral("leafbook://update-coverpage-imagedata?orientation=portrait&clipTop=10")), page);
    ASSERT_TRUE(cover.command);
    EXPECT_EQ(cover.command->values.value(QStringLiteral("clipTop")).toString(), QStringLiteral("10"));

    // The stats value unescapes to {"pages":3} and is parsed as JSON, so pages is found directly
    // in values and as a number, while clipTop above stays text.
    const auto stats
        = bridge.examine(URL(QStringLiteral("leafbook://update-stats?stats=%7B%22pages%22%3A3%7D")), page);
    ASSERT_TRUE(stats.command);
    EXPECT_EQ(stats.command->values.value(QStringLiteral("pages")).toInt64(), 3);
    // Text that is not JSON still yields the command, but with invalid values, so a receiver has
    // to test isValid() before reading them.
    const auto badStats = bridge.examine(URL(QStringLiteral("leafbook://update-stats?stats=nope")), page);
    ASSERT_TRUE(badStats.command);
    EXPECT_FALSE(badStats.command->values.isValid());
}

// A page's log message reaches the log as one bounded line, whatever the page sends.
TEST(LeafbookBridge, LogMessagesAreOneBoundedLine)
{
    const TSLeafbookBridge bridge(true, kLeafbookBridgeMagazine);
    // Unwanted characters become one space each and are not merged: CR and LF between a and b give
    // two spaces, the NUL and U+2028 one each. Text is cut after 256 characters and an ellipsis
    // added, so a cut message has 257.
    const struct {
        const char* name;
        QString msg;
        QString logged;
    } cases[] = {
        { "plain", QStringLiteral("pagination%20done"), QStringLiteral("pagination done") },
        { "line breaks and controls", QStringLiteral("a%0D%0Ab%00c%E2%80%A8d"), QStringLiteral("a  b c d") },
        { "just fits", QString(256, u'x'), QString(256, u'x') },
        { "too long", QString(100000, u'y'), QString(256, u'y') + QChar(0x2026) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto verdict
            = bridge.examine(URL(QStringLiteral("leafbook://log?msg=") + c.msg), kLeafbookBridgeMagazine);
        ASSERT_TRUE(verdict.command);
        EXPECT_EQ(verdict.command->kind, Kind::Log);
        EXPECT_EQ(verdict.command->text, c.logged);
    }
}

// Whatever an address or a stored value holds, it reaches the page as data: reading the script's
// literal back as JSON gives exactly the text, and no quote or line separator ends the statement.
TEST(LeafbookPageCalls, OutsideTextsAreEncodedNotPasted)
{
    const QString url = QStringLiteral("https://x.example/a'b\"c\\d\u2028e\u2029f</script>");
    const QString path = QStringLiteral("templates/'); alert(1); ('");
    const QString script = TSLeafbookPageCalls::preloadArticle(url, path);
    EXPECT_TRUE(script.startsWith(QStringLiteral("TSPreloadArticle(\"")));
    EXPECT_FALSE(script.contains(QChar(0x2028)));
    EXPECT_FALSE(script.contains(QChar(0x2029)));
    EXPECT_FALSE(script.contains(QStringLiteral("</script>")));
    // The opening TSPreloadArticle( is 17 characters and the closing ); is 2, which gives 17 and
    // 19. Two literals with a comma between them remain, and the brackets added below turn them
    // into one JSON array.
    const QString arguments = script.mid(17, script.size() - 19);
    const auto parsed = platform::JSON::parse(
        QStringLiteral("[%1]").arg(arguments).toUtf8(), platform::JSON::Fragments::Refused);
    ASSERT_TRUE(parsed.isArray()) << arguments.toStdString();
    EXPECT_EQ(parsed.at(0).toString(), url);
    EXPECT_EQ(parsed.at(1).toString(), path);

    platform::Value::Dictionary layout;
    layout.set(QStringLiteral("caption"), QStringLiteral("line\u2028break\"; steal();"));
    platform::Value::Dictionary magnet;
    magnet.set(QStringLiteral("portraitImageData_v1"), layout.build());
    const QString statement = TSLeafbookPageCalls::magnetData(magnet.build());
    ASSERT_TRUE(statement.startsWith(QStringLiteral("window.tessaryMagnetData = ")));
    ASSERT_TRUE(statement.endsWith(QLatin1Char(';')));
    EXPECT_FALSE(statement.contains(QChar(0x2028)));
    // The prefix is 27 characters and the final semicolon 1, so this slice is the bare literal.
    const QString literal = statement.mid(27, statement.size() - 28);
    EXPECT_EQ(platform::JSON::parse(literal.toUtf8(), platform::JSON::Fragments::Refused), magnet.build());

    // The last-page constant is written as a quoted word, an ordinary index such as 4 as a bare
    // number.
    EXPECT_EQ(TSLeafbookPageCalls::pageIndexToSelect(TSLeafbookPageCalls::kLastPageIndex),
        QStringLiteral("window.tessaryPageIndexToSelect = 'last';"));
    EXPECT_EQ(
        TSLeafbookPageCalls::pageIndexToSelect(4), QStringLiteral("window.tessaryPageIndexToSelect = 4;"));
    EXPECT_EQ(TSLeafbookPageCalls::didFlipToPageAtIndex(2), QStringLiteral("TSDidFlipToPageAtIndex(2);"));
}

} // namespace
