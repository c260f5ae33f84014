/*
 * These checks take a section through the forms it can have: the service's dictionary, the
 * dictionary it writes, an archive and a copy made from another section. Reading depends on the
 * section's state, since one being built accepts values that one with an identity refuses, and a
 * later update leaves fields alone when their keys are absent. Round trips compare written
 * dictionaries, so a field lost on the way shows up as a difference. The remaining checks pin down
 * the reading rules for names, images, subsections, visibility and identity.
 */
#include "Fixtures.h"
#include "ModelTestSupport.h"

#include "model/TSAuthor.h"
#include "model/TSSectionGroupList.h"

using namespace modeltest;
using platform::Value;

namespace {

class SectionFormsTest : public ModelTest { };

TEST_F(SectionFormsTest, ServerDictionaryFillsEveryField)
{
    const auto section = TSModelObject::createWithDictionary<TSSection>(json(fixtures::kMagazine));
    EXPECT_EQ(section->identifier(), "auth/tessary/magazine%2F42");
    // The canonical form is the identifier without its leading "auth/"; the escaped %2F stays as
    // it is.
    EXPECT_EQ(section->canonicalIdentifier(), "tessary/magazine%2F42");
    EXPECT_EQ(section->displayName(), "Garden Notes");
    EXPECT_EQ(section->rowDisplayName(), "Garden");
    EXPECT_EQ(section->summary(), "Plants and soil");
    EXPECT_EQ(section->cartURLString(), "https://shop.example/cart");
    EXPECT_EQ(section->partnerIdentifier(), "partner-7");
    EXPECT_TRUE(section->isPartner());
    EXPECT_EQ(section->unreadCount(), 3);
    EXPECT_TRUE(section->isEnumerated());
    EXPECT_FALSE(section->canAddToTessary());
    EXPECT_EQ(section->magazineVisibility(), "private");
    // Read while being built, the visibility leaves the sharing flag as the dictionary gave it.
    EXPECT_TRUE(section->canShare());
    ASSERT_EQ(section->magazineContributors().size(), 2u);
    EXPECT_EQ(section->magazineContributors()[0]->author()->username(), "bo");
    // A contributor link has the author type; its separate target type, checked after archiving
    // below, is what marks it as a contributor.
    EXPECT_EQ(section->magazineContributors()[1]->type(), kTSSectionLinkTypeAuthor);
    EXPECT_EQ(section->magazineContributorCount(), 2u);
    ASSERT_EQ(section->franchiseMagazines().size(), 1u);
    EXPECT_EQ(section->franchiseMagazines()[0]->rowDisplayName(), "Seeds");
    EXPECT_EQ(section->sectionPreviewLoadMoreCount(), 4);
    EXPECT_EQ(section->originalDefaultMagazineIdentifier(), "default-7");
    EXPECT_EQ(section->author()->identifier(), "123");
    EXPECT_TRUE(section->author()->isFollowedByCurrentUser());
    EXPECT_EQ(section->author()->feedIdentifier(), "tessary/user%2F123");
    ASSERT_TRUE(section->sectionImage());
    EXPECT_EQ(section->sectionImage()->largeURLString(), "https://cdn.example/g-1024.jpg");
    EXPECT_EQ(section->groupIdentifier(), "gardening");
    // Keys read into fields but outside the key list are also kept as extra information.
    EXPECT_EQ(section->sectionInfo().value("magazineContributorCount").toInt32(), 2);
    // Keys that identify the section or its author are taken up by the model and do not reappear
    // among the extra information.
    EXPECT_FALSE(section->sectionInfo().contains("remoteid"));
    EXPECT_FALSE(section->sectionInfo().contains("userid"));
    ASSERT_TRUE(section->tileImage());
    // The tile image goes through the same size selection as other remote images, so the request
    // for 500 finds the 500 URL.
    EXPECT_EQ(
        section->tileImage()->bestAvailableURLStringForImageSize(500), "https://cdn.example/tile-500.jpg");
}

TEST_F(SectionFormsTest, WrittenDictionaryReadsBackToTheSameSection)
{
    for (const char* fixture : { fixtures::kMagazine, fixtures::kSource }) {
        const auto section = TSModelObject::createWithDictionary<TSSection>(json(fixture));
        const Value written = section->dictionaryValue();
        const auto copy = TSModelObject::createWithDictionary<TSSection>(written);
        // The comparison is between two written forms, which shows that writing is stable after
        // one pass. Whether the right keys are written is checked separately below.
        EXPECT_EQ(copy->dictionaryValue(), written) << ts_jsonString(written).toStdString();
        EXPECT_TRUE(copy->isEqual(*section));
        // Sections that compare equal must hash alike, or a section read back would not be found
        // in a hash container.
        EXPECT_EQ(copy->hash(), section->hash());
    }
}

TEST_F(SectionFormsTest, WrittenDictionaryUsesTheServiceKeys)
{
    const auto section = TSModelObject::createWithDictionary<TSSection>(json(fixtures::kMagazine));
    const Value written = section->dictionaryValue();
    EXPECT_EQ(written["remoteid"].toString(), "auth/tessary/magazine%2F42");
    // The names cross over: the display name is written as "sectionTitle" and the row name as
    // "title". Swapping them would exchange the two names on the next read.
    EXPECT_EQ(written["sectionTitle"].toString(), "Garden Notes");
    EXPECT_EQ(written["title"].toString(), "Garden");
    // The plain image URL written is the 240 one, although the same image also has a 1024 URL.
    EXPECT_EQ(written["imageURL"].toString(), "https://cdn.example/g-240.jpg");
    EXPECT_EQ(written["partnerId"].toString(), "partner-7");
    EXPECT_EQ(written["magazineContributors"].size(), 2u);
    EXPECT_EQ(written["magazineContributors"].at(0)["type"].toString(), "author");
    EXPECT_EQ(written["franchiseMagazines"].size(), 1u);
    EXPECT_EQ(written["magazineMetricStrings"].size(), 2u);
    EXPECT_TRUE(written["isFollowingAuthor"].toBool());
    EXPECT_EQ(written["unreadCount"].toInt32(), 3);
    // The type is checked here and not the value, so the flag has to be written as a real boolean.
    EXPECT_TRUE(written["generateCover"].isBool());
    EXPECT_EQ(written["keywords"].toString(), "plants, soil");
}

TEST_F(SectionFormsTest, ArchiveReadsBackTheWholeSection)
{
    const auto section = TSModelObject::createWithDictionary<TSSection>(json(fixtures::kMagazine));
    const auto restored = archiveRoundTrip<TSSection>(*section);
    ASSERT_TRUE(restored);
    // Partner, contributors, franchise magazines, counters and row titles all come back.
    EXPECT_EQ(restored->dictionaryValue(), section->dictionaryValue());
    EXPECT_EQ(restored->partnerIdentifier(), "partner-7");
    ASSERT_EQ(restored->magazineContributors().size(), 2u);
    EXPECT_EQ(restored->magazineContributors()[0]->identifier(), "tessary/user%2F5");
    EXPECT_EQ(restored->magazineContributors()[0]->targetType(), kTSSectionLinkTargetTypeContributor);
    ASSERT_EQ(restored->franchiseMagazines().size(), 1u);
    EXPECT_EQ(restored->franchiseMagazines()[0]->identifier(), "tessary/magazine%2F43");
    EXPECT_EQ(restored->magazineMetricStrings(), section->magazineMetricStrings());
    EXPECT_TRUE(restored->author()->isFollowedByCurrentUser());
    EXPECT_EQ(restored->magazineVisibility(), "private");
    // A plain section has this flag set to true, so false here shows that the archive restored the
    // value instead of falling back to the default.
    EXPECT_FALSE(restored->canAddToTessary());
    EXPECT_FALSE(restored->magazineCanChangeVisibility());
}

TEST_F(SectionFormsTest, ArchiveOfAPlainSection)
{
    const auto section = TSSection::sectionWithIdentifier("plain");
    const auto restored = archiveRoundTrip<TSSection>(*section);
    ASSERT_TRUE(restored);
    // Nothing was set besides the identifier, so the restored section has to show the defaults: no
    // unread items, no extra information, addable and public.
    EXPECT_EQ(restored->unreadCount(), 0);
    EXPECT_TRUE(restored->sectionInfo().isEmpty());
    EXPECT_TRUE(restored->canAddToTessary());
    EXPECT_EQ(restored->magazineVisibility(), "public");
    EXPECT_EQ(restored->dictionaryValue(), section->dictionaryValue());
}

TEST_F(SectionFormsTest, ArchiveSkipsExtraInformationThatIsNotPropertyListData)
{
    // JSON null may sit among the keys the section does not model; the archive cannot hold it.
    const auto section
        = TSModelObject::createWithDictionary<TSSection>(json(R"({"remoteid":"a","extra":null,"kept":1})"));
    const auto restored = archiveRoundTrip<TSSection>(*section);
    ASSERT_TRUE(restored);
    // The null entry is dropped by itself; neither the archive as a whole nor the number next to
    // it is lost.
    EXPECT_FALSE(restored->sectionInfo().contains("extra"));
    EXPECT_EQ(restored->sectionInfo().value("kept").toInt32(), 1);
}

TEST_F(SectionFormsTest, ReaderRules)
{
    auto section = std::make_shared<TSSection>();
    // An empty section title counts as missing, so "title" supplies both names. When a real
    // section title arrives later, it changes the display name and leaves the row name.
    section->updateWithDictionary(json(R"({"title":"World","sectionTitle":""})"));
    EXPECT_EQ(section->displayName(), "World");
    EXPECT_EQ(section->rowDisplayName(), "World");
    section->updateWithDictionary(json(R"({"sectionTitle":"Planet"})"));
    EXPECT_EQ(section->displayName(), "Planet");
    EXPECT_EQ(section->rowDisplayName(), "World");

    section->setSummary("old");
    // An explicit null clears the summary, whereas the empty dictionary below changes nothing: a
    // missing key means "no news", not "no value".
    section->updateWithDictionary(json(R"({"description":null})"));
    EXPECT_TRUE(section->summary().isNull());
    section->updateWithDictionary(json("{}"));
    EXPECT_EQ(section->displayName(), "Planet");

    // The section has no identity yet, so the number is accepted and kept as its text.
    section->updateWithDictionary(json(R"({"remoteid":123})"));
    EXPECT_EQ(section->identifier(), "123");

    section->updateWithDictionary(json(R"({"imageURL":"https://cdn.example/a.png"})"));
    ASSERT_TRUE(section->sectionImage());
    // The "image" key takes precedence even when its value is unusable. The earlier image is
    // cleared, and the URL beside it is not used as a fallback.
    section->updateWithDictionary(
        json(R"({"image":"not a dictionary","imageURL":"https://cdn.example/b.png"})"));
    EXPECT_FALSE(section->sectionImage());

    section->updateWithDictionary(json(R"({"pageKey":"p1","items":[{"remoteid":"x"}]})"));
    ASSERT_TRUE(section->subSectionList());
    // The key read from the dictionary becomes both the original and the current page key, as no
    // further page has been loaded yet.
    EXPECT_EQ(section->subSectionList()->originalPageKey(), "p1");
    EXPECT_EQ(section->subSectionList()->currentPageKey(), "p1");
    EXPECT_FALSE(section->subSectionList()->pendingFolderDictionary().isValid());
    EXPECT_EQ(section->subSectionList()->parentSection(), section);

    // Values of the wrong type are not converted here: the text "7" gives a count of 0, and the
    // number gives a null identifier.
    section->updateWithDictionary(json(R"({"coverFetchRate":"7","experimentHints":5})"));
    EXPECT_EQ(section->sectionPreviewLoadMoreCount(), 0);
    EXPECT_TRUE(section->originalDefaultMagazineIdentifier().isNull());
}

TEST_F(SectionFormsTest, SubSectionItemsAreKeptForLaterReading)
{
    const auto section = TSModelObject::createWithDictionary<TSSection>(
        json(R"({"remoteid":"f","results":[{"remoteid":"c"}]})"));
    ASSERT_TRUE(section->subSectionList());
    // The entries under "results" stay in dictionary form until they are needed, but the list
    // already knows its parent at this point.
    EXPECT_TRUE(section->subSectionList()->pendingFolderDictionary().isDictionary());
    EXPECT_EQ(section->subSectionList()->parentSection(), section);
}

TEST_F(SectionFormsTest, VisibilityAndSharing)
{
    const Value privateOnly = json(R"({"magazineVisibility":"private"})");
    const Value privateButShared = json(R"({"magazineVisibility":"private","canShare":true})");

    auto live = std::make_shared<TSSection>();
    // Sharing is off by default, so it is switched on first; otherwise the false below would not
    // show that the update turned it off.
    live->setCanShare(true);
    live->updateWithDictionary(privateOnly);
    EXPECT_FALSE(live->canShare());

    auto other = std::make_shared<TSSection>();
    // When the dictionary states both, its explicit sharing flag wins over what the private
    // visibility would imply.
    other->updateWithDictionary(privateButShared);
    EXPECT_TRUE(other->canShare());

    auto built = TSModelObject::createWithDictionary<TSSection>(privateOnly);
    EXPECT_FALSE(built->canShare()); // untouched default

    // The setter moves the sharing flag too: "public" turns it back on after the private update.
    // The value "friends" then leaves sharing on and is stored as given.
    live->setMagazineVisibility("public");
    EXPECT_TRUE(live->canShare());
    live->setMagazineVisibility("friends");
    EXPECT_TRUE(live->canShare());
    EXPECT_EQ(live->magazineVisibility(), "friends");
}

TEST_F(SectionFormsTest, UnreadCountZeroIsWrittenNowhere)
{
    const auto section = TSSection::sectionWithIdentifier("s");
    EXPECT_FALSE(section->dictionaryValue().contains("unreadCount"));
    // Authors always exist, so their follow flag is always written.
    EXPECT_FALSE(section->dictionaryValue()["isFollowingAuthor"].toBool());
    // Presence is checked separately from the value, so a flag that is written as false is not
    // confused with one left out, as a zero unread count is.
    EXPECT_TRUE(section->dictionaryValue().contains("isFollowingAuthor"));
}

TEST_F(SectionFormsTest, CartSurvivesCopying)
{
    const auto section = TSSection::sectionWithIdentifier("shop");
    section->setCartURLString("https://shop.example/cart");
    auto copy = std::make_shared<TSSection>();
    // The cart URL has to survive two independent paths, the direct copy from a section and the
    // written dictionary. A new field needs adding to both.
    copy->updateWithSection(*section);
    EXPECT_EQ(copy->cartURLString(), "https://shop.example/cart");
    EXPECT_EQ(TSModelObject::createWithDictionary<TSSection>(section->dictionaryValue())->cartURLString(),
        "https://shop.example/cart");
}

// A section that has an identity keeps it against whatever a damaged feed says it is: only a string
// naming the same section (its canonical form) renames it. The rest of the dictionary is still read.
TEST_F(SectionFormsTest, OnlyAStringNamingTheSameSectionChangesItsIdentity)
{
    const auto user = signIn(0);
    const auto toc = TSSection::sectionWithIdentifier("auth/toc-1");
    const auto other = TSSection::sectionWithIdentifier("other");
    // One section belongs to the signed-in user's list and the other does not, so the loop covers
    // both kinds under the same rule.
    user->tocSections = { toc };
    // Each entry is raw JSON, which is why the strings carry their own quotes: null, an empty
    // string, a number, a boolean, an array, an object and the name of a different section.
    const char* const kept[] = { "null", "\"\"", "5", "true", "[\"x\"]", "{\"remoteid\":\"x\"}", "\"x\"" };
    for (const char* remote : kept) {
        SCOPED_TRACE(remote);
        for (const auto& section : { toc, other }) {
            const QString before = section->identifier();
            const QByteArray text = QByteArray(R"({"remoteid":)") + remote + R"(,"title":"Still here"})";
            section->updateWithDictionary(json(text.constData()));
            EXPECT_EQ(section->identifier(), before);
            EXPECT_EQ(section->displayName(), "Still here");
            // The name is cleared so that the next round has to read the title again; a leftover
            // "Still here" would let the check pass without any reading.
            section->setDisplayName(QString());
        }
    }
    toc->updateWithDictionary(json(R"({"remoteid":"toc-1"})"));
    EXPECT_EQ(toc->identifier(), "toc-1") << "the same section, named without its prefix";
    // The match works in both directions: a prefix may be added as well as dropped, since "other"
    // and "auth/other" have the same canonical form.
    other->updateWithDictionary(json(R"({"remoteid":"auth/other"})"));
    EXPECT_EQ(other->identifier(), "auth/other");

    // A section being made takes what it is named, a number as its text.
    EXPECT_EQ(
        TSModelObject::createWithDictionary<TSSection>(json(R"({"remoteid":123})"))->identifier(), "123");
    // The same "x" was refused above by sections that had an identity. This one has none, so its
    // first update names it, even though it was not made through createWithDictionary.
    auto fresh = std::make_shared<TSSection>();
    fresh->updateWithDictionary(json(R"({"remoteid":"x"})"));
    EXPECT_EQ(fresh->identifier(), "x");
}

} // namespace
