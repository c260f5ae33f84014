#pragma once

#include "platform/graphics/Color.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

namespace platform {

class SwipeGestureRecognizer;
class TableViewHeaderFooterView;
class TableViewIndex;
class TableViewRowData;
class IndexPathUpdate;

// The platform's numbering of each.
enum class TableViewStyle : std::uint8_t { Plain = 0, Grouped = 1 };
enum class TableViewRowAnimation : std::int32_t {
    Fade = 0,
    Right = 1,
    Left = 2,
    Top = 3,
    Bottom = 4,
    None = 5,
    Middle = 6,
    Automatic = 100,
};
enum class TableViewScrollPosition : std::uint8_t { None = 0, Top = 1, Middle = 2, Bottom = 3 };
enum class TableViewCellSeparatorStyle : std::uint8_t { None = 0, SingleLine = 1, SingleLineEtched = 2 };

// A scroll view that shows a list of rows in sections, one above the other at the table's width:
// the table header view, then for each section its header, its rows and its footer, then the table
// footer view. Only the rows, headers and footers that intersect the bounds exist as views: as the
// content scrolls, rows that leave are put aside by reuse identifier and handed out again by
// dequeueReusableCellWithIdentifier, so a long list costs what the screen shows.
//
// The data source and the delegate (both held weakly) answer the counts, cells, titles and heights;
// the table asks for the counts and heights when it loads (reloadData, or its first layout) and for
// cells as rows come into view, each followed by willDisplayCell. In the plain style the header of
// the section at the top stays pinned to the top edge while its section is in view; in the grouped
// style headers scroll with their rows, and the background is the grouped grey.
//
// Heights: a row's comes from the delegate, else rowHeight. A header's (footer's) comes from the
// delegate; without an answer, a section with a title gets sectionHeaderHeight (sectionFooterHeight)
// and one without gets nothing in the plain style and kGroupedSectionGap in the grouped one. A
// custom header view from viewForHeaderInSection therefore needs its height from the delegate.
// Heights are asked again when the table's width changes.
//
// Touches: a finger down on a row highlights it (shouldHighlight, didHighlight); lifting it on the
// row unhighlights it and selects it: willSelect (which may redirect or refuse), then, with single
// selection, willDeselect and didDeselect of the row selected before, then didSelect. A drag that
// scrolls cancels the highlight.
//
// Changes to the rows (insert, delete, reload, move of rows and sections) made between
// beginUpdates and endUpdates are applied together: indexes of deletions, reloads and move sources
// are those before the batch, of insertions and move destinations those after it. The data source
// must already answer the new counts; when they do not add up the table reloads everything and
// asserts, rather than showing rows that do not exist. With an animation other than None the rows
// that stay slide to their new places, removed rows fade (or slide out) and new rows fade in.
class TableView : public ScrollView {
public:
    static std::shared_ptr<TableView> create(
        const Rect& frame = Rect(), TableViewStyle style = TableViewStyle::Plain);
    explicit TableView(const Rect& frame = Rect(), TableViewStyle style = TableViewStyle::Plain);
    ~TableView() override;

    static constexpr float kDefaultRowHeight = 44;
    static constexpr float kPlainSectionHeaderHeight = 22;
    static constexpr float kGroupedSectionHeaderHeight = 28;
    static constexpr float kGroupedSectionGap = 10;
    static constexpr double kUpdateAnimationDuration = 0.3;
    static Color groupedBackgroundColor();
    static Color defaultSeparatorColor();

    TableViewStyle style() const { return style_; }

    std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(const std::shared_ptr<TableViewDataSource>& dataSource);
    std::shared_ptr<TableViewDelegate> delegate() const { return delegate_.lock(); }
    // Also the scroll view's delegate.
    void setDelegate(const std::shared_ptr<TableViewDelegate>& delegate);

