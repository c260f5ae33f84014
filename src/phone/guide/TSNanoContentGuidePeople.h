#pragma once

#include "profiles/TSFindFriendsViewController.h"
#include "profiles/TSProfileListViewController.h"

#include "platform/base/Object.h"

#include <memory>

class TSNanoContentGuideViewController;

// The guide's people row while people are followed on the server: the list of the people the person
// follows, headed by the flip feed as a large tile, and finding friends from it, both on the guide's
// stack. A person or section picked in either goes to the guide's delegate as a pick of the guide.
// Each screen keeps its own (as the screen's context). Main thread.
class TSNanoContentGuidePeople : public platform::Object,
                                 public TSProfileListViewControllerDelegate,
                                 public TSFindFriendsViewControllerDelegate {
public:
    explicit TSNanoContentGuidePeople(std::weak_ptr<TSNanoContentGuideViewController> guide)
        : guide_(std::move(guide))
    {
    }
    QString className() const override { return QStringLiteral("TSNanoContentGuidePeople"); }

    // The people list for the signed-in person, or null when nobody is signed in to the service.
    static std::shared_ptr<TSProfileListViewController> followingList(
        const std::shared_ptr<TSNanoContentGuideViewController>& guide,
        const std::shared_ptr<TSSection>& bigTile);

    void profileListViewControllerDidSelectSection(
        TSProfileListViewController& list, const std::shared_ptr<TSSection>& section) override;
    void profileListViewControllerDidTapFindFriends(TSProfileListViewController& list) override;
    void findFriendsViewControllerDidSelectSection(
        TSFindFriendsViewController& controller, const std::shared_ptr<TSSection>& section) override;

private:
    std::weak_ptr<TSNanoContentGuideViewController> guide_;
};
