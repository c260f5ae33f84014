// The mention picker: how much must be typed before it searches, the default list and what it hides,
// the results filter, the no-results row, the commentators of an item as local candidates, and the
// picks it reports.
#include "GuideTestSupport.h"

#include "guide/TSMentionSectionPickerViewController.h"
#include "guide/TSSectionTableViewCell.h"

#include "foundation/TSStringManager.h"
#include "model/TSComment.h"
#include "model/TSItemFactory.h"
#include "model/TSPost.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupList.h"
#include "platform/base/JSON.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "support/ui/RenderForLooking.h"

#include <gtest/gtest.h>

#include <atomic>

using guidetest::GuideTest;

namespace {

// Writes both outcomes into one list so that their order can be checked. A finish with a null
// section becomes "(none)", which keeps it apart from "cancel" and from no call at all.
class MentionOwner : public TSMentionSectionPickerViewControllerDelegate {
public:
    void mentionSectionPickerDidFinishWithSection(
        TSMentionSectionPickerViewController&, const std::shared_ptr<TSSection>& section) override
    {
        picked << (section ? section->displayName() : QStringLiteral("(none)"));
    }
    void mentionSectionPickerDidCancel(TSMentionSectionPickerViewController&) override
    {
        picked << QStringLiteral("cancel");
    }
    QStringList picked;
};

// The default service makes a profile count as one of the service's own people. Tests pass another
// service name to get a profile that does not.
std::shared_ptr<TSSection> mentionSection(const QString& identifier, const QString& name,
    const QString& feedType, const QString& service = QStringLiteral("tessary"))
{
    auto section = TSSection::sectionWithIdentifier(identifier, name);
    section->setFeedType(feedType);
    section->setServiceName(service);
    return section;
}

// Goes through the JSON parser so the comment is built from the same kind of dictionary a response
// would give. The values are inserted without escaping and must not contain quotes or backslashes.
// Passing all four to one arg call fills the placeholders in a single pass, so a "%2" inside a
// value would stay as it is.
std::shared_ptr<TSItem> mentionComment(
    const char* id, const char* userId, const char* name, const char* username)
{
    return TSComment::commentFromDictionary(platform::JSON::parse(
        QStringLiteral(R"({"type": "comment", "id": "%1", "userid": "%2", "authorDisplayName": "%3",
            "authorUsername": "%4", "text": "Nice"})")
            .arg(QLatin1String(id), QLatin1String(userId), QLatin1String(name), QLatin1String(username))
            .toUtf8(),
        platform::JSON::Fragments::Refused));
}

} // namespace

// Runs the picker against a local HTTP server that counts the people searches. Results arrive
// through the event loop, so tests use typeAndWait for finished searches and call
// didUpdateWithText directly to look at the state right after typing.
class MentionPickerTest : public GuideTest {
protected:
    void SetUp() override
    {
        GuideTest::SetUp();
        TSRegisterItemClasses();
        TSUser::currentUser()->setUserId(7);
        // The people search answers each query with one person named after it.
        server.server().Get(R"(/v1/social/sectionSearch/(\d+))",
            [this](const httplib::Request& request, httplib::Response& response) {
                // Counted on the server's side, so the number is of requests that arrived, not of
                // texts typed.
                ++searches;
                const std::string q = request.get_param_value("q");
                // Both answers end with an empty object on its own line. When nothing is to be
                // found, that line is the whole answer; otherwise one person precedes it, so "an"
                // gives "Server an".
                response.set_content(serverFindsNothing
                        ? std::string("{}\n")
                        : resultLine("server/" + q, "Server " + q, "People", "Found", 3) + "{}\n",
                    "application/json");
            });
        picker = TSMentionSectionPickerViewController::create();
        picker->setMentionDelegate(owner);
        picker->view();
    }
    void TearDown() override
    {
        picker.reset();
        GuideTest::TearDown();
    }
    // Flattens the groups into one list of names in display order. A missing list and an empty one
    // both give an empty result.
    QStringList listed() const
    {
        QStringList names;
        if (const auto& list = picker->sectionList())
            for (const auto& section : list->allSections())
                names << section->displayName();
        return names;
    }
    // Types the text and waits until the search engine has answered with everything it will find.
    void typeAndWait(const QString& text)
    {
        // Remembered before typing because the wait is for a different list object. Without that
        // condition the wait could end at once, before the search had begun. The other two
        // conditions cover the local search and the spinner of the progress row. Text that leaves
        // the list object in place therefore runs into the limit of 10. A failed assertion here
        // leaves this helper, while the calling test goes on.
        const auto before = picker->sectionList();
        picker->didUpdateWithText(text);
        ASSERT_TRUE(testsupport::pumpUntil(
            [&] {
                return picker->sectionList() != before && !picker->quickSearchController()->isSearching()
                    && !picker->additionalProgressCellShowsSpinny();
            },
            10));
    }
    // The compose screens' settings: one letter is enough, only the given people are searched.
    void useComposeSettings(const std::vector<std::shared_ptr<TSSection>>& people)
    {
        picker->setServerSearchEnabled(false);
        picker->setSubstringMatchingAllowed(true);
        picker->setMinimumCharacterCount(1);
        picker->setCanShowSectionTypes(false);
        picker->setOverrideLocalSections(people);
    }
    // Puts the sections into a single group in the given order, so a section's position is also
    // its row in table section 0.
    static std::shared_ptr<TSSectionGroupList> defaultList(
        const std::vector<std::shared_ptr<TSSection>>& sections)
    {
        auto group = std::make_shared<TSSectionGroup>();
        group->setDisplayName(QStringLiteral("Friends"));
        for (const auto& section : sections)
            group->addSection(section);
        auto list = std::make_shared<TSSectionGroupList>();
        list->addGroup(group);
        return list;
    }

