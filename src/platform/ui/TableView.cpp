/*
 * Shows a long list with live views just for the rows, headers and footers in the visible bounds.
 * Changed metrics set needsReload_; loadData then asks the data source and delegate anew, rebuilds
 * the geometry in rows_ and raises generation_. tile, run by layout and by the queries for visible
 * views, brings the views in line with the bounds. Selection, highlight, delete confirmation and a
 * row drag are kept as index paths, so reloadData and applyUpdate must clear or translate them.
 * Row and section edits gather in update_ and are applied together when the outermost batch ends.
 */
#include "platform/ui/TableView.h"

#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/IndexPathUpdate.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/TableViewHeaderFooterView.h"
#include "platform/ui/TableViewIndex.h"
#include "platform/ui/TableViewRowData.h"
#include "platform/ui/Touch.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {

// The identifier under which the table keeps the header and footer views it makes for titles.
const QString kTitleHeaderFooterIdentifier = QStringLiteral("TableView.title");
// Cells waiting for reuse, per identifier: more than a screen's worth is never needed.
constexpr std::size_t kMaxReusableCells = 64;

// True for the animations that push a leaving cell off its place. With the others applyUpdate
// leaves the frame alone and only fades the cell.
bool isLeavingSlide(TableViewRowAnimation a)
{
    return a == TableViewRowAnimation::Top || a == TableViewRowAnimation::Bottom
        || a == TableViewRowAnimation::Left || a == TableViewRowAnimation::Right;
}

// Ties the handler set in the constructor to the target added in willMoveToWindow; both must name
// the same action.
constexpr GestureAction kSwiped { "swipedToDelete:" };

} // namespace

// The swipe to delete starts only on a row that can show the confirmation, and runs alongside the
// scroll view's pan (a sideways swipe moves the content a little, as on the platform).
class TableView::SwipeRules : public GestureRecognizerDelegate {
public:
    explicit SwipeRules(TableView* table)
        : table_(table)
    {
    }
    bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override
    {
        return table_->canSwipeToDelete(table_->indexPathForRowAtPoint(recognizer.locationInView(table_)));
    }
    bool shouldRecognizeSimultaneouslyWithGestureRecognizer(GestureRecognizer&, GestureRecognizer&) override
    {
        return true;
    }

private:
    // Raw, because a shared pointer back to the owner would form a cycle that keeps both alive.
    TableView* table_; // the table owns these rules
};

std::shared_ptr<TableView> TableView::create(const Rect& frame, TableViewStyle style)
{
    return std::make_shared<TableView>(frame, style);
}

TableView::TableView(const Rect& frame, TableViewStyle style)
    : ScrollView(frame)
    , style_(style)
    , sectionHeaderHeight_(
          style == TableViewStyle::Grouped ? kGroupedSectionHeaderHeight : kPlainSectionHeaderHeight)
    , sectionFooterHeight_(
          style == TableViewStyle::Grouped ? kGroupedSectionHeaderHeight : kPlainSectionHeaderHeight)
    , separatorColor_(defaultSeparatorColor())
    , rows_(std::make_unique<TableViewRowData>())
{
    setBackgroundColor(style == TableViewStyle::Grouped ? groupedBackgroundColor() : Color::white(1));
    setAlwaysBounceVertical(true);
    // Captures plain this, as no shared pointer to the table exists while its constructor runs.
    // The recognizer's target is added later for the same reason.
    handle(kSwiped, [this](GestureRecognizer& recognizer) {
        if (recognizer.state() == GestureRecognizerState::Ended)
            swipeToDeleteRow(indexPathForRowAtPoint(recognizer.locationInView(this)));
    });
    swipe_ = std::make_shared<SwipeGestureRecognizer>();
    swipe_->setDirection(SwipeDirectionLeft);
    swipeRules_ = std::make_shared<SwipeRules>(this);
    swipe_->setDelegate(swipeRules_);
    addGestureRecognizer(swipe_);
}

void TableView::willMoveToWindow(Window* newWindow)
{
    ScrollView::willMoveToWindow(newWindow);
    // The recognizer's target is the table, which is shared by now.
    if (newWindow && swipe_)
        swipe_->addTarget(sharedFrom(this), kSwiped);
}

// Refuses the scroll view's pan while the finger already drives something else, a dragged row or
// the section index. The base class decides about every other recognizer, and about the pan in the
// remaining cases.
bool TableView::gestureRecognizerShouldBegin(GestureRecognizerBase& recognizer)
{
    if (&recognizer == panGestureRecognizer().get()) {
        if (!reorderFrom_.isNull())
            return false;
        // A finger on the section index runs along it, not the content.
        if (index_ && index_->pointInside(panGestureRecognizer()->locationInView(index_.get()), nullptr))
            return false;
    }
    return ScrollView::gestureRecognizerShouldBegin(recognizer);
}

TableView::~TableView() = default;

Color TableView::groupedBackgroundColor()
{
    return Color::rgb(0.937f, 0.937f, 0.957f);
}

Color TableView::defaultSeparatorColor()
{
    return Color::rgb(0.78f, 0.78f, 0.8f);
}

// Only marks the geometry as stale. The data source is first asked at the next layout pass or by
// the first query that needs the rows, so several setters in a row cost a single load.
void TableView::setDataSource(const std::shared_ptr<TableViewDataSource>& dataSource)
{
    TS_ASSERT_MAIN_THREAD();
    dataSource_ = dataSource;
    needsReload_ = true;
    setNeedsLayout();
}

// The same object also serves as the scroll view's delegate. Heights may come from it, hence the
// reload.
void TableView::setDelegate(const std::shared_ptr<TableViewDelegate>& delegate)
{
    TS_ASSERT_MAIN_THREAD();
    delegate_ = delegate;
    ScrollView::setDelegate(delegate);
    needsReload_ = true;
    setNeedsLayout();
}

// Applies to the rows for which the delegate gives no height of its own.
void TableView::setRowHeight(float height)
{
    rowHeight_ = height;
    needsReload_ = true;
    setNeedsLayout();
}

void TableView::setSectionHeaderHeight(float height)
{
    sectionHeaderHeight_ = height;
    needsReload_ = true;
    setNeedsLayout();
}

void TableView::setSectionFooterHeight(float height)
{
    sectionFooterHeight_ = height;
    needsReload_ = true;
    setNeedsLayout();
}

// Separators take no part in the row heights, so the visible cells are configured again in place
// and nothing is reloaded. Cells made later read the new value in configureCell.
void TableView::setSeparatorStyle(TableViewCellSeparatorStyle style)
{
    separatorStyle_ = style;
    for (auto& [path, cell] : visibleCells_)
        configureCell(*cell, path);
}

void TableView::setSeparatorColor(const Color& color)
{
    separatorColor_ = color;
    for (auto& [path, cell] : visibleCells_)
        configureCell(*cell, path);
}

void TableView::setSeparatorInset(const EdgeInsets& insets)
{
    separatorInset_ = insets;
    for (auto& [path, cell] : visibleCells_)
        configureCell(*cell, path);
}

void TableView::setTableHeaderView(std::shared_ptr<View> view)
{
    if (tableHeaderView_)
        tableHeaderView_->removeFromSuperview();
    tableHeaderView_ = std::move(view);
    if (tableHeaderView_)
        addSubview(tableHeaderView_);
    // Everything below moves.
    needsReload_ = true;
    setNeedsLayout();
}

// The footer lies below all the rows. Unlike a new header it changes just the content height and
// moves no row, so no reload is needed.
void TableView::setTableFooterView(std::shared_ptr<View> view)
{
    if (tableFooterView_)
        tableFooterView_->removeFromSuperview();
    tableFooterView_ = std::move(view);
    if (tableFooterView_)
        addSubview(tableFooterView_);
    updateContentSize();
    setNeedsLayout();
}

void TableView::setBackgroundView(std::shared_ptr<View> view)
{
    if (backgroundView_)
        backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    // Index 0 puts it behind the other subviews. tileOnce gives it the frame of the bounds on each
    // pass, so it stays in place while the content scrolls.
    if (backgroundView_)
        insertSubview(backgroundView_, 0);
    setNeedsLayout();
}