    // Heights used when the delegate does not answer.
    float rowHeight() const { return rowHeight_; }
    void setRowHeight(float height);
    float sectionHeaderHeight() const { return sectionHeaderHeight_; }
    void setSectionHeaderHeight(float height);
    float sectionFooterHeight() const { return sectionFooterHeight_; }
    void setSectionFooterHeight(float height);

    TableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(TableViewCellSeparatorStyle style);
    Color separatorColor() const { return separatorColor_; }
    void setSeparatorColor(const Color& color);
    // Given to every cell the table shows.
    EdgeInsets separatorInset() const { return separatorInset_; }
    void setSeparatorInset(const EdgeInsets& insets);

    // Views above the first section and below the last one, at the table's width and their own height.
    const std::shared_ptr<View>& tableHeaderView() const { return tableHeaderView_; }
    void setTableHeaderView(std::shared_ptr<View> view);
    const std::shared_ptr<View>& tableFooterView() const { return tableFooterView_; }
    void setTableFooterView(std::shared_ptr<View> view);
    // Fills the bounds behind everything and does not scroll.
    const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> view);

    // Reuse. A registered maker makes a cell when none is waiting; without one, dequeuing answers
    // null and the data source makes the cell itself.
    using CellMaker = std::function<std::shared_ptr<TableViewCell>(const QString& reuseIdentifier)>;
    void registerCell(const QString& identifier, CellMaker maker);
    template <typename Cell> void registerCellClass(const QString& identifier)
    {
        registerCell(identifier,
            [](const QString& id) { return std::make_shared<Cell>(TableViewCellStyle::Default, id); });
    }
    std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const QString& identifier);
    // Never null for a registered identifier.
    std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(
        const QString& identifier, const IndexPath& indexPath);
    using HeaderFooterMaker
        = std::function<std::shared_ptr<TableViewHeaderFooterView>(const QString& reuseIdentifier)>;
    void registerHeaderFooterView(const QString& identifier, HeaderFooterMaker maker);
    std::shared_ptr<TableViewHeaderFooterView> dequeueReusableHeaderFooterViewWithIdentifier(
        const QString& identifier);

    // Loading and updating.
    void reloadData();
    void beginUpdates();
    void endUpdates();
    void insertRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation animation);
    void deleteRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation animation);
    void reloadRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation animation);
    void moveRowAtIndexPath(const IndexPath& from, const IndexPath& to);
    void insertSections(const std::set<std::int32_t>& sections, TableViewRowAnimation animation);
    void deleteSections(const std::set<std::int32_t>& sections, TableViewRowAnimation animation);
    void reloadSections(const std::set<std::int32_t>& sections, TableViewRowAnimation animation);
    void moveSection(std::int32_t from, std::int32_t to);

    // What the table has loaded (not a fresh question to the data source).
    std::int32_t numberOfSections();
    std::int32_t numberOfRowsInSection(std::int32_t section);

    // Geometry, in the table's content coordinates. Out-of-range answers are null rects and paths.
    Rect rectForSection(std::int32_t section);
    Rect rectForHeaderInSection(std::int32_t section);
    Rect rectForFooterInSection(std::int32_t section);
    Rect rectForRowAtIndexPath(const IndexPath& indexPath);
    IndexPath indexPathForRowAtPoint(Point point);
    std::vector<IndexPath> indexPathsForRowsInRect(const Rect& rect);

    // What is on screen, after bringing the visible rows up to date; in index path order.
    std::vector<std::shared_ptr<TableViewCell>> visibleCells();
    std::vector<IndexPath> indexPathsForVisibleRows();
    // The visible cell at a path, or null.
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(const IndexPath& indexPath);
    // The path of a visible cell, or a null path.
    IndexPath indexPathForCell(const TableViewCell* cell) const;
    // The header or footer view shown for a section, or null when it is not on screen.
    std::shared_ptr<View> headerViewForSection(std::int32_t section);
    std::shared_ptr<View> footerViewForSection(std::int32_t section);

    // The section index the data source's titles make along the right edge (null without titles),
    // and what picking one of them does: scroll to the top of the section it leads to.
    const std::shared_ptr<TableViewIndex>& sectionIndexView() const { return index_; }
    void scrollToSectionIndexTitle(std::int32_t titleIndex);

    // Scrolls so that the row stands at the position (None: the least movement that shows it).
    void scrollToRowAtIndexPath(const IndexPath& indexPath, TableViewScrollPosition position, bool animated);
    void scrollToNearestSelectedRow(TableViewScrollPosition position, bool animated);

    // Selection. The calls in code ask the delegate nothing and tell it nothing.
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool on) { allowsSelection_ = on; }
    bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
    void setAllowsMultipleSelection(bool on) { allowsMultipleSelection_ = on; }
    bool allowsSelectionDuringEditing() const { return allowsSelectionDuringEditing_; }
    void setAllowsSelectionDuringEditing(bool on) { allowsSelectionDuringEditing_ = on; }
    // The first selected row, or a null path.
    IndexPath indexPathForSelectedRow() const;
    std::vector<IndexPath> indexPathsForSelectedRows() const;
    void selectRowAtIndexPath(const IndexPath& indexPath, bool animated, TableViewScrollPosition position);
    void deselectRowAtIndexPath(const IndexPath& indexPath, bool animated);

    // The user's part, which tests and the touch handling share: a finger down on a row, lifted on
    // it (select), or taken away (a scroll began).
    void touchDownOnRow(const IndexPath& indexPath);
    void touchUpOnRow(const IndexPath& indexPath);
    void touchCancelled();

    // Editing mode: every visible cell shows its editing controls.
    bool isEditing() const { return editing_; }
    void setEditing(bool editing) { setEditing(editing, false); }
    void setEditing(bool editing, bool animated);
    // A swipe to the left across a row (the table's own swipe recognizer, or a test): shows its
    // delete confirmation when the table is not editing, the row can be edited with the delete style
    // and the data source commits edits; answers whether it did.
    bool swipeToDeleteRow(const IndexPath& indexPath);
    // A tap on the editing control of a row while editing: the delete control shows the
    // confirmation, the insert control commits an insertion.
    void tapEditingControlOfRow(const IndexPath& indexPath);
    // Taps the confirmation (or the editing control's) delete button: the data source commits.
    void commitDeleteOfRow(const IndexPath& indexPath);
    // Hides a shown delete confirmation.
    void hideDeleteConfirmation();
    // The row whose delete confirmation shows, or a null path.
    IndexPath rowShowingDeleteConfirmation() const { return deleteConfirmationRow_; }

    // Reordering while editing: a drag of a row's reorder control. The row follows `location` (in
    // content coordinates), the others make room; the end asks the delegate for the target and the
    // data source moves the row.
    bool beginReorderingRowAtIndexPath(const IndexPath& indexPath);
    void updateReordering(Point location);
    void endReordering();
    IndexPath reorderingRow() const { return reorderFrom_; }

    void layoutSubviews() override;
    void setBounds(const Rect& bounds) override;
    void setFrame(const Rect& frame) override;
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;
    void willMoveToWindow(Window* newWindow) override;
    // The scroll view's pan stays still while a row is being reordered.
    bool gestureRecognizerShouldBegin(GestureRecognizerBase& recognizer) override;

