#pragma once

#include "guide/TSQuickSearchController.h"
#include "guide/TSSectionPickerViewController.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

class TSItem;
class TSMentionSectionPickerViewController;
class TSSection;
class TSSectionGroupList;

// What the owner of a mention picker hears; both optional.
class TSMentionSectionPickerViewControllerDelegate {
public:
    virtual ~TSMentionSectionPickerViewControllerDelegate() = default;
    virtual void mentionSectionPickerDidFinishWithSection(
        TSMentionSectionPickerViewController& /*picker*/, const std::shared_ptr<TSSection>& /*section*/)
    {
    }
    virtual void mentionSectionPickerDidCancel(TSMentionSectionPickerViewController& /*picker*/) { }
};

// The type-ahead list for choosing a person (or another section) by typing part of a name: the
// @-mentions of the comment entry, the recipients of the compose screens. Its owner feeds it the typed
// text; it searches its local candidates (and, when enabled, the service's people search) with its own
// quick search engine, shows a default list while too little is typed, and reports the row picked. It
// changes none of the user's sections, and hides or clears nothing itself. Main thread; made with
// create().
class TSMentionSectionPickerViewController : public TSSectionPickerViewController,
                                             public TSQuickSearchControllerDelegate {
public:
    using SectionPtr = std::shared_ptr<TSSection>;
    using Sections = std::vector<SectionPtr>;

    enum ResultsFilter : std::int32_t {
        ResultsFilterAll = 0,
        ResultsFilterTessaryProfiles = 1,
        ResultsFilterMagazines = 2
    };
    inline static const QString kMentionSearchDelayIntervalKey = QStringLiteral("MentionSearchDelayInterval");
    static constexpr float kMentionRowHeight = 60;
    static constexpr int kResultLimit = 100;

    static std::shared_ptr<TSMentionSectionPickerViewController> create();
    TSMentionSectionPickerViewController();
    ~TSMentionSectionPickerViewController() override;
    QString className() const override { return QStringLiteral("TSMentionSectionPickerViewController"); }

    void setMentionDelegate(std::weak_ptr<TSMentionSectionPickerViewControllerDelegate> delegate)
    {
        mentionDelegate_ = std::move(delegate);
    }
    const std::shared_ptr<TSQuickSearchController>& quickSearchController();

    const Sections& overrideLocalSections() const { return overrideLocalSections_; }
    void setOverrideLocalSections(const Sections& sections);
    const std::shared_ptr<TSItem>& rootCommentaryItem() const { return rootCommentaryItem_; }
    void setRootCommentaryItem(const std::shared_ptr<TSItem>& item);
    bool isServerSearchEnabled() const { return serverSearchEnabled_; }
    void setServerSearchEnabled(bool enabled);
    bool isSubstringMatchingAllowed() const { return substringMatchingAllowed_; }
    void setSubstringMatchingAllowed(bool allowed);
    std::uint32_t minimumCharacterCount() const { return minimumCharacterCount_; }
    void setMinimumCharacterCount(std::uint32_t count) { minimumCharacterCount_ = count; }
    bool canShowSectionTypes() const { return canShowSectionTypes_; }
    void setCanShowSectionTypes(bool on) { canShowSectionTypes_ = on; }
    std::int32_t resultsFilter() const { return resultsFilter_; }
    void setResultsFilter(std::int32_t filter) { resultsFilter_ = filter; }
    const Sections& sectionsToHide() const { return sectionsToHide_; }
    void setSectionsToHide(const Sections& sections);
    const std::shared_ptr<TSSectionGroupList>& sectionGroupListToShowWhenEmpty() const { return emptyList_; }
    void setSectionGroupListToShowWhenEmpty(const std::shared_ptr<TSSectionGroupList>& list);
    // A shadow strip along the top of the list, for an owner that lays the list under an edge.
    bool showTopGradient() const { return showTopGradient_; }
    void setShowTopGradient(bool show);
    const std::shared_ptr<platform::View>& topGradient() const { return topGradient_; }
    const QString& overrideNoResultsTitle() const { return overrideNoResultsTitle_; }
    void setOverrideNoResultsTitle(const QString& title) { overrideNoResultsTitle_ = title; }

    // The owner's typed text changed.
    void didUpdateWithText(const QString& text);
    // The first section of the list as picked (the owner's Return key); false with an empty list.
    bool pickFirstSectionAndFinish();
    // The candidates changed: the rows reload and the same text searches again.
    void uncacheCellsReloadDataAndRedoSearch();
    void cancelButtonTapped();
    const std::shared_ptr<TSSectionGroupList>& filteredSectionGroupListToShowWhenEmpty();
    // The candidates the search engine is given.
    Sections localCandidates() const;
    bool passesFilter(const SectionPtr& section) const;

    // The picker base.
    bool canDrillDownIntoSection(const SectionPtr&) const override { return false; }
    // A row is picked as a whole: it offers no add button.
    bool hideAddSectionButtons() const override { return true; }
    void didSelectSection(const SectionPtr& section) override;
    void viewDidLoad() override;
    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
        const platform::IndexPath& indexPath) override;
    // Magazines and the service's own people carry their kind's badge, where the owner allows it.
    bool shouldShowSectionTypeForSection(const SectionPtr& section) const;

    void quickSearchControllerDidFetchSections(TSQuickSearchController& controller,
        const Sections& clientSections, const Sections& serverSections) override;

protected:
    float heightForSection(const SectionPtr&) const override { return kMentionRowHeight; }

private:
    void candidatesChanged();
    bool isHidden(const SectionPtr& section) const;
    void showDefaultList();
    void reportPick(const SectionPtr& section);
    void updateTopGradient();

    std::weak_ptr<TSMentionSectionPickerViewControllerDelegate> mentionDelegate_;
    std::shared_ptr<TSQuickSearchController> quickSearch_;
    Sections overrideLocalSections_;
    bool hasOverrideLocalSections_ = false;
    std::shared_ptr<TSItem> rootCommentaryItem_;
    bool serverSearchEnabled_ = true;
    bool substringMatchingAllowed_ = false;
    std::uint32_t minimumCharacterCount_ = 2;
    bool canShowSectionTypes_ = true;
    std::int32_t resultsFilter_ = ResultsFilterAll;
    Sections sectionsToHide_;
    std::shared_ptr<TSSectionGroupList> emptyList_;
    std::shared_ptr<TSSectionGroupList> cachedFilteredEmptyList_;
    QString overrideNoResultsTitle_;
    bool showTopGradient_ = false;
    std::shared_ptr<platform::View> topGradient_;
    QString currentText_;
};
