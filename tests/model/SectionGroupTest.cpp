/*
 * Checks how section groups, and the lists that hold them, are built from JSON, edited, compared,
 * and written out and read back. Groups are read from server dictionaries or put together by hand;
 * lists come from a folder dictionary whose entries are sorted into groups, or are filled group by
 * group. Ownership runs down from list to group to section, with links back up from section to
 * group and from group to list, and the tests check that building, editing and restoring keep both
 * directions in step. The cache form and the archive form are tested separately because they do
 * not keep the same state.
 */
#include "ModelTestSupport.h"

#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupList.h"

using namespace modeltest;
using platform::Value;

namespace {

class SectionGroupTest : public ModelTest {
protected:
    // Reduces sections to their identifiers in order, so that one comparison checks count,
    // membership and sequence without depending on which section objects the group holds. It
    // dereferences each pointer, so the input must hold no null.
    static std::vector<QString> identifiers(const std::vector<std::shared_ptr<TSSection>>& sections)
    {
        std::vector<QString> result;
        for (const auto& section : sections)
            result.push_back(section->identifier());
        return result;
    }
    static std::shared_ptr<TSSection> section(const char* identifier)
    {
        return TSSection::sectionWithIdentifier(QString::fromLatin1(identifier));
    }
};

// A folder as the service sends it: loose sections, then an inline group that later sections join.
constexpr const char* kFolder = R"json({
  "pageKey": "guide-1",
  "items": [
    { "remoteid": "s1", "title": "One" },
    { "showInline": true, "groupid": "g", "title": "Inline", "renderHints": [ { "type": "pageboxProfile" } ],
      "strategy": "popular", "impressionValue": "imp-1",
      "items": [ { "remoteid": "s2" }, { "remoteid": "s3", "feedType": "magazine" } ] },
    { "remoteid": "s4", "pageKey": "inner", "title": "Folder" },
    42
  ]
})json";

TEST_F(SectionGroupTest, ServerFormIdentifiers)
{
    // An empty "groupid" does not count as an identifier: the lookup goes on to "groupId" and
    // gives "b". The next line shows plain "id" accepted as well.
    EXPECT_EQ(TSSectionGroup::groupFromDict(json(R"({"groupid":"","groupId":"b"})"))->identifier(), "b");
    EXPECT_EQ(TSSectionGroup::groupFromDict(json(R"({"id":"c"})"))->identifier(), "c");
    // This factory also reads the "sections" array, and the number 1 is accepted as true for
    // "showInline".
    const auto group = TSSectionGroup::groupWithSectionsFromDict(
        json(R"({"groupid":"a","title":"T","showInline":1,"sections":[{"remoteid":"x"},{"remoteid":"y"}]})"));
    EXPECT_EQ(group->displayName(), "T");
    EXPECT_TRUE(group->showInline());
    EXPECT_EQ(identifiers(group->sections()), (std::vector<QString> { "x", "y" }));
    EXPECT_EQ(group->sections()[0]->parentGroup(), group);
}

TEST_F(SectionGroupTest, GroupsCompareAndHashBySections)
{
    // The identifiers differ on purpose. Equality rests on the sections here, and since equal
    // objects must hash alike, the identifier must not enter the hash either.
    auto a = TSSectionGroup::groupFromDict(json(R"({"groupid":"one"})"));
    auto b = TSSectionGroup::groupFromDict(json(R"({"groupid":"two"})"));
    a->addSections({ section("x"), section("y") });
    b->addSections({ section("x"), section("y") });
    EXPECT_TRUE(a->isEqual(*b));
    EXPECT_EQ(a->hash(), b->hash());
}

TEST_F(SectionGroupTest, SetSectionsTakesTheNewOrder)
{
    auto group = std::make_shared<TSSectionGroup>();
    const auto a = section("a");
    const auto b = section("b");
    const auto c = section("c");
    group->addSections({ a, b });
    // The members are the same as before and only their order differs, so a shortcut that treats
    // equal membership as no change would fail here.
    group->setSections({ section("b"), section("a") });
    EXPECT_EQ(identifiers(group->sections()), (std::vector<QString> { "b", "a" }));
    // One section stays, one joins and one leaves. The parent links must follow: c gains the
    // group, and b, no longer held, loses it.
    group->setSections({ a, c });
    EXPECT_EQ(identifiers(group->sections()), (std::vector<QString> { "a", "c" }));
    EXPECT_EQ(c->parentGroup(), group);
    EXPECT_FALSE(b->parentGroup());
}

