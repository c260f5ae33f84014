// The like button follows whether the current user likes its item, wherever that changed.
#include "support/SocialTestSupport.h"

#include "items/TSSocialFormatter.h"
#include "model/TSItem.h"
#include "platform/base/NotificationCenter.h"
#include "social/TSLikeButton.h"
#include "social/TSShareButton.h"
#include "ui/TSSpinnerButton.h"

using namespace socialtest;

namespace {

using TSLikeButtonTest = SocialTest;

// Checks how the like and share buttons follow notifications about their item. A tap only reports
// an action to the surrounding view; the liked state and the spinner change when a notification
// names the button's own item. Each test therefore also posts news about a second item, which must
// change nothing.
TEST_F(TSLikeButtonTest, ALikeMadeAnywhereFillsTheIconAndTheNextTapUnlikes)
{
    auto post = sharedPost();
    auto listener = std::make_shared<ListeningView>();
    auto button = std::make_shared<TSLikeButton>();
    button->setItem(post);
    button->setContext(post);
    // The test gives the button no target, so its place under the listening view is what lets the
    // taps be heard.
    listener->addSubview(button);
    const auto empty = button->imageForState(platform::ControlStateNormal);
    ASSERT_TRUE(empty) << "the service's heart";
    EXPECT_FALSE(button->isLiked());
    const QString likeLabel = button->accessibilityLabel();
    button->sendActionsForControlEvents(platform::ControlEventTouchUpInside);

    // Liked elsewhere (the social controller marks the item and says so).
    post->addLikeItemWithUser(user);
    // The item is marked before the notification goes out, so whoever reacts to it already finds
    // the new state.
    platform::NotificationCenter::defaultCenter().post(kTSSocialActionPerformedNotification, post);
    EXPECT_TRUE(button->isLiked());
    const auto filled = button->imageForState(platform::ControlStateNormal);
    ASSERT_TRUE(filled);
    EXPECT_NE(filled->bitmap(), empty->bitmap());
    // It is said as what the next tap does.
    EXPECT_NE(button->accessibilityLabel(), likeLabel);
    EXPECT_EQ(button->accessibilityLabel(),
        TSSocialFormatter::unlikeActionStringForService(
            TSServiceManager::defaultManager()->service(QStringLiteral("tessary")).get()));
    // The same control event was sent before the like and was heard as a like; now it is heard as
    // an unlike.
    button->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    EXPECT_EQ(listener->heard, QStringList({ "likeButtonTapped:", "unlikeButtonTapped:" }));

    // Another item's news leaves the button alone.
    auto other = sharedPost();
    platform::NotificationCenter::defaultCenter().post(kTSSocialActionRemovedNotification, other);
    EXPECT_TRUE(button->isLiked());
}

TEST_F(TSLikeButtonTest, TheShareButtonSpinsOnlyForAShareOfItsItem)
{
    auto post = sharedPost();
    auto button = std::make_shared<TSShareButton>();
    button->setItem(post);
    button->setContext(post);
    ASSERT_TRUE(button->imageForState(platform::ControlStateNormal));
    // Posts the notification with the item as its object and the request type in its dictionary;
    // the button has to match both.
    const auto start = [&](std::int64_t type, const std::shared_ptr<TSItem>& item) {
        platform::NotificationCenter::defaultCenter().post(TSStartSpinnerNotification, item,
            platform::Value::Dictionary { { TSShareButton::kSocialRequestTypeKey, platform::Value(type) } }
                .build());
    };
    start(1, post);
    EXPECT_FALSE(button->showSpinny()) << "a like is no share";
    start(TSShareButton::kShareRequestType, sharedPost());
    EXPECT_FALSE(button->showSpinny()) << "another item's share";
    // The matching case comes last: a spinner that was already on would hide a wrong reaction to
    // the two cases before it.
    start(TSShareButton::kShareRequestType, post);
    EXPECT_TRUE(button->showSpinny());
}

} // namespace