// Reuse -----------------------------------------------------------------------------------------

void TableView::registerCell(const QString& identifier, CellMaker maker)
{
    // A second registration replaces the maker, but cells already waiting under the identifier
    // stay in the pool and are handed out first.
    cellMakers_[identifier] = std::move(maker);
}

// Takes the cell that was put away last. With an empty pool the registered maker is asked, and
// without a maker the answer is null, which leaves it to the caller to create a cell. A cell fresh
// from its maker skips the clean-up below.
std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(const QString& identifier)
{
    TS_ASSERT_MAIN_THREAD();
    auto it = reusableCells_.find(identifier);
    if (it == reusableCells_.end() || it->second.empty()) {
        if (auto maker = cellMakers_.find(identifier); maker != cellMakers_.end())
            return maker->second(identifier);
        return nullptr;
    }
    auto cell = std::move(it->second.back());
    it->second.pop_back();
    // The traces of the former row go first, so that prepareForReuse starts from a cell with no
    // highlight, selection or confirmation.
    cell->setHighlighted(false, false);
    cell->setSelected(false, false);
    cell->hideDeleteConfirmation();
    cell->prepareForReuse();
    return cell;
}

// The path plays no part in the choice. The difference from the variant above is that a null
// answer counts as a programming error here.
std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(
    const QString& identifier, const IndexPath& /*indexPath*/)
{
    auto cell = dequeueReusableCellWithIdentifier(identifier);
    TS_ASSERT(cell != nullptr, QStringLiteral("no cell is registered for the identifier"));
    return cell;
}

void TableView::registerHeaderFooterView(const QString& identifier, HeaderFooterMaker maker)
{
    headerFooterMakers_[identifier] = std::move(maker);
}

std::shared_ptr<TableViewHeaderFooterView> TableView::dequeueReusableHeaderFooterViewWithIdentifier(
    const QString& identifier)
{
    auto it = reusableHeaderFooters_.find(identifier);
    if (it == reusableHeaderFooters_.end() || it->second.empty()) {
        if (auto maker = headerFooterMakers_.find(identifier); maker != headerFooterMakers_.end())
            return maker->second(identifier);
        return nullptr;
    }
    auto view = std::move(it->second.back());
    it->second.pop_back();
    view->prepareForReuse();
    return view;
}

// A cell without an identifier could not be asked for again, so it is not kept and goes away with
// its last owner. The same happens to cells beyond the 64 waiting under one identifier.
void TableView::enqueue(const std::shared_ptr<TableViewCell>& cell)
{
    if (cell->reuseIdentifier().isEmpty())
        return;
    auto& pool = reusableCells_[cell->reuseIdentifier()];
    if (pool.size() < kMaxReusableCells)
        pool.push_back(cell);
}

// Loading ---------------------------------------------------------------------------------------

void TableView::reloadData()
{
    TS_ASSERT_MAIN_THREAD();
    // The callbacks below may release the last outside reference to the table; this one holds it
    // until the method returns.
    auto self = sharedFrom(this);
    // Done first, while the confirming cell can still be found in visibleCells_ and its path still
    // means the old row.
    hideDeleteConfirmation();
    // The map is emptied before the delegate hears about the cells. A callback that comes back
    // into the table then finds no half-retired entries, and can change the map without disturbing
    // the loop below.
    auto cells = std::move(visibleCells_);
    visibleCells_.clear();
    for (auto& [path, cell] : cells)
        retireCell(cell, path);
    for (auto* map : { &visibleHeaders_, &visibleFooters_ }) {
        for (auto& [section, entry] : *map)
            retireHeaderFooter(entry);
        map->clear();
    }
    selected_.clear();
    highlighted_ = {};
    // A row being dragged may no longer be there.
    reorderFrom_ = reorderTo_ = {};
    loadData();
    setNeedsLayout();
}

void TableView::loadDataIfNeeded()
{
    if (needsReload_)
        loadData();
}

// Asks for counts and heights from the first section to the last and rebuilds the geometry from
// nothing. Live cells are not touched here; callers must see to them, by retiring them or by
// tiling.
void TableView::loadData()
{
    // Cleared before the first callback, so that a query such as numberOfSections made from within
    // one does not start a second load. A request that a callback sets meanwhile survives for the
    // next pass.
    needsReload_ = false;
    // Tells a tiling pass in progress that the paths and rectangles it holds describe the rows of
    // an earlier load.
    ++generation_;
    auto ds = dataSource();
    auto d = delegate();
    // The sections stack up from the lower edge of the table header.
    rows_->reset(tableHeaderView_ ? tableHeaderView_->frame().height() : 0);
    const std::int32_t sections = ds ? std::max(0, ds->numberOfSectionsInTableView(*this)) : 0;
    for (std::int32_t s = 0; s < sections; ++s) {
        const std::int32_t count = std::max(0, ds->numberOfRowsInSection(*this, s));
        // Without an answer from the delegate, a title gets the table's header height; a section
        // without one gets nothing in the plain style and the gap between groups in the grouped.
        auto headerHeight = d ? d->heightForHeaderInSection(*this, s) : std::nullopt;
        // Only a missing answer leads here: a height of 0 from the delegate is an answer and stays
        // 0. Without one, an untitled section gets kGroupedSectionGap in the grouped style and 0
        // in the plain style.
        if (!headerHeight) {
            headerHeight = !ds->titleForHeaderInSection(*this, s).isEmpty()
                ? sectionHeaderHeight_
                : (style_ == TableViewStyle::Grouped ? kGroupedSectionGap : 0.0f);
        }
        rows_->addSection(*headerHeight);
        for (std::int32_t r = 0; r < count; ++r) {
            // Every row is asked about on each load, on screen or not, so the delegate's height
            // method has to be quick in long tables.
            const auto h = d ? d->heightForRowAtIndexPath(*this, IndexPath::forRow(r, s)) : std::nullopt;
            rows_->addRow(h.value_or(rowHeight_));
        }
        auto footerHeight = d ? d->heightForFooterInSection(*this, s) : std::nullopt;
        if (!footerHeight) {
            footerHeight = !ds->titleForFooterInSection(*this, s).isEmpty()
                ? sectionFooterHeight_
                : (style_ == TableViewStyle::Grouped ? kGroupedSectionGap : 0.0f);
        }
        rows_->endSection(*footerHeight);
    }
    updateContentSize();

    const QStringList titles = ds ? ds->sectionIndexTitlesForTableView(*this) : QStringList();
    // An index without titles is taken away. An existing one is kept and just gets the new titles,
    // so its callback is set only once, when it is made.
    if (titles.isEmpty() && index_) {
        index_->removeFromSuperview();
        index_.reset();
    } else if (!titles.isEmpty()) {
        if (!index_) {
            index_ = std::make_shared<TableViewIndex>();
            // The table owns the index and the index owns this callback; a strong reference would
            // close the circle and keep the table alive.
            std::weak_ptr<TableView> weakSelf = weakFrom(this);
            index_->setOnPick([weakSelf](std::int32_t i) {
                if (auto table = weakSelf.lock())
                    table->scrollToSectionIndexTitle(i);
            });
            addSubview(index_);
        }
        index_->setTitles(titles);
    }
}

// The data source says which section a title stands for, since titles and sections need not match
// one to one. An index outside the titles is ignored, and a section with a null rectangle leaves
// the offset alone.
void TableView::scrollToSectionIndexTitle(std::int32_t titleIndex)
{
    TS_ASSERT_MAIN_THREAD();
    auto ds = dataSource();
    if (!ds || !index_ || titleIndex < 0 || titleIndex >= index_->titles().size())
        return;
    const std::int32_t section
        = ds->sectionForSectionIndexTitle(*this, index_->titles()[titleIndex], titleIndex);
    const Rect r = rectForSection(section);
    if (r.isNull())
        return;
    // The inner max keeps the upper limit from falling below the lower one, for which std::clamp
    // has no defined result.
    const float y = std::clamp(r.minY() - contentInset().top, minimumContentOffset().y,
        std::max(minimumContentOffset().y, maximumContentOffset().y));
    setContentOffset(Point(bounds().minX(), y));
}

