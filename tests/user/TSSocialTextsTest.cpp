/*
 * Checks the static text helpers of TSSocialController: cutting to a limit, joining a title and a
 * link, the starting texts for replies and retweets, the placeholders and the credit line for a
 * picture. The tests call a helper and compare the returned string; no request is sent. Who counts
 * as an item's author is decided by attribution rules shared across the program, so the fixture
 * installs its own rules before a test and removes them afterwards.
 */
#include "SocialTestSupport.h"

#include "model/TSAttributionRules.h"
#include "model/TSSectionLink.h"
#include "model/TSStatusUpdate.h"

using namespace socialtest;

namespace {

// Shows every item as written by itself.
class SelfAuthorRules : public TSAttributionRules {
public:
    std::shared_ptr<TSItem> displayedFlippedByItemForItem(
        const std::shared_ptr<TSItem>&, const TSFeed&) const override
    {
        return nullptr;
    }
    std::shared_ptr<TSItem> displayedAuthorItemForItem(
        const std::shared_ptr<TSItem>& item, const TSFeed&, bool) const override
    {
        // Answering the item itself makes the names in the texts come from the author the test
        // gave it.
        return item;
    }
    // Left null on purpose: the credit test still finds its display name, which the text takes
    // from the author item.
    QString displayedAuthorNameForItem(const std::shared_ptr<TSItem>&) const override { return QString(); }
};

const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two UTF-16 units

} // namespace

class SocialTextsTest : public SocialTest {
protected:
    void SetUp() override
    {
        SocialTest::SetUp();
        TSAttributionRules::setShared(std::make_shared<SelfAuthorRules>());
    }
    void TearDown() override
    {
        // The rules are shared, so they are taken out before the base fixture is torn down and do
        // not reach other tests.
        TSAttributionRules::setShared(nullptr);
        SocialTest::TearDown();
    }
    // The identifier is made from the author, so two tweets by one author in the same test would
    // share it.
    static std::shared_ptr<TSStatusUpdate> tweet(const QString& author, const QString& text)
    {
        auto update = std::make_shared<TSStatusUpdate>();
        update->setRemoteID(QStringLiteral("t-") + author);
        update->setServiceName(QStringLiteral("twitter"));
        update->setText(text);
        auto person = std::make_shared<TSAuthor>();
        person->setUsername(author);
        update->setAuthor(person);
        return update;
    }
    static std::shared_ptr<TSSectionLink> mention(const QString& text)
    {
        auto link = std::make_shared<TSSectionLink>();
        link->setType(kTSSectionLinkTypeText);
        link->setReferringText(text);
        return link;
    }
};

TEST_F(SocialTextsTest, TruncationKeepsWithinTheLimitAndWholeCharacters)
{
    struct Row {
        const char* name;
        QString text;
        std::int32_t limit;
        QString expected;
    };
    const QString ellipsis(QChar(0x2026));
    // Sizes are in UTF-16 units and include the ellipsis. "ab", the emoji and "cd" make 6 units. A
    // limit of 4 leaves 3 for text, the third would be half the emoji, so the result goes back to
    // "ab" and the ellipsis. A limit of 5 leaves 4, and the emoji fits whole.
    const std::vector<Row> rows {
        { "short enough", QStringLiteral("abc"), 3, QStringLiteral("abc") },
        { "cut with an ellipsis", QStringLiteral("abcdef"), 4, QStringLiteral("abc") + ellipsis },
        { "limit one", QStringLiteral("abc"), 1, ellipsis },
        { "limit zero leaves it", QStringLiteral("abc"), 0, QStringLiteral("abc") },
        { "negative limit leaves it", QStringLiteral("abc"), -5, QStringLiteral("abc") },
        { "never half an emoji", QStringLiteral("ab") + kEmoji + QStringLiteral("cd"), 4,
            QStringLiteral("ab") + ellipsis },
        { "a whole emoji fits", QStringLiteral("ab") + kEmoji + QStringLiteral("cd"), 5,
            QStringLiteral("ab") + kEmoji + ellipsis },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString result = TSSocialController::truncateTextIfNeeded(row.text, row.limit);
        EXPECT_EQ(result, row.expected);
        // Zero and negative limits mean that nothing is cut, so the size is compared for positive
        // limits alone.
        if (row.limit > 0) {
            EXPECT_LE(result.size(), row.limit);
        }
        EXPECT_FALSE(!result.isEmpty() && result.back().isHighSurrogate());
    }
}

