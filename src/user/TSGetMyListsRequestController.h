#pragma once

#include "platform/base/Error.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class TSGetMyListsRequestController;
class TSJSONRequest;
class TSSectionGroupList;
class TSServiceDescription;

// The caller of a list fetch. Both methods are optional.
class TSGetMyListsRequestControllerDelegate {
public:
    virtual ~TSGetMyListsRequestControllerDelegate();
    // The entries of the page just added to the section list; invalid when the page had none.
    virtual void didFetchLists(const std::shared_ptr<TSGetMyListsRequestController>&, const platform::Value&)
    {
    }
    virtual void didFailWithError(
        const std::shared_ptr<TSGetMyListsRequestController>&, const platform::ErrorPtr&)
    {
    }
};

// Fetches the user's lists on one service a page at a time (its share targets, or the further pages
// of an account's sub-sections) and adds each page to the caller's section list. The "device" service
// lists the device's own collections instead of asking the server.
//
// One fetch at a time: starting a fetch drops the one in flight (its request is cancelled, a device
// listing still running is ignored when it ends), so only the newest page reaches the list and the
// delegate. Destroying the controller cancels its request. Main thread.
class TSGetMyListsRequestController : public platform::Object {
public:
    // The service's sub-section list (needs a page key) or its share lists (needs a service).
    static constexpr std::int32_t kEndpointSubsections = 0;
    static constexpr std::int32_t kEndpointShareLists = 1;

    TSGetMyListsRequestController() = default;
    ~TSGetMyListsRequestController() override;

    QString className() const override { return QStringLiteral("TSGetMyListsRequestController"); }

    std::int32_t endpointType() const { return endpointType_; }
    void setEndpointType(std::int32_t type) { endpointType_ = type; }
    std::shared_ptr<TSServiceDescription> service() const { return service_; }
    void setService(std::shared_ptr<TSServiceDescription> service) { service_ = std::move(service); }
    std::shared_ptr<TSSectionGroupList> sectionList() const { return sectionList_; }
    void setSectionList(std::shared_ptr<TSSectionGroupList> list) { sectionList_ = std::move(list); }
    std::shared_ptr<TSGetMyListsRequestControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSGetMyListsRequestControllerDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }

    // The key of the page being fetched; null for the first page.
    QString pageKey() const { return pageKey_; }
    // The last page's response and its entries.
    platform::Value responseDict() const { return responseDict_; }
    platform::Value listDicts() const { return listDicts_; }
    // The request in flight, or null.
    std::shared_ptr<TSJSONRequest> userListRequest() const { return userListRequest_; }

    void fetchUserLists() { fetchUserListsWithPageKey(QString()); }
    void fetchUserListsWithPageKey(const QString& pageKey);
    // Cancels the request in flight and forgets it; a device listing still running is ignored.
    void cancelRequest();

    // "results", else "items".
    static platform::Value listsFromResultDict(const platform::Value& result);
    bool shouldFetchUserLists() const;
    QString userListMethodName() const;

private:
    void fetchDeviceUserLists();
    void fetchServerUserListsWithPageKey(const QString& pageKey);
    void didFinishUserListRequest(const std::shared_ptr<TSJSONRequest>& request);
    void didFailUserListRequest(
        const std::shared_ptr<TSJSONRequest>& request, const platform::ErrorPtr& error);
    void handleResults(const platform::Value& result);
    void handleError(const platform::ErrorPtr& error);

    std::int32_t endpointType_ = kEndpointSubsections;
    std::shared_ptr<TSServiceDescription> service_;
    QString pageKey_;
    platform::Value responseDict_;
    platform::Value listDicts_;
    std::shared_ptr<TSSectionGroupList> sectionList_;
    std::weak_ptr<TSGetMyListsRequestControllerDelegate> delegate_;
    std::shared_ptr<TSJSONRequest> userListRequest_;
    // Bumped by every fetch and cancel, so the answer of a superseded device listing is dropped.
    std::uint64_t fetchGeneration_ = 0;
};
