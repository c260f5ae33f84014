#include "platform/ui/Label.h"

#include "platform/base/RunLoop.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextAttributes.h"
#include "platform/graphics/TextLine.h"
#include "platform/graphics/Typesetter.h"

#include <QtGui/QRawFont>

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>
#include <unordered_map>

namespace platform {

namespace {

// The lines of texts laid out at a font and colour, kept for every label on the main thread:
// controls measure and draw the same few titles over and over (each button of each new page
// header, several times a layout), and laying a text out shapes it afresh each time. A font never
// changes after it is made, so its identity, the text and the colour settle the line; an entry
// keeps its font alive, so an address in the table is never one that a later font reuses.
// Registering a font file forgets every line. Other threads lay their lines out afresh: the
// glyphs' font engines belong to the thread that made them.
class KeptLines {
public:
    static std::shared_ptr<TextLine> lineOf(
        const QString& text, const std::shared_ptr<const Font>& font, std::optional<Color> color)
    {
        if (!RunLoop::isMainThread())
            return layOut(text, font, color);
        // Made once and never destroyed: the lines hold font engines that must not outlive the
        // application's fonts at exit.
        static KeptLines* const kept = new KeptLines();
        return kept->find(text, font, color);
    }

private:
    static constexpr std::size_t kCapacity = 512;
    struct Key {
        const Font* font;
        QString text;
        std::optional<Color> color;
        bool operator==(const Key& other) const
        {
            return font == other.font && color == other.color && text == other.text;
        }
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const
        {
            return qHash(key.text, std::size_t(reinterpret_cast<std::uintptr_t>(key.font)))
                ^ (key.color ? std::size_t(key.color->argbHex()) * 31 + 1 : 0);
        }
    };
    struct Entry {
        std::shared_ptr<const Font> font;
        std::shared_ptr<TextLine> line;
    };

    static std::shared_ptr<TextLine> layOut(
        const QString& text, const std::shared_ptr<const Font>& font, std::optional<Color> color)
    {
        AttributedRun run;
        run.range = TextRange { 0, int(text.size()) };
        run.attributes.font = font;
        run.attributes.color = color;
        Typesetter typesetter(text, { run });
        return typesetter.line(0, int(text.size()));
    }

    std::shared_ptr<TextLine> find(
        const QString& text, const std::shared_ptr<const Font>& font, std::optional<Color> color)
    {
        const std::uint32_t registrations = Font::registrationCount();
        if (registrations != registrations_) {
            lines_.clear();
            registrations_ = registrations;
        }
        Key key { font.get(), text, color };
        if (const auto found = lines_.find(key); found != lines_.end())
            return found->second.line;
        auto line = layOut(text, font, color);
        // Texts can come from content: the table is emptied rather than left to grow.
        if (lines_.size() >= kCapacity)
            lines_.clear();
        lines_.emplace(std::move(key), Entry { font, line });
        return line;
    }

    std::uint32_t registrations_ = 0;
    std::unordered_map<Key, Entry, KeyHash> lines_;
};

std::shared_ptr<TextLine> lineOf(
    const QString& text, const std::shared_ptr<const Font>& font, std::optional<Color> color)
{
    return KeptLines::lineOf(text, font, color);
}

// A line of text and where its baseline starts.
struct PlacedLine {
    std::shared_ptr<TextLine> line;
    Point origin;
};

// Whether every pixel the lines' glyphs can touch lies whole inside `bounds`, so that clipping to
// them would change no pixel. Each glyph's box comes from its face at the size asked, in whole
// pixels of that size, so it holds the outline; drawn larger it still does across, while hinting
// may move its top and bottom by part of a pixel, so one more is allowed for there. Only for a
// plain scale and shift with y growing downwards, where the bounds stay a rectangle of the picture.
bool inkStaysInside(const GraphicsContext& context, const std::vector<PlacedLine>& lines, const Rect& bounds)
{
    const QTransform toPixels = context.userToPixels();
    if (toPixels.type() > QTransform::TxScale || toPixels.m11() <= 0 || toPixels.m22() <= 0)
        return false;
    const QRectF clip
        = toPixels.mapRect(QRectF(bounds.origin.x, bounds.origin.y, bounds.size.width, bounds.size.height));
    const double left = std::ceil(clip.left()), top = std::ceil(clip.top());
    const double right = std::floor(clip.right()), bottom = std::floor(clip.bottom());
    for (const PlacedLine& placed : lines)
        for (const TextLine::GlyphRun& run : placed.line->glyphRuns()) {
            if (run.isPlaceholder)
                return false;
            const QRawFont font = run.glyphs.rawFont();
            const QList<quint32> glyphs = run.glyphs.glyphIndexes();
            const QList<QPointF> positions = run.glyphs.positions();
            for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
                const QRectF box = font.boundingRect(glyphs[i]);
                if (box.isEmpty())
                    continue;
                const QRectF ink = toPixels.mapRect(
                    box.translated(positions[i]).translated(placed.origin.x, placed.origin.y));
                if (std::floor(ink.left()) < left || std::ceil(ink.right()) > right
                    || std::floor(ink.top()) - 1 < top || std::ceil(ink.bottom()) + 1 > bottom)
                    return false;
            }
        }
    return true;
}

// Keeps a cut off a surrogate pair: an index that would split one moves to the pair's start.
int safeCut(const QString& text, int index)
{
    if (index > 0 && index < text.size() && text.at(index).isLowSurrogate())
        return index - 1;
    return index;
}

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar(0x2028) || c == QChar(0x2029);
}

