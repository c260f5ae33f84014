/*
 * Lays out short strings with TSLinesForAttributedString and checks where the lines break, how
 * they are stretched, cut and placed, and which source characters they cover. Expected widths are
 * measured with the same font as the text, so column widths follow the font instead of being fixed
 * numbers. A layout holds lines and metrics in step: entry i of each describes the same line. The
 * ranges in the metrics index the source text, while a line's typesetter holds the text really
 * shown, with any added hyphen or ellipsis. The flow-around test also calls
 * TSLineRectAvoidingFlowAroundPath directly.
 */
#include "TextTestSupport.h"

#include "foundation/TSPreferences.h"
#include "platform/graphics/Image.h"

#include <cmath>

using namespace texttest;

namespace {

// GoogleTest builds a new fixture for each test, so the font, the language scope and the measured
// width are made afresh every time.
class LineBreakingTest : public ::testing::Test {
protected:
    void SetUp() override { TSPreferences::sharedInstance()->registerStandardUserDefaults(); }

    // Unwraps the optional result. ASSERT_TRUE needs a function returning void, so a missing
    // layout is recorded with EXPECT_TRUE and an empty one is returned; a test that indexes lines
    // or metrics should check their count first.
    TSLineLayout layOut(const TSAttributedText& string, const std::vector<platform::Path>& paths,
        std::uint32_t limit = 0, bool constant = false, const platform::Path* flowAround = nullptr)
    {
        auto layout = TSLinesForAttributedString(&string, nullptr, paths, flowAround, limit, constant);
        EXPECT_TRUE(layout);
        return layout ? *layout : TSLineLayout {};
    }