TEST_F(SectionGroupTest, HiddenMagazinesAreNotDisplayed)
{
    const auto user = signIn(1);
    auto group = std::make_shared<TSSectionGroup>();
    group->addSections({ section("m1"), section("m2"), section("m3") });
    // Reading the display list before anything is hidden matters: a result remembered from this
    // call would show up as stale in the checks after the notification.
    EXPECT_EQ(group->sectionsToDisplay().size(), 3u);

    // The user's set is changed before the notification is posted, so whoever reacts to the
    // notification already finds m2 in it.
    user->hiddenMagazines = { "m2" };
    platform::NotificationCenter::defaultCenter().post(kTSUserDidHideMagazineIdentifierNotification, {},
        Value::Dictionary { { "hiddenMagazineIdentifiers", "m2" } }.build());
    EXPECT_EQ(identifiers(group->sectionsToDisplay()), (std::vector<QString> { "m1", "m3" }));
    // With false, the hidden m2 is still counted, which also shows that hiding filters what is
    // displayed and does not remove the section from the group.
    EXPECT_EQ(group->sectionsToDisplayWithFolders(false).size(), 3u);

    // The section passed in is matched to the m3 already held, so it is moved and not added twice.
    // The full order becomes m3, m1, m2, and m2 is still filtered from the display.
    group->moveSection(section("m3"), 0);
    EXPECT_EQ(identifiers(group->sectionsToDisplay()), (std::vector<QString> { "m3", "m1" }));
}

TEST_F(SectionGroupTest, RenderHintsMatchByPrefix)
{
    const auto group
        = TSSectionGroup::groupFromDict(json(R"({"renderHints":[{"type":"pageboxProfile","x":1}]})"));
    // The stored type is the longer "pageboxProfile", yet the pagebox lookup finds it. A hint of a
    // kind the group lacks comes back as an invalid value, not as an empty dictionary.
    ASSERT_TRUE(group->pageboxRenderHint().isDictionary());
    EXPECT_EQ(group->pageboxRenderHint()["x"].toInt32(), 1);
    EXPECT_FALSE(group->topicsRenderHint().isValid());
}

TEST_F(SectionGroupTest, GroupFormsRoundTrip)
{
    auto group = TSSectionGroup::groupWithSectionsFromDict(
        json(R"({"groupid":"g","title":"Picks","imageURL":"https://cdn.example/g.png",
        "description":"Good ones","showInline":true,"renderHints":[{"type":"topics"}],"strategy":"s","impressionValue":"i",
        "sections":[{"remoteid":"x","title":"X"},{"remoteid":"y","title":"Y"}]})"));
    // These two values are not in the JSON above and are set by hand, so that the two written
    // forms can be compared on them.
    group->setAccountsGroup(true);
    group->setProfileSectionLink(
        TSModelObject::createWithDictionary<TSSectionLink>(json(R"({"remoteid":"p","type":"author"})")));

    // Comparing the rewritten dictionary with the first one catches a field that is written but
    // not read back. It cannot catch one that is never written: the accounts flag is such a case,
    // and it comes back false.
    const auto cached = TSSectionGroup::createWithCachedDictionary(group->dictionaryToCache());
    EXPECT_EQ(cached->dictionaryToCache(), group->dictionaryToCache());
    EXPECT_TRUE(cached->isEqual(*group));
    EXPECT_FALSE(cached->isAccountsGroup());
    EXPECT_EQ(cached->profileSectionLink()->type(), kTSSectionLinkTypeAuthor);

    // The archive does keep the accounts flag. It must also rebuild the parent links, which have
    // to point at the restored group and not at the one that was archived.
    const auto archived = archiveRoundTrip<TSSectionGroup>(*group);
    ASSERT_TRUE(archived);
    EXPECT_EQ(archived->dictionaryToCache(), group->dictionaryToCache());
    EXPECT_TRUE(archived->isAccountsGroup());
    EXPECT_EQ(archived->sections()[1]->parentGroup(), archived);
}