void TableView::updateContentSize()
{
    const float footer = tableFooterView_ ? tableFooterView_->frame().height() : 0;
    // The position of the rows' bottom already counts from the table header's height handed to
    // reset, so only the footer is added.
    setContentSize(Size(bounds().width(), rows_->bottom() + footer));
}

// The counts are those of the last load and not a fresh answer from the data source, so they agree
// with the geometry.
std::int32_t TableView::numberOfSections()
{
    loadDataIfNeeded();
    return rows_->numberOfSections();
}

std::int32_t TableView::numberOfRowsInSection(std::int32_t section)
{
    loadDataIfNeeded();
    return rows_->numberOfRows(section);
}

// Geometry --------------------------------------------------------------------------------------

Rect TableView::rectForSection(std::int32_t section)
{
    loadDataIfNeeded();
    return rows_->rectForSection(section, bounds().width());
}

Rect TableView::rectForHeaderInSection(std::int32_t section)
{
    loadDataIfNeeded();
    return rows_->rectForHeader(section, bounds().width());
}

Rect TableView::rectForFooterInSection(std::int32_t section)
{
    loadDataIfNeeded();
    return rows_->rectForFooter(section, bounds().width());
}

Rect TableView::rectForRowAtIndexPath(const IndexPath& indexPath)
{
    loadDataIfNeeded();
    return rows_->rectForRow(indexPath, bounds().width());
}

// The point is in content coordinates. Left of 0, or at the width and beyond, there is no row: in
// a table 320 wide an x of 319.5 can hit one and 320 cannot.
IndexPath TableView::indexPathForRowAtPoint(Point point)
{
    loadDataIfNeeded();
    if (point.x < 0 || point.x >= bounds().width())
        return {};
    return rows_->rowAt(point.y);
}

std::vector<IndexPath> TableView::indexPathsForRowsInRect(const Rect& rect)
{
    loadDataIfNeeded();
    if (rect.isNull() || rect.height() <= 0)
        return {};
    return rows_->rowsBetween(rect.minY(), rect.maxY());
}

