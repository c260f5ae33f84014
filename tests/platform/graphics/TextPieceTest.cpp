// Text handed to a sink and drawn later, a band of rows at a time and partly on another thread,
// against the same text drawn at once through the painter.
#include "platform/graphics/TextPiece.h"
#include "platform/graphics/GlyphCache.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextSink.h"
#include "platform/graphics/Typesetter.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <thread>

using namespace platform;

namespace {

class KeepingSink : public TextSink {
public:
    bool addText(std::shared_ptr<const TextPiece> piece) override
    {
        pieces.push_back(std::move(piece));
        return true;
    }
    void drawLeftText() override { ++drawsAsked; }
    std::vector<std::shared_ptr<const TextPiece>> pieces;
    int drawsAsked = 0;
};

std::shared_ptr<const Font> font(const char* name, float size)
{
    return Font::withName(QString::fromLatin1(name), size);
}

struct Case {
    const char* name;
    QString text;
    TextAttributes attributes;
    QTransform userToPixels;
    float opacity = 1;
    // The caller's, set on the painter under its own map, and handed to the bands as a function
    // that sets it or, with `clipAsRects`, as what it is.
    std::optional<TextPiece::ClipRect> clip;
    // Whether glyphs are laid from what each thread learnt of them, rather than by the painter.
    bool laid = true;
    bool clipAsRects = false;
    // Where the line's baseline starts; the baseline falls inside a band, so glyphs cross band
    // edges above and below it.
    Point origin = Point(6, 27);
};

// The image of `line` drawn at each of `origins` into a fresh image, at once or into `sink`.
QImage drawnLines(const std::vector<std::shared_ptr<const TextLine>>& lines,
    const std::vector<Point>& origins, QSize size, const QTransform& userToPixels, float opacity,
    const std::optional<TextPiece::ClipRect>& clip, TextSink* sink)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(qRgba(240, 236, 220, 255));
    QPainter painter(&image);
    if (clip) {
        painter.setTransform(clip->q);
        painter.setClipRect(clip->rect);
    } else if (!sink) {
        // Under a clip text drawn at once is the painter's own, the pixels everything is held to.
        painter.setClipRect(image.rect());
    }
    const auto context = GraphicsContext::createForPainter(painter, userToPixels, opacity);
    context->setTextSink(sink);
    for (std::size_t k = 0; k < origins.size(); ++k)
        lines[k % lines.size()]->draw(*context, origins[k]);
    return image;
}

// The text of two frames, each recorded by its sink and drawn into its image: the painter draws
// the first, and glyphs are laid from the second on.
struct Frame {
    KeepingSink sink;
    QImage image;
};

// Draws the frames in turn, in bands of `rows`, every other band by a thread of its own, and
// answers how many glyph shapes the two threads learnt in doing so (the fewer).
template <typename Clip = TextPiece::Clip>
std::size_t drawInBands(std::vector<Frame*> frames, int rows, const Clip& clip = {})
{
    // What this thread learnt for earlier images is dropped, as the other thread starts with nothing.
    GlyphCache::local().clear();
    const auto bands = [&](int first) {
        const std::size_t before = GlyphCache::local().glyphCount();
        for (Frame* frame : frames) {
            QImage& image = frame->image;
            for (int y = first * rows; y < image.height(); y += 2 * rows)
                TextPiece::drawRows(frame->sink.pieces, image.bits(), image.width(), image.bytesPerLine(),
                    image.format(), y, std::min(y + rows, image.height()) - 1, clip);
        }
        return GlyphCache::local().glyphCount() - before;
    };
    std::size_t learntThere = 0;
    std::thread other([&] { learntThere = bands(1); });
    other.join();
    const std::size_t learntHere = bands(0);
    return std::min(learntHere, learntThere);
}

