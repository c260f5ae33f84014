/*
 * Tests static layouts from the JSON they are built from to the frames they hand out. The first
 * tests parse templates and single boxes, then query the catalogue by item count, page type and
 * box type. The next ones place entries into boxes, where size limits and box types decide what
 * fits, and the last ones compute view frames, including those of views that share one box. Tests
 * that need a catalogue install it with useTemplates before asking TSStaticLayout for it.
 */
#include "LayoutTestSupport.h"

#include "layout/TSStaticLayout.h"

using namespace layouttest;
using platform::Rect;

namespace {

class StaticLayoutTest : public LayoutTest { };

TEST_F(StaticLayoutTest, BuildsFlagsBoxesAndCountsFromTheFirstBox)
{
    LogRecorder log;
    // Flags and types belong to the whole template but are written on its first box. The number 1,
    // the string "1" and true all switch a flag on, and a fifth frame value does not make the box
    // unreadable.
    const auto layout = TSStaticLayout::staticLayoutWithBoxDictionaries(json(R"([
        {"_name": "t", "_types": ["photo", "first"], "_avoidByDefault": 1, "_noRotate": "1", "_fallback": true,
         "_hideImages": true, "frame": [0, 0, 1, 0.25], "type": "pageSummary"},
        {"frame": [0, 0.25, 0.5, 0.75], "type": "multi2"},
        {"frame": [0.5, 0.25, 0.5, 0.75, 9]},
        {"frame": [0, 0.9, 1, 0.1], "type": "itemSummary", "layoutAttributes": {"text-align": "right"}}])"));
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->name(), QStringLiteral("t"));
    EXPECT_EQ(layout->types(), QStringList({ QStringLiteral("photo"), QStringLiteral("first") }));
    EXPECT_TRUE(layout->avoidByDefault());
    EXPECT_FALSE(layout->shouldRotate());
    EXPECT_TRUE(layout->isFallback());
    EXPECT_TRUE(layout->hideImages());
    // A flag that is not written reads as false.
    EXPECT_FALSE(layout->shouldPreventFullBleed());
    EXPECT_EQ(layout->totalBoxCount(), 4u);
    // The pageSummary and itemSummary boxes hold no item, which leaves 2 of 4.
    EXPECT_EQ(layout->itemBoxCount(), 2u);
    // The box without a type adds nothing to the set.
    EXPECT_EQ(layout->boxTypes().size(), 3);
    // The index counts all boxes, summaries included: multi2 is the first item box, yet it sits at
    // 1 behind the pageSummary. A type that does not occur gives -1.
    EXPECT_EQ(layout->multiItemIndex(), 1);
    EXPECT_EQ(layout->tweetListIndex(), -1);
    EXPECT_EQ(log.assertions, 0);
}

TEST_F(StaticLayoutTest, OrientationBoxesMustPairUp)
{
    LogRecorder log;
    // A box without an orientation belongs to both lists, so one shared box plus one for each
    // orientation gives two and two.
    const auto paired = TSStaticLayout::staticLayoutWithBoxDictionaries(json(R"([
        {"frame": [0, 0, 1, 0.5]},
        {"frame": [0, 0.5, 1, 0.5], "_orientation": "portrait"},
        {"frame": [0.5, 0, 0.5, 1], "_orientation": "landscape"}])"));
    ASSERT_TRUE(paired);
    EXPECT_EQ(paired->portraitBoxes().size(), 2u);
    EXPECT_EQ(paired->landscapeBoxes().size(), 2u);
    EXPECT_EQ(log.assertions, 0);

    // Here the shared box is counted twice but the second one only for portrait, which gives 2
    // against 1.
    const auto unpaired = TSStaticLayout::staticLayoutWithBoxDictionaries(json(R"([
        {"_name": "lopsided", "frame": [0, 0, 1, 0.5]},
        {"frame": [0, 0.5, 1, 0.5], "_orientation": "portrait"}])"));
    ASSERT_TRUE(unpaired); // reported, still built
    EXPECT_EQ(log.assertions, 1);
    EXPECT_TRUE(log.contains(
        QStringLiteral("Static layout lopsided has 2 boxes in portrait but 1 boxes in landscape")));
}

