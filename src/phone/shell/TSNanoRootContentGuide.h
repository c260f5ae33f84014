#pragma once

#include "phone/guide/TSNanoContentGuideViewController.h"
#include "profiles/TSProfileViewController.h"

#include "platform/base/ConstructionKey.h"
#include "platform/base/Object.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class TSNanoRootContentGuideHost;

// The content guide on the phone's stack: pushed at a preselected path (the simple interface shows
// the contents drawer instead), gone back from to the first screen that is not the guide's, and what
// the guide reports: a pick, a disabled section, a tap on its search box. It is the delegate of every
// guide the root makes, and of the profile screen the guide opens, whose reports it passes on to the
// root's profile screens as if that screen were theirs. Made with create(); the root owns it. Main
// thread.
class TSNanoRootContentGuide : public platform::Object,
                               public TSNanoContentGuideViewControllerDelegate,
                               public TSProfileViewControllerDelegate {
public:
    using Key = platform::ConstructionKey<TSNanoRootContentGuide>;

    static std::shared_ptr<TSNanoRootContentGuide> create(TSNanoRootContentGuideHost& host);
    TSNanoRootContentGuide(Key, TSNanoRootContentGuideHost& host);
    ~TSNanoRootContentGuide() override;
    QString className() const override { return QStringLiteral("TSNanoRootContentGuide"); }

    // The top of the stack is one of the guide's screens.
    bool isContentGuideVisible() const;
    void toggleContentGuide();
    // A new guide for the stack; the caller owns it.
    std::shared_ptr<TSNanoContentGuideViewController> newRootContentGuideViewController();
    void showContentGuideWithPreselectedSectionIdentifierPath(
        const QStringList& path, const QString& scrollToSectionIdentifier);
    void hideContentGuideAnimated(bool animated);

    void contentGuideViewControllerDidPickSection(TSNanoContentGuideViewController& guide,
        const std::shared_ptr<TSSection>& section, const QString& searchQuery) override;
    void contentGuideViewControllerDidTryPickingDisabledSection(
        TSNanoContentGuideViewController& guide, const std::shared_ptr<TSSection>& section) override;
    void contentGuideViewControllerDidTapSearchView(
        TSNanoContentGuideViewController& guide, TSSearchBar& bar) override;
    std::shared_ptr<platform::ViewController> contentGuideViewControllerSignInViewControllerForServiceNamed(
        TSNanoContentGuideViewController& guide, const QString& serviceName, const QString& usageOrigin,
        const QString& facebookStatusText) override;

    void profileViewControllerDidPickSection(TSProfileViewController& screen,
        const std::shared_ptr<TSSection>& section, const QString& searchQuery) override;
    void profileViewControllerDidReorderSection(
        TSProfileViewController& screen, const std::shared_ptr<TSSection>& section) override;
    void profileViewControllerDidPressSignIn(TSProfileViewController& screen) override;
    void profileViewControllerDidPressCreate(TSProfileViewController& screen) override;
    void profileViewControllerDidTapCompose(TSProfileViewController& screen) override;
    void profileViewControllerDidTapShowSearch(TSProfileViewController& screen) override;
    void profileViewControllerDidTapCreateMagazine(TSProfileViewController& screen) override;
    void profileViewControllerDidTapShowNotifications(TSProfileViewController& screen) override;
    MagazineList profileViewControllerMakeMagazineList(TSProfileViewController& screen) override;

private:
    TSNanoRootContentGuideHost& host_;
};
