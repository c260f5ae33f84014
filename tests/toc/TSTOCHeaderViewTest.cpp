/*
 * Checks the header above the table of contents: how its buttons share the width, which taps reach
 * the delegate, and where the count bubbles sit. The fixture connects a recording delegate and
 * gives the header a width of 320 and its preferred height. Whether notifications are in use is
 * read from a stored preference, so the header's contents depend on state outside the object.
 * Tests set that state, lay the header out and then read the frames.
 */
#include "toc/TSTOCHeaderView.h"

#include "foundation/TSPreferences.h"
#include "platform/base/UserDefaults.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Application.h"
#include "ui/TSButton.h"
#include "ui/TSImageButton.h"
#include "ui/TSUnreadCountBubbleLabel.h"
#include "user/TSUser.h"

#include "support/ui/FrameClockTest.h"

#include <gtest/gtest.h>

namespace {

// The callbacks write to one list, so a test can check the order across different kinds of tap and
// not just their number.
class TOCHeaderViewRecordingOwner : public TSTOCHeaderViewDelegate {
public:
    void didTapShowProfile(TSTOCHeaderView&) override { calls.push_back("profile"); }
    void didTapShowNotifications(TSTOCHeaderView&) override { calls.push_back("notifications"); }
    void didTapShowSettings(TSTOCHeaderView&) override { calls.push_back("settings"); }
    std::vector<std::string> calls;
};

class TSTOCHeaderViewTest : public testsupport::FrameClockTest {
protected:
    void SetUp() override
    {
        FrameClockTest::SetUp();
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        header->setDelegate(owner);
        header->setFrame(platform::Rect(0, 0, 320, TSTOCHeaderView::preferredHeight()));
    }
    void TearDown() override
    {
        platform::Transaction::flush();
        advance(1);
        // The flag is kept in the standard defaults, which outlive the fixture. Left set, it would
        // give the next header a notifications button and break the test that expects none.
        platform::UserDefaults::standard()->removeObjectForKey(QStringLiteral("UserHasReceivedNotification"));
        TSUser::forgetCurrentUserForTesting();
        platform::Application::resetForTesting();
        FrameClockTest::TearDown();
    }
    std::shared_ptr<TOCHeaderViewRecordingOwner> owner = std::make_shared<TOCHeaderViewRecordingOwner>();
    std::shared_ptr<TSTOCHeaderView> header = std::make_shared<TSTOCHeaderView>();
};

} // namespace

TEST_F(TSTOCHeaderViewTest, LongNameStopsShortOfTheButtonsAndTapsReachTheOwner)
{
    EXPECT_EQ(TSTOCHeaderView::preferredHeight(), 44);
    header->setDisplayName(
        QStringLiteral("A name long enough to run into the settings button at the right edge"));
    header->layoutIfNeeded();
    // The avatar takes 10 to 34 in both directions, which centres it in the height of 44. The name
    // follows 10 points later at 44, and the settings button ends 10 points short of the right
    // edge at 310.
    EXPECT_EQ(header->avatarButton()->frame(), platform::Rect(10, 10, 24, 24));
    EXPECT_EQ(header->settingsButton()->frame().maxX(), 310);
    // The name is long on purpose: it has to be cut so that at least 10 points stay free before
    // the settings button.
    EXPECT_LE(header->nameButton()->frame().maxX(), header->settingsButton()->frame().minX() - 10);
    EXPECT_EQ(header->nameButton()->frame().minX(), 44);
    EXPECT_FALSE(header->notificationsButton()); // never received a notification

    header->avatarButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    header->nameButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    header->settingsButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    // Avatar and name both lead to the profile, hence the two equal entries.
    EXPECT_EQ(owner->calls, (std::vector<std::string> { "profile", "profile", "settings" }));
}

TEST_F(TSTOCHeaderViewTest, BubblesSitOverTheirButtons)
{
    // Both counts are set, but only the help-desk count gets a bubble here; the count of 5 has no
    // button to sit on until the preference below is turned on.
    header->setHelpDeskCount(2);
    header->setNotificationsCount(5);
    header->layoutIfNeeded();
    // Without notifications in use the help-desk bubble sits just under the settings button's top.
    ASSERT_TRUE(header->helpDeskCountBubble());
    EXPECT_EQ(header->helpDeskCountBubble()->frame().minY(), header->settingsButton()->frame().minY() + 2);
    EXPECT_FALSE(header->unreadCountBubble());

    platform::UserDefaults::standard()->setBool(QStringLiteral("UserHasReceivedNotification"), true);
    // The preference lives outside the view, so the header is marked by hand; layoutIfNeeded does
    // nothing for a view that is not marked.
    header->setNeedsLayout();
    header->layoutIfNeeded();
    ASSERT_TRUE(header->notificationsButton());
    EXPECT_EQ(header->notificationsButton()->frame().maxX(), header->settingsButton()->frame().minX() - 25);
    ASSERT_TRUE(header->unreadCountBubble());
    EXPECT_FALSE(header->unreadCountBubble()->isHidden());
    // The bubble overlaps the right end of its button by 3 points.
    EXPECT_EQ(header->unreadCountBubble()->frame().minX(), header->notificationsButton()->frame().maxX() - 3);
    // With both bubbles showing, the help-desk bubble gives up its own offset of 2 points and
    // lines up with the top of the unread one.
    EXPECT_EQ(header->helpDeskCountBubble()->frame().minY(), header->unreadCountBubble()->frame().minY());
}