// GCC 12 at -O3 takes the clean-up of the table of cases below, should making one throw, for a use of
// its fonts' shared pointers before they are set (maybe-uninitialized, an error under -Werror).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
TEST(TextPiece, DrawnInBandsOnAnyThreadGivesThePixelsOfDrawingItAtOnce)
{
    const QString latin = QStringLiteral("Quiet river, gjy fi — Wörld");
    const Case cases[] = {
        { "latin", latin, { .font = font("HelveticaNeue", 16) }, QTransform() },
        { "bold at a fractional place", latin, { .font = font("HelveticaNeue-Bold", 17) },
            QTransform::fromTranslate(0.3, 0.6) },
        { "CJK through a fallback face", QStringLiteral("東京の夜、静かな川 and Latin"),
            { .font = font("HelveticaNeue", 18) }, QTransform() },
        { "colour emoji through a fallback face", QStringLiteral("Morning 😀🎉 swim"),
            { .font = font("HelveticaNeue", 18) }, QTransform() },
        { "underlined, single", latin,
            { .font = font("HelveticaNeue", 15), .underlineStyle = 1, .underlineColor = Color::rgb(0, 0, 1) },
            QTransform() },
        { "double underline at scale 2", latin,
            { .font = font("HelveticaNeue", 15), .color = Color::rgb(0.6f, 0, 0), .underlineStyle = 9 },
            QTransform::fromScale(2, 2) },
        { "at scale 2", latin, { .font = font("HelveticaNeue", 16) },
            QTransform::fromScale(2, 2) * QTransform::fromTranslate(1, 0.5) },
        { "at scale 2.5, translucent", latin,
            { .font = font("HelveticaNeue", 11), .color = Color::rgb(0.7f, 0.1f, 0.2f, 0.45f) },
            QTransform::fromScale(2.5, 2.5) * QTransform::fromTranslate(0.7, 0.2) },
        { "bold CJK at scales 1.5 across and 2 down", QStringLiteral("静かな川、Bold gjy"),
            { .font = font("HelveticaNeue-Bold", 14), .color = Color::rgb(0.2f, 0.5f, 0.1f, 0.8f) },
            QTransform::fromScale(1.5, 2) * QTransform::fromTranslate(0.41, 0.77) },
        { "partly left of the target", latin, { .font = font("HelveticaNeue", 16) },
            QTransform::fromTranslate(-23.61, 0.5) },
        { "translucent colour under a faded context", latin,
            { .font = font("HelveticaNeue", 16), .color = Color::rgb(0.1f, 0.3f, 0.8f, 0.6f) },
            QTransform::fromScale(2, 2), 0.5f, std::nullopt, false },
        { "clipped through the glyphs", latin, { .font = font("HelveticaNeue", 20) },
            QTransform::fromScale(2, 2), 1, TextPiece::ClipRect { QTransform(), QRectF(37, 21, 181, 13) },
            false },
        // Edges at fractions of pixels, half pixels among them, where rounding decides.
        { "clipped by rectangles known as such", latin, { .font = font("HelveticaNeue", 20) },
            QTransform::fromScale(2, 2) * QTransform::fromTranslate(0.25, 0.5), 1,
            TextPiece::ClipRect { QTransform::fromScale(1.5, 2.5), QRectF(20.5, 16.3, 133.33, 4.9) }, true,
            true },
        { "headline glyphs near the largest laid", QStringLiteral("The survey's counts, gjy"),
            { .font = font("HelveticaNeue-Bold", 27) },
            QTransform::fromScale(2, 2) * QTransform::fromTranslate(0.3, 0) },
        // Glyphs this large on the target are filled as outlines, not laid from a glyph cache.
        { "large glyphs with marks above and tails below", QStringLiteral("“Ǻgjy,” Éq"),
            { .font = font("HelveticaNeue-Bold", 30) },
            QTransform::fromScale(2.5, 2.5) * QTransform::fromTranslate(0, 30), 1, std::nullopt, false },
        // Filled from the outlines each thread keeps: places between the painter's 1/64 steps on
        // both sides of zero, a colour it blends, glyphs met again later in the run, a face found
        // as a fallback under a clip, and colour glyphs, which the painter draws from its cache.
        { "large glyphs at places between steps, translucent", QStringLiteral("Wave gjy Wave"),
            { .font = font("HelveticaNeue", 29), .color = Color::rgb(0.1f, 0.4f, 0.7f, 0.55f) },
            QTransform::fromScale(2.5, 2) * QTransform::fromTranslate(-3.3671, 17.0093), 1, std::nullopt,
            false, false, Point(-2.3121f, 26.7951f) },
        { "large glyphs through a fallback face, clipped", QStringLiteral("東京 Tokyo"),
            { .font = font("HelveticaNeue-Bold", 34) }, QTransform::fromScale(2, 2), 1,
            TextPiece::ClipRect { QTransform(), QRectF(30.5, 8.25, 301, 40) }, false },
        { "large colour emoji, which are no outlines", QStringLiteral("Go 😀🎉"),
            { .font = font("HelveticaNeue", 30) }, QTransform::fromScale(2.5, 2.5), 1, std::nullopt, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.attributes.font);
        const Typesetter typesetter(c.text, { { { 0, int(c.text.size()) }, c.attributes } });
        const auto line = typesetter.line(0, int(c.text.size()));
        const std::vector<Point> origin { c.origin };
        const QSize size(520, 140);
        const QImage atOnce = drawnLines({ line }, origin, size, c.userToPixels, c.opacity, c.clip, nullptr);
        Frame first, second;
        for (Frame* frame : { &first, &second })
            frame->image
                = drawnLines({ line }, origin, size, c.userToPixels, c.opacity, c.clip, &frame->sink);
        ASSERT_EQ(second.sink.pieces.size(), 1u);
        EXPECT_EQ(second.image.pixel(10, 20), qRgba(240, 236, 220, 255)) << "nothing drawn before its turn";
        const TextPiece& piece = *second.sink.pieces.front();
        const TextPiece::Clip clip = [&](QPainter& painter) {
            painter.setTransform(c.clip->q);
            painter.setClipRect(c.clip->rect, Qt::IntersectClip);
        };
        // Bands of seven rows, every other one drawn by a thread that makes its own fonts.
        constexpr int kRows = 7;
        const std::size_t learnt = c.clipAsRects
            ? drawInBands({ &first, &second }, kRows, TextPiece::ClipRects { *c.clip })
            : drawInBands({ &first, &second }, kRows, c.clip ? clip : TextPiece::Clip());
        EXPECT_EQ(learnt > 0, c.laid) << "glyphs laid without the painter on both threads";
        EXPECT_EQ(first.image, atOnce);
        EXPECT_EQ(second.image, atOnce);
        const QImage& later = second.image;
        EXPECT_GT(piece.pixelBounds().height(), kRows * 2) << "the text crosses bands";
        QImage blank(atOnce.size(), atOnce.format());
        blank.fill(qRgba(240, 236, 220, 255));
        EXPECT_NE(atOnce, blank) << "text was drawn at all";
        if (qEnvironmentVariableIsSet("TESSARY_UI_RENDER_DIR"))
            later.save(qEnvironmentVariable("TESSARY_UI_RENDER_DIR") + QStringLiteral("/text-piece-")
                + QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('-'))
                + QStringLiteral(".png"));
    }
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// A glyph at each of the 64 steps within a pixel that the painter's places are counted in, half a
// step past each (where cutting and rounding a place differ), at rows a fraction apart, right of
// the target's left edge and across it; in bands of three rows.
TEST(TextPiece, LaidGlyphsTakeThePaintersPlaceAtEveryStepWithinAPixel)
{
    const QString text = QStringLiteral("lo");
    const Typesetter typesetter(text, { { { 0, int(text.size()) }, { .font = font("HelveticaNeue", 13) } } });
    const std::vector<std::shared_ptr<const TextLine>> lines { typesetter.line(0, int(text.size())) };
    for (const float scale : { 1.0f, 2.0f }) {
        SCOPED_TRACE(scale);
        std::vector<Point> origins;
        for (int k = 0; k < 64; ++k) {
            const float across = (k + 0.5f) / 64 / scale, down = 12 + 15 * k + (k % 16) / 16.0f;
            origins.emplace_back(4 / scale + across, down);
            origins.emplace_back(30 / scale + across, down);
            origins.emplace_back(-3 / scale + across, down);
        }
        const QSize size(int(60 * scale), int((15 * 64 + 20) * scale));
        const QTransform userToPixels = QTransform::fromScale(scale, scale);
        const QImage atOnce = drawnLines(lines, origins, size, userToPixels, 1, std::nullopt, nullptr);
        Frame first, second;
        for (Frame* frame : { &first, &second })
            frame->image = drawnLines(lines, origins, size, userToPixels, 1, std::nullopt, &frame->sink);
        EXPECT_GT(drawInBands({ &first, &second }, 3), 0u);
        EXPECT_EQ(second.image, atOnce);
    }
}

