/*
 * Checks the texts TSAttributionController composes: the shared-by line, the flipped-by sentence
 * as plain and as linked text, and the status text with its web links taken out. Most flipped-by
 * tests start from one chain, Bo's flip of Ana's flip, and vary the feed being read, the author
 * item already shown and the commentary. The expected link ranges are computed from the sentence
 * itself, so the exact sentence is asserted before them.
 */
#include "AttributionTestSupport.h"

#include "foundation/TSColorPalette.h"
#include "items/TSAttributionController.h"
#include "layout/text/TSAttributedText.h"

using namespace attributiontest;

namespace {

const QString kAttributionTextsTessary = QStringLiteral("tessary");
const QString kAttributionTextsTwitter = QStringLiteral("twitter");

} // namespace

class AttributionTexts : public AttributionTest {
protected:
    void TearDown() override
    {
        // The provider is static and may hold a lambda that captured this fixture. It has to go
        // before the fixture is destroyed, or a later test could call into a dead object.
        TSAttributionController::setCommentaryProvider(nullptr);
        AttributionTest::TearDown();
    }

    // Bo's flip (remote id "f2/x") into "Cooking" of Ana's flip into "Gardens".
    void makeFlipOfFlip()
    {
        earlier = update("f1", kAttributionTextsTessary, "ana", "Ana");
        earlier->setSectionLinks({ magazine(QStringLiteral("mag/gardens"), QStringLiteral("Gardens")) });
        // The slash in the identifier is there for the link tests, which expect it escaped as
        // "f2%2Fx".
        later = update("f2/x", kAttributionTextsTessary, "bo", "Bo");
        later->setSectionLinks({ magazine(QStringLiteral("mag/cooking"), QStringLiteral("Cooking")) });
        // Neither flip refers to an article; the tests hand the flips to the controller directly.
        later->setOriginalFlipItem(earlier);
    }

    static QString text(const char* utf8) { return QString::fromUtf8(utf8); }

    // Both are null until makeFlipOfFlip() has run, so a test must call it first.
    std::shared_ptr<TSStatusUpdate> earlier;
    std::shared_ptr<TSStatusUpdate> later;
};

TEST_F(AttributionTexts, SharedByString)
{
    auto tweet = update("tw", kAttributionTextsTwitter, "ana", "Ana");
    auto flip = update("f", kAttributionTextsTessary, "bo", "Bo");
    // Its service hides the prefix, so the result is the bare name, with or without a flipper.
    auto quiet = update("q", QStringLiteral("quiet"), "cy", "Cy");
    // The catalogue has no such service, and the text falls back to the ordinary "Shared by".
    auto unknown = update("u", QStringLiteral("elsewhere"), "di", "Di");
    // With neither a display name nor a username the whole text is empty, rather than a prefix
    // without a name.
    auto nameless = update("n", kAttributionTextsTwitter, "x", QString());
    auto linked = article("a");
    auto author = std::make_shared<TSSectionLink>();
    author->setType(kTSSectionLinkTypeAuthor);
    author->setIdentifier(QStringLiteral("author/1"));
    author->setDisplayName(QStringLiteral("The Daily"));
    linked->setSectionLinks({ author });
    // The own service alone does not bring "Flipped by": the flip on the same service gets it,
    // this article does not.
    linked->setServiceName(kAttributionTextsTessary);

    struct Row {
        std::shared_ptr<TSItem> item;
        // A flipper turns "Shared by" into "Originally from", because the item shown is then the
        // source and not the sharer.
        std::shared_ptr<TSItem> flippedBy;
        const char* expected;
    };
    for (const Row& row : std::vector<Row> {
             { tweet, nullptr, "Shared by Ana" },
             { tweet, flip, "Originally from Ana" },
             { flip, nullptr, "Flipped by Bo" },
             { quiet, nullptr, "Cy" },
             { quiet, flip, "Cy" },
             { unknown, nullptr, "Shared by Di" },
             { nameless, flip, "" },
             // Not a status update: the author link's name, never "flipped by".
             { linked, nullptr, "Shared by The Daily" },
         }) {
        SCOPED_TRACE(row.expected);
        EXPECT_EQ(TSAttributionController::sharedByAuthorStringForItem(row.item, row.flippedBy),
            QString::fromUtf8(row.expected));
    }
}

