#pragma once

#include "platform/base/ConstructionKey.h"
#include "platform/base/Error.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class TSJSONRequest;
class TSSimpleSearchController;

class TSSimpleSearchControllerDelegate {
public:
    virtual ~TSSimpleSearchControllerDelegate() = default;
    virtual void simpleSearchControllerDidBeginSearchForText(TSSimpleSearchController&, const QString&) { }
    virtual void simpleSearchControllerDidFinishSearch(TSSimpleSearchController&) { }
    virtual void simpleSearchControllerDidFailWithError(TSSimpleSearchController&, const platform::ErrorPtr&)
    {
    }
};

// One unstreamed server search for sections, kept as titled categories of result items, with more
// items of one category on demand. A new query cancels the request in flight, and only the answer of
// the request in flight is taken in; a failed request for more items leaves the categories shown as
// they were. Main thread.
class TSSimpleSearchController : public platform::Object {
public:
    using Key = platform::ConstructionKey<TSSimpleSearchController>;
    static std::shared_ptr<TSSimpleSearchController> create();
    explicit TSSimpleSearchController(Key);
    ~TSSimpleSearchController() override;
    QString className() const override { return QStringLiteral("TSSimpleSearchController"); }

    std::shared_ptr<TSSimpleSearchControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSSimpleSearchControllerDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }

    const QString& searchString() const { return searchString_; }
    // Trimmed; clears the results and cancels the request in flight, whose answer was for the old text.
    void setSearchString(const QString& text);
    void search();
    void cancelSearch();
    bool isSearching() const { return request_ != nullptr; }
    const QStringList& categoryTitles() const { return categoryTitles_; }
    bool hasResults() const { return hasResults_; }
    // The category's items, then the more items fetched for it; invalid when there is no such category.
    platform::Value objectForCategoryTitle(const QString& title) const;
    bool canExpandCategoryWithTitle(const QString& title) const;
    void expandCategoryWithTitle(const QString& title);
    void clearResults();

private:
    void searchWithPendingLink(const QString& link, const QString& categoryTitle);
    void takeInAnswer(const platform::Value& objects);
    static bool isCategory(const platform::Value& object);

    std::weak_ptr<TSSimpleSearchControllerDelegate> delegate_;
    QString searchString_;
    bool hasResults_ = false;
    std::vector<platform::Value> results_;
    QStringList categoryTitles_;
    QHash<QString, platform::Value> additionalResultsByCategory_;
    QString pendingCategoryTitle_;
    QString pendingLink_;
    std::shared_ptr<TSJSONRequest> request_;
};
