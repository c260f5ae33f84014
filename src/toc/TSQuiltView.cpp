/*
 * Lays item pictures out as a collage in two separate stages. Changing the items or the grid
 * updates a list of rectangles counted in cells, and a later layout pass turns those cells into
 * button frames, so layout alone moves no picture to another cell. Placement keeps the rectangles
 * already there and fills the cells they leave free; a reset clears them first. Buttons match
 * rectangles by index and carry the item as their context, which is how a tap leads back to the
 * item handed to the delegate.
 */
#include "toc/TSQuiltView.h"

#include "foundation/StringFormatting.h"
#include "images/TSImageView.h"
#include "model/TSItem.h"
#include "model/TSRemoteImage.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "toc/TSQuiltRectangle.h"
#include "ui/TSImageButton.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr platform::ControlAction kImageButtonTapped { "imageButtonTapped:" };

// Closer than this to the right or bottom edge, a button grows to the edge, taking up the points
// that flooring the cell size left over.
constexpr float kEdgeSnapDistance = 10;

// The leading decimal digits of a text as a number the way the platform reads an integer from a
// string: 0 without leading digits, the largest 32-bit value when they run past it.
std::int64_t leadingDecimalValue(const QString& text)
{
    std::int64_t value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        value = value * 10 + (c.unicode() - '0');
        // Stopping here bounds the next multiplication, so a long run of digits cannot overflow
        // the 64-bit value.
        if (value > INT32_MAX)
            return INT32_MAX;
    }
    return value;
}

bool sameItems(const std::vector<std::shared_ptr<TSItem>>& a, const std::vector<std::shared_ptr<TSItem>>& b)
{
    // Passing both ends makes a difference in length count as unequal. Order matters too, so the
    // same items rearranged are a change.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
        [](const auto& x, const auto& y) { return platform::objectsEqual(x.get(), y.get()); });
}

bool containsItem(const std::vector<std::shared_ptr<TSItem>>& items, const platform::Object* item)
{
    return std::any_of(
        items.begin(), items.end(), [&](const auto& x) { return platform::objectsEqual(x.get(), item); });
}

} // namespace

TSQuiltView::TSQuiltView(const platform::Rect& frame)
    : TSView(frame)
{
    handle(kImageButtonTapped, [this](platform::Control* sender) {
        if (auto* button = dynamic_cast<TSImageButton*>(sender))
            imageButtonTapped(*button);
    });
}

TSQuiltView::~TSQuiltView() = default;

void TSQuiltView::setQuiltItems(const std::vector<std::shared_ptr<TSItem>>& items)
{
    TS_ASSERT_MAIN_THREAD();
    if (sameItems(items, quiltItems_))
        return;
    quiltItems_ = items;
    // Additions and reorderings keep the placed blocks: going from A, B to A, B, C only looks for
    // room for C. Going to B, C drops A, whose block would otherwise stay, so everything is placed
    // afresh. With nothing placed yet the test is true as well.
    const bool everyPlacedItemRemains = std::all_of(quiltRectangles_.begin(), quiltRectangles_.end(),
        [&](const auto& rectangle) { return containsItem(quiltItems_, rectangle->context.get()); });
    if (everyPlacedItemRemains)
        updateQuilt();
    else
        resetQuilt();
}

void TSQuiltView::setGridRows(std::uint32_t rows)
{
    TS_ASSERT_MAIN_THREAD();
    if (rows == 0) {
        TS_LOG_WARNING(QStringLiteral("A quilt needs at least one row; keeping %1").arg(gridRows_));
        return;
    }
    if (rows == gridRows_)
        return;
    gridRows_ = rows;
    // The grid starts at 0 by 0, where nothing can be placed. Items set before the rows and
    // columns wait in quiltItems_ until the reset that follows the second of the two.
    resetQuilt();
}

void TSQuiltView::setGridColumns(std::uint32_t columns)
{
    TS_ASSERT_MAIN_THREAD();
    if (columns == 0) {
        TS_LOG_WARNING(QStringLiteral("A quilt needs at least one column; keeping %1").arg(gridColumns_));
        return;
    }
    if (columns == gridColumns_)
        return;
    gridColumns_ = columns;
    resetQuilt();
}

void TSQuiltView::setInnerGridPadding(float padding)
{
    innerGridPadding_ = padding;
    // Placement counts in cells, so new padding changes only the frames.
    setNeedsLayout();
}

std::vector<std::shared_ptr<platform::Object>> TSQuiltView::placedItems() const
{
    // The result is in placement order, which can differ from the order of quiltItems_.
    std::vector<std::shared_ptr<platform::Object>> items;
    items.reserve(quiltRectangles_.size());
    for (const auto& rectangle : quiltRectangles_)
        items.push_back(rectangle->context);
    return items;
}

