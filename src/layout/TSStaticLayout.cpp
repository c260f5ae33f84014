/*
 * Reads page templates, picks among them, fits a page's items to a template's boxes and turns
 * those boxes into frames for views. The list of templates is loaded on first use and shared by
 * the lookup functions, which filter it in file order. For one template,
 * orderedItemsForLayoutWithItems searches for an assignment and returns the items in box order;
 * layoutForViews walks the item boxes in order and hands each the next view or views. Summary
 * boxes take no view from that list and are served by their own methods, which share one choice of
 * boxes.
 */
#include "layout/TSStaticLayout.h"

#include "foundation/DataUtility.h"
#include "foundation/DictionaryUtility.h"
#include "foundation/GeometryUtility.h"
#include "layout/TSItemViewMetrics.h"
#include "model/TSSectionGroupItem.h"
#include "platform/base/Bundle.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/Screen.h"

#include <cmath>

namespace {

// An unset optional means not loaded yet; an empty list means loaded, with no templates.
std::optional<TSStaticLayoutList>& catalogue()
{
    static std::optional<TSStaticLayoutList> layouts;
    return layouts;
}

bool isPortraitOrientation(std::int32_t orientation)
{
    // Every value other than 1 and 2 counts as landscape.
    return orientation == 1 || orientation == 2;
}

} // namespace

TSStatusListView::~TSStatusListView() = default;

// --- The catalogue -------------------------------------------------------------------------------

const TSStaticLayoutList& TSStaticLayout::allStaticLayouts()
{
    // Loading on first use takes no lock, so calls have to stay on the main thread.
    TS_ASSERT_MAIN_THREAD();
    auto& layouts = catalogue();
    if (!layouts) {
        const bool phone = platform::DeviceInfo::current()->isPhone();
        const QString name = phone ? QStringLiteral("nano-layouts") : QStringLiteral("layouts");
        const QString path = platform::Bundle::mainBundle()->pathForResource(name, QStringLiteral("json"));
        const platform::Value array = path.isNull() ? platform::Value() : arrayWithJSONFile(path);
        if (!array.isArray())
            TS_LOG_ERROR(platform::format("No page templates could be read from %@.json", name));
        // A file that cannot be read is stored as an empty list, so later calls neither read nor
        // log again.
        layouts = staticLayoutsWithJSONArray(array);
    }
    // The reference leads into the shared list; setAllStaticLayoutsForTesting replaces what it
    // refers to, so it should not be held across that call.
    return *layouts;
}

TSStaticLayoutList TSStaticLayout::staticLayoutsWithJSONArray(const platform::Value& array)
{
    TSStaticLayoutList result;
    if (!array.isArray())
        return result;
    for (const auto& element : array.elements())
        if (auto layout = staticLayoutWithBoxDictionaries(element))
            result.push_back(std::move(layout));
    return result;
}

void TSStaticLayout::setAllStaticLayoutsForTesting(std::optional<TSStaticLayoutList> layouts)
{
    catalogue() = std::move(layouts);
}

