/*
 * Draws a section tile's content, either a picture or text on a gradient, with the section's title
 * and subtitle over it. The setters store a value and ask for a redraw, and drawRect then works
 * out fonts and rectangles afresh from the current fields, so no layout is cached that could go
 * stale. Positions are measured from fullSize_, the whole tile, while the view clips to its own
 * bounds, which lets two halves given the same values lay out the same content. Title and subtitle
 * rectangles depend on each other, in a direction that changes with the kind of tile.
 */
#include "toc/TSTOCSectionContentView.h"

#include "foundation/GeometryUtility.h"
#include "foundation/ImageUtility.h"
#include "foundation/StringDrawing.h"
#include "foundation/StringFormatting.h"
#include "foundation/StringUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "foundation/ViewUtility.h"
#include "images/TSImageView.h"
#include "layout/text/FontUtility.h"
#include "model/TSRemoteImage.h"
#include "platform/base/UserDefaults.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Gradient.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Screen.h"
#include "toc/TSTileGradientStyle.h"
#include "ui/TSDeviceIdiom.h"

#include <algorithm>
#include <cmath>

namespace {

// The insets keep text off the tile's edges: a 200 by 200 tile has its content rectangle at (10,
// 6), sized 180 by 188.
constexpr float kContentInsetX = 10;
constexpr float kContentInsetY = 6;
constexpr float kEdgeGradientSpan = 100;
constexpr float kCoverEdgeGradientSpan = 200;

bool isPhone()
{
    return TSIsPhoneIdiom();
}

// The device's screen, whatever the window's size.
bool isTallScreen()
{
    // A screen exactly 480 high does not count as tall.
    return platform::Screen::mainScreen().bounds().size.height > 480;
}

float lineHeightOf(const std::shared_ptr<platform::Font>& font)
{
    // A missing font counts as zero height, so rectangles built from it collapse instead of
    // dereferencing null.
    return font ? font->lineHeight() : 0;
}

// The size the text takes inside the given limits. Empty text gives a zero size, which callers
// rely on to tell that there is nothing to place.
platform::Size measured(
    const QString& text, const std::shared_ptr<platform::Font>& font, platform::Size within)
{
    if (text.isEmpty())
        return platform::Size();
    return ts_integralSizeWithFont(text, font, within, platform::LineBreakMode::TruncatingTail);
}

} // namespace

TSTOCSectionContentView::TSTOCSectionContentView(const platform::Rect& frame)
    : View(frame)
{
    // Drawing is laid out for the whole tile, so without clipping a half would paint over its
    // neighbour.
    setClipsToBounds(true);
    setUserInteractionEnabled(false);
    // With no picture, text or attribution, drawRect paints no background, and what lies behind
    // has to show through.
    setOpaque(false);
    // A stretched old drawing would be wrong after a resize, since backgroundTextFont also depends
    // on the view's own height.
    setContentMode(platform::ViewContentMode::Redraw);
}

TSTOCSectionContentView::~TSTOCSectionContentView() = default;

// The layout is on unless the user default is set to true. The default is read at each call, so a
// change counts from the next layout.
bool TSTOCSectionContentView::shouldUseFiveUpCoverPage()
{
    return isPhone() && isTallScreen()
        && !platform::UserDefaults::standard()->boolForKey(QStringLiteral("Hide5UpToc"));
}

// Shared by subtitleFont, which the measuring uses, and drawCoverSubtitle, so the two stay in
// step.
std::shared_ptr<platform::Font> TSTOCSectionContentView::coverSubtitleFont()
{
    return isPhone() ? defaultFontOfSize(14, 1) : defaultFontOfSize(16, 2);
}

// Takes the size of the whole tile, not of this half. While it is empty, drawRect paints nothing.
void TSTOCSectionContentView::setFullSize(platform::Size size)
{
    if (fullSize_ == size)
        return;
    fullSize_ = size;
    setNeedsDisplay();
}

// Only a real change redraws: the tile hands every value over at each full layout.
void TSTOCSectionContentView::setBackgroundImage(std::shared_ptr<platform::Image> image)
{
    // Images are compared by pointer, so a different object with the same pixels still causes a
    // redraw.
    if (image == backgroundImage_)
        return;
    backgroundImage_ = std::move(image);
    setNeedsDisplay();
}

void TSTOCSectionContentView::setBackgroundText(const QString& text)
{
    if (text == backgroundText_)
        return;
    backgroundText_ = text;
    setNeedsDisplay();
}

void TSTOCSectionContentView::setBackgroundAttribution(const QString& attribution)
{
    if (attribution == backgroundAttribution_)
        return;
    backgroundAttribution_ = attribution;
    setNeedsDisplay();
}