TEST_F(SectionGroupTest, FolderEntriesBecomeGroups)
{
    // Traced through the folder: s1 has no group yet, so it gets one of its own; the inline entry
    // opens group g with s2 and s3; s4 follows it and joins g; the bare 42 is not a dictionary and
    // is skipped. That leaves two groups.
    const auto list = TSSectionGroupList::listFromFolderDict(json(kFolder));
    ASSERT_EQ(list->groups().size(), 2u);
    EXPECT_EQ(identifiers(list->groups()[0]->sections()), (std::vector<QString> { "s1" }));
    EXPECT_EQ(list->groups()[1]->identifier(), "g");
    EXPECT_EQ(identifiers(list->groups()[1]->sections()), (std::vector<QString> { "s2", "s3", "s4" }));
    EXPECT_EQ(list->groups()[1]->parentList(), list);
    EXPECT_EQ(list->originalPageKey(), "guide-1");
    EXPECT_EQ(list->sectionWithIdentifier("s3")->identifier(), "s3");

    // Folders are left out of all sections but kept among the top-level ones.
    EXPECT_EQ(identifiers(list->allSections()), (std::vector<QString> { "s1", "s2", "s3" }));
    EXPECT_EQ(identifiers(list->sections()), (std::vector<QString> { "s1", "s2", "s3", "s4" }));
}

TEST_F(SectionGroupTest, LazyListsReadTheirFolderOnFirstUse)
{
    // With true, the list only keeps the folder dictionary. The first call to groups() reads it
    // and then drops it, so the state of the pending dictionary tells whether the reading has
    // happened.
    const auto list = TSSectionGroupList::listFromFolderDict(json(kFolder), true);
    EXPECT_TRUE(list->pendingFolderDictionary().isDictionary());
    EXPECT_EQ(list->groups().size(), 2u);
    EXPECT_FALSE(list->pendingFolderDictionary().isValid());
    // A second call must return the same two groups, neither reading the folder again nor adding
    // to what is there.
    EXPECT_EQ(list->groups().size(), 2u);
}

TEST_F(SectionGroupTest, ListsCompareAndHashByPageKeyElseByGroups)
{
    const auto a
        = TSSectionGroupList::listFromFolderDict(json(R"({"pageKey":"k","items":[{"remoteid":"x"}]})"));
    const auto b
        = TSSectionGroupList::listFromFolderDict(json(R"({"pageKey":"k","items":[{"remoteid":"y"}]})"));
    // The page key "k" decides alone, although one list holds x and the other y.
    EXPECT_TRUE(a->isEqual(*b));
    EXPECT_EQ(a->hash(), b->hash());
    const auto c = TSSectionGroupList::listFromFolderDict(json(R"({"items":[{"remoteid":"x"}]})"));
    const auto d = TSSectionGroupList::listFromFolderDict(json(R"({"items":[{"remoteid":"x"}]})"));
    const auto e = TSSectionGroupList::listFromFolderDict(json(R"({"items":[{"remoteid":"z"}]})"));
    EXPECT_TRUE(c->isEqual(*d));
    EXPECT_EQ(c->hash(), d->hash());
    EXPECT_FALSE(c->isEqual(*e));
    // Both lists hold the section x, but only one has a page key, and that is enough to make them
    // differ.
    EXPECT_FALSE(c->isEqual(*a));
}

TEST_F(SectionGroupTest, RemovingAGroupRemovesThatGroupOnly)
{
    auto list = std::make_shared<TSSectionGroupList>();
    // The three groups have no identifier and no sections, so nothing but the object itself tells
    // them apart. Removal by equality could take the first instead of the second.
    const auto first = std::make_shared<TSSectionGroup>();
    const auto second = std::make_shared<TSSectionGroup>();
    const auto third = std::make_shared<TSSectionGroup>();
    list->addGroups({ first, second, third });
    list->removeGroup(second);
    ASSERT_EQ(list->groups().size(), 2u);
    EXPECT_EQ(list->groups()[0], first);
    EXPECT_EQ(list->groups()[1], third);
    EXPECT_FALSE(second->parentList());

    list->setGroups({ third, first });
    EXPECT_EQ(list->groups()[0], third);
}