std::shared_ptr<TSStaticLayout> TSStaticLayout::staticLayoutWithBoxDictionaries(const platform::Value& boxes)
{
    // The first box also carries the settings of the whole template, so it must be a dictionary.
    // The emptiness test has to come before at(0).
    if (!boxes.isArray() || boxes.isEmpty() || !boxes.at(0).isDictionary()) {
        TS_LOG_WARNING(platform::format("Skipping a page template that is not an array of boxes: %@",
            boxes.isValid() ? boxes.debugDescription() : QStringLiteral("(null)")));
        return nullptr;
    }
    auto layout = std::make_shared<TSStaticLayout>();
    for (const auto& dictionary : boxes.elements()) {
        auto box = dictionary.isDictionary() ? TSStaticLayoutBox::boxWithDictionary(dictionary) : nullptr;
        if (!box) {
            // A template that lost a box would hand its items to the wrong boxes: leave it out whole.
            TS_LOG_WARNING(platform::format("Skipping page template %@: a box cannot be read",
                stringForKey(boxes.at(0), QStringLiteral("_name"))));
            return nullptr;
        }
        layout->allBoxes_.push_back(std::move(box));
    }
    const platform::Value& first = boxes.at(0);
    const auto name = first.value(QStringLiteral("_name"));
    layout->name_ = name.isString() ? name.toString() : QString();
    // Without an array types_ stays unset, and a lookup that names a page type then passes the
    // template over.
    const auto types = first.value(QStringLiteral("_types"));
    if (types.isArray()) {
        QStringList list;
        for (const auto& type : types.elements())
            if (type.isString())
                list.append(type.toString());
        layout->types_ = list;
    }
    layout->avoidByDefault_ = boolForKey(first, QStringLiteral("_avoidByDefault"));
    // Stored inverted: a template rotates unless its first box says otherwise.
    layout->shouldRotate_ = !boolForKey(first, QStringLiteral("_noRotate"));
    layout->fallback_ = boolForKey(first, QStringLiteral("_fallback"));
    layout->hideImages_ = boolForKey(first, QStringLiteral("_hideImages"));
    layout->preventFullBleed_ = boolForKey(first, QStringLiteral("_preventFullBleed"));
    layout->hidePrimarySourceViews_ = boolForKey(first, QStringLiteral("_hidePrimarySourceViews"));
    // The split needs allBoxes_ to be complete. A box without an orientation goes into both lists
    // as the same object: three such boxes plus one for portrait and one for landscape give four
    // boxes each way.
    layout->portraitBoxes_ = layout->copyBoxesForOrientation(1);
    layout->landscapeBoxes_ = layout->copyBoxesForOrientation(4);
    for (const auto& box : layout->portraitBoxes_)
        if (box->isItemBox())
            layout->portraitItemBoxes_.push_back(box);
    // Counted from the portrait boxes alone; layoutForViews counts again for the boxes it uses.
    layout->itemBoxCount_ = static_cast<std::uint32_t>(layout->portraitItemBoxes_.size());
    // Collected from both orientations, so a type found only on a landscape box still makes the
    // template match a box type lookup.
    for (const auto& box : layout->allBoxes_)
        if (!box->type().isNull())
            layout->boxTypes_.insert(box->type());
    if (layout->portraitBoxes_.size() != layout->landscapeBoxes_.size()) {
        TS_ASSERTION_FAILURE(
            platform::format("Static layout %@ has %u boxes in portrait but %u boxes in landscape",
                layout->name_, static_cast<std::uint32_t>(layout->portraitBoxes_.size()),
                static_cast<std::uint32_t>(layout->landscapeBoxes_.size())));
    }
    return layout;
}

TSStaticLayoutList TSStaticLayout::staticLayoutsWithBoxCount(
    std::uint32_t count, const QString& pageType, const QString& boxType)
{
    TSStaticLayoutList result;
    // Null and empty differ here: an empty but non-null argument still filters in the loop below,
    // yet does not count as asking for a type, so templates avoided by default stay out.
    const bool askedExplicitly = !pageType.isEmpty() || !boxType.isEmpty();
    for (const auto& layout : allStaticLayouts()) {
        if (layout->itemBoxCount_ != count)
            continue;
        if (!pageType.isNull() && !(layout->types_ && layout->types_->contains(pageType)))
            continue;
        if (!boxType.isNull() && !layout->boxTypes_.contains(boxType))
            continue;
        if (layout->avoidByDefault_ && !askedExplicitly)
            continue;
        result.push_back(layout);
    }
    return result;
}

