#include "GridTestSupport.h"

#include "model/TSAuthor.h"
#include "model/TSComment.h"
#include "model/TSItemFactory.h"
#include "model/TSLike.h"
#include "model/TSSection.h"
#include "model/TSShare.h"
#include "pad/items/TSPadGridPopoverContents.h"
#include "pad/items/TSPadSocialCardViewController.h"
#include "pad/items/TSPadSocialListViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "support/ui/RenderForLooking.h"

using namespace gridtest;
using platform::Rect;

namespace {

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
        GridTest::SetUp();
        TSRegisterItemClasses();
        TSPadGridPopoverContents::install();
        auto feed = std::make_shared<TSFeed>(QStringLiteral("section"));
        feed->setSection(std::make_shared<TSSection>());
        grid->setFeed(feed);
        story = by(post(QStringLiteral("a")), QStringLiteral("Ann Lee"));
        story->setTitle(QStringLiteral("Rivers in spring"));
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
        advance(0.5);
        TSGridPopoverContents::setShared(nullptr);
        GridTest::TearDown();
    }

    std::shared_ptr<TSPadSocialCardViewController> openCard(const std::shared_ptr<TSItem>& item)
    {
        auto& view = viewOf(item);
        auto button = std::make_shared<platform::View>(Rect(300, 300, 40, 30));
        view.addSubview(button);
        grid->didTapCommentButton(view, button.get(), item);
        advance(0.5);
        const auto& navigation = grid->socialCardNavigationController();
        return navigation
            ? std::dynamic_pointer_cast<TSPadSocialCardViewController>(navigation->viewControllers().front())
            : nullptr;
    }

    std::shared_ptr<TSPost> story;
    TSItemList items;
};

TEST_F(PadGridPopoverContentsTest, TheSocialCardShowsTheItemsCountsAndComments)
{
    const auto card = openCard(story);
    ASSERT_TRUE(card);
    EXPECT_TRUE(grid->isSocialPopoverVisible());
    ASSERT_TRUE(card->titleLabel() && card->countsLabel());
    EXPECT_EQ(card->titleLabel()->text(), QStringLiteral("Rivers in spring"));
    EXPECT_EQ(card->countsLabel()->text(), QStringLiteral("2 likes • 1 comment"));
    ASSERT_EQ(card->commentLabels().size(), 1u);
    EXPECT_EQ(card->commentLabels().front()->text(), QStringLiteral("Dee: Lovely"));
    EXPECT_TRUE(card->likesButton());
    EXPECT_FALSE(card->sharesButton()) << "no shares, no list to open";
    ASSERT_TRUE(card->authorButton() && card->doneButton());
    EXPECT_FALSE(card->canLoseData());
    testsupport::renderForLooking(*window, QStringLiteral("grid-social-card"), 1);

    // Every part lies inside the card, the buttons along its foot.
    const Rect bounds = card->view()->bounds();
    for (const auto* button : { &card->likesButton(), &card->authorButton(), &card->doneButton() }) {
        EXPECT_TRUE(bounds.contains((*button)->frame()));
        EXPECT_GT((*button)->frame().minY(), card->commentLabels().front()->frame().maxY());
    }

    // The likes list opens inside the card and goes back on its button.
    card->likesButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    const auto& navigation = grid->socialCardNavigationController();
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    const auto list
        = std::dynamic_pointer_cast<TSPadSocialListViewController>(navigation->topViewController());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->names(), (QStringList { QStringLiteral("Bo"), QStringLiteral("cy") }));
    list->view();
    EXPECT_EQ(list->rows().size(), 2u);
    list->backButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    advance(0.5);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);

    // Done closes the popover.
    card->doneButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    advance(0.5);
    EXPECT_FALSE(grid->socialPopoverController());
}

TEST_F(PadGridPopoverContentsTest, CountsLineTable)
{
    const struct {
        const char* name;
        std::uint32_t likes, comments, shares;
        QString line;
    } rows[] = {
        { "none", 0, 0, 0, QString() },
        { "singular", 1, 1, 1, QStringLiteral("1 like • 1 comment • 1 share") },
        { "plural, gaps", 3, 0, 2, QStringLiteral("3 likes • 2 shares") },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto item = post(QStringLiteral("x"));
        item->setLikeCount(row.likes);
        item->setCommentCount(row.comments);
        item->setShareCount(row.shares);
        EXPECT_EQ(TSPadSocialCardViewController::countsLine(*item), row.line);
    }
}

} // namespace
