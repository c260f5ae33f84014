#pragma once

#include "guide/TSContentGuideSectionPickerViewController.h"
#include "guide/TSSectionPickerViewController.h"

#include "platform/base/ObservationToken.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/View.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

namespace platform {
class Control;
}
class TSPaperButton;
class TSPopularSearchesPicker;
class TSQuickSearchPresentationController;
class TSQuickSearchSectionPickerViewController;
class TSSearchBar;
class TSSection;

// Who the quick-search overlay reports to: a picked section (with the text and where it came
// from), and the wish to leave the search. The overlay stays up until the delegate dismisses it.
class TSSearchPresentationControllerDelegate {
public:
    virtual ~TSSearchPresentationControllerDelegate() = default;
    virtual void searchPresentationControllerDidSelectSection(TSQuickSearchPresentationController& controller,
        const std::shared_ptr<TSSection>& section, const QString& searchTerm, const QString& usageExitPath)
        = 0;
    virtual void searchPresentationControllerDidFinishSearching(
        TSQuickSearchPresentationController& controller)
        = 0;
};

// The quick-search overlay: over the page area a veil that ends the search when touched, a search
// box that grows out of the page's own search bar, and below it a panel with the popular searches
// while nothing is typed and the results table once there is text. The results table (with its
// engine) is kept between presentations; a presentation within the hour that asks for it shows the
// old text and results again. On a phone a Cancel button stands beside the box; in the classic
// interface the screen below slides up with the box, in the simple one the box and its panel sit 20
// points higher. Main thread.
class TSQuickSearchPresentationController : public platform::View,
                                            public TSSectionPickerViewControllerDelegate,
                                            public TSContentGuideSectionPickerViewControllerDelegate {
public:
    TSQuickSearchPresentationController();
    ~TSQuickSearchPresentationController() override;
    QString className() const override { return QStringLiteral("TSQuickSearchPresentationController"); }

    static constexpr double kMoveDuration = 0.2;
    static constexpr double kRevealDuration = 0.2;
    static constexpr double kKeepResultsInterval = 3600;
    static constexpr float kResultsGap = 12;
    static constexpr float kPopularSearchesHeight = 280;
    static constexpr float kVeilAlpha = 0.35f;
    static constexpr double kSimpleMoveDuration = 0.3;
    // How much higher the simple phone presentation puts the box and its panel.
    static constexpr float kSimpleShift = 20;
    static constexpr float kCancelButtonMargin = 10;

    // A phone in the classic interface (the screen slides up with the box) or in the simple one.
    static bool useNanoContentGuidePresentation();
    static bool useSimplePhonePresentation();
    static bool shouldShowCancelButton();

    std::shared_ptr<TSSearchPresentationControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSSearchPresentationControllerDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }

    bool isPresented() const { return presented_; }
    // The view the search grows over while it is presented.
    std::shared_ptr<platform::View> parentView() const { return parentView_.lock(); }
    void setTranslucent(bool translucent);
    // Grows the box from fromFrame to toFrame (both in the parent's coordinates) and shows the panel.
    void presentQuickSearch(platform::Rect fromFrame, platform::Rect toFrame,
        const std::shared_ptr<platform::View>& parentView, bool keepOldSearchText, bool animated);
    void updateParentSearchBarFrame(platform::Rect frame);
    void dismissQuickSearchAnimated(bool animated, std::function<void()> completion = {});
    // Writes the term into the field of a presented overlay and searches for it.
    void setSearchTerm(const QString& term);
    // Drops the results (the user changed); a presented overlay starts empty again.
    void uncacheResults();

    const std::shared_ptr<TSSearchBar>& searchBar() const { return searchBar_; }
    const std::shared_ptr<TSPaperButton>& cancelButton() const { return cancelButton_; }
    // Ends the search, except in the phone's tab interface, where it only lowers the keyboard.
    void cancelButtonTapped();
    void dismissKeyboard();
    const std::shared_ptr<platform::View>& panel() const { return panel_; }
    const std::shared_ptr<platform::Control>& dismissLayer() const { return dismissLayer_; }
    const std::shared_ptr<TSPopularSearchesPicker>& popularSearchesPicker() const { return popular_; }
    std::shared_ptr<TSQuickSearchSectionPickerViewController> resultsSectionPicker() const
    {
        return results_;
    }
    QString searchText() const;

    // TSSectionPickerViewControllerDelegate.
    void sectionPickerDidPickSection(TSSectionPickerViewController& picker,
        const std::shared_ptr<TSSection>& section, const QString& query) override;
    void sectionPickerSectionListDidChange(TSSectionPickerViewController&) override { updateOverlayView(); }
    void sectionPickerDidBeginDraggingTableView(TSSectionPickerViewController&) override
    {
        dismissKeyboard();
    }
    // TSContentGuideSectionPickerViewControllerDelegate: the new edition's guide is searched again.
    void contentGuideEditionDidFetchSuccessfully(TSContentGuideSectionPickerViewController&) override;

    void layoutSubviews() override;

private:
    void buildViews();
    void removeViews();
    void ensureResults();
    void updateResults();
    void updateOverlayView();
    void finishSearching();
    void didShowQuickSearch();
    // The box's resting frame (beside the Cancel button) and the button's frame.
    platform::Rect searchBarTargetFrame() const;

    std::weak_ptr<TSSearchPresentationControllerDelegate> delegate_;
    bool presented_ = false;
    bool translucent_ = false;
    platform::Rect startFrame_;
    platform::Rect endFrame_;
    std::weak_ptr<platform::View> parentView_;
    std::shared_ptr<platform::Control> dismissLayer_;
    std::shared_ptr<TSSearchBar> searchBar_;
    std::shared_ptr<TSPaperButton> cancelButton_;
    // How far the classic phone presentation slides the screen below up.
    float lift_ = 0;
    std::shared_ptr<platform::View> panel_;
    std::shared_ptr<TSPopularSearchesPicker> popular_;
    std::shared_ptr<TSQuickSearchSectionPickerViewController> results_;
    double lastActiveTimeInterval_ = -1e9;
    std::vector<platform::ObservationToken> observations_;
};