TSStaticLayoutList TSStaticLayout::staticLayoutsWithPageTypes(const std::optional<QSet<QString>>& pageTypes,
    std::uint32_t maxCount, std::uint32_t minCount, std::uint32_t excludeCount)
{
    TSStaticLayoutList result;
    if (!pageTypes)
        return result;
    for (const auto& layout : allStaticLayouts()) {
        const std::uint32_t n = layout->itemBoxCount_;
        // A template without types serves no page type, whatever its count.
        if (n < minCount || n > maxCount || n == excludeCount || !layout->types_)
            continue;
        for (const auto& type : *layout->types_) {
            if (pageTypes->contains(type)) {
                result.push_back(layout);
                // One match is enough; going on would list the template once for each type it
                // shares with the set.
                break;
            }
        }
    }
    return result;
}

TSStaticLayoutList TSStaticLayout::staticLayoutsWithPageType(
    const QString& pageType, std::uint32_t maxCount, std::uint32_t minCount)
{
    // A null page type leaves the set unset, which yields no templates.
    std::optional<QSet<QString>> types;
    if (!pageType.isNull())
        types = QSet<QString> { pageType };
    // Excluding 0 leaves out templates without item boxes even when minCount is 0.
    return staticLayoutsWithPageTypes(types, maxCount, minCount, 0);
}

TSStaticLayoutList TSStaticLayout::staticLayoutsWithPageType(const QString& pageType)
{
    return staticLayoutsWithPageType(pageType, UINT32_MAX, 0);
}

std::shared_ptr<TSStaticLayout> TSStaticLayout::fallbackLayoutWithMaxCount(
    std::uint32_t maxCount, std::uint32_t excludeCount)
{
    // File order decides, not size: with maxCount 5, a fallback of two item boxes listed before
    // one of five is the one returned.
    for (const auto& layout : allStaticLayouts())
        if (layout->fallback_ && layout->itemBoxCount_ != excludeCount && layout->itemBoxCount_ <= maxCount)
            return layout;
    return nullptr;
}

// --- One template --------------------------------------------------------------------------------

QString TSStaticLayout::description() const
{
    QStringList boxes;
    for (const auto& box : allBoxes_)
        boxes.append(box->description());
    return platform::Object::description()
        + platform::format(" name=%@; types=%@; allBoxes=(%@);",
            name_.isNull() ? QStringLiteral("(null)") : name_,
            types_ ? types_->join(QStringLiteral(", ")) : QStringLiteral("(null)"),
            boxes.join(QStringLiteral(", ")));
}

const std::vector<std::shared_ptr<TSStaticLayoutBox>>& TSStaticLayout::boxesForOrientation(
    std::int32_t orientation) const
{
    return isPortraitOrientation(orientation) ? portraitBoxes_ : landscapeBoxes_;
}

std::vector<std::shared_ptr<TSStaticLayoutBox>> TSStaticLayout::copyBoxesForOrientation(
    std::int32_t orientation) const
{
    const QString wanted
        = isPortraitOrientation(orientation) ? QStringLiteral("portrait") : QStringLiteral("landscape");
    std::vector<std::shared_ptr<TSStaticLayoutBox>> result;
    // Any other orientation string matches neither list, so such a box stays in allBoxes_ only.
    for (const auto& box : allBoxes_)
        if (box->orientation().isNull() || box->orientation() == wanted)
            result.push_back(box);
    return result;
}

std::int32_t TSStaticLayout::indexOfFirstBoxOfTypes(const QStringList& types, std::int32_t orientation) const
{
    const auto& boxes = boxesForOrientation(orientation);
    // Box order decides, not the order of the types asked for. The index counts every box of the
    // orientation, not just the item boxes.
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i]->hasType() && types.contains(boxes[i]->type()))
            return static_cast<std::int32_t>(i);
    return -1;
}

std::int32_t TSStaticLayout::multiItemIndex() const
{
    return indexOfFirstBoxOfTypes({ kTSBoxTypeMulti2, kTSBoxTypeMulti3, kTSBoxTypeMulti4 });
}

