// Counting a post per service, and the compose rules for links, photos' link tokens and accounts.
#include "support/SocialTestSupport.h"

#include "platform/base/UserDefaults.h"
#include "social/TSCharacterCounter.h"
#include "social/TSComposeTextRules.h"
#include "user/TSSocialRequest.h"

using namespace socialtest;

namespace {

class TSCharacterCounterTest : public SocialTest {
protected:
    // The counter takes the weight of a link from the user defaults, so a test sets it there
    // instead of passing it in.
    void setLinkWeight(std::int64_t weight)
    {
        platform::UserDefaults::standard()->setInteger(QStringLiteral("ShortenedURLCharacterCount"), weight);
    }
    // The defaults are shared by the whole process; a weight left behind would change the counts
    // in other tests.
    void TearDown() override
    {
        platform::UserDefaults::standard()->removeObjectForKey(QStringLiteral("ShortenedURLCharacterCount"));
        SocialTest::TearDown();
    }
};

TEST_F(TSCharacterCounterTest, TextsCountPerService)
{
    struct Row {
        const char* name;
        QString text;
        const char* service;
        std::int64_t weight;
        std::int32_t count;
    };
    // Twitter counts UTF-16 units and gives each link the set weight: "hello " plus a link is 6 +
    // 20 = 26, two links and a blank are 41, and an emoji is 2. Weibo counts Latin letters as
    // halves and rounds text down, so "a" is 0 and "ab" is 1, while a Chinese character is 1. A
    // link there is half its weight rounded up: 23 gives 12.
    const Row rows[] = {
        { "empty", QString(), "twitter", 20, 0 },
        { "a word and a link", QStringLiteral("hello http://example.com/a"), "twitter", 20, 26 },
        { "links unset count nothing", QStringLiteral("http://example.com"), "twitter", 0, 0 },
        { "the same link twice counts twice", QStringLiteral("http://a.com/x http://a.com/x"), "twitter", 20,
            41 },
        { "a full stop after a link is text", QStringLiteral("http://a.com/x."), "twitter", 20, 21 },
        { "a parenthesised run ends a link", QStringLiteral("http://a.com/w_(x)"), "twitter", 20, 20 },
        { "a closing parenthesis alone is text", QStringLiteral("(http://a.com/x)"), "twitter", 20, 22 },
        { "two Latin letters on weibo", QStringLiteral("ab"), "weibo", 20, 1 },
        { "one Latin letter on weibo", QStringLiteral("a"), "weibo", 20, 0 },
        { "Latin and Chinese on weibo", QStringLiteral("a中"), "weibo", 20, 1 },
        { "two Chinese on weibo", QStringLiteral("中文"), "weibo", 20, 2 },
        { "a link alone on weibo", QStringLiteral("http://a.com/x"), "weibo", 20, 10 },
        { "an odd weight rounds up on weibo", QStringLiteral("http://a.com/x"), "weibo", 23, 12 },
        { "a link stops at ideographs", QStringLiteral("http://a.com/x中文"), "weibo", 20, 12 },
        { "an emoji on weibo", QStringLiteral("\U0001F600"), "weibo", 20, 1 },
        { "an emoji on twitter", QStringLiteral("\U0001F600"), "twitter", 20, 2 },
    };
    for (const Row& row : rows) {
        // Set before the count, as each row may carry a weight of its own.
        setLinkWeight(row.weight);
        EXPECT_EQ(
            TSCharacterCounter::characterCountForText(row.text, QString::fromLatin1(row.service)), row.count)
            << row.name;
    }
    EXPECT_EQ(TSCharacterCounter::charactersRemainingForText(QString(), QStringLiteral("twitter")), 140);
    // The largest signed 32-bit number serves as no limit, for a service without one and for an
    // empty service name alike.
    EXPECT_EQ(TSCharacterCounter::maxCharacterCountForServiceNamed(QStringLiteral("facebook")), 2147483647);
    EXPECT_EQ(TSCharacterCounter::maxCharacterCountForServiceNamed(QString()), 2147483647);
    // The remainder goes below zero, 140 - 141, and does not stop at 0, so the panel can show by
    // how much a text is too long.
    EXPECT_EQ(TSCharacterCounter::charactersRemainingForText(
                  QString(141, QLatin1Char('x')), QStringLiteral("twitter")),
        -1);
}

using TSComposeTextRulesTest = SocialTest;

TEST_F(TSComposeTextRulesTest, ALinkTokenIsEditedWhole)
{
    const QString link = QStringLiteral("http://flip.it/abc");
    const QString text = QStringLiteral("Look ") + link + QStringLiteral(" ok");
    // "Look " puts the link at 5, and it is 18 long, so it covers 5 to 22 and the text goes on at
    // 23.
    const qsizetype at = text.indexOf(link);
    struct Row {
        const char* name;
        platform::Range range;
        bool allowed;
        platform::Range selection;
        bool removes;
    };
    // A backspace arrives as a range of length 1 before the cursor, here 22; typing arrives as an
    // empty range. Positions 5 and 23 are the link's edges and still ordinary, while 8 is inside.
    // Only a range that covers the whole link removes its photo.
    const Row rows[] = {
        { "backspace at the link's end selects it", platform::Range(at + link.size() - 1, 1), false,
            platform::Range(at, link.size()), false },
        { "typing inside selects it", platform::Range(at + 3, 0), false, platform::Range(at, link.size()),
            false },
        { "typing right after it is ordinary", platform::Range(at + link.size(), 0), true, {}, false },
        { "typing right before it is ordinary", platform::Range(at, 0), true, {}, false },
        { "deleting it whole removes its photo", platform::Range(at, link.size()), true, {}, true },
        { "a range beyond it is ordinary", platform::Range(0, 2), true, {}, false },
    };
    for (const Row& row : rows) {
        const auto edit = TSComposeTextRules::editOfLinkTokens(text, row.range, { link });
        EXPECT_EQ(edit.allowed, row.allowed) << row.name;
        // The selection has a meaning only when the edit is refused, so rows that allow the edit
        // leave it empty.
        if (!row.allowed) {
            EXPECT_EQ(edit.selection, row.selection) << row.name;
        }
        EXPECT_EQ(edit.removedTokens.contains(link), row.removes) << row.name;
    }
}

TEST_F(TSComposeTextRulesTest, LinksJoinWithSpacingAndLeaveEveryOccurrence)
{
    // A blank follows the link even in an empty text, so that the next typed word does not run
    // into it.
    EXPECT_EQ(TSComposeTextRules::textByAppendingLink(QString(), QStringLiteral("L")), QStringLiteral("L "));
    EXPECT_EQ(TSComposeTextRules::textByAppendingLink(QStringLiteral("hi"), QStringLiteral("L")),
        QStringLiteral("hi L "));
    // The line break already parts the link from the text, so no blank is put before it.
    EXPECT_EQ(TSComposeTextRules::textByAppendingLink(QStringLiteral("hi\n"), QStringLiteral("L")),
        QStringLiteral("hi\nL "));
    // Both links go, and so do the blanks they leave at either end.
    EXPECT_EQ(TSComposeTextRules::textByRemovingLink(QStringLiteral(" L hi L "), QStringLiteral("L")),
        QStringLiteral("hi"));
}

TEST_F(TSComposeTextRulesTest, SendingAndAccountSwitches)
{
    const auto share = TSSocialRequestTypeShareWithComment;
    // An empty text may be sent only as a share to facebook; the same share to twitter and a reply
    // on facebook both need words.
    EXPECT_TRUE(TSComposeTextRules::textQualifiesForSending(QString(), QStringLiteral("facebook"), share));
    EXPECT_FALSE(TSComposeTextRules::textQualifiesForSending(QString(), QStringLiteral("twitter"), share));
    EXPECT_FALSE(TSComposeTextRules::textQualifiesForSending(
        QString(141, QLatin1Char('x')), QStringLiteral("twitter"), TSSocialRequestTypeCompose));
    EXPECT_FALSE(TSComposeTextRules::textQualifiesForSending(
        QString(), QStringLiteral("facebook"), TSSocialRequestTypeReply));

    // The arguments are the present text, the old account's default, the new account's default,
    // the new service, the request type and the item's link. The text counts as untouched when it
    // equals the old default.
    const QString url = QStringLiteral("https://example.com/story");
    // Untouched text follows the account's default.
    EXPECT_EQ(TSComposeTextRules::textAfterAccountSwitch(QStringLiteral("old default"),
                  QStringLiteral("old default"), QStringLiteral("new"), "facebook", share, url),
        QStringLiteral("new"));
    // Touched text gains the link moving to twitter in a share, and stays otherwise.
    EXPECT_EQ(TSComposeTextRules::textAfterAccountSwitch(
                  QStringLiteral("nice read"), QString(), QString(), QStringLiteral("twitter"), share, url),
        QStringLiteral("nice read ") + url + QStringLiteral(" "));
    // The same touched text and link as above; only the service differs, and the link stays out.
    EXPECT_EQ(TSComposeTextRules::textAfterAccountSwitch(
                  QStringLiteral("nice read"), QString(), QString(), QStringLiteral("facebook"), share, url),
        QStringLiteral("nice read"));
}

} // namespace
