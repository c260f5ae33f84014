#pragma once

#include "profiles/TSFindFriendsViewController.h"
#include "profiles/TSProfileViewController.h"

#include "platform/base/ConstructionKey.h"
#include "platform/base/Object.h"

#include <memory>

class TSNanoProfileScreensHost;
class TSSectionLink;

// The profile and find-friends screens on the phone's stack, and what they report, carried out on
// the phone's root: a picked person or section opens as a timeline, signing in and signing up open
// the account screens, and Close of finding friends pops it. It is the delegate of every such screen
// it makes. Made with create(); the root owns it. Main thread.
class TSNanoProfileScreens : public platform::Object,
                             public TSProfileViewControllerDelegate,
                             public TSFindFriendsViewControllerDelegate {
public:
    using Key = platform::ConstructionKey<TSNanoProfileScreens>;
    using SectionPtr = std::shared_ptr<TSSection>;

    static std::shared_ptr<TSNanoProfileScreens> create(TSNanoProfileScreensHost& host);
    TSNanoProfileScreens(Key, TSNanoProfileScreensHost& host);
    ~TSNanoProfileScreens() override;
    QString className() const override { return QStringLiteral("TSNanoProfileScreens"); }

    // The profile screen of a person (null: the person's own).
    std::shared_ptr<TSProfileViewController> makeProfileViewController(const SectionPtr& section);
    // Pushes a person's profile screen (null: the person's own) on the stack.
    void showProfileForSection(const SectionPtr& section);
    void showFindFriendsViewController();
    // A person of the service has a profile screen; any other author's section opens as a timeline.
    void itemViewDidTapShowProfileSection(const std::shared_ptr<TSSectionLink>& link);

    void profileViewControllerDidPickSection(
        TSProfileViewController& screen, const SectionPtr& section, const QString& searchQuery) override;
    void profileViewControllerDidPressSignIn(TSProfileViewController& screen) override;
    void profileViewControllerDidPressCreate(TSProfileViewController& screen) override;
    // The grid's compose button, add-more tile, create-magazine tile and notifications button.
    void profileViewControllerDidTapCompose(TSProfileViewController& screen) override;
    void profileViewControllerDidTapShowSearch(TSProfileViewController& screen) override;
    void profileViewControllerDidTapCreateMagazine(TSProfileViewController& screen) override;
    void profileViewControllerDidTapShowNotifications(TSProfileViewController& screen) override;
    // The person's magazines as a picker screen of the stack, its bar styled as the profile's.
    MagazineList profileViewControllerMakeMagazineList(TSProfileViewController& screen) override;
    void findFriendsViewControllerDidSelectSection(
        TSFindFriendsViewController& controller, const SectionPtr& section) override;
    void findFriendsViewControllerDidFinish(TSFindFriendsViewController& controller) override;

private:
    TSNanoProfileScreensHost& host_;
};
