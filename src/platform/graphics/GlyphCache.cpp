#include "platform/graphics/GlyphCache.h"

#include "platform/graphics/GlyphBlend.h"

#include <QtGui/QGlyphRun>
#include <QtGui/QImage>

#include <algorithm>
#include <cstring>

namespace platform {

struct GlyphCache::Face {
    std::shared_ptr<const void> key;
    qreal sx = 1, sy = 1;
    QPainter::RenderHints hints;
    Reach reach;
    bool usable = true;
    // Whether a glyph has been drawn by both over opaque and translucent pixels, the same.
    bool checked = false;
    struct Glyph {
        std::array<std::int8_t, 64> at; // index in `kinds` by fraction; -1 not learnt
        std::vector<Coverage> kinds; // a glyph takes only a few shapes across its places
        // By fraction, a mark of the text that first drew the glyph there, 0 for none yet.
        std::array<std::uint16_t, 64> firstDrawnBy {};
    };
    std::unordered_map<quint32, Glyph> glyphs;
    // Its share of the cache's counts.
    std::size_t glyphCount = 0, byteCount = 0;
};

namespace {

constexpr QPainter::RenderHints kEveryHint = QPainter::Antialiasing | QPainter::TextAntialiasing
    | QPainter::SmoothPixmapTransform | QPainter::VerticalSubpixelPositioning
    | QPainter::LosslessImageRendering | QPainter::NonCosmeticBrushPatterns;

constexpr int kNotLearnt = -1;
constexpr int kLearning = -2;

// Where glyph `k` of a learning image lies: cells side by side, the glyph's pixel inside each.
struct Cells {
    int width = 0, height = 0, columns = 1;
    int originX = 0, originY = 0; // the glyph's pixel within its cell