    // Atomic because the handler runs on the server's threads while the test reads the counter.
    // The flag below crosses threads the other way.
    std::atomic<int> searches { 0 };
    std::atomic<bool> serverFindsNothing { false };
    std::shared_ptr<MentionOwner> owner = std::make_shared<MentionOwner>();
    std::shared_ptr<TSMentionSectionPickerViewController> picker;
};

// With a minimum of two, "a" shows the default list and "an" starts a search. The spinner and its
// text are checked before any events run, since the finished search clears them.
TEST_F(MentionPickerTest, WithTheDefaultsOneLetterShowsTheDefaultListAndTwoSearchTheService)
{
    EXPECT_EQ(picker->minimumCharacterCount(), 2u);
    EXPECT_TRUE(picker->isServerSearchEnabled());
    picker->setSectionGroupListToShowWhenEmpty(
        defaultList({ mentionSection("p/ann", "Ann Lee", "profile") }));
    picker->didUpdateWithText(QStringLiteral("a"));
    EXPECT_EQ(listed(), QStringList { "Ann Lee" });
    EXPECT_FALSE(picker->additionalProgressCellShowsSpinny());
    picker->didUpdateWithText(QStringLiteral("an"));
    EXPECT_TRUE(picker->additionalProgressCellShowsSpinny());
    EXPECT_EQ(picker->additionalProgressCellText(), TSLocString(QStringLiteral("SEARCHING")));
    // Types the same text again in order to wait for its result. The count of one below shows that
    // the repetition does not lead to a second request.
    typeAndWait(QStringLiteral("an"));
    EXPECT_EQ(searches.load(), 1);
    EXPECT_EQ(listed(), QStringList { "Server an" });
    EXPECT_TRUE(picker->additionalProgressCellText().isEmpty());
    // Back to one letter: the default list again, and no new search.
    picker->didUpdateWithText(QStringLiteral("a"));
    EXPECT_EQ(listed(), QStringList { "Ann Lee" });
    EXPECT_EQ(searches.load(), 1);
}

// With the service search off and a minimum of one, "c" is enough to find Bo Carr among the given
// people. The spinner is checked right after typing as well as the text at the end, so a brief
// "searching" state would be noticed.
TEST_F(MentionPickerTest, TheComposeSettingsFindTheirOwnPeopleAfterOneLetterAndNeverSaySearching)
{
    useComposeSettings(
        { mentionSection("e/ann", "Ann Lee", "profile"), mentionSection("e/bo", "Bo Carr", "profile") });
    picker->didUpdateWithText(QStringLiteral("c"));
    EXPECT_FALSE(picker->additionalProgressCellShowsSpinny());
    typeAndWait(QStringLiteral("c"));
    EXPECT_EQ(listed(), QStringList { "Bo Carr" }) << "a letter inside a word counts";
    EXPECT_EQ(searches.load(), 0);
    EXPECT_NE(picker->additionalProgressCellText(), TSLocString(QStringLiteral("SEARCHING")));
}

TEST_F(MentionPickerTest, ASearchThatFindsNothingSaysSoInItsOwnWordsOrTheOwners)
{
    // Set before typing, because the handler reads it when the request arrives. "zz" just reaches
    // the default minimum of two letters.
    serverFindsNothing = true;
    typeAndWait(QStringLiteral("zz"));
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(picker->additionalProgressCellText(), TSLocString(QStringLiteral("NO_RESULTS_FOUND")));
    picker->setOverrideNoResultsTitle(QStringLiteral("Send to a friend"));
    // A longer text starts a fresh search, whose empty result then shows the owner's title in
    // place of the standard one.
    typeAndWait(QStringLiteral("zzz"));
    EXPECT_EQ(picker->additionalProgressCellText(), "Send to a friend");
}

