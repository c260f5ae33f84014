// TSMagazineController: creating, editing, ordering and deleting magazines, the magazine lists, and
// contributors.
#include "magazines/TSMagazineController.h"

#include "magazines/TSMagazineRequest.h"

#include "foundation/DataUtility.h"
#include "model/TSAuthor.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "model/TSSectionLink.h"
#include "net/TSJSONRequest.h"
#include "user/TSUser.h"
#include "user/TSUserSyncManager.h"

#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"

namespace {

using MagazinePtr = std::shared_ptr<TSSection>;

// Leaves the key out of the request altogether when the value is null or empty. A caller that must
// send an empty value, such as editMagazine, sets it directly instead.
void setMagazineParameterIfPresent(
    platform::Value::Dictionary& parameters, const QString& key, const QString& value)
{
    if (!value.isEmpty())
        parameters.set(key, value);
}

// Prefers the largest URL a remote image can offer and falls back to the large URL for other image
// kinds. A magazine without an image gives a null string, which createMagazine then drops and
// editMagazine sends as an empty string.
QString magazineImageURLString(const TSSection& magazine)
{
    const auto& image = magazine.sectionImage();
    if (const auto remote = std::dynamic_pointer_cast<TSRemoteImage>(image))
        return remote->largestAvailableURLString();
    return image ? image->largeURLString() : QString();
}

// Maps an edit key to the magazine's current value, so the new values must already be set on the
// object before editMagazine is called. The key strings are the ones sent to the server. A new
// editable field needs a branch here, or its key ends in the assertion below and yields a null
// string.
QString magazineEditValue(const TSSection& magazine, const QString& key)
{
    if (key == QLatin1String("title"))
        return magazine.displayName();
    if (key == QLatin1String("description"))
        return magazine.summary();
    if (key == QLatin1String("imageURL"))
        return magazineImageURLString(magazine);
    if (key == QLatin1String("coverItemId"))
        return magazine.magazineCoverItemRemoteID();
    if (key == QLatin1String("magazineVisibility"))
        return magazine.magazineVisibility();
    if (key == QLatin1String("magazineCategory"))
        return magazine.magazineCategoryIdentifier();
    TS_ASSERTION_FAILURE(platform::format(QStringLiteral("Unknown magazine edit key %@"), key));
    return QString();
}

// Gives the current user's id as decimal text, for example 42 as "42". Its callers turn away the
// id 0 before they build a request with it.
QString magazineUserIdText()
{
    return QString::number(TSUser::currentUser()->userId());
}

// Turns the "magazines" array of a list answer into model objects in the server's order. One bad
// element doesn't spoil the list: from a dictionary, a plain string and another dictionary, the
// string is reported and skipped and two magazines can still come back. The URL serves the
// messages only.
std::vector<MagazinePtr> magazinesFromListAnswer(const platform::Value& answer, const platform::URL& url)
{
    std::vector<MagazinePtr> magazines;
    for (const auto& element : answer.value(QStringLiteral("magazines")).elements()) {
        // The type is checked first, so that the model factory is handed dictionaries only. A null
        // from either path means the element is skipped.
        const auto section
            = element.isDictionary() ? TSModelObject::createWithDictionary<TSSection>(element) : nullptr;
        if (!section) {
            TS_ASSERTION_FAILURE(
                platform::format(QStringLiteral("Invalid magazine dictionary returned from %@: %@"),
                    url.absoluteString(), element.debugDescription()));
            continue;
        }
        // An empty target is reported, but the section still goes into the result, unlike an
        // element that gave no section at all.
        if (section->magazineTarget().isEmpty())
            TS_ASSERTION_FAILURE(platform::format(
                QStringLiteral("Server returned magazine with 0-length ID from %@"), url.absoluteString()));
        magazines.push_back(section);
    }
    return magazines;
}

} // namespace

// --- Create ------------------------------------------------------------------------------------------

QString TSMagazineController::buildExperimentLinkParameterWithMagazineId(
    const QString& defaultMagazineIdentifier)
{
    // A null result makes createMagazine omit the "link" parameter, which is the normal case for a
    // magazine that doesn't come from a suggested default.
    if (defaultMagazineIdentifier.isEmpty())
        return QString();
    const QString experiment
        = platform::UserDefaults::standard()->stringForKey(QStringLiteral("UserExperimentDefaultMagazines"));
    // The set of running tests can be absent, hence the null check before the lookup. The stored
    // experiment name counts only while the user is still part of that test; a leftover name in
    // the defaults produces no link.
    const auto running = TSUser::currentUser()->runningTestsUsageIdentifiers();
    if (experiment.isEmpty() || !running || !running->contains(experiment))
        return QString();
    // With experiment "exp7" and default magazine "m1" the JSON text carries type "experiment", id
    // "exp7" and hints "m1". It travels as one string parameter, not as a nested dictionary.
    return ts_jsonString(
        platform::Value::Dictionary { { QStringLiteral("type"), QStringLiteral("experiment") },
            { QStringLiteral("id"), experiment }, { QStringLiteral("hints"), defaultMagazineIdentifier } }
            .build());
}

