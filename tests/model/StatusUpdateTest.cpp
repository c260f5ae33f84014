/*
 * Checks how TSStatusUpdate is read from service dictionaries and written back, and how its text
 * turns into plain text, HTML, mentions and attributed strings. A status read from the service has
 * its text decoded once; its written form is read again without decoding, so a round trip changes
 * nothing. Other tests set the text directly on a local object where no dictionary is needed. Some
 * lean on shared state: the signed-in user and accounts, a FakeTextEngine that stands in while it
 * is in scope, and the ShowStatusUpdates default.
 */
#include "TextItemTestSupport.h"

#include "model/TSStatusUpdate.h"
#include "platform/base/UserDefaults.h"

using namespace modeltest;
using platform::Value;

namespace {

class StatusUpdateTest : public TextItemTest { };

TEST_F(StatusUpdateTest, ServiceFormAndWrittenFormRoundTrip)
{
    testsupport::ExpectAssertions unknownType; // logs the reply of an unknown type
    // The text is escaped twice on purpose: one decoding turns "&amp;amp;" into "&amp;", and a
    // second would leave a bare "&" and give itself away.
    const auto update = build<TSStatusUpdate>(R"({
        "type": "status", "id": "s-1", "service": "social",
        "text": "Fish &amp;amp; chips", "isTextHTML": false, "inReplyToID": 41,
        "inReplyToStatusUpdates": [ {"type": "status", "id": "s-0", "text": "Lunch?"}, {"type": "nope"}, 7 ]
    })");
    ASSERT_TRUE(update);
    // Decoded once when read from the service.
    EXPECT_EQ(update->text(), "Fish &amp; chips");
    EXPECT_EQ(update->inReplyToRemoteID(), "41");
    EXPECT_TRUE(update->isReply());
    // Of the three entries only "s-0" is kept. The unknown type "nope" and the number 7 give no
    // status and are left out without spoiling the rest.
    ASSERT_EQ(update->inReplyToStatusUpdates().size(), 1u);
    EXPECT_EQ(update->contentTitle(), "Fish &amp; chips");

    const Value written = Value(update->dictionaryValueIncludingAllReferredByItems(true));
    EXPECT_EQ(written["type"].toString(), "status");
    EXPECT_EQ(written["plainText"].toString(), "Fish &amp; chips");
    // A false flag is not written at all, so a reader has to take its absence for plain text.
    EXPECT_FALSE(written.contains("isTextHTML"));
    EXPECT_EQ(written["inReplyToStatusUpdates"].at(0)["text"].toString(), "Lunch?");

    // The written form is not decoded a second time.
    const auto copy = writtenRoundTrip<TSStatusUpdate>(*update);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->text(), "Fish &amp; chips");
    EXPECT_EQ(copy->inReplyToRemoteID(), "41");
    EXPECT_TRUE(copy->isEqual(*update));
    ASSERT_EQ(copy->inReplyToStatusUpdates().size(), 1u);
    EXPECT_EQ(std::static_pointer_cast<TSStatusUpdate>(copy->inReplyToStatusUpdates()[0])->text(), "Lunch?");
    // Writing the copy gives the very dictionary it was read from, so repeated saving and loading
    // cannot drift.
    EXPECT_EQ(Value(copy->dictionaryValueIncludingAllReferredByItems(true)), written);
}

TEST_F(StatusUpdateTest, HTMLTextGivesItsPlainTextOnceAndKeepsIt)
{
    const auto update = build<TSStatusUpdate>(
        R"({"type":"status","id":"s","text":"<b>Big</b> news<br>today","isTextHTML":true,"plainText":""})");
    ASSERT_TRUE(update);
    // Tags go and "<br>" becomes a line break. The result is worked out on the first call and then
    // kept, so the setText below changes the HTML but not the plain text.
    EXPECT_EQ(update->plainText(), "Big news\ntoday");
    update->setText(QStringLiteral("changed"));
    EXPECT_EQ(update->plainText(), "Big news\ntoday");
    EXPECT_EQ(update->htmlText(), "changed");

    const auto copy = writtenRoundTrip<TSStatusUpdate>(*update);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->isTextHTML());
    // At this point the text is "changed", so "Big news" can only have come from the written
    // plainText and was not derived from the text again.
    EXPECT_EQ(copy->plainText(), "Big news\ntoday");
}

