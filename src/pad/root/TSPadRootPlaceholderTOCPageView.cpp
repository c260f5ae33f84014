/*
 * Lays out a page of simple tiles in a fixed grid, leaves a gap where a lifted tile would land,
 * and reports taps to the page's delegate. The delegate supplies the section identifiers, feeds
 * and lifted tile; updateSections turns them into the tile list, whose order is the slot order.
 * Changes to that list or to the proposed index only mark the page for layout, and layoutSubviews
 * then places the tiles.
 */
#include "pad/root/TSPadRootPlaceholderTOCPageView.h"

#include "foundation/TSColorPalette.h"
#include "model/TSFeed.h"
#include "pad/root/TSPadRootPlaceholderTOCTile.h"
#include "pad/root/TSPadRootTOCPageViewDelegate.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr platform::GestureAction kHandleTap { "handleTap:" };

} // namespace

TSPadRootPlaceholderTOCPageView::TSPadRootPlaceholderTOCPageView(const platform::Rect& frame)
    : TSPadRootTOCPageView(frame)
{
    setBackgroundColor(TSColorPalette::pageColor());
    handle(kHandleTap, [this](platform::GestureRecognizer& r) { handleTap(r); });
}

TSPadRootPlaceholderTOCPageView::~TSPadRootPlaceholderTOCPageView() = default;

void TSPadRootPlaceholderTOCPageView::updateSections()
{
    // Made on the first update and not in the constructor, because addTarget needs a shared
    // pointer to this page and none exists during construction.
    if (!tap_) {
        tap_ = std::make_shared<platform::TapGestureRecognizer>();
        tap_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)), kHandleTap);
        addGestureRecognizer(tap_);
    }
    // Without a delegate the identifier list is empty, so the page ends up with no tiles. It also
    // means owner is never null inside the loop below.
    const auto owner = delegate();
    const QStringList identifiers
        = owner ? owner->sectionIdentifiersForTableOfContentsView(*this) : QStringList();
    const auto lifted = owner ? owner->draggingSectionButtonForTableOfContentsView(nullptr) : nullptr;
    std::vector<std::shared_ptr<TSPadRootTOCTile>> tiles;
    for (const QString& identifier : identifiers) {
        // The lifted tile rides in the root's container until it is dropped.
        if (lifted && lifted->sectionIdentifier() == identifier)
            continue;
        auto feed = owner->feedForSectionIdentifier(*this, identifier);
        // A placeholder tile already shown for the section is kept and only given its new feed, so
        // its view survives the update. A tile of another type is replaced by a new placeholder.
        auto existing = sectionButtonForIdentifier(identifier);
        if (auto* placeholder = dynamic_cast<TSPadRootPlaceholderTOCTile*>(existing.get())) {
            placeholder->setFeed(feed);
            tiles.push_back(existing);
            continue;
        }
        std::shared_ptr<TSSection> section = feed ? feed->section() : nullptr;
        tiles.push_back(std::make_shared<TSPadRootPlaceholderTOCTile>(identifier, section, feed));
    }
    // Tiles that dropped out of the list are removed, but only if this page still holds them; one
    // that has moved to another view is left there.
    for (const auto& old : tiles_)
        if (std::find(tiles.begin(), tiles.end(), old) == tiles.end() && old->superview() == this)
            old->removeFromSuperview();
    tiles_ = std::move(tiles);
    for (const auto& tile : tiles_)
        if (tile->superview() != this)
            addSubview(tile);
    setNeedsLayout();
}

// Slots run row by row, so slot kColumns starts the second row. There is no upper bound: a slot
// past the last row gets a frame below the grid area.
platform::Rect TSPadRootPlaceholderTOCPageView::frameForSlot(std::uint32_t slot) const
{
    const platform::Rect area = bounds().insetBy(kMargin, kMargin);
    const float width = (area.width() - kMargin * (kColumns - 1)) / kColumns;
    const float height = (area.height() - kMargin * (kRows - 1)) / kRows;
    const auto column = slot % kColumns;
    const auto row = slot / kColumns;
    return platform::Rect(
        area.minX() + column * (width + kMargin), area.minY() + row * (height + kMargin), width, height);
}

