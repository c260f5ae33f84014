/*
 * Fetches a service's lists, either from the device's own listing or page by page from the server,
 * and passes them to the section list and a weakly held delegate. A new fetch first cancels the
 * one before it, so only the newest result counts. Server answers are matched by their request
 * pointer, device answers by a generation number that each cancel raises. Both ways meet in
 * handleResults, which updates the section list before the delegate hears of the page.
 */
#include "user/TSGetMyListsRequestController.h"

#include "user/TSDeviceSubsectionListing.h"
#include "user/TSServiceManager.h"

#include "net/TSJSONRequest.h"

#include "model/TSSectionGroupList.h"
#include "model/TSServiceDescription.h"

#include "foundation/SharedOperationQueues.h"

#include "platform/base/DispatchQueue.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/OperationQueue.h"

namespace {
const QString kShareListsMethod = QStringLiteral("v1/social/getMyShareLists");
const QString kSubsectionsMethod = QStringLiteral("v1/social/sectionList");
} // namespace

TSGetMyListsRequestControllerDelegate::~TSGetMyListsRequestControllerDelegate() = default;

TSGetMyListsRequestController::~TSGetMyListsRequestController()
{
    if (userListRequest_)
        userListRequest_->cancel();
}

void TSGetMyListsRequestController::fetchUserListsWithPageKey(const QString& pageKey)
{
    // Without a service the fetch goes to the server, where shouldFetchUserLists decides whether
    // it may start.
    if (service_ && service_->identifier() == kTSServiceDevice)
        fetchDeviceUserLists();
    else
        fetchServerUserListsWithPageKey(pageKey);
}

void TSGetMyListsRequestController::cancelRequest()
{
    // Work already on the device queue is not stopped, only outdated: a listing started at
    // generation 4 is dropped once this makes it 5.
    ++fetchGeneration_;
    // The member is emptied before the cancel, so a callback made during it fails the pointer test
    // in the finish and fail handlers.
    if (auto request = std::exchange(userListRequest_, nullptr))
        request->cancel();
}

platform::Value TSGetMyListsRequestController::listsFromResultDict(const platform::Value& result)
{
    const platform::Value results = result[QStringLiteral("results")];
    // The "items" entry is used only when there is no valid "results" entry.
    return results.isValid() ? results : result[QStringLiteral("items")];
}

bool TSGetMyListsRequestController::shouldFetchUserLists() const
{
    // Share lists need a service and subsections need a page key that is not empty; other endpoint
    // types have no precondition.
    switch (endpointType_) {
    case kEndpointShareLists:
        return service_ != nullptr;
    case kEndpointSubsections:
        return !pageKey_.isEmpty();
    default:
        return true;
    }
}

QString TSGetMyListsRequestController::userListMethodName() const
{
    // Every endpoint type other than share lists uses the section list method.
    return endpointType_ == kEndpointShareLists ? kShareListsMethod : kSubsectionsMethod;
}

void TSGetMyListsRequestController::fetchDeviceUserLists()
{
    // The device listing has no page key: whatever page was asked for, the whole tree comes back.
    cancelRequest();
    // Read after cancelRequest has raised it, so that the number belongs to this fetch.
    const std::uint64_t generation = fetchGeneration_;
    const std::weak_ptr<TSGetMyListsRequestController> weakSelf = weakFrom(this);
    deviceOperationQueue()->addOperation([weakSelf, generation] {
        const auto listing = TSDeviceSubsectionListing::shared();
        const platform::Value result
            = listing ? listing->resultDictionary() : TSDeviceSubsectionListing::emptyResultDictionary();
        // The listing is read on the device queue, but the generation is compared and the members
        // are changed on the main queue.
        platform::DispatchQueue::main()->async([weakSelf, generation, result] {
            const auto self = weakSelf.lock();
            if (self && self->fetchGeneration_ == generation)
                self->handleResults(result);
        });
    });
}

