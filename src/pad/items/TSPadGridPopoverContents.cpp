/*
 * Answers each request for a social card, likes list or shares list with null, so callers must
 * cope with having nothing to present. install() makes an instance of this class the shared
 * provider.
 */
#include "pad/items/TSPadGridPopoverContents.h"

std::shared_ptr<TSGridSocialCard> TSPadGridPopoverContents::makeSocialCard(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>&,
    std::weak_ptr<TSGridSocialCardDelegate> delegate)
{
    // The social layer installs the card and its lists.
    (void)item;
    (void)delegate;
    // The delegate is not kept, since there is no card to call it.
    return nullptr;
}

std::shared_ptr<platform::ViewController> TSPadGridPopoverContents::makeLikesList(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>&)
{
    (void)item;
    return nullptr;
}

std::shared_ptr<platform::ViewController> TSPadGridPopoverContents::makeSharesList(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>&)
{
    (void)item;
    return nullptr;
}

void TSPadGridPopoverContents::install()
{
    TSGridPopoverContents::setShared(std::make_shared<TSPadGridPopoverContents>());
}
