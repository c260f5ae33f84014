/*
 * Lays out a card with a title, a wrapping subtitle and a close button, and passes a tap on that
 * button to a block. The constructor registers the handler for the dismiss action and adds the
 * button's target as null, so the tap climbs from the button to this view. Setting either text
 * only marks the layout stale; frames are computed in the layout pass, with the same arithmetic
 * that the size query uses.
 */
#include "pad/root/TSPadEducationHeaderView.h"

#include "foundation/ImageUtility.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"

#include "ui/TSButton.h"
#include <algorithm>
#include <utility>

namespace {

constexpr platform::ControlAction kDismissTapped { "dismissButtonTapped:" };

} // namespace

TSPadEducationHeaderView::TSPadEducationHeaderView(const platform::Rect& frame)
    : TSView(frame)
    , titleLabel_(std::make_shared<platform::Label>())
    , subtitleLabel_(std::make_shared<platform::Label>())
    , dismissButton_(std::make_shared<TSButton>())
{
    setBackgroundColor(platform::Color::rgb(0.93f, 0.95f, 0.98f));
    titleLabel_->setFont(platform::Font::boldSystemFont(15));
    subtitleLabel_->setFont(platform::Font::systemFont(13));
    subtitleLabel_->setTextColor(platform::Color::white(0.35f));
    subtitleLabel_->setNumberOfLines(0);
    dismissButton_->setImage(ts_imageNamed(QStringLiteral("icon-close.png")), platform::ControlStateNormal);
    dismissButton_->setHitOutset(8);
    // The button sends up the chain; this view answers it before anything above it can.
    handle(kDismissTapped, [this](platform::Control*) { dismissButtonTapped(); });
    dismissButton_->addTarget(nullptr, kDismissTapped, platform::ControlEventTouchUpInside);
    addSubview(titleLabel_);
    addSubview(subtitleLabel_);
    addSubview(dismissButton_);
}

TSPadEducationHeaderView::~TSPadEducationHeaderView() = default;

QString TSPadEducationHeaderView::title() const
{
    return titleLabel_->text();
}

void TSPadEducationHeaderView::setTitle(const QString& title)
{
    titleLabel_->setText(title);
    setNeedsLayout();
}

QString TSPadEducationHeaderView::subtitle() const
{
    return subtitleLabel_->text();
}

void TSPadEducationHeaderView::setSubtitle(const QString& subtitle)
{
    subtitleLabel_->setText(subtitle);
    setNeedsLayout();
}

// The block is moved into a local and the member emptied before the call, so a second tap finds
// nothing and the block stays alive even if it destroys this view.
void TSPadEducationHeaderView::dismissButtonTapped()
{
    // Once: the card goes away with its section.
    if (auto block = std::exchange(dismissButtonBlock_, nullptr))
        block();
}

platform::Size TSPadEducationHeaderView::sizeThatFits(platform::Size size) const
{
    // Padding is counted three times: left edge, between text and button, right edge. A width of
    // 320 leaves 320 - 36 - 30 = 254 for text; widths under 66 clamp to 0.
    const float textWidth = std::max(0.0f, size.width - 3 * kPadding - kCloseButtonSize);
    const float subtitle = subtitleLabel_->sizeThatFits(platform::Size(textWidth, 1e6f)).height;
    // With a subtitle 32 high this gives 12 + 20 + 4 + 32 + 12 = 80. Keep it in step with
    // layoutSubviews, or the subtitle will not fit the card.
    return platform::Size(size.width, kPadding + kTitleHeight + kTitleGap + subtitle + kPadding);
}

void TSPadEducationHeaderView::layoutSubviews()
{
    TSView::layoutSubviews();
    const auto size = bounds().size;
    const float textWidth = std::max(0.0f, size.width - 3 * kPadding - kCloseButtonSize);
    dismissButton_->setFrame(platform::Rect(
        size.width - kPadding - kCloseButtonSize, kPadding, kCloseButtonSize, kCloseButtonSize));
    titleLabel_->setFrame(platform::Rect(kPadding, kPadding, textWidth, kTitleHeight));
    const float subtitleTop = kPadding + kTitleHeight + kTitleGap;
    const float subtitle = subtitleLabel_->sizeThatFits(platform::Size(textWidth, 1e6f)).height;
    subtitleLabel_->setFrame(platform::Rect(kPadding, subtitleTop, textWidth, subtitle));
}
