#pragma once

#include "guide/TSFirstLaunchCategoryPickerViewDelegate.h"

#include "flip/TSFlipViewControllerDelegate.h"
#include "flip/TSFlipViewDataSource.h"
#include "platform/base/Value.h"
#include "platform/ui/GestureRecognizer.h"
#include "ui/TSNanoViewController.h"

#include <QtCore/QSet>
#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class TapGestureRecognizer;
}
class TSFirstLaunchCategoryPickerView;
class TSFirstLaunchCoverPage;
class TSFlipViewController;
class TSItemSource;
class TSSection;
class TSSectionManager;

// The phone's first launch: a cover, then pages of interest tiles turned vertically, the last with a
// Done button. A service tile leads to that service's sign-in (the tile is selected once the sign-in
// succeeds); Done turns the picks into the sections to add, starts loading the first of them and
// asks the root for the own account's sign-up. The root makes this the bottom of its stack until the
// first launch ends and then adds sectionsToAdd() when a new account was made. Taking a service tile
// back signs out of that service at once, but an account the person had before this first launch
// is only signed out after asking. Main thread only; made with std::make_shared.
class TSNanoFirstLaunchViewController : public TSNanoViewController,
                                        public TSFirstLaunchCategoryPickerViewDelegate,
                                        public TSFlipViewDataSource,
                                        public TSFlipViewControllerDelegate,
                                        public platform::GestureRecognizerDelegate {
public:
    using SectionPtr = std::shared_ptr<TSSection>;
    using SectionList = std::vector<SectionPtr>;
    using CoverPageMaker
        = std::function<std::shared_ptr<TSFirstLaunchCoverPage>(TSNanoFirstLaunchViewController&)>;

    explicit TSNanoFirstLaunchViewController(std::shared_ptr<TSSectionManager> sectionManager = nullptr);
    ~TSNanoFirstLaunchViewController() override;
    QString className() const override { return QStringLiteral("TSNanoFirstLaunchViewController"); }

    inline static const QString kCoverViewIdentifier = QStringLiteral("coverView");
    inline static const QString kCategoryPickerViewIdentifier = QStringLiteral("categoryPickerView");
    static constexpr std::uint32_t kButtonsPerPage = 9;
    static constexpr std::int32_t numberOfIntroPages() { return 1; }
    static constexpr std::int32_t coverPageIndex() { return 0; }
    static constexpr std::int32_t firstCategoryPickerPageIndex() { return numberOfIntroPages(); }

    // Set by the root before the view loads.
    const std::shared_ptr<TSItemSource>& itemSource() const { return itemSource_; }
    void setItemSource(std::shared_ptr<TSItemSource> source) { itemSource_ = std::move(source); }
    // The tiles offered, in place of the section manager's (read once, when the view loads).
    void setFirstLaunchSectionDicts(std::vector<platform::Value> dictionaries)
    {
        firstLaunchSectionDicts_ = std::move(dictionaries);
        sectionDictsFetched_ = true;
    }
    // Makes page 0; without one the cover is a plain page.
    void setCoverPageMaker(CoverPageMaker maker) { coverPageMaker_ = std::move(maker); }

    const std::shared_ptr<TSFlipViewController>& flipViewController() const { return flipViewController_; }
    const std::shared_ptr<TSFirstLaunchCoverPage>& coverPage() const { return coverPage_; }
    const std::vector<std::shared_ptr<TSFirstLaunchCategoryPickerView>>& categoryPickerViews() const
    {
        return categoryPickerViews_;
    }
    // The result of the last Done; empty before.
    const SectionList& sectionsToAdd() const { return sectionsToAdd_; }
    bool usageCoverExitWasSuccessful() const { return usageCoverExitWasSuccessful_; }
    bool usageCategoryPickerExitWasSuccessful() const { return usageCategoryPickerExitWasSuccessful_; }

    // Two pages of interests, three once the hidden page was revealed (for the rest of the process).
    static std::uint32_t numberOfCategoryPickerViews();
    static bool hasRevealedHiddenPage();
    static void resetHiddenPageForTesting();
    // The positions (on the last page) whose selection reveals the hidden page, and its tiles.
    static const QSet<std::size_t>& hiddenPagePattern();
    static std::vector<platform::Value> thirdPageButtonDicts();

    QString identifierForViewAtIndex(std::int32_t index) const;
    std::vector<platform::Value> interestSectionDictsForViewAtPickerIndex(std::uint32_t pickerIndex) const;
    std::shared_ptr<TSFirstLaunchCategoryPickerView> copyPickerViewForIndex(std::uint32_t pickerIndex) const;

    std::vector<platform::Value> allPickedSectionDicts() const;
    SectionList allPickedSections() const;
    SectionList defaultSections() const;
    SectionList allSectionsToAdd() const;

    // The root: an account of the service was fetched while this screen is on top.
    void didLoginToServiceName(const QString& serviceName);
    // The cover's and the pickers' sign-in line.
    void didTapSignInButton();
    // The cover's taps.
    void showFlipHint();
    void flipToNextView();
    // While a screen reader runs, a tap beside the tiles turns to the next page.
    void handleTap();
    // Shown by the hidden-page pattern; once per process.
    void showThirdPage();

    // View controller.
    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    bool canRecognizeAppNavigationGestures() const override { return false; }
    // The flip engine hears of appearing from this screen by hand: the phone's stack tells the
    // screen alone.
    bool automaticallyForwardAppearanceAndRotationMethodsToChildViewControllers() const override
    {
        return false;
    }
    void didBecomeActiveViewController() override;
    void willResignActiveViewController() override;

    // TSFirstLaunchCategoryPickerViewDelegate.
    bool categoryPickerViewShouldSelectButtonWithDictionary(
        TSFirstLaunchCategoryPickerView& view, const platform::Value& dictionary) override;
    void categoryPickerViewDidSetSelected(
        TSFirstLaunchCategoryPickerView& view, bool selected, const platform::Value& dictionary) override;
    void categoryPickerViewDidTapDone(TSFirstLaunchCategoryPickerView& view) override;
    void categoryPickerViewDidTapLogin(TSFirstLaunchCategoryPickerView& view) override;

    // TSFlipViewDataSource.
    std::shared_ptr<platform::View> viewForIndex(std::int32_t index) override;
    TSFlipIndexSet visibleIndexesForFlipViewController(TSFlipViewController& controller) override;
    // TSFlipViewControllerDelegate.
    void willBeginFlippingFromView(TSFlipViewController&, platform::View* fromView, std::int32_t fromIndex,
        platform::View* toView, std::int32_t toIndex) override;
    void didFlipFromIndex(
        TSFlipViewController&, std::int32_t fromIndex, std::int32_t toIndex, bool finishedAnimation) override;
    void didComeToRestAtIndex(TSFlipViewController&, std::int32_t index, bool finishedAnimation) override;

    // GestureRecognizerDelegate: the tap takes no touch on a control or while input is held back.
    bool shouldReceiveTouch(platform::GestureRecognizer& recognizer, const platform::Touch& touch) override;

private:
    void makePickerPages();
    void updateDoneButtons();
    void checkHiddenPagePattern();
    void signOutOfServiceNamed(const QString& serviceName);
    void addEnterEventForPageAtIndex(std::int32_t index);
    void addExitEventForPageAtIndex(std::int32_t index, bool success);

    std::shared_ptr<TSSectionManager> sectionManager_;
    std::shared_ptr<TSItemSource> itemSource_;
    CoverPageMaker coverPageMaker_;
    std::shared_ptr<TSFlipViewController> flipViewController_;
    std::shared_ptr<TSFirstLaunchCoverPage> coverPage_;
    std::vector<std::shared_ptr<TSFirstLaunchCategoryPickerView>> categoryPickerViews_;
    SectionList sectionsToAdd_;
    std::vector<platform::Value> firstLaunchSectionDicts_;
    bool sectionDictsFetched_ = false;
    std::shared_ptr<platform::TapGestureRecognizer> tapRecognizer_;
    bool usageCoverExitWasSuccessful_ = false;
    bool usageCategoryPickerExitWasSuccessful_ = false;
    // The services the person was signed in to when this screen was made.
    QSet<QString> servicesSignedInBefore_;
};