// Wraps the loose values in a new section and passes it to createMagazine. The default identifier
// is stored on the section because createMagazine reads it twice: for the link parameter and, once
// the server has answered, to choose the place in the user's list.
QString TSMagazineController::createMagazineNamed(const QString& name, const QString& description,
    const std::shared_ptr<platform::Image>& /*image*/, const QString& visibility,
    const QString& categoryIdentifier, const QString& defaultMagazineIdentifier, bool suppressAlerts,
    FinishBlock didFinish, FailBlock didFail)
{
    auto magazine = std::make_shared<TSSection>();
    magazine->setFeedType(QStringLiteral("magazine"));
    magazine->setDisplayName(name);
    magazine->setSummary(description);
    magazine->setMagazineVisibility(visibility);
    magazine->setMagazineCategoryIdentifier(categoryIdentifier);
    magazine->setOriginalDefaultMagazineIdentifier(defaultMagazineIdentifier);
    return createMagazine(magazine, suppressAlerts, std::move(didFinish), std::move(didFail));
}

// Sends the magazine's fields and, on success, writes the server's record into the same object, so
// the instance the caller passed in is the one that gains its target and identifier and enters the
// user's list. Returns what startTypedRequest returns, or a null string without starting anything
// when the magazine is null.
QString TSMagazineController::createMagazine(
    const MagazinePtr& magazine, bool suppressAlerts, FinishBlock didFinish, FailBlock didFail)
{
    TS_ASSERT_MAIN_THREAD();
    if (!magazine)
        return QString();
    platform::Value::Dictionary parameters;
    // The title is sent even when it is empty, while the optional fields below are left out if
    // they have no value.
    parameters.set(QStringLiteral("title"), magazine->displayName());
    setMagazineParameterIfPresent(parameters, QStringLiteral("description"), magazine->summary());
    setMagazineParameterIfPresent(parameters, QStringLiteral("imageURL"), magazineImageURLString(*magazine));
    setMagazineParameterIfPresent(
        parameters, QStringLiteral("magazineVisibility"), magazine->magazineVisibility());
    setMagazineParameterIfPresent(
        parameters, QStringLiteral("magazineCategory"), magazine->magazineCategoryIdentifier());
    setMagazineParameterIfPresent(parameters, QStringLiteral("link"),
        buildExperimentLinkParameterWithMagazineId(magazine->originalDefaultMagazineIdentifier()));
    const auto request
        = TSMagazineRequest::requestWithMagazine(magazine, TSMagazineRequestTypeCreate, parameters.build());
    // The finish and fail blocks hold the controller weakly. If it is gone when they run, the
    // user's list and the caller's block are still served, and just the follow-up move and the
    // delegate message are dropped.
    const std::weak_ptr<TSMagazineController> weak = sharedFrom(this);
    return startTypedRequest(
        request,
        [weak, magazine, didFinish](const RequestPtr& finished) {
            const auto& answer = finished->result();
            // Returning false here comes before the user's list, didFinish and the delegate are
            // touched, so an answer of the wrong type leaves no half-created magazine in the list.
            if (!answer.isDictionary()) {
                TS_LOG_ERROR(platform::format(
                    QStringLiteral(
                        "Create magazine request result didn't contain a dictionary as expected: %@"),
                    finished->description()));
                return false;
            }
            const platform::Value record = answer.value(QStringLiteral("magazine"));
            if (record.isDictionary()) {
                // The record has to be merged before the list is changed below, since moveMagazine
                // builds its request from the magazine's target, which a new magazine gets from
                // this answer.
                magazine->updateWithDictionary(record);
                if (magazine->magazineTarget().isEmpty())
                    TS_ASSERTION_FAILURE(
                        QStringLiteral("Create magazine request returned successfully but has no target."));
                if (magazine->identifier().isEmpty())
                    TS_ASSERTION_FAILURE(
                        QStringLiteral("Create magazine request returned successfully but has no remoteID."));
            } else {
                TS_ASSERTION_FAILURE(
                    QStringLiteral("Create magazine request returned successfully but has no magazine."));
            }
            const auto user = TSUser::currentUser();
            // This is a copy of the list from before the insertion. Both the anchor and the insert
            // position further down depend on that: read afterwards, the last element would be the
            // new magazine itself.
            const auto own = user->magazines();
            // An ordinary new magazine goes to the front. A suggested one does too when the list
            // is empty, as there is no magazine to anchor a move to.
            if (magazine->originalDefaultMagazineIdentifier().isEmpty() || own.empty()) {
                user->insertMagazine(magazine, 0);
            } else {
                // A suggested magazine takes its place at the end, on the server as well.
                const auto last = own.back();
                // With the list A, B, C the new magazine is inserted at index 3 and a move after C
                // is then requested. The local position is set at once, without waiting for that
                // move, whose outcome goes to no caller block because both are null.
                user->insertMagazine(magazine, own.size());
                if (const auto self = weak.lock())
                    self->moveMagazine(magazine, last, nullptr, nullptr);
            }
            // The caller's block and the delegate are told after the list has changed, so both can
            // already find the magazine there.
            if (didFinish)
                didFinish(magazine);
            tellDelegate(weak,
                [&](TSMagazineControllerDelegate& delegate) { delegate.createMagazineFinished(magazine); });
            return true;
        },
        [weak, magazine, didFail, suppressAlerts](const RequestPtr& failed) {
            if (didFail)
                didFail(failed->error());
            // The flag suppressAlerts has no effect on the request. It is handed through to the
            // delegate, which gets it together with the error.
            tellDelegate(weak, [&](TSMagazineControllerDelegate& delegate) {
                delegate.createMagazineFailed(magazine, failed->error(), suppressAlerts);
            });
        },
        QStringLiteral("Create magazine has no result in request: %@"),
        QStringLiteral("Create magazine failed with error: %@"));
}

