/*
 * Shows a data source's items through a layout, holding views for just the elements the layout
 * reports in the visible bounds. Changes mark the layout invalid or ask for a layout pass; tile()
 * then loads counts if needed, prepares the layout, puts away views that left and makes and places
 * those that came. counts_ is the snapshot layout and updates work from, and generation_ rises
 * with each load, so a running pass notices that its items changed. Updates and carried items move
 * the keys of visible_ and selected_ to new index paths, then tile again. Put-away views wait in
 * pools for the dequeue methods.
 */
#include "platform/ui/CollectionView.h"

#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "platform/layers/Layer.h"
#include "platform/ui/IndexPathUpdate.h"
#include "platform/ui/Touch.h"

#include <algorithm>

namespace platform {

namespace {

// Views waiting for reuse, per kind and identifier.
constexpr std::size_t kMaxReusableViews = 64;

} // namespace

std::shared_ptr<CollectionView> CollectionView::create(
    const Rect& frame, std::shared_ptr<CollectionViewLayout> layout)
{
    return std::make_shared<CollectionView>(frame, std::move(layout));
}

CollectionView::CollectionView(const Rect& frame, std::shared_ptr<CollectionViewLayout> layout)
    : ScrollView(frame)
    , layout_(std::move(layout))
{
    // The methods below use layout_ without a null check, so a missing layout is replaced by a
    // plain one.
    if (!layout_) {
        TS_ASSERTION_FAILURE(QStringLiteral("a collection view needs a layout"));
        layout_ = std::make_shared<CollectionViewLayout>();
    }
    layout_->attach(this);
    // Set directly, so the first prepareLayoutIfNeeded() prepares the layout even if it was marked
    // valid before it came here.
    layout_->invalid_ = true;
}

CollectionView::~CollectionView()
{
    // The layout may have other owners and outlive this view, or may have been attached to another
    // collection view since. It is detached just when it still points here.
    if (layout_ && layout_->collectionView() == this)
        layout_->attach(nullptr);
}

void CollectionView::setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout, bool animated)
{
    TS_ASSERT_MAIN_THREAD();
    // Ignoring null keeps layout_ set for the rest of the class. Setting the same layout again
    // neither invalidates nor moves anything.
    if (!layout || layout == layout_)
        return;
    if (layout_->collectionView() == this)
        layout_->attach(nullptr);
    layout_ = std::move(layout);
    layout_->attach(this);
    layout_->invalid_ = true;
    // Tiling inside the animation block makes views that stay glide from their old places to those
    // of the new layout. Without a window there is nothing to animate, and the next layout pass
    // does the work.
    if (animated && window()) {
        View::animate(
            kUpdateAnimationDuration, 0, ViewAnimationOptionBeginFromCurrentState, [this] { tile(); });
    } else {
        setNeedsLayout();
    }
}

void CollectionView::setDataSource(const std::shared_ptr<CollectionViewDataSource>& dataSource)
{
    TS_ASSERT_MAIN_THREAD();
    dataSource_ = dataSource;
    // The new source is not asked here: the flag makes the next loadCountsIfNeeded() do it. Views
    // already shown stay while their keys are wanted; reloadData() is the call that puts them all
    // away.
    needsReload_ = true;
    layout_->invalidateLayout();
}

void CollectionView::setDelegate(const std::shared_ptr<CollectionViewDelegate>& delegate)
{
    TS_ASSERT_MAIN_THREAD();
    // The same object is kept twice: here with its collection view type, and in ScrollView for the
    // scrolling callbacks.
    delegate_ = delegate;
    ScrollView::setDelegate(delegate);
    // The flow layout asks its sizes of the delegate.
    layout_->invalidateLayout();
}

void CollectionView::layoutInvalidated()
{
    setNeedsLayout();
}

// Reuse -----------------------------------------------------------------------------------------

void CollectionView::registerCell(const QString& identifier, CellMaker maker)
{
    // Registering an identifier again replaces its maker, but cells already in the pool are still
    // handed out first.
    cellMakers_[identifier] = std::move(maker);
}

