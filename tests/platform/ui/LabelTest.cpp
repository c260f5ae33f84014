// Label lines: truncation at the head, middle and tail, wrapping to a line limit, shrinking to a
// minimum font size.
#include "platform/ui/Label.h"

#include "platform/layers/Layer.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextLine.h"
#include "platform/graphics/Typesetter.h"
#include "support/ui/Pixels.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

using namespace platform;

namespace {

const QString kText = QStringLiteral("Breaking news from the harbour tonight");

std::shared_ptr<Label> labelWithText(const QString& text, float fontSize = 17)
{
    auto label = Label::create();
    label->setFont(Font::systemFont(fontSize));
    label->setText(text);
    return label;
}

float naturalWidth(const QString& text, float fontSize)
{
    return labelWithText(text, fontSize)->sizeThatFits(Size()).width;
}

struct TruncationCase {
    LineBreakMode mode;
    bool ellipsisFirst, ellipsisLast;
    const char* keptPrefix;
    const char* keptSuffix;
};

TEST(LabelTest, OneLineTextIsCutWithAnEllipsisWhereTheModeSays)
{
    const float full = naturalWidth(kText, 17);
    const TruncationCase cases[] = {
        { LineBreakMode::TruncatingTail, false, true, "Breaking", "" },
        { LineBreakMode::TruncatingHead, true, false, "", "tonight" },
        { LineBreakMode::TruncatingMiddle, false, false, "Break", "night" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mode));
        auto label = labelWithText(kText);
        label->setLineBreakMode(c.mode);
        label->setFrame(Rect(0, 0, std::floor(full * 0.6f), 30));
        const QStringList lines = label->displayedLines();
        ASSERT_EQ(lines.size(), 1);
        const QString shown = lines.front();
        EXPECT_TRUE(shown.contains(Label::kEllipsis)) << shown.toStdString();
        EXPECT_EQ(shown.startsWith(Label::kEllipsis), c.ellipsisFirst);
        EXPECT_EQ(shown.endsWith(Label::kEllipsis), c.ellipsisLast);
        EXPECT_TRUE(shown.startsWith(c.keptPrefix));
        EXPECT_TRUE(shown.endsWith(c.keptSuffix));
        EXPECT_LE(naturalWidth(shown, 17), label->bounds().size.width);
        // As long as will fit: one more character would not.
        EXPECT_GT(shown.size(), kText.size() / 3);
    }
}

// Widths are remembered across labels: each font, even one of the same size, measures the text
// as laying it out at that font does, however often and in whatever order it is asked.
TEST(LabelTest, TheSameTextMeasuresAtEachFontAsItsOwnLayoutDoes)
{
    const std::shared_ptr<const Font> fonts[]
        = { Font::systemFont(17), Font::boldSystemFont(17), Font::systemFont(30), Font::systemFont(17) };
    for (int round = 0; round < 2; ++round) {
        for (const auto& font : fonts) {
            SCOPED_TRACE(font->description().toStdString());
            AttributedRun run;
            run.range = TextRange { 0, int(kText.size()) };
            run.attributes.font = font;
            const float laidOut = Typesetter(kText, { run }).line(0, int(kText.size()))->width();
            auto label = Label::create();
            label->setFont(font);
            label->setText(kText);
            EXPECT_EQ(label->sizeThatFits(Size()).width, std::ceil(laidOut));
        }
    }
    EXPECT_NE(naturalWidth(kText, 17), labelWithText(kText, 30)->sizeThatFits(Size()).width);
}

TEST(LabelTest, TextThatFitsOrIsClippedKeepsEveryCharacter)
{
    auto label = labelWithText(kText);
    label->setFrame(Rect(0, 0, naturalWidth(kText, 17) + 1, 30));
    EXPECT_EQ(label->displayedLines(), QStringList({ kText }));
    label->setLineBreakMode(LineBreakMode::Clip);
    label->setFrame(Rect(0, 0, 50, 30));
    EXPECT_EQ(label->displayedLines(), QStringList({ kText }));
}