TEST_F(SocialTextsTest, TitleAndLinkShareTheServicesLimit)
{
    // A link counts as this many characters, however long it really is.
    platform::UserDefaults::standard()->setObject(
        QStringLiteral("ShortenedURLCharacterCount"), platform::Value(23));
    const QString url
        = QStringLiteral("https://news.example/a/very/long/address/that/counts/as/twenty-three");
    const QString title(130, QLatin1Char('t'));
    const QString text = TSSocialController::combinedTextForTitle(title, url, 140);
    // From 140 go 23 for the link and 1 for the space, which leaves 116: 115 letters and the
    // ellipsis. The link itself is not cut.
    EXPECT_EQ(text, QString(115, QLatin1Char('t')) + QChar(0x2026) + QLatin1Char(' ') + url);
    // Without a limit nothing is cut.
    EXPECT_EQ(
        TSSocialController::combinedTextForTitle(title, url, INT32_MAX), title + QLatin1Char(' ') + url);
    // Without a title there is no leading space either.
    EXPECT_EQ(TSSocialController::combinedTextForTitle(QString(), url, 140), url);
    EXPECT_EQ(TSSocialController::combinedTextForTitle(QString(), QString(), 140), QString());
}

TEST_F(SocialTextsTest, RepliesOnTwitterAddressTheOthersOnce)
{
    // The names come from the author and the linked mentions, not from the text: @bob is written
    // there but has no link, so he is not addressed. @Ann is already there as the author, the bare
    // @ names nobody, and @Cid is added.
    auto update = tweet(QStringLiteral("Ann"), QStringLiteral("hi @bob and @Ann"));
    update->setSectionLinks({ mention(QStringLiteral("@TWITTER42")), mention(QStringLiteral("@Ann")),
        mention(QStringLiteral("@Cid")), mention(QStringLiteral("@")) });
    // The user's own screen name is "twitter42": it is left out, whatever its case.
    EXPECT_EQ(TSSocialController::defaultReplyTextForItem(update, QString()), QStringLiteral("@Ann @Cid "));

    // No author and no mentions: a single space is what remains, whereas an item from another
    // service gives an empty string.
    auto anonymous = tweet(QString(), QStringLiteral("no author"));
    EXPECT_EQ(TSSocialController::defaultReplyTextForItem(anonymous, QString()), QStringLiteral(" "));
    auto elsewhere = post(QStringLiteral("p1"), QStringLiteral("facebook"));
    EXPECT_EQ(TSSocialController::defaultReplyTextForItem(elsewhere, QString()), QString());
}

TEST_F(SocialTextsTest, TweetsAreRetweetedWithTheirAuthor)
{
    EXPECT_EQ(TSSocialController::defaultShareTextForItem(
                  tweet(QStringLiteral("ann"), QStringLiteral("so true")), QStringLiteral("twitter")),
        QStringLiteral("RT @ann: so true"));
    // The text already begins with a retweet mark, in lower case, so no second one is put in
    // front.
    EXPECT_EQ(TSSocialController::defaultShareTextForItem(
                  tweet(QStringLiteral("ann"), QStringLiteral("rt @bo: yes")), QStringLiteral("twitter")),
        QStringLiteral("rt @bo: yes"));
}

TEST_F(SocialTextsTest, Placeholders)
{
    EXPECT_EQ(TSSocialController::defaultPlaceholderTextForItem(
                  nullptr, QStringLiteral("twitter"), TSSocialRequestTypeReply),
        QStringLiteral("Write a comment"));
    // Checked with isNull(), which is stricter than isEmpty(): for Twitter there is no placeholder
    // at all.
    EXPECT_TRUE(TSSocialController::defaultPlaceholderTextForItem(
        nullptr, QStringLiteral("twitter"), TSSocialRequestTypeShareWithComment)
                    .isNull());
    EXPECT_EQ(TSSocialController::defaultPlaceholderTextForItem(
                  nullptr, QStringLiteral("facebook"), TSSocialRequestTypeShareWithComment),
        QStringLiteral("Say something about this"));
}

TEST_F(SocialTextsTest, TheAuthorCreditIsFormattedSafely)
{
    auto picture = post(QStringLiteral("pic"));
    // The name contains format markers. It must be put in as plain text, since a second formatting
    // pass over the result could replace them.
    picture->author()->setDisplayName(QStringLiteral("%@ %n Ann"));
    const QString text = TSSocialController::authorAttributionShareTextForItem(picture);
    EXPECT_EQ(text, QStringLiteral("Photo by %@ %n Ann https://news.example/pic"));
}
