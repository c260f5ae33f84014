/*
 * Measures and lays out the education card. The static height calculation and layoutSubviews()
 * share textWidth(), fittedHeight() and the label factories, so the height an owner reserves
 * matches what layout uses; a change to spacing or fonts has to reach both. The setters only store
 * their value and request layout, which also creates the dismiss button on its first pass. A tap
 * on that button reaches dismiss() through the kDismiss action.
 */
#include "notifications/TSEducationHeaderView.h"

#include "foundation/TSColorPalette.h"
#include "layout/text/FontUtility.h"
#include "ui/TSButton.h"

#include "platform/graphics/Color.h"
#include "platform/ui/Label.h"

#include <cmath>

namespace {

constexpr platform::ControlAction kDismiss { "dismissButtonTapped:" };
constexpr float kLineGap = 4;

std::shared_ptr<platform::Label> makeLabel(float size, int weight)
{
    auto label = std::make_shared<platform::Label>();
    label->setFont(defaultFontOfSize(size, weight));
    label->setTextColor(TSColorPalette::whiteTextColor());
    label->setBackgroundColor(platform::Color::clear());
    label->setNumberOfLines(0);
    return label;
}

std::shared_ptr<platform::Label> titleLabelFor()
{
    return makeLabel(16, 2);
}
std::shared_ptr<platform::Label> subtitleLabelFor()
{
    return makeLabel(14, 1);
}

float textWidth(float width)
{
    using V = TSEducationHeaderView;
    // The dismiss button's column is taken off beside the padding, so text never runs under it: a
    // width of 320 leaves 320 - 24 - 30 = 266. Narrow or zero widths clamp to 0 instead of going
    // negative.
    return std::max(0.f, width - 2 * V::kPadding - V::kDismissSide);
}

float fittedHeight(platform::Label& label, const QString& text, float width)
{
    // An empty text takes no height at all, which callers use as the sign to drop the line and its
    // gap.
    if (text.isEmpty())
        return 0;
    label.setText(text);
    // The height limit of 10000 leaves wrapped text practically unbounded, and rounding up keeps a
    // fractional height from cutting the last line.
    return std::ceil(label.sizeThatFits(platform::Size(width, 10000)).height);
}

} // namespace

TSEducationHeaderView::TSEducationHeaderView(const platform::Rect& frame)
    : platform::View(frame)
{
    fill_ = std::make_shared<platform::View>(bounds());
    fill_->setBackgroundColor(platform::Color::rgb(0.165f, 0.686f, 0.914f));
    fill_->setUserInteractionEnabled(false);
    // Added before the labels so that it lies beneath them.
    addSubview(fill_);
    titleLabel_ = titleLabelFor();
    subtitleLabel_ = subtitleLabelFor();
    arrowLabel_ = makeLabel(16, 2);
    arrowLabel_->setText(QStringLiteral("\u2193"));
    addSubview(titleLabel_);
    addSubview(subtitleLabel_);
    addSubview(arrowLabel_);
    // Binds the action name to dismiss(); the button made in layoutSubviews() sends the same name.
    handle(kDismiss, [this](platform::Control*) { dismiss(); });
}

TSEducationHeaderView::~TSEducationHeaderView() = default;

float TSEducationHeaderView::preferredHeightWithTitle(
    const QString& title, const QString& subtitle, bool showArrow, float width)
{
    const float w = textWidth(width);
    // Throwaway labels from the same factories do the measuring, so no card has to exist yet.
    const float titleHeight = fittedHeight(*titleLabelFor(), title, w);
    const float subtitleHeight = fittedHeight(*subtitleLabelFor(), subtitle, w);
    // The gap counts only between two visible texts. With heights of 20 and 17 and an arrow, the
    // card needs 24 + 20 + 4 + 17 + 20 = 85.
    const float gap = titleHeight > 0 && subtitleHeight > 0 ? kLineGap : 0;
    return 2 * kPadding + titleHeight + gap + subtitleHeight + (showArrow ? kArrowHeight : 0);
}

QString TSEducationHeaderView::title() const
{
    return titleLabel_->text();
}

QString TSEducationHeaderView::subtitle() const
{
    return subtitleLabel_->text();
}

platform::Size TSEducationHeaderView::sizeThatFits(platform::Size size) const
{
    return platform::Size(size.width, preferredHeightWithTitle(title(), subtitle(), !hideArrow_, size.width));
}

void TSEducationHeaderView::setTitle(const QString& title)
{
    titleLabel_->setText(title);
    setNeedsLayout();
}

void TSEducationHeaderView::setSubtitle(const QString& subtitle)
{
    subtitleLabel_->setText(subtitle);
    setNeedsLayout();
}

void TSEducationHeaderView::setHideArrow(bool hide)
{
    hideArrow_ = hide;
    setNeedsLayout();
}

void TSEducationHeaderView::dismiss()
{
    // The block may drop this view.
    const auto self = sharedFrom(this);
    // The view does not remove itself; taking it down is left to the block, and without one a tap
    // does nothing.
    if (dismissButtonBlock_)
        dismissButtonBlock_();
}

void TSEducationHeaderView::layoutSubviews()
{
    platform::View::layoutSubviews();
    const platform::Rect b = bounds();
    fill_->setFrame(b);
    const float w = textWidth(b.width());
    float y = kPadding;
    const float titleHeight = fittedHeight(*titleLabel_, titleLabel_->text(), w);
    titleLabel_->setFrame(platform::Rect(kPadding, y, w, titleHeight));
    titleLabel_->setHidden(titleHeight == 0);
    // Without a title the subtitle moves up to the top padding.
    if (titleHeight > 0)
        y += titleHeight + kLineGap;
    const float subtitleHeight = fittedHeight(*subtitleLabel_, subtitleLabel_->text(), w);
    subtitleLabel_->setFrame(platform::Rect(kPadding, y, w, subtitleHeight));
    subtitleLabel_->setHidden(subtitleHeight == 0);
    arrowLabel_->setHidden(hideArrow_);
    // The arrow is placed from the bottom edge, not after the subtitle. At the preferred height
    // the two meet exactly: in a card 85 high it starts at 85 - 12 - 20 = 53, where a subtitle at
    // 36 with height 17 ends.
    arrowLabel_->setFrame(platform::Rect(kPadding, b.maxY() - kPadding - kArrowHeight, w, kArrowHeight));
    // Created here and not in the constructor because the target is a shared pointer to this view,
    // and no shared pointer owns the object while it is being constructed.
    if (!dismissButton_) {
        dismissButton_ = TSButton::buttonWithTitle(QStringLiteral("\u00D7"));
        dismissButton_->setTitleColor(TSColorPalette::whiteTextColor(), platform::ControlStateNormal);
        dismissButton_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)), kDismiss,
            platform::ControlEventTouchUpInside);
        addSubview(dismissButton_);
    }
    dismissButton_->setFrame(platform::Rect(b.maxX() - kDismissSide, 0, kDismissSide, kDismissSide));
}