private:
    class SwipeRules;
    // What the finger that went down on the table is doing.
    enum class TouchMode : std::uint8_t { None, Row, EditingControl, Reorder };
    friend class IndexPathUpdate;
    struct HeaderFooter {
        std::shared_ptr<View> view;
        bool ownView = false; // made by the table from a title, reused
    };

    void loadDataIfNeeded();
    void loadData();
    // Brings the cells, headers and footers on screen up to date with the bounds.
    void tile();
    // One pass; false when a callback reloaded the table meanwhile.
    bool tileOnce();
    bool placeHeadersAndFooters(const Rect& visible, std::uint64_t generation);
    std::shared_ptr<View> makeHeaderFooter(std::int32_t section, bool header, bool& ownView);
    void layoutTableHeaderAndFooter();
    void updateContentSize();
    void widthChanged();
    std::shared_ptr<TableViewCell> makeCell(const IndexPath& indexPath, const Rect& rect);
    void configureCell(TableViewCell& cell, const IndexPath& indexPath);
    void retireCell(const std::shared_ptr<TableViewCell>& cell, const IndexPath& indexPath);
    void enqueue(const std::shared_ptr<TableViewCell>& cell);
    void retireHeaderFooter(HeaderFooter& entry);
    void applyUpdate(IndexPathUpdate& update);
    IndexPathUpdate& openUpdate();
    void noteLeaving(TableViewRowAnimation animation);
    void noteArriving(TableViewRowAnimation animation);
    void finishImplicitUpdate();
    void userSelect(const IndexPath& indexPath);
    bool canSwipeToDelete(const IndexPath& indexPath);
    bool showDeleteConfirmation(const IndexPath& indexPath);
    void placeCellsAfterReorder();

    TableViewStyle style_;
    std::weak_ptr<TableViewDataSource> dataSource_;
    std::weak_ptr<TableViewDelegate> delegate_;
    float rowHeight_ = kDefaultRowHeight;
    float sectionHeaderHeight_;
    float sectionFooterHeight_;
    TableViewCellSeparatorStyle separatorStyle_ = TableViewCellSeparatorStyle::SingleLine;
    Color separatorColor_;
    EdgeInsets separatorInset_ { 0, 15, 0, 0 };
    std::shared_ptr<View> tableHeaderView_;
    std::shared_ptr<View> tableFooterView_;
    std::shared_ptr<View> backgroundView_;
    std::shared_ptr<TableViewIndex> index_;

    std::unique_ptr<TableViewRowData> rows_;
    bool needsReload_ = true;
    bool tiling_ = false;
    // Counts the loads, so that a pass can tell that a callback reloaded the table.
    std::uint64_t generation_ = 0;
    std::map<IndexPath, std::shared_ptr<TableViewCell>> visibleCells_;
    std::map<std::int32_t, HeaderFooter> visibleHeaders_;
    std::map<std::int32_t, HeaderFooter> visibleFooters_;
    // Cells leaving with an animation: still subviews until it ends.
    std::vector<std::shared_ptr<View>> leavingViews_;
    std::unordered_map<QString, std::vector<std::shared_ptr<TableViewCell>>> reusableCells_;
    std::unordered_map<QString, CellMaker> cellMakers_;
    std::unordered_map<QString, std::vector<std::shared_ptr<TableViewHeaderFooterView>>>
        reusableHeaderFooters_;
    std::unordered_map<QString, HeaderFooterMaker> headerFooterMakers_;

    std::set<IndexPath> selected_;
    IndexPath highlighted_;
    bool allowsSelection_ = true;
    bool allowsMultipleSelection_ = false;
    bool allowsSelectionDuringEditing_ = false;
    bool editing_ = false;
    IndexPath deleteConfirmationRow_;
    std::shared_ptr<SwipeGestureRecognizer> swipe_;
    std::shared_ptr<SwipeRules> swipeRules_;
    TouchMode touchMode_ = TouchMode::None;
    IndexPath touchRow_;
    IndexPath reorderFrom_;
    IndexPath reorderTo_;
    Point reorderLocation_;

    std::unique_ptr<IndexPathUpdate> update_;
    int updateDepth_ = 0;
    // The animations of the open batch for rows that leave and rows that arrive (None when every
    // change said None).
    TableViewRowAnimation leavingAnimation_ = TableViewRowAnimation::None;
    TableViewRowAnimation arrivingAnimation_ = TableViewRowAnimation::None;
    // Inserted rows and sections of the last update that enter with an animation.
    std::set<IndexPath> appearingRows_;
    std::set<std::int32_t> appearingSections_;
    TableViewRowAnimation appearingAnimation_ = TableViewRowAnimation::None;
};

} // namespace platform