QString withoutTrailingBreaks(QString s)
{
    while (!s.isEmpty() && (isLineBreak(s.back()) || s.back().isSpace()))
        s.chop(1);
    return s;
}

} // namespace

std::shared_ptr<Label> Label::create(const Rect& frame)
{
    return std::make_shared<Label>(frame);
}

Label::Label(const Rect& frame)
    : View(frame)
    , font_(Font::systemFont(17))
{
    setOpaque(false);
    setUserInteractionEnabled(false);
    setContentMode(ViewContentMode::Redraw);
}

Label::~Label() = default;

void Label::textChanged()
{
    keptLayouts_ = {};
    setNeedsDisplay();
}

void Label::setText(const QString& text)
{
    if (text_ == text && text_.isNull() == text.isNull())
        return;
    text_ = text;
    textChanged();
}

void Label::setFont(std::shared_ptr<const Font> font)
{
    font_ = font ? std::move(font) : Font::systemFont(17);
    textChanged();
}

void Label::setTextColor(const Color& color)
{
    textColor_ = color;
    textChanged();
}

void Label::setHighlightedTextColor(std::optional<Color> color)
{
    highlightedTextColor_ = color;
    textChanged();
}

void Label::setHighlighted(bool highlighted)
{
    if (highlighted_ == highlighted)
        return;
    highlighted_ = highlighted;
    textChanged();
}

void Label::setEnabled(bool enabled)
{
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    textChanged();
}

void Label::setTextAlignment(TextAlignment alignment)
{
    alignment_ = alignment;
    textChanged();
}

void Label::setNumberOfLines(std::int32_t lines)
{
    numberOfLines_ = std::max(0, lines);
    textChanged();
}

void Label::setLineBreakMode(LineBreakMode mode)
{
    lineBreakMode_ = mode;
    textChanged();
}

void Label::setAdjustsFontSizeToFitWidth(bool on)
{
    adjustsFontSize_ = on;
    textChanged();
}

void Label::setMinimumFontSize(float size)
{
    minimumFontSize_ = std::max(0.0f, size);
    textChanged();
}

void Label::setMinimumScaleFactor(float factor)
{
    minimumScaleFactor_ = std::clamp(factor, 0.0f, 1.0f);
    textChanged();
}

void Label::setBaselineAdjustment(BaselineAdjustment a)
{
    baselineAdjustment_ = a;
    textChanged();
}

void Label::setShadowColor(std::optional<Color> color)
{
    shadowColor_ = color;
    textChanged();
}

void Label::setShadowOffset(Size offset)
{
    shadowOffset_ = offset;
    textChanged();
}

Color Label::currentColor() const
{
    if (highlighted_ && highlightedTextColor_)
        return *highlightedTextColor_;
    if (!enabled_)
        return Color::white(0.56f, 1);
    return textColor_;
}

// Layout -------------------------------------------------------------------------------------------

float Label::measure(const QString& text, const std::shared_ptr<const Font>& font) const
{
    if (text.isEmpty() || !font)
        return 0;
    return lineOf(text, font, std::nullopt)->width();
}

QString Label::truncate(const QString& text, const std::shared_ptr<const Font>& font, float width) const
{
    if (measure(text, font) <= width)
        return text;
    const QString ellipsis(kEllipsis);
    const int length = int(text.size());
    auto candidate = [&](int kept) -> QString {
        switch (lineBreakMode_) {
        case LineBreakMode::TruncatingHead:
            return ellipsis + text.right(length - safeCut(text, length - kept)).trimmed();
        case LineBreakMode::TruncatingMiddle: {
            const int head = safeCut(text, (kept + 1) / 2);
            const int tail = kept - (kept + 1) / 2;
            return text.left(head).trimmed() + ellipsis
                + text.right(length - safeCut(text, length - tail)).trimmed();
        }
        default:
            return text.left(safeCut(text, kept)).trimmed() + ellipsis;
        }
    };
    // The longest cut that fits; widths grow with the characters kept, so a bisection finds it.
    int low = 0;
    int high = length - 1;
    while (low < high) {
        const int mid = (low + high + 1) / 2;
        if (measure(candidate(mid), font) <= width)
            low = mid;
        else
            high = mid - 1;
    }
    return candidate(low);
}