TEST_F(AttributionTexts, FlippedBySentenceNamesMagazines)
{
    makeFlipOfFlip();
    const auto news = feed("news");
    const auto cooking = feed("mag/cooking");
    struct Row {
        std::shared_ptr<TSFeed> feed;
        std::shared_ptr<TSItem> authorItem;
        const char* expected;
    };
    // The two inputs cut the sentence independently. Reading Cooking drops "into Cooking", Ana's
    // flip as the author item drops "from Gardens", and both together leave "Flipped by Bo".
    for (const Row& row : std::vector<Row> {
             { news, nullptr, "Flipped by Bo into Cooking from Gardens" },
             // The author line already names the earlier flipper.
             { news, earlier, "Flipped by Bo into Cooking" },
             // Reading the magazine it went into.
             { cooking, nullptr, "Flipped by Bo from Gardens" },
             { cooking, earlier, "Flipped by Bo" },
         }) {
        SCOPED_TRACE(row.expected);
        EXPECT_EQ(
            TSAttributionController::flippedByFullTextForFlippedByItem(later, row.authorItem, *row.feed),
            QString::fromUtf8(row.expected));
    }
}

TEST_F(AttributionTexts, EarlierFlipNamedOnlyWhenOnOwnServiceByAnotherAuthor)
{
    makeFlipOfFlip();
    EXPECT_TRUE(TSAttributionController::shouldShowOriginalFlipForFlippedByItem(later, nullptr));
    // Now both flips have the same author. Each step below breaks one condition and first restores
    // the one before, so every false answer has a single cause.
    earlier->author()->setIdentifier(QStringLiteral("bo"));
    EXPECT_FALSE(TSAttributionController::shouldShowOriginalFlipForFlippedByItem(later, nullptr));
    earlier->author()->setIdentifier(QStringLiteral("ana"));
    earlier->setServiceName(kAttributionTextsTwitter);
    EXPECT_FALSE(TSAttributionController::shouldShowOriginalFlipForFlippedByItem(later, nullptr));
    earlier->setServiceName(kAttributionTextsTessary);
    // Service and author qualify again, but without a magazine link there is no magazine to name.
    earlier->setSectionLinks({});
    EXPECT_FALSE(TSAttributionController::shouldShowOriginalFlipForFlippedByItem(later, nullptr));
}

TEST_F(AttributionTexts, FlippedBySentenceEndsWithCommentary)
{
    makeFlipOfFlip();
    // Answers only for the later flip, so the expected text also shows that the commentary is
    // asked for that item and not for the earlier one.
    TSAttributionController::setCommentaryProvider([this](const std::shared_ptr<TSItem>& item) {
        return item == later ? QStringLiteral("3 likes") : QString();
    });
    EXPECT_EQ(TSAttributionController::flippedByFullTextForFlippedByItem(later, earlier, *feed("news")),
        text("Flipped by Bo into Cooking • 3 likes"));
}

