/*
 * Checks how pages identify themselves, which class their factories produce and when two
 * selected-item pages count as equal.
 */
#include "LayoutTestSupport.h"

#include "layout/TSAppCoverPage.h"
#include "layout/TSEndCardPage.h"
#include "layout/TSFranchisePage.h"
#include "layout/TSGridPage.h"
#include "layout/TSSelectedItemPage.h"

using namespace layouttest;

namespace {

class PageTest : public LayoutTest { };

TEST_F(PageTest, IdentifierJoinsRemoteIdentifiersOnceAndFallsBackToAUUID)
{
    const TSItemList items { post(QStringLiteral("a"), 10), post(QStringLiteral("b"), 10) };
    const auto page = TSGridPage::pageWithItems(items, nullptr);
    EXPECT_EQ(page->identifier(), QStringLiteral("ab"));
    EXPECT_EQ(TSGridPage::pageWithItems(items, nullptr)->identifier(), QStringLiteral("ab"));
    // The identifier has been read by now, so new items must not change it: a page keeps its
    // identity while its contents vary.
    page->setItems({ post(QStringLiteral("c"), 10) });
    EXPECT_EQ(page->identifier(), QStringLiteral("ab"));

    // Without items there is nothing to join. The fallback has to be held by the page, since a
    // fresh value on each call would break the second expectation, and it must differ between
    // pages.
    const auto anonymous = std::make_shared<TSPage>();
    const auto other = std::make_shared<TSPage>();
    EXPECT_FALSE(anonymous->identifier().isEmpty());
    EXPECT_EQ(anonymous->identifier(), anonymous->defaultIdentifier());
    EXPECT_NE(anonymous->identifier(), other->identifier());
    EXPECT_EQ(std::make_shared<TSAppCoverPage>()->identifier(), QStringLiteral("appCoverPage"));
}

TEST_F(PageTest, SubclassesComeFromTheSameFactory)
{
    // The template argument selects the class to create; an empty item list and a null layout are
    // accepted.
    const auto endCard = TSGridPage::pageWithItems<TSEndCardPage>({}, nullptr);
    EXPECT_EQ(endCard->className(), QStringLiteral("TSEndCardPage"));
    const auto franchisePage = TSFranchisePage::pageWithItems({}, nullptr, nullptr);
    EXPECT_EQ(franchisePage->className(), QStringLiteral("TSFranchisePage"));
}

TEST_F(PageTest, SelectedItemPagesCompareByItemAndIndex)
{
    // Two separate objects share one remote id, so equality cannot rest on the pointer. Equal
    // pages must also hash alike, or hashed containers would keep both.
    const auto a = post(QStringLiteral("same"), 10);
    const auto b = post(QStringLiteral("same"), 10);
    const auto first = TSSelectedItemPage::pageWithSelectedItem(a, 0);
    const auto equal = TSSelectedItemPage::pageWithSelectedItem(b, 0);
    const auto later = TSSelectedItemPage::pageWithSelectedItem(b, 1);
    EXPECT_TRUE(first->isEqual(*equal));
    EXPECT_EQ(first->hash(), equal->hash());
    EXPECT_FALSE(first->isEqual(*later));
    // The same item on another class of page is not equal.
    EXPECT_FALSE(first->isEqual(*TSGridPage::pageWithItems({ a }, nullptr)));
}

} // namespace
