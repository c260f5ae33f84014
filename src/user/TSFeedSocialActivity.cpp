/*
 * Keeps at most one activity request and one section cover commentary request running, and starts
 * the next activity batch when the previous one finishes. Both kinds share one list of excluded
 * social identifiers: a started request adds its own, a failed one takes them out, and a finished
 * one leaves them so that the next batch moves on. The owner has to report how each request ended,
 * or the activity slot stays taken and no further batch starts.
 */
#include "user/TSFeedSocialActivity.h"

#include "model/TSFeed.h"
#include "model/TSSection.h"
#include "model/TSSectionCover.h"
#include "platform/base/ThreadCheck.h"
#include "user/TSFeedSocialActivityRequests.h"
#include "user/TSSocialRequest.h"

namespace {

QString sectionCoverSocialID(const std::shared_ptr<TSSectionCover>& cover)
{
    // A missing cover or section gives an empty identifier, which the fetch treats as nothing to
    // ask.
    const auto section = cover ? cover->section() : nullptr;
    return section ? section->socialIdentifier() : QString();
}

} // namespace

TSFeedSocialActivity::TSFeedSocialActivity(TSFeedSocialActivityRequests& requests)
    : requests_(requests)
{
}

TSFeedSocialActivity::~TSFeedSocialActivity() = default;

void TSFeedSocialActivity::fetchActivityForFeedIfNeeded(const std::shared_ptr<TSFeed>& feed)
{
    TS_ASSERT_MAIN_THREAD();
    if (activityRequest_ || !feed)
        return;
    // Null means that nothing is left to ask, which ends the run of batches.
    if (auto request = requests_.fetchActivityForFeedIfNeeded(feed, excludedSocialIDs_)) {
        activityRequest_ = request;
        for (const QString& socialID : request->context().keys()) {
            if (!excludedSocialIDs_.contains(socialID))
                excludedSocialIDs_.append(socialID);
        }
    }
    // Comes after the batch's identifiers are excluded: if the batch covers "a" and "b" and the
    // cover's section is "a", no separate commentary request starts.
    fetchCommentaryForSectionCoverInFeedIfNeeded(feed);
}

void TSFeedSocialActivity::fetchCommentaryForSectionCoverInFeedIfNeeded(const std::shared_ptr<TSFeed>& feed)
{
    TS_ASSERT_MAIN_THREAD();
    const auto cover = feed ? feed->sectionCover() : nullptr;
    const QString socialID = sectionCoverSocialID(cover);
    if (socialID.isEmpty() || excludedSocialIDs_.contains(socialID) || sectionCoverCommentaryRequest_)
        return;
    if (auto request = requests_.fetchCommentaryForItemIfNeeded(cover, feed)) {
        sectionCoverCommentaryRequest_ = std::move(request);
        // Excluded only once a request exists, so a null answer leaves the identifier free for a
        // later call.
        excludedSocialIDs_.append(socialID);
    }
}

void TSFeedSocialActivity::invalidateAndRefetchCommentaryForSectionCoverInFeedIfNeeded(
    const std::shared_ptr<TSFeed>& feed)
{
    TS_ASSERT_MAIN_THREAD();
    // The slot is emptied before cancelling, so an end reported for the cancelled request no
    // longer matches it.
    if (const auto request = std::exchange(sectionCoverCommentaryRequest_, nullptr))
        requests_.cancelRequest(request);
    // Without this the fetch below would skip the cover as already asked for.
    excludedSocialIDs_.removeAll(sectionCoverSocialID(feed ? feed->sectionCover() : nullptr));
    fetchCommentaryForSectionCoverInFeedIfNeeded(feed);
}

bool TSFeedSocialActivity::socialRequestFinished(const std::shared_ptr<TSSocialRequest>& request)
{
    TS_ASSERT_MAIN_THREAD();
    if (!request)
        return false;
    if (request == activityRequest_) {
        // Has to be cleared first, because the fetch returns at once while the slot is taken.
        activityRequest_ = nullptr;
        // The next batch of the feed's items.
        fetchActivityForFeedIfNeeded(request->feed());
        return true;
    }
    if (request == sectionCoverCommentaryRequest_) {
        sectionCoverCommentaryRequest_ = nullptr;
        return true;
    }
    return false;
}

bool TSFeedSocialActivity::socialRequestFailed(const std::shared_ptr<TSSocialRequest>& request)
{
    TS_ASSERT_MAIN_THREAD();
    if (!request)
        return false;
    if (request == activityRequest_) {
        // Those identifiers may be asked again.
        removeContextKeysOfRequest(*request);
        // Nothing is retried here; the next fetch call asks again.
        activityRequest_ = nullptr;
        return true;
    }
    if (request == sectionCoverCommentaryRequest_) {
        const auto actionItem = request->socialActionItem();
        // The identifier comes from the request's own item, since no feed is passed in here. An
        // item that is not a section cover gives a null cover.
        const auto cover
            = std::dynamic_pointer_cast<TSSectionCover>(actionItem ? actionItem->rootItem() : nullptr);
        excludedSocialIDs_.removeAll(sectionCoverSocialID(cover));
        sectionCoverCommentaryRequest_ = nullptr;
        return true;
    }
    return false;
}

void TSFeedSocialActivity::removeContextKeysOfRequest(const TSSocialRequest& request)
{
    for (const QString& socialID : request.context().keys())
        excludedSocialIDs_.removeAll(socialID);
}
