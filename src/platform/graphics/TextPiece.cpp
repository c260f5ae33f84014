#include "platform/graphics/TextPiece.h"

#include "platform/graphics/GlyphBlend.h"
#include "platform/graphics/GlyphCache.h"

#include "platform/base/RunLoop.h"

#include <QtCore/QHash>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainterPath>
#include <QtGui/QRawFont>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace platform {

struct TextPiece::FontRecipe {
    QStringList families;
    qreal pointSize = -1;
    int pixelSize = -1;
    int weight = QFont::Normal;
    QFont::Style style = QFont::StyleNormal;
    int stretch = 0;
    QFont::HintingPreference hinting = QFont::PreferDefaultHinting;
    QFont::StyleHint styleHint = QFont::AnyStyle;
    QFont::StyleStrategy strategy = QFont::PreferDefault;
    bool fixedPitch = false;
    // Whether the query finds the very face again (not, say, another file of the same family name).
    bool remakes = false;
    // How far any glyph may reach from its origin, in pixels of the font's size (y down).
    qreal up = 0, down = 0, left = 0, right = 0;
    // Whether each glyph's own outline box says which rows it inks: true for outline faces, not for
    // faces of coloured bitmaps or layers.
    bool inkBoxes = false;

    // The rows each glyph inks above and below its origin, with room for what rendering at another
    // size adds (hinting, antialiasing, emboldening), asked of the face once and kept. Called on
    // the thread that laid the text out, with its font.
    struct Ink {
        float top = 0, bottom = -1; // an empty box: the glyph inks nothing
    };
    // The first `count` of a run's glyphs each with its ink, the table locked once for the run.
    template <typename Each>
    void forEachInk(const QRawFont& raw, const QList<quint32>& glyphs, qsizetype count, Each&& each) const
    {
        std::lock_guard lock(inkMutex);
        for (qsizetype k = 0; k < count; ++k)
            each(k, inkOfLocked(raw, glyphs.at(k)));
    }
    Ink inkOfLocked(const QRawFont& raw, quint32 glyph) const
    {
        if (const auto found = ink.find(glyph); found != ink.end())
            return found->second;
        if (ink.size() >= 4096)
            ink.clear();
        const QRectF box = raw.boundingRect(glyph);
        Ink made;
        if (!box.isEmpty()) {
            const qreal margin = 1 + raw.pixelSize() / 16;
            made = { float(box.top() - margin), float(box.bottom() + margin) };
        }
        ink.emplace(glyph, made);
        return made;
    }
    mutable std::mutex inkMutex;
    mutable std::unordered_map<quint32, Ink> ink;

    // The one face of the run's font, asked for as the font it was laid out with asks for its
    // fallbacks: that query finds the same face at the same size with the same rendering.
    QFont font() const
    {
        QFont f;
        f.setFamilies(families);
        if (pointSize > 0)
            f.setPointSizeF(pointSize);
        else if (pixelSize > 0)
            f.setPixelSize(pixelSize);
        f.setWeight(QFont::Weight(weight));
        f.setStyle(style);
        f.setStretch(stretch);
        f.setHintingPreference(hinting);
        f.setStyleHint(styleHint, strategy);
        f.setFixedPitch(fixedPitch);
        return f;
    }
};

