#pragma once

#include "platform/ui/ViewController.h"
#include "ui/TSCustomNavViewController.h"

#include <memory>

class TSFeed;
class TSItem;
class TSSection;

// What the social card tells the page that shows it in a popover.
class TSGridSocialCardDelegate {
public:
    virtual ~TSGridSocialCardDelegate();
    virtual void socialCardDidFinish() { }
    virtual void socialCardShowSectionForAuthorOfItem(const std::shared_ptr<TSItem>&) { }
    virtual void socialCardDidSelectSection(const std::shared_ptr<TSSection>&) { }
    virtual void socialCardDidTapShowAllLikesForItem(const std::shared_ptr<TSItem>&) { }
    virtual void socialCardDidTapShowAllSharesForItem(const std::shared_ptr<TSItem>&) { }
};

// The social card of an item (comments, likes and shares, with a reply field) as the social layer
// makes it for a page's popover.
class TSGridSocialCard : public TSCustomNavViewController {
public:
    // YES while a reply is being written that closing the card would throw away.
    virtual bool canLoseData() const { return false; }
};

// How the page makes the controllers of its popovers, which belong to the social and media layers,
// and what it asks of the audio player: those layers install their maker at start-up. Without one
// the page opens no such popover and shows no playback button.
class TSGridPopoverContents {
public:
    virtual ~TSGridPopoverContents();
    virtual std::shared_ptr<TSGridSocialCard> makeSocialCard(const std::shared_ptr<TSItem>& item,
        const std::shared_ptr<TSFeed>& feed, std::weak_ptr<TSGridSocialCardDelegate> delegate)
        = 0;
    // The full lists of an item's likes and shares, pushed inside the social popover.
    virtual std::shared_ptr<platform::ViewController> makeLikesList(
        const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed)
        = 0;
    virtual std::shared_ptr<platform::ViewController> makeSharesList(
        const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed)
        = 0;

    // Whether the shared audio player has an item loaded, and the controls for it.
    virtual bool hasAudioItem() const { return false; }
    virtual std::shared_ptr<platform::ViewController> makeAudioPlaybackControls() { return nullptr; }

    static std::shared_ptr<TSGridPopoverContents> shared();
    static void setShared(std::shared_ptr<TSGridPopoverContents> maker);
};