// Hiding applies to the default list and to the results alike. The letter "a" matches both people,
// at the start of Ann and inside Carr, so Ann's absence there is due to the hiding and not to the
// match.
TEST_F(MentionPickerTest, AHiddenSectionIsNeverListedAndComesBackAtOnceWhenNoLongerHidden)
{
    const auto ann = mentionSection("e/ann", "Ann Lee", "profile");
    const auto bo = mentionSection("e/bo", "Bo Carr", "profile");
    useComposeSettings({ ann, bo });
    picker->setSectionGroupListToShowWhenEmpty(defaultList({ ann, bo }));
    picker->setSectionsToHide({ ann });
    picker->didUpdateWithText(QString());
    EXPECT_EQ(listed(), QStringList { "Bo Carr" }) << "the default list";
    typeAndWait(QStringLiteral("a"));
    EXPECT_EQ(listed(), QStringList { "Bo Carr" }) << "the results, where both would match";
    picker->didUpdateWithText(QString());
    // The list is checked without typing or pumping events, so the setter itself has to refresh
    // what is shown.
    picker->setSectionsToHide({});
    EXPECT_EQ(listed(), (QStringList { "Ann Lee", "Bo Carr" }));
}

// Filter 0 lets everything through, 1 the profile of the service itself, 2 the magazine and 3
// nothing. The profile from the other service fails filter 1, so that filter looks at the service
// name as well as the feed type.
TEST_F(MentionPickerTest, TheResultsFilterKeepsAllProfilesMagazinesOrNothing)
{
    const auto profile = mentionSection("p/ann", "Ann", "profile");
    const auto otherProfile = mentionSection("t/bo", "Bo", "profile", QStringLiteral("twitter"));
    const auto magazine = mentionSection("m/1", "Birds", "magazine");
    struct Case {
        std::int32_t filter;
        bool profile, otherProfile, magazine;
    };
    for (const Case& row : { Case { 0, true, true, true }, Case { 1, true, false, false },
             Case { 2, false, false, true }, Case { 3, false, false, false } }) {
        picker->setResultsFilter(row.filter);
        EXPECT_EQ(picker->passesFilter(profile), row.profile) << row.filter;
        EXPECT_EQ(picker->passesFilter(otherProfile), row.otherProfile) << row.filter;
        EXPECT_EQ(picker->passesFilter(magazine), row.magazine) << row.filter;
    }
    // And as results: only the magazine of the three.
    useComposeSettings({ profile, otherProfile, magazine });
    // Has to be set again, since the loop left the filter at 3, which passes nothing. "b" matches
    // both Bo and Birds, and the filter then removes Bo.
    picker->setResultsFilter(TSMentionSectionPickerViewController::ResultsFilterMagazines);
    typeAndWait(QStringLiteral("b"));
    EXPECT_EQ(listed(), QStringList { "Birds" });
}

TEST_F(MentionPickerTest, TheReturnKeyPicksTheFirstRowAndAnEmptyListPicksNothing)
{
    // Before anything is typed there is no first row: the call returns false and the owner is not
    // told, not even with a null section.
    EXPECT_FALSE(picker->pickFirstSectionAndFinish());
    EXPECT_TRUE(owner->picked.isEmpty());
    useComposeSettings(
        { mentionSection("e/ann", "Ann Lee", "profile"), mentionSection("e/al", "Al Moss", "profile") });
    typeAndWait(QStringLiteral("a"));
    ASSERT_EQ(listed().size(), 2);
    EXPECT_TRUE(picker->pickFirstSectionAndFinish());
    // Compared with whatever row is listed first, so the test does not depend on how Ann and Al
    // are ordered.
    EXPECT_EQ(owner->picked, QStringList { listed().front() });
    EXPECT_EQ(listed().size(), 2) << "the owner hides and clears, not the picker";
    picker->cancelButtonTapped();
    EXPECT_EQ(owner->picked.back(), "cancel");
}

// Two of the three comments are by u1. All three still count as local candidates, so the repeated
// person is dropped later, on the way to the listed rows.
TEST_F(MentionPickerTest, TheCommentatorsOfAnItemAreFoundWithoutTheServiceAndListedOnce)
{
    auto item = std::make_shared<TSPost>();
    item->setRemoteID(QStringLiteral("post-1"));
    item->addReferredByItems({ mentionComment("c1", "u1", "Ann Lee", "annlee"),
        mentionComment("c2", "u2", "Bo Carr", ""), mentionComment("c3", "u1", "Ann Lee", "annlee") });
    picker->setServerSearchEnabled(false);
    picker->setRootCommentaryItem(item);
    const auto candidates = picker->localCandidates();
    ASSERT_EQ(candidates.size(), 3u);
    // The summary is the username with "@" in front. Bo has an empty username and gets an empty
    // summary, not a lone "@".
    EXPECT_EQ(candidates.front()->summary(), "@annlee");
    EXPECT_TRUE(candidates.front()->isTessaryProfile());
    EXPECT_TRUE(candidates[1]->summary().isEmpty());
    // Two letters are needed because the minimum is still the default here; turning off the
    // service search does not lower it.
    typeAndWait(QStringLiteral("An"));
    EXPECT_EQ(listed(), QStringList { "Ann Lee" });
    EXPECT_EQ(searches.load(), 0);
}

