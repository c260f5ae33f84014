#include "TextTestSupport.h"

#include "foundation/TSPreferences.h"
#include "layout/text/TSLabel.h"
#include "layout/text/TSLineLayoutCache.h"
#include "platform/graphics/Color.h"
#include "support/VirtualClockTest.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>

using namespace texttest;

namespace {

const QString kText
    = QStringLiteral("The river was quiet and the light came up over the bridge just as we got out.");

class LineLayoutCacheTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        TSLineLayoutCache::shared().clear();
    }
    void TearDown() override
    {
        TSLineLayoutCache::shared().clear();
        VirtualClockTest::TearDown();
    }
    static std::uint64_t made() { return TSLineLayoutCache::shared().misses(); }

    LanguageScope languages;
    std::shared_ptr<const platform::Font> f = sans(16);
};

// A view measures its text while it lays out, then its label draws that text at the measured size:
// the lines are broken once, and the label draws the very lines measured.
TEST_F(LineLayoutCacheTest, ALabelDrawsTheLinesItsViewMeasured)
{
    const auto measured = TSAttributedText::attributedStringWithText(kText, f);
    const float width = 180;
    int visible = 0;
    const platform::Size size = TSLabel::sizeWithAttributedString(
        measured.get(), nullptr, platform::Size(width, FLT_MAX), 0, true, nullptr, &visible);
    ASSERT_GT(size.height, 2 * measured->calculatedLineHeight());
    EXPECT_EQ(visible, kText.size());
    EXPECT_EQ(made(), 1u);

    // An equal string made afresh (as the label's own is), with fonts made afresh too.
    auto label = std::make_shared<TSLabel>(platform::Rect(0, 0, width, size.height));
    label->setAttributedString(TSAttributedText::attributedStringWithText(kText, sans(16)));
    label->snapshotImage(1);
    EXPECT_EQ(made(), 1u) << "drawing broke the lines again";
    EXPECT_EQ(TSLineLayoutCache::shared().hits(), 1u);

    const auto fresh
        = TSLinesForAttributedString(measured.get(), nullptr, column(width, size.height), nullptr, 0, true);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(
        lineTexts(kText, *fresh), lineTexts(kText, TSLineLayout { label->lines(), label->lineMetrics() }));
}

// Whatever decides the lines or their look makes other lines; only an equal request shares them.
TEST_F(LineLayoutCacheTest, OnlyEqualRequestsShareLines)
{
    struct Case {
        const char* name;
        std::function<void(TSAttributedText&, float& width, std::uint32_t& lines, bool& constant,
            std::optional<platform::Path>& around)>
            change;
    };
    const std::vector<Case> cases = {
        { "text",
            [](TSAttributedText& s, auto&, auto&, auto&, auto&) {
                s.setString(kText + QStringLiteral("!"));
            } },
        { "font size", [](TSAttributedText& s, auto&, auto&, auto&, auto&) { s.setFont(sans(17)); } },
        { "colour",
            [](TSAttributedText& s, auto&, auto&, auto&, auto&) {
                s.setColor(platform::Color::rgb(1, 0, 0, 1));
            } },
        { "alignment",
            [](TSAttributedText& s, auto&, auto&, auto&, auto&) {
                s.setTextAlignment(TSTextAlignment::Center);
            } },
        { "line height",
            [](TSAttributedText& s, auto&, auto&, auto&, auto&) { s.setLineHeightMultiple(1.5f); } },
        { "width", [](TSAttributedText&, float& w, auto&, auto&, auto&) { w += 1; } },
        { "line limit", [](TSAttributedText&, auto&, std::uint32_t& n, auto&, auto&) { n = 2; } },
        { "line height rule", [](TSAttributedText&, auto&, auto&, bool& c, auto&) { c = false; } },
        { "flow-around path",
            [](TSAttributedText&, auto&, auto&, auto&, std::optional<platform::Path>& p) {
                p = platform::Path::rect(platform::Rect(100, 0, 80, 40));
            } },
    };
    const auto layOut = [&](const std::function<void(TSAttributedText&, float&, std::uint32_t&, bool&,
                                std::optional<platform::Path>&)>& change) {
        auto string = TSAttributedText::attributedStringWithText(kText, f);
        float width = 180;
        std::uint32_t lines = 0;
        bool constant = true;
        std::optional<platform::Path> around;
        if (change)
            change(*string, width, lines, constant, around);
        return TSLinesForAttributedString(
            string.get(), nullptr, column(width), around ? &*around : nullptr, lines, constant);
    };
    const auto reference = layOut(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint64_t before = made();
        const auto changed = layOut(c.change);
        EXPECT_EQ(made(), before + 1) << "served lines made for another request";
        // Laid out again, the changed request is answered from the cache with the same lines.
        const auto again = layOut(c.change);
        EXPECT_EQ(made(), before + 1);
        ASSERT_TRUE(changed && again);
        EXPECT_EQ(again->lines, changed->lines);
    }
    EXPECT_EQ(layOut(nullptr)->lines, reference->lines);
}

