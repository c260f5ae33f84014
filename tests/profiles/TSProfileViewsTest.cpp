/*
 * Builds the profile views and the profile screen directly, lays them out at phone and tablet
 * sizes and reads back their labels, buttons, rows and frames. Person "7" is the signed-in one
 * throughout, and whether a view is about "7" or someone else decides which buttons, rows and head
 * it has. Taps are sent as control events or row selections, and a delegate gathers the results as
 * strings. The shared TSProfileHeaderViews instance is global, so a test that installs one sets it
 * back to null at its end. Pictures go out through renderForLooking and no expectation reads them.
 */
#include "ProfilesTestSupport.h"

#include "profiles/TSProfileHeaderViews.h"
#include "profiles/TSProfilePlaceholderView.h"
#include "profiles/TSProfileView.h"
#include "profiles/TSProfileViewController.h"
#include "profiles/TSSuggestedFollowsView.h"

#include "model/TSFeed.h"
#include "model/TSSectionGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "ui/TSButton.h"
#include "user/TSAccount.h"
#include "user/TSUser.h"

#include "support/ui/RenderForLooking.h"

#include <gtest/gtest.h>

using namespace profilestest;

namespace {

// Serves as delegate to both the suggestions box and the profile screen. A pick in the box is
// heard as the bare name and one on the screen as "open" and the name, so the two cannot be
// confused.
class SuggestedFollowsPicks : public TSSuggestedFollowsViewDelegate, public TSProfileViewControllerDelegate {
public:
    void suggestedFriendsViewDidSelectSection(
        TSSuggestedFollowsView&, const std::shared_ptr<TSSection>& section) override
    {
        heard << section->displayName();
    }
    void suggestedFriendsViewDidTapFindFriends(TSSuggestedFollowsView&) override
    {
        heard << QStringLiteral("find");
    }
    // The last argument is left unnamed, so no expectation here covers it.
    void profileViewControllerDidPickSection(
        TSProfileViewController&, const std::shared_ptr<TSSection>& section, const QString&) override
    {
        heard << QStringLiteral("open ") + section->displayName();
    }
    void profileViewControllerDidPressSignIn(TSProfileViewController&) override
    {
        heard << QStringLiteral("sign in");
    }
    QStringList heard;
};

// Supplies an account header that is a plain view and not a TSProfileView. A dynamic cast on the
// screen's header therefore tells which of the two is in use.
class ProfileHeaderForTesting : public TSProfileHeaderViews {
public:
    std::shared_ptr<platform::View> ownAccountHeaderViewForProfileScreen(TSProfileViewController&) override
    {
        ++asked;
        auto view = platform::View::create();
        view->setFrame(platform::Rect(0, 0, 10, 90));
        return view;
    }
    // Counts calls, and each call makes a new view. Tests should ask for at least one, as a screen
    // may build its header more than once.
    int asked = 0;
};

// The section must not be null, since its identifier is read at once to make the feed.
std::shared_ptr<TSFeed> profileFeed(const std::shared_ptr<TSSection>& section)
{
    auto feed = std::make_shared<TSFeed>(section->identifier());
    feed->setSection(section);
    return feed;
}

} // namespace

class TSProfileViewsTest : public ProfilesTest { };

// A null feed gives no view at all. Person "5" gets a follow button, and "7", who is signed in,
// gets a head without one.
TEST_F(TSProfileViewsTest, AProfileHeadOffersToFollowAnotherPersonOnly)
{
    EXPECT_FALSE(TSProfileView::createWithFeed(nullptr));
    for (const auto& [width, name] :
        { std::pair { 768.0f, "profile-view-tablet" }, std::pair { 375.0f, "profile-view-phone" } }) {
        auto view = TSProfileView::createWithFeed(
            profileFeed(person(QStringLiteral("5"), QStringLiteral("Ann Lee"))));
        ASSERT_TRUE(view->followButton());
        // The measured height becomes the frame height, so the checks below compare sizeThatFits
        // with layout: had the measurement come out too short, the button would end below the
        // view.
        const platform::Size size = view->sizeThatFits(platform::Size(width, 1000));
        view->setFrame(platform::Rect(0, 0, width, size.height));
        view->layoutIfNeeded();
        EXPECT_LE(view->followButton()->frame().maxY(), size.height) << name;
        // The bio has to start at or below the bottom edge of the name, at both widths.
        EXPECT_GE(view->bioLabel()->frame().origin.y, view->nameLabel()->frame().maxY()) << name;
        testsupport::renderForLooking(*view, QString::fromLatin1(name));
    }
    EXPECT_FALSE(TSProfileView::createWithFeed(profileFeed(person(QStringLiteral("7"), QStringLiteral("Me"))))
                     ->followButton());
}