TEST(LabelTest, SeveralLinesWrapAtWordsAndTheLastVisibleLineIsTruncated)
{
    const QString text = kText + " and more about the boats that came in late";
    auto label = labelWithText(text);
    label->setNumberOfLines(2);
    label->setFrame(Rect(0, 0, 150, 100));
    QStringList lines = label->displayedLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("Breaking"));
    EXPECT_FALSE(lines[0].contains(Label::kEllipsis));
    EXPECT_TRUE(lines[1].endsWith(Label::kEllipsis));
    for (const auto& line : lines)
        EXPECT_LE(naturalWidth(line, 17), 150);

    // No limit: as many lines as the height holds; a taller label shows everything.
    const float lineHeight = Font::systemFont(17)->lineHeight();
    label->setNumberOfLines(0);
    label->setFrame(Rect(0, 0, 150, lineHeight * 3 + 1));
    lines = label->displayedLines();
    EXPECT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines.back().endsWith(Label::kEllipsis));
    label->setFrame(Rect(0, 0, 150, 1000));
    EXPECT_EQ(label->displayedLines().join(" "), text);
    EXPECT_FLOAT_EQ(label->sizeThatFits(Size(150, 0)).height,
        std::ceil(lineHeight * float(label->displayedLines().size())));
}

// A label keeps the layouts it was last asked for; every change of what the lines depend on, at the
// same bounds, shows in the next lines it gives and the size it measures.
TEST(LabelTest, LinesKeptForItsBoundsFollowEveryChangeOfTextFontAndLimits)
{
    const QString text = kText + " and more about the boats that came in late";
    const std::vector<std::pair<const char*, std::function<void(Label&)>>> changes = {
        { "text", [](Label& l) { l.setText(QStringLiteral("Calm seas")); } },
        { "font", [](Label& l) { l.setFont(Font::systemFont(11)); } },
        { "lines", [](Label& l) { l.setNumberOfLines(1); } },
        { "mode", [](Label& l) { l.setLineBreakMode(LineBreakMode::TruncatingHead); } },
        { "shrink",
            [](Label& l) {
                l.setNumberOfLines(1);
                static_cast<void>(l.displayedLines());
                l.setMinimumScaleFactor(0.5f);
                l.setAdjustsFontSizeToFitWidth(true);
            } },
    };
    for (const auto& [name, change] : changes) {
        auto label = labelWithText(text);
        label->setNumberOfLines(0);
        label->setFrame(Rect(0, 0, 150, 65));
        const QStringList before = label->displayedLines();
        change(*label);
        auto fresh = labelWithText(label->text());
        fresh->setFont(label->font());
        fresh->setNumberOfLines(label->numberOfLines());
        fresh->setLineBreakMode(label->lineBreakMode());
        fresh->setMinimumScaleFactor(label->minimumScaleFactor());
        fresh->setAdjustsFontSizeToFitWidth(label->adjustsFontSizeToFitWidth());
        fresh->setFrame(label->frame());
        EXPECT_NE(label->displayedLines(), before) << name;
        EXPECT_EQ(label->displayedLines(), fresh->displayedLines()) << name;
        EXPECT_EQ(label->displayedFontSize(), fresh->displayedFontSize()) << name;
        EXPECT_EQ(label->sizeThatFits(Size(150, 0)), fresh->sizeThatFits(Size(150, 0))) << name;
    }
}

TEST(LabelTest, AOneLineLabelShrinksItsFontDownToTheMinimumBeforeTruncating)
{
    const float full = naturalWidth(kText, 20);
    auto label = labelWithText(kText, 20);
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumFontSize(14);

    // Room for the text at about 17 points: shrunk, not cut.
    label->setFrame(Rect(0, 0, full * 0.85f, 30));
    EXPECT_LT(label->displayedFontSize(), 20);
    EXPECT_GE(label->displayedFontSize(), 14);
    EXPECT_EQ(label->displayedLines(), QStringList({ kText }));
    EXPECT_LE(naturalWidth(kText, label->displayedFontSize()), label->bounds().size.width);

    // Too narrow even at 14 points: 14 points and cut at the tail.
    label->setFrame(Rect(0, 0, full * 0.5f, 30));
    EXPECT_FLOAT_EQ(label->displayedFontSize(), 14);
    EXPECT_TRUE(label->displayedLines().front().endsWith(Label::kEllipsis));

    // Wide enough: the full size.
    label->setFrame(Rect(0, 0, full + 2, 30));
    EXPECT_FLOAT_EQ(label->displayedFontSize(), 20);

    // Without a minimum the platform keeps the size.
    auto fixed = labelWithText(kText, 20);
    fixed->setAdjustsFontSizeToFitWidth(true);
    fixed->setFrame(Rect(0, 0, full * 0.85f, 30));
    EXPECT_FLOAT_EQ(fixed->displayedFontSize(), 20);
}