// Tiles first, so the answer fits the current bounds even while a layout pass is pending. Asked
// from a callback during a pass, tile returns at once and the answer holds what has been placed so
// far.
std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells()
{
    tile();
    std::vector<std::shared_ptr<TableViewCell>> cells;
    cells.reserve(visibleCells_.size());
    for (const auto& [path, cell] : visibleCells_)
        cells.push_back(cell);
    return cells;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows()
{
    tile();
    std::vector<IndexPath> paths;
    paths.reserve(visibleCells_.size());
    for (const auto& [path, cell] : visibleCells_)
        paths.push_back(path);
    return paths;
}

// Null for a row outside the visible bounds, since the table keeps no cell for it. Callers must be
// ready for that even when the row exists.
std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(const IndexPath& indexPath)
{
    tile();
    auto it = visibleCells_.find(indexPath);
    return it == visibleCells_.end() ? nullptr : it->second;
}

// Compares by identity and does not tile, so it can run in the middle of a pass. A cell that has
// left the table gives a null path.
IndexPath TableView::indexPathForCell(const TableViewCell* cell) const
{
    for (const auto& [path, c] : visibleCells_)
        if (c.get() == cell)
            return path;
    return {};
}

// Also null for a section on screen that has neither a view from the delegate nor a title.
std::shared_ptr<View> TableView::headerViewForSection(std::int32_t section)
{
    tile();
    auto it = visibleHeaders_.find(section);
    return it == visibleHeaders_.end() ? nullptr : it->second.view;
}

std::shared_ptr<View> TableView::footerViewForSection(std::int32_t section)
{
    tile();
    auto it = visibleFooters_.find(section);
    return it == visibleFooters_.end() ? nullptr : it->second.view;
}

// Tiling ----------------------------------------------------------------------------------------

void TableView::setBounds(const Rect& bounds)
{
    // Read before the base class changes it, to tell a scroll from a resize. A moved origin needs
    // only another tiling pass, while a new width makes the heights stale as well.
    const Rect old = this->bounds();
    ScrollView::setBounds(bounds);
    if (old.origin != bounds.origin)
        setNeedsLayout();
    if (old.size.width != bounds.size.width)
        widthChanged();
}

void TableView::setFrame(const Rect& frame)
{
    const float width = bounds().width();
    ScrollView::setFrame(frame);
    if (bounds().width() != width)
        widthChanged();
}

void TableView::widthChanged()
{
    // Heights often follow the width (text that wraps): they are asked again.
    needsReload_ = true;
    // Pairs the new width with the old heights for the moment; the load in the next pass sets the
    // size again.
    updateContentSize();
    setNeedsLayout();
}

void TableView::layoutSubviews()
{
    ScrollView::layoutSubviews();
    tile();
}

void TableView::tile()
{
    TS_ASSERT_MAIN_THREAD();
    // Callbacks of the running pass may ask for visible cells and so arrive here again. A nested
    // pass would alter the maps that the outer one is walking through.
    if (tiling_)
        return;
    auto self = sharedFrom(this);
    // A data source or delegate that reloads the table from a callback of this pass (a will-display
    // that loads more rows) makes the pass start again over the new rows; a second such reload
    // waits for the next layout pass.
    for (int attempt = 0; attempt < 2; ++attempt) {
        tiling_ = true;
        const bool done = tileOnce();
        tiling_ = false;
        if (done)
            return;
    }
    setNeedsLayout();
}

// One pass over the visible area: cells that left are retired, those present are placed, missing
// ones are made, and headers, footers and the index follow on top. Answers false once a callback
// has reloaded the table, because the paths in hand are then out of date.
bool TableView::tileOnce()
{
    loadDataIfNeeded();
    // Taken after the load above, which raises the number itself. Taken earlier, it would make
    // that load look like a reload from a callback.
    const std::uint64_t generation = generation_;
    const Rect visible = bounds();
    const float width = visible.width();
    if (backgroundView_)
        backgroundView_->setFrame(visible);

    const auto paths = rows_->rowsBetween(visible.minY(), visible.maxY());
    // Collected first and retired after the loop, as retiring calls the delegate, and a change to
    // visibleCells_ from there could invalidate the iterator.
    std::vector<std::pair<IndexPath, std::shared_ptr<TableViewCell>>> leaving;
    for (auto it = visibleCells_.begin(); it != visibleCells_.end();) {
        // The search relies on the paths being sorted. The dragged row keeps its cell even when
        // its own place is out of sight, because the cell follows the finger.
        if (!std::binary_search(paths.begin(), paths.end(), it->first) && it->first != reorderFrom_) {
            leaving.emplace_back(it->first, std::move(it->second));
            it = visibleCells_.erase(it);
        } else {
            ++it;
        }
    }
    // Every leaving row is put away, also when a callback reloads the table meanwhile.
    for (auto& [path, cell] : leaving)
        retireCell(cell, path);
    if (generation_ != generation)
        return false;
    for (const auto& path : paths) {
        // placeCellsAfterReorder gives the dragged cell its frame.
        if (path == reorderFrom_ && visibleCells_.contains(path))
            continue;
        const Rect rect = rows_->rectForRow(path, width);
        auto it = visibleCells_.find(path);
        if (it != visibleCells_.end()) {
            // When the pass runs inside an update's animation, this is the change that makes the
            // staying rows slide.
            it->second->setFrame(rect);
            continue;
        }
        makeCell(path, rect);
        if (generation_ != generation)
            return false;
    }
    // The loop above has put the cells at their resting places, so the shifts of a drag have to be
    // applied again on every pass.
    if (!reorderFrom_.isNull())
        placeCellsAfterReorder();
    if (!placeHeadersAndFooters(visible, generation))
        return false;
    layoutTableHeaderAndFooter();
    // Comes last, so that the index lies above the cells and headers added in this pass. Its frame
    // follows the bounds and so stays at the right edge during scrolling. With bounds 480 high and
    // insets of 64 and 49 it is 367 high.
    if (index_) {
        const EdgeInsets in = contentInset();
        index_->setFrame(Rect(visible.maxX() - TableViewIndex::kWidth, visible.minY() + in.top,
            TableViewIndex::kWidth, std::max(0.0f, visible.height() - in.top - in.bottom)));
        bringSubviewToFront(index_.get());
    }
    return true;
}

// Obtains a cell from the data source, brings it to the table's current state and enters it among
// the subviews and in visibleCells_. Both the data source and the delegate are called here, so the
// caller must compare generation_ afterwards.
std::shared_ptr<TableViewCell> TableView::makeCell(const IndexPath& path, const Rect& rect)
{
    auto ds = dataSource();
    // The data source makes and fills the cell outside any animation the table runs: a new cell
    // starts from its final look, and a view's constructor may not animate.
    std::shared_ptr<TableViewCell> cell;
    if (ds)
        View::performWithoutAnimation([&] { cell = ds->cellForRowAtIndexPath(*this, path); });
    if (!cell) {
        // The platform would stop here; an empty row keeps the table usable.
        TS_ASSERTION_FAILURE(QStringLiteral("the table view's data source answered no cell"));
        cell = TableViewCell::create();
    }
    // In its place before the delegate sees it; a row that arrives in an animated update fades in.
    const bool appearing
        = appearingRows_.contains(path) && appearingAnimation_ != TableViewRowAnimation::None;
    View::performWithoutAnimation([&] {
        // Runs after the data source has filled the cell, so the table's separators, editing
        // state, selection and highlight replace what was set there.
        configureCell(*cell, path);
        cell->setSelected(selected_.contains(path), false);
        cell->setHighlighted(highlighted_ == path, false);
        cell->setFrame(rect);
        cell->setAlpha(appearing ? 0 : 1);
    });
    // Outside the block above on purpose of the fade: when an update's animation is running this
    // pass, the step from 0 to 1 is what it animates.
    if (appearing)
        cell->setAlpha(1);
    if (auto d = delegate())
        d->willDisplayCell(*this, *cell, path);
    // Below the headers and footers, which float over the rows in the plain style.
    View* firstOverlay = nullptr;
    // Goes from back to front and stops at the first subview that is neither a cell nor the
    // table's header, footer or background. That may be a section header, the index or a view
    // added from outside, and the new cell goes below it.
    for (const auto& sv : subviews()) {
        if (sv.get() == tableHeaderView_.get() || sv.get() == tableFooterView_.get()
            || dynamic_cast<TableViewCell*>(sv.get()) || sv.get() == backgroundView_.get())
            continue;
        firstOverlay = sv.get();
        break;
    }
    if (firstOverlay)
        insertSubviewBelow(cell, firstOverlay);
    else
        addSubview(cell);
    // Entered only now, so a lookup by path from willDisplayCell does not find this cell yet; the
    // delegate has to use the one it is handed.
    visibleCells_[path] = cell;
    return cell;
}

// Sets what the table and its delegate decide about a cell, as opposed to its content. It runs for
// new cells and again for the visible ones when separators or editing change, so it must give the
// same result when repeated. Size and place are left to tiling.
void TableView::configureCell(TableViewCell& cell, const IndexPath& path)
{
    cell.setSeparatorLook(separatorStyle_ == TableViewCellSeparatorStyle::None, separatorColor_);
    cell.setSeparatorInset(separatorInset_);
    auto ds = dataSource();
    auto d = delegate();
    if (d)
        cell.setIndentationLevel(d->indentationLevelForRowAtIndexPath(*this, path));
    const bool editable = ds && ds->canEditRowAtIndexPath(*this, path);
    // A row that may not be edited gets None. An editable one gets the delegate's choice, or
    // Delete when there is no delegate.
    cell.setEditingStyle(editable && d ? d->editingStyleForRowAtIndexPath(*this, path)
            : editable                 ? TableViewCellEditingStyle::Delete
                                       : TableViewCellEditingStyle::None);
    if (d)
        cell.setShouldIndentWhileEditing(d->shouldIndentWhileEditingRowAtIndexPath(*this, path));
    // The data source must both implement moving and allow it for this row.
    // beginReorderingRowAtIndexPath checks the same conditions again when the control is touched.
    cell.setShowsReorderControl(
        editing_ && ds && ds->implementsMoveRow() && ds->canMoveRowAtIndexPath(*this, path));
    cell.setEditing(editing_, false);
}

// The delegate is told while the cell is still in place, and the cell is pooled last. A dequeue
// made from the callback therefore cannot hand out a cell that is still on display.
void TableView::retireCell(const std::shared_ptr<TableViewCell>& cell, const IndexPath& path)
{
    if (auto d = delegate())
        d->didEndDisplayingCell(*this, *cell, path);
    cell->removeFromSuperview();
    enqueue(cell);
}

// Only the views the table made for titles return to the pool; those from the delegate are just
// let go. An entry without a view stands for a section that has none.
void TableView::retireHeaderFooter(HeaderFooter& entry)
{
    if (!entry.view)
        return;
    entry.view->removeFromSuperview();
    if (entry.ownView) {
        // The cast holds because makeHeaderFooter sets ownView only for views it obtained as this
        // type.
        auto own = std::static_pointer_cast<TableViewHeaderFooterView>(entry.view);
        auto& pool = reusableHeaderFooters_[own->reuseIdentifier()];
        if (pool.size() < kMaxReusableCells)
            pool.push_back(own);
    }
    entry.view.reset();
}

// The delegate's view comes first, then a view for the data source's title, and null when there is
// neither. ownView records which of the two it was, for the time the view is retired.
std::shared_ptr<View> TableView::makeHeaderFooter(std::int32_t section, bool header, bool& ownView)
{
    ownView = false;
    auto d = delegate();
    std::shared_ptr<View> view;
    if (d)
        View::performWithoutAnimation([&] {
            view = header ? d->viewForHeaderInSection(*this, section)
                          : d->viewForFooterInSection(*this, section);
        });
    if (!view) {
        auto ds = dataSource();
        const QString title = !ds ? QString()
            : header              ? ds->titleForHeaderInSection(*this, section)
                                  : ds->titleForFooterInSection(*this, section);
        if (title.isEmpty())
            return nullptr;
        std::shared_ptr<TableViewHeaderFooterView> own;
        View::performWithoutAnimation([&] {
            own = dequeueReusableHeaderFooterViewWithIdentifier(kTitleHeaderFooterIdentifier);
            if (!own)
                own = TableViewHeaderFooterView::create(kTitleHeaderFooterIdentifier);
            own->setGroupedStyle(style_ == TableViewStyle::Grouped);
            own->textLabel()->setText(title);
        });
        view = own;
        ownView = true;
    }
    // The view has no final frame yet: unlike a cell, a header or footer is placed only after the
    // delegate has seen it.
    if (d) {
        if (header)
            d->willDisplayHeaderView(*this, *view, section);
        else
            d->willDisplayFooterView(*this, *view, section);
    }
    return view;
}

// Handles the headers and then the footers, in the same steps: work out the places, retire what is
// no longer wanted, make what is missing. Answers false when making a view led to a reload, as
// tileOnce does.
bool TableView::placeHeadersAndFooters(const Rect& visible, std::uint64_t generation)
{
    const float width = visible.width();
    const auto sections = rows_->sectionsBetween(visible.minY(), visible.maxY());
    const bool plain = style_ == TableViewStyle::Plain;
    for (bool header : { true, false }) {
        // Where each header (footer) on screen goes.
        std::map<std::int32_t, Rect> wanted;
        for (std::int32_t s : sections) {
            Rect r = header ? rows_->rectForHeader(s, width) : rows_->rectForFooter(s, width);
            // A section whose header has no height has no header, and the delegate is not asked
            // for a view.
            if (r.height() <= 0)
                continue;
            if (plain) {
                // The plain style pins the header of the section at the top to the top edge, and
                // the footer of the section at the bottom to the bottom edge, within the section.
                const Rect section = rows_->rectForSection(s, width);
                if (header) {
                    // Take a section from 100 to 500 with a header 30 high. With the top edge at
                    // 300 the header sits at 300. At 490 it is held at 500 − 30 = 470, so the end
                    // of the section pushes it out of view.
                    const float top = visible.minY() + contentInset().top;
                    r.origin.y = std::clamp(top, r.minY(), std::max(r.minY(), section.maxY() - r.height()));
                } else {
                    // The mirror case: in a section from 100 to 500 a footer 20 high rests at 480.
                    // With the bottom edge at 300 it sits at 280. With the edge at 110 it would be
                    // at 90, and the start of the section holds it at 100.
                    const float bottom = visible.maxY() - contentInset().bottom;
                    r.origin.y
                        = std::clamp(bottom - r.height(), std::min(r.minY(), section.minY()), r.minY());
                }
            }
            // Tested after pinning, because a pinned header can be visible while its resting place
            // is not.
            if (r.intersects(visible))
                wanted.emplace(s, r);
        }
        auto& map = header ? visibleHeaders_ : visibleFooters_;
        for (auto it = map.begin(); it != map.end();) {
            if (!wanted.contains(it->first)) {
                retireHeaderFooter(it->second);
                it = map.erase(it);
            } else {
                ++it;
            }
        }
        for (const auto& [s, r] : wanted) {
            auto it = map.find(s);
            if (it == map.end()) {
                HeaderFooter entry;
                entry.view = makeHeaderFooter(s, header, entry.ownView);
                // The entry is not in the map yet and its view not among the subviews, so both are
                // simply dropped.
                if (generation_ != generation)
                    return false;
                // Stored even without a view, so that the delegate and the data source are not
                // asked again on every pass while the section stays on screen.
                it = map.emplace(s, std::move(entry)).first;
                if (it->second.view) {
                    // A new header starts in its place, also inside an update's animation.
                    View::performWithoutAnimation([&] { it->second.view->setFrame(r); });
                    addSubview(it->second.view);
                }
            }
            if (it->second.view) {
                // Set on every pass: pinned views move as the content scrolls. Bringing them to
                // the front keeps them above cells made in this pass.
                it->second.view->setFrame(r);
                bringSubviewToFront(it->second.view.get());
            }
        }
    }
    return true;
}

// Position and width are the table's, the height stays the view's own. A header whose height
// changes later does not move the rows until the next load, as the geometry reads that height only
// there.
void TableView::layoutTableHeaderAndFooter()
{
    const float width = bounds().width();
    if (tableHeaderView_) {
        const Rect f = tableHeaderView_->frame();
        tableHeaderView_->setFrame(Rect(0, 0, width, f.height()));
    }
    if (tableFooterView_) {
        const Rect f = tableFooterView_->frame();
        tableFooterView_->setFrame(Rect(0, rows_->bottom(), width, f.height()));
    }
}

// Scrolling -------------------------------------------------------------------------------------

void TableView::scrollToRowAtIndexPath(
    const IndexPath& indexPath, TableViewScrollPosition position, bool animated)
{
    TS_ASSERT_MAIN_THREAD();
    // This also loads stale data, so the rectangle belongs to the current rows.
    const Rect row = rectForRowAtIndexPath(indexPath);
    if (row.isNull()) {
        TS_ASSERTION_FAILURE(QStringLiteral("scrolling to a row the table does not have"));
        return;
    }
    const Rect b = bounds();
    const EdgeInsets inset = contentInset();
    // A pinned plain header covers the top of the visible area.
    float headerCover = 0;
    // In the grouped style headers scroll along with their sections and cover nothing.
    if (style_ == TableViewStyle::Plain)
        headerCover = rows_->rectForHeader(indexPath.section(), b.width()).height();
    const float visibleTop = b.minY() + inset.top + headerCover;
    const float visibleBottom = b.maxY() - inset.bottom;
    float y = b.minY();
    switch (position) {
    // Puts the row just below the inset and the pinned header. A row at 1000 with a top inset of
    // 64 and a header of 22 gives an offset of 914.
    case TableViewScrollPosition::Top:
        y = row.minY() - inset.top - headerCover;
        break;
    // Centres the row between the insets. With bounds 480 high, a top inset of 64 and none at the
    // bottom, a row centred on 1000 gives 1000 − 272 = 728; the free area then runs from 792 to
    // 1208, around 1000.
    case TableViewScrollPosition::Middle:
        y = row.midY() - (b.height() + inset.top - inset.bottom) / 2;
        break;
    case TableViewScrollPosition::Bottom:
        y = row.maxY() - b.height() + inset.bottom;
        break;
    // Scrolls no further than needed, and not at all for a row in full view. A row that sticks out
    // at both ends is aligned by its top, since that test comes first.
    case TableViewScrollPosition::None:
        if (row.minY() < visibleTop)
            y = row.minY() - inset.top - headerCover;
        else if (row.maxY() > visibleBottom)
            y = row.maxY() - b.height() + inset.bottom;
        break;
    }
    // Rows near either end of the content may be unable to reach the asked position; the limit of
    // the scroll range then wins.
    y = std::clamp(y, minimumContentOffset().y, std::max(minimumContentOffset().y, maximumContentOffset().y));
    setContentOffset(Point(b.minX(), y), animated);
}

void TableView::scrollToNearestSelectedRow(TableViewScrollPosition position, bool animated)
{
    const auto path = indexPathForSelectedRow();
    if (!path.isNull())
        scrollToRowAtIndexPath(path, position, animated);
}

// Selection -------------------------------------------------------------------------------------

IndexPath TableView::indexPathForSelectedRow() const
{
    // With several rows selected this is the first in path order, not the one selected last.
    return selected_.empty() ? IndexPath() : *selected_.begin();
}

std::vector<IndexPath> TableView::indexPathsForSelectedRows() const
{
    return std::vector<IndexPath>(selected_.begin(), selected_.end());
}

// Selection from code: the delegate gets none of the select and deselect calls that userSelect
// makes. In single selection the other rows are deselected first, even when the new path turns out
// not to exist.
void TableView::selectRowAtIndexPath(
    const IndexPath& indexPath, bool animated, TableViewScrollPosition position)
{
    TS_ASSERT_MAIN_THREAD();
    loadDataIfNeeded();
    if (!allowsMultipleSelection_) {
        // Walks a copy, because deselecting erases from the set.
        for (const auto& old : std::vector<IndexPath>(selected_.begin(), selected_.end()))
            if (old != indexPath)
                deselectRowAtIndexPath(old, animated);
    }
    // A null path only clears the selection.
    if (indexPath.isNull() || !rows_->contains(indexPath))
        return;
    // For a row out of sight this is all that happens; makeCell reads the set when the row comes
    // into view.
    selected_.insert(indexPath);
    if (auto it = visibleCells_.find(indexPath); it != visibleCells_.end())
        it->second->setSelected(true, animated);
    if (position != TableViewScrollPosition::None)
        scrollToRowAtIndexPath(indexPath, position, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath& indexPath, bool animated)
{
    TS_ASSERT_MAIN_THREAD();
    if (!selected_.erase(indexPath))
        return;
    if (auto it = visibleCells_.find(indexPath); it != visibleCells_.end())
        it->second->setSelected(false, animated);
}

void TableView::touchDownOnRow(const IndexPath& indexPath)
{
    TS_ASSERT_MAIN_THREAD();
    auto self = sharedFrom(this);
    // Ends a highlight that is still standing, so that at most one row has it.
    touchCancelled();
    if (indexPath.isNull() || !allowsSelection_ || (editing_ && !allowsSelectionDuringEditing_))
        return;
    auto d = delegate();
    // A refusal also rules out selection by this touch, since touchUpOnRow selects only a row that
    // was highlighted.
    if (d && !d->shouldHighlightRowAtIndexPath(*this, indexPath))
        return;
    // Set before the cell is looked up: the lookup may tile, and a cell made there takes its
    // highlight from this field.
    highlighted_ = indexPath;
    if (auto cell = cellForRowAtIndexPath(indexPath))
        cell->setHighlighted(true, false);
    if (d)
        d->didHighlightRowAtIndexPath(*this, indexPath);
}

void TableView::touchCancelled()
{
    if (highlighted_.isNull())
        return;
    // Copied and cleared before the delegate is called, so a callback that leads back here finds
    // nothing left to do.
    const IndexPath path = highlighted_;
    highlighted_ = {};
    if (auto it = visibleCells_.find(path); it != visibleCells_.end())
        it->second->setHighlighted(false, false);
    if (auto d = delegate())
        d->didUnhighlightRowAtIndexPath(*this, path);
}

void TableView::touchUpOnRow(const IndexPath& indexPath)
{
    TS_ASSERT_MAIN_THREAD();
    auto self = sharedFrom(this);
    // Must be read before touchCancelled clears the highlight. A finger that slid to another row
    // before lifting selects neither.
    const bool wasHighlighted = highlighted_ == indexPath && !indexPath.isNull();
    touchCancelled();
    // A finger that lifts on a row with a delete confirmation only puts the confirmation away.
    if (!deleteConfirmationRow_.isNull()) {
        hideDeleteConfirmation();
        return;
    }
    if (wasHighlighted)
        userSelect(indexPath);
}

// Selection by touch. The delegate is asked first and may name another row or refuse with a null
// path; afterwards it is told what was done. With multiple selection, a tap on a selected row
// deselects it and ends there.
void TableView::userSelect(const IndexPath& indexPath)
{
    auto d = delegate();
    if (allowsMultipleSelection_ && selected_.contains(indexPath)) {
        const IndexPath target = d ? d->willDeselectRowAtIndexPath(*this, indexPath) : indexPath;
        if (target.isNull())
            return;
        deselectRowAtIndexPath(target, false);
        if (d)
            d->didDeselectRowAtIndexPath(*this, target);
        return;
    }
    const IndexPath target = d ? d->willSelectRowAtIndexPath(*this, indexPath) : indexPath;
    // The delegate may answer a path the table does not have, so its answer is checked as well.
    if (target.isNull() || !rows_->contains(target))
        return;
    if (!allowsMultipleSelection_) {
        // A copy again, as both the deselection and the delegate's callbacks may change the set.
        for (const auto& old : std::vector<IndexPath>(selected_.begin(), selected_.end())) {
            if (old == target)
                continue;
            // A null answer leaves the old row selected next to the new one, so the set can hold
            // several paths in single selection too.
            const IndexPath other = d ? d->willDeselectRowAtIndexPath(*this, old) : old;
            if (other.isNull())
                continue;
            deselectRowAtIndexPath(other, false);
            if (d)
                d->didDeselectRowAtIndexPath(*this, other);
        }
    }
    // The set and the cell are up to date before the delegate hears of it, so it can read the
    // selection or deselect the row right there.
    selected_.insert(target);
    if (auto it = visibleCells_.find(target); it != visibleCells_.end())
        it->second->setSelected(true, false);
    if (d)
        d->didSelectRowAtIndexPath(*this, target);
}

// Settles what the finger drives until it lifts: the editing control, a drag of the row, or the
// row itself. Only the first touch is considered. The two controls are looked at in editing mode
// alone, in the cell's own coordinates.
void TableView::touchesBegan(const TouchSet& touches, const Event& event)
{
    ScrollView::touchesBegan(touches, event);
    if (touches.empty())
        return;
    const Point p = touches.front()->locationInView(this);
    touchRow_ = indexPathForRowAtPoint(p);
    touchMode_ = TouchMode::Row;
    if (editing_ && !touchRow_.isNull()) {
        if (auto cell = cellForRowAtIndexPath(touchRow_)) {
            const Point local = cell->convertPointFromView(p, this);
            if (cell->editingControlRect().contains(local)) {
                touchMode_ = TouchMode::EditingControl;
                return;
            }
            // Starting the drag can be refused, for instance for a row that may not move; the
            // touch then counts as an ordinary one on the row.
            if (cell->reorderControlRect().contains(local) && beginReorderingRowAtIndexPath(touchRow_)) {
                touchMode_ = TouchMode::Reorder;
                return;
            }
        }
    }
    touchDownOnRow(touchRow_);
}

void TableView::touchesMoved(const TouchSet& touches, const Event& event)
{
    ScrollView::touchesMoved(touches, event);
    if (touchMode_ == TouchMode::Reorder && !touches.empty())
        updateReordering(touches.front()->locationInView(this));
}

void TableView::touchesEnded(const TouchSet& touches, const Event& event)
{
    ScrollView::touchesEnded(touches, event);
    if (touches.empty())
        return;
    // Reset before anything is carried out, since the actions below call the delegate and the data
    // source.
    const TouchMode mode = std::exchange(touchMode_, TouchMode::None);
    const IndexPath at = indexPathForRowAtPoint(touches.front()->locationInView(this));
    switch (mode) {
    case TouchMode::EditingControl:
        // Lifting on another row abandons the tap. Anywhere within the same row counts, not just
        // the control.
        if (at == touchRow_)
            tapEditingControlOfRow(at);
        break;
    case TouchMode::Reorder:
        // The row goes to the last target found during the moves, not to the row under the lifting
        // finger.
        endReordering();
        break;
    case TouchMode::Row:
        touchUpOnRow(at);
        break;
    case TouchMode::None:
        break;
    }
}

void TableView::touchesCancelled(const TouchSet& touches, const Event& event)
{
    ScrollView::touchesCancelled(touches, event);
    // A cancelled drag ends like a lifted one, with the row at its last target.
    if (std::exchange(touchMode_, TouchMode::None) == TouchMode::Reorder)
        endReordering();
    touchCancelled();
}

// Editing ---------------------------------------------------------------------------------------

void TableView::setEditing(bool editing, bool animated)
{
    TS_ASSERT_MAIN_THREAD();
    if (editing_ == editing)
        return;
    // Comes before the switch of mode, so that the confirmation of the old mode is gone when the
    // cells are configured.
    hideDeleteConfirmation();
    editing_ = editing;
    for (auto& [path, cell] : visibleCells_) {
        // configureCell reads editing_, which is why the field is assigned before this loop.
        configureCell(*cell, path);
        cell->setEditing(editing, false);
    }
    // Laying the cells out inside the block lets their move to the new mode be animated. Without a
    // window there is nothing to animate.
    if (animated && window()) {
        View::animate(TableViewCell::kStateAnimationDuration, [this] {
            for (auto& [path, cell] : visibleCells_)
                cell->layoutIfNeeded();
        });
    }
}

// Swiping works outside editing mode only, on a row that the data source lets be edited and can
// commit. Without a delegate the style counts as Delete, as in configureCell. The question is put
// before the gesture begins and again when it has ended.
bool TableView::canSwipeToDelete(const IndexPath& indexPath)
{
    auto ds = dataSource();
    if (editing_ || !ds || !ds->implementsCommitEditingStyle() || !rows_->contains(indexPath)
        || !ds->canEditRowAtIndexPath(*this, indexPath))
        return false;
    auto d = delegate();
    return !d || d->editingStyleForRowAtIndexPath(*this, indexPath) == TableViewCellEditingStyle::Delete;
}

bool TableView::swipeToDeleteRow(const IndexPath& indexPath)
{
    TS_ASSERT_MAIN_THREAD();
    auto self = sharedFrom(this);
    if (!canSwipeToDelete(indexPath))
        return false;
    return showDeleteConfirmation(indexPath);
}

// An insertion is committed at once, while a deletion first asks for confirmation. A second tap on
// the same control takes the confirmation away.
void TableView::tapEditingControlOfRow(const IndexPath& indexPath)
{
    TS_ASSERT_MAIN_THREAD();
    auto self = sharedFrom(this);
    auto ds = dataSource();
    auto cell = cellForRowAtIndexPath(indexPath);
    if (!editing_ || !ds || !ds->implementsCommitEditingStyle() || !cell)
        return;
    switch (cell->editingStyle()) {
    case TableViewCellEditingStyle::Delete:
        if (deleteConfirmationRow_ == indexPath)
            hideDeleteConfirmation();
        else
            showDeleteConfirmation(indexPath);
        break;
    case TableViewCellEditingStyle::Insert:
        ds->commitEditingStyle(*this, TableViewCellEditingStyle::Insert, indexPath);
        break;
    case TableViewCellEditingStyle::None:
        break;
    }
}

bool TableView::showDeleteConfirmation(const IndexPath& indexPath)
{
    // Keeps to one confirmation at a time, and ends the editing of the former row before that of
    // the new one begins.
    hideDeleteConfirmation();
    auto cell = cellForRowAtIndexPath(indexPath);
    if (!cell)
        return false;
    auto d = delegate();
    if (d)
        d->willBeginEditingRowAtIndexPath(*this, indexPath);
    QString title = d ? d->titleForDeleteConfirmationButtonForRowAtIndexPath(*this, indexPath) : QString();
    // A null title asks for the default. An empty string that is not null counts as an answer and
    // is used as it stands.
    if (title.isNull())
        title = QStringLiteral("Delete");
    deleteConfirmationRow_ = indexPath;
    // Both references are weak, because the cell keeps this handler and would otherwise keep
    // itself alive. The path is looked up when the button is pressed, so the deletion concerns the
    // row the cell shows then, not the one it showed when the confirmation appeared.
    std::weak_ptr<TableView> weakSelf = sharedFrom(this);
    std::weak_ptr<TableViewCell> weakCell = cell;
    cell->showDeleteConfirmation(title, [weakSelf, weakCell] {
        auto table = weakSelf.lock();
        auto c = weakCell.lock();
        if (!table || !c)
            return;
        const IndexPath path = table->indexPathForCell(c.get());
        if (!path.isNull())
            table->commitDeleteOfRow(path);
    });
    cell->layoutIfNeeded();
    return true;
}

void TableView::commitDeleteOfRow(const IndexPath& indexPath)
{
    TS_ASSERT_MAIN_THREAD();
    auto self = sharedFrom(this);
    auto ds = dataSource();
    if (!ds || !ds->implementsCommitEditingStyle() || !rows_->contains(indexPath))
        return;
    const bool confirming = deleteConfirmationRow_ == indexPath;
    if (confirming) {
        if (auto it = visibleCells_.find(indexPath); it != visibleCells_.end())
            it->second->hideDeleteConfirmation();
        // Cleared before the commit. The data source may delete the row in that call, and
        // applyUpdate would then hide the confirmation itself and report the end of editing, which
        // is reported again below.
        deleteConfirmationRow_ = {};
    }
    ds->commitEditingStyle(*this, TableViewCellEditingStyle::Delete, indexPath);
    // Reported after the commit with the path from before it, which may by then belong to another
    // row or to none.
    if (confirming)
        if (auto d = delegate())
            d->didEndEditingRowAtIndexPath(*this, indexPath);
}

void TableView::hideDeleteConfirmation()
{
    if (deleteConfirmationRow_.isNull())
        return;
    const IndexPath path = deleteConfirmationRow_;
    deleteConfirmationRow_ = {};
    // The cell may have scrolled away and been retired; the delegate is told in any case.
    if (auto it = visibleCells_.find(path); it != visibleCells_.end())
        it->second->hideDeleteConfirmation();
    if (auto d = delegate())
        d->didEndEditingRowAtIndexPath(*this, path);
}

// Reordering ------------------------------------------------------------------------------------

bool TableView::beginReorderingRowAtIndexPath(const IndexPath& indexPath)
{
    TS_ASSERT_MAIN_THREAD();
    auto ds = dataSource();
    // Besides the editing mode and the data source's consent, no other drag may be under way.
    if (!editing_ || !ds || !ds->implementsMoveRow() || !rows_->contains(indexPath)
        || !ds->canMoveRowAtIndexPath(*this, indexPath) || !reorderFrom_.isNull())
        return false;
    auto cell = cellForRowAtIndexPath(indexPath);
    if (!cell)
        return false;
    // From here until reorderFrom_ is null again, tiling keeps this row's cell and places it by
    // the finger, and the scroll view's pan is refused.
    reorderFrom_ = reorderTo_ = indexPath;
    // Starting from the cell's own centre keeps it from jumping before the finger has moved.
    reorderLocation_ = cell->center();
    bringSubviewToFront(cell.get());
    return true;
}

void TableView::updateReordering(Point location)
{
    if (reorderFrom_.isNull())
        return;
    reorderLocation_ = location;
    // A finger beyond the content is looked up at its nearest edge, just short of the end at the
    // bottom. With the rows ending at 880, a finger at 1000 is looked up at 879.999.
    IndexPath proposed = rows_->rowAt(std::clamp(location.y, 0.0f, std::max(0.0f, rows_->bottom() - 0.001f)));
    if (!proposed.isNull()) {
        if (auto d = delegate())
            proposed = d->targetIndexPathForMoveFromRowAtIndexPath(*this, reorderFrom_, proposed);
        // Over a place without a row, or after an answer the table cannot use, the previous target
        // stands.
        if (!proposed.isNull() && rows_->contains(proposed))
            reorderTo_ = proposed;
    }
    setNeedsLayout();
    // Laid out at once, so that the cell keeps up with the finger.
    layoutIfNeeded();
}

void TableView::placeCellsAfterReorder()
{
    const float width = bounds().width();
    const float h = rows_->rectForRow(reorderFrom_, width).height();
    for (auto& [path, cell] : visibleCells_) {
        if (path == reorderFrom_) {
            Rect r = rows_->rectForRow(path, width);
            // Centres the cell on the finger vertically; sideways it stays in its column.
            r.origin.y = reorderLocation_.y - r.height() / 2;
            cell->setFrame(r);
            continue;
        }
        // The others make room: those between the two places shift by the dragged row's height.
        Rect r = rows_->rectForRow(path, width);
        // Dragging row 1 to 3 moves rows 2 and 3 up by its height. Dragging row 3 to 1 moves rows
        // 1 and 2 down.
        if (path > reorderFrom_ && path <= reorderTo_)
            r.origin.y -= h;
        else if (path < reorderFrom_ && path >= reorderTo_)
            r.origin.y += h;
        cell->setFrame(r);
    }
}

void TableView::endReordering()
{
    TS_ASSERT_MAIN_THREAD();
    if (reorderFrom_.isNull())
        return;
    auto self = sharedFrom(this);
    const IndexPath from = reorderFrom_, to = reorderTo_;
    // Cleared before the data source is called, so a pass started from its callback places the
    // rows without the drag.
    reorderFrom_ = reorderTo_ = {};
    if (from != to) {
        // The data source moves its own row first, because the update that follows takes the
        // counts and heights from it anew.
        if (auto ds = dataSource())
            ds->moveRowAtIndexPath(*this, from, to);
        beginUpdates();
        moveRowAtIndexPath(from, to);
        endUpdates();
    } else {
        // Nothing was moved, but the cell still sits under the finger and has to return to its
        // row.
        setNeedsLayout();
        layoutIfNeeded();
    }
}

// Updates ---------------------------------------------------------------------------------------

IndexPathUpdate& TableView::openUpdate()
{
    if (!update_) {
        // The batch starts from the counts before the change, which are those of the last load. A
        // load still pending is done here, with whatever the data source answers at this moment.
        loadDataIfNeeded();
        std::vector<std::int32_t> counts;
        for (std::int32_t s = 0; s < rows_->numberOfSections(); ++s)
            counts.push_back(rows_->numberOfRows(s));
        update_ = std::make_unique<IndexPathUpdate>(std::move(counts));
        leavingAnimation_ = arrivingAnimation_ = TableViewRowAnimation::None;
    }
    return *update_;
}

// A batch has a single animation for everything that leaves: the last one named other than None
// applies to all of it. noteArriving keeps the other side in the same way.
void TableView::noteLeaving(TableViewRowAnimation animation)
{
    if (animation != TableViewRowAnimation::None)
        leavingAnimation_ = animation;
}

void TableView::noteArriving(TableViewRowAnimation animation)
{
    if (animation != TableViewRowAnimation::None)
        arrivingAnimation_ = animation;
}

void TableView::beginUpdates()
{
    TS_ASSERT_MAIN_THREAD();
    openUpdate();
    // Nested pairs join the batch of the outermost one, and only its end applies the changes.
    ++updateDepth_;
}

void TableView::endUpdates()
{
    TS_ASSERT_MAIN_THREAD();
    if (updateDepth_ == 0) {
        TS_ASSERTION_FAILURE(QStringLiteral("endUpdates without beginUpdates"));
        return;
    }
    if (--updateDepth_ > 0)
        return;
    // Taken out of the member before it is applied, so that edits made by callbacks meanwhile open
    // a batch of their own.
    auto update = std::move(update_);
    applyUpdate(*update);
}

void TableView::finishImplicitUpdate()
{
    // A change outside beginUpdates/endUpdates is a batch of its own.
    if (updateDepth_ == 0 && update_) {
        auto update = std::move(update_);
        applyUpdate(*update);
    }
}

// The data source must show the change by the time the batch is applied: at the outermost
// endUpdates, or right in this call when no batch is open. The same holds for the other edits
// below.
void TableView::insertRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation animation)
{
    openUpdate().insertRows(paths);
    noteArriving(animation);
    finishImplicitUpdate();
}

void TableView::deleteRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation animation)
{
    openUpdate().deleteRows(paths);
    noteLeaving(animation);
    finishImplicitUpdate();
}

