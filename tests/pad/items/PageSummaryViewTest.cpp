/*
 * Lays out columns of item summaries and checks the geometry, the lettering, the reuse of views
 * and the forwarding of taps. The column helper builds a view from a frame and an item count, and
 * layOut forces a fresh pass after a test changes something. Most expected positions are worked
 * out from a neighbour's frame, since a summary's height depends on its text. One recording owner
 * serves as delegate for the columns of a test.
 */
#include "SummaryTestSupport.h"

#include "layout/text/TSLabel.h"
#include "pad/items/TSPageSummaryView.h"
#include "support/ui/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace summarytest;

namespace {

// Records which column reported a tap and the item it passed. The column is kept as a raw pointer
// for comparison only, so it must not be followed once the view is gone.
class RecordingPageOwner : public TSPageSummaryViewDelegate {
public:
    void pageSummaryViewDidTapSocialAttributionView(
        TSPageSummaryView& summary, platform::View&, const std::shared_ptr<TSItem>& item) override
    {
        taps.emplace_back(&summary, item);
    }
    std::vector<std::pair<TSPageSummaryView*, std::shared_ptr<TSItem>>> taps;
};

class PageSummaryViewTest : public SummaryTest {
protected:
    // Titles repeat after five while identifiers do not: item 5 is "a5" with the first title
    // again. The mix of lengths and scripts gives summaries of different heights.
    std::vector<std::shared_ptr<TSItem>> items(int count)
    {
        static const char* titles[]
            = { "Rain again tomorrow", "A long headline about the council's new plan for bicycle lanes",
                  "东京的樱花季节提前了", "Markets close higher", "Fifth" };
        std::vector<std::shared_ptr<TSItem>> out;
        for (int i = 0; i < count; ++i)
            out.push_back(sharedArticle(QStringLiteral("a%1").arg(i), QString::fromUtf8(titles[i % 5])));
        return out;
    }
    std::shared_ptr<TSPageSummaryView> column(const platform::Rect& frame, int count)
    {
        auto view = std::make_shared<TSPageSummaryView>(frame);
        view->setBackgroundColor(TSColorPalette::pageColor());
        view->setFeed(feed(QStringLiteral("news")));
        view->setPageItems(items(count));
        view->setDelegate(owner);
        layOut(*view);
        return view;
    }
    // layoutIfNeeded does nothing on a view that is not marked, so the mark comes first. Without
    // it a second call could check the old arrangement.
    static void layOut(TSPageSummaryView& view)
    {
        view.setNeedsLayout();
        view.layoutIfNeeded();
    }
    std::shared_ptr<RecordingPageOwner> owner = std::make_shared<RecordingPageOwner>();
};

TEST_F(PageSummaryViewTest, PortraitColumnLettersAndSeparators)
{
    auto view = column(platform::Rect(0, 0, 300, 560), 4);
    // A reference to the view's own list, so it shows what the column holds now; a copy is needed
    // to compare across a rebuild.
    const auto& summaries = view->itemSummaryViews();
    ASSERT_EQ(summaries.size(), 4u);
    ASSERT_EQ(view->summarySeparatorViews().size(), 3u);
    for (std::size_t i = 0; i < summaries.size(); ++i) {
        ASSERT_TRUE(summaries[i]->catalogLabel());
        EXPECT_EQ(summaries[i]->catalogLabel()->text(), QString(QChar(u'A' + int(i))));
        EXPECT_FLOAT_EQ(summaries[i]->frame().origin.x, 4);
        // 292 is the box width of 300 less 4 points on either side. A summary may be narrower, but
        // the separators below take the full 292.
        EXPECT_LE(summaries[i]->frame().size.width, 292);
        // A low column: one-line titles, the avatar beside the text.
        EXPECT_EQ(summaries[i]->itemTitleMaxNumberOfLines(), 1u);
        EXPECT_EQ(summaries[i]->avatarPosition(), TSItemSummaryView::kAvatarLeft);
        if (i > 0) {
            // Summaries stand 30 points apart and the separator lies 15 below the upper one,
            // halfway through the gap.
            EXPECT_FLOAT_EQ(summaries[i]->frame().origin.y, summaries[i - 1]->frame().maxY() + 30);
        }
    }
    EXPECT_FLOAT_EQ(summaries[0]->frame().origin.y, 0);
    for (std::size_t i = 0; i < 3; ++i) {
        const platform::Rect s = view->summarySeparatorViews()[i]->frame();
        EXPECT_FLOAT_EQ(s.origin.y, summaries[i]->frame().maxY() + 15);
        EXPECT_FLOAT_EQ(s.origin.x, 4);
        EXPECT_FLOAT_EQ(s.size.width, 292);
    }
    headersummarytest::renderForLooking(*view, QStringLiteral("page-summary-portrait"));
}

TEST_F(PageSummaryViewTest, WideBoxUsesTheLeftThreeQuarters)
{
    auto view = column(platform::Rect(0, 0, 800, 400), 3);
    // 0.75 * 789 = 591.75, which floors to 591. The next assertion fixes that number, so the
    // limits below rest on a known width.
    const float columnWidth = std::floor(0.75f * 789);
    ASSERT_FLOAT_EQ(columnWidth, 591);
    float rightmost = 0;
    for (const auto& summary : view->itemSummaryViews()) {
        EXPECT_FLOAT_EQ(summary->frame().origin.x, 7);
        EXPECT_LE(summary->frame().size.width, columnWidth);
        rightmost = std::max(rightmost, summary->frame().maxX());
    }
    // Separators reach as far as the widest summary, measured from x = 7, but are never shorter
    // than 197, a third of 591. With a widest summary of 400 they would be 400 long, with one of
    // 150 still 197.
    for (const auto& separator : view->summarySeparatorViews())
        EXPECT_FLOAT_EQ(separator->frame().size.width, std::max(197.0f, rightmost - 7));
    const auto& s = view->itemSummaryViews();
    EXPECT_FLOAT_EQ(view->summarySeparatorViews()[0]->frame().origin.y, s[0]->frame().maxY() + 10);
}

TEST_F(PageSummaryViewTest, TallColumnGivesLongerLinesAndAvatarsBelow)
{
    // 50 points more height than the portrait column and half its items, enough to change from one
    // title line to three and to move the avatar below the text.
    auto view = column(platform::Rect(0, 0, 300, 610), 2);
    for (const auto& summary : view->itemSummaryViews()) {
        EXPECT_EQ(summary->itemTitleMaxNumberOfLines(), 3u);
        EXPECT_EQ(summary->sharedByLabelMaxNumberOfLines(), 2u);
        EXPECT_EQ(summary->avatarPosition(), TSItemSummaryView::kAvatarBelow);
    }
    headersummarytest::renderForLooking(*view, QStringLiteral("page-summary-tall"));
}

TEST_F(PageSummaryViewTest, BottomAlignedColumnEndsTenAboveTheBox)
{
    auto view = column(platform::Rect(0, 0, 300, 560), 3);
    view->setShouldBottomAlign(true);
    layOut(*view);
    // The last summary ends at 560 - 10 = 550. The separator keeps its 15 points below the first
    // summary, so it has moved down with the column.
    EXPECT_FLOAT_EQ(view->itemSummaryViews().back()->frame().maxY(), 550);
    const auto& s = view->itemSummaryViews();
    EXPECT_FLOAT_EQ(view->summarySeparatorViews()[0]->frame().origin.y, s[0]->frame().maxY() + 15);
}

// The grid gives a reused column another page: the column lists the new page's items.
TEST_F(PageSummaryViewTest, AnotherPageRebuildsTheSummaries)
{
    auto view = column(platform::Rect(0, 0, 300, 560), 4);
    const auto next = items(2);
    view->setPageItems(next);
    layOut(*view);
    ASSERT_EQ(view->itemSummaryViews().size(), 2u);
    EXPECT_EQ(view->summarySeparatorViews().size(), 1u);
    EXPECT_EQ(view->itemSummaryViews()[1]->item(), next[1]);
    // Two summaries and one separator make three. A higher count would mean that views of the
    // former page were left in the column.
    EXPECT_EQ(view->subviews().size(), 3u);

    // The same items again keep the summaries made for them.
    const auto kept = view->itemSummaryViews()[0];
    view->setPageItems(next);
    layOut(*view);
    // Compares pointers: setting the same items again must not build new summaries, even after a
    // forced layout.
    EXPECT_EQ(view->itemSummaryViews()[0], kept);
}

TEST_F(PageSummaryViewTest, EmptyPageAndTapForwarding)
{
    auto empty = column(platform::Rect(0, 0, 300, 560), 0);
    EXPECT_TRUE(empty->itemSummaryViews().empty());
    EXPECT_TRUE(empty->summarySeparatorViews().empty());

    auto view = column(platform::Rect(0, 0, 300, 560), 1);
    auto& summary = *view->itemSummaryViews()[0];
    // Calls the callback directly with an item that is not the column's own. The owner must
    // receive that very item, together with the column and not the inner summary.
    view->itemSummaryViewDidTapSocialAttributionView(summary, summary, tweet);
    ASSERT_EQ(owner->taps.size(), 1u);
    EXPECT_EQ(owner->taps[0].first, view.get());
    EXPECT_EQ(owner->taps[0].second, tweet);
}

} // namespace
