#pragma once

#include "ui/TSCustomNavTableViewController.h"
#include "user/TSSocialController.h"

#include <memory>
#include <vector>

class TSFeed;
class TSItem;
class TSSocialRequest;

// The common part of the likes and the shares lists: one row per entry of the item's social item,
// kept in the order first shown (new entries join at the end), and a loading row that fetches the
// next page through the list's own social controller until a page adds nothing, the service has no
// further page, or a request fails. Main thread.
class TSSocialPeopleListViewController : public TSCustomNavTableViewController,
                                         public TSSocialControllerDelegate {
public:
    using ItemPtr = std::shared_ptr<TSItem>;
    using Items = std::vector<ItemPtr>;
    using RequestPtr = std::shared_ptr<TSSocialRequest>;

    inline static const QString kProgressCellIdentifier = QStringLiteral("kTSProgressCellIdentifier");

    TSSocialPeopleListViewController();
    ~TSSocialPeopleListViewController() override;

    const ItemPtr& item() const { return item_; }
    // Another item merges its entries into the rows.
    void setItem(const ItemPtr& item);
    void setFeed(const std::shared_ptr<TSFeed>& feed) { feed_ = feed; }
    bool showCloseButton() const { return showCloseButton_; }
    void setShowCloseButton(bool show) { showCloseButton_ = show; }
    const Items& cachedEntries() const { return cached_; }
    void setCachedEntries(const Items& entries);
    const RequestPtr& request() const { return request_; }
    bool stopFetching() const { return stopFetching_; }
    const std::shared_ptr<TSSocialController>& socialController() const { return socialController_; }

    bool shouldFetch() const;
    void tryFetch();
    void tryUpdateCachedEntries();
    ItemPtr entryAtIndexPath(const platform::IndexPath& indexPath) const;
    virtual void closeButtonTapped() = 0;

    void viewDidLoad() override;
    std::int32_t numberOfRowsInSection(platform::TableView&, std::int32_t) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<float> heightForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
        const platform::IndexPath& indexPath) override;
    platform::IndexPath willSelectRowAtIndexPath(
        platform::TableView&, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void socialRequestFinished(const RequestPtr& request) override;
    void socialRequestFailed(const RequestPtr& request, const platform::ErrorPtr& error) override;

protected:
    // The kind's own parts: the entries of the social item, its page key, the fetch, the title, the
    // row of an entry (with its height), and what a pick of an entry does.
    virtual Items modelEntries() const = 0;
    virtual QString pageKey() const = 0;
    virtual bool controllerShouldFetch(const QString& pageKey) const = 0;
    virtual RequestPtr startFetch(const QString& pageKey) = 0;
    virtual QString listTitle() const = 0;
    virtual std::shared_ptr<platform::TableViewCell> cellForEntry(
        platform::TableView& tableView, const ItemPtr& entry)
        = 0;
    virtual float heightForEntry(platform::TableView& tableView, const ItemPtr& entry) = 0;
    virtual bool canSelectEntry(const ItemPtr& entry) const = 0;
    virtual void didSelectEntry(const ItemPtr& entry) = 0;
    void prepareNewRow(platform::TableViewCell& cell) const;
    ItemPtr socialItem() const;

private:
    ItemPtr item_;
    std::shared_ptr<TSFeed> feed_;
    bool showCloseButton_ = true;
    Items cached_;
    std::shared_ptr<TSSocialController> socialController_;
    RequestPtr request_;
    bool stopFetching_ = false;

protected:
    const std::shared_ptr<TSFeed>& feed() const { return feed_; }
};