QStringList Label::breakLines(
    const QString& text, const std::shared_ptr<const Font>& font, float width, std::int32_t maxLines) const
{
    QStringList lines;
    if (text.isEmpty())
        return lines;
    AttributedRun run;
    run.range = TextRange { 0, int(text.size()) };
    run.attributes.font = font;
    Typesetter typesetter(text, { run });
    const bool truncating = lineBreakMode_ == LineBreakMode::TruncatingHead
        || lineBreakMode_ == LineBreakMode::TruncatingMiddle
        || lineBreakMode_ == LineBreakMode::TruncatingTail;
    int start = 0;
    const int length = int(text.size());
    while (start < length) {
        const bool last = maxLines > 0 && int(lines.size()) == maxLines - 1;
        if (last) {
            // The last line that shows takes the rest of the text, cut to the width by the mode
            // (clipping modes draw the line that breaks there and let the bounds cut it).
            QString rest = text.mid(start);
            const int count = typesetter.suggestLineBreak(start, width);
            if (start + count >= length) {
                lines << withoutTrailingBreaks(rest);
            } else if (truncating) {
                rest.replace(u'\n', u' ');
                rest.replace(u'\r', u' ');
                lines << truncate(withoutTrailingBreaks(rest), font, width);
            } else if (lineBreakMode_ == LineBreakMode::Clip) {
                int end = start;
                while (end < length && !isLineBreak(text.at(end)))
                    ++end;
                lines << text.mid(start, end - start);
            } else {
                lines << withoutTrailingBreaks(text.mid(start, count));
            }
            break;
        }
        int count = typesetter.suggestLineBreak(start, width);
        if (lineBreakMode_ == LineBreakMode::CharWrap) {
            // Fill the line character by character instead of stopping at the last word.
            int end = start + count;
            while (end < length && !isLineBreak(text.at(end))) {
                int next = end + 1;
                if (next < length && text.at(next).isLowSurrogate())
                    ++next;
                if (measure(text.mid(start, next - start), font) > width)
                    break;
                end = next;
            }
            count = std::min(end, length) - start;
        }
        lines << withoutTrailingBreaks(text.mid(start, count));
        start += std::max(1, count);
    }
    return lines;
}

Label::Layout Label::layoutFor(float width, float maxHeight, std::int32_t numberOfLines) const
{
    if (!RunLoop::isMainThread())
        return freshLayoutFor(width, maxHeight, numberOfLines);
    const std::uint32_t registrations = Font::registrationCount();
    for (auto& kept : keptLayouts_) {
        if (kept && kept->width == width && kept->maxHeight == maxHeight
            && kept->numberOfLines == numberOfLines && kept->registrations == registrations) {
            // The one found first stays first; the other is the one replaced next.
            if (&kept != &keptLayouts_[0])
                std::swap(keptLayouts_[0], keptLayouts_[1]);
            return keptLayouts_[0]->layout;
        }
    }
    Layout layout = freshLayoutFor(width, maxHeight, numberOfLines);
    keptLayouts_[1] = std::move(keptLayouts_[0]);
    keptLayouts_[0] = KeptLayout { width, maxHeight, numberOfLines, registrations, layout };
    return layout;
}

Label::Layout Label::freshLayoutFor(float width, float maxHeight, std::int32_t numberOfLines) const
{
    Layout layout;
    layout.font = font_;
    // Without any font (the font table missing) there is nothing to lay out.
    if (text_.isEmpty() || !font_)
        return layout;
    const float lineHeight = font_->lineHeight();
    std::int32_t maxLines = numberOfLines;
    if (maxLines == 0 && maxHeight > 0 && lineHeight > 0 && maxHeight < std::numeric_limits<float>::max() / 2)
        maxLines = std::max(1, int(std::floor(maxHeight / lineHeight + 0.001f)));

    if (maxLines == 1) {
        QString oneLine = text_;
        for (QChar& c : oneLine) {
            if (isLineBreak(c))
                c = u' ';
        }
        oneLine = oneLine.trimmed();
        std::shared_ptr<const Font> font = font_;
        float natural = measure(oneLine, font);
        if (adjustsFontSize_ && natural > width && width > 0) {
            const float full = font_->pointSize();
            const float minimum = std::max(minimumFontSize_, minimumScaleFactor_ * full);
            if (minimum > 0 && minimum < full) {
                float size = std::max(minimum, full * width / natural);
                for (;;) {
                    font = font_->withSize(size);
                    natural = measure(oneLine, font);
                    if (natural <= width || size <= minimum)
                        break;
                    size = std::max(minimum, size - 0.5f);
                }
                layout.font = font;
                layout.shrunk = true;
            }
        }
        QString shown = oneLine;
        if (natural > width && lineBreakMode_ != LineBreakMode::Clip
            && lineBreakMode_ != LineBreakMode::WordWrap && lineBreakMode_ != LineBreakMode::CharWrap)
            shown = truncate(oneLine, font, width);
        layout.lines << shown;
        layout.width = std::min(width, measure(shown, font));
        layout.height = font->lineHeight();
        return layout;
    }

    layout.lines = breakLines(text_, font_, width, maxLines);
    for (const QString& line : layout.lines)
        layout.width = std::max(layout.width, std::min(width, measure(line, font_)));
    layout.height = lineHeight * float(layout.lines.size());
    return layout;
}

