#include "toc/DravixCollectionViewFlowLayout.h"

#include "toc/DravixCollectionViewDelegateFlowLayout.h"
#include "toc/TSSectionCollectionViewCell.h"

#include "foundation/GeometryUtility.h"
#include "foundation/SnapshotUtility.h"

#include "platform/base/NotificationCenter.h"
#include "platform/base/Responder.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Path.h"
#include "platform/layers/Layer.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Screen.h"

#include <cmath>

namespace {

constexpr platform::GestureAction kLongPress { "handleLongPressGesture:" };
constexpr platform::GestureAction kPan { "handlePanGesture:" };

platform::Point plus(platform::Point a, platform::Point b)
{
    return platform::Point(a.x + b.x, a.y + b.y);
}

float roundToPixel(float v)
{
    return platform::Screen::mainScreen().scale() > 1.5f ? std::round(v * 2) / 2 : std::round(v);
}

} // namespace

// The recognizers' target and delegate: the layout itself is no responder. It lives as long as the
// layout that owns it, and the recognizers hold it weakly.
class DravixCollectionViewFlowLayout::GestureTarget : public platform::Responder,
                                                      public platform::GestureRecognizerDelegate {
public:
    explicit GestureTarget(DravixCollectionViewFlowLayout& layout)
        : layout_(layout)
    {
        handle(kLongPress, [this](platform::GestureRecognizer& r) { layout_.handleLongPressGesture(r); });
        handle(kPan, [this](platform::GestureRecognizer& r) {
            if (auto* pan = dynamic_cast<platform::PanGestureRecognizer*>(&r))
                layout_.handlePanGesture(*pan);
        });
    }

    // The pan only carries a lifted tile.
    bool gestureRecognizerShouldBegin(platform::GestureRecognizer& recognizer) override
    {
        if (&recognizer == layout_.panGestureRecognizer().get())
            return !layout_.selectedItemIndexPath().isNull();
        return true;
    }

    bool shouldRecognizeSimultaneouslyWithGestureRecognizer(
        platform::GestureRecognizer& recognizer, platform::GestureRecognizer& other) override
    {
        const auto* press = layout_.longPressGestureRecognizer().get();
        const auto* pan = layout_.panGestureRecognizer().get();
        return (&recognizer == press && &other == pan) || (&recognizer == pan && &other == press);
    }

private:
    DravixCollectionViewFlowLayout& layout_;
};

DravixCollectionViewFlowLayout::DravixCollectionViewFlowLayout()
    : target_(std::make_shared<GestureTarget>(*this))
{
}

DravixCollectionViewFlowLayout::~DravixCollectionViewFlowLayout() = default;

DravixCollectionViewDelegateFlowLayout* DravixCollectionViewFlowLayout::reorderDelegate() const
{
    auto* cv = collectionView();
    return cv ? dynamic_cast<DravixCollectionViewDelegateFlowLayout*>(cv->delegate().get()) : nullptr;
}

void DravixCollectionViewFlowLayout::setUpGestureRecognizersOnCollectionView()
{
    TS_ASSERT_MAIN_THREAD();
    auto* cv = collectionView();
    if (!cv)
        return;
    auto longPress = std::make_shared<platform::LongPressGestureRecognizer>();
    longPress->addTarget(target_, kLongPress);
    for (const auto& existing : cv->gestureRecognizers()) {
        if (auto other = std::dynamic_pointer_cast<platform::LongPressGestureRecognizer>(existing))
            other->requireGestureRecognizerToFail(longPress);
    }
    longPress->setDelegate(target_);
    cv->addGestureRecognizer(longPress);
    longPress_ = longPress;

    auto pan = std::make_shared<platform::PanGestureRecognizer>();
    pan->addTarget(target_, kPan);
    pan->setDelegate(target_);
    pan->setMaximumNumberOfTouches(1);
    cv->addGestureRecognizer(pan);
    pan_ = pan;

    triggerScrollingEdgeInsets_ = platform::EdgeInsets(50, 50, 50, 50);
    scrollingSpeed_ = 300;
    stopEdgeScrolling();
}

// The editing look, then the drag's and the stretch's changes.

std::vector<platform::LayoutAttributesPtr> DravixCollectionViewFlowLayout::layoutAttributesForElementsInRect(
    const platform::Rect& rect) const
{
    auto all = TSCollectionViewFlowLayout::layoutAttributesForElementsInRect(rect);
    for (const auto& attributes : all) {
        if (attributes->representedElementCategory() == platform::CollectionElementCategory::Cell)
            applyLayoutAttributes(*attributes);
    }
    return all;
}

