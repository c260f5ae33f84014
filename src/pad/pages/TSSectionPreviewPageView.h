/*
 * Declares a page view that is at once the table's data source and delegate and the quilt's
 * delegate, so its callbacks work on the two lists it stores. The table sections are replaced as a
 * whole when the page or its items change; the picture list is built on first use after that. The
 * virtual size methods let a subclass alter the proportions without touching the layout code.
 */
#pragma once

#include "pad/items/TSGridView.h"
#include "platform/base/ObservationToken.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "toc/TSQuiltView.h"

#include <memory>
#include <optional>
#include <vector>

class TSLabel;
class TSMediaGradientView;
class TSSectionPreviewPage;
class TSSectionPreviewTableViewCell;
namespace platform {
class TableView;
}

// A tablet page that previews a whole section: its name, today's date, when it was last updated
// and a quilt of its franchises' pictures on the left; its stories grouped under their franchises
// on the right, ending with a loading row while more of the section can be fetched. Tapping a
// picture, a story or a heading flips to that story. The owner calls previewItemsDidChange when the
// page's items change. Main thread; made with TSGridView::create.
class TSSectionPreviewPageView : public TSGridView,
                                 public platform::TableViewDataSource,
                                 public platform::TableViewDelegate,
                                 public TSQuiltViewDelegate {
public:
    // One stored table row: a story's title, or the fixed text of a truncation row. linkedItem is
    // the story a tap opens. The loading row has no Row; it exists only in the row count and as an
    // index past the end.
    struct Row {
        QString title;
        std::shared_ptr<TSItem> linkedItem;
        bool isTruncationItem = false;
    };
    // A heading and its rows. It is stored only with at least one row, so no heading stands bare;
    // its linkedItem, opened by tapping the heading, may differ from the first row's.
    struct Section {
        QString title;
        std::vector<Row> rows;
        std::shared_ptr<TSItem> linkedItem;
    };

    TSSectionPreviewPageView(Key key, const platform::Rect& frame);
    ~TSSectionPreviewPageView() override;
    QString className() const override { return QStringLiteral("TSSectionPreviewPageView"); }

    // Sizes; portrait follows the view's bounds.
    virtual float rightContentWidthPortion() const { return 0.33f; }
    virtual float innerHorizontalMargin() const { return 16; }
    float sectionTitleTopInset() const;
    virtual float dateToLastUpdatedPadding() const { return 5; }
    virtual float lastUpdatedLeftMargin() const { return 3; }
    float dateToImageQuiltPadding() const;
    // Starts the table 24 points below the top of the section title: 39 in portrait and 29 in
    // landscape, counted from the top of the content.
    float tableViewTopMargin() const { return sectionTitleTopInset() + 24; }
    virtual float tableHeaderTopMargin() const { return 3; }
    virtual float tableHeaderInnerMargin() const { return 4; }
    virtual float tableHeaderSeparatorHeight() const { return 1; }
    float tableHeaderHeight() const;

    std::shared_ptr<TSSectionPreviewPage> sectionPreviewPage() const;
    void setPage(const std::shared_ptr<TSPage>& page) override;
    // Rebuilds the table and the quilt from the page's items.
    void previewItemsDidChange();

    bool canShowContentPreviewForItem(const std::shared_ptr<TSItem>& item) const;
    bool shouldShowContentPreviewTitleForItem(const std::shared_ptr<TSItem>& item) const;
    bool shouldShowContentPreviewImageForItem(const std::shared_ptr<TSItem>& item) const;
    const std::optional<std::vector<Section>>& tableViewSections() const { return tableViewSections_; }
    // Not const, because the first call after a change fills the cache.
    const std::vector<std::shared_ptr<TSItem>>& quiltItems();
    QString lastUpdatedText() const;
    bool isLoadingCellIndexPath(const platform::IndexPath& indexPath) const;

    // This and the other subviews below are null until the first layout pass.
    const std::shared_ptr<TSLabel>& sectionTitleLabel() const { return sectionTitleLabel_; }
    const std::shared_ptr<TSLabel>& dateLabel() const { return dateLabel_; }
    const std::shared_ptr<TSLabel>& lastUpdatedLabel() const { return lastUpdatedLabel_; }
    const std::shared_ptr<TSQuiltView>& quiltView() const { return quiltView_; }
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }

    bool shouldShowTopGridLine() override { return false; }
    bool headerViewShouldShowSectionTitleButton(TSGridPageHeader&) override { return false; }
    void layoutSubviews() override;
    void sectionHeaderButtonTapped(std::int32_t section);

    // Table.
    std::int32_t numberOfSectionsInTableView(platform::TableView& tableView) override;
    std::int32_t numberOfRowsInSection(platform::TableView& tableView, std::int32_t section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    // Gives the title as stored; viewForHeaderInSection uppercases it for display.
    QString titleForHeaderInSection(platform::TableView& tableView, std::int32_t section) override;
    std::optional<float> heightForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<float> heightForHeaderInSection(
        platform::TableView& tableView, std::int32_t section) override;
    std::shared_ptr<platform::View> viewForHeaderInSection(
        platform::TableView& tableView, std::int32_t section) override;
    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
        const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;

    // Quilt.
    void didTapImageForItem(TSQuiltView& quiltView, const std::shared_ptr<TSItem>& item) override;

private:
    const Row* rowAtIndexPath(const platform::IndexPath& indexPath) const;
    bool showsLoadingRow() const;
    void requestNavigationToItem(const std::shared_ptr<TSItem>& item);

    // The indexes the table passes in refer to this list, so a change to it must be followed by a
    // table reload.
    std::optional<std::vector<Section>> tableViewSections_;
    // No value means it must be rebuilt, which differs from a built list that is empty.
    std::optional<std::vector<std::shared_ptr<TSItem>>> quiltItems_;
    std::shared_ptr<TSLabel> sectionTitleLabel_, dateLabel_, lastUpdatedLabel_;
    std::shared_ptr<TSQuiltView> quiltView_;
    std::shared_ptr<platform::TableView> tableView_;
    std::shared_ptr<TSMediaGradientView> whiteGradientView_;
    // Made together, so testing the first is enough. The second points to the truncation subclass,
    // whose own font gives other heights.
    std::shared_ptr<TSSectionPreviewTableViewCell> measuringCell_, measuringTruncationCell_;
    // Declared last, so it is destroyed first, before the label its callback touches.
    platform::ObservationToken timeToken_;
};
