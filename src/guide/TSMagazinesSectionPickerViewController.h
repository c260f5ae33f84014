#pragma once

#include "guide/TSSectionPickerViewController.h"

#include "platform/base/ObservationToken.h"

#include <cstdint>
#include <memory>

class TSMagazineMoving;
class TSSectionGroupList;

// The person's magazines as a section picker: their own first, then under a heading of its own the
// ones they contribute to. An own magazine can be deleted by a swipe (the root asks first) and
// dragged into another place among the own ones; the service hears of the move, and a move it
// refuses is said and put back. Contributed magazines neither move nor go. Rows never drill down;
// the list follows the person's magazine lists, once a turn of the run loop, while it is shown and
// not being edited. Main thread.
class TSMagazinesSectionPickerViewController : public TSSectionPickerViewController {
public:
    TSMagazinesSectionPickerViewController();
    ~TSMagazinesSectionPickerViewController() override;
    QString className() const override { return QStringLiteral("TSMagazinesSectionPickerViewController"); }

    // The own magazines (no heading) and the contributed ones, each group only when it has any.
    static std::shared_ptr<TSSectionGroupList> magazinesSectionGroupList();
    void updateMagazinesSectionGroupList();
    // A rebuild on the next turn of the run loop; several in one turn rebuild once.
    void updateMagazinesSectionGroupListDeferred();
    // The mover of the service, made on first use.
    const std::shared_ptr<TSMagazineMoving>& magazineMover();
    void setMagazineMover(std::shared_ptr<TSMagazineMoving> mover) { mover_ = std::move(mover); }
    bool isContributedMagazine(const std::shared_ptr<TSSection>& section) const;

    bool canDrillDownIntoSection(const std::shared_ptr<TSSection>&) const override { return false; }
    QString noContentRowText() const override;
    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void setEditing(bool editing, bool animated) override;

    bool canEditRowAtIndexPath(platform::TableView&, const platform::IndexPath& indexPath) override;
    bool canMoveRowAtIndexPath(platform::TableView& table, const platform::IndexPath& indexPath) override
    {
        return canEditRowAtIndexPath(table, indexPath);
    }
    bool implementsCommitEditingStyle() const override { return true; }
    void commitEditingStyle(platform::TableView&, platform::TableViewCellEditingStyle style,
        const platform::IndexPath& indexPath) override;
    bool implementsMoveRow() const override { return true; }
    void moveRowAtIndexPath(
        platform::TableView&, const platform::IndexPath& from, const platform::IndexPath& to) override;
    // A drag keeps to the own magazines.
    platform::IndexPath targetIndexPathForMoveFromRowAtIndexPath(
        platform::TableView&, const platform::IndexPath& from, const platform::IndexPath& proposed) override;
    QString titleForDeleteConfirmationButtonForRowAtIndexPath(
        platform::TableView&, const platform::IndexPath&) override;

private:
    void tryUpdatingMagazinesSectionGroupList();
    void undoMove(const std::shared_ptr<TSSection>& magazine, std::size_t fromIndex);

    std::shared_ptr<TSMagazineMoving> mover_;
    platform::Point previousContentOffset_;
    std::uint64_t scheduledUpdate_ = 0;
    platform::ObservationToken magazinesToken_;
};
