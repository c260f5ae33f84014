/*
 * Lays out a bar with a back button, like and share buttons and a bottom divider, and passes taps
 * on the back button to a delegate. The setters for the item and the two visibility flags only
 * store their value and ask for a layout; layoutSubviews() then brings the buttons into line with
 * that state. The like and share buttons are made on the first layout that needs them and get the
 * current item on each later one that shows them, so one toolbar can serve several items in turn.
 */
#include "social/TSSocialCardToolbar.h"

#include "foundation/GeometryUtility.h"
#include "foundation/MaskImageUtility.h"
#include "foundation/TSColorPalette.h"
#include "model/TSItem.h"
#include "social/TSLikeButton.h"
#include "social/TSShareButton.h"
#include "ui/TSButton.h"
#include "ui/TSDeviceIdiom.h"

using platform::Rect;
using platform::Size;

namespace {

// Sent by the back button and handled by the toolbar itself, so the two ends have to use the same
// action.
constexpr platform::ControlAction kSocialCardBackTapped { "closeButtonTapped:" };

} // namespace

TSSocialCardToolbar::TSSocialCardToolbar()
    : TSView(Rect(0, 0, 320, kHeight))
    , backButton_(std::make_shared<TSButton>())
    , divider_(platform::View::create())
{
    backButton_->setImage(
        imageWithMaskImageNamed(QStringLiteral("icon-back-mask.png"), TSColorPalette::textColor()),
        platform::ControlStateNormal);
    backButton_->setHitOutset(10);
    // With no target the action climbs the responder chain from the button and meets the handler
    // registered below on its superview.
    backButton_->addTarget(nullptr, kSocialCardBackTapped, platform::ControlEventTouchUpInside);
    addSubview(backButton_);
    divider_->setBackgroundColor(TSColorPalette::iPhoneDividerColor());
    addSubview(divider_);
    handle(kSocialCardBackTapped, [this](platform::Control*) { closeButtonTapped(); });
}

TSSocialCardToolbar::~TSSocialCardToolbar() = default;

void TSSocialCardToolbar::setItem(const std::shared_ptr<TSItem>& item)
{
    item_ = item;
    setNeedsLayout();
}

void TSSocialCardToolbar::setShowBackButton(bool show)
{
    showBackButton_ = show;
    setNeedsLayout();
}

void TSSocialCardToolbar::setShowSocialButtonView(bool show)
{
    showSocialButtonView_ = show;
    setNeedsLayout();
}

void TSSocialCardToolbar::setUseTranslucentToolbar(bool on)
{
    setBackgroundColor(on ? TSColorPalette::pageColor().withAlpha(0.94f) : TSColorPalette::pageColor());
}

void TSSocialCardToolbar::closeButtonTapped()
{
    // Holds the toolbar until the call returns, because the delegate may drop the last other
    // reference to it while closing the card. The delegate is held weakly; once it is gone, a tap
    // does nothing.
    auto self = sharedFrom(this);
    if (const auto delegate = delegate_.lock())
        delegate->didTapCloseButtonInToolbar(*this);
}

Size TSSocialCardToolbar::sizeThatFits(Size size) const
{
    return Size(size.width, kHeight);
}

void TSSocialCardToolbar::layoutSubviews()
{
    TSView::layoutSubviews();
    const Rect b = bounds();
    // Sized first, because the vertical centring needs the button's height.
    backButton_->sizeToFit();
    const Size back = backButton_->frame().size;
    backButton_->setFrame(
        Rect(10, TSRoundToScreenGrid((b.size.height - back.height) / 2), back.width, back.height));
    backButton_->setHidden(!showBackButton_);

    const auto social = item_ ? item_->socialActionItem() : nullptr;
    if (showSocialButtonView_ && social) {
        // Both buttons are made together, so testing likeButton_ also answers for shareButton_,
        // here and in the branch that hides them.
        if (!likeButton_) {
            likeButton_ = std::make_shared<TSLikeButton>();
            shareButton_ = std::make_shared<TSShareButton>();
            addSubview(likeButton_);
            addSubview(shareButton_);
        }
        likeButton_->setItem(social);
        shareButton_->setItem(social);
        // Works from the right, share first. In a bar 320 wide with buttons 30 wide, share spans
        // 280 to 310, x moves on to 264, and like spans 234 to 264.
        float x = b.maxX() - 10;
        for (const std::shared_ptr<TSButton>& button : { std::static_pointer_cast<TSButton>(shareButton_),
                 std::static_pointer_cast<TSButton>(likeButton_) }) {
            button->setContext(social);
            button->setHidden(false);
            button->sizeToFit();
            const Size size = button->frame().size;
            x -= size.width;
            button->setFrame(
                Rect(x, TSRoundToScreenGrid((b.size.height - size.height) / 2), size.width, size.height));
            x -= 16;
        }
        // Has to follow the loop, which shows both buttons. Places are already given out by then,
        // so the like button stays put when share is hidden.
        likeButton_->setHidden(!social->canLike());
        shareButton_->setHidden(!social->canShare());
    } else if (likeButton_) {
        likeButton_->setHidden(true);
        shareButton_->setHidden(true);
    }
    // Lies inside the bounds along the bottom edge: a hairline of 0.5 in a bar of 40 starts at
    // 39.5.
    divider_->setFrame(Rect(0, b.maxY() - TSHairlineThickness(), b.size.width, TSHairlineThickness()));
}