// The box shows as many people as fit; a row's tap names the person, the button finds more.
TEST_F(TSProfileViewsTest, SuggestedFollowsShowWhatFitsAndReportTaps)
{
    server.serve("/v1/social/follow/7", R"({"success":true})", "application/json");
    // The signed-in person is put in last, at index 3, to show that the box lists them but gives
    // them no follow button.
    auto group = std::make_shared<TSSectionGroup>();
    group->setSections({ person(QStringLiteral("11"), QStringLiteral("Ann")),
        person(QStringLiteral("12"), QStringLiteral("Bo")),
        person(QStringLiteral("13"), QStringLiteral("Cy")),
        person(QStringLiteral("7"), QStringLiteral("Me")) });
    auto picks = std::make_shared<SuggestedFollowsPicks>();
    auto view = std::make_shared<TSSuggestedFollowsView>();
    view->setDelegate(picks);
    view->setPageboxGroup(group);
    // Nobody is filtered out: the signed-in person counts among the four.
    ASSERT_EQ(view->profiles().size(), 4u);
    // Room for two rows between the title and the find-friends button.
    view->setFrame(platform::Rect(0, 0, 320,
        TSSuggestedFollowsView::kTitleHeight + 2.5f * TSSuggestedFollowsView::kRowHeight
            + TSSuggestedFollowsView::kFindFriendsHeight));
    view->layoutIfNeeded();
    // There is height for 2.5 rows, and the half row is dropped, not shown cut off.
    EXPECT_EQ(view->shownRowCount(), 2u);
    // Indexes count from zero, so this is the second person, Bo.
    view->rowButtonAt(1)->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    view->findFriendsButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    EXPECT_EQ(picks->heard, (QStringList { "Bo", "find" }));
    EXPECT_TRUE(view->followButtonAt(0));
    EXPECT_FALSE(view->followButtonAt(3)) << "nobody follows themselves";
    // A follow from a row does not open the person.
    view->followButtonAt(0)->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    // Read straight after the tap and before settle(), so the button has to change without waiting
    // for anything that runs there.
    EXPECT_TRUE(view->followButtonAt(0)->isFollowing());
    // Still just "Bo" and "find": the follow button lies in the row, yet its tap did not count as
    // a pick.
    EXPECT_EQ(picks->heard.size(), 2);
    view->setFrame(platform::Rect(0, 0, 768, 400));
    view->layoutIfNeeded();
    // With more height the count rises to four, which is also the number of profiles. The row
    // count follows each new layout.
    EXPECT_EQ(view->shownRowCount(), 4u);
    testsupport::renderForLooking(*view, QStringLiteral("suggested-follows-tablet"));
    settle();
}

// For another person the message names them and the button is a TSFollowButton. For the signed-in
// person the title is a fixed sentence and the button is of another kind. The caller says which it
// is through setCurrentUser.
TEST_F(TSProfileViewsTest, AnEmptyProfileSaysWhoseItIs)
{
    EXPECT_FALSE(TSProfilePlaceholderView::createWithProfileSection(nullptr));
    auto other = TSProfilePlaceholderView::createWithProfileSection(
        person(QStringLiteral("5"), QStringLiteral("Ann")));
    other->setCurrentUser(false);
    EXPECT_TRUE(other->messageLabel()->text().contains(QStringLiteral("Ann")));
    const auto follow = std::dynamic_pointer_cast<TSFollowButton>(other->getStartedButton());
    ASSERT_TRUE(follow);
    // Followed, the button says "Unfollow" and is laid out wide enough to say it whole.
    other->setFrame(platform::Rect(0, 0, 375, 600));
    other->layoutIfNeeded();
    // The view has already been laid out with the unfollowed title, so the layout after this tap
    // must widen a button that has its place.
    follow->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    ASSERT_TRUE(follow->isFollowing());
    other->layoutIfNeeded();
    // The width the button asks for is measured after the tap, so it is that of the new title.
    EXPECT_GE(follow->frame().width(), follow->sizeThatFits(other->bounds().size).width);
    auto own = TSProfilePlaceholderView::createWithProfileSection(
        person(QStringLiteral("7"), QStringLiteral("Me")));
    own->setCurrentUser(true);
    EXPECT_EQ(own->titleLabel()->text(), QStringLiteral("Your profile is empty"));
    ASSERT_TRUE(own->getStartedButton());
    EXPECT_FALSE(std::dynamic_pointer_cast<TSFollowButton>(own->getStartedButton()));
    own->setFrame(platform::Rect(0, 0, 375, 600));
    own->layoutIfNeeded();
    // Strictly greater: the button starts below the message and does not touch it.
    EXPECT_GT(own->getStartedButton()->frame().origin.y, own->messageLabel()->frame().maxY());
    testsupport::renderForLooking(*own, QStringLiteral("profile-placeholder-phone"));
}