void TSPadRootPlaceholderTOCPageView::layoutSubviews()
{
    std::uint32_t slot = 0;
    const auto proposed = dragProposedIndex();
    // With four tiles and a proposed index of 2, the tiles take slots 0, 1, 3 and 4. An index
    // equal to the tile count shifts nothing and leaves the gap at the end.
    for (const auto& tile : tiles_) {
        // Tiles after the lifted tile's proposed slot shift on to make room for it.
        if (proposed && slot == *proposed)
            ++slot;
        // The transform is reset before the frame is set, because a view's frame is only
        // meaningful under the identity transform.
        tile->setTransform(platform::AffineTransform::identity());
        tile->setFrame(frameForSlot(slot++));
    }
}

void TSPadRootPlaceholderTOCPageView::relayoutAnimatedWithDuration(double duration)
{
    // The layout is forced inside the block so that the frame changes are animated; left to the
    // next layout pass they would happen outside it.
    platform::View::animate(duration, [this] {
        setNeedsLayout();
        layoutIfNeeded();
    });
}

void TSPadRootPlaceholderTOCPageView::removeSectionButton(const std::shared_ptr<TSPadRootTOCTile>& tile)
{
    std::erase(tiles_, tile);
    if (tile->superview() == this)
        tile->removeFromSuperview();
    setNeedsLayout();
}

void TSPadRootPlaceholderTOCPageView::addSectionButton(const std::shared_ptr<TSPadRootTOCTile>& tile)
{
    // A tile already in the list keeps its place and is not entered twice; a new one goes to the
    // end, whatever the proposed index is.
    if (std::find(tiles_.begin(), tiles_.end(), tile) == tiles_.end())
        tiles_.push_back(tile);
    addSubview(tile);
    setNeedsLayout();
}

void TSPadRootPlaceholderTOCPageView::updateDragProposedIndex()
{
    const auto owner = delegate();
    const auto lifted = owner ? owner->draggingSectionButtonForTableOfContentsView(this) : nullptr;
    if (!lifted || !lifted->superview()) {
        setDragProposedIndex(std::nullopt);
        return;
    }
    // The lifted tile's center is in its superview's coordinates, so it is converted to this
    // page's before being compared with the slots.
    const platform::Point center = lifted->superview()->convertPointToView(lifted->center(), this);
    const platform::Rect first = frameForSlot(0);
    // Slot kColumns + 1 lies one column and one row from slot 0, so the two differences are the
    // grid steps, margins included.
    const platform::Rect second = frameForSlot(kColumns + 1);
    const float stepX = second.minX() - first.minX();
    const float stepY = second.minY() - first.minY();
    const int column = std::clamp(int(std::floor((center.x - first.minX()) / stepX)), 0, kColumns - 1);
    const int row = std::clamp(int(std::floor((center.y - first.minY()) / stepY)), 0, kRows - 1);
    const auto slotCount = std::uint32_t(tiles_.size());
    // The slot is capped at the number of tiles: with three tiles, a center over slot 7 proposes
    // 3, directly after the last one. Centers outside the grid were already clamped to its nearest
    // column and row.
    const auto slot = std::min<std::uint32_t>(std::uint32_t(row * kColumns + column), slotCount);
    if (dragProposedIndex() != slot) {
        setDragProposedIndex(slot);
        setNeedsLayout();
    }
}

void TSPadRootPlaceholderTOCPageView::bounceButtonForSectionIdentifier(const QString& identifier)
{
    // Only the identifier is remembered; the tile itself does not move.
    lastBounced_ = identifier;
}

std::shared_ptr<TSPadRootTOCTile> TSPadRootPlaceholderTOCPageView::sectionButtonForIdentifier(
    const QString& identifier) const
{
    // Returns the first match, or null. updateSections relies on this seeing the old tiles, which
    // it replaces only once the new list is complete.
    for (const auto& tile : tiles_)
        if (tile->sectionIdentifier() == identifier)
            return tile;
    return nullptr;
}

void TSPadRootPlaceholderTOCPageView::handleTap(platform::GestureRecognizer& recognizer)
{
    const auto owner = delegate();
    if (!owner)
        return;
    const platform::Point location = recognizer.locationInView(this);
    for (const auto& tile : tiles_) {
        // Tile frames and the tap location share this page's coordinates. The first tile that
        // contains the point wins, and a tap in the margins selects nothing.
        if (tile->frame().contains(location)) {
            owner->didSelectFeed(*this, tile->feed(), tile);
            return;
        }
    }
}
