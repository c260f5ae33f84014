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

// How the page makes the controllers of its social popover, which belong to the social layer: it
// installs its maker at start-up. Without one the page opens no such popover.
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

    static std::shared_ptr<TSGridPopoverContents> shared();
    static void setShared(std::shared_ptr<TSGridPopoverContents> maker);
};

// What the page asks of the audio player's layer for its footer's playback button: whether the
// shared player has an item loaded, and the controls for it in a popover. Installed at start-up by
// that layer; without one the page shows no playback button.
class TSGridAudioControls {
public:
    virtual ~TSGridAudioControls();
    virtual bool hasAudioItem() const = 0;
    virtual std::shared_ptr<platform::ViewController> makeAudioPlaybackControls() = 0;

    static std::shared_ptr<TSGridAudioControls> shared();
    static void setShared(std::shared_ptr<TSGridAudioControls> controls);
};