// Counts as a departure and an arrival, so the animation is noted for both sides.
void TableView::reloadRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation animation)
{
    openUpdate().reloadRows(paths);
    noteLeaving(animation);
    noteArriving(animation);
    finishImplicitUpdate();
}

void TableView::moveRowAtIndexPath(const IndexPath& from, const IndexPath& to)
{
    openUpdate().moveRow(from, to);
    // Moved rows slide.
    noteLeaving(TableViewRowAnimation::Automatic);
    finishImplicitUpdate();
}

void TableView::insertSections(const std::set<std::int32_t>& sections, TableViewRowAnimation animation)
{
    openUpdate().insertSections(sections);
    noteArriving(animation);
    finishImplicitUpdate();
}

void TableView::deleteSections(const std::set<std::int32_t>& sections, TableViewRowAnimation animation)
{
    openUpdate().deleteSections(sections);
    noteLeaving(animation);
    finishImplicitUpdate();
}

void TableView::reloadSections(const std::set<std::int32_t>& sections, TableViewRowAnimation animation)
{
    openUpdate().reloadSections(sections);
    noteLeaving(animation);
    noteArriving(animation);
    finishImplicitUpdate();
}

void TableView::moveSection(std::int32_t from, std::int32_t to)
{
    openUpdate().moveSection(from, to);
    // With no animation noted, applyUpdate would take its direct branch and the section would jump
    // to its place.
    noteLeaving(TableViewRowAnimation::Automatic);
    finishImplicitUpdate();
}

