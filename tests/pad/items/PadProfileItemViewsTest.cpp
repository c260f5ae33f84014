/*
 * Makes item views through the factory for a profile and for a box of suggested people, and an end
 * card for a profile's feed, then checks what they show and where taps go. The fixture registers
 * both item view classes before the factory is called, gives the grid a counting delegate and sets
 * the current user's id to 7, which decides whose profile counts as one's own. Taps leave the box
 * by two routes: a person's row reaches the root controller, the find-friends button reaches the
 * grid's delegate.
 */
#include "GridTestSupport.h"

#include "layout/TSEndCardPage.h"
#include "model/TSFeed.h"
#include "model/TSModelObject.h"
#include "model/TSProfile.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionLink.h"
#include "pad/items/TSEndCardPageView.h"
#include "pad/items/TSItemViewFactory.h"
#include "pad/items/TSProfileItemView.h"
#include "pad/items/TSSuggestedFollowsItemView.h"
#include "profiles/TSProfilePlaceholderView.h"
#include "profiles/TSProfileView.h"
#include "ui/TSButton.h"
#include "user/TSUser.h"

#include "platform/ui/Label.h"
#include "support/ui/RenderForLooking.h"

#include <gtest/gtest.h>

namespace {

// Builds a section link for a person's profile from a dictionary. The user's id goes in twice, in
// the remote id after an encoded slash (`user%2F5` for id 5) and as the author's `userid`. The
// username is the name in lower case, so Ann Lee gets `ann lee`, space included.
std::shared_ptr<TSSectionLink> padProfilePerson(const QString& userId, const QString& name)
{
    return TSModelObject::createWithDictionary<TSSectionLink>(platform::Value::Dictionary {
        { "remoteid", QStringLiteral("tessary/user%2F") + userId }, { "title", name },
        { "description", QStringLiteral("Flips stories about trains.") }, { "service", "tessary" },
        { "feedType", "profile" }, { "canAddToTessary", true },
        { "author",
            platform::Value::Dictionary { { "userid", userId }, { "authorUsername", name.toLower() } }
                .build() } }.build());
}

class FriendsCountingGridDelegate : public gridtest::RecordingGridDelegate {
public:
    // Counts instead of acting, so a test can tell one call from two.
    void gridViewDidTapShowFriends(TSGridView&) override { ++friends; }
    int friends = 0;
};

} // namespace

class PadProfileItemViewsTest : public gridtest::GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        TSProfileItemView::registerItemViewClass();
        TSSuggestedFollowsItemView::registerItemViewClass();
        grid->setDelegate(friendsDelegate);
        TSUser::currentUser()->setUserId(7);
    }
    void TearDown() override
    {
        // The current user is shared by the whole process, so id 7 would otherwise stay in place
        // for later tests.
        TSUser::forgetCurrentUserForTesting();
        GridTest::TearDown();
    }
    // Made with the fixture object, before `SetUp` hands it to the grid, and held here so that the
    // tests can read the count.
    std::shared_ptr<FriendsCountingGridDelegate> friendsDelegate
        = std::make_shared<FriendsCountingGridDelegate>();
};

TEST_F(PadProfileItemViewsTest, AProfileShowsThePersonsHeadWithAFollowButton)
{
    auto group = std::make_shared<TSSectionGroup>();
    group->setProfileSectionLink(padProfilePerson(QStringLiteral("5"), QStringLiteral("Ann Lee")));
    auto profile = std::make_shared<TSProfile>();
    profile->setSectionGroup(group);
    // The factory chooses the view class; if something other than the registered profile view
    // comes back, the cast gives null and the assertion below stops the test.
    auto view = std::dynamic_pointer_cast<TSProfileItemView>(
        TSItemViewFactory::itemViewWithItem(profile, platform::Rect(0, 0, 768, 260)));
    ASSERT_TRUE(view);
    grid->addSubview(view);
    view->layoutIfNeeded();
    ASSERT_TRUE(view->profileView());
    EXPECT_EQ(view->profileView()->nameLabel()->text(), QStringLiteral("Ann Lee"));
    EXPECT_TRUE(view->profileView()->followButton());
    EXPECT_TRUE(view->gridItemViewKinds().testFlag(TSGridItemViewKind::Profile));
    testsupport::renderForLooking(*view, QStringLiteral("pad-profile-item-view"), 1);
}

