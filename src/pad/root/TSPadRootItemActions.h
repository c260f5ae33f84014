#pragma once

#include "platform/base/ConstructionKey.h"
#include "platform/base/Object.h"
#include "platform/base/URL.h"

#include <memory>
#include <vector>

class TSItem;
class TSPadRootItemActionsHost;
class TSSection;

// The tablet's share of item actions: the shopping cart, following an author with a confirmation,
// taking an item out of the magazine read,
// what follows a removal or a mute on the open section page, promoting an item to its magazine's
// cover and flipping there, one dismissal at a time. Main thread.
class TSPadRootItemActions : public platform::Object {
    using Key = platform::ConstructionKey<TSPadRootItemActions>;

public:
    // Held by a shared pointer: the steps that wait for a dismissal or a sign-in keep it weakly.
    static std::shared_ptr<TSPadRootItemActions> create(TSPadRootItemActionsHost& host);
    TSPadRootItemActions(Key, TSPadRootItemActionsHost& host);
    ~TSPadRootItemActions() override;
    QString className() const override { return QStringLiteral("TSPadRootItemActions"); }

    // With an item, its add-to-cart; without, the cart of the section.
    void displayShoppingCartWithURL(const platform::URL& url, const std::shared_ptr<TSItem>& item);

    // Asks to confirm when the user is signed in to the item's service; otherwise prompts for the
    // sign-in and follows once it brought the account.
    void followAuthorOfItem(const std::shared_ptr<TSItem>& item);
    void confirmFollowAuthorOfItem(const std::shared_ptr<TSItem>& item);
    void followAuthorOfItemConfirmed(const std::shared_ptr<TSItem>& item);

    // The find-friends screen and its answers: a chosen section opens once the screen has gone.
    void showFindFriendsViewController();
    void findFriendsViewControllerDidFinish();
    void findFriendsViewControllerDidSelectSection(const std::shared_ptr<TSSection>& section);

    void removeItemFromCurrentCollection(const std::shared_ptr<TSItem>& item);
    // After the common root removed the item: the page shows the feed as it is now.
    void didRemoveItemFromFeed();
    // After the common root muted the author: an open item by that author closes.
    void didMuteAuthorOfItem(const std::shared_ptr<TSItem>& item);
    const std::vector<std::shared_ptr<TSItem>>& removedItems() const { return removedItems_; }

    void promoteItemToCover(const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSSection>& section);
    // Each call takes one step: a popover closes, or the open item closes, or the flip to the first
    // content page starts. The dismissals call it again while shouldTryFlipToSectionCover is set.
    void tryFlipToSectionCover();
    bool shouldTryFlipToSectionCover() const { return shouldTryFlipToSectionCover_; }

private:
    TSPadRootItemActionsHost& host_;
    std::vector<std::shared_ptr<TSItem>> removedItems_;
    bool shouldTryFlipToSectionCover_ = false;
};
