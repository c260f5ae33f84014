#pragma once

#include "profiles/TSFindFriendsViewController.h"
#include "profiles/TSProfileViewController.h"

#include "platform/base/Object.h"

#include <memory>

class TSNanoRootViewController;

// What the profile and find-friends screens on the phone's stack report, carried out on the phone's
// root: a picked person or section opens as a timeline, signing in and signing up open the account
// screens, and Close of finding friends pops it. Each screen keeps its own (as the
// screen's context), so that it lives as long as the screen. Main thread.
class TSNanoProfileScreens : public platform::Object,
                             public TSProfileViewControllerDelegate,
                             public TSFindFriendsViewControllerDelegate {
public:
    explicit TSNanoProfileScreens(std::weak_ptr<TSNanoRootViewController> root)
        : root_(std::move(root))
    {
    }
    QString className() const override { return QStringLiteral("TSNanoProfileScreens"); }

    void profileViewControllerDidPickSection(TSProfileViewController& screen,
        const std::shared_ptr<TSSection>& section, const QString& searchQuery) override;
    void profileViewControllerDidPressSignIn(TSProfileViewController& screen) override;
    void profileViewControllerDidPressCreate(TSProfileViewController& screen) override;
    void findFriendsViewControllerDidSelectSection(
        TSFindFriendsViewController& controller, const std::shared_ptr<TSSection>& section) override;
    void findFriendsViewControllerDidFinish(TSFindFriendsViewController& controller) override;

private:
    std::weak_ptr<TSNanoRootViewController> root_;
};