namespace {

using Recipe = TextPiece::FontRecipe;

// The bounding box of every glyph of the font from its 'head' table, in font units.
struct HeadBox {
    bool valid = false;
    int unitsPerEm = 0, xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

HeadBox headBoxOf(const QRawFont& raw)
{
    const QByteArray head = raw.fontTable("head");
    if (head.size() < 54)
        return {};
    const auto u16 = [&](int at) { return (uchar(head[at]) << 8) | uchar(head[at + 1]); };
    const auto s16 = [&](int at) { return int(std::int16_t(std::uint16_t(u16(at)))); };
    HeadBox box { true, u16(18), s16(36), s16(38), s16(40), s16(42) };
    box.valid = box.unitsPerEm > 0;
    return box;
}

std::shared_ptr<const Recipe> makeRecipe(const QRawFont& raw, const QFont& laidOutWith)
{
    auto recipe = std::make_shared<Recipe>();
    recipe->families = QStringList { raw.familyName() };
    recipe->pointSize = laidOutWith.pointSizeF();
    recipe->pixelSize = laidOutWith.pixelSize();
    recipe->weight = laidOutWith.weight();
    recipe->style = laidOutWith.style();
    recipe->stretch = laidOutWith.stretch();
    recipe->hinting = laidOutWith.hintingPreference();
    recipe->styleHint = laidOutWith.styleHint();
    recipe->strategy = QFont::StyleStrategy(laidOutWith.styleStrategy() | QFont::NoFontMerging);
    recipe->fixedPitch = laidOutWith.fixedPitch();
    const qreal size = raw.pixelSize();
    const HeadBox box = headBoxOf(raw);
    const qreal scale = box.valid ? size / box.unitsPerEm : 0;
    // Generous: a box that is too large only draws a band more, one too small would lose pixels.
    const qreal margin = size / 4;
    recipe->up = std::max({ box.yMax * scale, raw.ascent(), size }) + margin;
    recipe->down = std::max(-box.yMin * scale, raw.descent()) + margin;
    recipe->left = std::min(box.xMin * scale, 0.0) - margin;
    recipe->right = std::max(box.xMax * scale, size) + margin;
    const bool outlines = !raw.fontTable("glyf").isEmpty() || !raw.fontTable("CFF ").isEmpty()
        || !raw.fontTable("CFF2").isEmpty();
    const bool painted = !raw.fontTable("CBDT").isEmpty() || !raw.fontTable("sbix").isEmpty()
        || !raw.fontTable("COLR").isEmpty() || !raw.fontTable("SVG ").isEmpty();
    recipe->inkBoxes = outlines && !painted;
    // Asked once here, as the other threads will ask: a font that does not come back the same is
    // drawn where it was laid out.
    const QRawFont again = QRawFont::fromFont(recipe->font());
    recipe->remakes = again.isValid() && again.familyName() == raw.familyName()
        && again.styleName() == raw.styleName() && again.pixelSize() == raw.pixelSize()
        && again.weight() == raw.weight() && again.style() == raw.style()
        && again.fontTable("head") == raw.fontTable("head")
        && again.fontTable("maxp") == raw.fontTable("maxp");
    return recipe;
}

// The recipes of the fonts text was handed on in, by font. Made once and never destroyed: the
// keys hold font engines that must not outlive the application's fonts at exit. Text is handed on
// where the compositor draws layers in place, on the main thread only, so the keys are all fonts of
// that thread.
std::shared_ptr<const Recipe> recipeFor(const QRawFont& raw, const QFont& laidOutWith)
{
    struct Recipes {
        std::mutex mutex;
        QHash<QRawFont, std::shared_ptr<const Recipe>> byFont;
    };
    static Recipes* const recipes = new Recipes();
    std::lock_guard lock(recipes->mutex);
    if (const auto found = recipes->byFont.constFind(raw); found != recipes->byFont.constEnd())
        return found.value();
    // Fonts come from content; a full table starts again.
    if (recipes->byFont.size() >= 256)
        recipes->byFont.clear();
    auto recipe = makeRecipe(raw, laidOutWith);
    recipes->byFont.insert(raw, recipe);
    return recipe;
}

// The fonts this thread made from recipes, kept with their engines and glyph caches for the next
// frames. Each thread has its own; the recipe is held so that its address names it.
struct MadeFonts {
    std::unordered_map<const Recipe*, std::pair<std::shared_ptr<const Recipe>, QRawFont>> fonts;

