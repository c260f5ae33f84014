/*
 * Places a collection view's headers, cells and footers in justified lines and answers queries
 * from the stored result. prepareLayout walks the sections with a running offset along the scroll
 * direction; layOutSection turns each one into a list of attributes and advances that offset. The
 * queries only read this cache, so they show the state of the last prepareLayout, and a setter's
 * new value moves nothing until the layout is prepared again. Measuring is done as if scrolling
 * were vertical, with Axes converting at the edges.
 */
#include "platform/ui/CollectionViewFlowLayout.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDelegateFlowLayout.h"

#include <algorithm>

namespace platform {

namespace {

// The flow is written for the vertical direction; the horizontal one swaps the axes on the way in
// and out.
struct Axes {
    // With horizontal scrolling an item 80 wide and 30 high is measured as 30 across and 80 along;
    // rect swaps the pairs back when a frame is stored.
    bool horizontal;
    Size size(Size s) const { return horizontal ? Size(s.height, s.width) : s; }
    Rect rect(float cross, float main, float crossLength, float mainLength) const
    {
        return horizontal ? Rect(main, cross, mainLength, crossLength)
                          : Rect(cross, main, crossLength, mainLength);
    }
    // (leading, trailing) across the lines and (before, after) along them.
    EdgeInsets insets(const EdgeInsets& i) const
    {
        // The arguments go in as top, left, bottom, right, so the left inset becomes the space
        // before the first line and the top inset the space at the start of each line.
        return horizontal ? EdgeInsets(i.left, i.top, i.right, i.bottom) : i;
    }
};

// Whether two rects share some area: rects that only touch (an item just below the bounds) do not.
bool overlaps(const Rect& a, const Rect& b)
{
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

} // namespace

CollectionViewFlowLayout::CollectionViewFlowLayout() = default;
CollectionViewFlowLayout::~CollectionViewFlowLayout() = default;

void CollectionViewFlowLayout::setItemSize(Size size)
{
    itemSize_ = size;
    invalidateLayout();
}

void CollectionViewFlowLayout::setMinimumLineSpacing(float spacing)
{
    minimumLineSpacing_ = spacing;
    invalidateLayout();
}

void CollectionViewFlowLayout::setMinimumInteritemSpacing(float spacing)
{
    minimumInteritemSpacing_ = spacing;
    invalidateLayout();
}

void CollectionViewFlowLayout::setSectionInset(const EdgeInsets& insets)
{
    sectionInset_ = insets;
    invalidateLayout();
}

void CollectionViewFlowLayout::setHeaderReferenceSize(Size size)
{
    headerReferenceSize_ = size;
    invalidateLayout();
}

void CollectionViewFlowLayout::setFooterReferenceSize(Size size)
{
    footerReferenceSize_ = size;
    invalidateLayout();
}

void CollectionViewFlowLayout::setScrollDirection(CollectionViewScrollDirection direction)
{
    scrollDirection_ = direction;
    invalidateLayout();
}

// Null without a collection view, without a delegate, or when the delegate does not implement the
// flow interface; layOutSection then uses the layout's own values.
CollectionViewDelegateFlowLayout* CollectionViewFlowLayout::flowDelegate() const
{
    auto* cv = collectionView();
    if (!cv)
        return nullptr;
    return dynamic_cast<CollectionViewDelegateFlowLayout*>(cv->delegate().get());
}

void CollectionViewFlowLayout::prepareLayout()
{
    sections_.clear();
    contentSize_ = Size();
    auto* cv = collectionView();
    if (!cv)
        return;
    const Axes axes { scrollDirection_ == CollectionViewScrollDirection::Horizontal };
    const Size bounds = axes.size(cv->bounds().size);
    const EdgeInsets inset = axes.insets(cv->contentInset());
    // Clamped so that insets wider than the bounds give zero, not a negative width. A 320 wide
    // view with insets of 10 on both sides leaves 300.
    const float crossExtent = std::max(0.0f, bounds.width - inset.left - inset.right);
    float offset = 0;
    const std::int32_t count = cv->numberOfSections();
    for (std::int32_t s = 0; s < count; ++s)
        layOutSection(s, offset, crossExtent);
    contentSize_ = axes.size(Size(crossExtent, offset));
}

// Appends one section to sections_ and moves offset past it: header, inset, lines, inset, footer.
// It must be called with s rising from zero, because the queries use the section number as the
// index into sections_.
void CollectionViewFlowLayout::layOutSection(std::int32_t s, float& offset, float crossExtent)
{
    auto* cv = collectionView();
    auto* d = flowDelegate();
    const Axes axes { scrollDirection_ == CollectionViewScrollDirection::Horizontal };
    const EdgeInsets inset
        = axes.insets((d ? d->insetForSectionAtIndex(*cv, *this, s) : std::nullopt).value_or(sectionInset_));
    const float lineSpacing = (d ? d->minimumLineSpacingForSectionAtIndex(*cv, *this, s) : std::nullopt)
                                  .value_or(minimumLineSpacing_);
    const float interSpacing = (d ? d->minimumInteritemSpacingForSectionAtIndex(*cv, *this, s) : std::nullopt)
                                   .value_or(minimumInteritemSpacing_);
    Section section;
    const float start = offset;

    auto supplementary = [&](const QString& kind, Size reference) -> LayoutAttributesPtr {
        const float length = axes.size(reference).height;
        // A zero or negative length gives no attributes and leaves offset alone, so the lines
        // close up as if there were no such view.
        if (length <= 0)
            return nullptr;
        auto a = makeLayoutAttributes();
        a->setSupplementaryView(kind, IndexPath::forItem(0, s));
        a->setFrame(axes.rect(0, offset, crossExtent, length));
        offset += length;
        return a;
    };
    section.header = supplementary(kCollectionElementKindSectionHeader,
        (d ? d->referenceSizeForHeaderInSection(*cv, *this, s) : std::nullopt)
            .value_or(headerReferenceSize_));

    offset += inset.top;
    const float available = std::max(0.0f, crossExtent - inset.left - inset.right);
    const std::int32_t count = cv->numberOfItemsInSection(s);
    std::vector<Size> sizes;
    sizes.reserve(std::size_t(count));
    for (std::int32_t i = 0; i < count; ++i) {
        // The delegate is asked with the path that dataSourceIndexPath returns, while the
        // attributes made below carry the layout's own item and section numbers.
        const Size size
            = (d ? d->sizeForItemAtIndexPath(*cv, *this, cv->dataSourceIndexPath(IndexPath::forItem(i, s)))
                 : std::nullopt)
                  .value_or(itemSize_);
        sizes.push_back(axes.size(size));
    }
    std::optional<float> previousSpacing;
    std::int32_t first = 0;
    while (first < count) {
        // As many items as fit, and at least one.
        std::int32_t end = first + 1;
        float used = sizes[std::size_t(first)].width;
        // The 0.001 absorbs float rounding that could push a fitting item to the next line. With
        // 320 available, items of 50 and a spacing of 10, five items use 290 and a sixth would
        // need 350, so the line ends at five.
        while (end < count && used + interSpacing + sizes[std::size_t(end)].width <= available + 0.001f) {
            used += interSpacing + sizes[std::size_t(end)].width;
            ++end;
        }
        const std::int32_t n = end - first;
        float itemsWidth = 0, lineLength = 0;
        for (std::int32_t i = first; i < end; ++i) {
            itemsWidth += sizes[std::size_t(i)].width;
            lineLength = std::max(lineLength, sizes[std::size_t(i)].height);
        }
        const bool last = end == count;
        float spacing = interSpacing;
        if (n > 1) {
            // Five items of 50 in 320 leave 70 for four gaps, so 17.5 each. If two such items
            // remain for the last line, they could spread 220 apart, but the minimum below holds
            // them to 17.5. A lone item has no gap and leaves previousSpacing as it was.
            const float justified = (available - itemsWidth) / float(n - 1);
            spacing = last ? std::min(justified, previousSpacing.value_or(interSpacing)) : justified;
            previousSpacing = spacing;
        }
        float x = inset.left;
        for (std::int32_t i = first; i < end; ++i) {
            const Size size = sizes[std::size_t(i)];
            auto a = makeLayoutAttributes();
            a->setCell(IndexPath::forItem(i, s));
            a->setFrame(axes.rect(x, offset + (lineLength - size.height) / 2, size.width, size.height));
            section.items.push_back(std::move(a));
            x += size.width + spacing;
        }
        offset += lineLength;
        // Spacing goes only between lines; the last one is followed directly by the closing inset.
        if (!last)
            offset += lineSpacing;
        first = end;
    }
    offset += inset.bottom;
    section.footer = supplementary(kCollectionElementKindSectionFooter,
        (d ? d->referenceSizeForFooterInSection(*cv, *this, s) : std::nullopt)
            .value_or(footerReferenceSize_));
    // Covers the insets as well as the views, so the rect query can skip a whole section with one
    // test.
    section.extent = axes.rect(0, start, crossExtent, offset - start);
    sections_.push_back(std::move(section));
}

LayoutAttributesPtr CollectionViewFlowLayout::copied(const LayoutAttributesPtr& attributes)
{
    return attributes ? attributes->copy() : nullptr;
}

std::vector<LayoutAttributesPtr> CollectionViewFlowLayout::layoutAttributesForElementsInRect(
    const Rect& rect) const
{
    std::vector<LayoutAttributesPtr> result;
    for (const auto& section : sections_) {
        if (!overlaps(section.extent, rect))
            continue;
        if (section.header && overlaps(section.header->frame(), rect))
            result.push_back(copied(section.header));
        for (const auto& item : section.items)
            if (overlaps(item->frame(), rect))
                result.push_back(copied(item));
        if (section.footer && overlaps(section.footer->frame(), rect))
            result.push_back(copied(section.footer));
    }
    return result;
}

// A null path, or a section or item number past the end of what was last prepared, gives null.
LayoutAttributesPtr CollectionViewFlowLayout::layoutAttributesForItemAtIndexPath(
    const IndexPath& indexPath) const
{
    if (indexPath.isNull() || indexPath.section() >= std::int32_t(sections_.size()))
        return nullptr;
    const auto& items = sections_[std::size_t(indexPath.section())].items;
    if (indexPath.item() >= std::int32_t(items.size()))
        return nullptr;
    return copied(items[std::size_t(indexPath.item())]);
}

// The path's item number is ignored, as a section holds at most one header and one footer. The
// result is null for another kind and for a view whose reference length was not positive.
LayoutAttributesPtr CollectionViewFlowLayout::layoutAttributesForSupplementaryViewOfKind(
    const QString& kind, const IndexPath& indexPath) const
{
    if (indexPath.isNull() || indexPath.section() >= std::int32_t(sections_.size()))
        return nullptr;
    const auto& section = sections_[std::size_t(indexPath.section())];
    if (kind == kCollectionElementKindSectionHeader)
        return copied(section.header);
    if (kind == kCollectionElementKindSectionFooter)
        return copied(section.footer);
    return nullptr;
}

} // namespace platform