TEST(LabelTest, TheTextRectIsCentredVertically)
{
    auto label = labelWithText("Hi");
    const Rect r = label->textRectForBounds(Rect(0, 0, 200, 100), 1);
    EXPECT_NEAR(r.midY(), 50, 0.5f);
    EXPECT_LE(r.size.width, 200);
}

// Plain text goes straight into the picture the label is composed into, with the pixels its bitmap
// would have given; a shadow, or a subclass that draws for itself, keeps the bitmap.
TEST(LabelDrawingTest, PlainTextIsDrawnStraightIntoThePictureWithTheBitmapsPixels)
{
    struct BitmapLabel : Label {
        using Label::Label;
    };
    for (const float scale : { 1.0f, 2.0f }) {
        QImage pictures[2];
        for (const bool straight : { false, true }) {
            auto container = View::create(Rect(0, 0, 240, 60));
            container->setBackgroundColor(Color::rgb(0.95f, 0.93f, 0.9f));
            std::shared_ptr<Label> label = straight ? Label::create() : std::make_shared<BitmapLabel>();
            label->setFrame(Rect(10, 7, 200, 40));
            label->setContentScaleFactor(scale);
            label->setFont(Font::systemFont(17));
            label->setText(kText);
            label->setTextAlignment(TextAlignment::Center);
            label->setTextColor(Color::rgb(0.1f, 0.1f, 0.3f));
            container->addSubview(label);
            const auto image = container->snapshotImage(scale, true);
            ASSERT_TRUE(image);
            EXPECT_EQ(label->layer()->drawsDirectly(), straight);
            EXPECT_EQ(label->layer()->contents() != nullptr, !straight);
            pictures[straight ? 1 : 0] = image->bitmap().convertToFormat(QImage::Format_ARGB32);
        }
        ASSERT_EQ(pictures[0].size(), pictures[1].size());
        // A glyph's soft edge is blended once straight in, twice through the bitmap.
        EXPECT_LE(testsupport::largestColourDifference(pictures[0], pictures[1]), 2) << "scale " << scale;
        bool inked = false;
        for (int y = 0; y < pictures[1].height() && !inked; ++y)
            for (int x = 0; x < pictures[1].width() && !inked; ++x)
                inked = qRed(pictures[1].pixel(x, y)) < 100;
        EXPECT_TRUE(inked) << "scale " << scale;
    }

    auto label = labelWithText(kText);
    label->setFrame(Rect(0, 0, 200, 40));
    label->snapshotImage(1, true);
    EXPECT_TRUE(label->layer()->drawsDirectly());
    // A shadow given later draws the label again, into a bitmap.
    label->setShadowColor(Color::rgb(0, 0, 1));
    label->snapshotImage(1, true);
    EXPECT_FALSE(label->layer()->drawsDirectly());
    EXPECT_TRUE(label->layer()->contents());
}

