/*
 * Exercises the follow button through its touch event and checks three places for the result: the
 * button, the signed-in user's contents and the loopback server. For a person of the service a tap
 * changes the state at once and sends a request, whose refusal reverses the change. For another
 * section a tap adds it to or removes it from the user's contents. Buttons are not connected to
 * each other by the tests, yet each one shows changes made through another button or on the user
 * directly.
 */
#include "ProfilesTestSupport.h"

#include "profiles/TSFollowButton.h"

#include "model/TSSection.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Label.h"

#include "support/ui/RenderForLooking.h"

#include <gtest/gtest.h>

using namespace profilestest;

namespace {

// Counts the calls, so a test can tell one notification from several.
class FollowButtonRelayouts : public TSFollowButtonDelegate {
public:
    void followButtonNeedsRelayout(TSFollowButton&) override { ++relayouts; }
    void followButtonDidFinishAppearanceAnimation(TSFollowButton&) override { ++animationsFinished; }
    int relayouts = 0;
    int animationsFinished = 0;
};

void tapFollowButton(TSFollowButton& button)
{
    // Sends the control event straight to the button, which therefore needs neither a window nor a
    // frame.
    button.sendActionsForControlEvents(platform::ControlEventTouchUpInside);
}

} // namespace

class TSFollowButtonTest : public ProfilesTest { };

// Following a person of the service goes to the server at once; every button for that person
// follows the change, and a second tap unfollows.
TEST_F(TSFollowButtonTest, FollowsAndUnfollowsAPersonOnTheService)
{
    server.serve("/v1/social/follow/7", R"({"success":true})", "application/json");
    server.serve("/v1/social/unfollow/7", R"({"success":true})", "application/json");
    auto button = std::make_shared<TSFollowButton>();
    auto other = std::make_shared<TSFollowButton>();
    auto relayouts = std::make_shared<FollowButtonRelayouts>();
    other->setDelegate(relayouts);
    // The two buttons get separately built sections, so they can only be matched by what
    // identifies the person, not by sharing an object.
    button->setSection(person(QStringLiteral("5"), QStringLiteral("Ann")));
    other->setSection(person(QStringLiteral("5"), QStringLiteral("Ann")));
    EXPECT_FALSE(button->isFollowing());
    EXPECT_EQ(button->title(), QStringLiteral("Follow"));

    tapFollowButton(*button);
    // Read before any events are pumped: the new state does not wait for the server.
    EXPECT_TRUE(button->isFollowing());
    EXPECT_EQ(button->title(), QStringLiteral("Unfollow"));
    EXPECT_TRUE(other->isFollowing()) << "another button for the same person";
    // The delegate belongs to the button that was not tapped, so this counts the relayout caused
    // by the other button's tap.
    EXPECT_EQ(relayouts->relayouts, 1);
    ASSERT_TRUE(settle());
    auto sent = server.lastRequest();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.path, "/v1/social/follow/7");
    // The path names the follower, 7, and the body names the person followed, 5.
    EXPECT_NE(sent.body.find("serviceUserid=5"), std::string::npos) << sent.body;
    // Commits the pending animation first, then moves the virtual clock 0.05 past its duration so
    // that its end is reported.
    platform::Transaction::flush();
    advance(TSFollowButton::kRestyleDuration + 0.05);
    EXPECT_EQ(relayouts->animationsFinished, 1);

    // Tapping the other button this time shows that either one can undo the follow.
    tapFollowButton(*other);
    EXPECT_FALSE(button->isFollowing());
    EXPECT_FALSE(other->isFollowing());
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastRequest().path, "/v1/social/unfollow/7");
    // One request for each tap, although two buttons changed with each.
    EXPECT_EQ(server.requestCount(), 2u);
}

// A follow the server refuses is taken back: the button says Follow again.
TEST_F(TSFollowButtonTest, AFollowTheServerRefusesIsTakenBack)
{
    // The refusal is in the body of the answer, as success false with an error code.
    server.serve("/v1/social/follow/7", R"({"success":false,"errorcode":1100})", "application/json");
    auto button = std::make_shared<TSFollowButton>();
    button->setSection(person(QStringLiteral("5"), QStringLiteral("Ann")));
    tapFollowButton(*button);
    // Followed until the answer arrives; the checks after settling see the change reversed.
    EXPECT_TRUE(button->isFollowing());
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastRequest().path, "/v1/social/follow/7");
    EXPECT_FALSE(button->isFollowing());
    EXPECT_EQ(button->title(), QStringLiteral("Follow"));
}

// A section the service does not follow for the person joins and leaves the contents instead.
TEST_F(TSFollowButtonTest, ASectionJoinsAndLeavesTheContents)
{
    auto topic
        = TSSection::sectionWithIdentifier(QStringLiteral("topic/bicycles"), QStringLiteral("Bicycles"));
    // Needed for a section to be eligible, as the table of sections further down shows.
    topic->setCanAddToTessary(true);
    auto button = std::make_shared<TSFollowButton>();
    button->setSection(topic);
    tapFollowButton(*button);
    EXPECT_TRUE(user->tocSectionForIdentifier(QStringLiteral("topic/bicycles")));
    EXPECT_TRUE(button->isFollowing());
    // Removed elsewhere, the button shows it too.
    user->removeTOCSection(topic);
    EXPECT_FALSE(button->isFollowing());
    // Neither the joining nor the leaving has sent a request up to here.
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(TSFollowButtonTest, OnlySectionsThatCanBeAddedAndAreNotTheOwnProfileGetAButton)
{
    auto notAddable = TSSection::sectionWithIdentifier(QStringLiteral("x"), QStringLiteral("X"));
    // Set explicitly, so the row does not rest on a default.
    notAddable->setCanAddToTessary(false);
    const struct {
        const char* name;
        std::shared_ptr<TSSection> section;
        bool shown;
    } rows[] = {
        { "nothing", nullptr, false },
        { "another person", person(QStringLiteral("5"), QStringLiteral("Ann")), true },
        { "the person's own profile", person(QStringLiteral("7"), QStringLiteral("Me")), false },
        { "a section that cannot be added", notAddable, false },
    };
    // The two people are built alike; the one with identifier "7" is refused because that is the
    // signed-in user. A null section is answered with false.
    for (const auto& row : rows)
        EXPECT_EQ(TSFollowButton::canShowFollowButtonForSection(row.section), row.shown) << row.name;
    const platform::Size max = TSFollowButton::maxSize();
    EXPECT_EQ(max.height, 30);
    EXPECT_GT(max.width, 12);
}

TEST_F(TSFollowButtonTest, RendersBothLooks)
{
    // The look without a follow comes first, because following the person changes the user that
    // both rounds share.
    for (const bool following : { false, true }) {
        auto button = std::make_shared<TSFollowButton>();
        auto section = person(QStringLiteral("5"), QStringLiteral("Ann"));
        // Followed before the section is set, so the button has to take its look from the existing
        // state and not from a tap.
        if (following)
            user->followSectionOnServerOrAddToTOC(section);
        button->setSection(section);
        const platform::Size size = button->sizeThatFits(platform::Size(200, 44));
        button->setFrame(platform::Rect(0, 0, size.width, size.height));
        // Either title gets at least the width of maxSize, even though 200 is offered.
        EXPECT_GE(size.width, TSFollowButton::maxSize().width);
        testsupport::renderForLooking(
            *button, following ? QStringLiteral("follow-button-following") : QStringLiteral("follow-button"));
    }
    // Lets the follow of the second round finish before the fixture is taken down; its outcome is
    // not checked.
    settle();
}
