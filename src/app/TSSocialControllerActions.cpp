#include "TSSocialControllerActions.h"

#include "user/TSSocialController.h"

TSSocialControllerActions::TSSocialControllerActions(std::shared_ptr<TSSocialController> controller)
    : controller_(std::move(controller))
{
}

void TSSocialControllerActions::likeItem(
    const ItemPtr& item, const FeedPtr& feed, const QString& fromContextString)
{
    if (auto controller = controller_.lock())
        controller->likeItem(item, feed, fromContextString);
}

void TSSocialControllerActions::unlikeItem(
    const ItemPtr& item, const FeedPtr& feed, const QString& fromContextString)
{
    if (auto controller = controller_.lock())
        controller->unlikeItem(item, feed, fromContextString);
}

void TSSocialControllerActions::shareItem(const ItemPtr& item, const std::shared_ptr<TSAccount>& account,
    const FeedPtr& feed, const QString& fromContextString)
{
    if (auto controller = controller_.lock())
        controller->shareItem(item, account, feed, fromContextString);
}

void TSSocialControllerActions::followAuthorOfItem(
    const ItemPtr& item, const FeedPtr& feed, const QString& fromContextString)
{
    if (auto controller = controller_.lock())
        controller->followAuthorOfItem(item, feed, fromContextString);
}

void TSSocialControllerActions::postComment(const QString& text, const ItemPtr& item, const FeedPtr& feed,
    const TSSocialRequest::SectionLinksForRanges& links, const QString& fromContextString)
{
    if (auto controller = controller_.lock())
        controller->postComment(text, item, feed, links, fromContextString);
}

void TSSocialControllerActions::removeReplyItem(const ItemPtr& reply, const ItemPtr& item)
{
    if (auto controller = controller_.lock())
        controller->removeReplyItem(reply, item);
}

void TSSocialControllerActions::markItemsReadIfNeeded(
    const std::vector<ItemPtr>& items, bool delayVisualUpdate, const FeedPtr& feed)
{
    if (auto controller = controller_.lock())
        controller->markItemsReadIfNeeded(items, delayVisualUpdate, feed);
}

void TSSocialControllerActions::markItemUnreadIfNeeded(const ItemPtr& item, const FeedPtr& feed)
{
    if (auto controller = controller_.lock())
        controller->markItemUnreadIfNeeded(item, feed);
}

TSSocialActions::RequestPtr TSSocialControllerActions::fetchAllUnreadCountsForAccount(
    const std::shared_ptr<TSAccount>& account)
{
    auto controller = controller_.lock();
    return controller ? controller->fetchAllUnreadCountsForAccount(account) : nullptr;
}

void TSSocialControllerActions::cancelRequest(const RequestPtr& request)
{
    if (auto controller = controller_.lock())
        controller->cancelRequest(request);
}

void TSSocialControllerActions::tryShowErrorAlertForSocialAction(
    TSSocialRequestType type, const ItemPtr& item, const platform::ErrorPtr& error)
{
    if (auto controller = controller_.lock())
        controller->tryShowErrorAlertForSocialAction(type, item, error);
}
