/*
 * Shows the state of a pull to refresh, driven by a single mode value. Setting a new mode stores
 * it, asks for a layout and turns the arrow at once; the layout then swaps arrow and spinner and
 * rewrites the text. The subviews are made by the first layout, so a mode may be set before they
 * exist. Mode changes belong on the main thread.
 */
#include "TSNanoPullToRefreshView.h"

#include "foundation/ImageUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "foundation/ViewUtility.h"
#include "layout/text/FontUtility.h"
#include "platform/base/ThreadCheck.h"
#include "platform/layers/BasicAnimation.h"
#include "platform/layers/Layer.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <numbers>

TSNanoPullToRefreshView::TSNanoPullToRefreshView(const platform::Rect& frame)
    : platform::View(frame)
{
}

TSNanoPullToRefreshView::~TSNanoPullToRefreshView() = default;

void TSNanoPullToRefreshView::setRefreshMode(TSNanoPullToRefreshMode mode)
{
    TS_ASSERT_MAIN_THREAD();
    // Setting the current mode again does nothing, so an arrow already turning is not restarted.
    if (mode == refreshMode_)
        return;
    refreshMode_ = mode;
    setNeedsLayout();
    updateArrowDirection();
}

QString TSNanoPullToRefreshView::currentStatusString() const
{
    auto strings = TSStringManager::defaultManager();
    switch (refreshMode_) {
    case TSNanoPullToRefreshMode::Pull:
        return strings->locStringForKey(QStringLiteral("FLIP_DOWN_TO_REFRESH"));
    case TSNanoPullToRefreshMode::Release:
        return strings->locStringForKey(QStringLiteral("RELEASE_TO_REFRESH"));
    case TSNanoPullToRefreshMode::Refreshing:
        return strings->locStringForKey(QStringLiteral("LOADING"));
    }
    return QString(""); // a mode from outside the three shows no text
}

void TSNanoPullToRefreshView::updateArrowDirection()
{
    // Before the first layout there is no arrow to turn; layoutSubviews gives a new arrow the
    // Release rotation itself, without animation.
    if (!arrowImageView_)
        return;
    // Only Release turns the arrow by half a circle. Going on to Refreshing sets it upright again,
    // ready for the next pull, while the layout hides it.
    const platform::Transform3D target = refreshMode_ == TSNanoPullToRefreshMode::Release
        ? platform::Transform3D::makeRotation(std::numbers::pi_v<float>, 0, 0, 1)
        : platform::Transform3D::identity();
    const auto& layer = arrowImageView_->layer();
    auto turn = platform::BasicAnimation::create(QStringLiteral("transform"));
    // The start value must be read before setTransform below overwrites it. The animation changes
    // only what is drawn for its duration; the layer's own transform has to be set too, or the
    // arrow would jump back when the animation ends.
    turn->setFromValue(layer->transform());
    turn->setToValue(target);
    turn->setDuration(kArrowTurnDuration);
    layer->addAnimation(turn, QString());
    layer->setTransform(target);
}

void TSNanoPullToRefreshView::layoutSubviews()
{
    setBackgroundColor(TSColorPalette::emptyPageColor());
    if (!spinny_) {
        spinny_
            = std::make_shared<platform::ActivityIndicatorView>(platform::ActivityIndicatorViewStyle::White);
        spinny_->setHidesWhenStopped(true);
        spinny_->sizeToFit();
        addSubview(spinny_);
    }
    // The spinner's place anchors the rest: the arrow is centred on it and the text starts 16
    // points past its right edge. With a spinner 20 points wide, the text would begin at 15 + 20 +
    // 16 = 51.
    setFrameOrigin(spinny_.get(), platform::Point(15, 20));
    if (!arrowImageView_) {
        arrowImageView_ = platform::ImageView::createWithImage(
            ts_imageNamed(QStringLiteral("nano-pull-to-refresh-arrow.png")));
        arrowImageView_->sizeToFit();
        addSubview(arrowImageView_);
        // A mode set before the arrow existed still shows.
        if (refreshMode_ == TSNanoPullToRefreshMode::Release)
            arrowImageView_->layer()->setTransform(
                platform::Transform3D::makeRotation(std::numbers::pi_v<float>, 0, 0, 1));
    }
    centerWith(arrowImageView_.get(), spinny_.get());
    // Arrow and spinner share one spot, so just one may show. The stopped spinner hides itself
    // through setHidesWhenStopped.
    if (refreshMode_ == TSNanoPullToRefreshMode::Refreshing) {
        arrowImageView_->setHidden(true);
        spinny_->startAnimating();
    } else {
        arrowImageView_->setHidden(false);
        spinny_->stopAnimating();
    }
    if (!statusLabel_) {
        statusLabel_ = std::make_shared<platform::Label>();
        statusLabel_->setFont(defaultFontOfSize(18, 2));
        statusLabel_->setTextColor(TSColorPalette::whiteTextColor());
        statusLabel_->setShadowColor(TSColorPalette::translucentTextShadowColor());
        statusLabel_->setShadowOffset(platform::Size(0, -1));
        statusLabel_->setBackgroundColor(platform::Color::clear());
        statusLabel_->setOpaque(false);
        addSubview(statusLabel_);
    }
    // The text comes first, since the fitted size, and with it the vertical centring, depends on
    // it.
    statusLabel_->setText(currentStatusString());
    statusLabel_->sizeToFit();
    setFrameOriginX(statusLabel_.get(), spinny_->frame().maxX() + 16);
    centerVerticallyWith(statusLabel_.get(), spinny_.get());
}