// "bo" finds nothing among the first candidates. After they are replaced, the picker repeats the
// search with the text it already has, without didUpdateWithText being called again.
TEST_F(MentionPickerTest, RedoingTheSearchTakesTheNewCandidatesForTheSameText)
{
    useComposeSettings({ mentionSection("e/ann", "Ann Lee", "profile") });
    typeAndWait(QStringLiteral("bo"));
    EXPECT_TRUE(listed().isEmpty());
    picker->setOverrideLocalSections(
        { mentionSection("e/ann", "Ann Lee", "profile"), mentionSection("e/bo", "Bo Carr", "profile") });
    picker->uncacheCellsReloadDataAndRedoSearch();
    // Waits for a row directly, since typeAndWait would type the text anew and hide whether the
    // redo works by itself. The list was empty before, so a row can come only from the new
    // candidates.
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !listed().isEmpty(); }, 10));
    EXPECT_EQ(listed(), QStringList { "Bo Carr" });
}

// Every row names its service; magazines and the service's own people carry their kind's badge,
// unless the owner (a compose screen) turns badges off.
TEST_F(MentionPickerTest, RowsShowTheirServiceAndBadgeOnlyMagazinesAndOwnPeople)
{
    auto window = platform::Window::create(platform::Rect(0, 0, 375, 400));
    window->setRootViewController(picker);
    window->makeKeyAndVisible();
    picker->setSectionGroupListToShowWhenEmpty(defaultList(
        { mentionSection("p/ann", "Ann Lee", "profile"), mentionSection("m/food", "Food", "magazine"),
            mentionSection("t/bob", "Bob", "profile", QStringLiteral("twitter")),
            mentionSection("s/news", "News", "feed") }));
    picker->didUpdateWithText(QString());
    // Lays out the window, checks the service image and the missing add button on all four rows,
    // and returns the names of those with a type badge. Ann Lee and Food have one; Bob belongs to
    // another service and News is a plain feed.
    const auto rows = [&] {
        window->layoutIfNeeded();
        QStringList badged;
        for (std::int32_t row = 0; row < 4; ++row) {
            auto cell = std::dynamic_pointer_cast<TSSectionTableViewCell>(
                picker->tableView()->cellForRowAtIndexPath(platform::IndexPath::forRow(row, 0)));
            EXPECT_TRUE(cell && cell->showServiceImage()) << row;
            EXPECT_TRUE(cell && !cell->showAddSectionButton()) << "a row is picked whole";
            if (cell && cell->showSectionType())
                badged << cell->section()->displayName();
        }
        return badged;
    };
    EXPECT_EQ(rows(), (QStringList { "Ann Lee", "Food" }));
    testsupport::renderForLooking(*window, QStringLiteral("mention-picker-rows"));
    picker->setCanShowSectionTypes(false);
    // The rows are reloaded after the setting changes so that the cells read next are configured
    // with it.
    picker->tableView()->reloadData();
    EXPECT_EQ(rows(), QStringList());
    // The window is local to this test and unknown to TearDown, so it is taken off the display
    // here.
    window->setHidden(true);
}

// The strip is created on first request, 6 high and as wide as the view's 320. Turning it off
// hides the same object instead of discarding it, so a pointer taken earlier remains the picker's
// strip when it is shown again.
TEST_F(MentionPickerTest, TheTopShadowStripLiesAlongTheTopOnlyWhileAskedFor)
{
    picker->view()->setFrame(platform::Rect(0, 0, 320, 200));
    EXPECT_FALSE(picker->topGradient()) << "none unless an owner asks";
    picker->setShowTopGradient(true);
    const auto strip = picker->topGradient();
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->superview(), picker->view().get());
    EXPECT_EQ(strip->frame(), platform::Rect(0, 0, 320, 6));
    EXPECT_FALSE(strip->isHidden());
    // The last subview is drawn on top, which keeps the shadow above the table's rows.
    EXPECT_EQ(picker->view()->subviews().back(), strip) << "over the rows";
    picker->setShowTopGradient(false);
    EXPECT_TRUE(strip->isHidden());
    picker->setShowTopGradient(true);
    EXPECT_EQ(picker->topGradient(), strip) << "made once";
    EXPECT_FALSE(strip->isHidden());
}
