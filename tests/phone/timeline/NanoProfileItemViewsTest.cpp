/*
 * Checks how people and profiles appear in the timeline: which view class the factory picks for an
 * item, and what the suggested-follows, profile and section-group views lay out and report. Two
 * helpers build the people and their group, whose render hint decides the view. The views get a
 * ProfileItemViewsPage as delegate, and after touch events are sent to their buttons the tests
 * compare what it heard. The current user is shared state, set in SetUp and forgotten in TearDown.
 */
#include "PhoneViewTest.h"

#include "model/TSFeed.h"
#include "model/TSItemFactory.h"
#include "model/TSModelObject.h"
#include "model/TSProfile.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupItem.h"
#include "model/TSSectionLink.h"
#include "phone/timeline/TSNanoTimelineItemViewDelegate.h"
#include "phone/timeline/TSNanoTimelineItemViewFactory.h"
#include "phone/timeline/TSNanoTimelineProfileView.h"
#include "phone/timeline/TSNanoTimelineSectionItemGroupView.h"
#include "phone/timeline/TSNanoTimelineSuggestedFollowsView.h"
#include "profiles/TSProfileButton.h"
#include "profiles/TSProfileView.h"
#include "ui/TSButton.h"
#include "user/TSUser.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "support/ui/RenderForLooking.h"

#include <gtest/gtest.h>

using platform::Value;

namespace {

// Writes the taps it records into one list of strings, so a single comparison checks their
// content, number and order. Profile taps carry the prefix "profile ", which keeps a person opened
// from a profile head apart from a section of the same name.
class ProfileItemViewsPage : public TSNanoTimelineItemViewDelegate {
public:
    float parentHeaderViewOverlapHeightForTimelineItemView(TSNanoTimelineItemView&) override { return 44; }
    void timelineItemViewDidTap(TSNanoTimelineItemView&) override { }
    void timelineItemViewDidTapSection(
        TSNanoTimelineItemView&, const std::shared_ptr<TSSection>& section) override
    {
        heard << section->displayName();
    }
    bool isTimelineItemViewItemRemovedFromFeed(TSNanoTimelineItemView&) override { return false; }
    void timelineItemViewDidTapProfileSection(
        TSNanoTimelineItemView&, const std::shared_ptr<TSSectionLink>& link) override
    {
        // A tap that arrives without a link is still recorded, as the bare prefix, so it shows up
        // in the comparison.
        heard << QStringLiteral("profile ") + (link ? link->displayName() : QString());
    }
    void timelineItemViewDidTapPageboxMoreButton(TSNanoTimelineItemView&) override { }
    void timelineItemViewDidTapFindFriends(TSNanoTimelineItemView&) override
    {
        heard << QStringLiteral("find friends");
    }
    bool parentHeaderViewIsShowingFranchiseSubtitleForTimelineItemView(TSNanoTimelineItemView&) override
    {
        return false;
    }
    void timelineItemViewDidTapTopicSection(
        TSNanoTimelineItemView&, const std::shared_ptr<TSSectionLink>&) override
    {
    }
    std::shared_ptr<TSSectionLink> timelineItemViewTopicSectionLinkForItem(
        TSNanoTimelineItemView&, const std::shared_ptr<TSItem>&) override
    {
        return nullptr;
    }
    std::shared_ptr<TSUsageSectionViewEventV1> sectionViewEventV1ForItemView(TSNanoTimelineItemView&) override
    {
        return nullptr;
    }
    QStringList heard;
};

// Builds the link from a dictionary, so its fields pass through the model's own decoding. For user
// 11 the remote ID is "tessary/user%2F11", where %2F is an encoded slash and leaves one real slash
// in the ID. The username is the lowercased name, so "Cleo Lund" becomes "cleo lund", space
// included.
std::shared_ptr<TSSectionLink> nanoProfilePerson(const QString& userId, const QString& name)
{
    return TSModelObject::createWithDictionary<TSSectionLink>(
        Value::Dictionary { { "remoteid", QStringLiteral("tessary/user%2F") + userId }, { "title", name },
            { "description", QStringLiteral("Flips stories about boats.") }, { "service", "tessary" },
            { "feedType", "profile" }, { "canAddToTessary", true },
            { "author",
                Value::Dictionary { { "userid", userId }, { "authorUsername", name.toLower() } }.build() } }
            .build());
}

// Holds the same two people for any type, Ann before Bo; the box test relies on that order when it
// presses row 0. The type goes into the one render hint, which is what the factory reads to choose
// a view.
std::shared_ptr<TSSectionGroup> nanoProfileGroup(const char* type)
{
    auto group = std::make_shared<TSSectionGroup>();
    group->setSections({ nanoProfilePerson(QStringLiteral("11"), QStringLiteral("Ann")),
        nanoProfilePerson(QStringLiteral("12"), QStringLiteral("Bo")) });
    Value::Array hints;
    hints.append(Value(Value::Dictionary { { "type", type } }));
    group->setRenderHints(std::move(hints).build());
    return group;
}

} // namespace

