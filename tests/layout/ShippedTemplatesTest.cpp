/*
 * Loads the template catalogues bundled with the app, once as a tablet and once as a phone, and
 * checks them as data. Each test calls load, which reads the raw JSON next to the parsed layouts,
 * and passes the result to expectWellFormed for the checks common to both. It then collects item
 * counts into sorted sets and compares them with the counts that must be served. Device and
 * catalogue are global state, so load overrides them and resets them before it returns.
 */
#include "LayoutTestSupport.h"

#include "foundation/DataUtility.h"
#include "platform/base/Bundle.h"

#include <map>
#include <set>

using namespace layouttest;

namespace {

// Raw file and parsed layouts are kept side by side because the parser skips a template it cannot
// read; only a difference in size reveals that.
struct Shipped {
    platform::Value file;
    TSStaticLayoutList layouts;
    int assertions = 0;
};

// The name is used only for the raw copy, while allStaticLayouts finds its own source. Idiom and
// name must therefore belong to the same catalogue, or the size comparison means nothing.
Shipped load(platform::UserInterfaceIdiom idiom, const QString& name)
{
    auto info = std::make_shared<platform::DeviceInfo>();
    info->setIdiom(idiom);
    platform::DeviceInfo::setCurrentForTesting(info);
    // Drops a catalogue left by an earlier test, so the next query loads the one for the device
    // just set.
    TSStaticLayout::setAllStaticLayoutsForTesting(std::nullopt);
    // The recorder has to exist before the layouts are parsed, or assertions raised on the way
    // would not be counted.
    LogRecorder log;
    Shipped shipped;
    shipped.file
        = arrayWithJSONFile(platform::Bundle::mainBundle()->pathForResource(name, QStringLiteral("json")));
    shipped.layouts = TSStaticLayout::allStaticLayouts();
    shipped.assertions = log.assertions;
    // Both overrides are cleared, so a later test does not inherit these templates or this device.
    TSStaticLayout::setAllStaticLayoutsForTesting(std::nullopt);
    platform::DeviceInfo::setCurrentForTesting(nullptr);
    return shipped;
}

// Every template parses, turns into the same number of boxes either way, keeps its boxes inside
// the page without overlapping, and every item count a page type asks for is served.
void expectWellFormed(const Shipped& shipped)
{
    // A failed ASSERT leaves only this helper; the calling test goes on with its own checks.
    ASSERT_TRUE(shipped.file.isArray());
    EXPECT_EQ(shipped.layouts.size(), shipped.file.size());
    EXPECT_EQ(shipped.assertions, 0);
    for (const auto& layout : shipped.layouts) {
        EXPECT_FALSE(layout->name().isEmpty());
        EXPECT_EQ(layout->portraitBoxes().size(), layout->landscapeBoxes().size())
            << layout->name().toStdString();
        for (const int orientation : { 1, 4 }) {
            const auto& boxes = layout->boxesForOrientation(orientation);
            float area = 0;
            for (const auto& box : boxes) {
                const auto u = box->unscaledBox();
                EXPECT_GE(u.origin.x, 0.f) << layout->name().toStdString();
                EXPECT_GE(u.origin.y, 0.f) << layout->name().toStdString();
                // The slack allows for thirds written with four decimals, such as 0.6667 + 0.3334
                // = 1.0001.
                EXPECT_LE(u.origin.x + u.size.width, 1.0001f) << layout->name().toStdString();
                EXPECT_LE(u.origin.y + u.size.height, 1.0001f) << layout->name().toStdString();
                area += u.size.width * u.size.height;
            }
            // Boxes within the page whose areas add up to more than 1 must overlap: two of 1 × 0.6
            // give 1.2. Nine boxes of 0.3334 × 0.3334 come to about 1.0004 and still pass.
            EXPECT_LE(area, 1.001f) << layout->name().toStdString();
        }
    }
}

// Templates that declare no types are passed over. Counts are of item boxes, so a template with
// three item boxes and a summary box is entered as 3.
std::set<std::uint32_t> countsOfType(const TSStaticLayoutList& layouts, const QString& type)
{
    std::set<std::uint32_t> counts;
    for (const auto& layout : layouts)
        if (layout->types() && layout->types()->contains(type))
            counts.insert(layout->itemBoxCount());
    return counts;
}

// std::includes needs sorted input, which std::set provides. Extra counts are allowed, and an
// empty requirement is met by any set.
bool includesAll(const std::set<std::uint32_t>& counts, const std::set<std::uint32_t>& required)
{
    return std::includes(counts.begin(), counts.end(), required.begin(), required.end());
}

// Both ends are included: range(3, 5) is {3, 4, 5}. A start above the end gives an empty set.
std::set<std::uint32_t> range(std::uint32_t from, std::uint32_t to)
{
    std::set<std::uint32_t> counts;
    for (auto n = from; n <= to; ++n)
        counts.insert(n);
    return counts;
}

TEST(ShippedTemplates, TabletTemplatesServeEveryPageKind)
{
    const auto shipped = load(platform::UserInterfaceIdiom::Pad, QStringLiteral("layouts"));
    expectWellFormed(shipped);
    const auto& layouts = shipped.layouts;

    // Templates not avoided by default are the ones a plain page can get without naming a type.
    std::set<std::uint32_t> ordinary;
    for (const auto& layout : layouts)
        if (!layout->avoidByDefault())
            ordinary.insert(layout->itemBoxCount());
    EXPECT_TRUE(includesAll(ordinary, range(2, 7)));

    const std::map<QString, std::set<std::uint32_t>> required {
        { kTSPageTypeFirst, range(3, 7) },
        { kTSPageTypePhoto, range(3, 6) },
        { kTSPageTypeVideo, range(3, 5) },
        { kTSPageTypeVideoGroup, range(3, 6) },
        { kTSPageTypeAudio, range(4, 6) },
        { kTSPageTypeSectionLink, range(3, 7) },
        { kTSPageTypeHighDensity, { 8 } },
        { kTSPageTypePortrait, range(2, 5) },
        { kTSPageTypeLandscape, range(2, 5) },
        { kTSPageTypeSquare, range(2, 5) },
        { kTSPageTypeGreatest, range(1, 10) },
        { kTSPageTypePostAlbum, range(5, 7) },
        { kTSPageTypePhotoAlbum, range(5, 9) },
    };
    // Checked count by count, unlike the plain pages above, so a failure names the type and the
    // item count that is not served.
    for (const auto& [type, counts] : required) {
        const auto served = countsOfType(layouts, type);
        for (const auto n : counts)
            EXPECT_TRUE(served.count(n)) << type.toStdString() << " with " << n << " items";
    }

    const auto lists = TSStaticLayout::staticLayoutsWithBoxCount(4, QString(), kTSBoxTypeTweetList);
    EXPECT_FALSE(lists.empty());
    for (const QString& boxType :
        { kTSBoxTypeMulti2, kTSBoxTypeMulti3, kTSBoxTypeMulti4, kTSBoxTypeGrid6, kTSBoxTypeMediumList,
            kTSBoxTypeTallList, kTSBoxTypeProfileMagazineList, kTSBoxTypeProfileMagazineShortList }) {
        // One template that is avoided by default is enough for each box type; a template open to
        // plain pages does not count here.
        bool found = false;
        for (const auto& layout : layouts)
            found = found || (layout->boxTypes().contains(boxType) && layout->avoidByDefault());
        EXPECT_TRUE(found) << boxType.toStdString();
    }
    // Typed boxes accept any item, so templates that have them wait until asked for.
    for (const auto& layout : layouts)
        for (const auto& box : layout->allBoxes())
            if (box->isItemBox() && box->hasType() && !layout->avoidByDefault())
                ADD_FAILURE() << layout->name().toStdString() << " offers a typed box to plain pages";

    // The comparison is exact: a fallback for six items fails the test just as a missing one for
    // two does.
    std::set<std::uint32_t> fallbacks;
    for (const auto& layout : layouts)
        if (layout->isFallback())
            fallbacks.insert(layout->itemBoxCount());
    EXPECT_EQ(fallbacks, range(1, 5));
}

TEST(ShippedTemplates, PhoneTemplatesAreSingleColumnPortraitPages)
{
    const auto shipped = load(platform::UserInterfaceIdiom::Phone, QStringLiteral("nano-layouts"));
    expectWellFormed(shipped);
    std::set<std::uint32_t> counts;
    for (const auto& layout : shipped.layouts) {
        EXPECT_FALSE(layout->shouldRotate()) << layout->name().toStdString();
        counts.insert(layout->itemBoxCount());
    }
    // Phones need a template for a single item too, whereas the tablet check on ordinary templates
    // starts at two.
    EXPECT_TRUE(includesAll(counts, range(1, 6)));
}

} // namespace
