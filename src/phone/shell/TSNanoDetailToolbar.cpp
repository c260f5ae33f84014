/*
 * Builds and lays out the detail's top bar lazily: setters record state, and layoutSubviews()
 * makes the missing parts and places them from that state. The translucent backing comes first,
 * then the back button, then the social row, and last the title and divider, because the title's
 * margins are read from the back button's frame. A tap on the back button returns through the
 * action registered in the constructor and goes on to the weakly held delegate. A new item or
 * background colour drops the part built for the old one, and a later layout pass builds its
 * replacement.
 */
#include "phone/shell/TSNanoDetailToolbar.h"

#include "foundation/ColorUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "layout/text/FontUtility.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Toolbar.h"
#include "social/TSSocialButtonView.h"
#include "ui/TSButton.h"
#include "ui/TSHinting.h"

#include <cmath>

namespace {

constexpr platform::ControlAction kNanoDetailToolbarCloseTapped { "closeButtonTapped:" };

// One device pixel in points: scale 2 gives 0.5. A scale of zero yields a whole point instead of
// an infinite thickness.
float nanoDetailToolbarHairline()
{
    const float scale = platform::Screen::mainScreen().scale();
    return scale > 0 ? 1 / scale : 1;
}

} // namespace

TSNanoDetailToolbar::TSNanoDetailToolbar(const platform::Rect& frame)
    : TSView(frame)
{
    // The back button's hit area reaches past the bar's top-left corner.
    setAllowSubviewHitOutsetsOutsideBounds(true);
    handle(kNanoDetailToolbarCloseTapped, [this](platform::Control*) { closeButtonTapped(); });
}

TSNanoDetailToolbar::~TSNanoDetailToolbar() = default;

void TSNanoDetailToolbar::setItem(const std::shared_ptr<TSItem>& item)
{
    // Compares pointers, not contents, so an equal item held in another object still replaces the
    // row.
    if (item == item_)
        return;
    item_ = item;
    // A row of social buttons acts on the item it was made with: the new item gets its own.
    if (socialButtonView_) {
        socialButtonView_->removeFromSuperview();
        socialButtonView_.reset();
    }
    setNeedsLayout();
}

// The second argument is ignored. The flags reach the row at the next layout pass, when
// layoutSocialButtons() copies them in.
void TSNanoDetailToolbar::setSocialButtonsHidden(bool hidden, bool)
{
    hideCommentaryButton_ = hidden;
    hideLikeButton_ = hidden;
    hideShareButton_ = hidden;
    setNeedsLayout();
}

void TSNanoDetailToolbar::closeButtonTapped()
{
    // The delegate may close the detail and release the last outside reference to this bar; self
    // keeps it alive until setNeedsLayout() has run.
    auto self = sharedFrom(this);
    if (const auto owner = delegate())
        owner->didTapCloseButtonInToolbar(*this);
    setNeedsLayout();
}

void TSNanoDetailToolbar::tryShowHint()
{
    if (closeButton_)
        TSHinting::tryShowHintWithTag(closeButton_.get(), QStringLiteral("detailViewBackButton"));
    if (socialButtonView_)
        socialButtonView_->tryShowHint();
}

std::shared_ptr<const platform::Font> TSNanoDetailToolbar::titleFont()
{
    return defaultFontOfSize(20, 1);
}

void TSNanoDetailToolbar::setBackgroundColor(const platform::Color& color)
{
    TSView::setBackgroundColor(color);
    // The back button's images are drawn over the bar's colour.
    if (closeButton_) {
        closeButton_->removeFromSuperview();
        closeButton_.reset();
    }
}