    const QRawFont& fontFor(const std::shared_ptr<const Recipe>& recipe)
    {
        if (const auto found = fonts.find(recipe.get()); found != fonts.end())
            return found->second.second;
        if (fonts.size() >= 64)
            fonts.clear();
        auto& made = fonts[recipe.get()];
        made = { recipe, QRawFont::fromFont(recipe->font()) };
        return made.second;
    }
};

thread_local MadeFonts madeFonts;

// The outlines of glyphs too large for the painter's glyph cache, which it fills as outlines that
// the font engine loads and hints again for every run it draws (and a run is drawn once for each
// band of rows it reaches into). Each thread keeps those it made, by font and glyph, at the origin;
// the recipe is held so that its address names it. A headline's glyphs are few, so a full table
// starts again.
struct KeptOutlines {
    struct Face {
        std::shared_ptr<const TextPiece::FontRecipe> recipe;
        std::unordered_map<quint32, QPainterPath> glyphs;
    };
    std::unordered_map<const TextPiece::FontRecipe*, Face> faces;
    std::size_t count = 0;

    const QPainterPath& of(
        const std::shared_ptr<const TextPiece::FontRecipe>& recipe, const QRawFont& font, quint32 glyph)
    {
        if (const auto face = faces.find(recipe.get()); face != faces.end())
            if (const auto outline = face->second.glyphs.find(glyph); outline != face->second.glyphs.end())
                return outline->second;
        if (count >= 1024) {
            faces.clear();
            count = 0;
        }
        Face& face = faces.try_emplace(recipe.get(), Face { recipe, {} }).first->second;
        ++count;
        return face.glyphs.emplace(glyph, font.pathForGlyph(glyph)).first->second;
    }
};

thread_local KeptOutlines keptOutlines;

// The largest glyph the painter draws from its glyph cache, in device pixels (64, or the size its
// environment sets): past it, it fills outlines.
qreal largestCachedGlyph()
{
    static const qreal largest = [] {
        const int set = qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE");
        return qreal(set ? set : 64);
    }();
    return largest;
}

} // namespace

TextPiece::TextPiece()
    : recordedOn_(std::this_thread::get_id())
{
    static std::atomic<std::uint64_t> made { 0 };
    number_ = ++made;
}

void TextPiece::addGlyphs(
    const QPointF& at, const QGlyphRun& run, const QColor& color, const QFont& laidOutWith)
{
    Item item;
    item.color = color;
    item.at = at;
    item.glyphs = run;
    item.indexes = run.glyphIndexes();
    item.positions = run.positions();
    item.flags = run.flags();
    // The recipe for the font is made only if the piece is handed on.
    item.laidOutWith = laidOutWith;
    items_.push_back(std::move(item));
}

void TextPiece::addBar(const QRectF& bar, const QColor& color)
{
    Item item;
    item.bar = true;
    item.color = color;
    item.rect = bar;
    items_.push_back(std::move(item));
}

void TextPiece::draw(QPainter& painter) const
{
    // Glyphs are laid without the painter where it draws on a plain image at full opacity under an
    // upright map, with no clip: then all it draws is known here. On the thread that laid the text
    // out (the main one), with its own fonts.
    std::optional<Pixels> target;
    const QTransform userToPixels = painter.deviceTransform();
    const QPainter::RenderHints hints = painter.renderHints();
    if (painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster && painter.device()
        && painter.device()->devType() == QInternal::Image && !painter.hasClipping() && painter.opacity() == 1
        && painter.compositionMode() == QPainter::CompositionMode_SourceOver
        && userToPixels == painter.worldTransform() && userToPixels.type() <= QTransform::TxScale
        && userToPixels.m11() > 0 && userToPixels.m22() > 0 && hints.testFlag(QPainter::TextAntialiasing)
        && !hints.testFlag(QPainter::VerticalSubpixelPositioning) && std::this_thread::get_id() == recordedOn_
        && RunLoop::isMainThreadOrNone()) {
        auto* image = static_cast<QImage*>(painter.device());
        // Its memory is the painter's only while nothing else shares it.
        if (image->format() == QImage::Format_ARGB32_Premultiplied && image->devicePixelRatio() == 1
            && image->isDetached())
            target = Pixels { image->bits(), image->bytesPerLine(), image->rect() };
    }
    for (const Item& item : items_) {
        if (item.bar) {
            painter.fillRect(item.rect, item.color);
            continue;
        }
        painter.setPen(item.color);
        if (target
            && layGlyphs(item, item.recipe ? item.recipe : recipeFor(item.glyphs.rawFont(), item.laidOutWith),
                *target, userToPixels, hints, true))
            continue;
        painter.drawGlyphRun(item.at, item.glyphs);
    }
}

bool TextPiece::setDrawing(const QTransform& userToPixels, qreal opacity, QPainter::RenderHints hints)
{
    bool remakes = true;
    userToPixels_ = userToPixels;
    opacity_ = opacity;
    hints_ = hints;
    // The painter lays glyphs from its cache in one plain blend only at full opacity, under a map
    // that keeps them upright, and with vertical places rounded to whole rows.
    laysGlyphs_ = opacity == 1 && userToPixels.type() <= QTransform::TxScale && userToPixels.m11() > 0
        && userToPixels.m22() > 0 && hints.testFlag(QPainter::TextAntialiasing)
        && !hints.testFlag(QPainter::VerticalSubpixelPositioning);
    bounds_ = QRect();
    for (Item& item : items_) {
        QRectF box = item.rect;
        if (!item.bar) {
            item.recipe = recipeFor(item.glyphs.rawFont(), item.laidOutWith);
            item.laidOutWith = QFont();
            remakes = remakes && item.recipe->remakes;
            const Recipe& recipe = *item.recipe;
            qreal minX = 0, maxX = 0, minY = 0, maxY = 0;
            for (qsizetype k = 0; k < item.positions.size(); ++k) {
                const QPointF& p = item.positions.at(k);
                minX = k == 0 ? p.x() : std::min(minX, p.x());
                maxX = k == 0 ? p.x() : std::max(maxX, p.x());
                minY = k == 0 ? p.y() : std::min(minY, p.y());
                maxY = k == 0 ? p.y() : std::max(maxY, p.y());
            }
            qreal top = minY - recipe.up, bottom = maxY + recipe.down;
            // A band draws every glyph of each run that may reach into it, so a box that is only
            // as tall as the glyphs' ink is drawn by fewer bands.
            if (recipe.inkBoxes) {
                const QRawFont raw = item.glyphs.rawFont();
                top = std::numeric_limits<qreal>::max();
                bottom = std::numeric_limits<qreal>::lowest();
                recipe.forEachInk(
                    raw, item.indexes, item.positions.size(), [&](qsizetype k, const Recipe::Ink& ink) {
                        if (ink.bottom < ink.top)
                            return;
                        top = std::min(top, item.positions.at(k).y() + ink.top);
                        bottom = std::max(bottom, item.positions.at(k).y() + ink.bottom);
                    });
                if (bottom < top) {
                    // Nothing inked (spaces): no rows to draw.
                    item.top = 0;
                    item.bottom = -1;
                    continue;
                }
            }
            box = QRectF(QPointF(item.at.x() + minX + recipe.left, item.at.y() + top),
                QPointF(item.at.x() + maxX + recipe.right, item.at.y() + bottom));
        }
        const QRect pixels = userToPixels.mapRect(box).toAlignedRect().adjusted(-2, -2, 2, 2);
        item.top = pixels.top();
        item.bottom = pixels.bottom();
        bounds_ = bounds_.united(pixels);
    }
    return remakes;
}

QGlyphRun TextPiece::glyphsOn(const Item& item, bool recordingThread) const
{
    if (recordingThread || !item.recipe)
        return item.glyphs;
    QGlyphRun glyphs;
    glyphs.setRawFont(madeFonts.fontFor(item.recipe));
    glyphs.setGlyphIndexes(item.indexes);
    glyphs.setPositions(item.positions);
    glyphs.setFlags(item.flags);
    return glyphs;
}

namespace {

// The pixels the painter keeps for a clip rectangle set under `q`, a map that keeps it upright:
// the rectangle as it hands it on, by its corners each rounded to the nearest pixel.
QRect pixelsKeptBy(const TextPiece::ClipRect& clip)
{
    const QRectF& rect = clip.rect;
    const qreal right = rect.x() + rect.width(), bottom = rect.y() + rect.height();
    const QRectF handed(rect.x(), rect.y(), right - rect.x(), bottom - rect.y());
    const QPoint p1 = clip.q.map(handed.topLeft()).toPoint(), p2 = clip.q.map(handed.bottomRight()).toPoint();
    if (p1.x() == p2.x() || p1.y() == p2.y())
        return QRect();
    return QRect::span(p1, p2).adjusted(0, 0, -1, -1);
}

} // namespace

// Rows [y0, y1] of a target image under a clip, as one band draws them, with a painter made only
// when something is drawn with it.
struct TextPiece::Band {
    Band(uchar* bits, int width, qsizetype bytesPerLine, QImage::Format format, int y0, int y1,
        const Clip* clip, const ClipRects* rects)
        : bits(bits)
        , width(width)
        , bytesPerLine(bytesPerLine)
        , format(format)
        , y0(y0)
        , y1(y1)
        , kept(0, y0, width, y1 - y0 + 1)
        , clip_(clip && *clip ? clip : nullptr)
        , rects_(rects)
    {
        // Where the clip keeps a rectangle of pixels that is known here, glyphs can be laid in it.
        keptKnown = !clip_;
        if (rects_)
            for (const ClipRect& r : *rects_) {
                keptKnown = keptKnown && r.q.type() <= QTransform::TxScale;
                kept &= pixelsKeptBy(r);
            }
    }

