#include "app/TSSocialControllerActions.h"

#include "user/TSSocialController.h"

TSSocialControllerActions::TSSocialControllerActions(std::shared_ptr<TSSocialController> controller)
    : controller_(std::move(controller))
{
}

void TSSocialControllerActions::likeItem(
    const ItemPtr& item, const FeedPtr& feed, const QString& fromContextString)
{
    controller_->likeItem(item, feed, fromContextString);
}

void TSSocialControllerActions::unlikeItem(
    const ItemPtr& item, const FeedPtr& feed, const QString& fromContextString)
{
    controller_->unlikeItem(item, feed, fromContextString);
}

void TSSocialControllerActions::shareItem(const ItemPtr& item, const std::shared_ptr<TSAccount>& account,
    const FeedPtr& feed, const QString& fromContextString)
{
    controller_->shareItem(item, account, feed, fromContextString);
}

void TSSocialControllerActions::followAuthorOfItem(
    const ItemPtr& item, const FeedPtr& feed, const QString& fromContextString)
{
    controller_->followAuthorOfItem(item, feed, fromContextString);
}

void TSSocialControllerActions::postComment(const QString& text, const ItemPtr& item, const FeedPtr& feed,
    const TSSocialRequest::SectionLinksForRanges& links, const QString& fromContextString)
{
    controller_->postComment(text, item, feed, links, fromContextString);
}

void TSSocialControllerActions::removeReplyItem(const ItemPtr& reply, const ItemPtr& item)
{
    controller_->removeReplyItem(reply, item);
}

void TSSocialControllerActions::markItemsReadIfNeeded(
    const std::vector<ItemPtr>& items, bool delayVisualUpdate, const FeedPtr& feed)
{
    controller_->markItemsReadIfNeeded(items, delayVisualUpdate, feed);
}

void TSSocialControllerActions::markItemUnreadIfNeeded(const ItemPtr& item, const FeedPtr& feed)
{
    controller_->markItemUnreadIfNeeded(item, feed);
}

TSSocialActions::RequestPtr TSSocialControllerActions::fetchAllUnreadCountsForAccount(
    const std::shared_ptr<TSAccount>& account)
{
    return controller_->fetchAllUnreadCountsForAccount(account);
}

void TSSocialControllerActions::cancelRequest(const RequestPtr& request)
{
    controller_->cancelRequest(request);
}

void TSSocialControllerActions::tryShowErrorAlertForSocialAction(
    TSSocialRequestType type, const ItemPtr& item, const platform::ErrorPtr& error)
{
    controller_->tryShowErrorAlertForSocialAction(type, item, error);
}