void TSTOCSectionContentView::setTitle(const QString& title)
{
    if (title == title_)
        return;
    title_ = title;
    setNeedsDisplay();
}

void TSTOCSectionContentView::setSubtitle(const QString& subtitle, std::int32_t maxLines)
{
    // Stored before the comparison, so a new limit is kept even when the text is the same.
    subtitleMaxNumberOfLines_ = maxLines;
    if (subtitle == subtitle_)
        return;
    subtitle_ = subtitle;
    setNeedsDisplay();
}

bool TSTOCSectionContentView::isPhoneCover() const
{
    return isCover_ && isPhone();
}

// Faces.

std::shared_ptr<platform::Font> TSTOCSectionContentView::titleFont() const
{
    if (isCover_)
        return headlineFontOfSize(36);
    if (showsLiveContent_)
        return defaultFontOfSize(isPhone() ? 14 : 24, 2);
    return defaultFontOfSize(isPhone() ? 14 : 18, 2);
}

// How far actualTitleFont may shrink a long title. A live tablet tile goes from 24 down to 16 and
// a live phone cover from 36 down to 14, while a live phone tile stays at 14. Without live content
// the minimum equals the full size, so nothing shrinks.
float TSTOCSectionContentView::titleMinFontSize() const
{
    const float size = titleFont() ? titleFont()->pointSize() : 0;
    if (!showsLiveContent_)
        return size;
    return std::min(size, isPhone() ? 14.f : 16.f);
}

std::int32_t TSTOCSectionContentView::titleMaxNumberOfLines() const
{
    if (isCover_)
        return 1;
    return !isPhone() && showsLiveContent_ ? 2 : 3;
}

std::shared_ptr<platform::Font> TSTOCSectionContentView::subtitleFont() const
{
    if (isCover_)
        return coverSubtitleFont();
    return defaultFontOfSize(isPhone() ? 12 : 16, 2);
}

std::shared_ptr<platform::Font> TSTOCSectionContentView::backgroundTextFont() const
{
    // A tile 432 high has halves of 216 and gets size 20; at 430 the halves are 215 and it stays
    // at 18.
    if (isPhone())
        return defaultFontOfSize(isPhoneCover() ? 20 : 14, 1);
    // This view is one half of the tile: its own height is half the tile's.
    return defaultFontOfSize(bounds().size.height > 215 ? 20 : 18, 1);
}

// Rectangles.

platform::Rect TSTOCSectionContentView::contentRect() const
{
    return platform::Rect(platform::Point(), fullSize_).insetBy(kContentInsetX, kContentInsetY);
}

platform::Rect TSTOCSectionContentView::maxTitleRect() const
{
    platform::Rect rect = contentRect();
    if (isCover_ && !isPhone()) {
        // Keeps the title at least 10 from the left edge. The content inset is already 10, so the
        // cut is 0 unless that inset is made smaller.
        const float cut = std::max(0.f, 10 - rect.minX());
        rect = platform::Rect(rect.minX() + cut, rect.minY(), rect.size.width - cut, rect.size.height);
    } else if (isPhoneCover()) {
        const float height = lineHeightOf(titleFont()) * static_cast<float>(titleMaxNumberOfLines());
        // Leaves the title's band ending where a bottom-aligned subtitle starts. With content
        // ending at 194 and a subtitle 17 high, both meet at 167.
        const float bottom = rect.maxY() - actualSubtitleRect().size.height - 10;
        rect = platform::Rect(rect.minX(), bottom - height, rect.size.width, height);
    }
    return rect;
}

std::shared_ptr<platform::Font> TSTOCSectionContentView::actualTitleFont() const
{
    const auto font = titleFont();
    if (!font || title_.isEmpty())
        return font;
    // Starts at the full size; the measuring call lowers it to the size at which the title fits
    // the width, but not below the minimum.
    float actual = font->pointSize();
    ts_integralSizeWithFont(title_, font, titleMinFontSize(), &actual, maxTitleRect().size.width,
        platform::LineBreakMode::TruncatingTail);
    return actual == font->pointSize() ? font : font->withSize(actual);
}

platform::Rect TSTOCSectionContentView::actualTitleRect() const
{
    const platform::Rect most = maxTitleRect();
    const auto font = actualTitleFont();
    // The height is what the text needs, capped at the line limit, because subtitle and background
    // text are placed below it. An empty title has height 0, so a subtitle under it moves up to
    // the top of the content.
    const float height = std::min(lineHeightOf(font) * static_cast<float>(titleMaxNumberOfLines()),
        title_.isEmpty() ? 0.f : ts_integralSizeWithFont(title_, font, most.size).height);
    return platform::Rect(most.minX(), most.minY(), most.size.width, height);
}

