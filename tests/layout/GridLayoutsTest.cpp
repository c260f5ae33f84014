/*
 * Runs two grid layouts on placeholder views and compares the rectangles they assign with
 * worked-out ones. A table row gives a frame and the expected rectangles; expectFrames makes as
 * many views, runs the layout and looks up each rectangle by the view's pointer. The comparison
 * follows view order, so the place each view takes is checked along with its size.
 */
#include "LayoutTestSupport.h"

#include "layout/TSSquarifyLayout.h"
#include "layout/TSThreeBoxLayout.h"

using platform::Rect;

namespace {

// Plain objects do as views, since the tests use them just as keys to the frames.
TSLayoutViews makeViews(std::size_t n)
{
    TSLayoutViews views;
    for (std::size_t i = 0; i < n; ++i)
        views.push_back(std::make_shared<platform::Object>());
    return views;
}

struct LayoutCase {
    const char* name;
    Rect frame;
    std::vector<Rect> expected;
};

// A failed ASSERT leaves this helper alone, so the loop in the calling test goes on to the next
// row.
void expectFrames(TSGridLayout& layout, const LayoutCase& c)
{
    const auto views = makeViews(c.expected.size());
    const auto frames = layout.layoutForViews(views, c.frame);
    ASSERT_TRUE(frames) << c.name;
    ASSERT_EQ(frames->size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < views.size(); ++i)
        EXPECT_EQ(frames->at(views[i].get()), c.expected[i]) << c.name << " view " << i;
}

TEST(SquarifyLayout, Table)
{
    // Sizes are cut to whole numbers. In 300×200 the first view alone gets 100×200, a ratio of 2;
    // two views sharing that strip would be 200×100 each, again 2, so the second does not join. In
    // the portrait page two views of height 301 share a strip of 603, which leaves 1 unused.
    const LayoutCase cases[] = {
        { "one view", { 0, 0, 320.5f, 480.7f }, { { 0, 0, 320, 480 } } },
        { "two in 200×100", { 0, 0, 200, 100 }, { { 0, 0, 100, 100 }, { 100, 0, 100, 100 } } },
        { "three in 300×200: a tie does not join", { 0, 0, 300, 200 },
            { { 0, 0, 100, 200 }, { 100, 0, 200, 100 }, { 100, 100, 200, 100 } } },
        { "four squares", { 0, 0, 200, 200 },
            { { 0, 0, 100, 100 }, { 100, 0, 100, 100 }, { 0, 100, 100, 100 }, { 100, 100, 100, 100 } } },
        { "five in a portrait page", { 0, 0, 768, 1004 },
            { { 0, 0, 384, 401 }, { 384, 0, 384, 401 }, { 0, 401, 512, 301 }, { 0, 702, 512, 301 },
                { 512, 401, 256, 603 } } },
    };
    for (const auto& c : cases) {
        TSSquarifyLayout layout;
        expectFrames(layout, c);
    }
}

TEST(SquarifyLayout, NestedGroupsGetARectangleAndLayOutInsideIt)
{
    const auto inner = makeViews(2);
    const auto group = std::make_shared<TSLayoutViewGroup>(inner);
    const auto single = std::make_shared<platform::Object>();
    auto layout = TSSquarifyLayout::layout();
    const auto first = layout->layoutForViews({ group, single }, { 0, 0, 200, 100 });
    ASSERT_TRUE(first);
    // The group has an entry of its own besides its two members and the single view, which makes
    // 4.
    EXPECT_EQ(first->size(), 4u);
    EXPECT_EQ(first->at(group.get()), Rect(0, 0, 100, 100));
    EXPECT_EQ(first->at(inner[0].get()), Rect(0, 0, 100, 50));
    EXPECT_EQ(first->at(inner[1].get()), Rect(0, 50, 100, 50));
    EXPECT_EQ(first->at(single.get()), Rect(100, 0, 100, 100));
    // A later call replaces the frames without touching the earlier answer.
    const auto second = layout->layoutForViews({}, { 0, 0, 10, 10 });
    EXPECT_TRUE(second->empty());
    EXPECT_EQ(first->size(), 4u);
}

TEST(ThreeBoxLayout, Table)
{
    // The longer side is halved first: 1024×748 splits into left and right, 768×1004 into top and
    // bottom. Views fill the left or upper half before the other.
    const LayoutCase cases[] = {
        { "one", { 0, 0, 1024, 748 }, { { 0, 0, 1024, 748 } } },
        { "three landscape", { 0, 0, 1024, 748 },
            { { 0, 0, 512, 748 }, { 512, 0, 512, 374 }, { 512, 374, 512, 374 } } },
        { "four landscape", { 0, 0, 1024, 748 },
            { { 0, 0, 512, 748 }, { 512, 0, 512, 374 }, { 512, 374, 256, 374 }, { 768, 374, 256, 374 } } },
        { "eight landscape", { 0, 0, 1024, 748 },
            { { 0, 0, 512, 374 }, { 0, 374, 512, 374 }, { 512, 0, 256, 374 }, { 768, 0, 256, 187 },
                { 768, 187, 256, 187 }, { 512, 374, 256, 374 }, { 768, 374, 256, 187 },
                { 768, 561, 256, 187 } } },
        { "three portrait", { 0, 0, 768, 1004 },
            { { 0, 0, 768, 502 }, { 0, 502, 384, 502 }, { 384, 502, 384, 502 } } },
        { "seven portrait", { 0, 0, 768, 1004 },
            { { 0, 0, 384, 502 }, { 384, 0, 384, 502 }, { 0, 502, 384, 251 }, { 0, 753, 384, 251 },
                { 384, 502, 384, 251 }, { 384, 753, 192, 251 }, { 576, 753, 192, 251 } } },
        { "a square is cut like a landscape frame", { 0, 0, 400, 400 },
            { { 0, 0, 200, 400 }, { 200, 0, 200, 400 } } },
    };
    for (const auto& c : cases) {
        TSThreeBoxLayout layout;
        expectFrames(layout, c);
    }
}

TEST(ThreeBoxLayout, NoViewsAndTooManyViews)
{
    layouttest::LogRecorder log;
    TSThreeBoxLayout layout;
    // No views give an empty map, while nine, one more than the largest row above, give none at
    // all, so a caller has to test the result before looking up frames.
    const auto none = layout.layoutForViews({}, { 0, 0, 100, 100 });
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
    EXPECT_TRUE(log.contains(QStringLiteral("Couldn't layout for count 0")));
    EXPECT_FALSE(layout.layoutForViews(makeViews(9), { 0, 0, 100, 100 }));
}

} // namespace