    LanguageScope languages;
    // Must stay above threeWords: members are initialised in the order they are declared, and
    // threeWords is measured with this font.
    std::shared_ptr<const platform::Font> f = sans(16);
    // Room for three words of "abcd " and not four.
    float threeWords = widthOf(QStringLiteral("abcd abcd abcd "), f) + 1;
};

TEST_F(LineBreakingTest, NilAndEmptyTexts)
{
    // Called directly because layOut treats a missing layout as a failure. A null string gives no
    // layout at all, while an empty string, or a text without columns, gives a layout with no
    // lines.
    EXPECT_FALSE(TSLinesForAttributedString(nullptr, nullptr, column(100), nullptr, 0, false));
    const auto empty = layOut(TSAttributedText(), column(100));
    EXPECT_TRUE(empty.lines.empty());
    EXPECT_EQ(empty.size, platform::Size());
    EXPECT_EQ(empty.visibleLength, 0);
    EXPECT_TRUE(
        layOut(*TSAttributedText::attributedStringWithText(QStringLiteral("x"), f), {}).lines.empty());
}

TEST_F(LineBreakingTest, BreaksAtWordsForTheWidth)
{
    const QString text = QStringLiteral("abcd abcd abcd abcd abcd abcd abcd abcd");
    const auto string = TSAttributedText::attributedStringWithText(text, f);
    const auto layout = layOut(*string, column(threeWords));
    // Eight words go 3 + 3 + 2. The space at a break belongs to the line before it, so the ranges
    // cover the text without gaps: 15 + 15 + 9 = 39 characters, the whole text.
    EXPECT_EQ(lineTexts(text, layout), QStringList({ "abcd abcd abcd ", "abcd abcd abcd ", "abcd abcd" }));
    EXPECT_EQ(layout.visibleLength, text.size());
    // Lines follow each other by their own heights when the line height is not constant.
    ASSERT_EQ(layout.metrics.size(), 3u);
    const auto& m = layout.metrics;
    EXPECT_FLOAT_EQ(m[1].bounds.origin.y, m[0].bounds.maxY());
    // The origin is the baseline and bounds start at the top of the line, so the first baseline
    // lies one ascent below zero.
    EXPECT_FLOAT_EQ(m[0].origin.y, m[0].ascent);
    EXPECT_FLOAT_EQ(layout.size.height, m[2].bounds.maxY());
    EXPECT_LE(layout.size.width, threeWords);
}

TEST_F(LineBreakingTest, ShortLastWordTakesItsNeighbourAlongExceptOnTheLastLineAllowed)
{
    const QString text = QStringLiteral("abcd abcd abcd abcd abcd abcd abcd");
    const auto string = TSAttributedText::attributedStringWithText(text, f);
    // Filling each line as far as it goes would give 3 + 3 + 1 words. The second line gives up its
    // third word so that the last one does not stand alone.
    EXPECT_EQ(lineTexts(text, layOut(*string, column(threeWords))),
        QStringList({ "abcd abcd abcd ", "abcd abcd ", "abcd abcd" }));
    // With two lines allowed the second is the last: it keeps all it can hold (and ends with the
    // ellipsis, which this width leaves room for).
    const float roomForEllipsis = widthOf(QStringLiteral("abcd abcd abcd\u2026"), f) + 1;
    const auto limited = layOut(*string, column(roomForEllipsis), 2);
    EXPECT_EQ(lineTexts(text, limited), QStringList({ "abcd abcd abcd ", "abcd abcd abcd" }));
    // The text taken from the source by range has no ellipsis; it appears only in the line's own
    // typesetter.
    EXPECT_EQ(limited.lines[1]->typesetter()->text(), QStringLiteral("abcd abcd abcd\u2026"));

    // A line whose last space lies before 40% of it keeps its long word.
    const QString lopsided = QStringLiteral("x abcdefghijklmnop qq");
    const auto other = TSAttributedText::attributedStringWithText(lopsided, f);
    const float width = widthOf(QStringLiteral("x abcdefghijklmnop "), f) + 1;
    // The space before the long word is at index 1 of the line's 19 characters. Moving that word
    // down to join "qq" would leave only "x" on the first line.
    EXPECT_EQ(
        lineTexts(lopsided, layOut(*other, column(width))), QStringList({ "x abcdefghijklmnop ", "qq" }));
}

TEST_F(LineBreakingTest, JustifiesOnlyFullLinesOfWideColumnsOrHyphenatedText)
{
    // Wide column: ten line heights and more.
    QString text;
    for (int i = 0; i < 40; ++i)
        text += QStringLiteral("word%1 ").arg(i % 7);
    // The newline splits the text into two paragraphs, so the loop below meets a paragraph end in
    // the middle of the text as well as at its end.
    text += QStringLiteral("end.\nNext paragraph runs on for a while longer than one line of this column.");
    auto string = TSAttributedText::attributedStringWithText(text, f);
    string->setTextAlignment(TSTextAlignment::Justified);
    const float wide = 10 * string->maxSingleLineHeight() + 20;
    const auto layout = layOut(*string, column(wide));
    ASSERT_GE(layout.lines.size(), 4u);
    int justified = 0;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const auto& line = *layout.lines[i];
        const auto range = layout.metrics[i].originalStringRange;
        // The range end is exclusive, so the line's last character is at end - 1; a newline there
        // belongs to the line it ends.
        const bool endsParagraph = text[range.end() - 1] == u'\n' || range.end() == text.size();
        // Trailing spaces hang beyond the justified edge, so they are taken off before comparing
        // with the column width.
        const float visible = line.width() - line.trailingWhitespaceWidth();
        // The last line of a paragraph keeps its natural width. Of the others, only lines that
        // fill at least 0.67 of the column are checked for stretching; shorter ones are passed
        // over.
        if (endsParagraph) {
            EXPECT_LT(visible, wide - 1) << "line " << i << " ends its paragraph";
        } else if (line.width() / wide >= 0.67f) {
            EXPECT_NEAR(visible, wide, 0.01) << "line " << i;
            ++justified;
        }
    }
    // Without this count the loop would also pass if no line had been stretched.
    EXPECT_GE(justified, 2);