// --- Delete, move, edit ---------------------------------------------------------------------------------

namespace {

// The blocks and messages of the delete, the moves and the edit: the model change, then the caller's
// block, then the delegate.
struct TSMagazinePlainReports {
    // Held weakly, so a pending report doesn't keep the controller alive. Without the controller
    // the caller's block still runs and the delegate message is skipped.
    std::weak_ptr<TSMagazineController> controller;
    MagazinePtr magazine;
    TSMagazineControlling::FinishBlock didFinish;
    TSMagazineControlling::FailBlock didFail;

    // The caller makes its model change before calling this. The delegate is looked up at this
    // moment and not when the request was started, so a delegate replaced in the meantime means
    // the new one is told.
    void finished(const std::shared_ptr<TSMagazineRequest>& request) const
    {
        if (didFinish)
            didFinish(magazine);
        if (const auto self = controller.lock())
            if (const auto delegate = self->delegate())
                delegate->requestFinished(request);
    }
    // No model change precedes a failure: the delete and both moves touch local data on success
    // only, so there is nothing to roll back here.
    void failed(const std::shared_ptr<TSMagazineRequest>& request) const
    {
        if (didFail)
            didFail(request->error());
        if (const auto self = controller.lock())
            if (const auto delegate = self->delegate())
                delegate->requestFailed(request);
    }
};

} // namespace

// Asks the server first and removes the magazine from the user's list once that has succeeded. The
// magazine stays visible locally while the request runs and after a failure. Without a target no
// request is made, neither block is called and a null string is returned.
QString TSMagazineController::deleteMagazine(
    const MagazinePtr& magazine, FinishBlock didFinish, FailBlock didFail)
{
    TS_ASSERT_MAIN_THREAD();
    // The null test has to come first, as the second test reads through the pointer. The message
    // below repeats it for the same reason.
    if (!magazine || magazine->magazineTarget().isEmpty()) {
        TS_ASSERTION_FAILURE(
            platform::format(QStringLiteral("Tried to delete magazine that has no target: %@"),
                magazine ? magazine->description() : QStringLiteral("(null)")));
        return QString();
    }
    const auto request = TSMagazineRequest::requestWithMagazine(magazine, TSMagazineRequestTypeDelete,
        platform::Value::Dictionary { { QStringLiteral("target"), magazine->magazineTarget() } }.build());
    const TSMagazinePlainReports reports { sharedFrom(this), magazine, std::move(didFinish),
        std::move(didFail) };
    return startTypedRequest(
        request,
        [reports](const RequestPtr& finished) {
            // Removal comes before the report, so that didFinish and the delegate see the list
            // without this magazine.
            TSUser::currentUser()->removeMagazine(reports.magazine);
            reports.finished(finished);
            return true;
        },
        [reports](const RequestPtr& failed) { reports.failed(failed); },
        QStringLiteral("Delete magazine has no result in request: %@"),
        QStringLiteral("Delete magazine failed with error: %@"));
}

