#pragma once

#include "platform/base/Notification.h"
#include "platform/base/ObservationToken.h"
#include "platform/graphics/Geometry.h"

#include <functional>
#include <memory>
#include <vector>

class TSItem;
class TSNanoFollowButton;
class TSNanoMiniSocialButtons;
class TSNanoMiniSocialButtonsDelegate;
class TSSection;

namespace platform {
class View;
}

// The pieces the timeline's attribution views place but other layers make: the row of small social
// buttons and the follow button. The layers that implement them install their makers at start-up;
// until they do (and in tests without a fake) each maker is empty and the views go without that
// piece, measuring as if it were absent. Main thread.
class TSNanoAttributionParts {
public:
    TSNanoAttributionParts() = delete;

    struct Makers {
        std::function<std::shared_ptr<TSNanoMiniSocialButtons>()> miniSocialButtons;
        std::function<std::shared_ptr<TSNanoFollowButton>()> followButton;
        // The largest a follow button gets: its title's width plus 12, and 30 high.
        std::function<platform::Size()> followButtonMaxSize;
    };

    static const Makers& makers();
    // Replaces every maker at once; empty makers take a piece out again.
    static void setMakers(Makers makers);

    static std::shared_ptr<TSNanoMiniSocialButtons> makeMiniSocialButtons();
    // A row that tells the delegate its taps, added to the view; empty without a maker.
    static std::shared_ptr<TSNanoMiniSocialButtons> makeMiniSocialButtons(
        platform::View& into, const std::shared_ptr<TSNanoMiniSocialButtonsDelegate>& delegate);
    static std::shared_ptr<TSNanoFollowButton> makeFollowButton();
    // A section may be followed when it can be added to the reader's contents and is not the
    // person's own profile; a follow button for it needs the follow button's maker too.
    static bool canFollowSection(const std::shared_ptr<TSSection>& section);
    static bool canShowFollowButtonForSection(const std::shared_ptr<TSSection>& section);
    static platform::Size followButtonMaxSize();
};

// What the attribution views watch of an item they name: the three notifications its social
// activity posts (its counts changed, an action done or undone on it), with the item as sender.
// Each calls changed while its token, added to tokens, lives. Nothing is watched without an item.
void observeNanoSocialChanges(const std::shared_ptr<TSItem>& item,
    const std::function<void(const platform::Notification&)>& changed,
    std::vector<platform::ObservationToken>& tokens);

// One relayout for a burst of changes: the first ask runs relayout on the next turn of the main
// run loop, if the owner still lives then, and asks until it has run change nothing. Its owner holds
// it. Main thread.
class TSNanoDeferredRelayout {
public:
    void schedule(const std::shared_ptr<platform::View>& owner, std::function<void()> relayout);
    bool isPending() const { return pending_; }

private:
    bool pending_ = false;
};