// What the profile screen offers depends on whose it is and whether the person is signed in; the
// people lists open on the screen's own stack for the shown person.
TEST_F(TSProfileViewsTest, TheProfileScreenOffersItsRowsAndOpensTheLists)
{
    using Row = TSProfileViewController::Row;
    auto picks = std::make_shared<SuggestedFollowsPicks>();
    auto screen = std::make_shared<TSProfileViewController>();
    screen->setDelegate(picks);
    // The screen has to sit in a stack, because choosing a people list pushes a new controller
    // there.
    auto navigation = platform::NavigationController::create(screen);
    screen->view()->setFrame(platform::Rect(0, 0, 375, 667));
    // With no section set, the screen is about the signed-in person. The order counts as well,
    // since the taps below choose rows by index.
    EXPECT_EQ(screen->rows(), (std::vector<Row> { Row::Following, Row::Followers, Row::FindFriends }));
    EXPECT_TRUE(std::dynamic_pointer_cast<TSProfileView>(screen->headerView()))
        << "the plain head without an account header";
    screen->didSelectRowAtIndexPath(*screen->tableView(), platform::IndexPath::forRow(1, 0));
    auto list = std::dynamic_pointer_cast<TSProfileListViewController>(navigation->topViewController());
    // If nothing had been pushed, the top would still be the screen itself and the cast would give
    // null.
    ASSERT_TRUE(list);
    EXPECT_EQ(list->requestType(), TSProfileListViewController::Followers);
    EXPECT_EQ(list->targetUserId(), QStringLiteral("7"));

    auto ann = person(QStringLiteral("5"), QStringLiteral("Ann"));
    screen->setProfileSection(ann);
    // Another person's screen gains OpenSection at index 0 and loses FindFriends, so Followers
    // moves from index 1 to 2.
    EXPECT_EQ(screen->rows(), (std::vector<Row> { Row::OpenSection, Row::Following, Row::Followers }));
    EXPECT_EQ(screen->targetUserId(), QStringLiteral("5"));
    screen->didSelectRowAtIndexPath(*screen->tableView(), platform::IndexPath::forRow(0, 0));
    // The whole list is compared, which also shows that opening the followers earlier told the
    // delegate nothing.
    EXPECT_EQ(picks->heard, QStringList { QStringLiteral("open Ann") });
    screen->tableView()->layoutIfNeeded();
    testsupport::renderForLooking(*screen->view(), QStringLiteral("profile-screen-phone"));

    // Both steps are needed: a null section turns the screen back to the person's own profile, and
    // without an account that profile has nobody signed in.
    user->setTessaryAccount(nullptr);
    screen->setProfileSection(nullptr);
    EXPECT_EQ(screen->rows(), (std::vector<Row> { Row::SignIn, Row::CreateAccount }));
    screen->didSelectRowAtIndexPath(*screen->tableView(), platform::IndexPath::forRow(0, 0));
    // Only the last entry is read, because "open Ann" is still in the list.
    EXPECT_EQ(picks->heard.last(), QStringLiteral("sign in"));
}

TEST_F(TSProfileViewsTest, TheOwnProfileShowsTheAccountHeaderWhenOneIsInstalled)
{
    auto headers = std::make_shared<ProfileHeaderForTesting>();
    // Installed before the screen exists, so the header is there to be asked for when the view is
    // first built.
    TSProfileHeaderViews::setShared(headers);
    auto screen = std::make_shared<TSProfileViewController>();
    screen->view()->setFrame(platform::Rect(0, 0, 1024, 768));
    EXPECT_GE(headers->asked, 1);
    ASSERT_TRUE(screen->headerView());
    EXPECT_FALSE(std::dynamic_pointer_cast<TSProfileView>(screen->headerView()));
    // The same object must be in both places, not merely an equal view.
    EXPECT_EQ(screen->tableView()->tableHeaderView(), screen->headerView());
    // Another person's screen has that person's head.
    screen->setProfileSection(person(QStringLiteral("5"), QStringLiteral("Ann")));
    EXPECT_TRUE(std::dynamic_pointer_cast<TSProfileView>(screen->headerView()));
    // Left installed, this would replace the plain head that other tests here expect for the
    // signed-in person.
    TSProfileHeaderViews::setShared(nullptr);
}