// Text drawn at once on an image with nothing in the painter's way lays its glyphs itself.
TEST(TextPiece, DrawnAtOnceOnAnUnclippedImageGivesThePaintersPixels)
{
    const QString text = QStringLiteral("Quiet river, gjy fi — Wörld 東京 😀");
    const std::vector<std::shared_ptr<const TextLine>> lines { Typesetter(text,
        { { { 0, int(text.size()) },
            { .font = font("HelveticaNeue", 15),
                .color = Color::rgb(0.1f, 0.3f, 0.8f, 0.7f) } } }).line(0, int(text.size())) };
    const std::vector<Point> origins { Point(3.3f, 20), Point(-7.6f, 41.4f) };
    const QTransform userToPixels = QTransform::fromScale(1.25, 1.25) * QTransform::fromTranslate(0.1, 0.6);
    const QImage byPainter
        = drawnLines(lines, origins, QSize(420, 70), userToPixels, 1, std::nullopt, nullptr);
    GlyphCache::local().clear();
    // Two frames: the painter draws the first, the second is laid.
    for (const bool laidAfter : { false, true }) {
        SCOPED_TRACE(laidAfter);
        QImage frame(byPainter.size(), byPainter.format());
        frame.fill(qRgba(240, 236, 220, 255));
        const std::size_t before = GlyphCache::local().glyphCount();
        {
            QPainter painter(&frame);
            const auto context = GraphicsContext::createForPainter(painter, userToPixels);
            for (const Point& origin : origins)
                lines.front()->draw(*context, origin);
        }
        EXPECT_EQ(GlyphCache::local().glyphCount() > before, laidAfter);
        EXPECT_EQ(frame, byPainter);
    }
}

