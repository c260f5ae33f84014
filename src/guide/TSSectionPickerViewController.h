#pragma once

#include "ads/TSSignInPromptView.h"
#include "guide/TSSectionBrickTableViewCell.h"
#include "guide/TSSectionTileTableViewCellDelegate.h"
#include "user/TSGetMyListsRequestController.h"

#include "platform/base/ObservationToken.h"

#include "platform/base/ConstructionKey.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <QtCore/QString>

#include <memory>
#include <optional>
#include <vector>

namespace platform {
class TableView;
}
class TSSection;
class TSSectionGroup;
class TSSectionGroupList;
class TSSectionPickerViewController;
class TSSectionSearchController;
class TSSectionTableViewCell;

// What a section picker tells its owner; every message is optional. Main thread.
class TSSectionPickerViewControllerDelegate {
public:
    virtual ~TSSectionPickerViewControllerDelegate() = default;
    virtual void sectionPickerDidPickSection(
        TSSectionPickerViewController&, const std::shared_ptr<TSSection>&, const QString& /*searchQuery*/)
    {
    }
    virtual void sectionPickerDidDrillIntoSection(
        TSSectionPickerViewController&, const std::shared_ptr<TSSection>&)
    {
    }
    virtual void sectionPickerSectionListDidChange(TSSectionPickerViewController&) { }
    // The person confirmed the swipe that marks a row's section read; the picker marks nothing.
    virtual void sectionPickerDidMarkAllAsReadForSection(
        TSSectionPickerViewController&, const std::shared_ptr<TSSection>&)
    {
    }
    virtual void sectionPickerDidBeginDraggingTableView(TSSectionPickerViewController&) { }
    // A disabled section's row was tapped; it is neither picked nor drilled into.
    virtual void sectionPickerDidTryPickingDisabledSection(
        TSSectionPickerViewController&, const std::shared_ptr<TSSection>&)
    {
    }
    // The screen to drill into for a section; none: a picker of its sub-sections.
    virtual std::shared_ptr<platform::ViewController> sectionPickerDrillDownViewControllerForSelectedSection(
        TSSectionPickerViewController&, const std::shared_ptr<TSSection>&)
    {
        return nullptr;
    }
    // The sign-in screen to drill into for a service the person is not signed in to; its outcome
    // goes to whoever made it. None: the service's row is picked instead.
    virtual std::shared_ptr<platform::ViewController> sectionPickerSignInViewControllerForServiceNamed(
        TSSectionPickerViewController&, const QString& /*serviceName*/)
    {
        return nullptr;
    }
    // A section of the person's contents moved; pickers that let the person reorder send it.
    virtual void sectionPickerDidReorderTOCSection(
        TSSectionPickerViewController&, const std::shared_ptr<TSSection>&)
    {
    }
    // The partner sign-in prompt above the rows: its button, and a link in its text.
    virtual void sectionPickerDidTapSignInButtonForServiceNamed(
        TSSectionPickerViewController&, const QString& /*serviceName*/)
    {
    }
    virtual void sectionPickerDidTapURL(TSSectionPickerViewController&, const platform::URL&) { }
    // A picker without a navigation controller of its own pushes onto its host's stack; false when
    // the host has none.
    virtual bool sectionPickerPushViewController(
        TSSectionPickerViewController&, const std::shared_ptr<platform::ViewController>&, bool /*animated*/)
    {
        return false;
    }
};