std::int32_t TSStaticLayout::tweetListIndex() const
{
    return indexOfFirstBoxOfTypes({ kTSBoxTypeTweetList });
}

bool TSStaticLayout::shouldUseLandscapeBoxesWithinFrame(const platform::Rect& frame) const
{
    if (TSSizeIsPortrait(frame))
        return false;
    return shouldRotate_;
}

// --- Placing items -------------------------------------------------------------------------------

struct TSStaticLayout::PlacementEntry {
    // Points into the caller's items, so it is good only during the orderedItemsForLayoutWithItems
    // call.
    const TSPageEntry* entry = nullptr;
    TSItemSizeRange range;
    bool typedBoxOnly = false; // groups and pageboxes go into typed boxes, unmeasured
    bool sectionGroupItem = false;
};

// The figures of one item box, taken before the search because backtracking can test the same box
// many times.
struct TSStaticLayout::PlacementBox {
    float ratio = 0;
    std::uint32_t size = 0;
    bool typed = false;
};

std::optional<TSPageEntries> TSStaticLayout::orderedItemsForLayoutWithItems(const TSPageEntries& items) const
{
    // With equal counts, placing every entry also fills every box, which is why the slots can be
    // dereferenced without a check at the end. No items and no item boxes give an empty result,
    // not nullopt.
    if (items.size() != itemBoxCount_)
        return std::nullopt;
    std::vector<PlacementEntry> entries;
    entries.reserve(items.size());
    for (const auto& item : items) {
        PlacementEntry entry;
        entry.entry = &item;
        // The item is read only once isGroup has ruled a group out. A group's range is never
        // tested against a box, only logged.
        entry.sectionGroupItem = !item.isGroup() && TSIsKind<TSSectionGroupItem>(item.item);
        entry.typedBoxOnly = item.isGroup() || entry.sectionGroupItem;
        if (!item.isGroup())
            entry.range = TSItemViewMetrics::sizeRangeForItem(item.item);
        else
            entry.range.minimumAspectRatio = 0;
        entries.push_back(entry);
    }
    // Boxes are measured against the screen, always in their portrait form.
    const platform::Size reference = platform::Screen::mainScreen().bounds().size;
    std::vector<PlacementBox> boxes;
    boxes.reserve(portraitItemBoxes_.size());
    for (const auto& box : portraitItemBoxes_)
        boxes.push_back({ box->normalizedAspectRatioWithinSize(reference), box->viewSizeWithinSize(reference),
            box->hasType() });

    // The slots point into entries, which must not grow or move from here on. A null slot is a
    // free box.
    std::vector<const PlacementEntry*> boxSlots(itemBoxCount_, nullptr);
    if (!tryPlacingItems(entries, boxes, 0, 0, boxSlots))
        return std::nullopt;
    TSPageEntries result;
    result.reserve(boxSlots.size());
    // Slot k belongs to item box k, so the result comes out in box order, whatever order the items
    // came in.
    for (const auto* slot : boxSlots)
        result.push_back(*slot->entry);
    return result;
}