// A face at a size in pixels, unhinted.
QFont unhinted(const QString& family, int pixelSize)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Faces of cubic outlines are blended in another light (with their stems darkened) over opaque
// pixels: their text goes to the painter.
TEST(TextPiece, FacesBlendedOtherwiseGiveThePaintersPixels)
{
    const QFont face = unhinted(QStringLiteral("Noto Sans CJK JP"), 15);
    const QRawFont raw = QRawFont::fromFont(face);
    ASSERT_TRUE(raw.isValid());
    const QList<quint32> glyphs = raw.glyphIndexesForString(QStringLiteral("Quiet river"));
    QList<QPointF> positions;
    qreal x = 0;
    for (const QPointF& advance : raw.advancesForGlyphIndexes(glyphs)) {
        positions.append(QPointF(x, 0));
        x += advance.x();
    }
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    const QTransform userToPixels = QTransform::fromTranslate(3.3, 0);
    const QPainter::RenderHints hints = QPainter::Antialiasing | QPainter::TextAntialiasing;
    // Two frames of the same text: the second would be laid.
    TextPiece pieces[2];
    for (TextPiece& piece : pieces) {
        piece.addGlyphs(QPointF(2, 20), run, QColor(20, 40, 60, 200), face);
        ASSERT_TRUE(piece.setDrawing(userToPixels, 1, hints));
    }
    QImage atOnce(160, 30, QImage::Format_ARGB32_Premultiplied);
    atOnce.fill(qRgba(128, 128, 128, 255));
    QImage later = atOnce;
    {
        QPainter painter(&atOnce);
        painter.setClipRect(atOnce.rect());
        painter.setRenderHints(hints);
        painter.setTransform(userToPixels);
        pieces[0].draw(painter);
    }
    for (const TextPiece& piece : pieces) {
        later.fill(qRgba(128, 128, 128, 255));
        piece.drawRows(
            later.bits(), later.width(), later.bytesPerLine(), later.format(), 0, later.height() - 1, {});
        EXPECT_EQ(later, atOnce);
    }
}

// A cache of its own, and a small Latin face to learn in it.
class GlyphCacheTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(raw.isValid()); }
    // The face at scale 1, its glyphs said to reach as far as `reach`.
    GlyphCache::Face* face(const GlyphCache::Reach& reach)
    {
        return cache.face(key, 1, 1, QPainter::TextAntialiasing, reach);
    }

    const QRawFont raw = QRawFont::fromFont(unhinted(QStringLiteral("DejaVu Sans"), 8));
    GlyphCache cache;
    const std::shared_ptr<int> key = std::make_shared<int>(0);
};

