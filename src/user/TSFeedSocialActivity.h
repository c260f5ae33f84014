#pragma once

#include "platform/base/Object.h"

#include <QtCore/QStringList>

#include <memory>

class TSFeed;
class TSFeedSocialActivityRequests;
class TSSocialRequest;

// Fetches the likes, comments and shares of a feed's items batch after batch, and the commentary of
// its section cover: at most one request of each kind at a time, and social identifiers asked for
// once are skipped by later requests until a failure gives them back. The tablet root keeps one for
// the section it shows, each phone timeline one for its feed. Main thread.
class TSFeedSocialActivity : public platform::Object {
public:
    explicit TSFeedSocialActivity(TSFeedSocialActivityRequests& requests);
    ~TSFeedSocialActivity() override;
    QString className() const override { return QStringLiteral("TSFeedSocialActivity"); }

    void fetchActivityForFeedIfNeeded(const std::shared_ptr<TSFeed>& feed);
    void fetchCommentaryForSectionCoverInFeedIfNeeded(const std::shared_ptr<TSFeed>& feed);
    void invalidateAndRefetchCommentaryForSectionCoverInFeedIfNeeded(const std::shared_ptr<TSFeed>& feed);

    // The ends of the social controller's requests; false for a request that is none of ours.
    bool socialRequestFinished(const std::shared_ptr<TSSocialRequest>& request);
    bool socialRequestFailed(const std::shared_ptr<TSSocialRequest>& request);

    const std::shared_ptr<TSSocialRequest>& activityRequest() const { return activityRequest_; }
    const std::shared_ptr<TSSocialRequest>& sectionCoverCommentaryRequest() const
    {
        return sectionCoverCommentaryRequest_;
    }
    const QStringList& socialIDsToExcludeFromActivityRequests() const { return excludedSocialIDs_; }

private:
    void removeContextKeysOfRequest(const TSSocialRequest& request);

    TSFeedSocialActivityRequests& requests_;
    std::shared_ptr<TSSocialRequest> activityRequest_;
    std::shared_ptr<TSSocialRequest> sectionCoverCommentaryRequest_;
    QStringList excludedSocialIDs_;
};