std::vector<platform::Point> TSQuiltView::allGridPoints() const
{
    std::vector<platform::Point> points;
    points.reserve(std::size_t(gridRows_) * gridColumns_);
    // Going row by row makes the first fit in updateQuilt the topmost one, then the leftmost.
    // Erasing covered cells from the list keeps this order.
    for (std::uint32_t row = 0; row < gridRows_; ++row) {
        for (std::uint32_t column = 0; column < gridColumns_; ++column)
            points.push_back({ float(column), float(row) });
    }
    return points;
}

std::vector<platform::Point> TSQuiltView::availableGridPoints() const
{
    auto points = allGridPoints();
    std::erase_if(points, [&](const platform::Point& point) {
        return std::any_of(quiltRectangles_.begin(), quiltRectangles_.end(),
            [&](const auto& rectangle) { return rectangle->coversGridPoint(point); });
    });
    return points;
}

void TSQuiltView::resetQuilt()
{
    quiltRectangles_.clear();
    updateQuilt();
    // updateQuilt returns before asking for layout when the grid has no cells, yet the buttons of
    // the cleared rectangles still have to go.
    setNeedsLayout();
}

bool TSQuiltView::isFeaturedImage(const std::shared_ptr<TSRemoteImage>& image)
{
    if (!image)
        return false;
    // Hashing the identifier gives a picture the same answer each time. Numbers ending in 0 or 1
    // pass: 31 does, 42 does not. A hash without a leading digit reads as 0 and passes, while one
    // capped at 2147483647 ends in 7 and fails.
    return leadingDecimalValue(hashSHA1(image->uniqueIdentifier())) % 10 <= 1
        && image->largestAvailableURLImageSize() >= TSRemoteImage::kMediumSize;
}

platform::Size TSQuiltView::preferredGridSizeForImage(const std::shared_ptr<TSRemoteImage>& image)
{
    const bool featured = isFeaturedImage(image);
    // A missing picture counts as square and not featured, so it asks for one cell. A ratio of
    // exactly 1.2 is square too; 1.5 asks for 2 by 1, or 3 by 2 when featured.
    const float aspect = image ? image->aspectRatio() : 1;
    if (aspect > 1.2f)
        return featured ? platform::Size { 3, 2 } : platform::Size { 2, 1 };
    if (aspect < 0.8f)
        return featured ? platform::Size { 2, 3 } : platform::Size { 1, 2 };
    return featured ? platform::Size { 2, 2 } : platform::Size { 1, 1 };
}

void TSQuiltView::updateQuilt()
{
    TS_ASSERT_MAIN_THREAD();
    auto free = availableGridPoints();
    // Items left without a cell stay in quiltItems_ and get another chance at the next reset.
    if (free.empty())
        return;

    auto rectangles = quiltRectangles_;
    std::vector<std::shared_ptr<TSItem>> pending;
    for (const auto& item : quiltItems_) {
        const bool placed = std::any_of(rectangles.begin(), rectangles.end(), [&](const auto& rectangle) {
            return platform::objectsEqual(rectangle->context.get(), item.get());
        });
        if (!placed)
            pending.push_back(item);
    }

    // Cells beyond the grid are never in the free list, so this also stops a block from crossing
    // the right or bottom edge: with three columns, a block two wide cannot start at column 2.
    const auto isFree = [&](float x, float y) {
        return std::any_of(free.begin(), free.end(), [&](const auto& p) { return p.x == x && p.y == y; });
    };
    const auto place = [&](const std::shared_ptr<TSItem>& item, platform::Point origin, platform::Size size) {
        auto rectangle = std::make_shared<TSQuiltRectangle>();
        rectangle->gridOrigin = origin;
        rectangle->gridSize = size;
        rectangle->image = item ? item->contentImage() : nullptr;
        rectangle->context = item;
        rectangle->accessibilityLabel = item ? item->contentTitle() : QString();
        std::erase_if(free, [&](const auto& p) { return rectangle->coversGridPoint(p); });
        rectangles.push_back(std::move(rectangle));
    };

    // First pass: each item in its preferred shape at the first origin where the whole block is free.
    std::vector<std::shared_ptr<TSItem>> unplaced;
    // An item without room does not hold up those after it. On 3 columns by 2 rows, two 2 by 1
    // items take (0, 0) and (0, 1), leaving column 2. A third such item fits nowhere, a 1 by 2
    // item after it takes the column, and the third finds no cell in the second pass either.
    for (std::size_t i = 0; i < pending.size(); ++i) {
        if (free.empty()) {
            unplaced.insert(unplaced.end(), pending.begin() + std::ptrdiff_t(i), pending.end());
            break;
        }
        const auto& item = pending[i];
        const auto size = preferredGridSizeForImage(item ? item->contentImage() : nullptr);
        std::optional<platform::Point> origin;
        for (const auto& candidate : free) {
            bool fits = true;
            for (float y = candidate.y; fits && y < candidate.y + size.height; ++y) {
                for (float x = candidate.x; fits && x < candidate.x + size.width; ++x)
                    fits = isFree(x, y);
            }
            if (fits) {
                origin = candidate;
                break;
            }
        }
        if (origin)
            place(item, *origin, size);
        else
            unplaced.push_back(item);
    }

    // Second pass: what found no block fills single cells while any are left.
    for (const auto& item : unplaced) {
        if (free.empty())
            break;
        place(item, free.front(), { 1, 1 });
    }

    quiltRectangles_ = std::move(rectangles);
    setNeedsLayout();
}

