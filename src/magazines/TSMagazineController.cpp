/*
 * Builds the magazine client, ties it to the sign-in, reset and reachability notifications, and
 * keeps the request bookkeeping that its operations share. startTypedRequest enters a request in
 * inflight_ under its identifier, and whichever of its blocks runs takes it out before reporting;
 * cancelRequest takes it out early. Sign-in and reset lead to fresh list fetches, except that a
 * reset without a tessary account cancels what is in flight.
 */
#include "magazines/TSMagazineController.h"

#include "magazines/TSMagazineRequest.h"
#include "magazines/TSPendingDeviceImageFlips.h"

#include "net/TSJSONRequest.h"
#include "net/TSNetworkRetryQueue.h"
#include "net/TSReachability.h"
#include "user/TSUser.h"

#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"

std::shared_ptr<TSMagazineController> TSMagazineController::create(
    std::weak_ptr<TSMagazineControllerDelegate> delegate)
{
    TS_ASSERT_MAIN_THREAD();
    auto controller = std::make_shared<TSMagazineController>(Key());
    controller->delegate_ = std::move(delegate);
    auto& center = platform::NotificationCenter::defaultCenter();
    // The observers hold the controller weakly because it owns their tokens in observations_. A
    // strong pointer here would keep it alive through its own observers, and the destructor that
    // drops the tokens would not run.
    const std::weak_ptr<TSMagazineController> weak = controller;
    controller->observations_.push_back(
        center.addObserver(kTSUserDidSignInAccountNotification, {}, [weak](const platform::Notification&) {
            if (const auto self = weak.lock())
                self->didSignUserInToAccount();
        }));
    controller->observations_.push_back(
        center.addObserver(kTSUserDidResetNotification, {}, [weak](const platform::Notification&) {
            if (const auto self = weak.lock())
                self->didResetUser();
        }));
    // Device pictures that waited for the network go out once it is back.
    controller->observations_.push_back(
        center.addObserver(kTSReachabilityChangedNotification, {}, [weak](const platform::Notification&) {
            const auto self = weak.lock();
            if (self && !TSReachability::isOffline())
                self->retryPendingDeviceImageFlips();
        }));
    return controller;
}

TSMagazineController::TSMagazineController(Key)
    : pending_(std::make_shared<TSPendingDeviceImageFlips>())
{
}

TSMagazineController::~TSMagazineController()
{
    observations_.clear();
    cancelAllRequests();
}

void TSMagazineController::cancelRequest(const std::shared_ptr<TSHTTPRequest>& request)
{
    TS_ASSERT_MAIN_THREAD();
    if (!request)
        return;
    request->cancel();
    // Only typed requests are entered in inflight_, so any other kind is cancelled without
    // touching the table.
    if (const auto typed = std::dynamic_pointer_cast<TSMagazineRequest>(request))
        inflight_.erase(typed->identifier());
}

void TSMagazineController::cancelAllRequests()
{
    TS_ASSERT_MAIN_THREAD();
    // Copied out first: cancelRequest erases from inflight_, which would invalidate the iterator
    // of a loop running over the map itself.
    std::vector<RequestPtr> requests;
    for (const auto& [identifier, request] : inflight_)
        requests.push_back(request);
    for (const auto& request : requests)
        cancelRequest(request);
    // The member is emptied before cancel() runs, so code reached from the cancel already finds no
    // list request in flight.
    if (const auto list = std::exchange(listRequest_, nullptr))
        list->cancel();
    if (const auto list = std::exchange(contributorListRequest_, nullptr))
        list->cancel();
}

void TSMagazineController::didResetUser()
{
    TS_ASSERT_MAIN_THREAD();
    if (!TSUser::currentUser()->tessaryAccount()) {
        cancelAllRequests();
        return;
    }
    tryFetchMagazineList();
    tryFetchContributorMagazineList();
}

void TSMagazineController::didSignUserInToAccount()
{
    tryFetchMagazineList();
}

void TSMagazineController::tellDelegate(const std::weak_ptr<TSMagazineController>& weak,
    const std::function<void(TSMagazineControllerDelegate&)>& message)
{
    // Both pointers stay locked during the call, so neither the controller nor its delegate can be
    // destroyed while message runs.
    if (const auto self = weak.lock())
        if (const auto delegate = self->delegate())
            message(*delegate);
}

QString TSMagazineController::startTypedRequest(const RequestPtr& request,
    std::function<bool(const RequestPtr&)> onSuccess, std::function<void(const RequestPtr&)> onFailure,
    const QString& noResultText, const QString& failureText)
{
    TS_ASSERT_MAIN_THREAD();
    if (!request)
        return QString();
    const QString identifier = request->identifier();
    inflight_[identifier] = request;
    // The blocks hold the controller: a private one whose owner has gone still completes its
    // requests and reports to its delegate, if that is still there.
    const auto self = sharedFrom(this);
    request->setDidFinishBlock(
        [self, request, identifier, onSuccess, onFailure, noResultText](const TSHTTPRequest::Pointer&) {
            // Erased before the callbacks, so one that inspects the table or starts another
            // request no longer finds this one.
            self->inflight_.erase(identifier);
            if (!request->result().isValid()) {
                TS_LOG_ERROR(platform::format(noResultText, request->description()));
                onFailure(request);
                return;
            }
            // onSuccess can return false to turn down a result that did arrive; the request then
            // ends like a failed one.
            if (!onSuccess(request))
                onFailure(request);
        });
    request->setDidFailBlock([self, request, identifier, onFailure, failureText](
                                 const TSHTTPRequest::Pointer&) {
        self->inflight_.erase(identifier);
        const auto& error = request->error();
        TS_LOG_ERROR(platform::format(failureText, error ? error->description() : QStringLiteral("(null)")));
        onFailure(request);
    });
    // Started last, so the table entry and both blocks are in place however soon the request
    // completes.
    request->begin();
    return identifier;
}
