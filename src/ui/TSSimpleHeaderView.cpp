/*
 * Lays out a one-line header from right to left: the accessory view is sized first, and the title
 * gets the width that remains. The setters store state and layoutSubviews turns it into subviews,
 * so the accessory is attached and the divider created only when a layout needs them. The metrics
 * come from virtual methods, so a subclass can change them without its own layout.
 */
#include "ui/TSSimpleHeaderView.h"

#include "foundation/TSColorPalette.h"
#include "foundation/ViewUtility.h"
#include "layout/text/FontUtility.h"
#include "platform/ui/Label.h"
#include "ui/TSDeviceIdiom.h"

TSSimpleHeaderView::TSSimpleHeaderView(const platform::Rect& frame)
    : TSView(frame)
{
}

TSSimpleHeaderView::~TSSimpleHeaderView() = default;

platform::Color TSSimpleHeaderView::bottomDividerLineColor() const
{
    return TSColorPalette::sectionTableLightDividerColor();
}

float TSSimpleHeaderView::bottomDividerLineHeight() const
{
    return TSHairlineThickness();
}

platform::Label* TSSimpleHeaderView::titleLabel()
{
    if (!titleLabel_) {
        titleLabel_ = std::make_shared<platform::Label>();
        titleLabel_->setFont(defaultFontOfSize(textFontSize(), 2));
        addSubview(titleLabel_);
    }
    return titleLabel_.get();
}

// The old view is detached only if it still sits here, since another parent may have taken it
// meanwhile. The new one is added by the next layout; null just clears the slot.
void TSSimpleHeaderView::setRightAccessoryView(std::shared_ptr<platform::View> view)
{
    if (view == rightAccessoryView_)
        return;
    if (rightAccessoryView_ && rightAccessoryView_->superview() == this)
        rightAccessoryView_->removeFromSuperview();
    rightAccessoryView_ = std::move(view);
    setNeedsLayout();
}

platform::Rect TSSimpleHeaderView::contentFrame() const
{
    const platform::Rect b = bounds();
    const float inset = horizontalInset();
    return platform::Rect(b.origin.x + inset, b.origin.y, b.size.width - 2 * inset, b.size.height);
}

void TSSimpleHeaderView::layoutSubviews()
{
    TSView::layoutSubviews();
    const platform::Rect content = contentFrame();
    float rightLimit = content.maxX();
    if (rightAccessoryView_) {
        rightAccessoryView_->setBackgroundColor(backgroundColor());
        if (rightAccessoryView_->superview() != this)
            addSubview(rightAccessoryView_);
        sizeToFitInWidth(rightAccessoryView_.get(), content.size.width);
        setRightEdge(rightAccessoryView_.get(), rightLimit);
        centerVertically(rightAccessoryView_.get());
        // With bounds 320 wide and the default inset and margin, the content runs from 10 to 310.
        // A 40-wide accessory starts at 270, the limit becomes 262 and the title may be at most
        // 252 wide.
        rightLimit = frameOriginX(rightAccessoryView_.get()) - rightAccessoryViewLeftMargin();
    }
    platform::Label* label = titleLabel();
    if (!label->text().isEmpty()) {
        label->setBackgroundColor(backgroundColor());
        setFrameOriginX(label, content.origin.x);
        sizeToFitInWidth(label, rightLimit - content.origin.x);
        centerVertically(label);
    }
    label->setHidden(label->text().isEmpty());
    if (shouldShowBottomDividerLine()) {
        if (!bottomDividerLine_) {
            bottomDividerLine_ = std::make_shared<platform::View>();
            addSubview(bottomDividerLine_);
        }
        bottomDividerLine_->setBackgroundColor(bottomDividerLineColor());
        const float height = bottomDividerLineHeight();
        bottomDividerLine_->setFrame(
            platform::Rect(content.minX(), bounds().maxY() - height, content.size.width, height));
    }
    // A line made earlier is kept and hidden when no longer wanted, so it can return without being
    // rebuilt.
    if (bottomDividerLine_)
        bottomDividerLine_->setHidden(!shouldShowBottomDividerLine());
}