TEST_F(StatusUpdateTest, RepliesAlreadyHeldAreKept)
{
    const auto update = build<TSStatusUpdate>(
        R"({"type":"status","id":"s","text":"x","inReplyToStatusUpdates":[{"type":"status","id":"a","text":"A"}]})");
    ASSERT_TRUE(update);
    // The new text "y" is taken over, but a list of replies already held is not replaced, so "a"
    // stays and "b" is ignored.
    update->updateWithDictionary(json(
        R"({"type":"status","id":"s","text":"y","inReplyToStatusUpdates":[{"type":"status","id":"b","text":"B"}]})"));
    EXPECT_EQ(update->text(), "y");
    ASSERT_EQ(update->inReplyToStatusUpdates().size(), 1u);
    EXPECT_EQ(update->inReplyToStatusUpdates()[0]->remoteID(), "a");
    // Holding earlier statuses does not make a reply; this one was given no inReplyToID, unlike
    // the status in the first test.
    EXPECT_FALSE(update->isReply());
}

TEST_F(StatusUpdateTest, MentionsAreNamesAfterAnAtSignThatStartsAWord)
{
    struct Case {
        const char* text;
        QStringList names;
    };
    // Names come out in lower case, in text order and with repeats kept. An at sign after a
    // letter, as in an e-mail address, starts no mention, while one after a bracket does. The
    // comma ends "bob_2" but the underscore does not.
    const Case cases[] = {
        { "@Ana and @bob_2, hi", { "ana", "bob_2" } },
        { "mail me: jo@example.com", {} },
        { "(@Cy) @cy again", { "cy", "cy" } },
        { "no mentions", {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TSStatusUpdate update;
        update.setText(QString::fromUtf8(c.text));
        EXPECT_EQ(update.mentionedUsernames(), c.names) << c.text;
    }
}

TEST_F(StatusUpdateTest, MentioningTheCurrentUserNeedsAnAccountOnTheItemsService)
{
    const auto update
        = build<TSStatusUpdate>(R"({"type":"status","id":"s","service":"social","text":"hey @JO"})");
    ASSERT_TRUE(update);
    // Three steps: a user without accounts, one with an account on another service, and one with
    // an account on the item's own service "social". Only the last can match, and "@JO" matches
    // the screen name "jo" whatever its case.
    auto user = signIn(7);
    EXPECT_FALSE(update->doesMentionCurrentUser());

    auto other = std::make_shared<FakeAccount>();
    other->service_ = QStringLiteral("elsewhere");
    user->accounts[QStringLiteral("elsewhere")] = other;
    EXPECT_FALSE(update->doesMentionCurrentUser());

    auto account = std::make_shared<FakeAccount>(); // screen name "jo"
    account->service_ = QStringLiteral("social");
    user->accounts[QStringLiteral("social")] = account;
    EXPECT_TRUE(update->doesMentionCurrentUser());
}

TEST_F(StatusUpdateTest, PlainTextLinksBecomeAnchorsAroundTheirOwnWords)
{
    const auto update = build<TSStatusUpdate>(R"({"type":"status","id":"s",
        "text":"Read https://a.example/x?y=1&z=2 and ask Ana Lee at www.b.example now",
        "sectionLinks":[{"type":"textLink","remoteid":"tessary/user%2F9","title":"Ana Lee","referringText":"Ana Lee"}]})");
    ASSERT_TRUE(update);
    const QString html = update->htmlText();
    EXPECT_EQ(html.count(QStringLiteral("<a href=")), 3) << html.toStdString();
    EXPECT_TRUE(html.startsWith(
        QStringLiteral("Read <a href=\"https://a.example/x?y=1&amp;z=2\" "
                       "style=\"text-decoration:none;\">https://a.example/x?y=1&amp;z=2</a> and ask ")))
        << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("<a href=\"tessary://showSection/")));
    EXPECT_TRUE(html.contains(QStringLiteral("\">Ana Lee</a> at ")));
    EXPECT_TRUE(html.endsWith(QStringLiteral(
        "<a href=\"http://www.b.example\" style=\"text-decoration:none;\">www.b.example</a> now")))
        << html.toStdString();
}