// Places a magazine behind another one, on the server first and in the user's list after success.
// Magazines are named to the server by target. With a null "after" the request has no "anchorId",
// and the null is passed on to the local move as well.
QString TSMagazineController::moveMagazine(
    const MagazinePtr& magazine, const MagazinePtr& after, FinishBlock didFinish, FailBlock didFail)
{
    TS_ASSERT_MAIN_THREAD();
    if (!magazine)
        return QString();
    platform::Value::Dictionary parameters;
    setMagazineParameterIfPresent(parameters, QStringLiteral("moveId"), magazine->magazineTarget());
    setMagazineParameterIfPresent(
        parameters, QStringLiteral("anchorId"), after ? after->magazineTarget() : QString());
    const auto request
        = TSMagazineRequest::requestWithMagazine(magazine, TSMagazineRequestTypeMoved, parameters.build());
    const TSMagazinePlainReports reports { sharedFrom(this), magazine, std::move(didFinish),
        std::move(didFail) };
    // Both blocks take their own copy of the reports, and the finish block also keeps the anchor
    // alive, since the local move needs it after the answer has come.
    return startTypedRequest(
        request,
        [reports, after](const RequestPtr& finished) {
            TSUser::currentUser()->moveMagazineAfterMagazine(reports.magazine, after);
            reports.finished(finished);
            return true;
        },
        [reports](const RequestPtr& failed) { reports.failed(failed); },
        QStringLiteral("Move magazine has no result in request: %@"),
        QStringLiteral("Move Magazine request failed with error %@"));
}

// Adapts the two blocks of moveMagazine to a single flag: true from the finish block, false from
// the fail block, with the error itself dropped. For a null magazine moveMagazine returns before
// it starts a request, so completion isn't called then.
void TSMagazineController::moveMagazineAfterMagazine(
    const MagazinePtr& magazine, const MagazinePtr& after, std::function<void(bool moved)> completion)
{
    moveMagazine(
        magazine, after,
        [completion](const MagazinePtr&) {
            if (completion)
                completion(true);
        },
        [completion](const platform::ErrorPtr&) {
            if (completion)
                completion(false);
        });
}

// Moves an item within a magazine's feed. Items are named by remote id and the magazine by target,
// and each of the three parameters is left out when its object is null or its id is empty. Unlike
// the magazine moves, this method begins and tracks its request itself instead of going through
// startTypedRequest.
QString TSMagazineController::moveItem(const ItemPtr& item, const ItemPtr& after, const FeedPtr& magazineFeed,
    FinishBlock didFinish, FailBlock didFail)
{
    TS_ASSERT_MAIN_THREAD();
    const auto magazine = magazineFeed ? magazineFeed->section() : nullptr;
    platform::Value::Dictionary parameters;
    setMagazineParameterIfPresent(parameters, QStringLiteral("moveId"), item ? item->remoteID() : QString());
    setMagazineParameterIfPresent(
        parameters, QStringLiteral("anchorId"), after ? after->remoteID() : QString());
    setMagazineParameterIfPresent(
        parameters, QStringLiteral("target"), magazine ? magazine->magazineTarget() : QString());
    const auto request
        = TSMagazineRequest::requestWithMagazine(magazine, TSMagazineRequestTypeMoveItem, parameters.build());
    const QString identifier = request->identifier();
    // The entry must be made before the request begins. The completion block erases it, and if
    // that ran first, a later insertion would leave a finished request in the map.
    inflight_[identifier] = request;
    const TSMagazinePlainReports reports { sharedFrom(this), magazine, std::move(didFinish),
        std::move(didFail) };
    // One block for both ends: the error is looked at first.
    const auto self = sharedFrom(this);
    // This block holds the controller strongly, so it can use the map without a lock() check. The
    // feed and both items are captured too, because the local move happens only after the answer.
    request->beginWithCompletionBlock(
        [self, request, identifier, reports, item, after, magazineFeed](const TSHTTPRequest::Pointer&) {
            // Erasing before the branches means that each of the exits below has already cleared
            // the entry. The request stays usable because the block has its own pointer to it.
            self->inflight_.erase(identifier);
            if (const auto& error = request->error()) {
                TS_LOG_ERROR(platform::format(
                    QStringLiteral("Move item request returned error: %@"), error->description()));
                reports.failed(request);
                return;
            }
            if (!request->result().isValid()) {
                TS_LOG_ERROR(platform::format(
                    QStringLiteral("Move item request has no result: %@"), request->description()));
                // The error was found to be null above, so on this path didFail receives a null
                // error and must be able to take one.
                reports.failed(request);
                return;
            }
            // The feed is reordered before the report, so a listener that reads it sees the new
            // order. After an error or a missing result it keeps the old one.
            if (magazineFeed)
                magazineFeed->moveItem(item, after);
            reports.finished(request);
        });
    return identifier;
}