// A table of the groups of a section list: one table section per group, titled when the list has
// more than one group (or always, when asked), a row per section (TSSectionTableViewCell: picture,
// title, summary, the service's icon, badges, an add button or its unread count), runs of bricks or
// tiles, and progress rows: at the end of the last group while something loads, the load-more row
// that fetches the next page of a service's lists as it comes into view, and one row when the list is
// empty. Rows the person must not see (hidden magazines, sections for accounts the person lacks or
// has) are left out. Tapping a row with sub-sections drills into them on the navigation stack; any
// other row is picked and handed to the delegate. With a search controller showing results, its list
// stands in for the picker's own. Subclasses change the rows and what a tap does. Main thread.
class TSSectionPickerViewController : public platform::ViewController,
                                      public platform::TableViewDataSource,
                                      public platform::TableViewDelegate,
                                      public TSSectionTileTableViewCellDelegate,
                                      public TSSectionBrickTableViewCellDelegate,
                                      public TSSignInPromptViewDelegate,
                                      public TSGetMyListsRequestControllerDelegate {
public:
    TSSectionPickerViewController();
    ~TSSectionPickerViewController() override;
    QString className() const override { return QStringLiteral("TSSectionPickerViewController"); }

    static constexpr float kSectionRowHeight = 56;
    static constexpr float kPadSectionRowHeight = 60;
    static constexpr float kMasterRowHeight = 53;
    static constexpr float kHeaderHeight = 36;
    static constexpr std::size_t kTilesPerRow = 3;
    inline static const QString kSectionCellIdentifier = QStringLiteral("kTSSectionCellIdentifier");
    inline static const QString kEmptyPageCellIdentifier = QStringLiteral("kTSEmptyPageCellIdentifier");
    inline static const QString kProgressCellIdentifier = QStringLiteral("kTSProgressCellIdentifier");
    inline static const QString kBrickCellIdentifier = kTSBrickCellIdentifier;
    inline static const QString kTileCellIdentifier = QStringLiteral("kTSTileCellIdentifier");
    inline static const QString kNextPageType = QStringLiteral("nextPage");
    // The row height of section rows: 60 with the simple search of the internal testers and on a
    // tablet, 56 on a phone.
    static float sectionCellRowHeight();

    // One row of a group: a section, or a run of brick sections side by side.
    struct Row {
        std::shared_ptr<TSSection> section;
        std::shared_ptr<const std::vector<std::shared_ptr<TSSection>>> bricks;
    };
    // The rows of a group. With bricks shown, sections that carry a brick description gather into
    // runs as long as the run's first section asks ("perRow", at least 1), plain sections between
    // them standing before the run; a run still open when the group ends is shown short.
    static std::vector<Row> rowsForSections(
        const std::vector<std::shared_ptr<TSSection>>& sections, bool showBricks);
    // Tiles: runs of kTilesPerRow sections, the last one shorter.
    static std::vector<Row> tileRowsForSections(const std::vector<std::shared_ptr<TSSection>>& sections);
    // A group's sections the person may see: its own less hidden magazines, the hidden top stories
    // while magazines are hidden, sections needing an account the person lacks, and sections left
    // out once the person has an account.
    static std::vector<std::shared_ptr<TSSection>> sectionsToShowOfGroup(
        const std::shared_ptr<TSSectionGroup>& group);

    std::shared_ptr<TSSectionPickerViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSSectionPickerViewControllerDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    const std::shared_ptr<TSSectionGroupList>& sectionList() const { return sectionList_; }
    void setSectionList(const std::shared_ptr<TSSectionGroupList>& list) { setSectionList(list, false); }
    // Takes the list when forced or when it is another list; null empties the table.
    void setSectionList(const std::shared_ptr<TSSectionGroupList>& list, bool forceUpdate);
    const std::shared_ptr<TSSection>& selectedSection() const { return selectedSection_; }
    void setSelectedSection(std::shared_ptr<TSSection> section) { selectedSection_ = std::move(section); }
    bool alwaysShowSectionHeaderView() const { return alwaysShowHeaders_; }
    void setAlwaysShowSectionHeaderView(bool always);
    bool isMasterViewController() const { return master_; }
    void setIsMasterViewController(bool master) { master_ = master; }
    const QString& additionalProgressCellText() const { return progressText_; }
    // A text adds a progress row at the end of the last group, with a spinner when asked.
    void setAdditionalProgressCellText(const QString& text);
    bool additionalProgressCellShowsSpinny() const { return progressSpinny_; }
    void setAdditionalProgressCellShowsSpinny(bool spinny) { progressSpinny_ = spinny; }
    const QString& serviceName() const { return serviceName_; }
    void setServiceName(const QString& name) { serviceName_ = name; }
    // While it is showing results, the search's list stands in for the picker's own.
    const std::shared_ptr<TSSectionSearchController>& searchController() const { return searchController_; }
    void setSearchController(std::shared_ptr<TSSectionSearchController> controller);
    std::shared_ptr<TSSectionGroupList> currentList() const;
    bool showTiles() const { return showTiles_; }
    void setShowTiles(bool show);
    // Passed to every section row as its display mode (0 full, 1 compact).
    std::int32_t cellDisplayMode() const { return cellDisplayMode_; }
    void setCellDisplayMode(std::int32_t mode) { cellDisplayMode_ = mode; }
    bool showSeparatorLine() const { return showSeparatorLine_; }
    void setShowSeparatorLine(bool show) { showSeparatorLine_ = show; }
    bool enableSwipeToMarkAllRead() const { return enableSwipeToMarkAllRead_; }
    void setEnableSwipeToMarkAllRead(bool enable) { enableSwipeToMarkAllRead_ = enable; }
    // A Close button in the navigation item; it reports a pick of nothing.
    bool showCloseButton() const { return showCloseButton_; }
    void setShowCloseButton(bool show) { showCloseButton_ = show; }
    void closeButtonTapped();
    // 1 dark (the drawers' rows on a dark table), anything else light.
    std::int32_t displayStyle() const { return displayStyle_; }
    void setDisplayStyle(std::int32_t style);
    // Rows never offer to add their section.
    virtual bool hideAddSectionButtons() const { return hideAddSectionButtons_; }
    void setHideAddSectionButtons(bool hide);
    // Above the rows, the partner's sign-in prompt, when the service has a partner to sign in with.
    bool showSignInPromptView() const { return showSignInPromptView_; }
    void setShowSignInPromptView(bool show) { showSignInPromptView_ = show; }
    const std::shared_ptr<TSSignInPromptView>& signInPromptView() const { return signInPromptView_; }

    std::shared_ptr<platform::TableView> tableView();
    // The displayed rows: per group, its sections.
    std::size_t numberOfGroups() const { return rows_.size(); }
    // Null for a row of bricks; bricksAtIndexPath gives its sections.
    std::shared_ptr<TSSection> sectionAtIndexPath(const platform::IndexPath& indexPath) const;
    std::shared_ptr<const std::vector<std::shared_ptr<TSSection>>> bricksAtIndexPath(
        const platform::IndexPath& indexPath) const;
    platform::IndexPath indexPathForSection(const std::shared_ptr<TSSection>& section) const;
    std::shared_ptr<TSSection> sectionWithIdentifier(const QString& identifier) const;
    void scrollToSectionWithIdentifier(const QString& identifier);
    // Redraws the row showing a section equal to this one.
    void updateCellForSection(const std::shared_ptr<TSSection>& section);
    void reloadData();
    // Selects a section's row and lays its cell out at once.
    void selectSection(
        const std::shared_ptr<TSSection>& section, bool animated, platform::TableViewScrollPosition position);
    void deselectCurrentlySelectedRow();

    // --- Paging a service's lists ----------------------------------------------------------------
    // The row that fetches the next page when it comes into view.
    static bool isFetchMoreResultsSection(const std::shared_ptr<TSSection>& section);
    bool isFetchingMoreResults() const { return getMyListsController_ != nullptr; }
    // The lists of the last fetch; null before the first one ended, empty after a failed one.
    const std::optional<platform::Value>& pagingResults() const { return pagingResults_; }
    void addLoadMoreRow();
    void removeLoadMoreRow();
    void tryFetchMoreResultsForSection(const std::shared_ptr<TSSection>& section);
    void getMoreResultsForService(
        const std::shared_ptr<TSServiceDescription>& service, const QString& pageKey);
    void didFetchLists(const std::shared_ptr<TSGetMyListsRequestController>& controller,
        const platform::Value& lists) override;
    void didFailWithError(const std::shared_ptr<TSGetMyListsRequestController>& controller,
        const platform::ErrorPtr& error) override;

    // Picking and drilling.
    virtual bool canDrillDownIntoSection(const std::shared_ptr<TSSection>& section) const;
    virtual std::shared_ptr<platform::ViewController> drillDownViewControllerForSection(
        const std::shared_ptr<TSSection>& section);
    void drillDownIntoSection(const std::shared_ptr<TSSection>& section, bool animated);
    // A service's root row whose service the person is not signed in to: it drills into the
    // service's sign-in screen.
    static bool isSignedOutServiceSection(const std::shared_ptr<TSSection>& section);
    void drillDownIntoSectionIdentifier(const QString& identifier, bool animated);
    // A tapped section row: drills when it can, else picks.
    virtual void didSelectSection(const std::shared_ptr<TSSection>& section);
    // The "disabled" mark a section's dictionary brought.
    virtual bool isSectionDisabled(const std::shared_ptr<TSSection>& section) const;
    // The account a drilled-into section stands for offers a Sign Out button; it asks first.
    void signOutButtonPressed(const std::shared_ptr<platform::Object>& accountContext);
    // The view under the table's rows; none by default. Installed when the view loads, and again by
    // refreshTableFooterView.
    virtual std::shared_ptr<platform::View> tableFooterView() { return nullptr; }
    void refreshTableFooterView();
    // The query handed with a pick; none by default.
    virtual QString currentSearchQuery() const { return QString(); }
    virtual QString noContentRowText() const;

    // ViewController.
    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    // TSSignInPromptViewDelegate.
    void signInPromptViewDidTapSignInButton(TSSignInPromptView& prompt, TSButton& button) override;
    void signInPromptViewDidTapURL(TSSignInPromptView& prompt, const platform::URL& url) override;

    // TableViewDataSource.
    std::int32_t numberOfSectionsInTableView(platform::TableView&) override;
    std::int32_t numberOfRowsInSection(platform::TableView&, std::int32_t section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    bool canEditRowAtIndexPath(platform::TableView&, const platform::IndexPath& indexPath) override;
    bool implementsCommitEditingStyle() const override { return true; }
    void commitEditingStyle(platform::TableView&, platform::TableViewCellEditingStyle style,
        const platform::IndexPath& indexPath) override;
    // TableViewDelegate.
    platform::TableViewCellEditingStyle editingStyleForRowAtIndexPath(
        platform::TableView&, const platform::IndexPath&) override;
    QString titleForDeleteConfirmationButtonForRowAtIndexPath(
        platform::TableView&, const platform::IndexPath&) override;
    // A swipe's delete button needs no room on the left; in the whole list's editing (Edit) the
    // rows make room for their delete controls, which would cover the titles otherwise.
    bool shouldIndentWhileEditingRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath&) override
    {
        return tableView.isEditing();
    }
    std::shared_ptr<platform::View> viewForHeaderInSection(
        platform::TableView&, std::int32_t section) override;
    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
        const platform::IndexPath& indexPath) override;
    platform::IndexPath willSelectRowAtIndexPath(
        platform::TableView&, const platform::IndexPath& indexPath) override;
    std::optional<float> heightForRowAtIndexPath(
        platform::TableView&, const platform::IndexPath& indexPath) override;
    std::optional<float> heightForHeaderInSection(platform::TableView&, std::int32_t section) override;
    void didSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void scrollViewWillBeginDragging(platform::ScrollView& scrollView) override;
    // TSSectionTileTableViewCellDelegate and TSSectionBrickTableViewCellDelegate: a tile or a brick
    // tapped in a run.
    void didSelectSection(
        TSSectionTileTableViewCell& cell, const std::shared_ptr<TSSection>& section) override;
    void brickCellDidSelectSection(
        TSSectionBrickTableViewCell& cell, const std::shared_ptr<TSSection>& section) override;
    // A run of bricks is as tall as its first brick's proportions ask at this width, with the margin
    // above and, closing its group, below.
    static float heightForBrickRow(
        const std::vector<std::shared_ptr<TSSection>>& bricks, float width, bool lastRowOfGroup);

