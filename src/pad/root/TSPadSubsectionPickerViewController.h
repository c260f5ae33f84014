#pragma once

#include "guide/TSSectionPickerViewController.h"

#include <memory>

class TSPadRootPopovers;

// The section picker of the tablet's sub-section popover and back history: the guide's picker, which
// reports to the root's popovers (the pick, a refused disabled row, the levels drilled into, a
// sign-in asked for). The pickers it drills into report through it. Main thread only; made with
// std::make_shared, then listening to itself.
class TSPadSubsectionPickerViewController : public TSSectionPickerViewController,
                                            public TSSectionPickerViewControllerDelegate {
public:
    static std::shared_ptr<TSPadSubsectionPickerViewController> create(
        std::weak_ptr<TSPadRootPopovers> popovers);
    explicit TSPadSubsectionPickerViewController(std::weak_ptr<TSPadRootPopovers> popovers);

    void sectionPickerDidPickSection(TSSectionPickerViewController&,
        const std::shared_ptr<TSSection>& section, const QString& searchQuery) override;
    void sectionPickerDidDrillIntoSection(
        TSSectionPickerViewController&, const std::shared_ptr<TSSection>& section) override;
    void sectionPickerDidTryPickingDisabledSection(
        TSSectionPickerViewController&, const std::shared_ptr<TSSection>& section) override;

private:
    std::weak_ptr<TSPadRootPopovers> popovers_;
};
