/*
 * Adapts the TSSocialActions interface to a TSSocialController, so a flow that holds the interface
 * can like, share, follow, comment, change read state and report errors without depending on the
 * controller's type. The object's one piece of state is the shared controller given at
 * construction.
 */
#pragma once

#include "app/TSSocialActions.h"

#include <memory>

// A forward declaration is enough here because a shared_ptr may name an incomplete type; code that
// creates or calls the controller needs its full header.
class TSSocialController;

// The flows' social requests sent through the root's own social controller.
class TSSocialControllerActions : public TSSocialActions {
public:
    explicit TSSocialControllerActions(std::shared_ptr<TSSocialController> controller);

    void likeItem(const ItemPtr& item, const FeedPtr& feed, const QString& fromContextString) override;
    void unlikeItem(const ItemPtr& item, const FeedPtr& feed, const QString& fromContextString) override;
    void shareItem(const ItemPtr& item, const std::shared_ptr<TSAccount>& account, const FeedPtr& feed,
        const QString& fromContextString) override;
    void followAuthorOfItem(
        const ItemPtr& item, const FeedPtr& feed, const QString& fromContextString) override;
    void postComment(const QString& text, const ItemPtr& item, const FeedPtr& feed,
        const TSSocialRequest::SectionLinksForRanges& links, const QString& fromContextString) override;
    void removeReplyItem(const ItemPtr& reply, const ItemPtr& item) override;
    void markItemsReadIfNeeded(
        const std::vector<ItemPtr>& items, bool delayVisualUpdate, const FeedPtr& feed) override;
    void markItemUnreadIfNeeded(const ItemPtr& item, const FeedPtr& feed) override;
    RequestPtr fetchAllUnreadCountsForAccount(const std::shared_ptr<TSAccount>& account) override;
    void cancelRequest(const RequestPtr& request) override;
    void tryShowErrorAlertForSocialAction(
        TSSocialRequestType type, const ItemPtr& item, const platform::ErrorPtr& error) override;

private:
    // Shared ownership: the controller lives at least as long as this object.
    std::shared_ptr<TSSocialController> controller_;
};