class NanoProfileItemViewsTest : public timelinetest::PhoneViewTest {
protected:
    void SetUp() override
    {
        PhoneViewTest::SetUp();
        TSRegisterItemClasses();
        // User 7 is none of the people used here, who are 5, 11 and 12, so nobody in a group is
        // the current user.
        TSUser::currentUser()->setUserId(7);
    }
    void TearDown() override
    {
        // The current user lives outside the fixture, so without this a later test would start as
        // user 7. It goes before the base fixture is torn down.
        TSUser::forgetCurrentUserForTesting();
        PhoneViewTest::TearDown();
    }
    // Made anew with the fixture, so the list of taps starts empty in each test.
    std::shared_ptr<ProfileItemViewsPage> page = std::make_shared<ProfileItemViewsPage>();
};

// People to follow have their box and tiles their grid, of any kind of section group; a profile its
// head and magazines.
TEST_F(NanoProfileItemViewsTest, TheFactoryPicksTheProfilesViews)
{
    // The render hint counts for more than the item's class: a TSProfile with a grid hint gets the
    // section-group view, and one with a suggested-follows hint gets the box. The profile view is
    // the choice for the profile hint.
    auto suggested = std::make_shared<TSSectionGroupItem>();
    suggested->setSectionGroup(nanoProfileGroup("pageboxSuggestedFollows"));
    auto profile = std::make_shared<TSProfile>();
    profile->setSectionGroup(nanoProfileGroup("pageboxProfile"));
    // With no section group there is no hint to read, and the factory must still settle on the
    // profile view.
    auto emptyProfile = std::make_shared<TSProfile>();
    auto profileAsGrid = std::make_shared<TSProfile>();
    profileAsGrid->setSectionGroup(nanoProfileGroup("pageboxGrid"));
    auto profileSuggesting = std::make_shared<TSProfile>();
    profileSuggesting->setSectionGroup(nanoProfileGroup("pageboxSuggestedFollows"));
    const struct {
        const char* name;
        std::shared_ptr<TSItem> item;
        const char* view;
    } rows[] = {
        { "people to follow", suggested, "TSNanoTimelineSuggestedFollowsView" },
        { "a profile", profile, "TSNanoTimelineProfileView" },
        { "a profile without its group", emptyProfile, "TSNanoTimelineProfileView" },
        { "a profile drawn as a grid", profileAsGrid, "TSNanoTimelineSectionItemGroupView" },
        { "a profile suggesting people", profileSuggesting, "TSNanoTimelineSuggestedFollowsView" },
    };
    // EXPECT lets the loop go on after a mismatch, so one run shows which of the items are wrong.
    for (const auto& row : rows)
        EXPECT_EQ(
            TSNanoTimelineItemViewFactory::itemViewClassNameForItem(row.item), QString::fromLatin1(row.view))
            << row.name;
}

TEST_F(NanoProfileItemViewsTest, ABoxOfPeopleReportsPicksAndFindFriendsToThePage)
{
    auto item = std::make_shared<TSSectionGroupItem>();
    item->setSectionGroup(nanoProfileGroup("pageboxSuggestedFollows"));
    // The cast gives null if the factory made another class, and the assertion below stops the
    // test before the pointer is used.
    auto view = std::dynamic_pointer_cast<TSNanoTimelineSuggestedFollowsView>(
        TSNanoTimelineItemViewFactory::itemViewForItem(item));
    ASSERT_TRUE(view);
    view->setItem(item);
    view->setDelegate(page);
    view->setFrame(platform::Rect(0, 0, 320, 524));
    view->layoutIfNeeded();
    auto box = view->suggestedFollowsView();
    ASSERT_TRUE(box);
    // The box is a view of its own, so its rows are read after its own layout pass as well as its
    // parent's.
    box->layoutIfNeeded();
    // One row for each of the group's two people.
    EXPECT_EQ(box->shownRowCount(), 2u);
    // The event is sent straight to the button, so this covers the path from the button to the
    // page without any hit testing.
    box->rowButtonAt(0)->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    box->findFriendsButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    // "Ann" comes without the "profile " prefix, which shows that a pick in the box reaches the
    // page as an ordinary section tap.
    EXPECT_EQ(page->heard, (QStringList { "Ann", "find friends" }));
    testsupport::renderForLooking(*view, QStringLiteral("nano-suggested-follows"));
}