// Sends the named fields of the magazine as two lists, "key" and "value", matched by position. For
// the keys title and description, with the name "Food" and no summary, the lists are title,
// description and "Food", "". A repeated key is sent twice, and fields not named are not sent.
QString TSMagazineController::editMagazine(const MagazinePtr& magazine, const QStringList& keys,
    bool canQueueForRetry, FinishBlock didFinish, FailBlock didFail)
{
    TS_ASSERT_MAIN_THREAD();
    if (!magazine)
        return QString();
    if (magazine->magazineTarget().isEmpty())
        TS_ASSERTION_FAILURE(
            platform::format(QStringLiteral("Magazine \"%@\" (%@) had 0-length magazineTarget"),
                magazine->displayName(), magazine->identifier()));
    platform::Value::Array names;
    platform::Value::Array values;
    for (const QString& key : keys) {
        names.append(key);
        // An empty field goes as "", so that the two lists stay parallel.
        const QString value = magazineEditValue(*magazine, key);
        // The test is for null, not for empty: a string that is already empty passes unchanged,
        // and a null one becomes a real empty string. The null from an unknown key gets a slot in
        // the same way, which keeps later values at their right positions.
        values.append(value.isNull() ? QString(QLatin1String("")) : value);
    }
    platform::Value::Dictionary parameters;
    parameters.set(QStringLiteral("target"), magazine->magazineTarget());
    parameters.set(QStringLiteral("key"), names.build());
    parameters.set(QStringLiteral("value"), values.build());
    const auto request
        = TSMagazineRequest::requestWithMagazine(magazine, TSMagazineRequestTypeEdit, parameters.build());
    request->setCanQueueForRetry(canQueueForRetry);
    const TSMagazinePlainReports reports { sharedFrom(this), magazine, std::move(didFinish),
        std::move(didFail) };
    return startTypedRequest(
        request,
        [reports](const RequestPtr& finished) {
            // There is no model change here, because the values were read from the magazine itself
            // and so are already in place locally.
            reports.finished(finished);
            return true;
        },
        [reports](const RequestPtr& failed) { reports.failed(failed); },
        QStringLiteral("Edit magazine has no result in request: %@"),
        QStringLiteral("Edit magazine failed with error: %@"));
}

// --- The lists -----------------------------------------------------------------------------------------

void TSMagazineController::tryFetchMagazineList()
{
    fetchMagazineList(false);
}

void TSMagazineController::tryFetchContributorMagazineList()
{
    fetchMagazineList(true);
}

// Serves both the user's own magazines and those the user contributes to. The flag picks the slot,
// path, parameter name, log texts and the sync call, and these must agree. Each list has its own
// slot, so one request of each kind can run at the same time.
void TSMagazineController::fetchMagazineList(bool contributed)
{
    TS_ASSERT_MAIN_THREAD();
    const QString list
        = contributed ? QStringLiteral("contributor magazine list") : QStringLiteral("magazine list");
    const std::uint32_t userId = TSUser::currentUser()->userId();
    // The id 0 stands for a user who has no identifier yet, and the request would have no owner to
    // ask about.
    if (userId == 0) {
        TS_LOG_VERBOSE(platform::format(
            QStringLiteral("Attempted to kick off new %@ request for user without assigned identifier"),
            list));
        return;
    }
    auto& slot = contributed ? contributorListRequest_ : listRequest_;
    // A second call while the same list is being fetched is dropped, not queued. Its caller gets
    // no signal apart from the verbose log line.
    if (slot) {
        TS_LOG_VERBOSE(platform::format(
            QStringLiteral(
                "Attempted to kick off new %@ request identifier %d, but there was already one in flight"),
            list, userId));
        return;
    }
    const QString path = contributed ? QStringLiteral("v1/curator/contributorMagazines")
                                     : QStringLiteral("v1/curator/magazines");
    const QString parameter = contributed ? QStringLiteral("contributorid") : QStringLiteral("ownerid");
    const auto request = TSHTTPRequest::requestWithMethodName<TSJSONRequest>(
        TSHTTPRequest::methodNameWithUserIdAppended(path),
        platform::Value::Dictionary { { parameter, magazineUserIdText() } }.build());
    // The slot is filled before the request begins, because both end blocks empty it. Filled
    // afterwards, it could stay occupied by a request that had already ended, and would turn away
    // every later fetch of that list.
    slot = request;
    const std::weak_ptr<TSMagazineController> weak = sharedFrom(this);
    const QString noResult = contributed
        ? QStringLiteral("Contributor magazine list request has no result: %@")
        : QStringLiteral("List magazine has no result in request: %@");
    const QString notDictionary = contributed
        ? QStringLiteral(
            "Contributor magazine list request result didn't contain a dictionary as expected: %@")
        : QStringLiteral("List magazine request result didn't contain a dictionary as expected: %@");
    const QString failed = contributed ? QStringLiteral("Contributor magazine list failed with error: %@")
                                       : QStringLiteral("List magazine failed with error: %@");
    // The slot is chosen again from the flag instead of capturing the reference, which would
    // dangle if the controller were destroyed. It is emptied ahead of the checks, so that even an
    // unusable answer lets the next fetch start.
    request->setDidFinishBlock(
        [weak, request, contributed, noResult, notDictionary](const TSHTTPRequest::Pointer&) {
            const auto self = weak.lock();
            if (!self)
                return;
            (contributed ? self->contributorListRequest_ : self->listRequest_).reset();
            const auto& answer = request->result();
            if (!answer.isValid()) {
                TS_LOG_ERROR(platform::format(noResult, request->description()));
                return;
            }
            if (!answer.isDictionary()) {
                TS_LOG_ERROR(platform::format(notDictionary, request->description()));
                return;
            }
            const auto magazines = magazinesFromListAnswer(answer, request->url());
            const auto sync = TSUserSyncManager::syncManager();
            if (!sync) {
                TS_LOG_WARNING(QStringLiteral("No user sync manager to take the magazine list"));
                return;
            }
            // The parsed list is handed over as a whole, and the sync manager does the matching
            // against the local magazines. An empty "magazines" array is handed over as an empty
            // list.
            if (contributed)
                sync->updateContributorMagazinesWithServerMagazines(magazines);
            else
                sync->updateMagazinesWithServerMagazines(magazines);
        });
    // A failed fetch changes no magazines and isn't retried from here. It frees the slot and logs,
    // with an empty text if the request has no error object.
    request->setDidFailBlock([weak, request, contributed, failed](const TSHTTPRequest::Pointer&) {
        const auto self = weak.lock();
        if (!self)
            return;
        (contributed ? self->contributorListRequest_ : self->listRequest_).reset();
        TS_LOG_ERROR(
            platform::format(failed, request->error() ? request->error()->description() : QString()));
    });
    request->begin();
    TS_LOG_VERBOSE(
        platform::format(QStringLiteral("Kicked off new %@ request for user identifier %d"), list, userId));
}

