#include "pad/items/TSPadGridPopoverContents.h"

#include "pad/items/TSPadSocialCardViewController.h"
#include "pad/items/TSPadSocialListViewController.h"

std::shared_ptr<TSGridSocialCard> TSPadGridPopoverContents::makeSocialCard(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>&,
    std::weak_ptr<TSGridSocialCardDelegate> delegate)
{
    if (!item)
        return nullptr;
    return std::make_shared<TSPadSocialCardViewController>(item, std::move(delegate));
}

std::shared_ptr<platform::ViewController> TSPadGridPopoverContents::makeLikesList(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>&)
{
    return std::make_shared<TSPadSocialListViewController>(item, TSPadSocialListViewController::Kind::Likes);
}

std::shared_ptr<platform::ViewController> TSPadGridPopoverContents::makeSharesList(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>&)
{
    return std::make_shared<TSPadSocialListViewController>(item, TSPadSocialListViewController::Kind::Shares);
}

void TSPadGridPopoverContents::install()
{
    TSGridPopoverContents::setShared(std::make_shared<TSPadGridPopoverContents>());
}
