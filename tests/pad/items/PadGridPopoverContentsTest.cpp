/*
 * Checks that a tap on an item's comment button leaves the page without a social popover when just
 * the pad popover contents are installed. The fixture gives the grid a page of two items, and its
 * first story has an author, likes and a comment, so there is social activity that a card could
 * show. Tear-down dismisses the popover before it clears the shared contents.
 */
#include "GridTestSupport.h"

#include "model/TSAuthor.h"
#include "model/TSComment.h"
#include "model/TSItemFactory.h"
#include "model/TSLike.h"
#include "model/TSSection.h"
#include "model/TSShare.h"
#include "pad/items/TSPadGridPopoverContents.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "support/ui/RenderForLooking.h"

using namespace gridtest;
using platform::Rect;

namespace {

// Gives the item a new author and returns the same pointer, so a call can wrap the making of an
// item. The type is kept, so a post stays a post.
template <typename T>
std::shared_ptr<T> by(std::shared_ptr<T> item, const QString& displayName, const QString& username = {})
{
    auto author = std::make_shared<TSAuthor>();
    author->setDisplayName(displayName);
    author->setUsername(username);
    item->setAuthor(author);
    return item;
}

class PadGridPopoverContentsTest : public GridTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, as the lines below use its `grid`.
        GridTest::SetUp();
        TSRegisterItemClasses();
        TSPadGridPopoverContents::install();
        auto feed = std::make_shared<TSFeed>(QStringLiteral("section"));
        feed->setSection(std::make_shared<TSSection>());
        grid->setFeed(feed);
        story = by(post(QStringLiteral("a")), QStringLiteral("Ann Lee"));
        story->setTitle(QStringLiteral("Rivers in spring"));
        // One like names its author by display name, the other by username alone.
        story->addReferredByItems(
            { TSLike::likeFromDictionary(json(R"({"type": "like", "id": "l1", "authorDisplayName": "Bo"})")),
                TSLike::likeFromDictionary(json(R"({"type": "like", "id": "l2", "authorUsername": "cy"})")),
                TSComment::commentFromDictionary(json(
                    R"({"type": "comment", "id": "c1", "authorDisplayName": "Dee", "text": "Lovely"})")) });
        items = { story, post(QStringLiteral("b")) };
        grid->setPage(pageWithTemplate(items, R"([{"frame": [0, 0, 1, 0.5]}, {"frame": [0, 0.5, 1, 0.5]}])"));
        layOut();
    }
    void TearDown() override
    {
        grid->dismissPopoverAnimated(false);
        // Half a second passes after the dismissal while the grid and the shared contents are
        // still there.
        advance(0.5);
        TSGridPopoverContents::setShared(nullptr);
        GridTest::TearDown();
    }

    std::shared_ptr<TSPost> story;
    TSItemList items;
};

// The social card and its lists are the social layer's (tests/social).
TEST_F(PadGridPopoverContentsTest, WithoutTheSocialLayerThePageOpensNoSocialCard)
{
    auto& view = viewOf(story);
    auto button = std::make_shared<platform::View>(Rect(300, 300, 40, 30));
    view.addSubview(button);
    grid->didTapCommentButton(view, button.get(), story);
    advance(0.5);
    EXPECT_FALSE(grid->isSocialPopoverVisible());
}

} // namespace
