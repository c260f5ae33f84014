#pragma once

#include "platform/base/Value.h"
#include "platform/ui/View.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

class TSFirstLaunchCategoryButton;
class TSFirstLaunchCategoryPickerViewDelegate;
class TSLabel;
class TSPaperButton;

namespace platform {
class Label;
class TapGestureRecognizer;
} // namespace platform

// One page of the first-launch choice of interests: a heading, a grid of category tiles the person
// toggles, and at the bottom either a done button with the terms under it or a hint to keep
// flipping. It holds no policy: the delegate decides what may be selected and what the done button
// and the sign-in line do. Category dictionaries hold "title", "remoteid" (a section, or a service
// of the service list), "preselected", "selectedBackgroundColor" and the two image names; the whole
// dictionary is what the delegate receives. Views are made at the first layout that needs them.
// Main thread.
class TSFirstLaunchCategoryPickerView : public platform::View {
public:
    explicit TSFirstLaunchCategoryPickerView(const platform::Rect& frame = platform::Rect());
    ~TSFirstLaunchCategoryPickerView() override;

    void setDelegate(std::weak_ptr<TSFirstLaunchCategoryPickerViewDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }

    // Read at the first layout; a later change does not rebuild the tiles.
    const std::vector<platform::Value>& buttonDicts() const { return buttonDicts_; }
    void setButtonDicts(std::vector<platform::Value> dictionaries) { buttonDicts_ = std::move(dictionaries); }
    std::uint32_t categoryPageIndex() const { return categoryPageIndex_; }
    void setCategoryPageIndex(std::uint32_t index) { categoryPageIndex_ = index; }
    std::uint32_t totalPageCount() const { return totalPageCount_; }
    void setTotalPageCount(std::uint32_t count) { totalPageCount_ = count; }
    bool showsPageCountLabel() const { return showsPageCountLabel_; }
    void setShowsPageCountLabel(bool on) { showsPageCountLabel_ = on; }
    bool showAccountButton() const { return showAccountButton_; }
    void setShowAccountButton(bool on) { showAccountButton_ = on; }
    bool showGetStartedLabel() const { return showGetStartedLabel_; }
    void setShowGetStartedLabel(bool on) { showGetStartedLabel_ = on; }
    bool showDoneButton() const { return showDoneButton_; }
    void setShowDoneButton(bool on) { showDoneButton_ = on; }

    // The dictionaries of the selected tiles, in grid order.
    std::vector<platform::Value> selectedCategoryDicts() const;
    TSFirstLaunchCategoryButton* categoryButtonForServiceNamed(const QString& serviceName) const;
    bool hasCategoryButtonForServiceNamed(const QString& serviceName) const
    {
        return categoryButtonForServiceNamed(serviceName) != nullptr;
    }
    // Selects the service's tile without asking the delegate (the person has just signed in to it)
    // and reports it; logs and changes nothing when this page has no such tile.
    void selectButtonForServiceNamed(const QString& serviceName);
    static bool shouldPreselectCategoryWithDictionary(const platform::Value& dictionary);

    // The actions of the tiles, the done button and the sign-in line.
    void categoryButtonTapped(TSFirstLaunchCategoryButton& button);
    void doneButtonTapped();
    void loginTapped();

    void setBackgroundColor(const platform::Color& color) override;
    void layoutSubviews() override;

    const std::vector<std::shared_ptr<TSFirstLaunchCategoryButton>>& buttons() const { return buttons_; }
    TSPaperButton* doneButton() const { return doneButton_.get(); }
    platform::Label* getStartedLabel() const { return getStartedLabel_.get(); }
    platform::Label* keepFlippingLabel() const { return keepFlippingLabel_.get(); }
    TSLabel* termsLabel() const { return termsLabel_.get(); }
    TSLabel* accountLoginLabel() const { return accountLoginLabel_.get(); }
    platform::Label* pageCountLabel() const { return pageCountLabel_.get(); }
    platform::View* dividerLine() const { return dividerLine_.get(); }

private:
    struct Grid;
    Grid gridForBounds() const;
    void makeButtons();
    float layoutHeading(const Grid& grid);
    float placeButtons(const Grid& grid, float top);
    void layoutDoneButtonAndTerms(const Grid& grid, float gridBottom);
    void layoutKeepFlipping(const Grid& grid, float gridBottom);
    void layoutAccountLine();
    void layoutPageCount();
    float accountLineHeight() const;
    float freeBottom() const;

    std::weak_ptr<TSFirstLaunchCategoryPickerViewDelegate> delegate_;
    std::vector<platform::Value> buttonDicts_;
    std::uint32_t categoryPageIndex_ = 0;
    std::uint32_t totalPageCount_ = 0;
    bool showsPageCountLabel_ = false;
    bool showAccountButton_ = false;
    bool showGetStartedLabel_ = false;
    bool showDoneButton_ = false;
    bool buttonsMade_ = false;

    std::vector<std::shared_ptr<TSFirstLaunchCategoryButton>> buttons_;
    std::shared_ptr<TSPaperButton> doneButton_;
    std::shared_ptr<platform::Label> getStartedLabel_;
    std::shared_ptr<platform::Label> getStartedSubtitleLabel_;
    std::shared_ptr<platform::View> dividerLine_;
    std::shared_ptr<platform::Label> keepFlippingLabel_;
    std::shared_ptr<TSLabel> termsLabel_;
    std::shared_ptr<TSLabel> accountLoginLabel_;
    std::shared_ptr<platform::View> accountLoginLine_;
    std::shared_ptr<platform::TapGestureRecognizer> accountLoginTap_;
    std::shared_ptr<platform::Label> pageCountLabel_;
};