protected:
    // The rows' cells. The identifier of a row (a section's row, bricks, tiles, progress; subclasses
    // add their own), a new cell for it, and the filling of a cell for its row.
    virtual QString cellIdentifierForRowAtIndexPath(const platform::IndexPath& indexPath) const;
    virtual std::shared_ptr<platform::TableViewCell> newTableViewCellWithIdentifier(
        const QString& identifier);
    virtual std::shared_ptr<TSSectionTableViewCell> newSectionTableViewCell(const QString& identifier);
    virtual void updateCell(platform::TableViewCell& cell, const platform::IndexPath& indexPath);
    virtual void updateSectionCell(platform::TableViewCell& cell, const std::shared_ptr<TSSection>& section,
        const platform::IndexPath& indexPath);
    virtual void updateProgressCell(platform::TableViewCell& cell, const platform::IndexPath& indexPath);
    // Subclasses that change a row of their own kind after the base filled it.
    virtual void configureSectionCell(platform::TableViewCell&, const std::shared_ptr<TSSection>&) { }
    virtual float heightForSection(const std::shared_ptr<TSSection>& section) const;
    virtual bool shouldShowUnreadCountForSection(const std::shared_ptr<TSSection>& section) const;
    virtual bool shouldShowSeparatorLineForCell(
        const platform::TableViewCell& cell, const platform::IndexPath& indexPath);
    virtual std::shared_ptr<platform::View> sectionGroupHeaderViewWithTitle(const QString& title);
    // The shown groups' titles, as the groups name themselves.
    const std::vector<QString>& groupTitles() const { return groupTitles_; }
    // The row of a table section and index, whatever its kind.
    bool isLastRow(const platform::IndexPath& indexPath) const;
    std::int32_t numberOfRowsInTableSection(std::int32_t section) const;
    bool isProgressRow(const platform::IndexPath& indexPath) const;
    bool isEmptyRow(const platform::IndexPath& indexPath) const;
    bool isLastRowOfGroup(const platform::IndexPath& indexPath) const;
    // A master list's group title, on its group's first row.
    QString masterHeaderTextAtIndexPath(const platform::IndexPath& indexPath) const;
    void updateMasterSeparators();
    void logSelectedRootEvent(const QString& groupIdentifier);
    void rebuildRows();
    void sectionCellDidChangeSelectedOrHighlightedState(TSSectionTableViewCell* cell);
    void didChangeSetting(const QString& settingName);

