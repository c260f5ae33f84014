#pragma once

#include "profiles/TSFindFriendsViewController.h"

#include "platform/base/Object.h"

#include <memory>

class TSPadRootItemActions;
class TSPadRootViewController;

// Finding friends on the tablet: the profiles' find-friends screen with its own bar and a close
// button, in a form sheet over the pages. Its end and its pick go to the root's item actions, which
// dismiss it (and open the picked section). The screen keeps this as its context. Main thread.
class TSPadFindFriendsScreen : public platform::Object, public TSFindFriendsViewControllerDelegate {
public:
    explicit TSPadFindFriendsScreen(std::weak_ptr<TSPadRootItemActions> actions)
        : actions_(std::move(actions))
    {
    }
    QString className() const override { return QStringLiteral("TSPadFindFriendsScreen"); }

    // The screen, presented on the root.
    static std::shared_ptr<TSFindFriendsViewController> presentOn(TSPadRootViewController& root);

    void findFriendsViewControllerDidSelectSection(
        TSFindFriendsViewController& controller, const std::shared_ptr<TSSection>& section) override;
    void findFriendsViewControllerDidFinish(TSFindFriendsViewController& controller) override;

private:
    std::weak_ptr<TSPadRootItemActions> actions_;
};
