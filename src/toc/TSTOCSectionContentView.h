#pragma once

#include "platform/ui/View.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class TSRemoteImage;

namespace platform {
class Font;
class Image;
} // namespace platform

// One half of a section tile's content, drawn at the tile's full size from the origin of its own
// coordinates: the picture darkened at its edge, or the item's text on one of the tile gradients;
// over either the section's name (shrunk to fit one line on live tiles) and a subtitle; on a
// tablet's cover tile the names behind the cover stories under "FROM", on a phone's the logo. The
// tile shows the upper half in one and the lower half in another (whose bounds origin scrolls it to
// the lower part), which is what the split-flap needs; at rest the two join seamlessly. Redraws only
// when what it shows changes. No subviews, no touches. Main thread.
class TSTOCSectionContentView : public platform::View {
public:
    explicit TSTOCSectionContentView(const platform::Rect& frame = platform::Rect());
    ~TSTOCSectionContentView() override;

    // What the table of contents asks: whether a phone lays its first page out with five tiles
    // (only on a tall screen, unless turned off), and the cover tile's subtitle face.
    static bool shouldUseFiveUpCoverPage();
    static std::shared_ptr<platform::Font> coverSubtitleFont();

    platform::Size fullSize() const { return fullSize_; }
    void setFullSize(platform::Size size);
    bool showsLiveContent() const { return showsLiveContent_; }
    void setShowsLiveContent(bool on) { showsLiveContent_ = on; }
    bool shouldBottomAlignSubtitle() const { return shouldBottomAlignSubtitle_; }
    void setShouldBottomAlignSubtitle(bool on) { shouldBottomAlignSubtitle_ = on; }
    bool isCover() const { return isCover_; }
    void setIsCover(bool on) { isCover_ = on; }
    // -1 while unset (drawn as the last style); a text tile gets one of the four gradients and keeps it.
    std::int32_t gradientStyle() const { return gradientStyle_; }
    void setGradientStyle(std::int32_t style) { gradientStyle_ = style; }

    const std::shared_ptr<platform::Image>& backgroundImage() const { return backgroundImage_; }
    void setBackgroundImage(std::shared_ptr<platform::Image> image);
    // Its focal point places the crop.
    void setBackgroundRemoteImage(std::shared_ptr<TSRemoteImage> image)
    {
        backgroundRemoteImage_ = std::move(image);
    }
    const QString& backgroundText() const { return backgroundText_; }
    void setBackgroundText(const QString& text);
    const QString& backgroundAttribution() const { return backgroundAttribution_; }
    void setBackgroundAttribution(const QString& attribution);
    const QString& title() const { return title_; }
    void setTitle(const QString& title);
    const QString& subtitle() const { return subtitle_; }
    void setSubtitle(const QString& subtitle, std::int32_t maxLines = 1);
    std::int32_t subtitleMaxNumberOfLines() const { return subtitleMaxNumberOfLines_; }

    // The faces and the rectangles of what is drawn, in the full tile's coordinates.
    std::shared_ptr<platform::Font> titleFont() const;
    float titleMinFontSize() const;
    std::int32_t titleMaxNumberOfLines() const;
    std::shared_ptr<platform::Font> subtitleFont() const;
    std::shared_ptr<platform::Font> backgroundTextFont() const;
    std::shared_ptr<platform::Font> actualTitleFont() const;
    platform::Rect contentRect() const;
    platform::Rect actualTitleRect() const;
    platform::Rect actualSubtitleRect() const;
    platform::Rect backgroundTextRect() const;

    void drawRect(platform::GraphicsContext& context, const platform::Rect& rect) override;

private:
    bool isPhoneCover() const;
    platform::Rect maxTitleRect() const;
    platform::Rect maxSubtitleRect() const;
    void drawEdgeGradient(platform::GraphicsContext& context, bool bottomAligned) const;
    void drawBackgroundGradient(platform::GraphicsContext& context) const;
    void drawCoverSubtitle(platform::GraphicsContext& context) const;

    platform::Size fullSize_;
    bool showsLiveContent_ = true;
    bool shouldBottomAlignSubtitle_ = false;
    bool isCover_ = false;
    std::int32_t gradientStyle_ = -1;
    std::shared_ptr<platform::Image> backgroundImage_;
    std::shared_ptr<TSRemoteImage> backgroundRemoteImage_;
    QString backgroundText_;
    QString backgroundAttribution_;
    QString title_;
    QString subtitle_;
    std::int32_t subtitleMaxNumberOfLines_ = 1;
};
