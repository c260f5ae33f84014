#pragma once

#include "guide/TSFavoritesSectionPickerViewController.h"
#include "magazines/TSMagazineView.h"
#include "toc/TSTOCViewControllerDelegate.h"

#include "platform/base/Object.h"

#include <memory>

class TSProfileViewController;

// Carries what the profile screen's contents grid and its magazines panel report to the screen
// (held weakly): the grid's picks, reorders, people tiles, sign-up and settings; the panel's picked
// magazine, and its show-all and edit buttons, which open the screen's list of the magazines. The
// phone forms' header notifications, search tile, compose button and create-magazine tile go on to
// the screen's delegate, the phone's shell. The list of sections that stands in for the grid reports
// its picks and moves the same way. Main thread.
class TSProfileGridReporter : public platform::Object,
                              public TSTOCViewControllerDelegate,
                              public TSMagazineViewDelegate,
                              public TSSectionPickerViewControllerDelegate,
                              public TSFavoritesSectionPickerViewControllerDelegate {
public:
    explicit TSProfileGridReporter(std::weak_ptr<TSProfileViewController> screen)
        : screen_(std::move(screen))
    {
    }
    QString className() const override { return QStringLiteral("TSProfileGridReporter"); }

    void didPickSection(TSTOCViewController& controller, const std::shared_ptr<TSSection>& section) override;
    void didReorderSection(
        TSTOCViewController& controller, const std::shared_ptr<TSSection>& section) override;
    void didTapShowPeopleFollowing(TSTOCViewController& controller) override;
    void didTapShowPeopleFollowers(TSTOCViewController& controller) override;
    void didTapShowFindFriends(TSTOCViewController& controller) override;
    void didTapShowSettings(TSTOCViewController& controller) override;
    void didTapShowSignUp(TSTOCViewController& controller) override;
    void didTapCompose(TSTOCViewController& controller) override;
    void didTapShowSearch(TSTOCViewController& controller) override;
    void didTapCreateMagazine(TSTOCViewController& controller) override;
    void didTapShowNotifications(TSTOCViewController& controller) override;

    void magazineViewDidPickMagazine(
        TSMagazineView& view, const std::shared_ptr<TSSection>& magazine) override;
    void magazineViewDidTapShowAllMagazines(TSMagazineView& view) override;
    void magazineViewDidTapEditMagazines(TSMagazineView& view) override;

    void sectionPickerDidPickSection(TSSectionPickerViewController& picker,
        const std::shared_ptr<TSSection>& section, const QString& searchQuery) override;
    void favoritesPickerDidReorderTOCSection(const std::shared_ptr<TSSection>& section) override;

private:
    std::weak_ptr<TSProfileViewController> screen_;
};
