#pragma once

#include "social/TSCrossPostButtonView.h"

#include "ui/TSCustomNavViewController.h"
#include "ui/TSPopoverController.h"

#include <QtCore/QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class BarButtonItem;
}
class TSLabel;
class TSMagazineShowcaseView;
class TSPromoteMagazineViewController;
class TSSection;
class TSServiceDescription;

// What the promote screen tells the one who shows it: both are required.
class TSPromoteMagazineViewControllerDelegate {
public:
    virtual ~TSPromoteMagazineViewControllerDelegate() = default;
    // Never with an empty list: Done waits for a toggle.
    virtual void promoteMagazineViewControllerDidTapShare(
        TSPromoteMagazineViewController& screen, const QStringList& targets)
        = 0;
    virtual void promoteMagazineViewControllerDidTapCancel(TSPromoteMagazineViewController& screen) = 0;
};

// The offer, after a flip, to post a magazine to the person's social accounts: the magazine shown
// large, a sentence with its number of items, and the toggles of the services configured for it
// that the person is signed in to. Done hands the chosen services over. Main thread.
class TSPromoteMagazineViewController : public TSCustomNavViewController,
                                        public TSPopoverContent,
                                        public TSCrossPostButtonViewDelegate {
public:
    static std::shared_ptr<TSPromoteMagazineViewController> create();
    QString className() const override { return QStringLiteral("TSPromoteMagazineViewController"); }

    // The configured services ("PromoteMagazineAvailableServices") the person holds an account on.
    static std::vector<std::shared_ptr<TSServiceDescription>> promoteMagazineAvailableServiceIdentifiers();
    static bool shouldShowPromoteForMagazine(const std::shared_ptr<TSSection>& magazine);

    void setDelegate(std::weak_ptr<TSPromoteMagazineViewControllerDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    const std::shared_ptr<TSSection>& magazine() const { return magazine_; }
    void setMagazine(std::shared_ptr<TSSection> magazine) { magazine_ = std::move(magazine); }
    std::int32_t numberOfItems() const { return numberOfItems_; }
    void setNumberOfItems(std::int32_t count) { numberOfItems_ = count; }

    void doneButtonPressed();
    void cancelButtonPressed();
    bool forceFullScreen() const override { return true; }

    const std::shared_ptr<TSCrossPostButtonView>& crossPostButtonView() const { return crossPostButtonView_; }
    const std::shared_ptr<TSLabel>& textLabel() const { return textLabel_; }
    const std::shared_ptr<TSMagazineShowcaseView>& magazineShowcaseView() const { return showcase_; }
    const std::shared_ptr<platform::BarButtonItem>& doneButtonItem() const { return doneButtonItem_; }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    std::vector<std::shared_ptr<TSServiceDescription>> servicesToShowForCrossPostButtonView(
        TSCrossPostButtonView& row) override;
    void crossPostButtonWasTappedForService(
        const std::shared_ptr<TSServiceDescription>& service, bool on) override;

private:
    std::weak_ptr<TSPromoteMagazineViewControllerDelegate> delegate_;
    std::shared_ptr<TSSection> magazine_;
    std::int32_t numberOfItems_ = 0;
    std::shared_ptr<platform::BarButtonItem> doneButtonItem_;
    std::shared_ptr<TSCrossPostButtonView> crossPostButtonView_;
    std::shared_ptr<platform::View> dividerLineView_;
    std::shared_ptr<TSLabel> textLabel_;
    std::shared_ptr<TSMagazineShowcaseView> showcase_;
};
