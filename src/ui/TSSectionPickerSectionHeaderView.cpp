/*
 * Lays out a section header with a title, an optional icon to its left and a hairline along the
 * bottom edge. The subviews are made on demand, the title by its accessor and the others during
 * layout, and then reused. Display style 1 selects a second look with its own colours, a
 * full-width hairline and a slightly higher title.
 */
#include "ui/TSSectionPickerSectionHeaderView.h"

#include "foundation/TSColorPalette.h"
#include "foundation/ViewUtility.h"
#include "images/TSImageView.h"
#include "layout/text/FontUtility.h"
#include "model/TSImageReference.h"
#include "platform/ui/Label.h"
#include "ui/TSDeviceIdiom.h"

using platform::Rect;

TSSectionPickerSectionHeaderView::TSSectionPickerSectionHeaderView(const Rect& frame)
    : View(frame)
{
}

TSSectionPickerSectionHeaderView::~TSSectionPickerSectionHeaderView() = default;

// The colours follow displayStyle_ at the moment the label is made; while the label exists, later
// calls return it without looking at the style again. Layout calls this too, so the label exists
// after the first layout even if nobody asked for it.
platform::Label* TSSectionPickerSectionHeaderView::titleLabel()
{
    if (!titleLabel_) {
        titleLabel_ = std::make_shared<platform::Label>();
        titleLabel_->setFont(defaultFontOfSize(12, 2));
        if (displayStyle_ == 1) {
            titleLabel_->setTextColor(TSColorPalette::secondaryTextColor());
            titleLabel_->setShadowColor(platform::Color::white(0.15f, 1));
        } else {
            titleLabel_->setTextColor(TSColorPalette::sectionHeaderTextColor());
        }
        titleLabel_->setShadowOffset(platform::Size(0, 1));
        titleLabel_->setLineBreakMode(platform::LineBreakMode::TruncatingTail);
        titleLabel_->setTextAlignment(platform::TextAlignment::Left);
        titleLabel_->setBackgroundColor(platform::Color::clear());
        titleLabel_->setAutoresizingMask(platform::AutoresizingFlexibleRightMargin
            | platform::AutoresizingFlexibleTopMargin | platform::AutoresizingFlexibleBottomMargin);
        addSubview(titleLabel_);
    }
    return titleLabel_.get();
}

void TSSectionPickerSectionHeaderView::layoutSubviews()
{
    View::layoutSubviews();
    // A layout that happens inside someone else's animation would otherwise make the subviews
    // slide to their places.
    platform::View::performWithoutAnimation([this] {
        const Rect b = bounds();
        const bool dark = displayStyle_ == 1;
        if (!forceHideBottomDividerLine_) {
            if (!bottomDivider_) {
                bottomDivider_ = std::make_shared<platform::View>();
                bottomDivider_->setBackgroundColor(dark ? TSColorPalette::darkTableSecondaryBackgroundColor()
                                                        : TSColorPalette::sectionTableLightDividerColor());
                addSubview(bottomDivider_);
            }
            // In style 1 the line spans the whole width, otherwise it stays within the content
            // insets. With a width of 320 and insets of 16 on both sides it runs from 16 to 304.
            const float left = dark ? 0 : contentInsets_.left;
            const float right = dark ? b.maxX() : b.maxX() - contentInsets_.right;
            const float hairline = TSHairlineThickness();
            bottomDivider_->setFrame(Rect(left, b.maxY() - hairline, right - left, hairline));
        }
        // The line is null if it has been suppressed since the start; one already made is hidden
        // and kept.
        if (bottomDivider_)
            bottomDivider_->setHidden(forceHideBottomDividerLine_);

        const Rect content = contentFrame();
        float x = content.origin.x;
        if (iconImage_) {
            if (!iconImageView_) {
                iconImageView_ = TSImageView::create(Rect());
                iconImageView_->setBackgroundColor(backgroundColor());
                iconImageView_->setUserInteractionEnabled(false);
                addSubview(iconImageView_);
            }
            iconImageView_->setImage(std::static_pointer_cast<platform::Object>(iconImage_));
        }
        if (iconImageView_) {
            iconImageView_->setFrame(Rect(content.origin.x, 0, 16, 16));
            centerVertically(iconImageView_.get());
            // The title starts 8 points after the 16-point icon, so content beginning at 10 puts
            // it at 34.
            x = iconImageView_->frame().maxX() + 8;
        }
        platform::Label* label = titleLabel();
        label->sizeToFit();
        setFrameOriginX(label, x);
        // Beside an icon the title shares its vertical centre. Alone it rests near the bottom: in
        // a header 30 high its lower edge is at 24, or at 23 in style 1.
        if (iconImageView_)
            centerVerticallyWith(label, iconImageView_.get());
        else
            setBottomEdge(label, b.maxY() - 6 - (dark ? 1 : 0));
        // The icon is raised first and the title after it, which leaves the title on top of all
        // sibling views.
        if (iconImageView_)
            bringSubviewToFront(iconImageView_.get());
        bringSubviewToFront(label);
    });
}
