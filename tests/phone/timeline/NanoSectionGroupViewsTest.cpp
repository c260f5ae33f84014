/*
 * Checks how groups of sections are drawn in the timeline, as a grid of tiles or as a pagebox, and
 * that their taps reach the page. sectionGroupItem builds a group with chosen hints, and the
 * fixture's show puts it into a view of the wanted class and lays it out. SectionGroupTestPage is
 * the delegate that keeps tapped sections and counts taps on more. One test starts from a page of
 * single section items instead, which the grid view has to gather into one group view.
 */
#include "PhoneViewTest.h"

#include "foundation/TSPreferences.h"
#include "layout/TSGridPage.h"
#include "model/TSAuthor.h"
#include "model/TSFeed.h"
#include "model/TSItemFactory.h"
#include "model/TSSection.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupItem.h"
#include "model/TSSectionItem.h"
#include "model/TSSectionLink.h"
#include "phone/timeline/TSNanoTimelineGridView.h"
#include "phone/timeline/TSNanoTimelineItemViewDelegate.h"
#include "phone/timeline/TSNanoTimelineItemViewFactory.h"
#include "phone/timeline/TSNanoTimelinePageboxView.h"
#include "phone/timeline/TSNanoTimelineSectionItemGroupView.h"
#include "platform/base/DeviceInfo.h"
#include "platform/ui/Label.h"
#include "toc/TSPageBoxMoreButton.h"
#include "toc/TSSectionTileButton.h"

#include "support/ui/RenderForLooking.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::Value;

namespace {

// Keeps the section pointers themselves, so a test can check that the page was handed the very
// same object and not one that looks like it.
class SectionGroupTestPage : public TSNanoTimelineItemViewDelegate {
public:
    float parentHeaderViewOverlapHeightForTimelineItemView(TSNanoTimelineItemView&) override { return 44; }
    void timelineItemViewDidTap(TSNanoTimelineItemView&) override { }
    void timelineItemViewDidTapSection(
        TSNanoTimelineItemView&, const std::shared_ptr<TSSection>& section) override
    {
        sections.push_back(section);
    }
    bool isTimelineItemViewItemRemovedFromFeed(TSNanoTimelineItemView&) override { return false; }
    void timelineItemViewDidTapProfileSection(
        TSNanoTimelineItemView&, const std::shared_ptr<TSSectionLink>&) override
    {
    }
    void timelineItemViewDidTapPageboxMoreButton(TSNanoTimelineItemView&) override { ++mores; }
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
    std::vector<std::shared_ptr<TSSection>> sections;
    int mores = 0;
};

// The number gives both the identifier and the title, so 7 becomes "sec-7" and "Section 7". The
// author is left to the caller, because whether tiles name their authors depends on how these
// differ.
std::shared_ptr<TSSection> sectionGroupSection(int i, const QString& author)
{
    auto section = TSSection::sectionWithIdentifier(
        QStringLiteral("sec-%1").arg(i), QStringLiteral("Section %1").arg(i));
    auto person = std::make_shared<TSAuthor>();
    person->setDisplayName(author);
    section->setAuthor(person);
    return section;
}

// Authors alternate, Ada for even numbers and Bo for odd, so three sections are by Ada, Bo and
// Ada. A count of one has a single author.
std::shared_ptr<TSSectionGroupItem> sectionGroupItem(
    int count, const QString& type, bool sidebar, bool alwaysMore)
{
    auto group = std::make_shared<TSSectionGroup>();
    group->setDisplayName(QStringLiteral("Around the harbour"));
    std::vector<std::shared_ptr<TSSection>> sections;
    for (int i = 0; i < count; ++i)
        sections.push_back(sectionGroupSection(i, i % 2 ? QStringLiteral("Bo") : QStringLiteral("Ada")));
    group->setSections(sections);
    Value::Array hints;
    // The first hint carries the type and the flag for more together; a sidebar is a second hint
    // after it, so the view has to look through the list.
    hints.append(Value(Value::Dictionary { { "type", type }, { "alwaysShowMore", alwaysMore } }));
    if (sidebar)
        hints.append(Value(Value::Dictionary { { "type", "sidebar" } }));
    group->setRenderHints(std::move(hints).build());
    auto item = std::make_shared<TSSectionGroupItem>();
    item->setSectionGroup(group);
    return item;
}

class NanoSectionGroupViewsTest : public timelinetest::PhoneViewTest {
protected:
    void SetUp() override
    {
        PhoneViewTest::SetUp();
        TSRegisterItemClasses();
        feed = std::make_shared<TSFeed>(QStringLiteral("news"));
        feed->setSection(TSSection::sectionWithIdentifier("news", "News"));
    }
    // Returns the concrete view class, so tests can reach its tiles or its pagebox without a cast.
    // The item, feed and delegate are set before the frame and the layout, so the first pass
    // already has all it needs.
    template <typename View> std::shared_ptr<View> show(const std::shared_ptr<TSItem>& item, float width)
    {
        auto view = std::make_shared<View>();
        view->setItem(item);
        view->setFeed(feed);
        view->setDelegate(page);
        view->setFrame(platform::Rect(0, 0, width, 524));
        view->layoutIfNeeded();
        return view;
    }
    std::shared_ptr<TSFeed> feed;
    // A new page for each test, so the kept sections and the count of more taps start from
    // nothing.
    std::shared_ptr<SectionGroupTestPage> page = std::make_shared<SectionGroupTestPage>();
};

} // namespace