platform::Rect TSTOCSectionContentView::maxSubtitleRect() const
{
    platform::Rect rect = contentRect();
    // Moves the left edge to 12 but keeps the right one: with content ending at 290 the width is
    // 278.
    if (isCover_ && !isPhone())
        rect = platform::Rect(12, rect.minY(), rect.maxX() - 12, rect.size.height);
    rect.size.height = lineHeightOf(subtitleFont()) * static_cast<float>(subtitleMaxNumberOfLines_);
    return rect;
}

platform::Rect TSTOCSectionContentView::actualSubtitleRect() const
{
    const platform::Rect most = maxSubtitleRect();
    const float height = std::min(most.size.height, measured(subtitle_, subtitleFont(), most.size).height);
    float y = 0;
    // A phone cover must have its subtitle bottom aligned. There maxTitleRect asks for this
    // rectangle, and the other branch asks for the title's in turn, so the two would call each
    // other without end.
    if (shouldBottomAlignSubtitle_)
        y = contentRect().maxY() - height - (isPhone() ? 10 : 18);
    else
        y = actualTitleRect().maxY();
    return platform::Rect(most.minX(), y, most.size.width, height);
}

platform::Rect TSTOCSectionContentView::backgroundTextRect() const
{
    const platform::Rect content = contentRect();
    const auto font = backgroundTextFont();
    if (isPhoneCover()) {
        const float lines = shouldUseFiveUpCoverPage() ? 2 : 3;
        const platform::Size size
            = measured(backgroundText_, font, platform::Size(content.size.width, lineHeightOf(font) * lines));
        if (shouldUseFiveUpCoverPage())
            return platform::Rect(
                content.minX(), actualTitleRect().minY() - size.height, size.width, size.height);
        const float offset = TSRoundToScreenGrid((content.size.height - size.height) / 2);
        return platform::Rect(content.minX(), content.minY() + offset - 4, size.width, size.height);
    }
    if (!isPhone()) {
        // The distance from the content's top to the text area: 12 below the subtitle, else below
        // the title, else a fixed 48. With content starting at 6 and a title ending at 36 it is
        // 42, so the area starts at 48.
        float f = 48;
        if (!subtitle_.isEmpty())
            f = actualSubtitleRect().maxY() + 12 - content.minY();
        else if (!title_.isEmpty())
            f = actualTitleRect().maxY() + 12 - content.minY();
        // The 32 kept free at the bottom is for the attribution. Text that fills the area ends 4
        // above the area's end, and drawRect puts the attribution 4 below the text. The clamp
        // keeps a small tile from getting a negative height.
        const platform::Rect area(content.minX(), content.minY() + f, content.size.width,
            std::max(0.f, content.size.height - (f + 32)));
        const platform::Size size = measured(backgroundText_, font, area.size);
        const float offset = TSRoundToScreenGrid((area.size.height - size.height) / 2);
        return platform::Rect(content.minX(), area.minY() + offset - 4, size.width, size.height);
    }
    const float lines = isTallScreen() ? 4 : 3;
    const platform::Size size
        = measured(backgroundText_, font, platform::Size(content.size.width, lineHeightOf(font) * lines));
    // Phone text is anchored to the bottom and grows upwards: with content ending at 144, text 34
    // high starts at 106.
    return platform::Rect(content.minX(), content.maxY() - 4 - size.height, size.width, size.height);
}

// Drawing.

void TSTOCSectionContentView::drawEdgeGradient(platform::GraphicsContext& context, bool bottomAligned) const
{
    const float span = isCover_ ? kCoverEdgeGradientSpan : kEdgeGradientSpan;
    const platform::Color shade = platform::Color::white(0, 0.5f);
    // Half-transparent black holds for the first tenth of the span, then fades to clear: 10 of 100
    // on a plain tile, 20 of 200 on a cover.
    const platform::Gradient gradient({ shade, shade, platform::Color::white(0, 0) }, { 0, 0.1f, 1 });
    const float height = fullSize_.height;
    if (bottomAligned)
        context.drawLinearGradient(gradient, platform::Point(0, height), platform::Point(0, height - span));
    else
        context.drawLinearGradient(gradient, platform::Point(0, 0), platform::Point(0, span));
}

void TSTOCSectionContentView::drawBackgroundGradient(platform::GraphicsContext& context) const
{
    // Unset (-1 as an unsigned number) and any index past the table draw the last style.
    const auto index = static_cast<std::uint32_t>(gradientStyle_);
    // The table must hold at least one style, as a count of 0 would wrap around in the
    // subtraction.
    const std::uint32_t style = std::min(index, TSTileGradientStyle::count - 1);
    const platform::Gradient gradient(
        { TSTileGradientStyle::topColor(style), TSTileGradientStyle::bottomColor(style) });
    context.drawLinearGradient(gradient, platform::Point(0, 0), platform::Point(0, fullSize_.height));
}