    explicit Cells(const GlyphCache::Reach& reach, int count)
    {
        // A clear pixel all round: a glyph that reaches the cell's edge is not known to end there.
        width = reach.right - reach.left + 3;
        height = reach.down - reach.up + 3;
        originX = 1 - reach.left;
        originY = 1 - reach.up;
        columns = std::clamp(2048 / width, 1, std::max(count, 1));
    }
    int x(int k) const { return (k % columns) * width; }
    int y(int k) const { return (k / columns) * height; }
    QSize imageSize(int count) const
    {
        return { columns * width, ((count + columns - 1) / columns) * height };
    }
};

void setUp(QPainter& painter, QPainter::RenderHints hints)
{
    painter.setRenderHints(kEveryHint, false);
    painter.setRenderHints(hints, true);
}

// The glyph with its pixel at (x, y) plus `fraction`/64 px across, as text at that device
// place is drawn.
void drawGlyph(
    QPainter& painter, QGlyphRun& run, quint32 glyph, qreal sx, qreal sy, int x, int y, int fraction)
{
    painter.setTransform(QTransform(sx, 0, 0, sy, x + fraction / 64.0, y));
    run.setGlyphIndexes({ glyph });
    painter.drawGlyphRun(QPointF(0, 0), run);
}

bool sameCoverage(const GlyphCache::Coverage& a, const GlyphCache::Coverage& b)
{
    if (a.left != b.left || a.top != b.top || a.width != b.width || a.height != b.height)
        return false;
    if (!a.bits || !b.bits)
        return !a.bits && !b.bits;
    return std::memcmp(a.bits.get(), b.bits.get(), std::size_t(a.width) * a.height) == 0;
}

void blend(QImage& image, const GlyphCache::Coverage& coverage, int x, int y, std::uint32_t colour)
{
    if (coverage.height > 0)
        blendGlyph(reinterpret_cast<std::uint32_t*>(image.scanLine(y + coverage.top)) + x + coverage.left,
            image.bytesPerLine() / qsizetype(sizeof(std::uint32_t)), coverage.bits.get(), coverage.width,
            coverage.width, coverage.height, colour);
}

} // namespace

GlyphCache& GlyphCache::local()
{
    thread_local GlyphCache cache;
    return cache;
}

GlyphCache::GlyphCache() = default;
GlyphCache::~GlyphCache() = default;

void GlyphCache::clear()
{
    faces_.clear();
    glyphs_ = 0;
    bytes_ = 0;
}

GlyphCache::Face* GlyphCache::face(const std::shared_ptr<const void>& key, qreal sx, qreal sy,
    QPainter::RenderHints hints, const Reach& reach)
{
    if (glyphs_ >= kMaxGlyphs || bytes_ >= kMaxBytes || faces_.size() >= kMaxFaces)
        clear();
    for (const auto& face : faces_)
        if (face->key == key && face->sx == sx && face->sy == sy && face->hints == hints)
            return face->usable ? face.get() : nullptr;
    auto made = std::make_unique<Face>();
    made->key = key;
    made->sx = sx;
    made->sy = sy;
    made->hints = hints;
    made->reach = reach;
    faces_.push_back(std::move(made));
    return faces_.back().get();
}

const GlyphCache::Reach& GlyphCache::reachOf(const Face& face) const
{
    return face.reach;
}

const GlyphCache::Coverage* GlyphCache::find(const Face& face, quint32 glyph, int fraction) const
{
    const auto found = face.glyphs.find(glyph);
    if (found == face.glyphs.end())
        return nullptr;
    const int at = found->second.at[std::size_t(fraction)];
    return at >= 0 ? &found->second.kinds[std::size_t(at)] : nullptr;
}

GlyphCache::Learnt GlyphCache::learn(
    Face& face, const QRawFont& font, const std::vector<Wanted>& wanted, std::uint64_t text)
{
    if (!face.usable)
        return Learnt::never;
    // Texts that follow each other have different marks; two that share one only wait a frame more.
    const auto mark = std::uint16_t(text % 0xffff + 1);
    std::vector<Wanted> missing;
    bool later = false;
    for (const Wanted& w : wanted) {
        auto [found, added] = face.glyphs.try_emplace(w.glyph);
        Face::Glyph& glyph = found->second;
        if (added) {
            glyph.at.fill(kNotLearnt);
            face.byteCount += sizeof(Face::Glyph) + 32;
            bytes_ += sizeof(Face::Glyph) + 32;
        }
        const auto fraction = std::size_t(w.fraction);
        if (glyph.at[fraction] != kNotLearnt)
            continue;
        std::uint16_t& drawnBy = glyph.firstDrawnBy[fraction];
        if (drawnBy == 0 || drawnBy == mark) {
            drawnBy = mark;
            later = true;
            continue;
        }
        glyph.at[fraction] = kLearning;
        missing.push_back(w);
    }
    if (!missing.empty()) {
        bool ok = learnNow(face, font, missing);
        for (std::size_t k = 0; ok && !face.checked && k < missing.size(); ++k) {
            const Coverage* coverage = find(face, missing[k].glyph, missing[k].fraction);
            if (coverage && coverage->bits)
                ok = drawsAsThePainter(face, font, missing[k].glyph);
        }
        if (!ok) {
            face.usable = false;
            face.glyphs.clear();
            glyphs_ -= face.glyphCount;
            bytes_ -= face.byteCount;
            face.glyphCount = face.byteCount = 0;
            return Learnt::never;
        }
    }
    return later ? Learnt::later : Learnt::ready;
}

bool GlyphCache::learnNow(Face& face, const QRawFont& font, const std::vector<Wanted>& wanted)
{
    const Cells cells(face.reach, int(wanted.size()));
    // A face's reach is what its font says of its glyphs, which a font from content may put
    // anywhere: glyphs whose cell would not fit in a learning image are left to the painter.
    if (cells.width > 2048 || cells.height > 1024)
        return false;
    // A learning image at most about 2048 × 512 pixels: more glyphs are learnt in turns.
    const int perImage = cells.columns * std::max(1, 512 / cells.height);
    for (std::size_t first = 0; first < wanted.size(); first += std::size_t(perImage)) {
        const int count = int(std::min(wanted.size() - first, std::size_t(perImage)));
        QImage image(cells.imageSize(count), QImage::Format_ARGB32_Premultiplied);
        image.fill(0);
        {
            QPainter painter(&image);
            setUp(painter, face.hints);
            painter.setPen(QColor(255, 255, 255));
            QGlyphRun run;
            run.setRawFont(font);
            run.setPositions({ QPointF(0, 0) });
            for (int k = 0; k < count; ++k) {
                const Wanted& w = wanted[first + std::size_t(k)];
                drawGlyph(painter, run, w.glyph, face.sx, face.sy, cells.x(k) + cells.originX,
                    cells.y(k) + cells.originY, w.fraction);
            }
        }
        for (int k = 0; k < count; ++k) {
            const Wanted& w = wanted[first + std::size_t(k)];
            const int x0 = cells.x(k), y0 = cells.y(k);
            int left = cells.width, right = -1, top = cells.height, bottom = -1;
            for (int y = 0; y < cells.height; ++y) {
                const auto* line = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y0 + y)) + x0;
                // Drawn in white on clear pixels, a pixel is inked exactly where it is not zero;
                // most rows of a cell are not.
                std::uint32_t any = 0;
                for (int x = 0; x < cells.width; ++x)
                    any |= line[x];
                if (!any)
                    continue;
                int first = 0, last = cells.width - 1;
                while (!line[first])
                    ++first;
                while (!line[last])
                    --last;
                left = std::min(left, first);
                right = std::max(right, last);
                top = std::min(top, y);
                bottom = y;
            }
            Coverage made;
            if (right >= 0) {
                if (left == 0 || top == 0 || right == cells.width - 1 || bottom == cells.height - 1)
                    return false;
                made.left = left - cells.originX;
                made.top = top - cells.originY;
                made.width = right - left + 1;
                made.height = bottom - top + 1;
                made.bits = std::make_unique<std::uint8_t[]>(std::size_t(made.width) * made.height);
                for (int y = 0; y < made.height; ++y) {
                    const auto* line
                        = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y0 + top + y)) + x0
                        + left;
                    for (int x = 0; x < made.width; ++x)
                        made.bits[std::size_t(y) * made.width + x] = std::uint8_t(line[x] >> 24);
                }
            }
            Face::Glyph& glyph = face.glyphs[w.glyph];
            std::size_t kind = 0;
            while (kind < glyph.kinds.size() && !sameCoverage(glyph.kinds[kind], made))
                ++kind;
            if (kind == glyph.kinds.size()) {
                if (kind >= 64)
                    return false;
                const std::size_t bytes = sizeof(Coverage) + std::size_t(made.width) * made.height;
                face.byteCount += bytes;
                bytes_ += bytes;
                glyph.kinds.push_back(std::move(made));
                ++face.glyphCount;
                ++glyphs_;
            }
            glyph.at[std::size_t(w.fraction)] = std::int8_t(kind);
        }
    }
    return true;
}

