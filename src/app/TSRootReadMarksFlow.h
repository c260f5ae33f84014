#pragma once

#include "platform/base/Object.h"

#include <memory>
#include <vector>

class TSItem;
class TSRootFlowHost;
class TSSocialRequest;

// Read marks of the items the person has seen, the unread counts of a signed-in reader account, and
// what a finished mark-all-read or unread-count request changes. Main thread.
class TSRootReadMarksFlow : public platform::Object {
public:
    using ItemPtr = std::shared_ptr<TSItem>;

    explicit TSRootReadMarksFlow(TSRootFlowHost& host);
    ~TSRootReadMarksFlow() override;
    QString className() const override { return QStringLiteral("TSRootReadMarksFlow"); }

    void markItemsReadIfNeeded(const std::vector<ItemPtr>& items, bool delayVisualUpdate = false);
    void markItemReadIfNeeded(const ItemPtr& item);

    bool unreadCountsNeedUpdate() const { return unreadCountsNeedUpdate_; }
    void itemReadStateChanged() { unreadCountsNeedUpdate_ = true; }
    bool shouldFetchGooglReaderUnreadCounts() const;
    void tryFetchUnreadCounts();
    const std::shared_ptr<TSSocialRequest>& unreadCountRequest() const { return unreadCountRequest_; }

    // Every item of the section's feeds that the request turned read tells its views, once.
    void markAllReadRequestFinished(const std::shared_ptr<TSSocialRequest>& request);
    void unreadCountRequestFinished(const std::shared_ptr<TSSocialRequest>& request);
    // The notification list was shown or changed.
    void markNotificationsAsReadIfNeeded();

private:
    TSRootFlowHost& host_;
    bool unreadCountsNeedUpdate_ = true;
    std::shared_ptr<TSSocialRequest> unreadCountRequest_;
};