// A box of people on a page: a person's row opens their section up the chain, its button finds
// more people through the page.
TEST_F(PadProfileItemViewsTest, ABoxOfPeopleOpensAPersonAndFindsFriendsThroughThePage)
{
    std::vector<std::shared_ptr<TSSection>> opened;
    rootController->handle(
        kTSItemViewDidTapShowSection, [&](std::shared_ptr<TSSection> s) { opened.push_back(s); });
    auto group = std::make_shared<TSSectionGroup>();
    platform::Value::Dictionary hint;
    hint.set(QStringLiteral("type"), QStringLiteral("pageboxSuggestedFollows"));
    group->setRenderHints(platform::Value(platform::Value::Array { platform::Value(hint) }));
    group->setSections({ padProfilePerson(QStringLiteral("11"), QStringLiteral("Ann")),
        padProfilePerson(QStringLiteral("12"), QStringLiteral("Bo")) });
    auto item = std::make_shared<TSSectionGroupItem>();
    item->setSectionGroup(group);
    auto view = std::dynamic_pointer_cast<TSSuggestedFollowsItemView>(
        TSItemViewFactory::itemViewWithItem(item, platform::Rect(0, 0, 384, 400)));
    ASSERT_TRUE(view);
    grid->addSubview(view);
    view->layoutIfNeeded();
    auto box = view->suggestedFollowsView();
    ASSERT_TRUE(box);
    box->layoutIfNeeded();
    EXPECT_EQ(box->shownRowCount(), 2u);
    // Rows count from 0, so row 1 is the second person, Bo.
    box->rowButtonAt(1)->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front()->displayName(), QStringLiteral("Bo"));
    box->findFriendsButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    EXPECT_EQ(friendsDelegate->friends, 1);
    testsupport::renderForLooking(*view, QStringLiteral("pad-suggested-follows-item-view"), 1);
}

// An empty profile's end card shows the placeholder, saying whose profile it is.
TEST_F(PadProfileItemViewsTest, AnEmptyProfilesLastPageShowsThePlaceholder)
{
    // Each pair holds a user id and whether it is the current user's: 7 matches the id from
    // `SetUp`, 5 does not.
    for (const auto& [userId, own] : { std::pair { "7", true }, std::pair { "5", false } }) {
        SCOPED_TRACE(userId);
        auto page = std::make_shared<TSEndCardPage>();
        page->setStyle(1);
        const auto section = padProfilePerson(QString::fromLatin1(userId), QStringLiteral("Ann"));
        auto feed = std::make_shared<TSFeed>(section->identifier());
        feed->setSection(section);
        auto card = TSGridView::create<TSEndCardPageView>(root->bounds());
        card->setDelegate(friendsDelegate);
        card->setFeed(feed);
        card->setPage(page);
        root->addSubview(card);
        card->layoutIfNeeded();
        ASSERT_TRUE(card->shouldShowProfilePlaceholder());
        ASSERT_TRUE(card->profilePlaceholderView());
        EXPECT_EQ(card->profilePlaceholderView()->isCurrentUser(), own);
        EXPECT_EQ(card->profilePlaceholderView()->frame(), card->bounds());
        // Drawn for one's own profile only, so the two passes do not share a picture name.
        if (own)
            testsupport::renderForLooking(*card, QStringLiteral("pad-profile-placeholder"), 1);
        // Takes the card out, so that the second pass starts with a root that no longer holds the
        // first one.
        card->removeFromSuperview();
    }
}