TEST_F(AttributionTexts, FlippedByAttributedStringLinks)
{
    makeFlipOfFlip();
    const auto font = platform::Font::systemFont(12);
    const platform::Color grey = platform::Color::rgb(0.4f, 0.4f, 0.4f);
    const auto attributed = TSAttributionController::flippedByAttributedStringForFlippedByItem(
        later, nullptr, *feed("news"), font, grey, false);
    ASSERT_NE(attributed, nullptr);
    const QString sentence = attributed->string();
    // The positions below depend on this exact sentence; if a name were missing, indexOf would
    // give -1.
    ASSERT_EQ(sentence, QStringLiteral("Flipped by Bo into Cooking from Gardens"));
    EXPECT_EQ(attributed->lineBreakMode(), platform::LineBreakMode::CharWrap);

    // "Flipped by Bo into " has 19 characters, so Cooking covers 19 to 25. After " from " Gardens
    // starts at 32.
    const int cooking = int(sentence.indexOf(QStringLiteral("Cooking")));
    const int gardens = int(sentence.indexOf(QStringLiteral("Gardens")));
    TSAttributedText::URLsForRanges expected;
    // The commentary link covers the 19 characters before Cooking. The slash is escaped so that
    // the identifier stays one path segment.
    expected[{ 0, cooking }] = QStringLiteral("tessary://showCommentary/f2%2Fx");
    expected[{ cooking, 7 }] = later->magazineSectionLink()->showSectionURLString();
    expected[{ gardens, 7 }] = earlier->magazineSectionLink()->showSectionURLString();
    // Comparing the whole map also proves that nothing else is linked, such as the " from "
    // between the two names.
    EXPECT_EQ(attributed->urlsForRanges(), expected);
    const auto colorAt = [&](int location) {
        return std::get<platform::Color>(attributed->valueAtLocation(location, kTSTextColorAttributeName));
    };
    // The start of the sentence is a link too, yet it keeps the colour passed in; only the
    // magazine names take the link colour.
    EXPECT_EQ(colorAt(0), grey);
    EXPECT_EQ(colorAt(cooking), TSColorPalette::tessaryLinkColor());
    EXPECT_EQ(colorAt(gardens), TSColorPalette::tessaryLinkColor());

    // The same call with the last argument true, which switches the magazine names to the bright
    // link colour.
    const auto translucent = TSAttributionController::flippedByAttributedStringForFlippedByItem(
        later, nullptr, *feed("news"), font, grey, true);
    EXPECT_EQ(std::get<platform::Color>(translucent->valueAtLocation(cooking, kTSTextColorAttributeName)),
        TSColorPalette::tessaryLinkBrightColor());
}

TEST_F(AttributionTexts, MagazineBeingReadIsNotLinked)
{
    makeFlipOfFlip();
    const auto attributed = TSAttributionController::flippedByAttributedStringForFlippedByItem(later, earlier,
        *feed("mag/cooking"), platform::Font::systemFont(12), platform::Color::rgb(0, 0, 0), false);
    ASSERT_NE(attributed, nullptr);
    TSAttributedText::URLsForRanges expected;
    // Both magazine names are left out, so the sentence is "Flipped by Bo" and the commentary link
    // covers all 13 characters.
    expected[{ 0, int(attributed->string().length()) }] = QStringLiteral("tessary://showCommentary/f2%2Fx");
    EXPECT_EQ(attributed->urlsForRanges(), expected);
}

TEST_F(AttributionTexts, WebLinksStrippedFromStatusText)
{
    struct Row {
        const char* text;
        const char* expected;
    };
    // A link at the end disappears, one inside the text becomes "…", and the rest is trimmed. The
    // rows also fix where a link stops: "Foo_(bar)" belongs to it, a bracket after a space does
    // not, and the Chinese text following directly ends it.
    for (const Row& row : std::vector<Row> {
             { "Worth reading http://example.com/story", "Worth reading" },
             // One character after the link still counts as its end; more make it a link inside.
             { "Worth reading https://example.com/story?id=4 ", "Worth reading" },
             { "Worth reading https://example.com/story?id=4  ", "Worth reading …" },
             { "See http://a.example/x and www.b.example/y for more", "See … and … for more" },
             { "Look: https://example.com/a (via Ana)", "Look: … (via Ana)" },
             { "Wiki http://en.example.org/wiki/Foo_(bar) is good", "Wiki … is good" },
             { "好文章http://t.example/abc推荐", "好文章…推荐" },
             { "No links here.", "No links here." },
             { "  padded  ", "padded" },
         }) {
        SCOPED_TRACE(row.text);
        auto status = update("s", kAttributionTextsTwitter, "ana", "Ana");
        status->setText(QString::fromUtf8(row.text));
        EXPECT_EQ(TSAttributionController::authorTextForItem(status), QString::fromUtf8(row.expected));
    }
}