// Fetches the current record of one magazine and merges it into the matching object in the user's
// own list. The object passed in supplies the target for the request and isn't written to
// directly; it changes only if it is that same object in the list.
void TSMagazineController::updateMagazine(const MagazinePtr& magazine)
{
    TS_ASSERT_MAIN_THREAD();
    const std::uint32_t userId = TSUser::currentUser()->userId();
    if (userId == 0) {
        TS_LOG_VERBOSE(QStringLiteral(
            "Attempted to kick off new magazine list request for user without assigned identifier"));
        return;
    }
    if (!magazine)
        return;
    if (magazine->magazineTarget().isEmpty())
        TS_ASSERTION_FAILURE(platform::format(
            QStringLiteral("Tried to update magazine with 0-length target %@"), magazine->description()));
    if (magazine->identifier().isEmpty())
        TS_ASSERTION_FAILURE(platform::format(
            QStringLiteral("Tried to update magazine with 0-length identifier %@"), magazine->description()));
    // The target is copied because it is also the key in inflightUpdates_. The end blocks must
    // find the entry under the same key even if the magazine's target has changed by then.
    const QString target = magazine->magazineTarget();
    const auto request = TSHTTPRequest::requestWithMethodName<TSJSONRequest>(
        TSHTTPRequest::methodNameWithUserIdAppended(QStringLiteral("v1/curator/magazine")),
        platform::Value::Dictionary {
            { QStringLiteral("ownerid"), magazineUserIdText() }, { QStringLiteral("target"), target } }
            .build());
    const std::weak_ptr<TSMagazineController> weak = sharedFrom(this);
    // Erases the entry only if it still belongs to the request that ended. Suppose update 1 and
    // then update 2 start for the same target: the second replaces the first in the map, and when
    // the first ends, the comparison keeps the entry of the second.
    const auto forget = [weak, target](const std::shared_ptr<TSJSONRequest>& ended) {
        const auto self = weak.lock();
        if (!self)
            return;
        const auto found = self->inflightUpdates_.find(target);
        if (found != self->inflightUpdates_.end() && found->second == ended)
            self->inflightUpdates_.erase(found);
    };
    request->setDidFinishBlock([request, forget](const TSHTTPRequest::Pointer&) {
        forget(request);
        const auto& answer = request->result();
        if (!answer.isValid()) {
            TS_LOG_ERROR(platform::format(
                QStringLiteral("Update magazine has no result in request: %@"), request->description()));
            return;
        }
        if (!answer.isDictionary()) {
            TS_LOG_ERROR(platform::format(
                QStringLiteral("Update magazine request result didn't contain a dictionary as expected: %@"),
                request->description()));
            return;
        }
        const platform::Value record = answer.value(QStringLiteral("magazine"));
        const auto fetched
            = record.isDictionary() ? TSModelObject::createWithDictionary<TSSection>(record) : nullptr;
        if (!fetched)
            return;
        // The lookup happens when the answer arrives, so a magazine removed from the user's list
        // in the meantime is not found and the fetched record is dropped.
        if (const auto own = TSUser::currentUser()->magazineForSection(fetched))
            own->updateWithSection(*fetched);
    });
    request->setDidFailBlock([request, forget](const TSHTTPRequest::Pointer&) {
        forget(request);
        TS_LOG_ERROR(platform::format(QStringLiteral("Update magazine failed with error: %@"),
            request->error() ? request->error()->description() : QString()));
    });
    request->begin();
    inflightUpdates_[target] = request;
    TS_LOG_VERBOSE(platform::format(
        QStringLiteral("Kicked off new magazine update request for magazine target %@ user identifier %d"),
        target, userId));
}

