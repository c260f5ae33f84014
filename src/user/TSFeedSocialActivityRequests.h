#pragma once

#include <QtCore/QStringList>

#include <memory>

class TSFeed;
class TSItem;
class TSSocialRequest;

// What a feed's social activity fetching asks of its owner: the social controller's requests for a
// feed's activity and an item's commentary, and cancelling one.
class TSFeedSocialActivityRequests {
public:
    virtual ~TSFeedSocialActivityRequests() = default;

    // The started request, or null when there is nothing to ask.
    virtual std::shared_ptr<TSSocialRequest> fetchActivityForFeedIfNeeded(
        const std::shared_ptr<TSFeed>& feed, const QStringList& excludeSocialIDs)
        = 0;
    virtual std::shared_ptr<TSSocialRequest> fetchCommentaryForItemIfNeeded(
        const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed)
        = 0;
    virtual void cancelRequest(const std::shared_ptr<TSSocialRequest>& request) = 0;
};