// Depth-first search: the entry at index tries the free boxes in box order and the call recurses
// for the next entry; the first complete placement wins. If entry 0 fits boxes 0 and 1 but entry 1
// fits only box 0, entry 0 first takes box 0, entry 1 fails, box 0 is freed, entry 0 moves to box
// 1 and entry 1 gets box 0. On failure the slots are left as they were on entry.
bool TSStaticLayout::tryPlacingItems(const std::vector<PlacementEntry>& entries,
    const std::vector<PlacementBox>& boxes, std::size_t index, std::size_t sectionGroupItems,
    std::vector<const PlacementEntry*>& boxSlots) const
{
    if (index >= entries.size())
        return true;
    const PlacementEntry& placing = entries[index];
    const TSItemSizeRange& range = placing.range;
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        if (boxSlots[k])
            continue;
        const PlacementBox& box = boxes[k];
        bool measured = false;
        bool accepts;
        // The restriction works one way only: a typed box can still take a single item.
        if (placing.typedBoxOnly) {
            accepts = box.typed;
        } else if (sectionGroupItems < 2) {
            // Once the profile header and its pagebox are placed, the page's other items take the
            // free boxes unchecked.
            measured = true;
            // All four bounds are inclusive. The count covers only entries earlier in the list, so
            // an item standing ahead of the second section group item is still measured.
            accepts = box.ratio >= range.minimumAspectRatio && box.ratio <= range.maximumAspectRatio
                && box.size >= range.minimumViewSize && box.size <= range.maximumViewSize;
        } else {
            accepts = true;
        }
        if (!accepts)
            continue;
        // Claimed before the recursion so that later entries skip this box.
        boxSlots[k] = &placing;
        // For a box taken without measuring, the log shows 0 instead of its real ratio and size.
        const auto describe = [&](const char* verb) {
            return platform::format(QString::fromLatin1(verb)
                    + QStringLiteral(" item %@ minAspectRatio=%f maxAspectRatio=%f minViewSize=%d "
                                     "maxViewSize=%d in boxAspectRatio=%f boxSize=%d"),
                placing.entry->isGroup() ? QStringLiteral("(group)") : placing.entry->item->description(),
                double(range.minimumAspectRatio), double(range.maximumAspectRatio),
                static_cast<std::int32_t>(range.minimumViewSize),
                static_cast<std::int32_t>(range.maximumViewSize), measured ? double(box.ratio) : 0.0,
                measured ? static_cast<std::int32_t>(box.size) : 0);
        };
        if (tryPlacingItems(entries, boxes, index + 1, sectionGroupItems + (placing.sectionGroupItem ? 1 : 0),
                boxSlots)) {
            // Reached while the recursion unwinds, so only for a complete placement and with the
            // last entry first.
            TS_LOG_VERBOSE(describe("Placed"));
            return true;
        }
        // The box must be freed before the next one is tried, or the entry would hold two slots.
        boxSlots[k] = nullptr;
        // This means that the entries after this one could not be placed, not that the box
        // refused; a refused box is skipped without a log line.
        TS_LOG_VERBOSE(describe("Failed to place"));
    }
    return false;
}

// --- Laying out views ----------------------------------------------------------------------------

std::optional<TSFramesForViews> TSStaticLayout::layoutForViews(
    const TSLayoutViews& views, const platform::Rect& frame)
{
    TS_ASSERT_MAIN_THREAD();
    const bool landscape = shouldUseLandscapeBoxesWithinFrame(frame);
    const auto& boxes = TSSizeIsPortrait(frame) ? portraitBoxes_ : landscapeBoxes_;
    std::size_t itemBoxes = 0;
    for (const auto& box : boxes)
        if (box->isItemBox())
            ++itemBoxes;
    const std::size_t viewCount = views.size();
    if (viewCount > itemBoxes)
        TS_LOG_VERBOSE(QStringLiteral("Will lay out a multiple item box"));

    TSFramesForViews frames;
    std::size_t next = 0;
    for (const auto& box : boxes) {
        if (!box->isItemBox())
            continue;
        const platform::Rect boxFrame = box->frameWithinFrame(frame, landscape);
        if (viewCount > itemBoxes && box->hasType()) {
            // The first typed box takes the whole surplus: with six views and four item boxes, the
            // second one typed, the group is 6 - 4 + 1 = 3, so the boxes get 1, 3, 1 and 1 views.
            // The bound by the views left matters for a later typed box, when fewer may remain.
            const std::size_t groupSize
                = std::min(viewCount - itemBoxes + 1, viewCount - std::min(next, viewCount));
            TSLayoutViews group(views.begin() + static_cast<std::ptrdiff_t>(next),
                views.begin() + static_cast<std::ptrdiff_t>(next + groupSize));
            // The first view decides for the whole group.
            if (!group.empty() && dynamic_cast<TSStatusListView*>(group.front().get()))
                layoutGroupedStatusUpdateViews(group, boxFrame, frames);
            else
                layoutGroupedViews(group, boxFrame, frames);
            next += groupSize;
        } else if (next < viewCount) {
            // Once the views run out, the remaining boxes get none.
            frames[views[next].get()] = boxFrame;
            ++next;
        }
    }
    // Six views and four untyped item boxes end up here, since only four views get a frame. The
    // frames found are returned all the same.
    if (frames.size() != viewCount)
        TS_LOG_WARNING(QStringLiteral("Number of views doesn't match number of computed frames."));
    return frames;
}