// --- Following and unfollowing ----------------------------------------------------------------------

namespace {

// Tells the server of a change and only logs how it went: there is no caller block, delegate
// message or in-flight entry. The blocks capture the request itself, as no member of the
// controller holds it. The section is named by identifier, and the request gets no magazine
// object.
void sendMagazineNotice(const std::shared_ptr<TSSection>& section, std::int32_t type,
    const QString& noResultText, const QString& failureText)
{
    if (!section)
        return;
    const auto request = TSMagazineRequest::requestWithMagazine(nullptr, type,
        platform::Value::Dictionary { { QStringLiteral("sectionid"), section->identifier() } }.build());
    request->setDidFinishBlock([request, noResultText](const TSHTTPRequest::Pointer&) {
        if (!request->result().isValid())
            TS_LOG_ERROR(platform::format(noResultText, request->description()));
    });
    request->setDidFailBlock([request, failureText](const TSHTTPRequest::Pointer&) {
        TS_LOG_ERROR(
            platform::format(failureText, request->error() ? request->error()->description() : QString()));
    });
    request->begin();
}

} // namespace

// Sends the notice only; the user's local list isn't changed here or in userRemovedMagazine. A
// null section sends nothing.
void TSMagazineController::userAddedMagazine(const std::shared_ptr<TSSection>& section)
{
    TS_ASSERT_MAIN_THREAD();
    sendMagazineNotice(section, TSMagazineRequestTypeAdded,
        QStringLiteral("Added magazine has no result in request: %@"),
        QStringLiteral("Added magazine request failed with error %@"));
}

void TSMagazineController::userRemovedMagazine(const std::shared_ptr<TSSection>& section)
{
    TS_ASSERT_MAIN_THREAD();
    sendMagazineNotice(section, TSMagazineRequestTypeRemoved,
        QStringLiteral("Removed magazine has no result in request: %@"),
        QStringLiteral("Removed magazine request failed with error %@"));
}

// --- Contributors ------------------------------------------------------------------------------------

void TSMagazineController::addContributor(const LinkPtr& contributor, const MagazinePtr& magazine)
{
    TS_ASSERT_MAIN_THREAD();
    const auto author = contributor ? contributor->author() : nullptr;
    // Both identifiers go into the request, so without either one nothing is sent. The delegate
    // isn't told in that case, and a caller waiting for one of its messages would get none.
    if (!author || author->identifier().isEmpty() || !magazine || magazine->magazineTarget().isEmpty())
        return;
    const auto request = TSMagazineRequest::requestWithMagazine(magazine, TSMagazineRequestTypeAddContributor,
        platform::Value::Dictionary { { QStringLiteral("contributorid"), author->identifier() },
            { QStringLiteral("target"), magazine->magazineTarget() } }
            .build());
    const std::weak_ptr<TSMagazineController> weak = sharedFrom(this);
    // Success and failure reach the outside through the delegate alone, since this method takes no
    // blocks and the returned request identifier isn't passed on. The contributor and the magazine
    // are captured so that the delegate can tell which pair an answer belongs to.
    startTypedRequest(
        request,
        [weak, contributor, magazine](const RequestPtr&) {
            tellDelegate(weak, [&](TSMagazineControllerDelegate& delegate) {
                delegate.addContributorFinished(contributor, magazine);
            });
            return true;
        },
        [weak, contributor, magazine](const RequestPtr&) {
            // The delegate message for a failure carries no error; the details are left to the log
            // text given below.
            tellDelegate(weak, [&](TSMagazineControllerDelegate& delegate) {
                delegate.addContributorFailed(contributor, magazine);
            });
        },
        QStringLiteral("Add contributor has no result in request: %@"),
        QStringLiteral("Add contributor request failed with error %@"));
}

