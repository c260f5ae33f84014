/*
 * Lays out short strings with Typesetter and checks the breaks, metrics, glyph runs and painted
 * pixels. A text is given attributed runs, suggestLineBreak says how many characters from a start
 * index make the next line, and line() builds that range for measuring or drawing. Several tests
 * share breakAll, which repeats those two calls until the text is used up. Indexes and counts are
 * in UTF-16 units. The CJK and emoji tests compare font family names, so they need matching fonts
 * installed.
 */
#include "platform/graphics/Typesetter.h"
#include "platform/graphics/GraphicsContext.h"

#include <QtGui/QRawFont>
#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

namespace {

std::shared_ptr<const Font> sans(float size = 16)
{
    return Font::withName(QStringLiteral("HelveticaNeue"), size);
}

// One run covers the whole text. A range is a start and a length, not a start and an end.
Typesetter plain(const QString& text, float size = 16)
{
    return Typesetter(text, { { { 0, int(text.size()) }, { .font = sans(size) } } });
}

// Breaks the whole text with a width per line (the last width repeats); returns the counts.
std::vector<int> breakAll(const Typesetter& t, const std::vector<float>& widths)
{
    std::vector<int> counts;
    int start = 0;
    while (start < t.length()) {
        // The number of lines so far is the index of the next width, held at the last one: with {
        // 80, 200, 120 } the fourth line gets 120 again. The list must not be empty, or size() - 1
        // wraps around.
        const float width = widths[std::min(counts.size(), widths.size() - 1)];
        const int count = t.suggestLineBreak(start, width);
        // A count of zero would leave start where it is and loop forever. Leaving early makes the
        // check after the loop fail, so unconsumed text is still reported.
        if (count <= 0)
            break;
        const auto line = t.line(start, count);
        // What shows (trailing white space aside) fits, unless a single character is too wide.
        if (count > 1) {
            EXPECT_LE(line->width() - line->trailingWhitespaceWidth(), width + 0.01f)
                << t.text().mid(start, count).toStdString();
        }
        counts.push_back(count);
        start += count;
    }
    EXPECT_EQ(start, t.length());
    return counts;
}

bool isLowSurrogateAt(const QString& s, int index)
{
    // A break falls inside a pair when the unit just after it is a low surrogate. The last break
    // of a text equals its size, hence the bounds test before indexing.
    return index < s.size() && s[index].isLowSurrogate();
}

} // namespace

TEST(Typesetter, LatinBreaksAtWordsWithWidthsPerLine)
{
    const auto t
        = plain(QStringLiteral("The quick brown fox jumps over the lazy dog and keeps running far away"));
    const auto counts = breakAll(t, { 80, 200, 120 });
    ASSERT_GE(counts.size(), 3u);
    int start = 0;
    // The last line is left out because it ends with the text, at a letter.
    for (size_t i = 0; i + 1 < counts.size(); ++i) {
        start += counts[i];
        // start is already the next line's first index, so the unit before it is this line's last:
        // the space belongs to the line it ends.
        EXPECT_EQ(t.text()[start - 1], u' ') << "line " << i << " does not end after a space";
    }
    // A wider second line takes more characters than the narrow first.
    EXPECT_GT(counts[1], counts[0]);

    // A word too long for the width is broken inside.
    const auto tight = plain(QStringLiteral("Incomprehensibilities"));
    // Even when nothing fits, one character must come back, or a caller walking through the text
    // could not advance.
    EXPECT_GE(tight.suggestLineBreak(0, 1), 1);
    EXPECT_LT(tight.suggestLineBreak(0, 60), tight.length());
}

TEST(Typesetter, ParagraphSeparatorsEndLines)
{
    const auto t = plain(QStringLiteral("ab\ncd\r\n\nef"));
    // At 1000 points only separators can break. The count includes the separator: "ab\n" is 3, and
    // "cd\r\n" is 4 because \r\n is taken as one separator.
    EXPECT_EQ(t.suggestLineBreak(0, 1000), 3);
    EXPECT_EQ(t.suggestLineBreak(3, 1000), 4);
    // An empty paragraph is still a line, made of its separator alone.
    EXPECT_EQ(t.suggestLineBreak(7, 1000), 1);
    EXPECT_EQ(t.suggestLineBreak(8, 1000), 2);
    // Starting at the end of the text gives 0.
    EXPECT_EQ(t.suggestLineBreak(10, 1000), 0);
    // The separator adds no width.
    EXPECT_NEAR(t.line(0, 3)->width(), t.line(0, 2)->width(), 0.01);
}