void TSTOCSectionContentView::drawCoverSubtitle(platform::GraphicsContext& context) const
{
    const platform::Rect content = contentRect();
    const auto font = coverSubtitleFont();
    const std::optional<platform::Color> shadow = TSColorPalette::translucentTextShadowColor();
    // Measured first, because the line above it is placed from the subtitle's top. With content
    // ending at 394 and a subtitle 20 high, the subtitle starts at 366 and the other line ends
    // there.
    const platform::Size size = measured(subtitle_, font, content.size);
    const platform::Rect subtitleRect(
        content.minX(), content.maxY() - 8 - size.height, size.width, size.height);
    ts_drawInRect(context, subtitle_, subtitleRect, font, platform::LineBreakMode::TruncatingTail,
        TSColorPalette::whiteTextColor(), shadow);
    const auto fromFont = defaultFontOfSize(16, 2);
    const float lineHeight = lineHeightOf(fromFont);
    const QString from
        = ts_uppercaseString(TSStringManager::defaultManager()->locStringForKey(QStringLiteral("FROM")));
    ts_drawInRect(context, from,
        platform::Rect(content.minX(), subtitleRect.minY() - lineHeight, content.size.width, lineHeight),
        fromFont, platform::LineBreakMode::TruncatingTail, platform::Color::rgb(0.906f, 0.678f, 0.133f),
        shadow);
}

// Repaints everything whatever part was asked for, from back to front: background, title and
// subtitle, then the phone cover's logo. A picture takes precedence, so background text and
// attribution are not drawn over it.
void TSTOCSectionContentView::drawRect(platform::GraphicsContext& context, const platform::Rect&)
{
    const platform::Rect full(platform::Point(), fullSize_);
    if (full.isEmpty())
        return;
    const platform::Rect content = contentRect();
    const platform::Color white = TSColorPalette::whiteTextColor();
    const std::optional<platform::Color> shadow = TSColorPalette::translucentTextShadowColor();

    if (backgroundImage_) {
        // Cropped for the whole tile rather than this half, so that the picture continues across
        // the fold.
        const float ratio = TSImageView::preferredCropCenterRatioForImageSize(
            backgroundImage_->size(), backgroundRemoteImage_, full);
        drawInRectWithAspectFill(backgroundImage_, context, full, ratio);
        // The shade goes behind the white text: at the bottom for a cover, at the top for other
        // tiles, where the title is.
        drawEdgeGradient(context, isCover_);
        // A tablet cover has its title at the top and its subtitle at the bottom, so it needs both
        // shades.
        if (isCover_ && !isPhone())
            drawEdgeGradient(context, false);
    } else if (!backgroundText_.isEmpty() || !backgroundAttribution_.isEmpty()) {
        drawBackgroundGradient(context);
        // A cover without a picture gets just the gradient here.
        if (!isCover_) {
            const platform::Rect textRect = backgroundTextRect();
            if (!backgroundText_.isEmpty())
                ts_drawInRect(context, backgroundText_, textRect, backgroundTextFont(),
                    platform::LineBreakMode::TruncatingTail, white, shadow);
            if (!backgroundAttribution_.isEmpty()) {
                const auto font = defaultFontOfSize(16, 1);
                const float lineHeight = lineHeightOf(font);
                const float width = std::min(
                    content.size.width, ts_integralSizeWithFont(backgroundAttribution_, font).width);
                // Empty text measures as zero height, and the attribution then goes to the middle
                // instead of below the text.
                const float y = textRect.size.height > 0
                    ? textRect.maxY() + 4
                    : TSRoundToScreenGrid((content.size.height - lineHeight) / 2);
                ts_drawInRect(context, backgroundAttribution_,
                    platform::Rect(content.minX(), y, width, lineHeight), font,
                    platform::LineBreakMode::TruncatingTail, white, shadow);
            }
        }
    }

    if (!title_.isEmpty()) {
        ts_drawInRect(context, title_, actualTitleRect(), actualTitleFont(),
            platform::LineBreakMode::TruncatingTail, white, shadow);
        // A subtitle appears only together with a title.
        if (!subtitle_.isEmpty()) {
            if (isCover_ && !isPhone())
                drawCoverSubtitle(context);
            else
                ts_drawInRect(context, subtitle_, actualSubtitleRect(), subtitleFont(),
                    platform::LineBreakMode::TruncatingTail, white, shadow);
        }
    }

    // Drawn last so that no background covers it, and even when the cover has neither picture nor
    // text. If the image can't be found, it is left out.
    if (isPhoneCover())
        if (const auto logo = ts_imageNamed(QStringLiteral("cover-tessary-logo-square-white-iphone.png")))
            context.drawImage(platform::Rect(platform::Point(10, 10), logo->size()), *logo);
}