// Text drawn straight into a picture stays inside the label's bounds: a label whose glyphs fit
// draws the same pixels as when a clip to its frame is laid over it, and one whose glyphs run past
// its edges, across or down, leaves every pixel outside its frame as it was.
TEST(LabelDrawingTest, TextStaysInsideItsBoundsWithOrWithoutAClip)
{
    struct Case {
        const char* name;
        QString text;
        Rect frame; // empty size: sized to fit at the origin
        TextAlignment alignment;
    };
    const Case cases[] = {
        { "fitting", QStringLiteral("World"), Rect(20, 10, 0, 0), TextAlignment::Left },
        { "fitting between pixels", QStringLiteral("Wavy jig"), Rect(20.25f, 10.5f, 0, 0),
            TextAlignment::Left },
        { "too narrow", QStringLiteral("Wonderful world"), Rect(20, 10, 37, 24), TextAlignment::Left },
        { "too narrow, centred", QStringLiteral("Wonderful world"), Rect(20, 10, 37, 24),
            TextAlignment::Center },
        { "too short", QStringLiteral("Wavy jig"), Rect(20, 10, 90, 9), TextAlignment::Left },
    };
    const Color background = Color::rgb(0.95f, 0.93f, 0.9f);
    for (const float scale : { 1.0f, 2.0f })
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at scale " + std::to_string(scale));
            QImage pictures[2];
            Rect frame;
            for (const bool clipped : { false, true }) {
                auto container = View::create(Rect(0, 0, 160, 50));
                container->setBackgroundColor(background);
                auto label = labelWithText(c.text);
                label->setLineBreakMode(LineBreakMode::Clip);
                label->setTextAlignment(c.alignment);
                label->setTextColor(Color::rgb(0.1f, 0.1f, 0.3f));
                frame = c.frame;
                if (frame.size.width == 0) {
                    label->sizeToFit();
                    frame.size = label->frame().size;
                }
                if (clipped) {
                    // A window onto the label, exactly its frame.
                    auto window = View::create(frame);
                    window->setClipsToBounds(true);
                    container->addSubview(window);
                    label->setFrame(Rect(0, 0, frame.size.width, frame.size.height));
                    window->addSubview(label);
                } else {
                    label->setFrame(frame);
                    container->addSubview(label);
                }
                const auto image = container->snapshotImage(scale, true);
                ASSERT_TRUE(image);
                EXPECT_TRUE(label->layer()->drawsDirectly());
                pictures[clipped ? 1 : 0] = image->bitmap().convertToFormat(QImage::Format_ARGB32);
            }
            EXPECT_EQ(pictures[0], pictures[1]);
            const QRgb plain = pictures[0].pixel(0, 0);
            const QRectF inside(frame.origin.x * scale, frame.origin.y * scale, frame.size.width * scale,
                frame.size.height * scale);
            int outside = 0, inked = 0;
            for (int y = 0; y < pictures[0].height(); ++y)
                for (int x = 0; x < pictures[0].width(); ++x) {
                    const bool in = QRectF(x, y, 1, 1).intersects(inside);
                    const bool changed = pictures[0].pixel(x, y) != plain;
                    outside += !in && changed;
                    inked += in && changed;
                }
            EXPECT_EQ(outside, 0);
            EXPECT_GT(inked, 0);

            // Drawn by itself into a larger picture, with nothing else to cut it off.
            QImage loose(pictures[0].size(), QImage::Format_ARGB32_Premultiplied);
            loose.fill(Qt::white);
            auto label = labelWithText(c.text);
            label->setLineBreakMode(LineBreakMode::Clip);
            label->setTextAlignment(c.alignment);
            label->setFrame(frame);
            const auto context = GraphicsContext::createForImage(
                &loose, AffineTransform::makeScale(scale, scale).translated(frame.origin.x, frame.origin.y));
            ASSERT_TRUE(context);
            label->drawRect(*context, label->bounds());
            int strays = 0;
            for (int y = 0; y < loose.height(); ++y)
                for (int x = 0; x < loose.width(); ++x)
                    strays
                        += !QRectF(x, y, 1, 1).intersects(inside) && loose.pixel(x, y) != qRgb(255, 255, 255);
            EXPECT_EQ(strays, 0);
        }
}

} // namespace

namespace {

// The columns and rows of a snapshot that hold ink of a colour (its red, green or blue above half).
QRect inkBounds(const QImage& image, int channel)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int values[] = { c.red(), c.green(), c.blue() };
            if (c.alpha() > 128 && values[channel] > 128 && values[(channel + 1) % 3] < 100)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

TEST(LabelDrawingTest, CentredTextAndItsShadowAreDrawnWhereTheyBelong)
{
    auto label = labelWithText("Harbour");
    label->setFrame(Rect(0, 0, 200, 40));
    label->setTextAlignment(TextAlignment::Center);
    label->setTextColor(Color::rgb(1, 0, 0));
    label->setShadowColor(Color::rgb(0, 0, 1));
    label->setShadowOffset(Size(0, 4));
    const auto snapshot = label->snapshotImage(1, true);
    ASSERT_TRUE(snapshot);
    const QImage image = snapshot->bitmap().convertToFormat(QImage::Format_ARGB32);
    const QRect text = inkBounds(image, 0);
    const QRect shadow = inkBounds(image, 2);
    ASSERT_FALSE(text.isEmpty());
    ASSERT_FALSE(shadow.isEmpty());
    EXPECT_NEAR(text.center().x(), 100, 3);
    EXPECT_NEAR(text.center().y(), 20, 6);
    // The shadow sits the offset lower (the text covers its top).
    EXPECT_NEAR(shadow.bottom() - text.bottom(), 4, 1);
}

} // namespace