float TSQuiltView::unitGridWidthInViewCoordinates() const
{
    // Besides the division by zero, this keeps the unsigned gridColumns_ - 1 from wrapping round
    // to a huge number.
    if (gridColumns_ == 0)
        return 0;
    // Gaps lie only between cells, one fewer than the columns. Width 322, 3 columns and padding 4
    // give (322 - 8) / 3 = 104.67, floored to 104.
    return std::floor((bounds().width() - innerGridPadding_ * float(gridColumns_ - 1)) / float(gridColumns_));
}

float TSQuiltView::unitGridHeightInViewCoordinates() const
{
    if (gridRows_ == 0)
        return 0;
    return std::floor((bounds().height() - innerGridPadding_ * float(gridRows_ - 1)) / float(gridRows_));
}

platform::Point TSQuiltView::viewOriginForGridOrigin(const platform::Point& gridOrigin) const
{
    return { gridOrigin.x * (unitGridWidthInViewCoordinates() + innerGridPadding_),
        gridOrigin.y * (unitGridHeightInViewCoordinates() + innerGridPadding_) };
}

platform::Size TSQuiltView::viewSizeForGridSize(const platform::Size& gridSize) const
{
    // A block also covers the gaps inside it: 2 columns of 104 with padding 4 make 212.
    return { gridSize.width * unitGridWidthInViewCoordinates() + (gridSize.width - 1) * innerGridPadding_,
        gridSize.height * unitGridHeightInViewCoordinates() + (gridSize.height - 1) * innerGridPadding_ };
}

void TSQuiltView::layoutSubviews()
{
    TSView::layoutSubviews();
    const auto self = sharedFrom(static_cast<platform::Responder*>(this));
    const platform::Rect bounds = this->bounds();
    std::size_t used = 0;
    if (gridRows_ > 0 && gridColumns_ > 0) {
        for (const auto& rectangle : quiltRectangles_) {
            std::shared_ptr<TSImageButton> button;
            // A reused button already has its target and place in the view, so only what depends
            // on the rectangle is set again below.
            if (used < imageButtons_.size()) {
                button = imageButtons_[used];
            } else {
                button = std::make_shared<TSImageButton>();
                button->remoteImageView()->setAllowPrimaryImageColorAsLoadingBackgroundColor(true);
                button->setUseHighlightView(true);
                button->addTarget(self, kImageButtonTapped, platform::ControlEventTouchUpInside);
                imageButtons_.push_back(button);
                addSubview(button);
            }
            ++used;
            button->setImage(rectangle->image);
            button->setAccessibilityLabel(rectangle->accessibilityLabel);
            button->setContext(rectangle->context);
            platform::Rect frame(
                viewOriginForGridOrigin(rectangle->gridOrigin), viewSizeForGridSize(rectangle->gridSize));
            // With cells of 104 and padding 4 in a width of 322, the last column ends at 320, and
            // the 2 points left widen it from 104 to 106.
            if (bounds.width() - frame.maxX() < kEdgeSnapDistance)
                frame.size.width = bounds.width() - frame.origin.x;
            if (bounds.height() - frame.maxY() < kEdgeSnapDistance)
                frame.size.height = bounds.height() - frame.origin.y;
            button->setFrame(frame);
        }
    }
    // This also removes all buttons when the grid has no cells, since used is then still 0.
    while (imageButtons_.size() > used) {
        imageButtons_.back()->removeFromSuperview();
        imageButtons_.pop_back();
    }
}

void TSQuiltView::imageButtonTapped(TSImageButton& button)
{
    // Holding a reference keeps the view alive through the delegate call, even if the delegate
    // lets go of it.
    auto self = sharedFrom(this);
    const auto item = std::dynamic_pointer_cast<TSItem>(button.context());
    if (const auto delegate = delegate_.lock())
        delegate->didTapImageForItem(*this, item);
}