// A column cut short by its height holds fewer lines than an unbounded one: those lines serve only
// that height, while lines that all fit serve any column tall enough for them.
TEST_F(LineLayoutCacheTest, AColumnsHeightMattersOnlyWhenItCutTheText)
{
    const auto string = TSAttributedText::attributedStringWithText(kText, f);
    const float line = string->calculatedLineHeight();
    const auto linesIn = [&](float height) {
        const auto layout
            = TSLinesForAttributedString(string.get(), nullptr, column(180, height), nullptr, 0, true);
        return layout ? layout->lines.size() : 0u;
    };
    const std::size_t all = linesIn(FLT_MAX);
    ASSERT_GE(all, 3u);
    EXPECT_EQ(linesIn(float(all) * line), all);
    EXPECT_EQ(linesIn(float(all) * line + 50), all);
    EXPECT_EQ(made(), 1u);

    EXPECT_EQ(linesIn(2.5f * line), 2u);
    EXPECT_EQ(linesIn(2.5f * line), 2u);
    EXPECT_EQ(linesIn(1.5f * line), 1u) << "a cut layout served another height";
    EXPECT_EQ(made(), 3u);
}

// Only a path that is one rectangle is keyed as a column: a shape of as many points in the same box
// (here its lower left corner moved in) has lines of its own, and so do a column's points walked the
// other way round and a column with a second shape in it.
TEST_F(LineLayoutCacheTest, OnlyARectangleIsAColumn)
{
    const auto string = TSAttributedText::attributedStringWithText(kText, f);
    const auto layOut = [&](const platform::Path& path) {
        return TSLinesForAttributedString(string.get(), nullptr, { path }, nullptr, 0, true);
    };
    const auto inColumn = layOut(platform::Path::rect(platform::Rect(0, 0, 180, 100)));
    ASSERT_TRUE(inColumn);
    EXPECT_EQ(made(), 1u);

    const auto walk = [](std::initializer_list<platform::Point> points) {
        platform::Path path;
        path.moveTo(*points.begin());
        for (auto p = points.begin() + 1; p != points.end(); ++p)
            path.lineTo(*p);
        return path;
    };
    platform::Path twoShapes = platform::Path::rect(platform::Rect(0, 0, 180, 100));
    twoShapes.addRect(platform::Rect(10, 10, 20, 20));
    const struct {
        const char* name;
        platform::Path path;
    } cases[] = {
        { "corner moved in", walk({ { 0, 0 }, { 180, 0 }, { 180, 100 }, { 170, 100 }, { 0, 0 } }) },
        { "the other way round", walk({ { 0, 0 }, { 0, 100 }, { 180, 100 }, { 180, 0 }, { 0, 0 } }) },
        { "a second shape", twoShapes },
    };
    std::uint64_t expected = made();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lines = layOut(c.path);
        EXPECT_EQ(made(), ++expected) << "served the column's lines";
        ASSERT_TRUE(lines);
    }
    // Asked again, each is answered with the lines made for it.
    for (const auto& c : cases)
        layOut(c.path);
    EXPECT_EQ(made(), expected);
}

} // namespace