platform::LayoutAttributesPtr DravixCollectionViewFlowLayout::layoutAttributesForItemAtIndexPath(
    const platform::IndexPath& indexPath) const
{
    auto attributes = TSCollectionViewFlowLayout::layoutAttributesForItemAtIndexPath(indexPath);
    if (attributes)
        applyLayoutAttributes(*attributes);
    return attributes;
}

void DravixCollectionViewFlowLayout::applyLayoutAttributes(
    platform::CollectionViewLayoutAttributes& attributes) const
{
    // The floating view stands in for the dragged item.
    if (!selectedItemIndexPath_.isNull() && attributes.indexPath() == selectedItemIndexPath_)
        attributes.setHidden(true);
    auto* cv = collectionView();
    if (!cv || !shouldStretchFirstCell_ || attributes.indexPath() != platform::IndexPath::forItem(0, 0))
        return;
    const float y = cv->contentInset().top + cv->contentOffset().y;
    const platform::Rect frame = attributes.frame();
    if (y < 0) {
        // Pulled down past the top: the first cell grows to fill the gap.
        attributes.setFrame(TSRectRemovingTop(frame, y));
    } else if (shouldParallaxFirstCell_ && y < frame.height()) {
        attributes.setFrame(TSRectRemovingTop(frame, roundToPixel(y * 0.2f)));
    }
}

bool DravixCollectionViewFlowLayout::shouldInvalidateLayoutForBoundsChange(
    const platform::Rect& newBounds) const
{
    // A new size always lays out again; a scroll does only while the first cell follows it.
    if (TSCollectionViewFlowLayout::shouldInvalidateLayoutForBoundsChange(newBounds))
        return true;
    auto* cv = collectionView();
    if (!shouldStretchFirstCell_ || !cv)
        return false;
    const float y = newBounds.minY() + cv->contentInset().top;
    if (y <= 0)
        return true;
    if (!shouldParallaxFirstCell_)
        return false;
    const auto first = platform::CollectionViewFlowLayout::layoutAttributesForItemAtIndexPath(
        platform::IndexPath::forItem(0, 0));
    return first && y <= first->frame().height();
}

// Lifting and dropping.

void DravixCollectionViewFlowLayout::handleLongPressGesture(platform::GestureRecognizer& recognizer)
{
    TS_ASSERT_MAIN_THREAD();
    auto* cv = collectionView();
    if (!cv)
        return;
    switch (recognizer.state()) {
    case platform::GestureRecognizer::State::Began:
        beginLift(cv->indexPathForItemAtPoint(recognizer.locationInView(cv)));
        break;
    case platform::GestureRecognizer::State::Ended:
    case platform::GestureRecognizer::State::Cancelled:
        endLift();
        break;
    default:
        break;
    }
}

void DravixCollectionViewFlowLayout::beginLift(const platform::IndexPath& indexPath)
{
    auto* cv = collectionView();
    if (indexPath.isNull())
        return;
    if (auto* d = reorderDelegate()) {
        if (d->shouldBeginReorderingAtIndexPath(*cv, *this, indexPath) == false)
            return;
        d->willBeginReorderingAtIndexPath(*cv, *this, indexPath);
    }
    const auto cell = cv->cellForItemAtIndexPath(indexPath);
    if (!cell)
        return;

    // Two flat pictures of the tile, highlighted and plain, both without the remove button.
    auto* sectionCell = dynamic_cast<TSSectionCollectionViewCell*>(cell.get());
    if (sectionCell) {
        sectionCell->setForceHideRemoveButton(true);
        sectionCell->layoutIfNeeded();
    }
    auto& center = platform::NotificationCenter::defaultCenter();
    center.post(kTSViewWillSnapshotNotification, cell);
    const float scale = platform::Screen::mainScreen().scale();
    const platform::Rect bounds = cell->bounds();
    cell->setHighlighted(true);
    cell->layoutIfNeeded();
    const auto highlighted = copySnapshotImageWithCropFrame(cell->layer().get(), bounds, scale);
    cell->setHighlighted(false);
    cell->layoutIfNeeded();
    const auto plain = copySnapshotImageWithCropFrame(cell->layer().get(), bounds, scale);
    if (sectionCell)
        sectionCell->setForceHideRemoveButton(false);
    center.post(kTSViewDidSnapshotNotification, cell);

    const platform::Rect imageFrame(platform::Point(), bounds.size);
    const auto flexible = platform::AutoresizingMasks(platform::AutoresizingFlexibleWidth)
        | platform::AutoresizingFlexibleHeight;
    auto plainView = platform::ImageView::createWithImage(plain);
    plainView->setFrame(imageFrame);
    plainView->setAutoresizingMask(flexible);
    if (shouldShowDropshadowWhenDragging_) {
        const auto& layer = plainView->layer();
        layer->setShadowOpacity(0.8f);
        layer->setShadowRadius(3);
        layer->setShadowOffset(platform::Size(0, 1));
        layer->setShadowColor(platform::Color::white(0));
        layer->setShadowPath(platform::Path::rect(plainView->bounds()));
    }
    auto highlightedView = platform::ImageView::createWithImage(highlighted);
    highlightedView->setFrame(imageFrame);
    highlightedView->setAutoresizingMask(flexible);

    auto floating = std::make_shared<platform::View>(platform::Rect(cell->frame().origin, imageFrame.size));
    floating->addSubview(plainView);
    floating->addSubview(highlightedView);
    cv->addSubview(floating);

    selectedItemIndexPath_ = indexPath;
    currentView_ = floating;
    currentViewCenter_ = floating->center();

    plainView->setAlpha(0);
    highlightedView->setAlpha(1);
    const bool crossfade = shouldCrossfadeFromHighlighted_;
    const auto weak = std::weak_ptr<DravixCollectionViewFlowLayout>(
        std::static_pointer_cast<DravixCollectionViewFlowLayout>(sharedFrom(this)));
    platform::View::animate(
        kLiftDuration,
        [floating, plainView, highlightedView, crossfade] {
            floating->setTransform(platform::AffineTransform::makeScale(kLiftedScale, kLiftedScale));
            plainView->setAlpha(1);
            if (crossfade)
                highlightedView->setAlpha(0);
        },
        [weak, highlightedView, indexPath](bool) {
            highlightedView->removeFromSuperview();
            const auto self = weak.lock();
            auto* cv = self ? self->collectionView() : nullptr;
            if (!cv)
                return;
            if (auto* d = self->reorderDelegate())
                d->didBeginReorderingAtIndexPath(*cv, *self, indexPath);
        });
    invalidateLayout();
}