TEST_F(StaticLayoutTest, TemplatesWithUnreadableFramesAreSkippedWithAWarning)
{
    LogRecorder log;
    // One entry for each way to be unreadable: too few values, a word among the numbers, no frame,
    // no array at all, and no boxes. One bad template must not cost the good one after it.
    const auto layouts = TSStaticLayout::staticLayoutsWithJSONArray(json(R"([
        [{"_name": "short", "frame": [0, 0, 1]}],
        [{"_name": "words", "frame": [0, 0, "wide", 1]}],
        [{"_name": "missing"}],
        "not a template",
        [],
        [{"_name": "good", "frame": [0, 0, 1, 1]}]])"));
    // An ASSERT, because front() on an empty list is undefined.
    ASSERT_EQ(layouts.size(), 1u);
    EXPECT_EQ(layouts.front()->name(), QStringLiteral("good"));
    EXPECT_TRUE(log.contains(QStringLiteral("Static layout box frame array must contain 4 values")));
}

TEST_F(StaticLayoutTest, BoxFramesRoundSnapAndTranspose)
{
    struct Case {
        const char* name;
        const char* box;
        // Fractions are scaled by the page size and then moved by its origin. For the offset page
        // x is 10 + 0.25 × 768 = 202 and y is 20 + 0.5 × 1024 = 532.
        Rect page;
        // On a landscape page a box without orientation swaps its axes: [0, 0, 0.5, 1] acts as [0,
        // 0, 1, 0.5] and becomes 1024 × 384. A box marked landscape is already written for that
        // page and stays 512 × 768.
        bool landscape;
        // Half of 767 is 383.5. Origin and width would both round up to 384 and end at 768, past
        // the page, so the width is cut to 383.
        Rect expected;
    } cases[] = {
        { "right half snapped to the edge", R"({"frame": [0.5, 0, 0.5, 1]})", { 0, 0, 767, 1000 }, false,
            { 384, 0, 383, 1000 } },
        { "landscape transposes a box without orientation", R"({"frame": [0, 0, 0.5, 1]})",
            { 0, 0, 1024, 768 }, true, { 0, 0, 1024, 384 } },
        { "landscape box keeps its fractions", R"({"frame": [0, 0, 0.5, 1], "_orientation": "landscape"})",
            { 0, 0, 1024, 768 }, true, { 0, 0, 512, 768 } },
        { "offset page", R"({"frame": [0.25, 0.5, 0.5, 0.5]})", { 10, 20, 768, 1024 }, false,
            { 202, 532, 384, 512 } },
    };
    for (const auto& c : cases) {
        const auto box = TSStaticLayoutBox::boxWithDictionary(json(c.box));
        ASSERT_TRUE(box) << c.name;
        EXPECT_EQ(box->frameWithinFrame(c.page, c.landscape), c.expected) << c.name;
    }
}

TEST_F(StaticLayoutTest, SizeClassesAndShapesOfBoxes)
{
    struct Case {
        // Sizes are in points on a 1000 × 1000 page. The row with zero width shows that an empty
        // box gets the smallest class listed here and a ratio of 0.
        float w, h;
        std::uint32_t size;
        float ratio;
    } cases[] = { { 500, 500, 3, 1 }, { 760, 240, 2, 240.f / 760 }, { 300, 300, 1, 1 }, { 0, 300, 1, 0 } };
    for (const auto& c : cases) {
        platform::Value::Dictionary d;
        // Frames are fractions of the page, so 760 is stored as 0.76 and comes back as 760 when
        // measured.
        d.set(QStringLiteral("frame"),
            platform::Value::Array { 0.0, 0.0, double(c.w) / 1000, double(c.h) / 1000 });
        const auto box = TSStaticLayoutBox::boxWithDictionary(d);
        EXPECT_EQ(box->viewSizeWithinSize({ 1000, 1000 }), c.size) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(box->normalizedAspectRatioWithinSize({ 1000, 1000 }), c.ratio) << c.w << "x" << c.h;
    }
}