// The text and the addresses come from the network: neither may add markup of its own.
TEST_F(StatusUpdateTest, HostileTextAndAddressesStayText)
{
    TSStatusUpdate update;
    update.setText(QStringLiteral("<script>alert(1)</script> https://evil.example/\"onmouseover=alert(2)// "
                                  "ok https://fine.example/'x"));
    const QString html = update.htmlText();
    EXPECT_FALSE(html.contains(QStringLiteral("<script")));
    EXPECT_FALSE(html.contains(QStringLiteral("\"onmouseover")));
    EXPECT_FALSE(html.contains(u'\''));
    // The address with a double quote in it gets no anchor: the text runs straight on to "&quot;".
    EXPECT_TRUE(
        html.startsWith(QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt; https://evil.example/&quot;")))
        << html.toStdString();
    // An apostrophe does not prevent the link but must be escaped inside the href. Either spelling
    // of the entity is accepted.
    EXPECT_TRUE(html.contains(QStringLiteral("<a href=\"https://fine.example/&#39;x\""))
        || html.contains(QStringLiteral("<a href=\"https://fine.example/&apos;x\"")))
        << html.toStdString();
}

TEST_F(StatusUpdateTest, AttributedTextComesFromTheTextEngine)
{
    TSStatusUpdate update;
    update.setText(QStringLiteral("see https://a.example"));
    // Plain text without a font gives no string. For HTML the font may be null, as the last part
    // of this test shows.
    EXPECT_FALSE(update.textAttributedStringWithFont(nullptr, platform::Color(), platform::Color()));

    FakeTextEngine engine;
    const auto font = platform::Font::systemFont(14);
    const auto plain = FakeTextEngine::fake(
        update.textAttributedStringWithFont(font, platform::Color(), platform::Color()));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->madeFrom, "urls");
    // "see " takes 4 characters and the address 17, so the link starts at 4 with length 17.
    // Together they make the 21 characters that one single font has to cover.
    EXPECT_EQ(plain->urls, (TSURLsForRanges { { { 4, 17 }, QStringLiteral("https://a.example") } }));
    EXPECT_EQ(plain->fontsOver(platform::Range(0, 21)).size(), 1u);

    update.setTextHTML(true);
    const auto html = FakeTextEngine::fake(
        update.textAttributedStringWithFont(nullptr, platform::Color(), platform::Color()));
    ASSERT_TRUE(html);
    EXPECT_EQ(html->madeFrom, "html");
    // No attributes are laid over a string made from HTML, unlike the plain one, which gets the
    // font.
    EXPECT_TRUE(html->attributes.empty());
}

} // namespace

namespace {

// The feed's own rule for status updates shown at the top level, with the real class.
TEST_F(StatusUpdateTest, TopLevelUpdatesNeedTextOfTheirOwnOrOfTheirOriginal)
{
    auto defaults = platform::UserDefaults::standard();
    // Switched on explicitly, so that the results below depend on the text alone.
    defaults->setBool(QStringLiteral("ShowStatusUpdates"), true);
    const auto topLevel = [](const char* text) { return TSItemFactory::itemFromFeedDictionary(json(text)); };

    EXPECT_TRUE(topLevel(R"({"type":"status","id":"a","text":"hello"})"));
    EXPECT_TRUE(topLevel(
        R"({"type":"status","id":"b","text":"","original":{"type":"status","id":"o","text":"first"}})"));
    // Differs from "b" only in the text of the original: "first" was enough to show the outer
    // status, and here nothing is left to show.
    EXPECT_FALSE(
        topLevel(R"({"type":"status","id":"c","text":"","original":{"type":"status","id":"o","text":""}})"));

    defaults->setBool(QStringLiteral("ShowStatusUpdates"), false);
    EXPECT_FALSE(topLevel(R"({"type":"status","id":"a","text":"hello"})"));
    // With false as second argument the top-level rule does not apply, so the same status is built
    // although the setting is off.
    EXPECT_TRUE(
        TSItemFactory::itemFromFeedDictionary(json(R"({"type":"status","id":"a","text":"hello"})"), false));
    // The standard defaults are shared, and a value left behind could reach later tests. The
    // checks above are all EXPECTs, which do not leave the test early, so a failed one does not
    // skip this line.
    defaults->removeObjectForKey(QStringLiteral("ShowStatusUpdates"));
}

} // namespace
