#pragma once

#include "platform/base/ObservationToken.h"
#include "platform/graphics/Font.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"

namespace platform {
class Label;
}

class TSButton;
class TSCustomNavBar;
class TSMediaGradientView;
class TSPaperButton;

// What a bar's owner hears of its taps; each defaults to nothing.
class TSCustomNavBarDelegate {
public:
    virtual ~TSCustomNavBarDelegate() = default;
    virtual void backButtonTappedInCustomNavBar(TSCustomNavBar&) { }
    virtual void menuButtonTappedInCustomNavBar(TSCustomNavBar&) { }
    virtual void searchButtonTappedInCustomNavBar(TSCustomNavBar&) { }
};

// The navigation bar the system draws itself: a back or menu button on the left, the navigation
// item's left item, a centred title, the item's right item or a search button on the right, a
// hairline along the bottom, and a gradient behind it over media (style 3). Styles: 0 light
// (tablet), 1 light (phone), 2 dark, 3 transparent. It observes its navigation item and lays itself
// out in one pass that is skipped while neither its size nor what it shows changed.
class TSCustomNavBar : public platform::View {
public:
    explicit TSCustomNavBar(const platform::Rect& frame = platform::Rect());
    ~TSCustomNavBar() override;

    static std::shared_ptr<TSPaperButton> barButtonForItem(
        const platform::BarButtonItem& item, std::int32_t style);
    static std::shared_ptr<const platform::Font> titleFontForStyle(std::int32_t style);
    static bool shouldUseBorderedButtons() { return false; }

    std::int32_t style() const { return style_; }
    void setStyle(std::int32_t style);
    std::int32_t backButtonStyle() const { return backButtonStyle_; }
    void setBackButtonStyle(std::int32_t style);
    bool showBottomLine() const { return showBottomLine_; }
    void setShowBottomLine(bool show);
    bool showBackButton() const { return showBackButton_; }
    void setShowBackButton(bool show);
    bool showMenuButton() const { return showMenuButton_; }
    void setShowMenuButton(bool show);
    bool showSearchButton() const { return showSearchButton_; }
    void setShowSearchButton(bool show);
    const QString& backButtonText() const { return backButtonText_; }
    void setBackButtonText(const QString& text);
    const QString& titleText() const { return titleText_; }
    void setTitleText(const QString& text);
    void setBottomLineColor(std::optional<platform::Color> color) { bottomLineColor_ = color; }
    void setBottomLineLeftInset(float inset) { bottomLineLeftInset_ = inset; }
    void setBottomLineRightInset(float inset) { bottomLineRightInset_ = inset; }
    float bottomLineLeftInset() const { return bottomLineLeftInset_; }
    const std::shared_ptr<platform::NavigationItem>& navigationItem() const { return navigationItem_; }
    void setNavigationItem(std::shared_ptr<platform::NavigationItem> item);
    float topContentInset() const { return topContentInset_; }
    void setTopContentInset(float inset);
    void setDelegate(std::weak_ptr<TSCustomNavBarDelegate> delegate) { delegate_ = std::move(delegate); }

    TSButton* menuButton() const { return menuButton_.get(); }
    TSButton* searchButton() const { return searchButton_.get(); }
    TSButton* backButton() const { return backButton_.get(); }
    TSPaperButton* leftButton() const { return leftButton_.get(); }
    TSPaperButton* rightButton() const { return rightButton_.get(); }
    platform::Label* titleLabel() const { return titleLabel_.get(); }
    platform::View* bottomLine() const { return bottomLine_.get(); }
    TSMediaGradientView* backgroundGradient() const { return backgroundGradient_.get(); }
    // How many layout passes did their work (a pass at an unchanged size does nothing).
    int fullLayoutCount() const { return fullLayouts_; }

    // Asks the button that shows the item (one of the navigation item's left, right or back items)
    // to show the first-run hint of the tag; any other item, or one without a button yet, does
    // nothing.
    void tryShowHintFromBarButtonItem(const platform::BarButtonItem* item, const QString& tag);

    void updateBackgroundColor();
    void forceLayoutImmediately();
    bool rightBarButtonItemDidToggleEditDone() const;

    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;

private:
    void invalidate();
    void observeRightItem();
    void backButtonTapped();
    void menuButtonTapped();
    void searchButtonTapped();
    void discard(std::shared_ptr<platform::View> view);
    float centredY(const platform::Rect& content, float height) const;
    // Shows an item on a button made for some item: its texts, state, context, and its target and
    // action (a reused button must send what the item it now shows sends).
    static void applyItem(TSPaperButton& button, const platform::BarButtonItem& item);

    std::int32_t style_ = 0;
    std::int32_t backButtonStyle_ = 0;
    bool showBottomLine_ = true;
    bool showBackButton_ = false;
    bool showMenuButton_ = false;
    bool showSearchButton_ = false;
    QString backButtonText_;
    QString titleText_;
    std::optional<platform::Color> bottomLineColor_;
    float bottomLineLeftInset_ = 0;
    float bottomLineRightInset_ = 0;
    std::shared_ptr<platform::NavigationItem> navigationItem_;
    float topContentInset_ = 0;
    std::weak_ptr<TSCustomNavBarDelegate> delegate_;

    std::shared_ptr<TSButton> menuButton_;
    std::shared_ptr<TSButton> searchButton_;
    std::shared_ptr<TSButton> backButton_;
    std::shared_ptr<TSPaperButton> leftButton_;
    std::shared_ptr<TSPaperButton> rightButton_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::View> bottomLine_;
    std::shared_ptr<TSMediaGradientView> backgroundGradient_;
    platform::Size lastLayoutSize_;
    int fullLayouts_ = 0;
    platform::ObservationToken rightItemToken_;
    platform::ObservationToken enabledToken_;
};