TEST_F(StaticLayoutTest, CatalogueQueries)
{
    useTemplates(R"([
        [{"_name": "a", "frame": [0, 0, 1, 0.5]}, {"frame": [0, 0.5, 1, 0.5]}],
        [{"_name": "avoided", "_avoidByDefault": true, "_types": ["photo"], "frame": [0, 0, 1, 0.5]},
         {"frame": [0, 0.5, 1, 0.5], "type": "multi2"}],
        [{"_name": "photo3", "_types": ["photo"], "frame": [0, 0, 1, 0.5]}, {"frame": [0, 0.5, 0.5, 0.5]},
         {"frame": [0.5, 0.5, 0.5, 0.5]}, {"frame": [0, 0, 0.1, 0.1], "type": "pageSummary"}],
        [{"_name": "fallback3", "_fallback": true, "frame": [0, 0, 1, 0.5]}, {"frame": [0, 0.5, 0.5, 0.5]},
         {"frame": [0.5, 0.5, 0.5, 0.5]}],
        [{"_name": "fallback2", "_fallback": true, "frame": [0, 0, 1, 0.5]}, {"frame": [0, 0.5, 1, 0.5]}]])");
    const auto names = [](const TSStaticLayoutList& list) {
        QStringList result;
        for (const auto& layout : list)
            result.append(layout->name());
        return result.join(QLatin1Char(','));
    };
    // With no page type or box type named, the avoided template is left out. The fallback flag
    // alone does not hide a template, and results keep catalogue order.
    EXPECT_EQ(names(TSStaticLayout::staticLayoutsWithBoxCount(2, QString(), QString())),
        QStringLiteral("a,fallback2"));
    // Naming a page type lets avoided templates in and keeps out those without that type.
    EXPECT_EQ(names(TSStaticLayout::staticLayoutsWithBoxCount(2, QStringLiteral("photo"), QString())),
        QStringLiteral("avoided"));
    // Naming a box type has the same effect, even with no page type given.
    EXPECT_EQ(names(TSStaticLayout::staticLayoutsWithBoxCount(2, QString(), kTSBoxTypeMulti2)),
        QStringLiteral("avoided"));
    // photo3 has four boxes, but its summary box is not counted, so it answers to 3.
    EXPECT_EQ(names(TSStaticLayout::staticLayoutsWithBoxCount(3, QStringLiteral("photo"), QString())),
        QStringLiteral("photo3"));
    EXPECT_EQ(names(TSStaticLayout::staticLayoutsWithPageType(QStringLiteral("photo"))),
        QStringLiteral("avoided,photo3"));
    EXPECT_EQ(
        names(TSStaticLayout::staticLayoutsWithPageTypes(QSet<QString> { QStringLiteral("photo") }, 3, 2, 2)),
        QStringLiteral("photo3"));
    // No type means no match, rather than all templates without a type.
    EXPECT_EQ(names(TSStaticLayout::staticLayoutsWithPageType(QString())), QString());
    // The largest fallback within the maximum wins. A second argument of 3 rules out fallback3 and
    // moves on to the two-item one; with 2 and 2 nothing is left and the result is null.
    EXPECT_EQ(TSStaticLayout::fallbackLayoutWithMaxCount(5, 0)->name(), QStringLiteral("fallback3"));
    EXPECT_EQ(TSStaticLayout::fallbackLayoutWithMaxCount(5, 3)->name(), QStringLiteral("fallback2"));
    EXPECT_EQ(TSStaticLayout::fallbackLayoutWithMaxCount(2, 2), nullptr);
}