// A thread's glyphs are bounded: past the bound, the next face asked for starts afresh.
TEST_F(GlyphCacheTest, DropsWhatItLearntWhenFull)
{
    const GlyphCache::Reach reach { -16, -20, 24, 12 };
    GlyphCache::Face* face = this->face(reach);
    ASSERT_TRUE(face);
    // Three places a glyph is drawn differently at, glyph after glyph, until the cache is full.
    for (quint32 glyph = 1; glyph < 20000 && cache.glyphCount() < GlyphCache::kMaxGlyphs
         && cache.byteCount() < GlyphCache::kMaxBytes;
         ++glyph)
        for (const std::uint64_t text : { 1, 2 })
            ASSERT_NE(cache.learn(*face, raw, { { glyph, 0 }, { glyph, 21 }, { glyph, 42 } }, text),
                GlyphCache::Learnt::never);
    ASSERT_GE(cache.glyphCount(), GlyphCache::kMaxGlyphs);
    ASSERT_TRUE(cache.find(*face, 1, 0));
    face = this->face(reach);
    ASSERT_TRUE(face);
    EXPECT_EQ(cache.glyphCount(), 0u);
    EXPECT_EQ(cache.byteCount(), 0u);
    EXPECT_FALSE(cache.find(*face, 1, 0));
}

// A face that says its glyphs reach far (as a font from content may) is not learnt from images of
// that size: its glyphs go to the painter.
TEST_F(GlyphCacheTest, LeavesFacesOfFarReachingGlyphsToThePainter)
{
    const GlyphCache::Reach reach { -1000000000, -1000000000, 1000000000, 1000000000 };
    GlyphCache::Face* face = this->face(reach);
    ASSERT_TRUE(face);
    const quint32 glyph = raw.glyphIndexesForString(QStringLiteral("a")).value(0);
    ASSERT_NE(glyph, 0u);
    EXPECT_EQ(cache.learn(*face, raw, { { glyph, 0 } }, 1), GlyphCache::Learnt::later);
    EXPECT_EQ(cache.learn(*face, raw, { { glyph, 0 } }, 2), GlyphCache::Learnt::never);
    EXPECT_EQ(cache.glyphCount(), 0u);
    EXPECT_FALSE(this->face(reach));
}

// Only plain state goes to the sink: a clip, shadow or blend of the context's own is drawn at once,
// after what the sink holds, as is everything else the context draws.
TEST(TextPiece, ContextsLeaveOnlyPlainTextToTheSink)
{
    const QString text = QStringLiteral("Quiet river");
    const Typesetter typesetter(text, { { { 0, int(text.size()) }, { .font = font("HelveticaNeue", 16) } } });
    const auto line = typesetter.line(0, int(text.size()));
    QImage image(200, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    QPainter painter(&image);
    const auto context = GraphicsContext::createForPainter(painter, QTransform());
    KeepingSink sink;
    context->setTextSink(&sink);
    const std::pair<const char*, std::function<void()>> states[] = {
        { "plain", [] {} },
        { "clipped",
            [&] {
                context->clipToRect({ 0, 0, 50, 40 });
            } },
        { "shadowed",
            [&] {
                context->setShadow({ 1, 1 }, 2, Color::rgb(0, 0, 0, 0.5f));
            } },
        { "multiplied", [&] { context->setBlendMode(BlendMode::Multiply); } },
    };
    for (const auto& [name, arrange] : states) {
        SCOPED_TRACE(name);
        const std::size_t before = sink.pieces.size();
        const int drawsBefore = sink.drawsAsked;
        context->save();
        arrange();
        line->draw(*context, Point(2, 20));
        context->restore();
        const bool plain = std::string(name) == "plain";
        EXPECT_EQ(sink.pieces.size(), before + (plain ? 1 : 0));
        EXPECT_EQ(sink.drawsAsked, drawsBefore + (plain ? 0 : 1)) << "what the sink holds goes first";
    }
    const int drawsBefore = sink.drawsAsked;
    context->fillRect({ 0, 0, 4, 4 });
    EXPECT_EQ(sink.drawsAsked, drawsBefore + 1);
}

} // namespace
