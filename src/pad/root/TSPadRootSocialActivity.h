#pragma once

#include "platform/base/Object.h"

#include <QtCore/QStringList>

#include <memory>

class TSFeed;
class TSPadRootSocialActivityHost;
class TSSocialRequest;

// Fetches the likes, comments and shares of a feed's items batch after batch, and the commentary of
// its section cover: at most one request of each kind at a time, and social identifiers asked for
// once are skipped by later requests until a failure gives them back. Main thread.
class TSPadRootSocialActivity : public platform::Object {
public:
    explicit TSPadRootSocialActivity(TSPadRootSocialActivityHost& host);
    ~TSPadRootSocialActivity() override;
    QString className() const override { return QStringLiteral("TSPadRootSocialActivity"); }

    void fetchActivityForFeedIfNeeded(const std::shared_ptr<TSFeed>& feed);
    void fetchCommentaryForSectionCoverInFeedIfNeeded(const std::shared_ptr<TSFeed>& feed);
    void invalidateAndRefetchCommentaryForSectionCoverInFeedIfNeeded(const std::shared_ptr<TSFeed>& feed);

    // The ends of the social controller's requests; false for a request that is none of ours.
    bool socialRequestFinished(const std::shared_ptr<TSSocialRequest>& request);
    bool socialRequestFailed(const std::shared_ptr<TSSocialRequest>& request);

    // In-app notification banners wait while an item is open.
    bool canShowNotifications() const;

    const std::shared_ptr<TSSocialRequest>& activityRequest() const { return activityRequest_; }
    const std::shared_ptr<TSSocialRequest>& sectionCoverCommentaryRequest() const
    {
        return sectionCoverCommentaryRequest_;
    }
    const QStringList& socialIDsToExcludeFromActivityRequests() const { return excludedSocialIDs_; }

private:
    void removeContextKeysOfRequest(const TSSocialRequest& request);

    TSPadRootSocialActivityHost& host_;
    std::shared_ptr<TSSocialRequest> activityRequest_;
    std::shared_ptr<TSSocialRequest> sectionCoverCommentaryRequest_;
    QStringList excludedSocialIDs_;
};
