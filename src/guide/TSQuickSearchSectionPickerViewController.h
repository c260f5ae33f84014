#pragma once

#include "guide/TSContentGuideSectionPickerViewController.h"
#include "guide/TSQuickSearchController.h"
#include "guide/TSSectionSearchController.h"
#include "guide/TSSimpleSearchController.h"

#include <memory>
#include <vector>

namespace platform {
class Timer;
}
class TSUsageEventV1;

// The results table of quick search. For a text it shows, in one untitled group, the content-search
// rows (articles about the text), up to three of the user's own matching sections and up to three of
// the server's quick section search, a row offering more results when those run out, and below them
// the groups of a full server section search. Picking a section hands it on with the text; picking
// the more-results row or an expand row widens the search in place. Its presenter feeds it the text
// of its field on every change. An empty text shows nothing in the classic interface and the guide's
// short list with the edition button in the phone's other interfaces. Main thread.
class TSQuickSearchSectionPickerViewController : public TSContentGuideSectionPickerViewController,
                                                 public TSQuickSearchControllerDelegate,
                                                 public TSSectionSearchControllerDelegate,
                                                 public TSSimpleSearchControllerDelegate {
public:
    TSQuickSearchSectionPickerViewController();
    ~TSQuickSearchSectionPickerViewController() override;
    QString className() const override { return QStringLiteral("TSQuickSearchSectionPickerViewController"); }

    static constexpr int kClientResultLimit = 3;
    static constexpr int kMediumResultLimit = 3;
    static constexpr double kFullSearchDelay = 1.0;
    // Rows that moved because server sections arrived take no tap for this long.
    static constexpr double kSelectionPause = 0.2;
    inline static const QString kArticleSearchPrefix = QStringLiteral("flipsearch/article/");
    inline static const QString kSectionSearchPrefix = QStringLiteral("section:");
    inline static const QString kSubheaderType = QStringLiteral("subheader");
    inline static const QString kMoreSourcesIdentifier = QStringLiteral("quickSearchMoreResults");
    inline static const QString kSubheaderCellIdentifier = QStringLiteral("kTSSubheaderCell");
    // The subheader row's label and (with the simple search) its hairline, found by these tags.
    static constexpr std::int32_t kSubheaderLabelTag = 1;
    static constexpr std::int32_t kSubheaderLineTag = 2;

    // The one entry point: the presenter's text, on every change.
    void updateResultsWithSearchText(const QString& text);
    // The list of an empty query: none in the classic interface, else the guide's simplified list.
    void resetSectionList();
    QString searchString() const;
    const std::shared_ptr<TSQuickSearchController>& quickSearchController();
    const std::shared_ptr<TSSectionSearchController>& fullSectionSearchController() const
    {
        return fullSearch_;
    }
    const std::vector<std::shared_ptr<TSSection>>& clientResults() const { return clientResults_; }
    const std::vector<std::shared_ptr<TSSection>>& mediumResults() const { return mediumResults_; }
    // 1 for a text that begins with "#", 2 with "@", else 0.
    int simpleSearchMode() const { return simpleSearchMode_; }
    // The table section where the full search's groups begin.
    std::int32_t fullSearchResultFirstGroupIndex() const { return fullSearchResultFirstGroupIndex_; }
    // Where a picked section came from: "CS", "QS", "MS", "FS", or nothing.
    QString exitPathForSelectedSection(const std::shared_ptr<TSSection>& section);

    // One search usage event per query: begun with the query (or on showing, for the text there
    // is), logged once, with the pick's exit path or "cancel" when the results go away unpicked; a
    // new text drops the old query's event unlogged.
    const std::shared_ptr<TSUsageEventV1>& searchEvent() const { return searchEvent_; }
    void beginSearchEventIfNeeded();
    bool shouldLogCurrentSearchEventWithExitPath(const QString&) const { return searchEvent_ != nullptr; }
    void tryFinishLoggingCurrentSearchEventWithExitPath(
        const QString& exitPath, const std::shared_ptr<TSSection>& selectedSection);
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void reloadResults() { updateResultsTable(false); }

    using TSSectionPickerViewController::didSelectSection;
    void didSelectSection(const std::shared_ptr<TSSection>& section) override;
    QString currentSearchQuery() const override { return searchString(); }
    bool canDrillDownIntoSection(const std::shared_ptr<TSSection>&) const override { return false; }

    // TSQuickSearchControllerDelegate.
    void quickSearchControllerDidFetchSections(TSQuickSearchController& controller,
        const std::vector<std::shared_ptr<TSSection>>& clientSections,
        const std::vector<std::shared_ptr<TSSection>>& serverSections) override;
    // TSSimpleSearchControllerDelegate: the internal testers' one-shot search.
    void simpleSearchControllerDidFinishSearch(TSSimpleSearchController& controller) override;
    void simpleSearchControllerDidFailWithError(
        TSSimpleSearchController& controller, const platform::ErrorPtr&) override;
    // Whether the text goes to the quick search (else to the one-shot search of the internal testers).
    bool shouldUseQuickSearch() const;
    const std::shared_ptr<TSSimpleSearchController>& simpleSectionSearchController() const
    {
        return simpleSearch_;
    }

    // TSSectionSearchControllerDelegate.
    void searchControllerDidUpdateSearchResults(
        TSSectionSearchController& controller, bool endOfStream) override;
    void searchControllerDidFailWithError(
        TSSectionSearchController& controller, const platform::ErrorPtr&) override;

    // TableViewDelegate.
    std::shared_ptr<platform::View> viewForHeaderInSection(
        platform::TableView&, std::int32_t section) override;
    bool shouldHighlightRowAtIndexPath(platform::TableView&, const platform::IndexPath& indexPath) override;
    platform::IndexPath willSelectRowAtIndexPath(
        platform::TableView&, const platform::IndexPath& indexPath) override;

protected:
    QString cellIdentifierForRowAtIndexPath(const platform::IndexPath& indexPath) const override;
    std::shared_ptr<platform::TableViewCell> newTableViewCellWithIdentifier(
        const QString& identifier) override;
    std::shared_ptr<TSSectionTableViewCell> newSectionTableViewCell(const QString& identifier) override;
    void updateCell(platform::TableViewCell& cell, const platform::IndexPath& indexPath) override;
    void updateSectionCell(platform::TableViewCell& cell, const std::shared_ptr<TSSection>& section,
        const platform::IndexPath& indexPath) override;
    bool shouldShowSeparatorLineForCell(
        const platform::TableViewCell& cell, const platform::IndexPath& indexPath) override;
    void configureSectionCell(
        platform::TableViewCell& cell, const std::shared_ptr<TSSection>& section) override;
    float heightForSection(const std::shared_ptr<TSSection>& section) const override;

private:
    void updateResultsTable(bool pauseSelection);
    void tryBeginFullSectionSearch(bool immediately);
    void beginFullSectionSearchOnServer();
    const std::vector<std::shared_ptr<TSSection>>& contentResults();
    std::shared_ptr<TSSectionGroupList> fullSearchList();
    bool shouldAllowSelectionForIndexPath(const platform::IndexPath& indexPath) const;
    void updateSubheaderCell(platform::TableViewCell& cell, const std::shared_ptr<TSSection>& section);

    std::shared_ptr<TSQuickSearchController> quickSearch_;
    std::shared_ptr<TSSectionSearchController> fullSearch_;
    std::shared_ptr<TSSimpleSearchController> simpleSearch_;
    // Read once: the setting that sends plain text to the one-shot search.
    bool usingLegacySearch_ = true;
    int simpleSearchMode_ = 0;
    std::int32_t fullSearchResultFirstGroupIndex_ = 0;
    std::vector<std::shared_ptr<TSSection>> clientResults_;
    std::vector<std::shared_ptr<TSSection>> mediumResults_;
    std::vector<std::shared_ptr<TSSection>> contentResults_;
    bool contentResultsBuilt_ = false;
    std::shared_ptr<TSSection> moreSourcesSection_;
    std::shared_ptr<TSSectionGroupList> fullSearchList_;
    bool shouldBeginFullSectionSearchImmediately_ = false;
    std::unique_ptr<platform::Timer> fullSearchStart_;
    double disableSelectionStartTime_ = -1e9;
    std::shared_ptr<TSUsageEventV1> searchEvent_;
};