void TSGetMyListsRequestController::fetchServerUserListsWithPageKey(const QString& pageKey)
{
    // Only the newest page may reach the list: a page of an earlier fetch landing after it would
    // add its groups to the wrong place in the list.
    cancelRequest();
    // Set before the check, which reads it. A fetch refused below has therefore already cancelled
    // the previous one and replaced the key.
    pageKey_ = pageKey;
    if (!shouldFetchUserLists()) {
        TS_LOG_ERROR(platform::format(
            QStringLiteral("Couldn't fetch subsections. endpointType=%d pageKey=%@ serviceId=%@"),
            endpointType_, pageKey_, service_ ? service_->identifier() : QString()));
        // No request starts and the delegate is not called.
        return;
    }

    platform::Value::Dictionary parameters;
    if (service_)
        parameters.set(QStringLiteral("service"), service_->identifier());
    // A null key is left out of the parameters, while an empty one is still sent.
    if (!pageKey_.isNull())
        parameters.set(QStringLiteral("pageKey"), pageKey_);
    auto request = TSHTTPRequest::requestWithMethodName<TSJSONRequest>(
        TSHTTPRequest::methodNameWithUserIdAppended(userListMethodName()), parameters.build());

    const std::weak_ptr<TSGetMyListsRequestController> weakSelf = weakFrom(this);
    request->setDidFinishBlock([weakSelf](const TSHTTPRequest::Pointer& finished) {
        if (const auto self = weakSelf.lock())
            self->didFinishUserListRequest(std::static_pointer_cast<TSJSONRequest>(finished));
    });
    request->setDidFailBlock([weakSelf](const TSHTTPRequest::Pointer& failed) {
        if (const auto self = weakSelf.lock())
            self->didFailUserListRequest(std::static_pointer_cast<TSJSONRequest>(failed), failed->error());
    });
    // Stored before the request begins, because the handlers accept only the request held here.
    userListRequest_ = request;
    request->begin();
}

void TSGetMyListsRequestController::didFinishUserListRequest(const std::shared_ptr<TSJSONRequest>& request)
{
    // An answer from a replaced or cancelled request is ignored.
    if (request != userListRequest_)
        return;
    // Forget the request before the delegate hears of the page: it may start the next fetch at once.
    userListRequest_ = nullptr;
    handleResults(request->result());
}

void TSGetMyListsRequestController::didFailUserListRequest(
    const std::shared_ptr<TSJSONRequest>& request, const platform::ErrorPtr& error)
{
    if (request != userListRequest_)
        return;
    userListRequest_ = nullptr;
    handleError(error);
}

void TSGetMyListsRequestController::handleResults(const platform::Value& result)
{
    // Holds the controller until the end of the method, even if the delegate lets go of the last
    // other reference.
    const auto self = sharedFrom(this);
    responseDict_ = result;
    listDicts_ = listsFromResultDict(result);
    // With an original key "p1", fetching "p1" empties the list before its groups are added, while
    // fetching "p2" adds to what is there.
    if (sectionList_) {
        // A fetch from the list's first key starts the list again.
        if (!pageKey_.isNull() && pageKey_ == sectionList_->originalPageKey())
            sectionList_->removeAllGroups();
        sectionList_->addItemsFromFolderDictionary(result);
        const platform::Value nextPageKey = result[QStringLiteral("pageKey")];
        // A missing page key, or one that is not a string, is stored as a null key.
        sectionList_->setCurrentPageKey(nextPageKey.isString() ? nextPageKey.toString() : QString());
    }
    if (const auto delegate = delegate_.lock())
        delegate->didFetchLists(self, listDicts_);
}

void TSGetMyListsRequestController::handleError(const platform::ErrorPtr& error)
{
    // The lists and the response of the last successful fetch are left as they were.
    const auto self = sharedFrom(this);
    if (const auto delegate = delegate_.lock())
        delegate->didFailWithError(self, error);
}