// Needs the same identifiers as addContributor and likewise returns silently without them. On
// success it also posts a notification, which reaches listeners other than the delegate.
void TSMagazineController::removeContributor(const LinkPtr& contributor, const MagazinePtr& magazine)
{
    TS_ASSERT_MAIN_THREAD();
    const auto author = contributor ? contributor->author() : nullptr;
    if (!author || author->identifier().isEmpty() || !magazine || magazine->magazineTarget().isEmpty())
        return;
    const auto request
        = TSMagazineRequest::requestWithMagazine(magazine, TSMagazineRequestTypeRemoveContributor,
            platform::Value::Dictionary { { QStringLiteral("contributorid"), author->identifier() },
                { QStringLiteral("target"), magazine->magazineTarget() } }
                .build());
    const std::weak_ptr<TSMagazineController> weak = sharedFrom(this);
    startTypedRequest(
        request,
        [weak, contributor, magazine](const RequestPtr&) {
            tellDelegate(weak, [&](TSMagazineControllerDelegate& delegate) {
                delegate.removeContributorFinished(contributor, magazine);
            });
            // Posted after the delegate message and on success only. It doesn't depend on the
            // controller still being there. Both objects are stored as pointers to the base class
            // platform::Object, so a receiver has to cast them back to the section and link types.
            platform::NotificationCenter::defaultCenter().post(kMagazineContributorWasRemovedNotification, {},
                platform::Value::Dictionary {
                    { QStringLiteral("magazine"),
                        platform::Value(std::static_pointer_cast<platform::Object>(magazine)) },
                    { QStringLiteral("contributor"),
                        platform::Value(std::static_pointer_cast<platform::Object>(contributor)) } }
                    .build());
            return true;
        },
        [weak, contributor, magazine](const RequestPtr&) {
            tellDelegate(weak, [&](TSMagazineControllerDelegate& delegate) {
                delegate.removeContributorFailed(contributor, magazine);
            });
        },
        QStringLiteral("Remove contributor has no result in request: %@"),
        QStringLiteral("Remove contributor request failed with error %@"));
}

// Redeems an invite token for the magazine with the given target. The request itself is built
// without a magazine object, so the blocks capture the token and the magazine for the delegate
// messages. With an empty token, or a magazine without a target, nothing is sent and the delegate
// isn't told.
void TSMagazineController::acceptContributorInviteWithToken(const QString& token, const MagazinePtr& magazine)
{
    TS_ASSERT_MAIN_THREAD();
    if (token.isEmpty() || !magazine || magazine->magazineTarget().isEmpty())
        return;
    const auto request
        = TSMagazineRequest::requestWithMagazine(nullptr, TSMagazineRequestTypeAcceptContributorInvite,
            platform::Value::Dictionary { { QStringLiteral("inviteToken"), token },
                { QStringLiteral("target"), magazine->magazineTarget() } }
                .build());
    const std::weak_ptr<TSMagazineController> weak = sharedFrom(this);
    startTypedRequest(
        request,
        [weak, token, magazine](const RequestPtr&) {
            tellDelegate(weak, [&](TSMagazineControllerDelegate& delegate) {
                delegate.acceptContributorInviteFinished(token, magazine);
            });
            return true;
        },
        [weak, token, magazine](const RequestPtr&) {
            tellDelegate(weak, [&](TSMagazineControllerDelegate& delegate) {
                delegate.acceptContributorInviteFailed(token, magazine);
            });
        },
        QStringLiteral("Accept contributor invite has no result in request: %@"),
        QStringLiteral("Accept contributor invite request failed with error %@"));
}

// Asks by the magazine's identifier, not by its target as the other contributor calls do, so a
// magazine with a target but no identifier is turned away here. The result goes to the delegate as
// raw values, not as model objects.
void TSMagazineController::tryFetchContributorListForMagazine(const MagazinePtr& magazine)
{
    TS_ASSERT_MAIN_THREAD();
    if (!magazine || magazine->identifier().isEmpty())
        return;
    const auto request
        = TSMagazineRequest::requestWithMagazine(nullptr, TSMagazineRequestTypeListContributors,
            platform::Value::Dictionary { { QStringLiteral("sectionid"), magazine->identifier() } }.build());
    const std::weak_ptr<TSMagazineController> weak = sharedFrom(this);
    startTypedRequest(
        request,
        [weak, magazine](const RequestPtr& finished) {
            // A contributor element stands for the first of its section links.
            platform::Value::Array contributors;
            // Flattens the answer while keeping its order. A contributor element with the links L1
            // and L2, followed by an element X of another type, gives L1, X.
            for (const auto& element : finished->result().value(QStringLiteral("contributors")).elements()) {
                if (element.value(QStringLiteral("type")).toString() == QLatin1String("contributor")) {
                    const platform::Value link = element.value(QStringLiteral("sectionLinks")).at(0);
                    // A contributor without section links has no first link to stand for it, so it
                    // is left out and the delegate's list can be shorter than the server's.
                    if (link.isValid())
                        contributors.append(link);
                    continue;
                }
                contributors.append(element);
            }
            tellDelegate(weak, [&](TSMagazineControllerDelegate& delegate) {
                delegate.listContributorsFinished(contributors.build(), magazine);
            });
            return true;
        },
        [weak, magazine](const RequestPtr&) {
            tellDelegate(weak,
                [&](TSMagazineControllerDelegate& delegate) { delegate.listContributorsFailed(magazine); });
        },
        QStringLiteral("List contributors has no result in request: %@"),
        QStringLiteral("List contributors request failed with error %@"));
}