void TSStaticLayout::layoutGroupedViews(
    const TSLayoutViews& views, const platform::Rect& box, TSFramesForViews& frames)
{
    const std::size_t n = views.size();
    if (n == 0)
        return;
    std::size_t first = n;
    // Two columns need at least four views and a box that is not portrait. The left one takes the
    // odd view: five views split into three and two.
    if (n >= 4 && !TSSizeIsPortrait(box))
        first = (n + 1) / 2;
    const std::size_t second = n - first;

    const auto laySlice = [&](std::size_t from, std::size_t count, const platform::Rect& slice) {
        const float aspect = slice.size.height > 0 ? slice.size.width / slice.size.height : 0;
        // Each column picks its direction from its own shape. Four views in 800 by 200 make
        // columns of 400 by 200, aspect 2, with two views side by side; in 800 by 400 the columns
        // are square and their views are stacked. A slice without height counts as stacked.
        const bool stacked = aspect < 1.5f;
        const float length = stacked ? slice.size.height : slice.size.width;
        // The count is never 0: an empty group has already returned, and an empty second column is
        // not laid out.
        const float share = std::floor(length / static_cast<float>(count));
        float offset = 0;
        for (std::size_t i = 0; i < count; ++i) {
            // The last view takes what flooring left over: 100 shared by three gives 33, 33 and
            // 34.
            const float extent = i + 1 == count ? length - offset : share;
            frames[views[from + i].get()] = stacked
                ? platform::Rect(slice.origin.x, slice.origin.y + offset, slice.size.width, extent)
                : platform::Rect(slice.origin.x + offset, slice.origin.y, extent, slice.size.height);
            offset += share;
        }
    };
    if (second == 0) {
        laySlice(0, n, box);
        return;
    }
    // The right column takes the rest of the width: 401 splits into 200 and 201.
    const float leftWidth = std::floor(box.size.width / 2);
    laySlice(0, first, platform::Rect(box.origin.x, box.origin.y, leftWidth, box.size.height));
    laySlice(first, second,
        platform::Rect(box.origin.x + leftWidth, box.origin.y, box.size.width - leftWidth, box.size.height));
}

void TSStaticLayout::layoutGroupedStatusUpdateViews(
    const TSLayoutViews& views, const platform::Rect& box, TSFramesForViews& frames)
{
    const float X = box.origin.x, Y = box.origin.y, W = box.size.width, H = box.size.height;
    const std::size_t n = views.size();
    float offset = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // layoutForViews looks only at the first view's class, so a later view can be of another
        // kind; it then gets default insets and a default size.
        auto* listView = dynamic_cast<TSStatusListView*>(views[i].get());
        const platform::EdgeInsets insets
            = listView ? listView->multiTweetTextInsets() : platform::EdgeInsets();
        float height;
        if (i + 1 < n) {
            // An even share of the height left, raised by half while the list is still within the
            // top quarter. With a height of 400 and four views, the first may use 150; if it takes
            // 120, the next share is 280 / 3, about 93, without the raise.
            float share = (H - offset) / static_cast<float>(n - i);
            if (offset < H * 0.25f)
                share *= 1.5f;
            const platform::Size constraint(
                W - (insets.left + insets.right), share - (insets.top + insets.bottom));
            const platform::Size measured
                = listView ? listView->sizeOfListTextConstrainedToSize(constraint) : platform::Size();
            // The share only limits the measurement. The view takes the height its text needs, and
            // what it leaves goes to the views after it.
            height = measured.height + insets.top + insets.bottom;
        } else {
            // The last view is not measured; it fills the box down to its bottom edge.
            height = H - offset;
        }
        frames[views[i].get()] = platform::Rect(X, Y + offset, W, height);
        // Laying out a list therefore changes the views too, not just the frames.
        if (listView)
            listView->setDisplayMode(1);
        offset += height;
    }
}

