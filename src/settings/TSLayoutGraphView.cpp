/*
 * Paints a scaled-down page with the boxes that a layout template places on it. Geometry starts in
 * pageRect, which fits the page into the bounds; drawRect and labelForBox both map boxes through
 * it, so a label's ratio belongs to the frame being painted. The setters and size changes just
 * request a redraw, and the random colours are made lazily in drawRect, one per box.
 */
#include "settings/TSLayoutGraphView.h"

#include "foundation/GeometryUtility.h"
#include "foundation/StringDrawing.h"
#include "foundation/StringFormatting.h"
#include "foundation/TSColorPalette.h"
#include "layout/TSStaticLayout.h"
#include "layout/TSStaticLayoutBox.h"
#include "layout/text/FontUtility.h"
#include "platform/base/Format.h"
#include "platform/graphics/GraphicsContext.h"

#include <cmath>

TSLayoutGraphView::TSLayoutGraphView(std::shared_ptr<TSStaticLayout> layout, std::int32_t orientation)
    : TSLayoutGraphView(platform::Rect())
{
    layout_ = std::move(layout);
    orientation_ = orientation;
}

TSLayoutGraphView::TSLayoutGraphView(const platform::Rect& frame)
    : TSView(frame)
{
    setBackgroundColor(platform::Color::white(0.1f, 0));
}

TSLayoutGraphView::~TSLayoutGraphView() = default;

void TSLayoutGraphView::setLayout(std::shared_ptr<TSStaticLayout> layout)
{
    if (layout == layout_)
        return;
    layout_ = std::move(layout);
    // drawRect makes new colours only when the number of boxes differs, so without this a template
    // with as many boxes as the last would inherit its colours.
    colors_.clear();
    setNeedsDisplay();
}

void TSLayoutGraphView::setInterfaceOrientation(std::int32_t orientation)
{
    if (orientation == orientation_)
        return;
    // The colours are kept: if the other orientation has as many boxes, box k has the same colour
    // in both.
    orientation_ = orientation;
    setNeedsDisplay();
}

void TSLayoutGraphView::sizeDidChange()
{
    TSView::sizeDidChange();
    setNeedsDisplay();
}

QString TSLayoutGraphView::stringForAspectRatio(float r)
{
    const struct {
        float ratio;
        float tolerance;
        const char* name;
    } names[] = { { 0.33f, 0.05f, "3:1" }, { 0.4f, 0.05f, "5:2" }, { 0.5f, 0.05f, "2:1" },
        { 0.6f, 0.05f, "5:3" }, { 0.67f, 0.05f, "3:2" }, { 0.75f, 0.1f, "4:3" }, { 1.0f, 0.11f, "1:1" } };
    // The first entry within its tolerance wins, not the nearest: 0.64 gives "5:3" though 0.67 is
    // closer. A ratio that fits no entry is printed as a number, so 0.87 gives "0.87".
    for (const auto& name : names)
        if (std::fabs(r - name.ratio) < name.tolerance)
            return QString::fromLatin1(name.name);
    return platform::format("%.2f", static_cast<double>(r));
}

platform::Rect TSLayoutGraphView::pageRect() const
{
    const platform::Rect b = bounds();
    float width;
    float height;
    // One side takes 80% of the bounds and the other follows from it at 3 to 4. In portrait,
    // bounds of 400 by 500 give a page of 300 by 400 at x 50, y 25, which leaves 75 below for the
    // name and the types.
    if (isLandscape()) {
        width = std::floor(0.8f * b.width());
        height = std::floor(0.75f * width);
    } else {
        height = std::floor(0.8f * b.height());
        width = std::floor(0.75f * height);
    }
    return platform::Rect(TSRoundToScreenGrid(b.origin.x + (b.width() - width) / 2),
        std::floor(0.05f * b.height()), width, height);
}