Rect Label::textRectForBounds(const Rect& bounds, std::int32_t numberOfLines) const
{
    const Layout layout = layoutFor(bounds.size.width, bounds.size.height, numberOfLines);
    return Rect(bounds.origin.x, bounds.origin.y + (bounds.size.height - layout.height) / 2,
        std::ceil(layout.width), std::ceil(layout.height));
}

Size Label::sizeThatFits(Size size) const
{
    const float width = size.width > 0 ? size.width : std::numeric_limits<float>::max() / 4;
    Layout layout;
    if (numberOfLines_ == 1) {
        QString oneLine = text_;
        for (QChar& c : oneLine) {
            if (isLineBreak(c))
                c = u' ';
        }
        const float natural = measure(oneLine.trimmed(), font_);
        layout.width = std::min(width, natural);
        layout.height = text_.isEmpty() || !font_ ? 0 : font_->lineHeight();
    } else {
        layout = layoutFor(width, 0, numberOfLines_);
    }
    return Size(std::ceil(layout.width), std::ceil(layout.height));
}

QStringList Label::displayedLines() const
{
    const Rect b = bounds();
    return layoutFor(b.size.width, b.size.height, numberOfLines_).lines;
}

float Label::displayedFontSize() const
{
    const Rect b = bounds();
    const auto font = layoutFor(b.size.width, b.size.height, numberOfLines_).font;
    return font ? font->pointSize() : 0;
}

// Drawing ------------------------------------------------------------------------------------------

void Label::drawRect(GraphicsContext& context, const Rect& /*rect*/)
{
    drawTextInRect(context, bounds());
}

bool Label::canDrawDirectly() const
{
    // Plain text is drawn where the label is composed, with no bitmap of its own to fill and blend.
    // A shadow keeps the bitmap, and so does a subclass, whose drawing this one cannot vouch for.
    return !shadowColor_ && typeid(*this) == typeid(Label);
}

void Label::drawTextInRect(GraphicsContext& context, const Rect& rect)
{
    const Layout layout = layoutFor(rect.size.width, rect.size.height, numberOfLines_);
    if (layout.lines.isEmpty() || !layout.font)
        return;
    const auto& font = layout.font;
    float top = rect.midY() - layout.height / 2;
    float firstBaseline = top + font->ascender();
    if (layout.shrunk && baselineAdjustment_ != BaselineAdjustment::AlignCenters) {
        const float fullTop = rect.midY() - font_->lineHeight() / 2;
        firstBaseline = baselineAdjustment_ == BaselineAdjustment::AlignBaselines
            ? fullTop + font_->ascender()
            : fullTop + font->ascender();
    }
    float flush = 0;
    if (alignment_ == TextAlignment::Center)
        flush = 0.5f;
    else if (alignment_ == TextAlignment::Right)
        flush = 1;
    const Color color = currentColor();
    std::vector<PlacedLine> placed;
    float baseline = firstBaseline;
    for (const QString& text : layout.lines) {
        if (!text.isEmpty()) {
            const auto line = lineOf(text, font, color);
            const float x = rect.minX() + line->penOffsetForFlush(flush, rect.size.width);
            if (shadowColor_)
                placed.push_back({ lineOf(text, font, *shadowColor_),
                    Point(x + shadowOffset_.width, baseline + shadowOffset_.height) });
            placed.push_back({ line, Point(x, baseline) });
        }
        baseline += font->lineHeight();
    }
    // The text is kept inside the label's bounds. A clip that would cut nothing is left out, so
    // that the text is drawn along with the rest of the picture rather than on its own.
    const bool clip = !inkStaysInside(context, placed, bounds());
    if (clip) {
        context.save();
        context.clipToRect(bounds());
    }
    for (const PlacedLine& p : placed)
        p.line->draw(context, p.origin);
    if (clip)
        context.restore();
}

} // namespace platform
