/*
 * Shows one message over either a small icon or a full picture, using five subviews that are made
 * once and then only refilled, hidden or moved. setNotification sets the contents and the hidden
 * flags and asks for a layout; layoutSubviews reads those flags to decide how much room the icon
 * and the detail line take. A tap runs from a recognizer added at layout, through the action
 * registered in the constructor, to the stored block.
 */
#include "notifications/TSNotificationBannerView.h"

#include "notifications/TSNotificationPresentationManager.h"

#include "platform/base/DeviceInfo.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <algorithm>

namespace {
constexpr platform::GestureAction kNotificationBannerTapped { "notificationBannerTapped:" };
} // namespace

TSNotificationBannerView::TSNotificationBannerView()
    : fullBleedView_(platform::ImageView::create())
    , shade_(platform::View::create())
    , iconView_(platform::ImageView::create())
    , textLabel_(std::make_shared<platform::Label>())
    , detailLabel_(std::make_shared<platform::Label>())
{
    setBackgroundColor(platform::Color::white(0.12f, 0.94f));
    setClipsToBounds(true);
    fullBleedView_->setContentMode(platform::ViewContentMode::ScaleAspectFill);
    fullBleedView_->setClipsToBounds(true);
    fullBleedView_->setHidden(true);
    shade_->setBackgroundColor(platform::Color::white(0, 0.45f));
    shade_->setHidden(true);
    iconView_->setContentMode(platform::ViewContentMode::ScaleAspectFit);
    textLabel_->setFont(TSNotificationPresentationManager::defaultFont());
    textLabel_->setTextColor(platform::Color::white(1));
    textLabel_->setNumberOfLines(2);
    textLabel_->setLineBreakMode(platform::LineBreakMode::TruncatingTail);
    detailLabel_->setFont(platform::Font::systemFont(12));
    detailLabel_->setTextColor(platform::Color::white(1, 0.75f));
    detailLabel_->setLineBreakMode(platform::LineBreakMode::TruncatingMiddle);
    // The order is back to front: the shade must lie over the picture and under the labels, or it
    // would not darken what is behind the text.
    for (const auto& view : std::initializer_list<std::shared_ptr<platform::View>> {
             fullBleedView_, shade_, iconView_, textLabel_, detailLabel_ })
        addSubview(view);
    handle(kNotificationBannerTapped, [this](platform::GestureRecognizer&) { tap(); });
}

TSNotificationBannerView::~TSNotificationBannerView() = default;

platform::Rect TSNotificationBannerView::frameInParentBounds(const platform::Rect& bounds)
{
    if (platform::DeviceInfo::current()->isPhone())
        return platform::Rect(bounds.origin.x, bounds.origin.y, bounds.size.width, kHeight);
    // Bounds 768 wide give a strip of 540 starting 114 from the left; bounds 500 wide give all
    // 500, starting at the left edge.
    const float width = std::min(kPadWidth, bounds.size.width);
    return platform::Rect(bounds.origin.x + (bounds.size.width - width) / 2, bounds.origin.y, width, kHeight);
}

void TSNotificationBannerView::setNotification(const QString& text, const QString& detailText,
    const std::shared_ptr<platform::Image>& image, bool fullBleed)
{
    textLabel_->setText(text);
    detailLabel_->setText(detailText);
    detailLabel_->setHidden(detailText.isEmpty());
    fullBleedView_->setHidden(!fullBleed);
    shade_->setHidden(!fullBleed);
    // The image goes to one view and the other is cleared, so a banner that is filled again keeps
    // no picture from its last message.
    fullBleedView_->setImage(fullBleed ? image : nullptr);
    iconView_->setImage(fullBleed ? nullptr : image);
    iconView_->setHidden(fullBleed || !image);
    setNeedsLayout();
}

void TSNotificationBannerView::tap()
{
    if (tapBlock_) {
        // Running a copy keeps the callable alive even if the block replaces the tap block while
        // it runs.
        auto block = tapBlock_;
        block();
    }
}

void TSNotificationBannerView::layoutSubviews()
{
    TSView::layoutSubviews();
    // The recognizer needs a shared pointer to this view, which cannot exist while the constructor
    // runs, so it is added here; the check keeps later layouts from adding a second one.
    if (gestureRecognizers().empty()) {
        auto recognizer = std::make_shared<platform::TapGestureRecognizer>();
        recognizer->addTarget(sharedFrom(this), kNotificationBannerTapped);
        addGestureRecognizer(recognizer);
    }
    const auto size = bounds().size;
    fullBleedView_->setFrame(bounds());
    shade_->setFrame(bounds());
    float left = kMargin;
    // Text starts at 12 without an icon and at 12 + 40 + 12 = 64 with one.
    if (!iconView_->isHidden()) {
        iconView_->setFrame(platform::Rect(kMargin, (size.height - kIconSize) / 2, kIconSize, kIconSize));
        left += kIconSize + kMargin;
    }
    const float width = std::max(0.0f, size.width - left - kMargin);
    const float detailHeight = detailLabel_->isHidden() ? 0 : 16;
    // In a strip 64 high the text may take 48, or 32 above a detail line. Text 20 high with a
    // detail line starts at (64 - 20 - 16) / 2 = 14, so the pair is centred together.
    const float textHeight = std::min(
        textLabel_->sizeThatFits(platform::Size(width, 1e6f)).height, size.height - 2 * 8 - detailHeight);
    const float top = (size.height - textHeight - detailHeight) / 2;
    textLabel_->setFrame(platform::Rect(left, top, width, textHeight));
    detailLabel_->setFrame(platform::Rect(left, top + textHeight, width, detailHeight));
}