TEST_F(SectionGroupTest, PagingAndExpiry)
{
    const auto list = TSSectionGroupList::listFromFolderDict(json(kFolder));
    // A folder that names no expiry gives a list that expires in the distant future.
    EXPECT_DOUBLE_EQ(
        list->expiresDate().timeIntervalSince1970(), platform::Date::distantFuture().timeIntervalSince1970());
    list->setCurrentPageKey("guide-2");
    list->setExpiresDate(platform::Date::distantPast());
    // Emptying the list also takes paging back to the start: the current key returns from
    // "guide-2" to the original "guide-1".
    list->removeAllGroups();
    EXPECT_TRUE(list->groups().empty());
    EXPECT_EQ(list->currentPageKey(), "guide-1");
}

TEST_F(SectionGroupTest, IndexPathEdits)
{
    const auto list = TSSectionGroupList::listFromFolderDict(json(kFolder));
    testsupport::ExpectAssertions log;
    // An index path is a group index followed by a position in that group. The list has groups 0
    // and 1, so 5 is refused with a warning and the four sections stay as they were.
    EXPECT_FALSE(list->insertSection(section("new"), { 5, 0 }));
    EXPECT_EQ(log.count(platform::LogFlagWarning, "Section group at index 5 not found"), 1);
    EXPECT_EQ(list->sections().size(), 4u);

    EXPECT_TRUE(list->insertSection(section("new"), { 0, 0 }));
    EXPECT_EQ(identifiers(list->groups()[0]->sections()), (std::vector<QString> { "new", "s1" }));
    // The target position counts after the section has been taken out: "new" leaves [new, s1], and
    // position 1 in the remaining [s1] is the end.
    list->moveSection({ 0, 0 }, { 0, 1 });
    EXPECT_EQ(identifiers(list->groups()[0]->sections()), (std::vector<QString> { "s1", "new" }));
    // Across groups the section must leave its old group as it enters the new one, here at the
    // front.
    list->moveSection({ 0, 1 }, { 1, 0 });
    EXPECT_EQ(identifiers(list->groups()[0]->sections()), (std::vector<QString> { "s1" }));
    EXPECT_EQ(identifiers(list->groups()[1]->sections()), (std::vector<QString> { "new", "s2", "s3", "s4" }));
}

TEST_F(SectionGroupTest, ExistingGroupLooksOneFolderDeep)
{
    auto list = TSSectionGroupList::listFromFolderDict(json(R"({"items":[{"remoteid":"folder"}]})"));
    auto inner = std::make_shared<TSSectionGroupList>();
    inner->addGroup(TSSectionGroup::groupFromDict(json(R"({"groupid":"first"})")));
    inner->addGroup(TSSectionGroup::groupFromDict(json(R"({"groupid":"second"})")));
    // The folder section gets a list of its own, so the search has to go through a section to
    // reach these groups. It finds the first inner group, but the second one is not considered.
    list->sectionWithIdentifier("folder")->setSubSectionList(inner);
    EXPECT_EQ(list->existingGroupWithIdentifier("first"), inner->groups()[0]);
    EXPECT_FALSE(list->existingGroupWithIdentifier("second"));
}

TEST_F(SectionGroupTest, ListFormsRoundTrip)
{
    const auto list = TSSectionGroupList::listFromFolderDict(json(kFolder));
    list->setShowBricks(true);
    // The page key and the expiry date are state of the current reading position, and the cache
    // form leaves them out: they come back as null and the distant future.
    list->setCurrentPageKey("guide-2");
    list->setExpiresDate(platform::Date::fromTimeIntervalSince1970(1700000000));

    const auto cached = TSSectionGroupList::createWithCachedDictionary(list->dictionaryToCache());
    EXPECT_EQ(cached->dictionaryToCache(), list->dictionaryToCache());
    EXPECT_TRUE(cached->currentPageKey().isNull());
    EXPECT_DOUBLE_EQ(cached->expiresDate().timeIntervalSince1970(),
        platform::Date::distantFuture().timeIntervalSince1970());
    EXPECT_EQ(cached->groups()[1]->parentList(), cached);

    // The archive, unlike the cache form, keeps the expiry date, and its groups point back at the
    // restored list.
    const auto archived = archiveRoundTrip<TSSectionGroupList>(*list);
    ASSERT_TRUE(archived);
    EXPECT_EQ(archived->dictionaryToCache(), list->dictionaryToCache());
    EXPECT_DOUBLE_EQ(archived->expiresDate().timeIntervalSince1970(), 1700000000);
    EXPECT_EQ(archived->groups()[0]->parentList(), archived);
}

} // namespace