void CollectionView::registerSupplementaryView(
    const QString& kind, const QString& identifier, ViewMaker maker)
{
    // The kind is part of the key, so a header and a footer may use the same identifier with
    // different makers.
    viewMakers_[{ kind, identifier }] = std::move(maker);
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCellWithReuseIdentifier(
    const QString& identifier, const IndexPath& /*indexPath*/)
{
    TS_ASSERT_MAIN_THREAD();
    // Cells are pooled under a default QString as their kind, the same one their ElementKey
    // carries when retire() passes it to enqueue().
    auto& pool = reusable_[{ QString(), identifier }];
    std::shared_ptr<CollectionViewCell> cell;
    if (!pool.empty()) {
        cell = std::static_pointer_cast<CollectionViewCell>(pool.back());
        pool.pop_back();
        // Cleared before prepareForReuse(), so a subclass starts from the plain look.
        // makeViewNow() sets both again from the new item's state once the data source has
        // returned the cell.
        cell->setSelected(false);
        cell->setHighlighted(false);
        cell->prepareForReuse();
        return cell;
    }
    if (auto maker = cellMakers_.find(identifier); maker != cellMakers_.end())
        cell = maker->second();
    // Reached both when no maker is registered and when the maker returned null. The data source
    // still gets a cell to fill.
    if (!cell) {
        TS_ASSERTION_FAILURE(
            QStringLiteral("no cell is registered for the identifier \"%1\"").arg(identifier));
        cell = std::make_shared<CollectionViewCell>();
    }
    // enqueue() files the view under this identifier later. A view the data source builds without
    // dequeuing keeps an empty one and is not pooled.
    cell->reuseIdentifier_ = identifier;
    return cell;
}

std::shared_ptr<CollectionReusableView> CollectionView::dequeueReusableSupplementaryViewOfKind(
    const QString& kind, const QString& identifier, const IndexPath& /*indexPath*/)
{
    TS_ASSERT_MAIN_THREAD();
    auto& pool = reusable_[{ kind, identifier }];
    if (!pool.empty()) {
        auto view = std::move(pool.back());
        pool.pop_back();
        view->prepareForReuse();
        return view;
    }
    std::shared_ptr<CollectionReusableView> view;
    if (auto maker = viewMakers_.find({ kind, identifier }); maker != viewMakers_.end())
        view = maker->second();
    if (!view) {
        TS_ASSERTION_FAILURE(
            QStringLiteral("no %1 view is registered for the identifier \"%2\"").arg(kind, identifier));
        view = std::make_shared<CollectionReusableView>();
    }
    view->reuseIdentifier_ = identifier;
    return view;
}

void CollectionView::enqueue(const std::shared_ptr<CollectionReusableView>& view, const QString& kind)
{
    // Without an identifier no dequeue call could be matched to the view, so it is let go.
    if (view->reuseIdentifier().isEmpty())
        return;
    auto& pool = reusable_[{ kind, view->reuseIdentifier() }];
    // The limit holds for one kind and identifier together. With 64 views waiting, the next one is
    // dropped and lives on only if something else owns it.
    if (pool.size() < kMaxReusableViews)
        pool.push_back(view);
}

// Loading ---------------------------------------------------------------------------------------

void CollectionView::reloadData()
{
    TS_ASSERT_MAIN_THREAD();
    // retire() calls the delegate, which may release the last outside owner of this view; the
    // local pointer keeps it alive to the end of the method.
    auto self = sharedFrom(this);
    // The elements are taken out before retire() calls the delegate, so a callback that reads or
    // changes visible_ cannot disturb the loop. The clear() is needed because a moved-from map has
    // no promised content.
    auto elements = std::move(visible_);
    visible_.clear();
    for (auto& [key, element] : elements)
        retire(key, element);
    // Index paths mean nothing after a reload, so selection, highlight and a carried item are
    // forgotten, without deselect or unhighlight calls to the delegate.
    selected_.clear();
    highlighted_ = {};
    movingFrom_ = movingTo_ = {};
    // Loading at once raises generation_, which is how a tileOnce() that is running learns to stop
    // and start over.
    loadCounts();
    layout_->invalidateLayout();
    setNeedsLayout();
}

void CollectionView::loadCountsIfNeeded()
{
    if (needsReload_)
        loadCounts();
}

void CollectionView::loadCounts()
{
    // Cleared before the data source is asked, so a call to numberOfSections() from inside its
    // answers does not start a second load.
    needsReload_ = false;
    // Raised even when there is no data source, since the items shown before are out of date in
    // that case too.
    ++generation_;
    counts_.clear();
    auto ds = dataSource();
    if (!ds)
        return;
    // Negative answers count as zero, here and for the items, so the counts can be used as sizes
    // without further checks.
    const std::int32_t sections = std::max(0, ds->numberOfSectionsInCollectionView(*this));
    for (std::int32_t s = 0; s < sections; ++s)
        counts_.push_back(std::max(0, ds->numberOfItemsInSection(*this, s)));
}

std::int32_t CollectionView::numberOfSections()
{
    loadCountsIfNeeded();
    return std::int32_t(counts_.size());
}

std::int32_t CollectionView::numberOfItemsInSection(std::int32_t section)
{
    loadCountsIfNeeded();
    // Any section number may be passed: one outside the loaded sections has no items, so a test
    // such as item < count fails for it.
    if (section < 0 || section >= std::int32_t(counts_.size()))
        return 0;
    return counts_[std::size_t(section)];
}

void CollectionView::prepareLayoutIfNeeded()
{
    loadCountsIfNeeded();
    if (!layout_->isInvalid())
        return;
    // Held locally because prepareLayout() may call code that sets another layout, which could
    // otherwise destroy this one while it runs.
    auto layout = layout_;
    // Marked valid before preparing, not after: queries made from within prepareLayout() then do
    // not prepare again, and an invalidation that arrives meanwhile is kept for the next pass.
    layout->markValid();
    layout->prepareLayout();
    setContentSize(layout->collectionViewContentSize());
}

// Queries ---------------------------------------------------------------------------------------

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells()
{
    // Tiling first brings the answer up to date with the current bounds and counts. Called from
    // within a pass, tile() returns at once and the answer holds what has been placed so far.
    tile();
    std::vector<std::shared_ptr<CollectionViewCell>> cells;
    for (const auto& [key, element] : visible_)
        if (key.isCell())
            cells.push_back(std::static_pointer_cast<CollectionViewCell>(element.view));
    return cells;
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems()
{
    tile();
    std::vector<IndexPath> paths;
    for (const auto& [key, element] : visible_)
        if (key.isCell())
            paths.push_back(key.path);
    return paths;
}

std::shared_ptr<CollectionViewCell> CollectionView::cellForItemAtIndexPath(const IndexPath& indexPath)
{
    tile();
    // An item that exists but is off screen has no entry here, so the answer is null for it too.
    auto it = visible_.find({ QString(), indexPath });
    return it == visible_.end() ? nullptr : std::static_pointer_cast<CollectionViewCell>(it->second.view);
}

// Searches the shown cells by pointer and, unlike the other queries, does not tile first. A cell
// that is not on show gets a null path.
IndexPath CollectionView::indexPathForCell(const CollectionViewCell* cell) const
{
    for (const auto& [key, element] : visible_)
        if (key.isCell() && element.view.get() == cell)
            return key.path;
    return {};
}

std::shared_ptr<CollectionReusableView> CollectionView::supplementaryViewForElementKind(
    const QString& kind, const IndexPath& indexPath)
{
    tile();
    auto it = visible_.find({ kind, indexPath });
    return it == visible_.end() ? nullptr : it->second.view;
}

IndexPath CollectionView::indexPathForItemAtPoint(Point point)
{
    // The layout is asked for a 1 by 1 rect around the point, then the frames are tested exactly.
    // The left and top edges belong to a cell, the right and bottom ones do not: with cells at x 0
    // to 50 and 50 to 100, the point x = 50 hits the second.
    prepareLayoutIfNeeded();
    IndexPath found;
    std::int32_t z = 0;
    for (const auto& a :
        layout_->layoutAttributesForElementsInRect(Rect(point.x - 0.5f, point.y - 0.5f, 1, 1))) {
        if (a->representedElementCategory() != CollectionElementCategory::Cell)
            continue;
        const Rect f = a->frame();
        if (point.x < f.minX() || point.x >= f.maxX() || point.y < f.minY() || point.y >= f.maxY())
            continue;
        // Where cells overlap, the highest z wins; at equal z the one the layout lists later does.
        if (found.isNull() || a->zIndex() >= z) {
            found = a->indexPath();
            z = a->zIndex();
        }
    }
    return found;
}

LayoutAttributesPtr CollectionView::layoutAttributesForItemAtIndexPath(const IndexPath& indexPath)
{
    prepareLayoutIfNeeded();
    return layout_->layoutAttributesForItemAtIndexPath(indexPath);
}

LayoutAttributesPtr CollectionView::layoutAttributesForSupplementaryElementOfKind(
    const QString& kind, const IndexPath& indexPath)
{
    prepareLayoutIfNeeded();
    return layout_->layoutAttributesForSupplementaryViewOfKind(kind, indexPath);
}

// Tiling ----------------------------------------------------------------------------------------

void CollectionView::setBounds(const Rect& newBounds)
{
    const Rect old = bounds();
    // The layout is asked before the change, so it can still read the old bounds from this view
    // and compare them with the new ones.
    if (old != newBounds && layout_->shouldInvalidateLayoutForBoundsChange(newBounds))
        layout_->invalidateLayout();
    ScrollView::setBounds(newBounds);
    // A new origin means scrolling: other elements may come into view even when the layout stays
    // valid, so a pass is needed to fetch and retire views.
    if (old.origin != newBounds.origin)
        setNeedsLayout();
}

void CollectionView::setFrame(const Rect& frame)
{
    // A new frame is a new bounds size, which the layout may want to start again for.
    const Rect newBounds(bounds().origin, frame.standardized().size);
    // Asked ahead of ScrollView::setFrame() for the same reason as in setBounds(): the old bounds
    // are still in place for comparison.
    if (newBounds != bounds() && layout_->shouldInvalidateLayoutForBoundsChange(newBounds))
        layout_->invalidateLayout();
    ScrollView::setFrame(frame);
}

void CollectionView::layoutSubviews()
{
    ScrollView::layoutSubviews();
    tile();
}

void CollectionView::apply(CollectionReusableView& view, const CollectionViewLayoutAttributes& a)
{
    // Size and centre are set instead of the frame, because a frame depends on the transform. The
    // view's own bounds origin is kept, so content it has scrolled stays where it was.
    view.setBounds(Rect(view.bounds().origin, a.size()));
    view.setCenter(a.center());
    // A view's transform holds just the affine case; a real 3D transform has to go straight to the
    // layer.
    if (a.transform3D().isAffine())
        view.setTransform(a.transform3D().affine());
    else
        view.layer()->setTransform(a.transform3D());
    view.setAlpha(a.alpha());
    view.setHidden(a.isHidden());
    view.layer()->setZPosition(float(a.zIndex()));
    view.applyLayoutAttributes(a);
}

std::shared_ptr<CollectionReusableView> CollectionView::makeView(const ElementKey& key)
{
    // The data source makes and fills the view outside any animation the collection view runs: a
    // new view starts from its own look, and a view's constructor may not animate.
    std::shared_ptr<CollectionReusableView> view;
    View::performWithoutAnimation([&] { view = makeViewNow(key); });
    return view;
}

std::shared_ptr<CollectionReusableView> CollectionView::makeViewNow(const ElementKey& key)
{
    auto ds = dataSource();
    // While an item is carried, the data source still has the old order, so it is asked with the
    // translated path. Selection and highlight are kept by displayed path and are looked up with
    // the key itself.
    if (key.isCell()) {
        std::shared_ptr<CollectionViewCell> cell
            = ds ? ds->cellForItemAtIndexPath(*this, dataSourceIndexPath(key.path)) : nullptr;
        if (!cell) {
            TS_ASSERTION_FAILURE(QStringLiteral("the collection view's data source answered no cell"));
            cell = std::make_shared<CollectionViewCell>();
        }
        cell->setSelected(selected_.contains(key.path));
        cell->setHighlighted(highlighted_ == key.path);
        return cell;
    }
    // A null view is allowed here, unlike for cells: tileOnce() skips it without recording it, so
    // the data source is asked again in the next pass that wants the element.
    std::shared_ptr<CollectionReusableView> view
        = ds ? ds->viewForSupplementaryElementOfKind(*this, key.kind, key.path) : nullptr;
    return view;
}

void CollectionView::retire(const ElementKey& key, Element& element)
{
    if (!element.view)
        return;
    // The delegate is told while the view is still in place. Pooling comes last, so a dequeue made
    // from that callback cannot hand out the very view being put away.
    if (auto d = delegate()) {
        if (key.isCell())
            d->didEndDisplayingCell(*this, static_cast<CollectionViewCell&>(*element.view), key.path);
        else
            d->didEndDisplayingSupplementaryView(*this, *element.view, key.kind, key.path);
    }
    element.view->removeFromSuperview();
    enqueue(element.view, key.kind);
}

void CollectionView::tile()
{
    TS_ASSERT_MAIN_THREAD();
    // Data source and delegate callbacks may call queries such as visibleCells(), which tile. A
    // nested pass would change visible_ under the running one, so it is turned away.
    if (tiling_)
        return;
    // Callbacks during the pass may drop the last outside owner, and tiling_ is still written
    // after they return.
    auto self = sharedFrom(this);
    // A data source or delegate that reloads from a callback of this pass makes the pass start
    // again over the new items; a second such reload waits for the next layout pass.
    for (int attempt = 0; attempt < 2; ++attempt) {
        tiling_ = true;
        const bool done = tileOnce();
        tiling_ = false;
        if (done)
            return;
    }
    setNeedsLayout();
}

bool CollectionView::tileOnce()
{
    prepareLayoutIfNeeded();
    // Read after the layout was prepared, since that step may itself load counts and raise the
    // number. From here on, a difference means that a callback reloaded.
    const std::uint64_t generation = generation_;
    const Rect visible = bounds();
    std::map<ElementKey, LayoutAttributesPtr> wanted;
    for (auto& a : layout_->layoutAttributesForElementsInRect(visible)) {
        // Decoration views get no view here; null entries are passed over.
        if (!a || a->representedElementCategory() == CollectionElementCategory::DecorationView)
            continue;
        ElementKey key { a->representedElementCategory() == CollectionElementCategory::Cell
                ? QString()
                : a->representedElementKind(),
            a->indexPath() };
        // Keyed by kind and path, so an element the layout lists twice still gets one view, with
        // the attributes listed last.
        wanted[key] = std::move(a);
    }
    if (!movingTo_.isNull()) {
        // The carried item stays with the finger, on screen or not.
        if (auto a
            = layout_->layoutAttributesForInteractivelyMovingItemAtIndexPath(movingTo_, movingPosition_))
            wanted[{ QString(), movingTo_ }] = a;
    }
    std::vector<std::pair<ElementKey, Element>> leaving;
    // The leaving elements are moved out of visible_ before any callback runs, because a delegate
    // that reloads would invalidate the iterator of this loop.
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (!wanted.contains(it->first)) {
            leaving.emplace_back(it->first, std::move(it->second));
            it = visible_.erase(it);
        } else {
            ++it;
        }
    }
    // Every leaving view is put away, also when a callback reloads meanwhile.
    for (auto& [key, element] : leaving)
        retire(key, element);
    // The wanted elements were computed for the old items, so nothing may be placed from them
    // after a reload; tile() tries once more.
    if (generation_ != generation)
        return false;
    for (auto& [key, attributes] : wanted) {
        auto it = visible_.find(key);
        if (it != visible_.end()) {
            // Views whose attributes did not change are left alone, which keeps a scrolling pass
            // cheap and spares their subclasses a call to applyLayoutAttributes().
            if (!it->second.attributes || !it->second.attributes->isEqual(*attributes))
                apply(*it->second.view, *attributes);
            it->second.attributes = attributes;
            continue;
        }
        auto view = makeView(key);
        // The data source may have reloaded while making the view. The view is then dropped
        // unplaced, as its path belongs to the old items.
        if (generation_ != generation)
            return false;
        if (!view)
            continue;
        if (animatingUpdate_) {
            // New in an animated update: from where the layout says it appears.
            LayoutAttributesPtr initial = key.isCell()
                ? layout_->initialLayoutAttributesForAppearingItemAtIndexPath(key.path)
                : layout_->initialLayoutAttributesForAppearingSupplementaryElementOfKind(key.kind, key.path);
            View::performWithoutAnimation([&] { apply(*view, initial ? *initial : *attributes); });
            // Runs inside the animation that applyUpdate() opened, so the view moves from the look
            // just set without animation to its final place.
            apply(*view, *attributes);
        } else {
            // A new view starts in its place, also inside an animation of the others.
            View::performWithoutAnimation([&] { apply(*view, *attributes); });
        }
        if (auto d = delegate()) {
            if (key.isCell())
                d->willDisplayCell(*this, static_cast<CollectionViewCell&>(*view), key.path);
            else
                d->willDisplaySupplementaryView(*this, *view, key.kind, key.path);
        }
        // Checked again because willDisplay is also the delegate's code: visible_ must not gain an
        // element of an older generation.
        if (generation_ != generation)
            return false;
        addSubview(view);
        visible_[key] = Element { view, attributes };
    }
    // Higher z in front, the carried item above all.
    std::vector<std::pair<std::int32_t, View*>> order;
    for (const auto& [key, element] : visible_)
        order.emplace_back(key.path == movingTo_ && key.isCell() ? INT32_MAX : element.attributes->zIndex(),
            element.view.get());
    // The sort is stable, so views of equal z keep the order of their keys.
    std::stable_sort(
        order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Bringing views forward in rising order leaves the highest on top: with z values 0, 0 and 1
    // the last one raised is the 1. When all are equal, the subviews are left as they are.
    if (!order.empty() && (order.front().first != order.back().first))
        for (const auto& [z, view] : order)
            bringSubviewToFront(view);
    return true;
}

// Scrolling -------------------------------------------------------------------------------------

void CollectionView::scrollToItemAtIndexPath(
    const IndexPath& indexPath, CollectionViewScrollPositions position, bool animated)
{
    TS_ASSERT_MAIN_THREAD();
    // Asks the layout rather than visible_, so items that have no view yet can be scrolled to.
    auto attributes = layoutAttributesForItemAtIndexPath(indexPath);
    if (!attributes) {
        TS_ASSERTION_FAILURE(QStringLiteral("scrolling to an item the collection view does not have"));
        return;
    }
    const Rect f = attributes->frame();
    const Rect b = bounds();
    const EdgeInsets in = contentInset();
    // Starting from the current offset leaves an axis without a position flag where it is.
    Point offset = b.origin;
    // For an item at y 200 to 250 in a view 100 high without insets, top gives 200, centred 175
    // and bottom 150. With a top inset of 20, top gives 180 and centred 165, the middle of the
    // uncovered part. Top goes before centred and centred before bottom if several flags are set.
    if (position.testFlag(CollectionViewScrollPositionTop))
        offset.y = f.minY() - in.top;
    else if (position.testFlag(CollectionViewScrollPositionCenteredVertically))
        offset.y = f.midY() - (b.height() + in.top - in.bottom) / 2;
    else if (position.testFlag(CollectionViewScrollPositionBottom))
        offset.y = f.maxY() - b.height() + in.bottom;
    if (position.testFlag(CollectionViewScrollPositionLeft))
        offset.x = f.minX() - in.left;
    else if (position.testFlag(CollectionViewScrollPositionCenteredHorizontally))
        offset.x = f.midX() - (b.width() + in.left - in.right) / 2;
    else if (position.testFlag(CollectionViewScrollPositionRight))
        offset.x = f.maxX() - b.width() + in.right;
    // With the bounds at y 100 to 200 and no insets, an item at 180 to 230 moves the offset to
    // 130, just enough to show its lower edge. An item already in full view moves nothing.
    if (position == CollectionViewScrollPositions()) {
        // The least movement that shows the item.
        if (f.minY() < b.minY() + in.top)
            offset.y = f.minY() - in.top;
        else if (f.maxY() > b.maxY() - in.bottom)
            offset.y = f.maxY() - b.height() + in.bottom;
        if (f.minX() < b.minX() + in.left)
            offset.x = f.minX() - in.left;
        else if (f.maxX() > b.maxX() - in.right)
            offset.x = f.maxX() - b.width() + in.right;
    }
    // Keeps the item's position from scrolling past the ends of the content. Where the maximum
    // lies below the minimum, it is raised to it, because std::clamp requires ordered limits.
    const Point lo = minimumContentOffset(), hi = maximumContentOffset();
    offset.x = std::clamp(offset.x, lo.x, std::max(lo.x, hi.x));
    offset.y = std::clamp(offset.y, lo.y, std::max(lo.y, hi.y));
    setContentOffset(offset, animated);
}

// Selection -------------------------------------------------------------------------------------

std::vector<IndexPath> CollectionView::indexPathsForSelectedItems() const
{
    // A copy in path order, so callers can deselect items while they loop over it.
    return std::vector<IndexPath>(selected_.begin(), selected_.end());
}

void CollectionView::selectItemAtIndexPath(
    const IndexPath& indexPath, bool animated, CollectionViewScrollPositions position)
{
    TS_ASSERT_MAIN_THREAD();
    // This is selection by the program: the delegate is not asked or told, and allowsSelection_ is
    // not consulted. It runs before the path is checked, so in single selection a null path clears
    // the selection.
    if (!allowsMultipleSelection_)
        for (const auto& old : indexPathsForSelectedItems())
            if (old != indexPath)
                deselectItemAtIndexPath(old, animated);
    if (indexPath.isNull() || indexPath.item() >= numberOfItemsInSection(indexPath.section()))
        return;
    selected_.insert(indexPath);
    // A cell that is not on show needs no update now; makeViewNow() reads selected_ when the cell
    // is made.
    if (auto it = visible_.find({ QString(), indexPath }); it != visible_.end())
        std::static_pointer_cast<CollectionViewCell>(it->second.view)->setSelected(true);
    // No position means no scrolling here, whereas scrollToItemAtIndexPath() takes the same value
    // as the least movement.
    if (position != CollectionViewScrollPositions())
        scrollToItemAtIndexPath(indexPath, position, animated);
}

void CollectionView::deselectItemAtIndexPath(const IndexPath& indexPath, bool /*animated*/)
{
    TS_ASSERT_MAIN_THREAD();
    // An item that was not selected has nothing to undo.
    if (!selected_.erase(indexPath))
        return;
    if (auto it = visible_.find({ QString(), indexPath }); it != visible_.end())
        std::static_pointer_cast<CollectionViewCell>(it->second.view)->setSelected(false);
}

void CollectionView::touchDownOnItem(const IndexPath& indexPath)
{
    TS_ASSERT_MAIN_THREAD();
    auto self = sharedFrom(this);
    // Ends an earlier highlight first, so one item at most is highlighted, and a touch between
    // items clears it.
    touchCancelled();
    if (indexPath.isNull() || !allowsSelection_)
        return;
    auto d = delegate();
    // A refusal leaves highlighted_ null, so lifting the finger will not select the item either.
    if (d && !d->shouldHighlightItemAtIndexPath(*this, indexPath))
        return;
    // Set before the cell is looked up: that lookup tiles, and a cell made by it takes its
    // highlight from this field.
    highlighted_ = indexPath;
    if (auto cell = cellForItemAtIndexPath(indexPath))
        cell->setHighlighted(true);
    if (d)
        d->didHighlightItemAtIndexPath(*this, indexPath);
}

void CollectionView::touchCancelled()
{
    if (highlighted_.isNull())
        return;
    // The field is cleared before the delegate is told, so a callback that ends up here again
    // finds nothing to do.
    const IndexPath path = highlighted_;
    highlighted_ = {};
    if (auto it = visible_.find({ QString(), path }); it != visible_.end())
        std::static_pointer_cast<CollectionViewCell>(it->second.view)->setHighlighted(false);
    if (auto d = delegate())
        d->didUnhighlightItemAtIndexPath(*this, path);
}

void CollectionView::touchUpOnItem(const IndexPath& indexPath)
{
    TS_ASSERT_MAIN_THREAD();
    auto self = sharedFrom(this);
    // Read before touchCancelled() clears the field. A finger lifted over another item than it
    // went down on selects nothing.
    const bool wasHighlighted = highlighted_ == indexPath && !indexPath.isNull();
    touchCancelled();
    if (wasHighlighted)
        userSelect(indexPath);
}

void CollectionView::userSelect(const IndexPath& indexPath)
{
    auto d = delegate();
    // With multiple selection, a tap on a selected item turns it off, if the delegate agrees.
    if (allowsMultipleSelection_ && selected_.contains(indexPath)) {
        if (d && !d->shouldDeselectItemAtIndexPath(*this, indexPath))
            return;
        deselectItemAtIndexPath(indexPath, false);
        if (d)
            d->didDeselectItemAtIndexPath(*this, indexPath);
        return;
    }
    // Asked before the old selection is touched, so a refusal leaves it whole. In single
    // selection, a tap on the item already selected also comes this way and is reported as
    // selected again.
    if (d && !d->shouldSelectItemAtIndexPath(*this, indexPath))
        return;
    if (!allowsMultipleSelection_) {
        // Unlike selectItemAtIndexPath(), the user's choice reports each item it deselects to the
        // delegate.
        for (const auto& old : indexPathsForSelectedItems()) {
            if (old == indexPath)
                continue;
            deselectItemAtIndexPath(old, false);
            if (d)
                d->didDeselectItemAtIndexPath(*this, old);
        }
    }
    selected_.insert(indexPath);
    if (auto it = visible_.find({ QString(), indexPath }); it != visible_.end())
        std::static_pointer_cast<CollectionViewCell>(it->second.view)->setSelected(true);
    if (d)
        d->didSelectItemAtIndexPath(*this, indexPath);
}

void CollectionView::touchesBegan(const TouchSet& touches, const Event& event)
{
    ScrollView::touchesBegan(touches, event);
    // The first touch alone decides. Between items the path is null, which touchDownOnItem() takes
    // as no highlight.
    if (!touches.empty())
        touchDownOnItem(indexPathForItemAtPoint(touches.front()->locationInView(this)));
}

void CollectionView::touchesEnded(const TouchSet& touches, const Event& event)
{
    ScrollView::touchesEnded(touches, event);
    // The item is looked up again where the finger left, so content that moved under it counts as
    // another item.
    if (!touches.empty())
        touchUpOnItem(indexPathForItemAtPoint(touches.front()->locationInView(this)));
}

void CollectionView::touchesCancelled(const TouchSet& touches, const Event& event)
{
    ScrollView::touchesCancelled(touches, event);
    touchCancelled();
}

// Updates ---------------------------------------------------------------------------------------

IndexPathUpdate& CollectionView::openUpdate()
{
    if (!update_) {
        // The data source knows nothing of an item being carried: put it back first.
        cancelInteractiveMovement();
        // The counts have to be those from before the change: IndexPathUpdate starts from them,
        // and applyUpdate() later holds the result against the new ones.
        prepareLayoutIfNeeded();
        update_ = std::make_unique<IndexPathUpdate>(counts_);
        updateItems_.clear();
    }
    return *update_;
}

void CollectionView::noteUpdateItem(CollectionViewUpdateItem item)
{
    // Kept in the order of the calls and given to the layout as one list by applyUpdate().
    updateItems_.push_back(std::move(item));
}

void CollectionView::finishImplicitUpdate()
{
    // Outside a batch, each insert, delete, reload or move is an update of its own and is applied
    // at once, so the data source must already have changed when it is called. Inside one, the
    // depth is above zero and the update stays open.
    if (updateDepth_ == 0 && update_) {
        auto update = std::move(update_);
        loadCounts();
        applyUpdate(*update, {});
    }
}

void CollectionView::performBatchUpdates(
    const std::function<void()>& updates, std::function<void(bool)> completion)
{
    TS_ASSERT_MAIN_THREAD();
    auto self = sharedFrom(this);
    // Opened before the caller's block runs, since the block is where the data source usually
    // changes and the old counts must be captured first.
    openUpdate();
    ++updateDepth_;
    if (updates)
        updates();
    // Nested batches add to the same update; the outermost one applies it.
    if (--updateDepth_ > 0)
        return;
    // Moved out before the data source is asked, so a change made from one of its callbacks opens
    // a new update instead of adding to this one.
    auto update = std::move(update_);
    loadCounts();
    applyUpdate(*update, std::move(completion));
}

void CollectionView::insertItemsAtIndexPaths(const std::vector<IndexPath>& paths)
{
    openUpdate().insertRows(paths);
    // An item insert fills just the second path and a delete just the first, the places after and
    // before the update; a reload gives the same path for both, a move two different ones.
    for (const auto& p : paths)
        noteUpdateItem({ CollectionViewUpdateItem::Action::Insert, false, {}, p });
    finishImplicitUpdate();
}

void CollectionView::deleteItemsAtIndexPaths(const std::vector<IndexPath>& paths)
{
    openUpdate().deleteRows(paths);
    for (const auto& p : paths)
        noteUpdateItem({ CollectionViewUpdateItem::Action::Delete, false, p, {} });
    finishImplicitUpdate();
}

void CollectionView::reloadItemsAtIndexPaths(const std::vector<IndexPath>& paths)
{
    openUpdate().reloadRows(paths);
    for (const auto& p : paths)
        noteUpdateItem({ CollectionViewUpdateItem::Action::Reload, false, p, p });
    finishImplicitUpdate();
}

void CollectionView::moveItemAtIndexPath(const IndexPath& from, const IndexPath& to)
{
    openUpdate().moveRow(from, to);
    noteUpdateItem({ CollectionViewUpdateItem::Action::Move, false, from, to });
    finishImplicitUpdate();
}

void CollectionView::insertSections(const std::set<std::int32_t>& sections)
{
    openUpdate().insertSections(sections);
    // Section entries leave both paths null and carry section numbers instead, with -1 for the
    // side on which the section does not exist.
    for (auto s : sections)
        noteUpdateItem({ CollectionViewUpdateItem::Action::Insert, true, {}, {}, -1, s });
    finishImplicitUpdate();
}

void CollectionView::deleteSections(const std::set<std::int32_t>& sections)
{
    openUpdate().deleteSections(sections);
    for (auto s : sections)
        noteUpdateItem({ CollectionViewUpdateItem::Action::Delete, true, {}, {}, s, -1 });
    finishImplicitUpdate();
}

void CollectionView::reloadSections(const std::set<std::int32_t>& sections)
{
    openUpdate().reloadSections(sections);
    for (auto s : sections)
        noteUpdateItem({ CollectionViewUpdateItem::Action::Reload, true, {}, {}, s, s });
    finishImplicitUpdate();
}

void CollectionView::moveSection(std::int32_t from, std::int32_t to)
{
    openUpdate().moveSection(from, to);
    noteUpdateItem({ CollectionViewUpdateItem::Action::Move, true, {}, {}, from, to });
    finishImplicitUpdate();
}

void CollectionView::applyUpdate(IndexPathUpdate& update, std::function<void(bool)> completion)
{
    auto self = sharedFrom(this);
    // highlighted_ is not carried over to the new paths below, so the highlight ends while its
    // path is still the one the delegate knows.
    touchCancelled();
    QString reason;
    // Compares what the recorded changes should give with the counts just loaded.
    if (!update.prepare(counts_, &reason)) {
        // The platform stops the program here; showing what the data source now says is the
        // better answer.
        TS_ASSERTION_FAILURE(
            QStringLiteral("invalid collection view update: %1; reloading everything").arg(reason));
        reloadData();
        // An empty animation of no duration hands the completion to View::animate, as the animated
        // path does.
        if (completion)
            View::animate(
                0, [] {}, std::move(completion));
        return;
    }
    // Held so that the layout told of the update is also the one that gets
    // finalizeCollectionViewUpdates(), even if a callback sets another.
    auto layout = layout_;
    layout->invalidateLayout();
    // The layout learns the changes before it is prepared for the new items by the call further
    // down.
    layout->prepareForCollectionViewUpdates(updateItems_);
    updateItems_.clear();

    std::map<ElementKey, Element> kept;
    std::vector<std::pair<ElementKey, Element>> leaving;
    // Views stay with their items: with item 1 deleted, the view at item 2 is filed under 1 and is
    // not made again, while the view at item 1 has no new path and leaves.
    for (auto& [key, element] : visible_) {
        ElementKey to = key;
        if (key.isCell()) {
            to.path = update.newPath(key.path);
        } else {
            // A supplementary view keeps its item number and follows its section; it leaves when
            // the section does.
            const std::int32_t s = update.newSection(key.path.section());
            to.path = s < 0 ? IndexPath() : IndexPath::forItem(key.path.item(), s);
        }
        if (to.path.isNull())
            leaving.emplace_back(key, std::move(element));
        else
            kept[to] = std::move(element);
    }
    visible_ = std::move(kept);
    std::set<IndexPath> selected;
    // The selection follows its items in the same way. Those of deleted items drop out without a
    // call to the delegate.
    for (const auto& p : selected_)
        if (auto to = update.newPath(p); !to.isNull())
            selected.insert(to);
    selected_ = std::move(selected);
    // Prepared now, because the final and initial attributes asked for below depend on the new
    // arrangement.
    prepareLayoutIfNeeded();

    const bool animated = window() && View::areAnimationsEnabled();
    // Without a window, or with animations off, views leave at once and the layout is finalized as
    // soon as the new places are applied.
    if (!animated) {
        for (auto& [key, element] : leaving)
            retire(key, element);
        tile();
        layout->finalizeCollectionViewUpdates();
        if (completion)
            View::animate(
                0, [] {}, std::move(completion));
        return;
    }
    std::vector<std::pair<std::shared_ptr<CollectionReusableView>, QString>> leavingViews;
    // Does the work of retire() in two parts: the delegate is told now, but removal and pooling
    // wait for the completion, as the views must stay on screen while they animate away.
    for (auto& [key, element] : leaving) {
        if (auto d = delegate()) {
            if (key.isCell())
                d->didEndDisplayingCell(*this, static_cast<CollectionViewCell&>(*element.view), key.path);
            else
                d->didEndDisplayingSupplementaryView(*this, *element.view, key.kind, key.path);
        }
        leavingViews.emplace_back(element.view, key.kind);
    }
    // A running animation should not keep the collection view alive, so its completion holds a
    // weak pointer.
    std::weak_ptr<CollectionView> weakSelf = self;
    View::animate(
        kUpdateAnimationDuration, 0, ViewAnimationOptionBeginFromCurrentState,
        [&] {
            for (auto& [key, element] : leaving) {
                // Asked with the old path, which is the one the leaving view was shown under.
                LayoutAttributesPtr last = key.isCell()
                    ? layout->finalLayoutAttributesForDisappearingItemAtIndexPath(key.path)
                    : layout->finalLayoutAttributesForDisappearingSupplementaryElementOfKind(
                        key.kind, key.path);
                if (!last && element.attributes) {
                    // Without an answer from the layout, the view fades where it stands. The copy
                    // keeps the alpha change out of attributes that the layout may share.
                    last = element.attributes->copy();
                    last->setAlpha(0);
                }
                if (last)
                    apply(*element.view, *last);
                else
                    element.view->setAlpha(0);
            }
            // Makes tileOnce() start new views from their initial attributes. Set for this one
            // call, so views that scroll in later appear directly in place.
            animatingUpdate_ = true;
            tile();
            animatingUpdate_ = false;
        },
        [weakSelf, layout, leavingViews, completion = std::move(completion)](bool finished) {
            auto cv = weakSelf.lock();
            for (const auto& [view, kind] : leavingViews) {
                // Done even when the collection view is gone, as the views may still hang in a
                // superview.
                view->removeFromSuperview();
                // Undoes the fade and any leaving transform, so the view comes out of the pool
                // with a plain look.
                View::performWithoutAnimation([&] {
                    view->setAlpha(1);
                    view->setTransform(AffineTransform::identity());
                });
                if (cv)
                    cv->enqueue(view, kind);
            }
            // Called after the leaving views are gone, so the layout may drop what it kept for
            // this update.
            layout->finalizeCollectionViewUpdates();
            if (completion)
                completion(finished);
        });
}

// Interactive movement --------------------------------------------------------------------------

IndexPath CollectionView::dataSourceIndexPath(const IndexPath& displayed) const
{
    // The data source hears of a move when it ends, so until then displayed and stored paths
    // differ.
    if (movingFrom_.isNull() || displayed.isNull())
        return displayed;
    if (displayed == movingTo_)
        return movingFrom_;
    // Take the carried item out where it shows, and put it back where the data source has it.
    std::int32_t row = displayed.item();
    // With item 1 carried to 3, items 0 A, 1 B, 2 C, 3 D show as A C D B. Displayed 3 is the
    // carried item and gives 1; displayed 1 is C, not above 3 but at or above 1, so it gives 2;
    // displayed 4 goes down to 3 and up again to 4.
    if (displayed.section() == movingTo_.section() && row > movingTo_.item())
        --row;
    if (displayed.section() == movingFrom_.section() && row >= movingFrom_.item())
        ++row;
    return IndexPath::forItem(row, displayed.section());
}

bool CollectionView::beginInteractiveMovementForItemAtIndexPath(const IndexPath& indexPath)
{
    TS_ASSERT_MAIN_THREAD();
    auto ds = dataSource();
    // One item can be carried at a time, and the data source has to allow it.
    if (!movingFrom_.isNull() || !ds || indexPath.isNull() || !ds->canMoveItemAtIndexPath(*this, indexPath))
        return false;
    auto attributes = layoutAttributesForItemAtIndexPath(indexPath);
    if (!attributes)
        return false;
    touchCancelled();
    // movingFrom_ stays at the place the data source knows, while movingTo_ follows the place on
    // show. They start equal, so no path is translated yet.
    movingFrom_ = movingTo_ = indexPath;
    // Starting from the item's own centre keeps it from jumping before the first target position
    // arrives.
    movingPosition_ = attributes->center();
    setNeedsLayout();
    layoutIfNeeded();
    return true;
}

void CollectionView::moveCarriedItem(const IndexPath& to)
{
    // Built from the counts before they are adjusted, as the starting point of the move.
    IndexPathUpdate update(counts_);
    update.moveRow(movingTo_, to);
    // The data source still answers with the old counts, so they are adjusted by hand: carrying an
    // item from a section of 3 to one of 2 leaves 2 and 3. A move within one section changes
    // neither.
    if (to.section() != movingTo_.section()) {
        --counts_[std::size_t(movingTo_.section())];
        ++counts_[std::size_t(to.section())];
    }
    // Set before the update is applied, because tiling uses it to place the carried item and to
    // translate paths for the data source.
    movingTo_ = to;
    applyUpdate(update, {});
}

void CollectionView::updateInteractiveMovementTargetPosition(Point position)
{
    TS_ASSERT_MAIN_THREAD();
    if (movingTo_.isNull())
        return;
    movingPosition_ = position;
    IndexPath target = indexPathForItemAtPoint(position);
    if (!target.isNull() && target != movingTo_) {
        // The delegate may send the item elsewhere. It is given the path the carry began from, not
        // the one on show.
        if (auto d = delegate())
            target = d->targetIndexPathForMoveFromItemAtIndexPath(*this, movingFrom_, target);
        // The delegate's answer is checked as well: just a place now held by an item is accepted,
        // which keeps the section index used in moveCarriedItem() within the counts.
        if (!target.isNull() && target != movingTo_ && target.section() < numberOfSections()
            && target.item() < numberOfItemsInSection(target.section())) {
            moveCarriedItem(target);
            return;
        }
    }
    // The target did not change, so the carried view is simply placed at the new position.
    setNeedsLayout();
    layoutIfNeeded();
}

void CollectionView::endInteractiveMovement()
{
    TS_ASSERT_MAIN_THREAD();
    if (movingFrom_.isNull())
        return;
    auto self = sharedFrom(this);
    const IndexPath from = movingFrom_, to = movingTo_;
    // Cleared before the data source is told: from then on its own order is the one on show, and
    // paths must no longer be translated.
    movingFrom_ = movingTo_ = {};
    if (from != to) {
        if (auto ds = dataSource())
            ds->moveItemAtIndexPath(*this, from, to);
        const auto shown = counts_;
        loadCounts();
        // A move may not change the section counts beyond what was shown while carrying. If it
        // does, the shown paths cannot be relied on and everything is loaded anew.
        if (counts_ != shown) {
            TS_ASSERTION_FAILURE(QStringLiteral("the data source's counts changed with a move"));
            reloadData();
            return;
        }
    }
    // The carried item settles into its place.
    layout_->invalidateLayout();
    // The item's attributes now come from its ordinary place, so tiling in an animation block
    // slides it there from under the finger.
    if (window() && View::areAnimationsEnabled())
        View::animate(
            kUpdateAnimationDuration, 0, ViewAnimationOptionBeginFromCurrentState, [this] { tile(); });
    else
        tile();
}

void CollectionView::cancelInteractiveMovement()
{
    TS_ASSERT_MAIN_THREAD();
    if (movingFrom_.isNull())
        return;
    // Carried back while movingFrom_ is still set, so cells made on the way are asked for with
    // translated paths. The counts return to the data source's own, which is not told of anything.
    if (movingTo_ != movingFrom_)
        moveCarriedItem(movingFrom_);
    movingFrom_ = movingTo_ = {};
    layout_->invalidateLayout();
    // As at the end of a move, the view slides from the last finger position to its place.
    if (window() && View::areAnimationsEnabled())
        View::animate(
            kUpdateAnimationDuration, 0, ViewAnimationOptionBeginFromCurrentState, [this] { tile(); });
    else
        tile();
}

} // namespace platform
