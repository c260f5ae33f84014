#pragma once

#include "social/TSComposeViewController.h"

#include <functional>
#include <memory>
#include <vector>

class TSMagazineControlling;
class TSSection;
class TSSectionGroupList;

// The compose way of flipping: the person types the names of their magazines into the To field as
// pills, writes one comment, and Done flips the item into every magazine named, in pill order, with
// that comment (its @-words stay plain text and nothing is cross-posted). The flips go through the
// root's magazine client, whose delegate tells of their outcome; the screen dismisses itself on Done
// and on Cancel, and tells `flipsSent` which flips it asked for so that their confirmation can wait
// for the service's answer. Main thread.
class TSFlipItemViewController : public TSComposeViewController {
public:
    using MagazinePtr = std::shared_ptr<TSSection>;
    using FlipsSent = std::function<void(const ItemPtr& item, const std::vector<MagazinePtr>& magazines)>;

    // The fixed names of the choices' groups.
    inline static const QString kRecentGroupName = QStringLiteral("RECENT");
    inline static const QString kMyMagazinesGroupName = QStringLiteral("MY MAGAZINES");
    inline static const QString kContributorMagazinesGroupName = QStringLiteral("CONTRIBUTOR MAGAZINES");

    TSFlipItemViewController() = default;
    QString className() const override { return QStringLiteral("TSFlipItemViewController"); }

    const std::shared_ptr<TSMagazineControlling>& magazineController() const { return magazineController_; }
    void setMagazineController(std::shared_ptr<TSMagazineControlling> controller)
    {
        magazineController_ = std::move(controller);
    }
    void setFlipsSent(FlipsSent flipsSent) { flipsSent_ = std::move(flipsSent); }

    // The person's magazines to choose from: the last used one, their own, those they contribute to;
    // a group only when it has a magazine, and no magazine without an identifier.
    static std::shared_ptr<TSSectionGroupList> magazineChoices();

    // The compose base.
    void viewDidLoad() override;
    void updateTypeaheadsFromSource() override;
    void updateSendButton() override;
    void doneButtonTapped() override;
    void cancelButtonTapped() override;

private:
    std::shared_ptr<TSMagazineControlling> magazineController_;
    FlipsSent flipsSent_;
};
