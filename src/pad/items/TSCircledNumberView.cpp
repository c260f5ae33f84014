#include "pad/items/TSCircledNumberView.h"

#include "foundation/TSColorPalette.h"
#include "foundation/ViewUtility.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSLabel.h"
#include "platform/graphics/Path.h"
#include "platform/layers/ShapeLayer.h"

TSCircledNumberView::TSCircledNumberView(const platform::Rect& frame)
    : TSView(frame)
{
}

TSCircledNumberView::~TSCircledNumberView() = default;

std::shared_ptr<const platform::Font> TSCircledNumberView::numberFont()
{
    return defaultFontOfSize(14, 2);
}

QString TSCircledNumberView::displayedStringForNumber(std::int32_t number)
{
    return QString(QChar(char16_t(number + 64)));
}

void TSCircledNumberView::setNumber(std::int32_t number)
{
    if (number == number_)
        return;
    number_ = number;
    setNeedsLayout();
}

void TSCircledNumberView::setStyle(std::uint32_t style)
{
    if (style == style_)
        return;
    style_ = style;
    updateStyle();
}

void TSCircledNumberView::layoutSubviews()
{
    TSView::layoutSubviews();
    if (!circleLayer_) {
        circleLayer_ = platform::ShapeLayer::create();
        layer()->addSublayer(circleLayer_);
    }
    const float diameter = 2 * circleRadius();
    circleLayer_->setFrame(platform::Rect(0, 0, diameter, diameter));
    circleLayer_->setPath(
        platform::Path::roundedRect(platform::Rect(0, 0, diameter, diameter), circleRadius()));
    if (!numberLabel_) {
        numberLabel_ = std::make_shared<TSLabel>();
        numberLabel_->setBackgroundColor(platform::Color::clear());
        numberLabel_->setUserInteractionEnabled(false);
        addSubview(numberLabel_);
    }
    numberLabel_->setText(displayedStringForNumber(number_));
    numberLabel_->setFont(numberFont());
    numberLabel_->sizeToFit();
    centerInSuperview(numberLabel_.get());
    updateStyle();
}

void TSCircledNumberView::updateStyle()
{
    if (!numberLabel_ || !circleLayer_)
        return;
    switch (style_) {
    case 0:
        numberLabel_->setTextColor(TSColorPalette::whiteTextColor());
        circleLayer_->setFillColor(TSColorPalette::darkPageColor());
        break;
    case 1:
        numberLabel_->setTextColor(TSColorPalette::darkPageColor());
        circleLayer_->setFillColor(platform::Color::white(1, 0.8f));
        break;
    default:
        break;
    }
}
