// The phone's row of small social buttons: which buttons show for which service, their counts,
// how they fit a width, and what a tap tells the holder.
#include "support/SocialTestSupport.h"

#include "foundation/StringFormatting.h"
#include "model/TSItem.h"
#include "platform/base/NotificationCenter.h"
#include "social/TSMiniShoppingButton.h"
#include "social/TSMiniSocialButton.h"
#include "social/TSMiniSocialButtonsView.h"
#include "support/ui/RenderForLooking.h"

using namespace socialtest;

namespace {

// Lays out the row of small social buttons for different posts and widths and checks titles,
// visibility, frames and taps. A helper makes a post with given counts, another puts it into a row
// with the recording delegate, and the delegate writes one word per tap, so a list comparison
// shows which action each tap meant and in what order. Visibility and frames are settled by
// layout, so a test that changes the width or the price lays the row out again before looking.
class MiniRowRecordingDelegate : public TSMiniSocialButtonsViewDelegate {
public:
    void miniSocialButtonsViewLikeButtonTapped(TSMiniSocialButtonsView&, TSButton*) override
    {
        heard << "like";
    }
    void miniSocialButtonsViewUnlikeButtonTapped(TSMiniSocialButtonsView&, TSButton*) override
    {
        heard << "unlike";
    }
    void miniSocialButtonsViewCommentButtonTapped(TSMiniSocialButtonsView&, TSButton*) override
    {
        heard << "comment";
    }
    void miniSocialButtonsViewShareButtonTapped(TSMiniSocialButtonsView&, TSButton*) override
    {
        heard << "share";
    }
    void miniSocialButtonsViewSendButtonTapped(TSMiniSocialButtonsView&, TSButton*) override
    {
        heard << "send";
    }
    void miniSocialButtonsViewShoppingButtonTapped(TSMiniSocialButtonsView&, TSButton*) override
    {
        heard << "price";
    }
    QStringList heard;
};

class TSMiniSocialButtonsViewTest : public SocialTest {
protected:
    // The item and the delegate are set before the layout, so the row comes back with its buttons
    // already placed. The default width of 300 leaves room for the like, comment and share buttons
    // of these posts.
    std::shared_ptr<TSMiniSocialButtonsView> rowFor(const std::shared_ptr<TSItem>& item, float width = 300)
    {
        auto row = std::make_shared<TSMiniSocialButtonsView>(platform::Rect(0, 0, width, 32));
        row->setItem(item);
        row->setDelegate(delegate);
        row->layoutIfNeeded();
        return row;
    }
    static std::shared_ptr<TSPost> counted(
        const QString& service, std::uint32_t likes, std::uint32_t comments, std::uint32_t shares)
    {
        auto post = sharedPost(service);
        post->setLikeCount(likes);
        post->setCommentCount(comments);
        post->setShareCount(shares);
        return post;
    }
    // Shared by all rows of one test, so the words of several rows would end up in one list.
    std::shared_ptr<MiniRowRecordingDelegate> delegate = std::make_shared<MiniRowRecordingDelegate>();
};

TEST_F(TSMiniSocialButtonsViewTest, EachServiceShowsItsOwnButtonsAndCounts)
{
    struct Case {
        const char* name;
        const char* service;
        bool share;
        QString likeTitle;
    };
    // Each case gets 12 likes and 3 comments. An empty likeTitle means that the 12 must not be
    // shown, although the like button itself stays visible.
    const Case cases[] = {
        // Twitter's favourites go uncounted; it reshares from the row.
        { "twitter", "twitter", true, QString() },
        // Facebook posts are not reshared from the row.
        { "facebook", "facebook", false, QStringLiteral("12") },
        { "tumblr", "tumblr", true, QStringLiteral("12") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto row = rowFor(counted(QString::fromLatin1(c.service), 12, 3, 0));
        EXPECT_TRUE(row->shouldShowMiniLikeButton());
        EXPECT_EQ(row->shouldShowMiniShareButton(), c.share);
        EXPECT_EQ(row->miniLikeButton()->title(), c.likeTitle);
        EXPECT_EQ(row->miniCommentButton()->title(), QStringLiteral("3"));
        EXPECT_FALSE(row->miniLikeButton()->isHidden());
        // Checked next to shouldShowMiniShareButton() so that the row's decision and the laid-out
        // button cannot drift apart.
        EXPECT_EQ(row->miniShareButton()->isHidden(), !c.share);
        EXPECT_FALSE(row->shouldShowMiniSendButton()) << "off until a holder turns it on";
        EXPECT_TRUE(row->miniSendButton()->isHidden());
    }
}

TEST_F(TSMiniSocialButtonsViewTest, ButtonsAreSpacedByWhetherTheyHaveATitle)
{
    // The gap depends on the button to its left: 24 after a bare icon and 20 after one with a
    // title.
    EXPECT_EQ(TSMiniSocialButtonsView::miniButtonToButtonWithLeftButtonTitle(QString()), 24);
    EXPECT_EQ(TSMiniSocialButtonsView::miniButtonToButtonWithLeftButtonTitle(QStringLiteral("3")), 20);
    auto row = rowFor(counted(QStringLiteral("tumblr"), 0, 5, 0));
    auto* like = row->miniLikeButton();
    auto* comment = row->miniCommentButton();
    EXPECT_TRUE(like->title().isEmpty()) << "no count at zero";
    // Zero likes leave the like button without a title, so 24 follows it; the comment button shows
    // 5, so 20 follows that one.
    EXPECT_EQ(comment->frame().minX(), like->frame().maxX() + 24);
    EXPECT_EQ(row->miniShareButton()->frame().minX(), comment->frame().maxX() + 20);
    // The width ends at the right edge of the last visible button, with no margin added.
    EXPECT_EQ(row->preferredWidth(), row->miniShareButton()->frame().maxX());
}

TEST_F(TSMiniSocialButtonsViewTest, ARowTooNarrowHidesWhatDoesNotFitOrShowsOnlyThePrice)
{
    auto post = counted(QStringLiteral("tumblr"), 120, 5, 7);
    auto row = rowFor(post);
    // Measured without a price. The same width is used again below, where the added price makes it
    // too narrow.
    const float full = row->preferredWidth();

    // Cut just before the share button's end: the share goes, the others stay.
    row->setFrame(platform::Rect(0, 0, row->miniShareButton()->frame().maxX() - 1, 32));
    row->layoutIfNeeded();
    EXPECT_TRUE(row->miniShareButton()->isHidden());
    EXPECT_FALSE(row->miniCommentButton()->isHidden());

    // With a price the row would not fit at all: only the price shows, and the row measures it.
    row->setShoppingButtonPriceString(QStringLiteral("$19"));
    row->setFrame(platform::Rect(0, 0, full, 32));
    row->layoutIfNeeded();
    EXPECT_TRUE(row->miniLikeButton()->isHidden());
    EXPECT_TRUE(row->miniCommentButton()->isHidden());
    EXPECT_FALSE(row->miniShoppingButton()->isHidden());
    EXPECT_EQ(row->miniShoppingButton()->frame().minX(), 0);
    // The row is as wide as the price button alone and 32 high, whatever larger height is offered.
    EXPECT_EQ(row->sizeThatFits(platform::Size(full, 100)),
        platform::Size(row->miniShoppingButton()->frame().size.width, 32));
    // Tiny buttons lower the row to 18, and the offered 1000 by 100 does not stretch it.
    row->setUseTinyButtons(true);
    EXPECT_EQ(row->sizeThatFits(platform::Size(1000, 100)).height, 18);
}

TEST_F(TSMiniSocialButtonsViewTest, ALikeOrACountChangeElsewhereShowsAtOnceAndTheNextTapUnlikes)
{
    auto post = counted(QStringLiteral("tessary"), 1, 0, 0);
    auto row = rowFor(post);
    auto* like = row->miniLikeButton();
    EXPECT_FALSE(like->isSelected());
    // Sent before the post is liked, so it is heard as a like; the tap after the notification is
    // heard as an unlike.
    like->sendActionsForControlEvents(platform::ControlEventTouchUpInside);

    post->addLikeItemWithUser(user);
    platform::NotificationCenter::defaultCenter().post(kTSSocialActionPerformedNotification, post);
    EXPECT_TRUE(like->isSelected());
    // No notification and no layout are asked for here: the row follows the item's count by
    // itself.
    post->setLikeCount(2);
    EXPECT_EQ(like->title(), QStringLiteral("2"));
    like->sendActionsForControlEvents(platform::ControlEventTouchUpInside);

    row->miniCommentButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    EXPECT_EQ(delegate->heard, QStringList({ "like", "unlike", "comment" }));

    // A row handed another item follows that one, and the first one's news leaves it alone.
    auto other = counted(QStringLiteral("tessary"), 4, 0, 0);
    // The old post is still alive and still changing, so the row has to stop following it. Its 9
    // must not replace the 4 of the new item.
    row->setItem(other);
    row->layoutIfNeeded();
    EXPECT_FALSE(like->isSelected());
    post->setLikeCount(9);
    EXPECT_EQ(like->title(), QStringLiteral("4"));
}

TEST_F(TSMiniSocialButtonsViewTest, SmallButtonAndPriceTagSizes)
{
    auto font = TSMiniSocialButton::defaultTitleFont();
    const platform::Size title = ts_integralSizeWithFont(QStringLiteral("Sign in"), font);
    // The size is the text plus 16 across and 8 down. An empty title gives no size at all, not
    // just the padding.
    EXPECT_EQ(TSMiniSocialButton::sizeForTitle(QStringLiteral("Sign in"), true),
        platform::Size(title.width + 16, title.height + 8));
    EXPECT_EQ(TSMiniSocialButton::sizeForTitle(QString(), false), platform::Size());

    TSMiniShoppingButton left;
    // The wide inset of 17 is on the left by default and moves to the right with style 1, while 8
    // takes the other side.
    EXPECT_EQ(left.contentEdgeInsets(), platform::EdgeInsets(2, 17, 2, 8));
    TSMiniShoppingButton right;
    right.setStyle(1);
    EXPECT_EQ(right.contentEdgeInsets(), platform::EdgeInsets(2, 8, 2, 17));
}

TEST_F(TSMiniSocialButtonsViewTest, RowsDrawnForLooking)
{
    auto post = counted(QStringLiteral("tumblr"), 1200, 35, 7);
    post->setPriceString(QStringLiteral("$24"));
    // One drawing for each style. Style 0 gets a dark background and the others a white one.
    for (std::int32_t style : { 0, 1, 2 }) {
        auto row = std::make_shared<TSMiniSocialButtonsView>(platform::Rect(0, 0, 320, 32));
        row->setBackgroundColor(style == 0 ? platform::Color::white(0.2f) : platform::Color::white(1));
        row->setButtonStyle(style);
        // The send button is off by default, so it has to be switched on to appear in the drawing.
        row->setHideSendButton(false);
        row->setShoppingButtonPriceString(post->priceString());
        row->setItem(post);
        row->layoutIfNeeded();
        EXPECT_FALSE(row->miniSendButton()->isHidden());
        testsupport::renderForLooking(*row, QStringLiteral("mini-social-row-style-%1").arg(style));
    }
}

} // namespace