TEST(Typesetter, LineMetrics)
{
    const auto font = sans(20);
    const auto t = plain(QStringLiteral("word   "), 20);
    const auto line = t.line(0, t.length());
    EXPECT_NEAR(line->ascent(), font->ascender(), 0.5);
    // The font's descender is negative below the baseline, while the line's descent is positive.
    EXPECT_NEAR(line->descent(), -font->descender(), 0.5);
    EXPECT_NEAR(line->width() - line->trailingWhitespaceWidth(), t.line(0, 4)->width(), 0.01);
    EXPECT_GT(line->trailingWhitespaceWidth(), 10);
    EXPECT_EQ(line->stringRange(), (TextRange { 0, 7 }));
    // Centred in 100 points, the trailing spaces hang outside.
    EXPECT_NEAR(line->penOffsetForFlush(0.5f, 100), (100 - t.line(0, 4)->width()) / 2, 0.01);
    // The word is wider than 10 points, so flushing it right would need a negative offset; the
    // result stops at 0.
    EXPECT_EQ(line->penOffsetForFlush(1, 10), 0);

    // A raised run lifts the line's ascent by as much.
    const Typesetter raised(QStringLiteral("ab"),
        { { { 0, 1 }, { .font = font } }, { { 1, 1 }, { .font = font, .baselineOffset = 6 } } });
    EXPECT_NEAR(raised.line(0, 2)->ascent(), font->ascender() + 6, 0.5);

    // Kerning widens each character.
    const QString abc = QStringLiteral("abc");
    const Typesetter kerned(abc, { { { 0, 3 }, { .font = font, .kern = 2 } } });
    const float extra = kerned.line(0, 3)->width() - plain(abc, 20).line(0, 3)->width();
    // A kern of 2 on three characters adds 6, or 4 if the last character gets none. The bounds
    // accept both.
    EXPECT_GE(extra, 3.9f);
    EXPECT_LE(extra, 6.1f);
}

TEST(Typesetter, CJKBreaksBetweenIdeographsInACJKFace)
{
    const auto t = plain(QStringLiteral("日本語のテキストを正しく改行できるかどうかを確かめる文章です。"));
    // An ideograph at size 16 advances about 16 points, so 5.5 and 8.5 of them leave room for five
    // and then eight, with half a character to spare. The text has no spaces to break at.
    const auto counts = breakAll(t, { 16 * 5.5f, 16 * 8.5f });
    ASSERT_GE(counts.size(), 3u);
    EXPECT_LE(counts[0], 5);
    EXPECT_GT(counts[1], counts[0]);
    const auto line = t.line(0, counts[0]);
    ASSERT_FALSE(line->glyphRuns().empty());
    EXPECT_TRUE(line->glyphRuns().front().glyphs.rawFont().familyName().contains(QStringLiteral("CJK")))
        << line->glyphRuns().front().glyphs.rawFont().familyName().toStdString();
}

TEST(Typesetter, EmojiStayWholeAndUseTheEmojiFace)
{
    const QString text = QStringLiteral("Hi 😀 there 😀😀 again and 👍🏽 once more");
    const auto t = plain(text);
    int start = 0;
    for (const int count : breakAll(t, { 50, 70 })) {
        start += count;
        EXPECT_FALSE(isLowSurrogateAt(text, start)) << "break inside a surrogate pair at " << start;
    }
    // "Hi 😀 " in one segment: the emoji's glyph run covers exactly its surrogate pair.
    const auto line = t.line(0, 6);
    bool emoji = false;
    for (const auto& run : line->glyphRuns())
        if (run.glyphs.rawFont().familyName() == QStringLiteral("Noto Color Emoji")) {
            emoji = true;
            // "Hi " takes indexes 0 to 2, so the emoji's two units are 3 and 4.
            EXPECT_EQ(run.stringRange, (TextRange { 3, 2 }));
        }
    EXPECT_TRUE(emoji);
}

TEST(Typesetter, PlaceholdersTakeTheirWidthAndHeight)
{
    const QString text = QStringLiteral("ab") + QChar(0xFFFC) + QStringLiteral("cd");
    // The runs overlap: the second covers index 2 again and turns that character into the
    // placeholder.
    const Typesetter t(text,
        { { { 0, 5 }, { .font = sans() } },
            { { 2, 1 }, { .font = sans() }, TextPlaceholder { 30, 4, 40 } } });
    const auto line = t.line(0, 5);
    const float textOnly = plain(QStringLiteral("abcd")).line(0, 4)->width();
    EXPECT_NEAR(line->width(), textOnly + 40, 0.5);
    EXPECT_FLOAT_EQ(line->ascent(), 30);
    // Only a lower bound, since the text's own descent may be greater than the placeholder's 4.
    EXPECT_GE(line->descent(), 4);
    const auto& runs = line->glyphRuns();
    const auto placeholder
        = std::find_if(runs.begin(), runs.end(), [](const auto& r) { return r.isPlaceholder; });
    ASSERT_NE(placeholder, runs.end());
    EXPECT_EQ(placeholder->stringRange, (TextRange { 2, 1 }));
    EXPECT_NEAR(placeholder->width, 40, 0.5);
    EXPECT_NEAR(line->offsetForIndex(3) - line->offsetForIndex(2), 40, 0.5);
    EXPECT_EQ(line->indexForPosition(line->offsetForIndex(4)), 4);

    // A placeholder wider than the line is given a line of its own.
    const Typesetter wide(text, { { { 2, 1 }, {}, TextPlaceholder { 10, 0, 500 } } });
    // The line ends before the placeholder, after "ab". Starting at the placeholder then gives 1
    // although 500 exceeds 100.
    EXPECT_EQ(wide.suggestLineBreak(0, 100), 2);
    EXPECT_EQ(wide.suggestLineBreak(2, 100), 1);

    // A placeholder alone: only its own box counts.
    const Typesetter alone(QString(QChar(0xFFFC)), { { { 0, 1 }, {}, TextPlaceholder { 12, 3, 20 } } });
    EXPECT_FLOAT_EQ(alone.line(0, 1)->ascent(), 12);
    EXPECT_FLOAT_EQ(alone.line(0, 1)->descent(), 3);
}

