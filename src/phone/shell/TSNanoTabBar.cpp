/*
 * Makes one view per item, tracks which is selected and places them with the optional lines. The
 * style, line and inset setters only store a value and request layout; layoutSubviews then settles
 * frames and colours and makes the divider and underline on first need. A tap travels from an item
 * view through the registered action to tabBarItemViewTapped and on to the delegate, and leaves
 * the selection as it was until setSelectedIndex is called.
 */
#include "TSNanoTabBar.h"

#include "TSNanoTabBarDelegate.h"
#include "TSNanoTabBarItemView.h"

#include "foundation/TSColorPalette.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr platform::ControlAction kNanoTabBarItemViewTapped { "tabBarItemViewTapped:" };

} // namespace

TSNanoTabBar::TSNanoTabBar(const platform::Rect& frame)
    : platform::View(frame)
{
    handle(kNanoTabBarItemViewTapped, [this](platform::Control* sender) { tabBarItemViewTapped(sender); });
}

TSNanoTabBar::~TSNanoTabBar() = default;

void TSNanoTabBar::setTabStyle(std::uint32_t style)
{
    if (style == tabStyle_)
        return;
    tabStyle_ = style;
    setNeedsLayout();
}

void TSNanoTabBar::setShowBottomDividerLine(bool show)
{
    showBottomDividerLine_ = show;
    setNeedsLayout();
}

void TSNanoTabBar::setShowSelectedTabUnderlineView(bool show)
{
    showSelectedTabUnderlineView_ = show;
    setNeedsLayout();
}

void TSNanoTabBar::setDividerLineToTabHorizontalInset(float inset)
{
    dividerLineToTabHorizontalInset_ = inset;
    setNeedsLayout();
}

void TSNanoTabBar::setTabBarItems(std::vector<std::shared_ptr<TSNanoTabBarItem>> items)
{
    // Compares shared pointers, not contents: new item objects that look the same still rebuild
    // the row.
    if (items == tabBarItems_)
        return;
    for (const auto& view : itemViews_)
        view->removeFromSuperview();
    itemViews_.clear();
    tabBarItems_ = std::move(items);
    for (const auto& item : tabBarItems_) {
        auto view = std::make_shared<TSNanoTabBarItemView>(item, tabStyle_);
        view->addTarget(sharedFrom(this), kNanoTabBarItemViewTapped, platform::ControlEventTouchUpInside);
        addSubview(view);
        itemViews_.push_back(std::move(view));
    }
    // The selected index outlives a change of items. If it lies beyond the new row, no tab is
    // marked.
    if (auto selected = selectedTabItemView())
        selected->setSelected(true);
    setNeedsLayout();
}

std::shared_ptr<TSNanoTabBarItemView> TSNanoTabBar::selectedTabItemView() const
{
    // The range check also covers a bar without items, where even index 0 gives null.
    return selectedIndex_ < itemViews_.size() ? itemViews_[selectedIndex_] : nullptr;
}

void TSNanoTabBar::setSelectedIndex(std::uint32_t index, bool animated)
{
    if (index == selectedIndex_)
        return;
    if (auto old = selectedTabItemView())
        old->setSelected(false);
    // Stored even if no tab has this index yet; setTabBarItems marks the tab once it exists.
    selectedIndex_ = index;
    auto now = selectedTabItemView();
    if (!now)
        return;
    now->setSelected(true);
    // The underline is first made by layoutSubviews, which also places it, so before that there is
    // nothing to move.
    if (!underline_)
        return;
    auto move = [this, x = now->frame().origin.x] {
        platform::Rect frame = underline_->frame();
        frame.origin.x = x;
        underline_->setFrame(frame);
    };
    if (animated)
        platform::View::animate(kUnderlineMoveDuration, move);
    else
        move();
}

void TSNanoTabBar::tabBarItemViewTapped(platform::Control* sender)
{
    // The index is the sender's position in the row; a sender that is no longer in the row is
    // ignored.
    const auto found = std::find_if(
        itemViews_.begin(), itemViews_.end(), [sender](const auto& view) { return view.get() == sender; });
    if (found == itemViews_.end())
        return;
    if (auto d = delegate_.lock())
        d->tabBarDidSelectItemAtIndex(*this, std::uint32_t(found - itemViews_.begin()));
}

float TSNanoTabBar::bottomDividerLineHeight()
{
    const float scale = platform::Screen::mainScreen().scale();
    // One device pixel in points: 0.5 at scale 2. A scale of zero or less falls back to a whole
    // point.
    return scale > 0 ? 1 / scale : 1;
}

platform::Size TSNanoTabBar::sizeThatFits(platform::Size size) const
{
    return platform::Size(size.width, kHeight);
}

void TSNanoTabBar::layoutSubviews()
{
    platform::View::layoutSubviews();
    const platform::Rect b = bounds();
    const float insetX = b.origin.x + dividerLineToTabHorizontalInset_;
    // An inset of more than half the width gives zero-width tabs instead of negative ones.
    const float insetWidth = std::max(0.f, b.size.width - 2 * dividerLineToTabHorizontalInset_);
    const platform::Color background = TSNanoTabBarItemView::backgroundColorForStyle(tabStyle_);
    if (!itemViews_.empty()) {
        // Whole-point widths: 320 points over 3 tabs gives 106 each, at 0, 106 and 212, and the
        // last is then widened to 320 - 212 = 108.
        const float width = std::floor(insetWidth / float(itemViews_.size()));
        float x = insetX;
        for (const auto& view : itemViews_) {
            view->setFrame(platform::Rect(x, 0, width, b.size.height));
            view->setBackgroundColor(background);
            // This is how a style set after the items were made reaches their views.
            view->setStyle(tabStyle_);
            x += width;
        }
        // The rounding remainder goes to the last tab.
        auto& last = itemViews_.back();
        platform::Rect frame = last->frame();
        frame.size.width = insetX + insetWidth - frame.origin.x;
        last->setFrame(frame);
    }
    if (showBottomDividerLine_) {
        if (!bottomDividerLine_) {
            bottomDividerLine_ = platform::View::create(platform::Rect());
            addSubview(bottomDividerLine_);
        }
        const float height = bottomDividerLineHeight();
        bottomDividerLine_->setHidden(false);
        // Spans the whole bar; the horizontal inset narrows the tabs only.
        bottomDividerLine_->setFrame(platform::Rect(0, b.size.height - height, b.size.width, height));
        bottomDividerLine_->setBackgroundColor(TSColorPalette::sectionTableLightDividerColor());
    } else if (bottomDividerLine_) {
        bottomDividerLine_->setHidden(true);
    }
    auto selected = selectedTabItemView();
    if (showSelectedTabUnderlineView_ && selected) {
        if (!underline_) {
            underline_ = platform::View::create(platform::Rect());
            addSubview(underline_);
        }
        // Must follow the loop above, as the underline copies the frame the selected tab has just
        // been given.
        const platform::Rect tab = selected->frame();
        underline_->setHidden(false);
        underline_->setFrame(
            platform::Rect(tab.origin.x, tab.maxY() - kUnderlineHeight, tab.size.width, kUnderlineHeight));
        underline_->setBackgroundColor(TSColorPalette::buttonSelectedColor());
    } else if (underline_) {
        underline_->setHidden(true);
    }
}