void TSNanoDetailToolbar::layoutSubviews()
{
    TS_ASSERT_MAIN_THREAD();
    TSView::layoutSubviews();
    const platform::Rect bounds = this->bounds();
    if (useTranslucentToolbar_) {
        if (!translucentToolbar_) {
            translucentToolbar_ = std::make_shared<platform::Toolbar>();
            addSubview(translucentToolbar_);
        }
        translucentToolbar_->setFrame(bounds);
        // Has to precede layoutBackButton(): the override drops the existing back button, and the
        // next one is then made for a clear background.
        setBackgroundColor(platform::Color::clear());
    }
    const platform::Rect content(
        bounds.origin.x + kMargin, bounds.origin.y, bounds.size.width - 2 * kMargin, bounds.size.height);
    layoutBackButton(content);
    layoutSocialButtons();

    const float hairline = nanoDetailToolbarHairline();
    // Measured in the bar's coordinates, so kMargin is already in it: a button 40 wide ends at 12
    // + 40 = 52. In a bar 320 wide the title then starts at 12 + 52 = 64 and is 296 - 104 = 192
    // wide, ending at 256, which leaves 64 on the right too.
    const float backRight = closeButton_ && !closeButton_->isHidden() ? closeButton_->frame().maxX() : 0;
    if (showTitleLabel_ && !titleLabel_) {
        titleLabel_ = std::make_shared<platform::Label>();
        titleLabel_->setTextColor(TSColorPalette::textColor());
        titleLabel_->setFont(titleFont());
        titleLabel_->setMinimumFontSize(14);
        titleLabel_->setAdjustsFontSizeToFitWidth(true);
        titleLabel_->setTextAlignment(platform::TextAlignment::Center);
        titleLabel_->setLineBreakMode(platform::LineBreakMode::TruncatingTail);
        titleLabel_->setBaselineAdjustment(platform::BaselineAdjustment::AlignCenters);
        addSubview(titleLabel_);
    }
    if (titleLabel_) {
        titleLabel_->setText(title_);
        titleLabel_->setBackgroundColor(backgroundColor());
        // Centred between two margins as wide as the back button's area.
        titleLabel_->setFrame(platform::Rect(content.origin.x + backRight, content.origin.y,
            content.size.width - 2 * backRight, content.size.height - hairline));
        titleLabel_->setHidden(!showTitleLabel_);
    }

    if (showDividerLine_ && !dividerView_) {
        dividerView_ = std::make_shared<platform::View>();
        addSubview(dividerView_);
    }
    if (dividerView_) {
        const float y = content.maxY() - hairline;
        if (useTranslucentToolbar_) {
            dividerView_->setBackgroundColor(platform::Color::white(0, 0.2f));
            dividerView_->setFrame(platform::Rect(bounds.origin.x, y, bounds.size.width, hairline));
        } else {
            // On an opaque bar the 20% black is blended into the background colour beforehand; if
            // no blended colour comes back, the translucent one is used.
            const auto baked = colorWithWhiteAlphaBakedInBackgroundColor(0, 0.2f, backgroundColor());
            dividerView_->setBackgroundColor(baked.value_or(platform::Color::white(0, 0.2f)));
            dividerView_->setFrame(platform::Rect(content.origin.x, y, content.size.width, hairline));
        }
        dividerView_->setHidden(!showDividerLine_);
    }
}

void TSNanoDetailToolbar::layoutBackButton(const platform::Rect& content)
{
    if (showBackButton_ && !closeButton_) {
        closeButton_ = TSButton::buttonWithImageMaskName(
            QStringLiteral("icon-back-mask.png"), buttonStyle_, false, backgroundColor());
        closeButton_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)),
            kNanoDetailToolbarCloseTapped, platform::ControlEventTouchUpInside);
        closeButton_->setAccessibilityLabel(
            TSStringManager::defaultManager()->locStringForKey(QStringLiteral("BACK_BUTTON")));
        addSubview(closeButton_);
        closeButton_->sizeToFit();
    }
    if (!closeButton_)
        return;
    platform::Rect frame = closeButton_->frame();
    frame.origin.x = content.origin.x;
    frame.origin.y = std::round((bounds().size.height - frame.size.height) / 2);
    closeButton_->setFrame(frame);
    // Negative insets enlarge the hit area. A button at (12, 8) gets 8 more points above and 12 to
    // the left, which reaches the bar's corner, plus 12 below and 24 to the right.
    closeButton_->setHitInsets(platform::EdgeInsets(-frame.origin.y, -frame.origin.x, -12, -24));
    closeButton_->setHidden(!showBackButton_);
}

void TSNanoDetailToolbar::layoutSocialButtons()
{
    if (showSocialButtonView_ && !socialButtonView_) {
        socialButtonView_ = std::make_shared<TSSocialButtonView>();
        socialButtonView_->setItem(item_);
        addSubview(socialButtonView_);
    }
    if (!socialButtonView_)
        return;
    auto& vetoes = socialButtonView_->vetoes();
    vetoes.hideLikeButton = hideLikeButton_;
    vetoes.hideCommentButton = hideCommentButton_;
    vetoes.hideShareButton = hideShareButton_;
    socialButtonView_->setHideCommentaryButton(hideCommentaryButton_);
    socialButtonView_->setStyle(buttonStyle_);
    socialButtonView_->setBackgroundColor(backgroundColor());
    // Measured after the flags and style are set, since the width decides the right alignment
    // below: a row 100 wide in a bar 320 wide starts at 208 and ends kMargin short of the edge.
    socialButtonView_->sizeToFit();
    platform::Rect frame = socialButtonView_->frame();
    frame.origin.x = bounds().size.width - frame.size.width - kMargin;
    frame.origin.y = 0;
    socialButtonView_->setFrame(frame);
    socialButtonView_->setNeedsLayout();
    socialButtonView_->setHidden(!showSocialButtonView_);
}