// Both items hold the same four sections and differ in the type string alone, so the hint must be
// what decides the class.
TEST_F(NanoSectionGroupViewsTest, ASectionGroupIsAGridOfTilesOrAPageboxByItsRenderHint)
{
    EXPECT_EQ(TSNanoTimelineItemViewFactory::itemViewClassNameForItem(
                  sectionGroupItem(4, "pageboxGrid", false, false)),
        QStringLiteral("TSNanoTimelineSectionItemGroupView"));
    EXPECT_EQ(TSNanoTimelineItemViewFactory::itemViewClassNameForItem(
                  sectionGroupItem(4, "pageboxList", false, false)),
        QStringLiteral("TSNanoTimelinePageboxView"));
}

// More is offered when the group has over four sections or when its hint asks for it. Four
// sections give none, five give one, and a single section with the flag set gives one too; a
// sidebar alone does not.
TEST_F(NanoSectionGroupViewsTest, TheGridPlacesUpToFourTilesRowByRowAndOffersMoreWhenThereIsMore)
{
    struct Row {
        const char* name;
        int sections;
        bool sidebar;
        bool alwaysMore;
        bool more;
    };
    for (const Row& row : { Row { "four with a sidebar", 4, true, false, false },
             Row { "five with a sidebar", 5, true, false, true },
             Row { "one, always more", 1, false, true, true } }) {
        SCOPED_TRACE(row.name);
        auto view = show<TSNanoTimelineSectionItemGroupView>(
            sectionGroupItem(row.sections, "pageboxGrid", row.sidebar, row.alwaysMore), 320);
        EXPECT_EQ(view->moreButton() != nullptr, row.more);
    }
    auto view
        = show<TSNanoTimelineSectionItemGroupView>(sectionGroupItem(3, "pageboxGrid", false, false), 320);
    const platform::Rect g = view->gridFrame();
    // The height is the width divided by 0.8333333 and rounded up to a whole point: a width of 296
    // gives 355.2 and so 356.
    EXPECT_EQ(g.size.height, std::ceil(g.size.width / 0.8333333f))
        << "1.2 times as high as wide on a tall phone";
    ASSERT_EQ(view->tileButtons().size(), 3u);
    // Two tiles and one gap of 8 share each direction, rounded down. A grid of 296 by 356 gives
    // tiles of 144 by 174; an odd width such as 295 gives 143 and leaves one point free at the
    // right.
    const float w = std::floor((g.size.width - 8) / 2), h = std::floor((g.size.height - 8) / 2);
    EXPECT_EQ(view->tileButtons()[0]->frame(), platform::Rect(g.origin.x, g.origin.y, w, h));
    EXPECT_EQ(view->tileButtons()[1]->frame(), platform::Rect(g.origin.x + w + 8, g.origin.y, w, h));
    // The third tile starts the second row at the left at the same size as the others; the fourth
    // place stays empty and the tiles are not stretched to fill it.
    EXPECT_EQ(view->tileButtons()[2]->frame(), platform::Rect(g.origin.x, g.origin.y + h + 8, w, h));
    ASSERT_TRUE(view->titleLabel());
    EXPECT_EQ(view->titleLabel()->frame().maxY(), g.origin.y - 10);
    EXPECT_FALSE(view->gestureRecognizers().size()) << "the tiles take the taps";

    view->tileButtons()[1]->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    ASSERT_EQ(page->sections.size(), 1u);
    // Compares pointers, so the page must have been given the tile's own section object.
    EXPECT_EQ(page->sections[0], view->tileButtons()[1]->section());
    // These two widths are drawn for a person to look at, with sidebar and more button both asked
    // for; the loop itself expects nothing.
    for (const float width : { 320.f, 375.f })
        testsupport::renderForLooking(
            *show<TSNanoTimelineSectionItemGroupView>(sectionGroupItem(4, "pageboxGrid", true, true), width),
            QStringLiteral("section-group-%1").arg(int(width)));
}