// The profile's head takes the top 240 points, the magazines' grid the rest.
TEST_F(NanoProfileItemViewsTest, AProfileHasItsHeadOnTopAndItsMagazinesBelow)
{
    const auto person = nanoProfilePerson(QStringLiteral("5"), QStringLiteral("Cleo Lund"));
    auto feed = std::make_shared<TSFeed>(person->identifier());
    // The head takes its person from the feed's section. The profile's own group holds Ann and Bo,
    // so finding "Cleo Lund" in the name label proves which of the two was read.
    feed->setSection(person);
    auto profile = std::make_shared<TSProfile>();
    profile->setSectionGroup(nanoProfileGroup("pageboxGrid"));
    auto view = std::make_shared<TSNanoTimelineProfileView>();
    view->setItem(profile);
    view->setFeed(feed);
    view->setDelegate(page);
    view->setFrame(platform::Rect(0, 0, 320, 568));
    view->layoutIfNeeded();
    ASSERT_TRUE(view->profileView());
    EXPECT_EQ(view->profileView()->frame(), platform::Rect(0, 0, 320, 240));
    EXPECT_EQ(view->profileView()->nameLabel()->text(), QStringLiteral("Cleo Lund"));
    ASSERT_TRUE(view->magazineGridPageboxView());
    EXPECT_EQ(view->magazineGridPageboxView()->frame().origin.y, 240);
    // The magazines end above the dark flip indicator at the foot of the page.
    auto* indicator = view->flipIndicatorImageView();
    ASSERT_TRUE(indicator && !indicator->isHidden());
    EXPECT_EQ(indicator->frame().maxY(), 568 - 16);
    // The flip indicator's height includes the 16 points below it, so the grid ends where the
    // indicator starts. If the image were 20 high, it would span 532 to 552, the indicator height
    // would be 36 and the grid would end at 568 - 36 = 532.
    EXPECT_EQ(view->magazineGridPageboxView()->frame().maxY(), 568 - view->flipIndicatorHeight());
    EXPECT_EQ(view->flipIndicatorHeight(), indicator->frame().size.height + 16);
    testsupport::renderForLooking(*view, QStringLiteral("nano-profile-view"));
}

// A group in the profile style is headed by its person, with the count of their magazines, in place
// of its title; a tap on the head opens the person.
TEST_F(NanoProfileItemViewsTest, AGroupInTheProfileStyleIsHeadedByItsPerson)
{
    auto group = nanoProfileGroup("pageboxGrid");
    Value::Array hints;
    hints.append(Value(Value::Dictionary { { "type", "pageboxGrid" }, { "style", "profile" } }));
    // Replaces the hint set by the helper with one that keeps the grid type and adds the style.
    group->setRenderHints(std::move(hints).build());
    // The group has a title on purpose: the missing title label below is then due to the style and
    // not to an empty name.
    group->setDisplayName(QStringLiteral("Magazines"));
    group->setProfileSectionLink(nanoProfilePerson(QStringLiteral("5"), QStringLiteral("Cleo Lund")));
    auto item = std::make_shared<TSSectionGroupItem>();
    item->setSectionGroup(group);
    auto view = std::make_shared<TSNanoTimelineSectionItemGroupView>();
    view->setItem(item);
    view->setDelegate(page);
    view->setFrame(platform::Rect(0, 0, 320, 524));
    view->layoutIfNeeded();
    ASSERT_TRUE(view->isProfileStyle());
    ASSERT_TRUE(view->profileButton());
    EXPECT_FALSE(view->titleLabel());
    EXPECT_EQ(view->profileButton()->countLabel()->text(), QStringLiteral("3 magazines"));
    // The button's frame reaches kContentInset beyond the content on the left, so what it draws
    // inside that inset lines up with the content's edge.
    EXPECT_EQ(view->profileButton()->frame().origin.x,
        view->itemContentFrame().origin.x - TSProfileButton::kContentInset);
    // The same inset counts at the bottom: the frame ends kContentInset lower than the drawn
    // content, which itself stops 8 points above the grid.
    EXPECT_EQ(view->profileButton()->frame().maxY(),
        view->gridFrame().origin.y - 8 + TSProfileButton::kContentInset);
    // Unlike a pick in the box, a tap on the head has to arrive through the profile callback,
    // hence the prefix in the expected string.
    view->profileButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    EXPECT_EQ(page->heard, QStringList { QStringLiteral("profile Cleo Lund") });
    testsupport::renderForLooking(*view, QStringLiteral("nano-profile-group"));
}
