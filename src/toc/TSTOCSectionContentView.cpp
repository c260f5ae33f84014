#include "toc/TSTOCSectionContentView.h"

#include "layout/text/FontUtility.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "toc/TSTileGradientStyle.h"

#include <algorithm>

namespace {

constexpr float kInset = 10;

std::shared_ptr<platform::Label> makeLabel(platform::View& parent, float size, int weight, std::int32_t lines)
{
    auto label = std::make_shared<platform::Label>();
    label->setFont(defaultFontOfSize(size, weight));
    label->setTextColor(platform::Color::white(1));
    label->setShadowColor(platform::Color::white(0, 0.35f));
    label->setShadowOffset(platform::Size(0, 1));
    label->setBackgroundColor(platform::Color::clear());
    label->setOpaque(false);
    label->setNumberOfLines(lines);
    label->setUserInteractionEnabled(false);
    parent.addSubview(label);
    return label;
}

} // namespace

TSTOCSectionContentView::TSTOCSectionContentView(const platform::Rect& frame)
    : View(frame)
{
    setClipsToBounds(true);
    setUserInteractionEnabled(false);
    setContentMode(platform::ViewContentMode::Redraw);
    imageView_ = std::make_shared<platform::ImageView>();
    imageView_->setContentMode(platform::ViewContentMode::ScaleAspectFill);
    imageView_->setClipsToBounds(true);
    addSubview(imageView_);
    textLabel_ = makeLabel(*this, 22, 2, 5);
    titleLabel_ = makeLabel(*this, 16, 2, 1);
    subtitleLabel_ = makeLabel(*this, 12, 1, 1);
}

TSTOCSectionContentView::~TSTOCSectionContentView() = default;

void TSTOCSectionContentView::setFullSize(platform::Size size)
{
    if (fullSize_ == size)
        return;
    fullSize_ = size;
    setNeedsLayout();
    setNeedsDisplay();
}

void TSTOCSectionContentView::setGradientStyle(std::int32_t style)
{
    gradientStyle_ = style;
    setNeedsDisplay();
}

void TSTOCSectionContentView::setFillColor(const platform::Color& color)
{
    fillColor_ = color;
    setNeedsDisplay();
}

void TSTOCSectionContentView::setBackgroundImage(std::shared_ptr<platform::Image> image)
{
    backgroundImage_ = std::move(image);
    imageView_->setImage(backgroundImage_);
    imageView_->setHidden(!backgroundImage_);
}

void TSTOCSectionContentView::setBackgroundText(const QString& text)
{
    backgroundText_ = text;
    setNeedsLayout();
}

void TSTOCSectionContentView::setTitle(const QString& title)
{
    title_ = title;
    setNeedsLayout();
}

void TSTOCSectionContentView::setSubtitle(const QString& subtitle, std::int32_t maxLines)
{
    subtitle_ = subtitle;
    subtitleLabel_->setNumberOfLines(maxLines);
    setNeedsLayout();
}

// Subviews are placed in the full tile's coordinates; the bounds origin picks the half shown.
void TSTOCSectionContentView::layoutSubviews()
{
    const float width = fullSize_.width;
    const float height = fullSize_.height;
    imageView_->setFrame(platform::Rect(0, 0, width, height));
    const float textWidth = std::max(0.f, width - 2 * kInset);

    subtitleLabel_->setText(subtitle_);
    subtitleLabel_->setHidden(subtitle_.isEmpty());
    const float subtitleHeight
        = subtitle_.isEmpty() ? 0 : subtitleLabel_->sizeThatFits(platform::Size(textWidth, height)).height;
    subtitleLabel_->setFrame(
        platform::Rect(kInset, height - kInset - subtitleHeight, textWidth, subtitleHeight));

    titleLabel_->setText(title_);
    const float titleHeight = titleLabel_->sizeThatFits(platform::Size(textWidth, height)).height;
    titleLabel_->setFrame(
        platform::Rect(kInset, subtitleLabel_->frame().minY() - titleHeight, textWidth, titleHeight));

    textLabel_->setText(backgroundText_);
    textLabel_->setHidden(backgroundText_.isEmpty() || backgroundImage_ != nullptr);
    const float available = std::max(0.f, titleLabel_->frame().minY() - 2 * kInset);
    const float textHeight
        = std::min(available, textLabel_->sizeThatFits(platform::Size(textWidth, available)).height);
    textLabel_->setFrame(platform::Rect(kInset, kInset + 4, textWidth, textHeight));
}

void TSTOCSectionContentView::drawRect(platform::GraphicsContext& context, const platform::Rect&)
{
    const platform::Rect full(0, 0, fullSize_.width, fullSize_.height);
    if (gradientStyle_ >= 0) {
        const auto style = static_cast<std::uint32_t>(gradientStyle_);
        const platform::Gradient gradient(
            { TSTileGradientStyle::topColor(style), TSTileGradientStyle::bottomColor(style) });
        context.drawLinearGradient(
            gradient, platform::Point(0, full.minY()), platform::Point(0, full.maxY()));
    } else {
        context.setFillColor(fillColor_);
        context.fillRect(full);
    }
}
