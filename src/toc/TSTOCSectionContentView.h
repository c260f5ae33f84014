#pragma once

#include "platform/graphics/Color.h"
#include "platform/ui/View.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

namespace platform {
class Image;
class ImageView;
class Label;
} // namespace platform

// One half of a section tile's content, drawn at the tile's full size: the picture, or the item's
// text on one of the tile gradients, with the section's name and a subtitle at the bottom. The
// tile shows the upper half in one and the lower half in another (whose bounds origin scrolls it
// to the lower part), which is what the split-flap needs; at rest the two join seamlessly.
class TSTOCSectionContentView : public platform::View {
public:
    explicit TSTOCSectionContentView(const platform::Rect& frame = platform::Rect());
    ~TSTOCSectionContentView() override;

    platform::Size fullSize() const { return fullSize_; }
    void setFullSize(platform::Size size);
    // -1 while unset; a text tile gets one of the four gradients and keeps it.
    std::int32_t gradientStyle() const { return gradientStyle_; }
    void setGradientStyle(std::int32_t style);
    void setFillColor(const platform::Color& color);
    void setBackgroundImage(std::shared_ptr<platform::Image> image);
    void setBackgroundText(const QString& text);
    void setTitle(const QString& title);
    // At the bottom of the tile, in up to that many lines.
    void setSubtitle(const QString& subtitle, std::int32_t maxLines = 1);
    const QString& subtitle() const { return subtitle_; }
    const QString& title() const { return title_; }
    const QString& backgroundText() const { return backgroundText_; }

    void layoutSubviews() override;
    void drawRect(platform::GraphicsContext& context, const platform::Rect& rect) override;

private:
    platform::Size fullSize_;
    std::int32_t gradientStyle_ = -1;
    platform::Color fillColor_ = platform::Color::white(0.35f);
    std::shared_ptr<platform::Image> backgroundImage_;
    QString backgroundText_;
    QString title_;
    QString subtitle_;
    std::shared_ptr<platform::ImageView> imageView_;
    std::shared_ptr<platform::Label> textLabel_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> subtitleLabel_;
};
