/*
 * Checks a section link through the forms it can take: a dictionary, a copy, an archive and a
 * showSection URL that carries the link as JSON in its query. The tests cover the defaults of a
 * new link, the author object filled from the link's own keys, and the text range it refers to.
 * Reading a dictionary into an existing link tolerates values it does not know, whereas reading a
 * link from a URL refuses them and returns null.
 */
#include "ModelTestSupport.h"

#include "model/TSAuthor.h"

#include <QtCore/QUrl>

using namespace modeltest;
using platform::Value;

namespace {

class SectionLinkTest : public ModelTest { };

TEST_F(SectionLinkTest, NewLink)
{
    // A new link is a text link with no target and no text range. The written form names the type
    // but leaves out the target and the range, so that unset values are not mistaken for real
    // ones.
    const auto link = std::make_shared<TSSectionLink>();
    EXPECT_EQ(link->type(), kTSSectionLinkTypeText);
    EXPECT_EQ(link->targetType(), kTSSectionLinkTargetTypeNone);
    EXPECT_TRUE(link->referringTextRange().isNotFound());
    const Value written = link->dictionaryValue();
    EXPECT_EQ(written["type"].toString(), "textLink");
    EXPECT_FALSE(written.contains("linkType"));
    EXPECT_FALSE(written.contains("referringTextLoc"));
}

TEST_F(SectionLinkTest, AuthorLinkFillsItsAuthor)
{
    // Both title keys are present to show which wins: "title" gives the name, and "sectionTitle"
    // is passed over. The author gets its username, name, description and image from the same
    // dictionary.
    const auto link = TSModelObject::createWithDictionary<TSSectionLink>(
        json(R"({"type":"author","linkType":"user","username":"bo","title":"Bo B","sectionTitle":"Ignored",
                 "description":"About Bo","imageURL":"https://cdn.example/bo.jpg"})"));
    EXPECT_EQ(link->type(), kTSSectionLinkTypeAuthor);
    EXPECT_EQ(link->displayName(), "Bo B");
    EXPECT_EQ(link->author()->username(), "bo");
    EXPECT_EQ(link->author()->displayName(), "Bo B");
    EXPECT_EQ(link->author()->descriptionText(), "About Bo");
    EXPECT_TRUE(link->author()->image());
    EXPECT_EQ(link->feedType(), "profile");
    EXPECT_TRUE(link->canFollow());

    // An unknown target such as "nowhere" leaves the earlier one, user, in place and does not
    // reset it to none. The capital letter in "Author" does not cost the link its type either.
    link->updateWithDictionary(json(R"({"type":"Author","linkType":"nowhere"})"));
    EXPECT_EQ(link->type(), kTSSectionLinkTypeAuthor);
    EXPECT_EQ(link->targetType(), kTSSectionLinkTargetTypeUser);
}

TEST_F(SectionLinkTest, ReferringTextRange)
{
    const auto link = std::make_shared<TSSectionLink>();
    // A range needs exactly two numbers. Three are not cut down to the first two; the range stays
    // not found.
    link->updateWithDictionary(json(R"({"referringTextLoc":[1,2,3]})"));
    EXPECT_TRUE(link->referringTextRange().isNotFound());
    // The pair is a location and a length, not a start and an end: [4,7] covers seven characters
    // from position 4.
    link->updateWithDictionary(json(R"({"referringTextLoc":[4,7]})"));
    EXPECT_EQ(link->referringTextRange().location, 4);
    EXPECT_EQ(link->referringTextRange().length, 7);
    EXPECT_EQ(link->dictionaryValue()["referringTextLoc"], json(R"({"a":[4,7]})")["a"]);
}

TEST_F(SectionLinkTest, EveryFormRoundTrips)
{
    const Value dictionary = json(R"({"remoteid":"tessary/user%2F5","title":"Bo","service":"tessary",
        "type":"magazine","linkType":"contributor","sourceURL":"https://example/bo","referringText":"see @bo",
        "referringTextLoc":[4,3],"userid":"5","authorUsername":"bo"})");
    const auto link = TSModelObject::createWithDictionary<TSSectionLink>(dictionary);
    // The short URL is set before the dictionary is written. The copy has no short URL but writes
    // the same dictionary, so the short URL is not part of that form.
    link->setShortURLString("https://sho.rt/x");
    const Value written = link->dictionaryValue();