// Ends whatever refers to old paths, loads the new geometry, checks the batch against it, and
// carries cells, headers and selection over to their new paths. Tiling then fills the gaps,
// directly or inside an animation.
void TableView::applyUpdate(IndexPathUpdate& update)
{
    auto self = sharedFrom(this);
    // These two look up cells by the old paths and report them to the delegate, so they come
    // before the load.
    hideDeleteConfirmation();
    touchCancelled();
    // A drag of a row ends where it is: the rows under it change.
    reorderFrom_ = reorderTo_ = {};
    loadData();
    std::vector<std::int32_t> counts;
    for (std::int32_t s = 0; s < rows_->numberOfSections(); ++s)
        counts.push_back(rows_->numberOfRows(s));
    QString reason;
    // newPath, newSection and isNewRow are asked only once this has succeeded.
    if (!update.prepare(counts, &reason)) {
        // The platform stops the program here; showing what the data source now says is the
        // better answer.
        TS_ASSERTION_FAILURE(
            QStringLiteral("invalid table view update: %1; reloading the whole table").arg(reason));
        reloadData();
        return;
    }

    const bool animated = window() && View::areAnimationsEnabled()
        && (leavingAnimation_ != TableViewRowAnimation::None
            || arrivingAnimation_ != TableViewRowAnimation::None);
    const float width = bounds().width();

    // Cells that stay take their new paths; the others leave.
    std::map<IndexPath, std::shared_ptr<TableViewCell>> kept;
    std::vector<std::pair<std::shared_ptr<TableViewCell>, IndexPath>> leaving;
    for (auto& [path, cell] : visibleCells_) {
        // With row 0 deleted, the cells of rows 1 to 3 are filed under 0 to 2. They go into a
        // second map because a new path can equal the old path of a cell not yet visited, which
        // writing in place would overwrite.
        const IndexPath to = update.newPath(path);
        if (to.isNull())
            leaving.emplace_back(cell, path);
        else
            kept[to] = cell;
    }
    visibleCells_ = std::move(kept);
    for (auto* map : { &visibleHeaders_, &visibleFooters_ }) {
        std::map<std::int32_t, HeaderFooter> moved;
        for (auto& [section, entry] : *map) {
            // A negative number means that the section does not carry over.
            const std::int32_t to = update.newSection(section);
            if (to < 0)
                retireHeaderFooter(entry);
            else
                moved[to] = std::move(entry);
        }
        *map = std::move(moved);
    }
    std::set<IndexPath> selected;
    // The selection follows its rows. Those that are gone drop out without a word to the delegate.
    for (const auto& path : selected_)
        if (auto to = update.newPath(path); !to.isNull())
            selected.insert(to);
    selected_ = std::move(selected);

    if (!animated) {
        for (auto& [cell, path] : leaving)
            retireCell(cell, path);
        tile();
        return;
    }

    appearingRows_.clear();
    // Collects the new rows of the whole table, on screen or not; makeCell asks only about those
    // it makes a cell for.
    for (std::int32_t s = 0; s < rows_->numberOfSections(); ++s)
        for (std::int32_t r = 0; r < rows_->numberOfRows(s); ++r)
            if (update.isNewRow(IndexPath::forRow(r, s)))
                appearingRows_.insert(IndexPath::forRow(r, s));
    // New rows fade in even when only the leaving side named an animation. makeCell merely tests
    // this value against None.
    appearingAnimation_ = arrivingAnimation_ == TableViewRowAnimation::None ? TableViewRowAnimation::Fade
                                                                            : arrivingAnimation_;
    const TableViewRowAnimation out = leavingAnimation_;
    // These cells do not pass through retireCell, since they have to stay in view until they have
    // faded. The delegate is told now; removal and pooling wait for the completion.
    std::vector<std::shared_ptr<TableViewCell>> leavingCells;
    for (auto& [cell, path] : leaving) {
        if (auto d = delegate())
            d->didEndDisplayingCell(*this, *cell, path);
        // Behind the rows that slide over its place.
        insertSubviewAbove(cell, backgroundView_.get());
        // Without a background view there is nothing to be placed above, so the cell goes to the
        // very back.
        if (!backgroundView_)
            sendSubviewToBack(cell.get());
        leavingCells.push_back(cell);
    }
    std::weak_ptr<TableView> weakSelf = self;
    View::animate(
        kUpdateAnimationDuration, 0, ViewAnimationOptionBeginFromCurrentState,
        [&] {
            for (auto& cell : leavingCells) {
                Rect f = cell->frame();
                if (isLeavingSlide(out)) {
                    if (out == TableViewRowAnimation::Top)
                        f.origin.y -= f.height();
                    else if (out == TableViewRowAnimation::Bottom)
                        f.origin.y += f.height();
                    else if (out == TableViewRowAnimation::Left)
                        f.origin.x -= width;
                    else
                        f.origin.x += width;
                    cell->setFrame(f);
                }
                // The sliding cells fade as well.
                cell->setAlpha(0);
            }
            // Tiling inside the block makes the kept cells slide from their old frames to the new
            // ones while the new cells fade in.
            tile();
            updateContentSize();
        },
        [weakSelf, leavingCells](bool) {
            auto table = weakSelf.lock();
            // The completion holds its own copy of the list, so the cells last until here even if
            // the table is gone; just the pooling needs the table. Their alpha is restored before
            // they can be handed out again.
            for (auto& cell : leavingCells) {
                cell->removeFromSuperview();
                View::performWithoutAnimation([&] { cell->setAlpha(1); });
                if (table)
                    table->enqueue(cell);
            }
        });
    // The block has done its tiling by now. Rows that scroll into view later must not fade in, so
    // the set is emptied.
    appearingRows_.clear();
    appearingAnimation_ = TableViewRowAnimation::None;
}

} // namespace platform
