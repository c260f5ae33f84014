/*
 * Keeps a row's state in plain setters and turns it into views in one place, the layout pass. The
 * setters for section, picture, bottom divider and highlight only record a value and ask for
 * layout, which then picks the background, places the divider lines and adds or drops the picture.
 */
#include "toc/TSPageboxListButton.h"

#include "images/TSImageView.h"
#include "model/TSImageReference.h"
#include "model/TSSection.h"
#include "platform/ui/Label.h"
#include "ui/TSDeviceIdiom.h"

TSPageboxListButton::TSPageboxListButton(const platform::Rect& frame)
    : TSButton(frame)
{
    setContentHorizontalAlignment(platform::ControlContentHorizontalAlignment::Left);
    titleLabel()->setLineBreakMode(platform::LineBreakMode::TruncatingTail);
}

TSPageboxListButton::~TSPageboxListButton() = default;

void TSPageboxListButton::setSection(const std::shared_ptr<TSSection>& section)
{
    // Compares pointers, so setting the same section again does not read its name anew.
    if (section == section_)
        return;
    section_ = section;
    setTitle(section ? section->rowDisplayName() : QString(), platform::ControlStateNormal);
    setNeedsLayout();
}

void TSPageboxListButton::setShouldShowImage(bool on)
{
    if (on == shouldShowImage_)
        return;
    shouldShowImage_ = on;
    setNeedsLayout();
}

void TSPageboxListButton::setHideBottomDivider(bool on)
{
    if (on == hideBottomDivider_)
        return;
    hideBottomDivider_ = on;
    setNeedsLayout();
}

void TSPageboxListButton::setBackgroundColor(const platform::Color& color)
{
    if (backgroundColor() == color)
        return;
    TSButton::setBackgroundColor(color);
    titleLabel()->setBackgroundColor(color);
}

void TSPageboxListButton::setHighlighted(bool highlighted)
{
    TSButton::setHighlighted(highlighted);
    // The background for the pressed state is chosen during layout, so a change of state has to
    // ask for one.
    setNeedsLayout();
}

void TSPageboxListButton::layoutSubviews()
{
    TSButton::layoutSubviews();
    const platform::Rect content = contentRectForBounds(bounds());
    // A colour that was never set leaves the present background as it is.
    if (const auto colour = isHighlighted() ? highlightedBackgroundColor_ : unhighlightedBackgroundColor_)
        setBackgroundColor(*colour);

    const float lineHeight = TSHairlineThickness();
    const platform::Color divider = dividerColor_.value_or(platform::Color::white(0.8f));
    if (!topLineView_) {
        topLineView_ = std::make_shared<platform::View>();
        topLineView_->setUserInteractionEnabled(false);
        addSubview(topLineView_);
    }
    topLineView_->setBackgroundColor(divider);
    topLineView_->setFrame(platform::Rect(content.minX(), content.minY(), content.width(), lineHeight));
    if (!bottomLineView_) {
        bottomLineView_ = std::make_shared<platform::View>();
        bottomLineView_->setUserInteractionEnabled(false);
        addSubview(bottomLineView_);
    }
    bottomLineView_->setBackgroundColor(divider);
    // Measured from the full bounds, not the content rectangle, so the line lies on the row's
    // lower edge even with a bottom inset.
    bottomLineView_->setFrame(
        platform::Rect(content.minX(), bounds().height() - lineHeight, content.width(), lineHeight));
    bottomLineView_->setHidden(hideBottomDivider_);

    const auto image = section_ ? section_->sectionImage() : nullptr;
    if (shouldShowImage_ && image) {
        if (!remoteImageView_) {
            remoteImageView_ = TSImageView::create();
            remoteImageView_->setUserInteractionEnabled(false);
            addSubview(remoteImageView_);
        }
        remoteImageView_->setImage(std::shared_ptr<platform::Object>(image));
        // Centres the picture: content 44 high gives (44 - 24) / 2 = 10 points above it.
        const float y = TSRoundToPixelGrid(content.minY() + (content.height() - kImageSide) / 2);
        remoteImageView_->setFrame(platform::Rect(content.minX(), y, kImageSide, kImageSide));
        // The 24-point picture plus 8 points of space.
        setTitleEdgeInsets({ 0, 32, 0, 0 });
    } else {
        if (remoteImageView_) {
            remoteImageView_->removeFromSuperview();
            remoteImageView_.reset();
        }
        // Without a picture the title goes back to the left edge of the content.
        setTitleEdgeInsets({});
    }
}