void DravixCollectionViewFlowLayout::endLift()
{
    auto* cv = collectionView();
    const platform::IndexPath path = selectedItemIndexPath_;
    if (auto* d = reorderDelegate(); d && !path.isNull())
        d->willEndReorderingAtIndexPath(*cv, *this, path);
    selectedItemIndexPath_ = {};
    currentViewCenter_ = platform::Point();
    stopEdgeScrolling();
    if (path.isNull())
        return;
    const auto floating = currentView_.lock();
    const auto attributes = layoutAttributesForItemAtIndexPath(path);
    const auto weak = std::weak_ptr<DravixCollectionViewFlowLayout>(
        std::static_pointer_cast<DravixCollectionViewFlowLayout>(sharedFrom(this)));
    platform::View::animate(
        kLiftDuration,
        [floating, attributes] {
            if (!floating)
                return;
            // Down to the editing size, onto the item's place.
            floating->setTransform(platform::AffineTransform::makeScale(kEditingScale, kEditingScale));
            if (attributes)
                floating->setCenter(attributes->center());
        },
        [weak, floating, path](bool) {
            if (floating)
                floating->removeFromSuperview();
            const auto self = weak.lock();
            auto* cv = self ? self->collectionView() : nullptr;
            if (!cv)
                return;
            self->invalidateLayout();
            if (auto* d = self->reorderDelegate())
                d->didEndReorderingAtIndexPath(*cv, *self, path);
        });
}

// Moving.

void DravixCollectionViewFlowLayout::handlePanGesture(platform::PanGestureRecognizer& recognizer)
{
    TS_ASSERT_MAIN_THREAD();
    auto* cv = collectionView();
    if (!cv)
        return;
    switch (recognizer.state()) {
    case platform::GestureRecognizer::State::Began:
    case platform::GestureRecognizer::State::Changed: {
        panTranslationInCollectionView_ = recognizer.translationInView(cv);
        if (const auto floating = currentView_.lock())
            floating->setCenter(plus(currentViewCenter_, panTranslationInCollectionView_));
        invalidateLayoutIfNecessary();
        keepCurrentViewInFront();
        updateEdgeScrolling();
        break;
    }
    case platform::GestureRecognizer::State::Ended:
    case platform::GestureRecognizer::State::Cancelled:
        stopEdgeScrolling();
        break;
    default:
        break;
    }
}