TEST_F(AttributionTexts, StatusTextRepeatingTheTitleIsHidden)
{
    auto a = article("a", QStringLiteral("The Quick Brown Fox Jumps Over The Lazy Dog"));
    auto status = update("s", kAttributionTextsTwitter, "ana", "Ana");
    // Once the link is stripped, this agrees with the title up to "jumps " if case is ignored,
    // then differs: "far" against "over". A long enough common beginning hides the text; the whole
    // need not match.
    status->setText(QStringLiteral("the quick brown fox JUMPS far http://x.example/1"));
    // The title belongs to the article, which is not passed to authorTextForItem, so the status
    // has to be linked to it.
    refer(a, status);
    EXPECT_EQ(TSAttributionController::authorTextForItem(status), QStringLiteral(""));
    // False switches off only the comparison with the title; the web link is still removed.
    EXPECT_EQ(TSAttributionController::authorTextForItem(status, false),
        QStringLiteral("the quick brown fox JUMPS far"));

    auto other = update("t", kAttributionTextsTwitter, "ana", "Ana");
    // Contains the title's words, but after other text. Only a repetition at the start hides the
    // status, so this one is kept whole.
    other->setText(QStringLiteral("Read this: the quick brown fox"));
    refer(a, other);
    EXPECT_EQ(
        TSAttributionController::authorTextForItem(other), QStringLiteral("Read this: the quick brown fox"));
}

TEST_F(AttributionTexts, OnlyStatusUpdatesHaveAuthorText)
{
    // The article has a title, but that does not stand in for author text: the answer is a null
    // string.
    EXPECT_TRUE(TSAttributionController::authorTextForItem(article("a", QStringLiteral("Title"))).isNull());
    EXPECT_TRUE(TSAttributionController::authorTextForItem(nullptr).isNull());
}

// A magazine name that the sentence does not name, or that the commentary repeats, links only where
// the sentence names that magazine.
TEST_F(AttributionTexts, MagazineLinksOnlyWhereTheSentenceNamesThem)
{
    makeFlipOfFlip();
    // Both names are chosen to occur elsewhere in the sentence: "likes" again in the commentary,
    // and "Bo" as the flipper's name. Linking by a plain search for the names would hit the wrong
    // places.
    later->setSectionLinks({ magazine(QStringLiteral("mag/likes"), QStringLiteral("likes")) });
    earlier->setSectionLinks({ magazine(QStringLiteral("mag/bo"), QStringLiteral("Bo")) });
    TSAttributionController::setCommentaryProvider(
        [](const std::shared_ptr<TSItem>&) { return QStringLiteral("3 likes"); });
    // The author line names the earlier flipper, so the sentence leaves out the earlier magazine.
    const auto attributed = TSAttributionController::flippedByAttributedStringForFlippedByItem(
        later, earlier, *feed("news"), platform::Font::systemFont(12), platform::Color::rgb(0, 0, 0), false);
    ASSERT_NE(attributed, nullptr);
    const QString sentence = attributed->string();
    ASSERT_EQ(sentence, text("Flipped by Bo into likes • 3 likes"));
    // Finds the first "likes", at 19, which is the magazine; the one in the commentary starts at
    // 29.
    const int likes = int(sentence.indexOf(QStringLiteral("likes")));
    TSAttributedText::URLsForRanges expected;
    expected[{ 0, likes }] = QStringLiteral("tessary://showCommentary/f2%2Fx");
    expected[{ likes, 5 }] = later->magazineSectionLink()->showSectionURLString();
    // The full comparison shows that neither "Bo" at 11 nor the second "likes" received a magazine
    // link.
    EXPECT_EQ(attributed->urlsForRanges(), expected);
}