    // A narrow column is justified only when the text holds a soft hyphen.
    const QString narrowText = QStringLiteral("abcd abcd abcd abcd abcd abcd abcd abcd abcd");
    const float narrow = threeWords + 12;
    auto plain = TSAttributedText::attributedStringWithText(narrowText, f);
    plain->setTextAlignment(TSTextAlignment::Justified);
    const auto plainLayout = layOut(*plain, column(narrow));
    // The first line holds three words. Its visible width is short of the column by 13 points (the
    // 1 in threeWords and the 12 added) plus one space, well over the 5 asked for.
    EXPECT_LT(plainLayout.lines[0]->width() - plainLayout.lines[0]->trailingWhitespaceWidth(), narrow - 5);
    // The soft hyphen sits in the last word, far from the first line, yet the first line is
    // stretched: one anywhere in the text is enough.
    auto hyphenated
        = TSAttributedText::attributedStringWithText(narrowText + QStringLiteral(" ab\u00ADcd"), f);
    hyphenated->setTextAlignment(TSTextAlignment::Justified);
    const auto hyphenLayout = layOut(*hyphenated, column(narrow));
    EXPECT_NEAR(
        hyphenLayout.lines[0]->width() - hyphenLayout.lines[0]->trailingWhitespaceWidth(), narrow, 0.01);
    // Left-aligned text is never stretched.
    const auto left = layOut(*TSAttributedText::attributedStringWithText(text, f), column(wide));
    EXPECT_LT(left.lines[0]->width() - left.lines[0]->trailingWhitespaceWidth(), wide - 1);
}

TEST_F(LineBreakingTest, SoftHyphenAtABreakShowsAHyphen)
{
    const QString text = QStringLiteral("abcd extra\u00ADordinarily");
    const auto string = TSAttributedText::attributedStringWithText(text, f);
    const float width = widthOf(QStringLiteral("abcd extra-"), f) + 2;
    const auto layout = layOut(*string, column(width));
    ASSERT_EQ(layout.lines.size(), 2u);
    const auto& first = layout.metrics[0];
    // "abcd extra" is 10 characters and the soft hyphen is the 11th. The visible hyphen takes its
    // place in the line's copy, so the range still matches the source.
    EXPECT_EQ(first.originalStringRange, platform::TextRange({ 0, 11 }))
        << "the range counts the soft hyphen";
    ASSERT_TRUE(first.attributedString);
    EXPECT_EQ(first.attributedString->text(), QStringLiteral("abcd extra-")) << "the line's own copy";
    EXPECT_EQ(layout.metrics[1].attributedString->text(), text) << "other lines refer to the source";
    EXPECT_NEAR(layout.lines[0]->width(), widthOf(QStringLiteral("abcd extra-"), f), 0.01);
}

TEST_F(LineBreakingTest, TruncatedLastLineEndsWithAnEllipsisAfterAWord)
{
    const QString text = QStringLiteral("Breaking, news about many things happening today");
    const auto string = TSAttributedText::attributedStringWithText(text, f);
    // The line holds "Breaking, news " but a truncated line must fit "…" after its last word too.
    const float width = widthOf(QStringLiteral("Breaking, news"), f) + 2;
    const auto layout = layOut(*string, column(width), 1);
    ASSERT_EQ(layout.lines.size(), 1u);
    const QString shown = layout.lines[0]->typesetter()->text();
    EXPECT_EQ(shown, QStringLiteral("Breaking…"))
        << "the cut word goes, and no comma or space before the ellipsis";
    // "Breaking…" shows 9 characters, but the range and the visible length are 8: the ellipsis is
    // not part of the source.
    EXPECT_EQ(layout.metrics[0].originalStringRange.length, shown.size() - 1);
    EXPECT_FLOAT_EQ(layout.metrics[0].bounds.size.width, layout.lines[0]->width());
    EXPECT_LE(layout.lines[0]->width(), width);
    EXPECT_EQ(layout.visibleLength, shown.size() - 1);

    // The whole line trimmed at its end: "Breaking, news " shows "Breaking, news…" when it fits.
    const float roomy = widthOf(QStringLiteral("Breaking, news…"), f) + 2;
    const auto roomyLayout = layOut(*string, column(roomy), 1);
    EXPECT_EQ(roomyLayout.lines[0]->typesetter()->text(), QStringLiteral("Breaking, news…"));
}