TEST(Typesetter, DrawsColouredTextAndUnderlines)
{
    const QString text = QStringLiteral("HHHH");
    const Typesetter t(text,
        { { { 0, 4 },
            { .font = sans(20),
                .color = Color::rgb(1, 0, 0),
                .underlineStyle = 1,
                .underlineColor = Color::rgb(0, 0, 1) } } });
    const auto line = t.line(0, 4);
    // At scale 1 a pixel is a point, so pixel rows compare directly with the baseline at y = 25.
    auto context = GraphicsContext::createImageContext(Size(100, 40), false, 1);
    line->draw(*context, Point(5, 25));
    int red = 0;
    int blue = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x) {
            const QRgb p = context->bitmap().pixel(x, y);
            // Only nearly opaque, nearly pure colours count, which leaves out blended edge pixels.
            // H has no descender, so red stays at or above row 25 and the underline's blue starts
            // there.
            if (qAlpha(p) > 200 && qRed(p) > 200 && qBlue(p) < 50) {
                ++red;
                EXPECT_LT(y, 26);
            }
            if (qAlpha(p) > 200 && qBlue(p) > 200 && qRed(p) < 50) {
                ++blue;
                EXPECT_GE(y, 25);
            }
        }
    // Without these minimums a blank image would pass, as the checks in the loop would not run.
    EXPECT_GT(red, 50);
    EXPECT_GT(blue, 20);
}

// Lines are measured by their advances: text whose advances fit the width stays on one line even
// where its last glyph's ink reaches past its advance, and text that does not fit still breaks.
TEST(Typesetter, TextWhoseAdvancesFitStaysOnOneLine)
{
    for (const QString& text : { QStringLiteral("Ana"), QStringLiteral("Morning light over the harbour"),
             QStringLiteral("of riverbank") })
        for (const float size : { 11.0f, 14.0f, 26.0f }) {
            const auto t = plain(text, size);
            const float width = t.line(0, t.length())->width();
            EXPECT_EQ(t.suggestLineBreak(0, std::ceil(width)), t.length())
                << text.toStdString() << " " << size;
            // The exact width is the boundary and must count as fitting; one point less must not.
            EXPECT_EQ(t.suggestLineBreak(0, width), t.length()) << text.toStdString() << " " << size;
            EXPECT_LT(t.suggestLineBreak(0, width - 1), t.length()) << text.toStdString() << " " << size;
        }
}

// Text in one font is laid out without formats; the same text split into two runs of that font goes
// through them. Both must give the same breaks, widths and glyphs, Latin, CJK and emoji alike.
TEST(Typesetter, OneRunLaysOutAsTheSameTextInTwoRunsOfItsFont)
{
    const QString text = QStringLiteral("Harbour lights 港町では朝早くから市場が開き 😀 and the last train "
                                        "leaves at midnight, affluent and offbeat.");
    const auto font = sans(15);
    // The text has 93 units, so the split is at 46, just before "train". Keep it between words if
    // the text changes: a split inside "affluent" or "offbeat" could part a ligature and change
    // the glyphs.
    const int half = int(text.size()) / 2;
    const Typesetter one(text, { { { 0, int(text.size()) }, { .font = font } } });
    const Typesetter two(
        text, { { { 0, half }, { .font = font } }, { { half, int(text.size()) - half }, { .font = font } } });
    for (const float width : { 60.0f, 133.0f, 250.0f }) {
        const auto counts = breakAll(one, { width });
        // This check does not stop the test, and both texts are then measured over the first one's
        // ranges, so later comparisons still cover the same characters.
        EXPECT_EQ(counts, breakAll(two, { width })) << width;
        int start = 0;
        for (const int count : counts) {
            const auto a = one.line(start, count);
            const auto b = two.line(start, count);
            EXPECT_FLOAT_EQ(a->width(), b->width()) << width << " at " << start;
            EXPECT_FLOAT_EQ(a->ascent(), b->ascent()) << width << " at " << start;
            // Glyphs are joined across runs before comparing, because the two texts may divide the
            // same glyphs into different runs.
            std::vector<quint32> glyphsA, glyphsB;
            for (const auto& run : a->glyphRuns())
                for (const quint32 g : run.glyphs.glyphIndexes())
                    glyphsA.push_back(g);
            for (const auto& run : b->glyphRuns())
                for (const quint32 g : run.glyphs.glyphIndexes())
                    glyphsB.push_back(g);
            EXPECT_EQ(glyphsA, glyphsB) << width << " at " << start;
            start += count;
        }
    }
}
