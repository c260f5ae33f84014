#pragma once

#include "user/TSSocialRequest.h"

#include "platform/base/Error.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

class TSAccount;
class TSFeed;
class TSItem;

// The social requests the root's flows send: the part of the social controller they use, so that a
// flow can be driven without the network. TSSocialControllerActions passes them to the root's own
// social controller, whose answers come back to the root as finished or failed requests.
class TSSocialActions {
public:
    using ItemPtr = std::shared_ptr<TSItem>;
    using FeedPtr = std::shared_ptr<TSFeed>;
    using RequestPtr = std::shared_ptr<TSSocialRequest>;

    virtual ~TSSocialActions();

    virtual void likeItem(const ItemPtr& item, const FeedPtr& feed, const QString& fromContextString) = 0;
    virtual void unlikeItem(const ItemPtr& item, const FeedPtr& feed, const QString& fromContextString) = 0;
    virtual void shareItem(const ItemPtr& item, const std::shared_ptr<TSAccount>& account,
        const FeedPtr& feed, const QString& fromContextString)
        = 0;
    virtual void followAuthorOfItem(
        const ItemPtr& item, const FeedPtr& feed, const QString& fromContextString)
        = 0;
    virtual void postComment(const QString& text, const ItemPtr& item, const FeedPtr& feed,
        const TSSocialRequest::SectionLinksForRanges& links, const QString& fromContextString)
        = 0;
    virtual void removeReplyItem(const ItemPtr& reply, const ItemPtr& item) = 0;
    virtual void markItemsReadIfNeeded(
        const std::vector<ItemPtr>& items, bool delayVisualUpdate, const FeedPtr& feed)
        = 0;
    virtual void markItemUnreadIfNeeded(const ItemPtr& item, const FeedPtr& feed) = 0;
    // The request in flight, or null when none could be made.
    virtual RequestPtr fetchAllUnreadCountsForAccount(const std::shared_ptr<TSAccount>& account) = 0;
    virtual void cancelRequest(const RequestPtr& request) = 0;
    virtual void tryShowErrorAlertForSocialAction(
        TSSocialRequestType type, const ItemPtr& item, const platform::ErrorPtr& error)
        = 0;
};