TEST_F(StaticLayoutTest, PlacementBacktracksToTheOnlyFittingAssignment)
{
    // A short text post fits only the small wide box; a picture fits any box; the tall box takes a
    // long post only.
    useTemplates(R"([[{"_name": "mixed", "frame": [0, 0, 1, 0.5]}, {"frame": [0, 0.5, 0.5, 0.25]},
        {"frame": [0.5, 0.5, 0.5, 0.5]}]])");
    const auto layout = TSStaticLayout::allStaticLayouts().front();
    const TSItemList items { picture(QStringLiteral("pic"), 1200, 800), post(QStringLiteral("long"), 800),
        post(QStringLiteral("short"), 80) };
    // Filling the boxes in the order given would put the long post into the small wide box, where
    // it does not fit, so the search has to try another item there.
    const auto placed = layout->orderedItemsForLayoutWithItems(TSEntriesForItems(items));
    ASSERT_TRUE(placed);
    // The result is in box order: entry i goes into item box i.
    EXPECT_EQ(ids(TSFlattenedItems(*placed)), QStringList({ "pic", "short", "long" }));
    // Two items cannot fill three boxes, so there is no placement at all rather than one with a
    // gap.
    EXPECT_FALSE(layout->orderedItemsForLayoutWithItems(TSEntriesForItems({ items[0], items[1] })));
}

TEST_F(StaticLayoutTest, SummaryBoxesTakeNoItem)
{
    useTemplates(R"([[{"_name": "summary first", "frame": [0, 0, 1, 0.1], "type": "pageSummary"},
        {"frame": [0, 0.1, 1, 0.45]}, {"frame": [0, 0.55, 1, 0.45]}]])");
    const auto layout = TSStaticLayout::allStaticLayouts().front();
    const TSItemList items { picture(QStringLiteral("first"), 1200, 800),
        picture(QStringLiteral("second"), 1200, 800) };
    const auto placed = layout->orderedItemsForLayoutWithItems(TSEntriesForItems(items));
    ASSERT_TRUE(placed);
    EXPECT_EQ(ids(TSFlattenedItems(*placed)), QStringList({ "first", "second" }));
    // Plain objects will do as views, since frames are looked up by the view's address.
    TSLayoutViews views { std::make_shared<platform::Object>(), std::make_shared<platform::Object>() };
    const auto frames = layout->layoutForViews(views, { 0, 0, 1000, 1200 });
    // View 0 goes to the first item box, not to the summary box: y is 0.1 × 1200 = 120 and the
    // height 0.45 × 1200 = 540.
    EXPECT_EQ(frames->at(views[0].get()), Rect(0, 120, 1000, 540));
}

TEST_F(StaticLayoutTest, GroupsTakeOnlyTypedBoxes)
{
    useTemplates(
        R"([[{"_name": "block", "frame": [0, 0, 1, 0.5]}, {"frame": [0, 0.5, 1, 0.5], "type": "multi2"}]])");
    const auto layout = TSStaticLayout::allStaticLayouts().front();
    // The group comes first in the input while the typed box comes second, so the two entries have
    // to change places.
    const auto group = TSPageEntry::groupOf({ post(QStringLiteral("a"), 20), post(QStringLiteral("b"), 20) });
    const auto placed = layout->orderedItemsForLayoutWithItems(
        { group, TSPageEntry(picture(QStringLiteral("p"), 900, 900)) });
    ASSERT_TRUE(placed);
    EXPECT_TRUE((*placed)[1].isGroup());
    EXPECT_EQ((*placed)[0].item->remoteID(), QStringLiteral("p"));
}

