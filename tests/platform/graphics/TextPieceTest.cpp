// Text handed to a sink and drawn later, a band of rows at a time and partly on another thread,
// against the same text drawn at once through the painter.
#include "platform/graphics/TextPiece.h"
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
    std::optional<QRect> clip; // in pixels, the caller's
};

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
        { "translucent colour under a faded context", latin,
            { .font = font("HelveticaNeue", 16), .color = Color::rgb(0.1f, 0.3f, 0.8f, 0.6f) },
            QTransform::fromScale(2, 2), 0.5f },
        { "clipped through the glyphs", latin, { .font = font("HelveticaNeue", 20) },
            QTransform::fromScale(2, 2), 1, QRect(37, 21, 181, 13) },
        // Glyphs this large on the target are filled as outlines, not laid from a glyph cache.
        { "large glyphs with marks above and tails below", QStringLiteral("“Ǻgjy,” Éq"),
            { .font = font("HelveticaNeue-Bold", 30) },
            QTransform::fromScale(2.5, 2.5) * QTransform::fromTranslate(0, 30) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.attributes.font);
        const Typesetter typesetter(c.text, { { { 0, int(c.text.size()) }, c.attributes } });
        const auto line = typesetter.line(0, int(c.text.size()));
        // The baseline falls inside a band, so glyphs cross band edges above and below it.
        const Point origin(6, 27);
        const auto drawn = [&](TextSink* sink) {
            QImage image(520, 140, QImage::Format_ARGB32_Premultiplied);
            image.fill(qRgba(240, 236, 220, 255));
            {
                QPainter painter(&image);
                if (c.clip)
                    painter.setClipRect(*c.clip);
                const auto context = GraphicsContext::createForPainter(painter, c.userToPixels, c.opacity);
                context->setTextSink(sink);
                line->draw(*context, origin);
            }
            return image;
        };
        const QImage atOnce = drawn(nullptr);
        KeepingSink sink;
        QImage later = drawn(&sink);
        ASSERT_EQ(sink.pieces.size(), 1u);
        EXPECT_EQ(later.pixel(10, 20), qRgba(240, 236, 220, 255)) << "nothing drawn before its turn";
        const TextPiece& piece = *sink.pieces.front();
        const TextPiece::Clip clip = [&](QPainter& painter) {
            if (!c.clip)
                return;
            painter.setTransform(QTransform());
            painter.setClipRect(*c.clip, Qt::IntersectClip);
        };
        // Bands of seven rows, every other one drawn by a thread that makes its own fonts.
        constexpr int kRows = 7;
        const auto bands = [&](int first) {
            for (int y = first * kRows; y < later.height(); y += 2 * kRows)
                piece.drawRows(later.bits(), later.width(), later.bytesPerLine(), later.format(), y,
                    std::min(y + kRows, later.height()) - 1, clip);
        };
        std::thread other([&] { bands(1); });
        other.join();
        bands(0);
        EXPECT_EQ(later, atOnce);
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
