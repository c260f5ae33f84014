/*
 * Stacks a centred message and a rounded button downwards from a third of the height, making each
 * view the first time its text is there and reusing it afterwards. The text setters only ask for a
 * layout; layoutSubviews() does the work with a running top edge. A tap reaches the weakly held
 * delegate through kButtonPressed.
 */
#include "ui/TSEmptyStateView.h"

#include "foundation/TSColorPalette.h"
#include "foundation/ViewUtility.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSLabel.h"
#include "platform/layers/Layer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "ui/TSDeviceIdiom.h"

#include <cmath>

namespace {
constexpr platform::ControlAction kButtonPressed { "buttonPressed:" };

// Rounds down, never up: 166.67 becomes 166.5 at scale 2 and 166 at scale 1.
float floorToPixelGrid(float value)
{
    return TSMainScreenScale() > 1.5f ? std::floor(value * 2) / 2 : std::floor(value);
}
} // namespace

TSEmptyStateView::TSEmptyStateView(const platform::Rect& frame)
    : View(frame)
{
    handle(kButtonPressed, [this](platform::Control*) { buttonPressed(); });
}

TSEmptyStateView::~TSEmptyStateView() = default;

void TSEmptyStateView::buttonPressed()
{
    // Keeps the view alive through the call, since the delegate may drop its last owner while
    // answering.
    auto self = sharedFrom(this);
    if (auto delegate = delegate_.lock())
        delegate->buttonTappedForEmptyStateView(*this);
}

void TSEmptyStateView::layoutSubviews()
{
    View::layoutSubviews();
    const platform::Rect b = bounds();
    float top = floorToPixelGrid(b.size.height / 3);
    const float usableWidth = b.size.width - 40;
    // The test is for null, so an empty but non-null message still takes its place.
    if (!messageCopy_.isNull()) {
        if (!messageLabel_) {
            messageLabel_ = std::make_shared<TSLabel>();
            messageLabel_->setFont(defaultFontOfSize(16, 1));
            messageLabel_->setTextAlignment(TSTextAlignment::Center);
            messageLabel_->setLineHeightMultiple(1.25f);
            addSubview(messageLabel_);
        }
        messageLabel_->setText(messageCopy_);
        messageLabel_->setBackgroundColor(backgroundColor());
        setFrameOriginY(messageLabel_.get(), top);
        // Fitting comes before centring, which needs the final width.
        sizeToFitInWidth(messageLabel_.get(), usableWidth);
        centerHorizontally(messageLabel_.get());
        top = bottomEdge(messageLabel_.get()) + 20;
    }
    if (buttonCopy_.isNull())
        return;
    if (!button_) {
        button_ = std::make_shared<platform::Button>(platform::ButtonType::Custom, platform::Rect());
        button_->setBackgroundColor(TSColorPalette::tessaryLinkColor());
        button_->layer()->setCornerRadius(2);
        button_->setClipsToBounds(true);
        button_->setTitleColor(platform::Color::white(1), platform::ControlStateNormal);
        button_->titleLabel()->setFont(defaultFontOfSize(16, 1));
        button_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)), kButtonPressed,
            platform::ControlEventTouchUpInside);
        addSubview(button_);
    }
    button_->setTitle(buttonCopy_, platform::ControlStateNormal);
    sizeToFitInWidth(button_.get(), usableWidth);
    // The fitted width gains 65 points of side room, so a title fitted to 100 gives a button of
    // 165 by 45.
    setFrameSize(button_.get(), platform::Size(frameWidth(button_.get()) + 65, 45));
    setFrameOriginY(button_.get(), top);
    centerHorizontally(button_.get());
}
