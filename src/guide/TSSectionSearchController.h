#pragma once

#include "net/TSJSONRequest.h"

#include "platform/base/ConstructionKey.h"
#include "platform/base/Error.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <vector>

namespace platform {
class Timer;
}
class TSSection;
class TSSectionGroupList;
class TSSectionSearchController;

// What the owner of a server section search hears, each optional. Main thread.
class TSSectionSearchControllerDelegate {
public:
    virtual ~TSSectionSearchControllerDelegate() = default;
    virtual void searchControllerDidBeginSearchForText(TSSectionSearchController&, const QString&) { }
    // endOfStream: NO for a batch while the answer streams in, YES once when it has ended.
    virtual void searchControllerDidUpdateSearchResults(TSSectionSearchController&, bool /*endOfStream*/) { }
    virtual void searchControllerDidFailWithError(TSSectionSearchController&, const platform::ErrorPtr&) { }
};

// One search for sections on the service: the text goes to "v1/social/sectionSearch", the answer
// streams in as one JSON object per line, and each result is filed under a list title and, inside
// it, a category title, both ordered by the server's weights. Results that arrive close together are
// handed on as one batch, so the list does not re-sort on every line. Main thread.
class TSSectionSearchController : public platform::Object, public TSJSONRequestDelegate {
public:
    using Key = platform::ConstructionKey<TSSectionSearchController>;
    static std::shared_ptr<TSSectionSearchController> create();
    explicit TSSectionSearchController(Key);
    ~TSSectionSearchController() override;
    QString className() const override { return QStringLiteral("TSSectionSearchController"); }

    inline static const QString kMethodName = QStringLiteral("v1/social/sectionSearch");
    inline static const QString kExpandType = QStringLiteral("expand");
    // A category of this many results or more is collapsed to kCollapsedResultCount and a more row.
    static constexpr std::size_t kCollapseThreshold = 5;
    static constexpr std::size_t kCollapsedResultCount = 3;

    std::shared_ptr<TSSectionSearchControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSSectionSearchControllerDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }

    const QString& searchString() const { return searchString_; }
    // Trimmed; in every case the results are cleared and a running request cancelled.
    void setSearchString(const QString& text);
    const QStringList& filters() const { return filters_; }
    void setFilters(const QStringList& filters) { filters_ = filters; }
    bool shouldShowSearchResults() const { return !searchString_.isEmpty(); }
    bool shouldCollapseSearchResults() const { return shouldCollapse_; }
    void setShouldCollapseSearchResults(bool collapse);
    bool useCategoryList() const { return useCategoryList_; }
    void setUseCategoryList(bool use) { useCategoryList_ = use; }
    std::shared_ptr<TSSection> parentSection() const { return parentSection_; }
    void setParentSection(std::shared_ptr<TSSection> section) { parentSection_ = std::move(section); }
    double initialBatchDuration() const { return initialBatchDuration_; }
    void setInitialBatchDuration(double seconds) { initialBatchDuration_ = seconds; }
    void setHiddenSections(std::vector<std::shared_ptr<TSSection>> sections);
    const QString& selectedCategoryListTitle() const { return selectedCategoryListTitle_; }
    void setSelectedCategoryListTitle(const QString& title);

    void tryBeginSearchOnServer();
    // Results received so far stay; no callback follows.
    void cancelSearchOnServer();
    void clearServerSearchResults();
    bool isSearching() const { return request_ != nullptr; }

    // Every result of the current search in the order kept; invalid until the first one arrives or
    // the search ends (an empty array after an answer without results or a failure).
    platform::Value serverResults() const;
    const QStringList& orderedListTitles() const { return orderedListTitles_; }
    QStringList orderedCategoryTitlesForListTitle(const QString& listTitle) const
    {
        return orderedCategoryTitles_.value(listTitle);
    }
    std::vector<platform::Value> objectsToDisplayForListTitle(const QString& listTitle) const;
    // Collapsed behind a more row when asked.
    std::vector<platform::Value> objectsToDisplayForListTitle(
        const QString& listTitle, const QString& categoryTitle) const;
    std::size_t resultCountForCategoryListTitle(const QString& listTitle) const
    {
        return objectsToDisplayForListTitle(listTitle).size();
    }
    QString titleForCategory(const QString& categoryTitle, const platform::Value& firstResult) const;
    static bool shouldShowResult(const platform::Value& result);
    // Built once per change and kept.
    std::shared_ptr<TSSectionGroupList> searchList();

    // A more row's section or dictionary: its category then shows all its results.
    void expandSection(const std::shared_ptr<TSSection>& section);
    void expandSectionDictionary(const platform::Value& dictionary);

    // TSJSONRequestDelegate.
    void didParseObjectsFromStream(const std::shared_ptr<TSJSONRequest>& request,
        const platform::Value& objects, bool endOfStream) override;

private:
    void updateResultsAndResetSearchRequest();
    void updateOrderedGroupTitlesForIncrementalResults();
    void updateCategoryListTitlesIncludingLowPriority(bool includingLowPriority);
    void updateCategoryGroupTitlesForListTitle(
        const QString& listTitle, bool includingLowPriority, bool reorderAll);
    static QStringList orderedTitlesToAdd(const std::vector<platform::Value>& results,
        const QStringList& known, const QString& titleKey, const QString& weightKey,
        bool includingLowPriority);
    bool isHidden(const platform::Value& result) const;
    QStringList expandedTitlesForList(const QString& listTitle) const;

    std::weak_ptr<TSSectionSearchControllerDelegate> delegate_;
    QString searchString_;
    QStringList filters_;
    bool hasResults_ = false;
    std::vector<platform::Value> serverResults_;
    QStringList orderedListTitles_;
    QHash<QString, QStringList> orderedCategoryTitles_;
    QString selectedCategoryListTitle_;
    bool shouldCollapse_ = false;
    bool useCategoryList_ = false;
    std::shared_ptr<TSSection> parentSection_;
    double initialBatchDuration_ = 0.5;
    QStringList hiddenIdentifiers_;
    std::shared_ptr<TSJSONRequest> request_;
    double batchStart_ = 0;
    std::shared_ptr<TSSectionGroupList> cachedSearchList_;
    QStringList expandedCategoryTitles_;
    QHash<QString, QStringList> expandedCategoryTitlesForListTitles_;
    std::unique_ptr<platform::Timer> batchUpdate_;
};