TEST_F(StaticLayoutTest, AMinimumAboveTheMaximumIsResolvedByRaisingTheMaximum)
{
    // A short text post with a Japanese title asks for at least a medium box yet at most a small one.
    const auto cjk = post(QStringLiteral("cjk"), 300, 0, 0, 1.5e9, QStringLiteral("東京の天気"));
    EXPECT_EQ(metrics->minimumViewSizeForItem(cjk), 2u);
    EXPECT_EQ(metrics->maximumViewSizeForItem(cjk), 1u);
    // The two limits cross, 2 against 1, and no box could satisfy both. The range keeps the
    // minimum and lifts the maximum to it.
    const auto range = TSItemViewMetrics::sizeRangeForItem(cjk);
    EXPECT_EQ(range.minimumViewSize, 2u);
    EXPECT_EQ(range.maximumViewSize, 2u);

    // It goes into a medium box (256×614) and not into a small one (384×256).
    useTemplates(
        R"([[{"_name": "one medium", "frame": [0, 0, 0.3333, 0.6]}], [{"_name": "one small", "frame": [0, 0, 0.5, 0.25]}]])");
    // Both box sizes follow from a page of 768 × 1024: 0.3333 × 768 is about 256, 0.6 × 1024 about
    // 614.
    const auto& layouts = TSStaticLayout::allStaticLayouts();
    EXPECT_TRUE(layouts[0]->orderedItemsForLayoutWithItems({ TSPageEntry(cjk) }));
    EXPECT_FALSE(layouts[1]->orderedItemsForLayoutWithItems({ TSPageEntry(cjk) }));
}

TEST_F(StaticLayoutTest, ViewFramesShareTypedBoxesAndFillSummaries)
{
    useTemplates(R"([[{"_name": "shared", "frame": [0, 0, 1, 0.5]},
        {"frame": [0, 0.5, 0.5, 0.5], "type": "multi2"},
        {"frame": [0.5, 0.5, 0.5, 0.25]}, {"frame": [0.5, 0.75, 0.5, 0.25], "type": "pageSummary",
         "layoutAttributes": {"vertical-align": "bottom"}}, {"frame": [0, 0.9, 0.5, 0.1], "type": "itemSummary"}]])");
    const auto layout = TSStaticLayout::allStaticLayouts().front();
    TSLayoutViews views;
    // Four views for three item boxes, because the multi2 box takes two of them: 1 + 2 + 1.
    for (int i = 0; i < 4; ++i)
        views.push_back(std::make_shared<platform::Object>());
    const auto frames = layout->layoutForViews(views, { 0, 0, 800, 1000 });
    ASSERT_TRUE(frames);
    // Summary boxes get no entry in this map; their frames are asked for separately below.
    ASSERT_EQ(frames->size(), 4u);
    EXPECT_EQ(frames->at(views[0].get()), Rect(0, 0, 800, 500));
    EXPECT_EQ(frames->at(views[1].get()), Rect(0, 500, 400, 250)); // stacked: 400×500 is not wide
    EXPECT_EQ(frames->at(views[2].get()), Rect(0, 750, 400, 250));
    // Numbering carries on after the shared box, so the view behind its two goes to the next item
    // box.
    EXPECT_EQ(frames->at(views[3].get()), Rect(400, 500, 400, 250));
    EXPECT_EQ(*layout->frameForPageSummaryViewWithinFrame({ 0, 0, 800, 1000 }), Rect(400, 750, 400, 250));
    EXPECT_EQ(layout->layoutAttributesForPageSummaryViewWithinFrame({ 0, 0, 800, 1000 })
                  ->value(QStringLiteral("vertical-align"))
                  .toString(),
        QStringLiteral("bottom"));
    EXPECT_EQ(layout->framesForItemSummaryViewsWithinFrame({ 0, 0, 800, 1000 })->size(), 1u);
    // The itemSummary box has no layoutAttributes, yet its entry is still a dictionary, so
    // attributes can be matched to frames by position.
    EXPECT_TRUE(
        layout->layoutAttributesForItemSummaryViewsWithinFrame({ 0, 0, 800, 1000 })->front().isDictionary());
}