    uchar* bits;
    int width;
    qsizetype bytesPerLine;
    QImage::Format format;
    int y0, y1;
    QRect kept;
    bool keptKnown = false;

    bool laysGlyphs() const { return keptKnown && format == QImage::Format_ARGB32_Premultiplied; }
    Pixels pixels() const { return { bits, bytesPerLine, kept }; }

    QPainter& painterFor(const TextPiece& piece)
    {
        if (!painter_) {
            // Over an image of its own on the target's memory (a painter per paint device, a device
            // per thread). It starts at the target's first row, so that glyphs filled as outlines
            // land on the same coordinates, and get the same edges, as drawn at once.
            image_ = QImage(bits, width, y1 + 1, bytesPerLine, format);
            painter_.emplace(&image_);
            painter_->setClipRect(QRect(0, y0, width, y1 - y0 + 1));
            if (clip_)
                (*clip_)(*painter_);
            if (rects_)
                for (const ClipRect& r : *rects_) {
                    painter_->setTransform(r.q);
                    painter_->setClipRect(r.rect, Qt::IntersectClip);
                }
        }
        if (setUpFor_ != &piece) {
            constexpr QPainter::RenderHints every = QPainter::Antialiasing | QPainter::TextAntialiasing
                | QPainter::SmoothPixmapTransform | QPainter::VerticalSubpixelPositioning
                | QPainter::LosslessImageRendering | QPainter::NonCosmeticBrushPatterns;
            painter_->setRenderHints(every, false);
            painter_->setRenderHints(piece.hints_, true);
            painter_->setOpacity(piece.opacity_);
            painter_->setTransform(piece.userToPixels_);
            setUpFor_ = &piece;
        }
        return *painter_;
    }

private:
    const Clip* clip_;
    const ClipRects* rects_;
    QImage image_;
    std::optional<QPainter> painter_;
    const TextPiece* setUpFor_ = nullptr;
};

void TextPiece::drawRows(uchar* bits, int width, qsizetype bytesPerLine, QImage::Format format, int y0,
    int y1, const Clip& clip) const
{
    if (y1 < y0 || width <= 0)
        return;
    Band band { bits, width, bytesPerLine, format, y0, y1, &clip, nullptr };
    drawItems(band);
}

void TextPiece::drawRows(const std::vector<std::shared_ptr<const TextPiece>>& pieces, uchar* bits, int width,
    qsizetype bytesPerLine, QImage::Format format, int y0, int y1, const Clip& clip)
{
    if (y1 < y0 || width <= 0)
        return;
    Band band { bits, width, bytesPerLine, format, y0, y1, &clip, nullptr };
    drawItems(pieces, band);
}

void TextPiece::drawRows(const std::vector<std::shared_ptr<const TextPiece>>& pieces, uchar* bits, int width,
    qsizetype bytesPerLine, QImage::Format format, int y0, int y1, const ClipRects& clip)
{
    if (y1 < y0 || width <= 0)
        return;
    Band band { bits, width, bytesPerLine, format, y0, y1, nullptr, &clip };
    drawItems(pieces, band);
}

void TextPiece::drawItems(const std::vector<std::shared_ptr<const TextPiece>>& pieces, Band& band)
{
    for (const auto& piece : pieces)
        if (piece->bounds_.bottom() >= band.y0 && piece->bounds_.top() <= band.y1)
            piece->drawItems(band);
}

void TextPiece::drawItems(Band& band) const
{
    const bool recordingThread = std::this_thread::get_id() == recordedOn_;
    for (const Item& item : items_) {
        if (item.bottom < band.y0 || item.top > band.y1)
            continue;
        if (item.bar) {
            band.painterFor(*this).fillRect(item.rect, item.color);
            continue;
        }
        if (laysGlyphs_ && band.laysGlyphs()
            && layGlyphs(item, item.recipe, band.pixels(), userToPixels_, hints_, recordingThread))
            continue;
        QPainter& painter = band.painterFor(*this);
        painter.setPen(item.color);
        if (fillOutlines(painter, item, recordingThread))
            continue;
        painter.drawGlyphRun(item.at, glyphsOn(item, recordingThread));
    }
}

bool TextPiece::fillOutlines(QPainter& painter, const Item& item, bool recordingThread) const
{
    const auto& recipe = item.recipe;
    if (!recipe || !recipe->inkBoxes || item.indexes.size() != item.positions.size()
        || (item.flags & (QGlyphRun::Overline | QGlyphRun::Underline | QGlyphRun::StrikeOut)))
        return false;
    const QTransform& map = painter.combinedTransform();
    if (!map.isAffine())
        return false;
    const QRawFont font = recordingThread ? item.glyphs.rawFont() : madeFonts.fontFor(recipe);
    const qreal largest = largestCachedGlyph();
    if (!font.isValid()
        || font.pixelSize() * font.pixelSize() * std::abs(map.determinant()) <= largest * largest)
        return false;
    // The path the painter makes of the run: each outline where the glyph's place falls, that place
    // cut toward zero to 1/64 of a unit, all filled at once with nonzero winding.
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (qsizetype k = 0; k < item.indexes.size(); ++k) {
        const QPointF at = item.at + item.positions.at(k);
        constexpr qreal kFar = 1 << 24;
        if (!(std::abs(at.x()) < kFar && std::abs(at.y()) < kFar))
            return false;
        const QPointF cut(qreal(int(at.x() * 64)) / 64, qreal(int(at.y() * 64)) / 64);
        path.addPath(keptOutlines.of(recipe, font, item.indexes.at(k)).translated(cut));
    }
    if (path.isEmpty())
        return true;
    // The painter fills text outlines smoothed when its text is, whatever its shapes' setting.
    const bool smoothed = painter.testRenderHint(QPainter::Antialiasing);
    const bool smooth
        = painter.testRenderHint(QPainter::TextAntialiasing) && !(recipe->strategy & QFont::NoAntialias);
    if (smooth && !smoothed)
        painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(path, item.color);
    if (smooth && !smoothed)
        painter.setRenderHint(QPainter::Antialiasing, false);
    return true;
}

namespace {

// Glyphs up to this size in device pixels are laid as the painter lays them from its glyph cache
// (never past the cache's own 64 px, whatever the environment sets).
qreal largestLaidGlyph()
{
    const qreal cached = largestCachedGlyph();
    return (cached > 0 ? std::min(cached, qreal(64)) : qreal(64)) * 0.875;
}

} // namespace

bool TextPiece::layGlyphs(const Item& item, const std::shared_ptr<const FontRecipe>& recipe,
    const Pixels& target, const QTransform& userToPixels, QPainter::RenderHints hints,
    bool recordingThread) const
{
    if (!recipe || !recipe->inkBoxes || (recipe->strategy & QFont::NoAntialias)
        || item.indexes.size() != item.positions.size() || item.color.spec() != QColor::Rgb
        || (item.flags & (QGlyphRun::Overline | QGlyphRun::Underline | QGlyphRun::StrikeOut)))
        return false;
    const qreal sx = userToPixels.m11(), sy = userToPixels.m22();
    const QRawFont font = recordingThread ? item.glyphs.rawFont() : madeFonts.fontFor(recipe);
    if (!font.isValid() || font.pixelSize() * std::max(sx, sy) > largestLaidGlyph())
        return false;
    const GlyphCache::Reach reach { int(std::floor(recipe->left * sx)) - 2,
        -int(std::ceil(recipe->up * sy)) - 2, int(std::ceil(recipe->right * sx)) + 2,
        int(std::ceil(recipe->down * sy)) + 2 };
    GlyphCache& cache = GlyphCache::local();
    GlyphCache::Face* face = cache.face(recipe, sx, sy, hints, reach);
    if (!face)
        return false;
    thread_local std::vector<GlyphCache::Wanted> wanted;
    thread_local std::vector<std::pair<int, int>> pixels;
    wanted.clear();
    pixels.clear();
    for (qsizetype k = 0; k < item.positions.size(); ++k) {
        // Where the painter puts the glyph: its device place in 1/64 px, cut toward zero, in the
        // pixel column that place falls in and the row nearest it.
        const QPointF p = userToPixels.map(item.at + item.positions.at(k));
        constexpr qreal kFar = 1 << 24;
        if (!(std::abs(p.x()) < kFar && std::abs(p.y()) < kFar))
            return false;
        const int fx = int(p.x() * 64), fy = int(p.y() * 64);
        const int x = fx >> 6, y = (fy + 32) >> 6;
        if (y + reach.down < target.kept.top() || y + reach.up > target.kept.bottom())
            continue;
        wanted.push_back({ item.indexes.at(k), fx & 63 });
        pixels.emplace_back(x, y);
    }
    if (cache.learn(*face, font, wanted, number_) != GlyphCache::Learnt::ready)
        return false;
    const std::uint32_t colour = cache.pixelOf(item.color);
    for (std::size_t k = 0; k < wanted.size(); ++k) {
        const GlyphCache::Coverage* coverage = cache.find(*face, wanted[k].glyph, wanted[k].fraction);
        if (!coverage || !coverage->bits)
            continue;
        const int left = pixels[k].first + coverage->left, top = pixels[k].second + coverage->top;
        const int x0 = std::max(left, target.kept.left()),
                  x1 = std::min(left + coverage->width, target.kept.right() + 1);
        const int y0 = std::max(top, target.kept.top()),
                  y1 = std::min(top + coverage->height - 1, target.kept.bottom());
        if (x1 <= x0)
            continue;
        if (y1 >= y0)
            blendGlyph(reinterpret_cast<std::uint32_t*>(target.bits + y0 * target.bytesPerLine) + x0,
                target.bytesPerLine / qsizetype(sizeof(std::uint32_t)),
                coverage->bits.get() + std::size_t(y0 - top) * coverage->width + (x0 - left), coverage->width,
                x1 - x0, y1 - y0 + 1, colour);
    }
    return true;
}

} // namespace platform