TEST_F(LineBreakingTest, TruncationCutsInsideAWordWhenTooLittleWouldStay)
{
    // The last word is most of the line: it is cut where the ellipsis fits.
    const QString text = QStringLiteral("ab abcdefgh more");
    const auto string = TSAttributedText::attributedStringWithText(text, f);
    const float width = widthOf(QStringLiteral("ab abcdefgh"), f) + 1;
    const auto layout = layOut(*string, column(width), 1);
    const QString shown = layout.lines[0]->typesetter()->text();
    // Dropping the whole last word would leave only "ab". The prefix check leaves open how many
    // letters after "abcdef" survive, as that depends on the width of the ellipsis in the font.
    EXPECT_TRUE(shown.startsWith(QStringLiteral("ab abcdef"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("…")));
    EXPECT_LE(layout.lines[0]->width(), width);

    // A word broken for lack of room is cut the same way.
    const QString longWord = QStringLiteral("abcdefghijklmnopqrstuvwxyz more");
    // The column is as wide as ten letters of a 26-letter word, so the line has no space to break
    // at.
    const auto broken = layOut(*TSAttributedText::attributedStringWithText(longWord, f),
        column(widthOf(QStringLiteral("abcdefghij"), f)), 1);
    const QString brokenShown = broken.lines[0]->typesetter()->text();
    EXPECT_TRUE(brokenShown.startsWith(QStringLiteral("abcdef")) && brokenShown.endsWith(QStringLiteral("…")))
        << brokenShown.toStdString();

    // A justified last line is cut on its natural widths and shown unstretched.
    auto justified = TSAttributedText::attributedStringWithText(text, f);
    justified->setTextAlignment(TSTextAlignment::Justified);
    // Justifying needs a column of ten line heights. A line height of 1 brings that down to 10
    // points, so this narrow column is justified and the cut is tested on a stretched line.
    justified->setMaxSingleLineHeight(1);
    const auto justifiedLayout = layOut(*justified, column(width), 1);
    EXPECT_EQ(justifiedLayout.lines[0]->typesetter()->text(), shown);
    EXPECT_LE(justifiedLayout.lines[0]->width(), width);

    // CJK lines are always cut where the ellipsis fits.
    const QString cjk = QStringLiteral("日本語の文章 は長い です とても長い文章です");
    const auto cjkString = TSAttributedText::attributedStringWithText(cjk, f);
    const auto cjkLayout = layOut(*cjkString, column(widthOf(QStringLiteral("日本語の文"), f)), 1);
    EXPECT_TRUE(cjkLayout.lines[0]->typesetter()->text().endsWith(QStringLiteral("…")));
    EXPECT_LE(cjkLayout.lines[0]->width(), widthOf(QStringLiteral("日本語の文"), f) + 0.01);
}

TEST_F(LineBreakingTest, ConstantLineHeightPlacesEveryLineOnItsGrid)
{
    auto string = TSAttributedText::attributedStringWithText(
        QStringLiteral("abcd abcd abcd abcd abcd abcd abcd abcd"), f);
    // The first three words with their spaces take 15 characters, so the range 15 to 18 is exactly
    // the fourth word.
    string->setFont(sans(30), platform::Range(15, 4)); // one big word on the second line
    string->setMaxSingleLineHeight(20);
    const auto layout = layOut(*string, column(threeWords + 40), 0, true);
    ASSERT_GE(layout.metrics.size(), 3u);
    const float h = string->calculatedLineHeight();
    for (size_t k = 0; k < layout.metrics.size(); ++k) {
        EXPECT_FLOAT_EQ(layout.metrics[k].bounds.origin.y, float(k) * h) << k;
        // The line with the big word gets the same height as the rest; its glyphs may reach beyond
        // its bounds.
        EXPECT_FLOAT_EQ(layout.metrics[k].bounds.size.height, h);
        const auto& m = layout.metrics[k];
        // The height left over is shared equally above and below the glyphs, and the half is
        // rounded. With h 20, ascent 15 and descent 4 the baseline lies 16 below the top. For
        // glyphs taller than the line the share is negative and the baseline moves up: ascent 28
        // and descent 7 give -7.5, rounded to -8, so 20.
        EXPECT_FLOAT_EQ(m.origin.y, m.bounds.origin.y + m.ascent + std::round((h - m.ascent - m.descent) / 2))
            << k;
    }
}

TEST_F(LineBreakingTest, FlowAroundNarrowsLinesInFivePointSteps)
{
    const platform::Path path = platform::Path::rect(platform::Rect(0, 0, 200, 1000));
    const platform::Path right = platform::Path::rect(platform::Rect(153, 0, 47, 40));
    // The right edge steps back from 200 by fives: 155 still overlaps the shape that starts at
    // 153, 150 is clear. The height stays 1000 however far down the line starts.
    EXPECT_EQ(TSLineRectAvoidingFlowAroundPath(&path, 0, &right), platform::Rect(0, 0, 150, 1000));
    EXPECT_EQ(TSLineRectAvoidingFlowAroundPath(&path, 39, &right), platform::Rect(0, 39, 150, 1000));
    EXPECT_EQ(TSLineRectAvoidingFlowAroundPath(&path, 40, &right), platform::Rect(0, 40, 200, 1000))
        << "only the top edge is probed";
    const platform::Path left = platform::Path::rect(platform::Rect(0, 10, 23, 40));
    // From the left the edge steps in to 25, the first multiple of five past 23, and the width
    // shrinks by as much, to 175.
    EXPECT_EQ(TSLineRectAvoidingFlowAroundPath(&path, 12, &left), platform::Rect(25, 12, 175, 1000));
    // The line starts above the shape's top at 10, so it keeps the full width although its
    // rectangle reaches down over the shape.
    EXPECT_EQ(TSLineRectAvoidingFlowAroundPath(&path, 0, &left), platform::Rect(0, 0, 200, 1000));
    EXPECT_EQ(TSLineRectAvoidingFlowAroundPath(&path, 5, nullptr), platform::Rect(0, 5, 200, 1000));
    const platform::Path everything = platform::Path::rect(platform::Rect(-10, 0, 300, 40));
    // When nothing is left free, the result is a rectangle of zero or negative width, so the width
    // must be tested before text is set in it.
    EXPECT_LE(TSLineRectAvoidingFlowAroundPath(&path, 0, &everything).size.width, 0);

    QString text;
    for (int i = 0; i < 30; ++i)
        text += QStringLiteral("abcd ");
    const auto string = TSAttributedText::attributedStringWithText(text, f);
    const auto layout = layOut(*string, { path }, 0, false, &left);
    ASSERT_GE(layout.metrics.size(), 4u);
    for (const auto& m : layout.metrics) {
        // The shape covers y from 10 up to 50. A line that starts above 10 is not moved, even if
        // its lower part reaches the shape.
        const bool beside = m.bounds.origin.y >= 10 && m.bounds.origin.y < 50;
        EXPECT_FLOAT_EQ(m.origin.x, beside ? 25 : 0) << m.bounds.origin.y;
        EXPECT_LE(m.bounds.size.width - 0.01, beside ? 175 : 200);
    }
}

TEST_F(LineBreakingTest, ATruncatedLastLineBesideAFlowAroundPathIsCutToItsOwnWidth)
{
    QString text;
    for (int i = 0; i < 30; ++i)
        text += QStringLiteral("abcd ");
    const auto string = TSAttributedText::attributedStringWithText(text, f);
    // Measured without constant line height, as in the layouts below, so that multiples of it give
    // the room for a known number of lines.
    const float lineHeight = layOut(*string, column(400)).metrics.at(0).bounds.size.height;
    // A picture at the right beside the first two lines, with room for two lines or a little more.
    const float beside = threeWords + 5;
    struct Row {
        const char* name;
        float room;
        float pictureHeight;
    };
    // No line limit is passed: the column height alone ends the text after two lines. In the
    // second row the half line left over lies below the picture, where the full 400 is free; the
    // last line must still be cut to the narrower width beside the picture.
    for (const Row& row :
        { Row { "room for two lines exactly, the picture beside all of it", 2 * lineHeight, 1000 },
            Row { "room for more, the picture beside the two lines only", 2.5f * lineHeight,
                2 * lineHeight } }) {
        SCOPED_TRACE(row.name);
        // The picture starts 5 points beyond threeWords. Narrowing in steps of five loses less
        // than 5 points there, so three words still fit beside it.
        const platform::Path picture
            = platform::Path::rect(platform::Rect(beside, 0, 400, row.pictureHeight));
        const auto layout = layOut(*string, column(400, row.room), 0, false, &picture);
        ASSERT_EQ(layout.lines.size(), 2u);
        const QString shown = layout.lines[1]->typesetter()->text();
        EXPECT_TRUE(shown.startsWith(QStringLiteral("abcd abcd")) && shown.endsWith(QStringLiteral("…")))
            << shown.toStdString();
        EXPECT_LE(layout.metrics[1].bounds.maxX(), beside) << "clear of the picture";
    }
}

TEST_F(LineBreakingTest, ColumnsAndLimits)
{
    QString text;
    for (int i = 0; i < 12; ++i)
        text += QStringLiteral("abcd abcd abcd ");
    const auto string = TSAttributedText::attributedStringWithText(text, f);
    // The layouts below use constant line height, so a column of 10 line heights holds ten lines
    // and one of 1.5 holds one.
    const float lineHeight = string->calculatedLineHeight();
    const std::vector<platform::Path> tall { platform::Path::rect(
                                                 platform::Rect(0, 0, threeWords, 10 * lineHeight)),
        platform::Path::rect(platform::Rect(threeWords + 10, 0, threeWords, 10 * lineHeight)) };
    // The limit reached in the first column ends the layout.
    auto layout = layOut(*string, tall, 2, true);
    ASSERT_EQ(layout.metrics.size(), 2u);
    EXPECT_FLOAT_EQ(layout.metrics[1].origin.x, 0);

    // A column too short for a second line hands over; the next one holds up to the limit.
    const std::vector<platform::Path> shortFirst { platform::Path::rect(
                                                       platform::Rect(0, 0, threeWords, 1.5f * lineHeight)),
        platform::Path::rect(platform::Rect(threeWords + 10, 0, threeWords, 10 * lineHeight)) };
    layout = layOut(*string, shortFirst, 2, true);
    // The limit counts lines within a column, not in total: one line in the short column and two
    // in the next make three, although the limit is 2.
    ASSERT_EQ(layout.metrics.size(), 3u);
    EXPECT_FLOAT_EQ(layout.metrics[0].origin.x, 0);
    EXPECT_FLOAT_EQ(layout.metrics[1].origin.x, threeWords + 10);
    // Each column starts again at its own top, while the text goes on from the character where the
    // previous column ended.
    EXPECT_FLOAT_EQ(layout.metrics[1].bounds.origin.y, 0);
    EXPECT_FLOAT_EQ(layout.metrics[2].bounds.origin.y, lineHeight);
    EXPECT_EQ(layout.metrics[1].originalStringRange.location, layout.metrics[0].originalStringRange.end());
    // The last line shown ends with the ellipsis, the text going on.
    EXPECT_TRUE(layout.lines.back()->typesetter()->text().endsWith(QStringLiteral("…")));

    // Without a limit, both columns fill and the rest is cut.
    layout = layOut(*string, shortFirst, 0, true);
    // The text makes 12 lines of three words. The columns hold 1 + 10, so one line is left out.
    EXPECT_EQ(layout.metrics.size(), 11u);
}

TEST_F(LineBreakingTest, InlineImagesWidenAndHeightenTheirLine)
{
    const auto image = std::shared_ptr<const platform::Image>(
        platform::Image::create(QImage(30, 40, QImage::Format_ARGB32)));
    auto string = TSAttributedText::attributedStringWithText(QStringLiteral("ab cd"), f);
    // The image replaces the space at index 2. Its run is 36 wide: the 30 of the image and 3 on
    // each side. All of its 40 points of height stand above the baseline, which is why the line's
    // ascent grows to 40.
    string->setImage(image, platform::Range(2, 1), {}, 3, 0);
    const auto layout = layOut(*string, column(500));
    ASSERT_EQ(layout.lines.size(), 1u);
    const auto& line = *layout.lines[0];
    EXPECT_FLOAT_EQ(line.ascent(), std::max(40.0f, f->ascender()));
    EXPECT_FLOAT_EQ(layout.metrics[0].ascent, line.ascent());
    // The tolerance of half a point allows for "ab" and "cd" being set apart here but measured
    // together.
    EXPECT_NEAR(line.width(), widthOf(QStringLiteral("abcd"), f) + 36, 0.5);
    bool found = false;
    for (const auto& run : line.glyphRuns()) {
        if (!run.isPlaceholder)
            continue;
        found = true;
        EXPECT_EQ(run.stringRange, platform::TextRange({ 2, 1 }));
        EXPECT_NEAR(run.width, 36, 0.01);
    }
    // Guards against a line without any placeholder run, for which the loop would check nothing.
    EXPECT_TRUE(found);
}

TEST_F(LineBreakingTest, SurrogatePairsAreNeverSplit)
{
    QString text;
    for (int i = 0; i < 30; ++i)
        text += QString::fromUtf8("😁");
    // Each emoji and each of these ideographs takes two UTF-16 units: 60 + 6 + 3 letters make 69.
    // Any break at an odd index below 66 would split a pair.
    text += QStringLiteral("𠀋𠀋𠀋abc");
    const auto string = TSAttributedText::attributedStringWithText(text, f);
    // The widths go down to 1 point, narrower than a glyph. A line must then still take a whole
    // character, or the layout could not reach the end of the text.
    for (float width : { 1.0f, 15.0f, 33.0f, 61.0f }) {
        const auto layout = layOut(*string, column(width), 0, false);
        ASSERT_FALSE(layout.metrics.empty());
        for (const auto& m : layout.metrics) {
            const int end = m.originalStringRange.end();
            // The range end is where the next line starts; a low surrogate there means its high
            // half was left on this line. At the end of the text there is no next character to
            // look at.
            EXPECT_FALSE(end < text.size() && text[end].isLowSurrogate())
                << "width " << width << " end " << end;
        }
        EXPECT_EQ(layout.visibleLength, text.size());
    }
    // Truncation picks its own cut position, so it is checked apart from line breaking: a pair cut
    // in half would leave a high surrogate directly before the ellipsis.
    const auto limited = layOut(*string, column(33), 2);
    const QString shown = limited.lines.back()->typesetter()->text();
    for (int i = 0; i < shown.size(); ++i) {
        const bool whole
            = !shown[i].isHighSurrogate() || (i + 1 < shown.size() && shown[i + 1].isLowSurrogate());
        EXPECT_TRUE(whole) << i;
    }
}

} // namespace