// The plain own head is about the person, not the service: the full name over "@" and the user name
// and the bio; without a full name the user name stands alone.
TEST_F(TSProfileViewsTest, ThePlainOwnHeadNamesThePerson)
{
    struct Case {
        const char* name;
        const char* fullName;
        // The case without a full name leaves this null. QString treats null and empty as equal,
        // so an empty label matches it.
        QString shownName;
    };
    const Case cases[] = {
        { "with a full name", "Ann Lee", QStringLiteral("Ann Lee") },
        { "without one", "", QString() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The held record takes the server's newer profile.
        user->tessaryAccount()->updateWithDictionary(platform::Value::Dictionary { { "screenname", "ann" },
            { "name", c.fullName }, { "description", "Grows tomatoes" },
            { "profileSection", platform::Value::Dictionary { { "remoteid", "tessary/user%2F7" } }.build() } }
                                                         .build());
        // Made anew for each case and after the account is updated, so the head is built from that
        // case's values.
        auto screen = std::make_shared<TSProfileViewController>();
        screen->view()->setFrame(platform::Rect(0, 0, 375, 667));
        const auto head = std::dynamic_pointer_cast<TSProfileView>(screen->headerView());
        ASSERT_TRUE(head);
        EXPECT_EQ(head->nameLabel()->text(), c.shownName);
        // The account holds "ann"; the "@" is added for display.
        EXPECT_EQ(head->usernameLabel()->text(), QStringLiteral("@ann"));
        EXPECT_EQ(head->bioLabel()->text(), QStringLiteral("Grows tomatoes"));
        EXPECT_FALSE(head->followButton());
        // Both cases would use the same picture name, so only the one with a full name is drawn.
        if (!c.shownName.isEmpty()) {
            screen->view()->layoutIfNeeded();
            testsupport::renderForLooking(*screen->view(), QStringLiteral("profile-plain-own-head-phone"));
        }
    }
}

// Signed out, the own-account band offers Sign In and Create Account itself; the rows offer them only
// where there is no band.
TEST_F(TSProfileViewsTest, SignedOutTheOwnProfileOffersSignInOnce)
{
    user->setTessaryAccount(nullptr);
    auto screen = std::make_shared<TSProfileViewController>();
    screen->view()->setFrame(platform::Rect(0, 0, 375, 667));
    // Without a header instance the two rows are the only way to sign in or create an account.
    EXPECT_EQ(screen->rows().size(), 2u);
    TSProfileHeaderViews::setShared(std::make_shared<ProfileHeaderForTesting>());
    // The screen was built before the header was installed, so it is told to reload before its
    // rows are read again.
    screen->reloadProfile();
    EXPECT_TRUE(screen->rows().empty());
    // The table's own count has to agree with rows(), or it would ask for cells that have no row
    // behind them.
    EXPECT_EQ(screen->numberOfRowsInSection(*screen->tableView(), 0), 0);
    TSProfileHeaderViews::setShared(nullptr);
}

// The own-account form presented over a screen that sits in a stack goes when it finishes, and the
// screen shows the saved profile.
TEST_F(TSProfileViewsTest, AFinishedAccountFormIsDismissedWhereverTheScreenSits)
{
    auto screen = std::make_shared<TSProfileViewController>();
    auto stack = platform::NavigationController::create(screen);
    auto window = platform::Window::create(platform::Rect(0, 0, 375, 667));
    window->setRootViewController(stack);
    window->makeKeyAndVisible();
    auto form = std::make_shared<platform::ViewController>();
    // The form is wrapped in a navigation controller of its own. What must go away later is that
    // wrapper, though the finish call names only the form.
    screen->presentViewController(platform::NavigationController::create(form), false);
    advance(1.0);
    // The screen did the presenting, but the stack around it is the one asked. This also makes
    // sure there is something to dismiss, without which the later check would prove nothing.
    ASSERT_TRUE(stack->presentedViewController());
    // Changed while the form is up and after the screen was made, so the head must take up the new
    // name afterwards.
    user->tessaryAccount()->setFullName(QStringLiteral("Ann Lee"));
    screen->tessaryAccountSignUpViewControllerDidFinish(*form, false);
    advance(1.0);
    EXPECT_FALSE(stack->presentedViewController());
    const auto head = std::dynamic_pointer_cast<TSProfileView>(screen->headerView());
    ASSERT_TRUE(head);
    EXPECT_EQ(head->nameLabel()->text(), QStringLiteral("Ann Lee"));
    window->setHidden(true);
}