TEST(GroupedViewFrames, ColumnsAndSlices)
{
    // Views fill a column from top to bottom before the next one starts, so the second of four
    // lies below the first. For 601 points in three columns, two get 200 and the last runs from
    // 400 to the edge, 201 wide.
    struct Case {
        const char* name;
        std::size_t count;
        Rect box;
        std::vector<Rect> expected;
    } cases[] = {
        { "four in a wide box: two columns of two", 4, { 0, 0, 400, 300 },
            { { 0, 0, 200, 150 }, { 0, 150, 200, 150 }, { 200, 0, 200, 150 }, { 200, 150, 200, 150 } } },
        { "three side by side", 3, { 0, 0, 600, 200 },
            { { 0, 0, 200, 200 }, { 200, 0, 200, 200 }, { 400, 0, 200, 200 } } },
        { "the last takes the rest", 3, { 0, 0, 601, 200 },
            { { 0, 0, 200, 200 }, { 200, 0, 200, 200 }, { 400, 0, 201, 200 } } },
    };
    for (const auto& c : cases) {
        TSLayoutViews views;
        for (std::size_t i = 0; i < c.count; ++i)
            views.push_back(std::make_shared<platform::Object>());
        // A new map for each case, so a frame cannot be left over from the one before.
        TSFramesForViews frames;
        TSStaticLayout::layoutGroupedViews(views, c.box, frames);
        for (std::size_t i = 0; i < c.count; ++i)
            EXPECT_EQ(frames.at(views[i].get()), c.expected[i]) << c.name << " view " << i;
    }
}

// Stands in for a status view with a known text height. It notes each height it is offered, so a
// test can see how room was shared out and which views were never measured.
class ListView : public platform::Object, public TSStatusListView {
public:
    explicit ListView(float textHeight)
        : textHeight_(textHeight)
    {
    }
    // Top and bottom add up to 20 points, the gap between a view's share and its text budget.
    platform::EdgeInsets multiTweetTextInsets() const override { return { 10, 5, 10, 5 }; }
    platform::Size sizeOfListTextConstrainedToSize(platform::Size size) const override
    {
        budgets.push_back(size.height);
        // Text never reports more than it was offered, as a real view would cut it off.
        return { size.width, std::min(textHeight_, size.height) };
    }
    void setDisplayMode(std::uint32_t mode) override { displayMode = mode; }
    mutable std::vector<float> budgets;
    // Starts at 0, so a 1 afterwards proves that the layout set the mode.
    std::uint32_t displayMode = 0;

private:
    float textHeight_;
};

TEST(StatusListFrames, EarlyEntriesGetMoreRoomAndTheLastTakesTheRest)
{
    auto a = std::make_shared<ListView>(100), b = std::make_shared<ListView>(400),
         c = std::make_shared<ListView>(50);
    TSFramesForViews frames;
    // All three entries share a box 600 high, and each height depends on what the entries before
    // it used, so the order of the views matters.
    TSStaticLayout::layoutGroupedStatusUpdateViews({ a, b, c }, { 0, 0, 300, 600 }, frames);
    // First: share 200 × 1.5 = 300, less the insets. Second: offset 120 < 150, so 1.5 × 480 / 2 = 360.
    ASSERT_EQ(a->budgets.size(), 1u);
    EXPECT_FLOAT_EQ(a->budgets[0], 280);
    EXPECT_FLOAT_EQ(b->budgets[0], 340);
    // The last entry is not measured, as its height is already settled by what remains.
    EXPECT_TRUE(c->budgets.empty());
    // Text of 100 plus 20 of insets takes 120, far less than the 300 on offer; the rest goes back
    // to the others.
    EXPECT_EQ(frames.at(a.get()), Rect(0, 0, 300, 120));
    // Text of 400 is held to the budget of 340, and with the insets the entry fills its whole
    // share of 360.
    EXPECT_EQ(frames.at(b.get()), Rect(0, 120, 300, 360));
    // 600 - 480 leaves 120, though text of 50 and its insets would need only 70.
    EXPECT_EQ(frames.at(c.get()), Rect(0, 480, 300, 120));
    EXPECT_EQ(c->displayMode, 1u);
}

} // namespace