void DravixCollectionViewFlowLayout::invalidateLayoutIfNecessary()
{
    auto* cv = collectionView();
    const auto floating = currentView_.lock();
    if (!cv || !floating || selectedItemIndexPath_.isNull())
        return;
    const platform::IndexPath newPath = cv->indexPathForItemAtPoint(floating->center());
    const platform::IndexPath oldPath = selectedItemIndexPath_;
    if (newPath.isNull() || newPath == oldPath)
        return;
    if (auto* d = reorderDelegate()) {
        if (d->itemAtIndexPathShouldMoveToIndexPath(*cv, *this, oldPath, newPath) == false)
            return;
        selectedItemIndexPath_ = newPath;
        d->itemAtIndexPathWillMoveToIndexPath(*cv, *this, oldPath, newPath);
    } else {
        selectedItemIndexPath_ = newPath;
    }
    cv->performBatchUpdates([cv, oldPath, newPath] {
        cv->deleteItemsAtIndexPaths({ oldPath });
        cv->insertItemsAtIndexPaths({ newPath });
    });
}

// Edge scrolling.

DravixCollectionViewFlowLayout::ScrollingDirection DravixCollectionViewFlowLayout::scrollingDirection() const
{
    return isEdgeScrolling() ? timerDirection_ : ScrollingDirection::None;
}

void DravixCollectionViewFlowLayout::updateEdgeScrolling()
{
    auto* cv = collectionView();
    const auto floating = currentView_.lock();
    if (!cv || !floating)
        return;
    const platform::Rect visible = cv->bounds();
    const platform::Point c = floating->center();
    const auto& band = triggerScrollingEdgeInsets_;
    ScrollingDirection direction = ScrollingDirection::None;
    if (scrollDirection() == platform::CollectionViewScrollDirection::Vertical) {
        if (c.y < visible.minY() + band.top)
            direction = ScrollingDirection::Up;
        else if (c.y > visible.maxY() - band.bottom)
            direction = ScrollingDirection::Down;
    } else {
        if (c.x < visible.minX() + band.left)
            direction = ScrollingDirection::Left;
        else if (c.x > visible.maxX() - band.right)
            direction = ScrollingDirection::Right;
    }
    if (direction == ScrollingDirection::None) {
        stopEdgeScrolling();
        return;
    }
    if (isEdgeScrolling() && timerDirection_ == direction)
        return;
    stopEdgeScrolling();
    timerDirection_ = direction;
    const auto weak = std::weak_ptr<DravixCollectionViewFlowLayout>(
        std::static_pointer_cast<DravixCollectionViewFlowLayout>(sharedFrom(this)));
    scrollingTimer_ = platform::RunLoop::main().scheduleTimer(kScrollInterval, true, [weak, direction] {
        if (const auto self = weak.lock())
            self->handleScroll(direction);
    });
}

void DravixCollectionViewFlowLayout::stopEdgeScrolling()
{
    if (scrollingTimer_)
        scrollingTimer_->invalidate();
    scrollingTimer_.reset();
    timerDirection_ = ScrollingDirection::None;
}

void DravixCollectionViewFlowLayout::handleScroll(ScrollingDirection direction)
{
    auto* cv = collectionView();
    if (!cv)
        return;
    float d = std::rint(scrollingSpeed_ / 60);
    platform::Point offset = cv->contentOffset();
    const platform::Size content = cv->contentSize();
    const platform::Size size = cv->bounds().size;
    platform::Point step;
    switch (direction) {
    case ScrollingDirection::Up:
        if (offset.y - d <= 0)
            d = offset.y;
        step = platform::Point(0, -d);
        break;
    case ScrollingDirection::Down: {
        const float limit = std::max(content.height, size.height) - size.height;
        if (offset.y + d >= limit)
            d = limit - offset.y;
        step = platform::Point(0, d);
        break;
    }
    case ScrollingDirection::Left:
        if (offset.x - d <= 0)
            d = offset.x;
        step = platform::Point(-d, 0);
        break;
    case ScrollingDirection::Right: {
        const float limit = std::max(content.width, size.width) - size.width;
        if (offset.x + d >= limit)
            d = limit - offset.x;
        step = platform::Point(d, 0);
        break;
    }
    case ScrollingDirection::None:
        return;
    }
    cv->setContentOffset(plus(offset, step), false);
    // The tile stays under the finger; the next pan event looks for a new place.
    currentViewCenter_ = plus(currentViewCenter_, step);
    if (const auto floating = currentView_.lock())
        floating->setCenter(plus(currentViewCenter_, panTranslationInCollectionView_));
    keepCurrentViewInFront();
}

void DravixCollectionViewFlowLayout::keepCurrentViewInFront()
{
    // Cells that scroll in or are made by a batch update go on top of the collection view's
    // subviews; the dragged tile stays above them all.
    auto* cv = collectionView();
    if (const auto floating = currentView_.lock(); cv && floating && floating->superview() == cv)
        cv->bringSubviewToFront(floating.get());
}
