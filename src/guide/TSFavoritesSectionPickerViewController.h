#pragma once

#include "guide/TSSectionPickerViewController.h"

#include "platform/base/ObservationToken.h"

#include <memory>
#include <vector>

class TSContentGuideDataSource;
class TSPaperButton;

namespace platform {
class Label;
}

// What the favourites picker tells its owner beyond a pick: a section the person moved.
class TSFavoritesSectionPickerViewControllerDelegate {
public:
    virtual ~TSFavoritesSectionPickerViewControllerDelegate() = default;
    virtual void favoritesPickerDidReorderTOCSection(const std::shared_ptr<TSSection>& section) = 0;
};

// The sections the person follows, the cover stories always on top: a swipe unfavourites one, and
// while editing the rows can be dragged into another order, which the person's table of contents
// takes. The list leaves out sections the table of contents holds (the social placeholder, and on a
// phone the cover stories' own entry), so a move is placed among the person's sections by its
// neighbours, never by its row. Rows never drill down. Main thread.
class TSFavoritesSectionPickerViewController : public TSSectionPickerViewController {
public:
    TSFavoritesSectionPickerViewController();
    ~TSFavoritesSectionPickerViewController() override;
    QString className() const override { return QStringLiteral("TSFavoritesSectionPickerViewController"); }

    const std::shared_ptr<TSContentGuideDataSource>& contentGuideDataSource() const { return dataSource_; }
    void setContentGuideDataSource(std::shared_ptr<TSContentGuideDataSource> source)
    {
        dataSource_ = std::move(source);
    }
    std::weak_ptr<TSFavoritesSectionPickerViewControllerDelegate> reorderDelegate;

    // Views the owner shows above the list, scrolling with it: the profile topmost, then the
    // magazines, then the picker's own header row just above the first row.
    const std::shared_ptr<platform::View>& profileView() const { return profileView_; }
    void setProfileView(const std::shared_ptr<platform::View>& view);
    const std::shared_ptr<platform::View>& magazineView() const { return magazineView_; }
    void setMagazineView(const std::shared_ptr<platform::View>& view);
    // The header row (made on first layout): the title of the list and its Edit and Done buttons.
    const std::shared_ptr<platform::View>& headerView() const { return headerView_; }
    const std::shared_ptr<platform::Label>& headerTitleLabel() const { return headerTitleLabel_; }
    const std::shared_ptr<TSPaperButton>& editButton() const { return editButton_; }
    const std::shared_ptr<TSPaperButton>& doneButton() const { return doneButton_; }
    void editButtonPressed() { setTableViewEditing(true, true); }
    void doneButtonPressed() { setTableViewEditing(false, true); }
    void setTableViewEditing(bool editing, bool animated);
    // The scroll position kept across rebuilds, edits and leaving the screen.
    platform::Point previousTableViewContentOffset() const { return previousOffset_; }

    void updateFavoritesSectionGroupList();
    // Keeps only the rows whose sections the table of contents still holds.
    void updateFavoritesByRemovingRemovedTOCSections();
    // The index in the person's table of contents a row moved to the displayed row lands at.
    std::uint32_t tocIndexForMove(
        const std::shared_ptr<TSSection>& moved, const platform::IndexPath& to) const;

    bool canDrillDownIntoSection(const std::shared_ptr<TSSection>&) const override { return false; }
    void viewWillAppear(bool animated) override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;
    void setEditing(bool editing, bool animated) override;

    // TableViewDataSource / TableViewDelegate.
    bool canEditRowAtIndexPath(platform::TableView&, const platform::IndexPath& indexPath) override;
    bool implementsCommitEditingStyle() const override { return true; }
    void commitEditingStyle(platform::TableView&, platform::TableViewCellEditingStyle style,
        const platform::IndexPath& indexPath) override;
    bool canMoveRowAtIndexPath(platform::TableView& table, const platform::IndexPath& indexPath) override
    {
        return canEditRowAtIndexPath(table, indexPath);
    }
    bool implementsMoveRow() const override { return true; }
    void moveRowAtIndexPath(
        platform::TableView&, const platform::IndexPath& from, const platform::IndexPath& to) override;
    QString titleForDeleteConfirmationButtonForRowAtIndexPath(
        platform::TableView&, const platform::IndexPath&) override;

private:
    bool isCoverStories(const std::shared_ptr<TSSection>& section) const;
    void tryUpdatingFavoritesSectionGroupList();
    void replaceHeadView(std::shared_ptr<platform::View>& slot, const std::shared_ptr<platform::View>& view);
    void layoutHeaderView();
    void setInitialTableViewHeaderHeight();
    void rememberContentOffset();
    void restoreContentOffset();
    void offerSignOutAfterDeleting(const TSSection& section);

    std::shared_ptr<TSContentGuideDataSource> dataSource_;
    std::vector<platform::ObservationToken> observations_;
    std::shared_ptr<platform::View> profileView_;
    std::shared_ptr<platform::View> magazineView_;
    std::shared_ptr<platform::View> headerView_;
    std::shared_ptr<platform::Label> headerTitleLabel_;
    std::shared_ptr<TSPaperButton> editButton_;
    std::shared_ptr<TSPaperButton> doneButton_;
    platform::Point previousOffset_;
};