    const auto copy = link->copy();
    EXPECT_EQ(copy->dictionaryValue(), written);
    EXPECT_EQ(copy->type(), kTSSectionLinkTypeMagazine);
    EXPECT_EQ(copy->targetType(), kTSSectionLinkTargetTypeContributor);
    EXPECT_EQ(copy->referringText(), "see @bo");
    EXPECT_TRUE(copy->shortURLString().isNull());

    const auto restored = archiveRoundTrip<TSSectionLink>(*link);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->dictionaryValue(), written);
    EXPECT_EQ(restored->referringTextRange().location, 4);
}

TEST_F(SectionLinkTest, ArchiveWithoutRangeOrType)
{
    auto link = std::make_shared<TSSectionLink>();
    link->setIdentifier(QStringLiteral("x"));
    // None differs from the text type that a new link starts with, so an archive that skipped it
    // would restore the link as a text link.
    link->setType(kTSSectionLinkTypeNone);
    const auto restored = archiveRoundTrip<TSSectionLink>(*link);
    ASSERT_TRUE(restored);
    EXPECT_TRUE(restored->referringTextRange().isNotFound());
    EXPECT_EQ(restored->type(), kTSSectionLinkTypeNone);
}

TEST_F(SectionLinkTest, ShowSectionURLCarriesTheLink)
{
    // The identifier and the JSON cannot change where the link leads or what its query holds.
    const auto link = TSModelObject::createWithDictionary<TSSectionLink>(json(
        R"({"remoteid":"tessary/user%2F5?x=1#frag","type":"author","linkType":"user","title":"A & B"})"));
    // The identifier holds characters that mean something in a URL. The slash becomes %2F, the
    // percent sign of the existing %2F becomes %25 and so gives %252F, and the question mark and
    // hash become %3F and %23. Left as they are, they would start a query or a fragment early.
    const QString url = link->showSectionURLString();
    EXPECT_TRUE(url.startsWith("tessary://showSection/tessary%2Fuser%252F5%3Fx%3D1%23frag?sectionLinkJSON="))
        << url.toStdString();
    const auto parsed = TSSectionLink::sectionLinkFromURL(platform::URL(url));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->identifier(), link->identifier());
    EXPECT_EQ(parsed->type(), kTSSectionLinkTypeAuthor);
    EXPECT_EQ(parsed->targetType(), kTSSectionLinkTargetTypeUser);
    // The ampersand would split the query in two if the JSON were not encoded.
    EXPECT_EQ(parsed->displayName(), "A & B");

    // A URL without the JSON gives no link, even though its path names a section. The next one
    // decodes to [1], valid JSON but an array, and is refused too.
    EXPECT_FALSE(TSSectionLink::sectionLinkFromURL(platform::URL("tessary://showSection/x")));
    EXPECT_FALSE(
        TSSectionLink::sectionLinkFromURL(platform::URL("tessary://showSection/x?sectionLinkJSON=%5B1%5D")));
}

TEST_F(SectionLinkTest, ShowSectionURLRefusesLinksOfTheWrongShape)
{
    // Any page can open these URLs: only a dictionary shaped like a written link becomes one.
    const auto fromJSON = [](const char* text) {
        // The whole text is percent-encoded, so a refusal below comes from the shape of the JSON
        // and not from a broken query.
        const QString url = QStringLiteral("tessary://showSection/x?sectionLinkJSON=")
            + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(text)));
        return TSSectionLink::sectionLinkFromURL(platform::URL(url));
    };
    EXPECT_TRUE(
        fromJSON(R"({"remoteid":"user/5","type":"author","linkType":"user","referringTextLoc":[3,4]})"));
    // A numeric identifier is accepted, and the other keys may be missing.
    EXPECT_TRUE(fromJSON(R"({"remoteid":42})"));
    // Each entry breaks one rule: the identifier is missing, empty or a dictionary; the type is
    // unknown; the target is a number; the title is an array; the image is a plain string; the
    // range has one number, or a negative location.
    for (const char* bad : {
             R"({"type":"author"})",
             R"({"remoteid":""})",
             R"({"remoteid":{"a":1}})",
             R"({"remoteid":"x","type":"nonsense"})",
             R"({"remoteid":"x","linkType":7})",
             R"({"remoteid":"x","title":["a"]})",
             R"({"remoteid":"x","image":"http://example.com/a.png"})",
             R"({"remoteid":"x","referringTextLoc":[1]})",
             R"({"remoteid":"x","referringTextLoc":[-1,2]})",
         })
        EXPECT_FALSE(fromJSON(bad)) << bad;
}

} // namespace