TEST_F(NanoSectionGroupViewsTest, APageOfSectionsAloneIsOneGridAndAPageboxPassesItsTapsOn)
{
    // The page is made of separate section items with no group among them, so the group has to
    // come from the grid view.
    TSItemList items;
    for (int i = 0; i < 3; ++i)
        items.push_back(TSSectionItem::itemWithSection(sectionGroupSection(i, QStringLiteral("Ada"))));
    auto grid = std::make_shared<TSNanoTimelineGridView>();
    grid->setPage(TSGridPage::pageWithItems(items, nullptr));
    grid->setFeed(feed);
    grid->setFrame(platform::Rect(0, 0, 320, 568));
    grid->layoutIfNeeded();
    // Three items become one item view, whose section items must still number three.
    ASSERT_EQ(grid->itemViews().size(), 1u);
    auto group = std::dynamic_pointer_cast<TSNanoTimelineSectionItemGroupView>(grid->itemViews().front());
    ASSERT_TRUE(group);
    EXPECT_EQ(group->sectionItems().size(), 3u);
    // The sections are all by Ada here, unlike those of sectionGroupItem, so naming her on the
    // tiles would tell the reader nothing.
    EXPECT_FALSE(group->tileButtons().front()->shouldShowAuthor()) << "one author among them";

    auto pagebox = show<TSNanoTimelinePageboxView>(sectionGroupItem(3, "pageboxList", false, false), 320);
    ASSERT_TRUE(pagebox->pageboxView());
    EXPECT_EQ(pagebox->pageboxView()->frame(), pagebox->itemContentFrame());
    // Section 7 is not one of the pagebox's own three, so its arrival at the page shows that the
    // view hands on what it is given without looking it up in its group.
    auto section = sectionGroupSection(7, QStringLiteral("Cy"));
    // The callbacks are called directly, as the inner pagebox would call them. The grid view above
    // was given no delegate, so the page has heard nothing before this and the counts of one below
    // hold.
    pagebox->didTapShowSection(*pagebox->pageboxView(), section);
    pagebox->didTapMoreButton(*pagebox->pageboxView());
    ASSERT_EQ(page->sections.size(), 1u);
    EXPECT_EQ(page->sections[0], section);
    EXPECT_EQ(page->mores, 1);
    testsupport::renderForLooking(*pagebox, QStringLiteral("pagebox-320"));
}