// The summary methods all pick their boxes here, so frames and attributes come from the same
// boxes.
const std::vector<std::shared_ptr<TSStaticLayoutBox>>& TSStaticLayout::summaryBoxes(
    const platform::Rect& frame) const
{
    return shouldUseLandscapeBoxesWithinFrame(frame) ? landscapeBoxes_ : portraitBoxes_;
}

std::optional<platform::Rect> TSStaticLayout::frameForPageSummaryViewWithinFrame(
    const platform::Rect& frame) const
{
    // The same test as in summaryBoxes, so the flag given to frameWithinFrame agrees with the
    // boxes walked.
    const bool landscape = shouldUseLandscapeBoxesWithinFrame(frame);
    for (const auto& box : summaryBoxes(frame))
        if (box->type() == kTSStaticLayoutBoxTypePageSummary)
            return box->frameWithinFrame(frame, landscape);
    // Without a page summary box the result is a zero rectangle, not an empty optional.
    return platform::Rect::zero();
}

std::optional<platform::Value> TSStaticLayout::layoutAttributesForPageSummaryViewWithinFrame(
    const platform::Rect& frame) const
{
    // The first match ends the search, as in frameForPageSummaryViewWithinFrame, so both describe
    // the same box. Attributes that are not a dictionary become an empty one.
    for (const auto& box : summaryBoxes(frame))
        if (box->type() == kTSStaticLayoutBoxTypePageSummary)
            return box->layoutAttributes().isDictionary() ? box->layoutAttributes()
                                                          : platform::Value(platform::Value::Dictionary());
    return platform::Value(platform::Value::Dictionary());
}

std::vector<std::shared_ptr<TSStaticLayoutBox>> TSStaticLayout::itemSummaryBoxesWithinFrame(
    const platform::Rect& frame) const
{
    std::vector<std::shared_ptr<TSStaticLayoutBox>> result;
    for (const auto& box : summaryBoxes(frame))
        if (box->type() == kTSStaticLayoutBoxTypeItemSummary)
            result.push_back(box);
    return result;
}

std::optional<std::vector<platform::Rect>> TSStaticLayout::framesForItemSummaryViewsWithinFrame(
    const platform::Rect& frame) const
{
    const bool landscape = shouldUseLandscapeBoxesWithinFrame(frame);
    std::vector<platform::Rect> result;
    // Box order is kept, so each frame has the same index as its entry in
    // layoutAttributesForItemSummaryViewsWithinFrame.
    for (const auto& box : itemSummaryBoxesWithinFrame(frame))
        result.push_back(box->frameWithinFrame(frame, landscape));
    return result;
}

std::optional<std::vector<platform::Value>> TSStaticLayout::layoutAttributesForItemSummaryViewsWithinFrame(
    const platform::Rect& frame) const
{
    std::vector<platform::Value> result;
    // A box without a dictionary still adds an empty one; skipping it would shift the later
    // entries against their frames.
    for (const auto& box : itemSummaryBoxesWithinFrame(frame))
        result.push_back(box->layoutAttributes().isDictionary()
                ? box->layoutAttributes()
                : platform::Value(platform::Value::Dictionary()));
    return result;
}