private:
    void restoreSelection();
    // Drills in and says whether a screen was pushed.
    bool pushDrillDownForSection(const std::shared_ptr<TSSection>& section, bool animated);
    std::weak_ptr<TSSectionPickerViewControllerDelegate> delegate_;
    std::shared_ptr<TSSectionGroupList> sectionList_;
    std::shared_ptr<TSSection> selectedSection_;
    std::shared_ptr<platform::TableView> tableView_;
    std::vector<QString> groupTitles_;
    std::vector<std::vector<Row>> rows_;
    bool alwaysShowHeaders_ = false;
    bool master_ = false;
    QString progressText_;
    bool progressSpinny_ = false;
    QString serviceName_;
    std::int32_t displayStyle_ = 0;
    bool hideAddSectionButtons_ = false;
    bool showSignInPromptView_ = false;
    std::shared_ptr<TSSignInPromptView> signInPromptView_;
    std::shared_ptr<TSSectionSearchController> searchController_;
    bool showTiles_ = false;
    std::int32_t cellDisplayMode_ = 0;
    bool showSeparatorLine_ = true;
    bool enableSwipeToMarkAllRead_ = true;
    bool showCloseButton_ = false;
    std::shared_ptr<TSGetMyListsRequestController> getMyListsController_;
    std::optional<platform::Value> pagingResults_;
    std::vector<platform::ObservationToken> observations_;
};