// Some builds blend text in another light (gamma-corrected) over opaque pixels, which coverage
// learnt over clear ones cannot give: a glyph is drawn both ways over an opaque grey and a
// translucent one, in an opaque and a translucent colour, and must come out the same.
bool GlyphCache::drawsAsThePainter(Face& face, const QRawFont& font, quint32 glyph)
{
    constexpr int kFraction = 17;
    if (!learnNow(face, font, { { glyph, kFraction } }))
        return false;
    const Coverage* coverage = find(face, glyph, kFraction);
    if (!coverage || !coverage->bits)
        return true;
    const std::uint32_t backgrounds[] = { 0xff808080u, 0x80404040u };
    const QColor colours[] = { QColor(32, 48, 64), QColor(200, 40, 90, 150) };
    const Cells cells(face.reach, 4);
    QImage byPainter(cells.imageSize(4), QImage::Format_ARGB32_Premultiplied);
    for (int k = 0; k < 4; ++k)
        for (int y = 0; y < cells.height; ++y)
            std::fill_n(reinterpret_cast<std::uint32_t*>(byPainter.scanLine(cells.y(k) + y)) + cells.x(k),
                cells.width, backgrounds[k / 2]);
    QImage byUs = byPainter.copy();
    {
        QPainter painter(&byPainter);
        setUp(painter, face.hints);
        QGlyphRun run;
        run.setRawFont(font);
        run.setPositions({ QPointF(0, 0) });
        for (int k = 0; k < 4; ++k) {
            painter.setPen(colours[k % 2]);
            drawGlyph(painter, run, glyph, face.sx, face.sy, cells.x(k) + cells.originX,
                cells.y(k) + cells.originY, kFraction);
        }
    }
    for (int k = 0; k < 4; ++k)
        blend(
            byUs, *coverage, cells.x(k) + cells.originX, cells.y(k) + cells.originY, pixelOf(colours[k % 2]));
    face.checked = true;
    return byUs == byPainter;
}

std::uint32_t GlyphCache::pixelOf(const QColor& color)
{
    const quint64 key = color.rgba64();
    if (const auto found = pixels_.find(key); found != pixels_.end())
        return found->second;
    if (pixels_.size() >= 256)
        pixels_.clear();
    // The painter's own conversion: a solid fill over a clear pixel leaves the colour as it lays it.
    QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
    pixel.fill(0);
    {
        QPainter painter(&pixel);
        painter.fillRect(QRectF(0, 0, 1, 1), color);
    }
    const std::uint32_t made = reinterpret_cast<const std::uint32_t*>(pixel.constScanLine(0))[0];
    pixels_.emplace(key, made);
    return made;
}

} // namespace platform
