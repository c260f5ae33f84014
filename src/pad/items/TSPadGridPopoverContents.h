#pragma once

#include "items/TSGridPopoverContents.h"

// The page's social popover until the social layer installs its own: no card and no lists.
// Installed at start-up. Main thread.
class TSPadGridPopoverContents : public TSGridPopoverContents {
public:
    std::shared_ptr<TSGridSocialCard> makeSocialCard(const std::shared_ptr<TSItem>& item,
        const std::shared_ptr<TSFeed>& feed, std::weak_ptr<TSGridSocialCardDelegate> delegate) override;
    std::shared_ptr<platform::ViewController> makeLikesList(
        const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed) override;
    std::shared_ptr<platform::ViewController> makeSharesList(
        const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed) override;

    static void install();
};