QString TSLayoutGraphView::labelForBox(std::size_t index) const
{
    if (!layout_)
        return QString();
    const auto& boxes = layout_->boxesForOrientation(orientation_);
    if (index >= boxes.size())
        return QString();
    // Rotated placement needs both a landscape orientation and a template that allows it. drawRect
    // makes the same test, and the two must agree or the labels would describe other frames than
    // those painted.
    const bool landscape = isLandscape() && layout_->shouldRotate();
    const platform::Rect frame = boxes[index]->frameWithinFrame(pageRect(), landscape);
    const float shortSide = std::min(frame.width(), frame.height());
    const float longSide = std::max(frame.width(), frame.height());
    // The size class is measured against a fixed size, not the graph's own page, so resizing the
    // view does not change it.
    const std::uint32_t sizeClass
        = boxes[index]->viewSizeWithinSize(landscape ? platform::Size(1000, 656) : platform::Size(744, 912));
    const QString size = sizeClass == 1 ? QStringLiteral("S")
        : sizeClass == 2                ? QStringLiteral("M")
                                        : QStringLiteral("L");
    // A box of 100 by 200 with size class 2 is labelled "2:1 (M)". A box without extent gets the
    // ratio 0 instead of a division by zero.
    QString label
        = stringForAspectRatio(longSide > 0 ? shortSide / longSide : 0) + platform::format(" (%@)", size);
    if (!boxes[index]->type().isEmpty())
        label += platform::format("\n%@", boxes[index]->type());
    return label;
}

void TSLayoutGraphView::drawRect(platform::GraphicsContext& context, const platform::Rect&)
{
    if (!layout_)
        return;
    const platform::Rect b = bounds();
    const platform::Rect page = pageRect();
    const auto& boxes = layout_->boxesForOrientation(orientation_);
    const bool landscape = isLandscape() && layout_->shouldRotate();
    if (colors_.size() != boxes.size()) {
        colors_.clear();
        for (std::size_t i = 0; i < boxes.size(); ++i)
            colors_.push_back(TSColorPalette::randomColor());
    }
    const auto labelFont = defaultFontOfSize(18, 3);
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        // The inset leaves a gap of 2 between boxes that touch.
        const platform::Rect frame = boxes[k]->frameWithinFrame(page, landscape).insetBy(1, 1);
        context.setFillColor(colors_[k]);
        context.fillRect(frame);
        // The text area is not tied to the box's size, so a long label may run past its box, where
        // boxes painted later cover it.
        ts_drawInRect(context, labelForBox(k),
            platform::Rect(frame.origin.x + 5, frame.origin.y + 4, 1000, 1000), labelFont,
            platform::LineBreakMode::WordWrap, platform::Color::white(1),
            TSColorPalette::translucentTextShadowColor(), platform::Size(1, 1));
    }
    const auto countFont = defaultFontOfSize(36, 3);
    const QString count = platform::format("%d", static_cast<std::int32_t>(layout_->itemBoxCount()));
    const platform::Size countSize = ts_integralSizeWithFont(count, countFont);
    // Ends 8 short of the page's left edge, whatever the width of the number.
    ts_drawInRect(context, count,
        platform::Rect(page.origin.x - 8 - countSize.width, page.origin.y, countSize.width, countSize.height),
        countFont, platform::LineBreakMode::Clip, platform::Color::white(1), std::nullopt);

    const auto nameFont = defaultFontOfSize(20, 3);
    const QString name = QStringLiteral("\u201C%1\u201D").arg(layout_->name());
    const platform::Size nameSize = ts_integralSizeWithFont(name, nameFont);
    const float nameX = TSRoundToScreenGrid(b.origin.x + (b.width() - nameSize.width) / 2);
    ts_drawInRect(context, name, platform::Rect(nameX, page.maxY(), nameSize.width, nameSize.height),
        nameFont, platform::LineBreakMode::Clip, platform::Color::white(1), std::nullopt);
    if (layout_->types() && !layout_->types()->isEmpty()) {
        const auto typesFont = defaultFontOfSize(16, 2);
        const QString types = platform::format("(%@)", layout_->types()->join(QStringLiteral(", ")));
        const platform::Size typesSize = ts_integralSizeWithFont(types, typesFont);
        ts_drawInRect(context, types,
            platform::Rect(TSRoundToScreenGrid(b.origin.x + (b.width() - typesSize.width) / 2),
                page.maxY() + nameSize.height, typesSize.width, typesSize.height),
            typesFont, platform::LineBreakMode::Clip, platform::Color::white(1), std::nullopt);
    }
}
