#pragma once

#include "pad/items/TSGridPopoverContents.h"

// The page's popovers until the social and media layers make their own: controls for the shared audio
// player (the social layer's subclass adds the social card and its lists). Installed at start-up.
// Main thread.
class TSPadGridPopoverContents : public TSGridPopoverContents {
public:
    std::shared_ptr<TSGridSocialCard> makeSocialCard(const std::shared_ptr<TSItem>& item,
        const std::shared_ptr<TSFeed>& feed, std::weak_ptr<TSGridSocialCardDelegate> delegate) override;
    std::shared_ptr<platform::ViewController> makeLikesList(
        const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed) override;
    std::shared_ptr<platform::ViewController> makeSharesList(
        const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed) override;
    // While the shared player streams.
    bool hasAudioItem() const override;
    std::shared_ptr<platform::ViewController> makeAudioPlaybackControls() override;

    static void install();
};
