/*
 * Declares a tab row whose state is a list of items, a parallel list of their views and a selected
 * position. Changes to style, lines and inset wait for the next layoutSubviews, while items and
 * selection update the views at once. Taps leave through a weakly held delegate, which answers by
 * calling setSelectedIndex if the selection is to move.
 */
#pragma once

#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class Control;
}

class TSNanoTabBarDelegate;
class TSNanoTabBarItem;
class TSNanoTabBarItemView;

// A row of equal-width tabs, one per item, in a style (0 dark, 1 light), with an optional divider
// line along its bottom and an optional underline under the selected tab. A tap tells the
// delegate; the owner decides what is selected. 50 points high.
class TSNanoTabBar : public platform::View {
public:
    static constexpr float kHeight = 50;
    static constexpr float kUnderlineHeight = 2;
    static constexpr double kUnderlineMoveDuration = 0.1;

    explicit TSNanoTabBar(const platform::Rect& frame = platform::Rect());
    ~TSNanoTabBar() override;
    QString className() const override { return QStringLiteral("TSNanoTabBar"); }

    const std::vector<std::shared_ptr<TSNanoTabBarItem>>& tabBarItems() const { return tabBarItems_; }
    // Replaces all item views unless the list holds the very same item objects in the same order.
    void setTabBarItems(std::vector<std::shared_ptr<TSNanoTabBarItem>> items);
    std::uint32_t tabStyle() const { return tabStyle_; }
    void setTabStyle(std::uint32_t style);
    std::uint32_t selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(std::uint32_t index) { setSelectedIndex(index, false); }
    // Animation affects only the underline's slide; the tabs' selected state switches immediately.
    void setSelectedIndex(std::uint32_t index, bool animated);
    // Held weakly, so an owner that holds the bar and is also its delegate doesn't form a cycle.
    void setDelegate(std::weak_ptr<TSNanoTabBarDelegate> delegate) { delegate_ = std::move(delegate); }
    bool showBottomDividerLine() const { return showBottomDividerLine_; }
    void setShowBottomDividerLine(bool show);
    bool showSelectedTabUnderlineView() const { return showSelectedTabUnderlineView_; }
    void setShowSelectedTabUnderlineView(bool show);
    float dividerLineToTabHorizontalInset() const { return dividerLineToTabHorizontalInset_; }
    void setDividerLineToTabHorizontalInset(float inset);

    const std::vector<std::shared_ptr<TSNanoTabBarItemView>>& tabBarItemViews() const { return itemViews_; }
    // Null when the selected index has no tab, as in a bar without items.
    std::shared_ptr<TSNanoTabBarItemView> selectedTabItemView() const;
    // Null until a layout has needed the line, and after that kept even while hidden; the same
    // goes for the underline.
    const std::shared_ptr<platform::View>& bottomDividerLine() const { return bottomDividerLine_; }
    const std::shared_ptr<platform::View>& selectedTabUnderlineView() const { return underline_; }
    static float bottomDividerLineHeight();

    void tabBarItemViewTapped(platform::Control* sender);
    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;

private:
    std::vector<std::shared_ptr<TSNanoTabBarItem>> tabBarItems_;
    // Same length and order as tabBarItems_, so one index serves both lists.
    std::vector<std::shared_ptr<TSNanoTabBarItemView>> itemViews_;
    std::uint32_t tabStyle_ = 0;
    // May lie past the end of the row, so reach the view through selectedTabItemView rather than
    // by indexing.
    std::uint32_t selectedIndex_ = 0;
    std::weak_ptr<TSNanoTabBarDelegate> delegate_;
    bool showBottomDividerLine_ = false;
    bool showSelectedTabUnderlineView_ = false;
    float dividerLineToTabHorizontalInset_ = 0;
    std::shared_ptr<platform::View> bottomDividerLine_;
    std::shared_ptr<platform::View> underline_;
};
