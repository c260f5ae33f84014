/*
 * Checks the text label from measuring to touch, on a virtual clock so that timed behaviour needs
 * no real waiting. One fixture builds labels from plain or linked strings. A second one puts a
 * linked label in a window and sends touches through the application. Link rectangles and inline
 * image views come into being while the label draws, so those tests take a snapshot before reading
 * or touching them. The drawing tests render into images and inspect pixels, either for where the
 * ink lies or for agreement between two ways of drawing the same text.
 */
#include "TextTestSupport.h"

#include "foundation/TSPreferences.h"
#include "layout/text/TSLabel.h"
#include "model/TSRemoteImage.h"
#include "platform/device/ScreenReader.h"
#include "platform/graphics/Image.h"
#include "platform/layers/Layer.h"
#include "platform/layers/LayerRenderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "support/VirtualClockTest.h"
#include "support/ui/Pixels.h"

#include <QtCore/QDir>
#include <QtGui/QPainter>

#include <algorithm>
#include <cfloat>
#include <cmath>

using namespace texttest;

namespace {

// A superview that answers the label's link messages.
class LinkReceiver : public platform::View {
public:
    // The handlers are registered at construction, so a receiver answers as soon as a label is
    // added below it. They capture this, so they are good only while the receiver lives.
    explicit LinkReceiver(const platform::Rect& frame)
        : platform::View(frame)
    {
        handle(kAttributedLabelTappedURL,
            [this](TSLabel*, platform::URL url, platform::Rect rect, QString text) {
                tapped.push_back({ url.absoluteString(), rect, text });
            });
        // A long press is recorded by its URL alone. Keeping it apart from the taps lets a test
        // show that one press gave one kind of message and not the other.
        handle(kAttributedLabelLongPressedURL, [this](TSLabel*, platform::URL url, platform::Rect, QString) {
            held.push_back(url.absoluteString());
        });
    }
    // One followed link as the label reported it. The rectangle is expected to equal the matching
    // entry of linkRects(), and the text is the linked words without their surroundings.
    struct Tap {
        QString url;
        platform::Rect rect;
        QString text;
    };
    std::vector<Tap> tapped;
    std::vector<QString> held;
};

class LabelTest : public testsupport::VirtualClockTest {
protected:
    // The base goes first so the virtual clock is in place, and the default preferences are
    // registered before a test body creates its first label.
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
    }
    void TearDown() override
    {
        // The maker is static and so outlives the test that set it. The image test installs a
        // lambda holding references to its own locals, which would dangle if a later test's label
        // called it.
        TSLabel::setRemoteImageViewMaker({});
        VirtualClockTest::TearDown();
    }

    // The frame is given before the text, so the first layout already has its final width. The
    // label is shared because tests add it to superviews.
    std::shared_ptr<TSLabel> labelWith(
        const std::shared_ptr<TSAttributedText>& string, const platform::Rect& frame)
    {
        auto label = std::make_shared<TSLabel>(frame);
        label->setAttributedString(string);
        return label;
    }

    // Builds a string in one font and lays a URL attribute over each range. A range is a start and
    // a length in QString units: in "aaaa bbbb cccc dddd", Range(10, 9) covers "cccc dddd", with
    // the space between the words.
    static std::shared_ptr<TSAttributedText> linkedText(const QString& text,
        std::initializer_list<std::pair<platform::Range, const char*>> links,
        std::shared_ptr<const platform::Font> f)
    {
        auto string = TSAttributedText::attributedStringWithText(text, f);
        for (const auto& [range, url] : links)
            string->setValue(TSAttributedText::Value(QString::fromUtf8(url)), kTSURLAttributeName, range);
        return string;
    }

    // Declared before the font, so it is constructed first and destroyed last. The scale tests
    // also reach the device through it.
    LanguageScope languages;
    std::shared_ptr<const platform::Font> f = sans(16);
};

TEST_F(LabelTest, AttributesSetBeforeTheTextPassToIt)
{
    TSLabel label(platform::Rect(0, 0, 200, 50));
    // The label has no characters yet to carry attributes, so the font and colour set next have to
    // be remembered until text arrives.
    label.setText(QString());
    label.setFont(f);
    label.setTextColor(platform::Color::rgb(1, 0, 0));
    // Qt treats a null and an empty QString as equal, so this checks only that there is no text,
    // not which of the two comes back.
    EXPECT_EQ(label.text(), QString(""));
    label.setText(QStringLiteral("Hello"));
    EXPECT_EQ(label.text(), "Hello");
    EXPECT_EQ(label.font(), f);
    EXPECT_EQ(label.textColor(), platform::Color::rgb(1, 0, 0));
    // Emptying the text again must not lose the font, or the next text set on a reused label would
    // come out in another one.
    label.setText(QString());
    EXPECT_EQ(label.text(), QString(""));
    EXPECT_EQ(label.font(), f);
}

TEST_F(LabelTest, JustifiedAlignmentOnTheLabelIsLeft)
{
    TSLabel label;
    // The label's own setter turns justified into left. A test that needs justified lines sets the
    // alignment on the attributed string instead, before the label gets it.
    label.setTextAlignment(TSTextAlignment::Justified);
    EXPECT_EQ(label.attributedString()->textAlignment(), TSTextAlignment::Left);
    label.setTextAlignment(TSTextAlignment::Center);
    EXPECT_EQ(label.attributedString()->textAlignment(), TSTextAlignment::Center);
}

TEST_F(LabelTest, MeasuringHonoursLimitsWidthAndTheWidestLine)
{
    const QString text = QStringLiteral("abcd abcd abcd abcd abcd abcd abcd abcd abcd abcd");
    // Room for three words and their trailing space, with one point to spare against rounding. The
    // ten words then break as 3 + 3 + 3 + 1, which is where the four lines below come from.
    const float width = widthOf(QStringLiteral("abcd abcd abcd "), f) + 1;
    const auto two = TSLabel::sizeWithText(text, f, width, 2);
    const auto string = TSAttributedText::attributedStringWithText(text, f);
    EXPECT_FLOAT_EQ(two.height, 2 * string->calculatedLineHeight());
    // The width reported is that of the widest line, not the width offered. Rounding up leaves
    // room for a measured size given in whole points.
    EXPECT_LE(two.width, std::ceil(widthOf(QStringLiteral("abcd abcd abcd "), f)));
    // A limit of zero means no limit, so all four lines count.
    const auto all = TSLabel::sizeWithText(text, f, width, 0);
    EXPECT_FLOAT_EQ(all.height, 4 * string->calculatedLineHeight());

    QString endless;
    for (int i = 0; i < 400; ++i)
        endless += QStringLiteral("w");
    // One unbroken run of 400 letters on a single line, offered 5000 points, must still report no
    // more than 2000.
    EXPECT_LE(TSLabel::sizeWithText(endless, f, 5000, 1).width, 2000);

    // What a label of that width and limit would show.
    const auto shown = TSLabel::attributedStringWithText(text, f, width, 2);
    // Four words reach past the first line, which holds three, so this proves that the second line
    // was kept too. The ellipsis and the shorter length show that the rest was cut.
    EXPECT_TRUE(shown->string().startsWith(QStringLiteral("abcd abcd abcd abcd")));
    EXPECT_TRUE(shown->string().endsWith(QStringLiteral("…")));
    EXPECT_LT(shown->length(), text.size());
}

// A label sized to its measured size shows all of its text on one line, in faces whose round and
// italic letters reach past their advance, with and without extra letter spacing, at both scales.
TEST_F(LabelTest, ALabelSizedToFitKeepsItsLastWord)
{
    const char* faces[]
        = { "HelveticaNeue", "HelveticaNeue-Bold", "HelveticaNeue-Light", "Georgia", "Georgia-Italic" };
    const QString texts[] = { QStringLiteral("Ana"), QStringLiteral("Morning light over the harbour"),
        QStringLiteral("Popular in Science"), QStringLiteral("Volunteers clear a mile of riverbank"),
        QStringLiteral("fi ff ffl WAVE AVA Tyrone") };
    // Two scales, five faces, five sizes, two spacings and five texts make 500 labels. The failure
    // messages name the whole combination, since a misfit may show in just one of them.
    for (const float scale : { 1.0f, 2.0f }) {
        // The scale is set before the labels are made, so that each is measured and laid out under
        // the same one.
        languages.device().setScreenScale(scale);
        for (const char* face : faces)
            for (const float size : { 11.0f, 12.5f, 14.0f, 17.0f, 26.0f })
                for (const float kern : { 0.0f, 0.3f })
                    for (const QString& text : texts) {
                        auto label = std::make_shared<TSLabel>();
                        label->setText(text);
                        label->setFont(font(face, size));
                        // Zero spacing is left unset rather than set to zero, so the plain case
                        // runs without a kern attribute.
                        if (kern != 0)
                            label->setKern(kern);
                        label->sizeToFit();
                        const auto& metrics = label->lineMetrics();
                        // This has to be an assertion that ends the test, because the next check
                        // reads the first line's metrics.
                        ASSERT_EQ(metrics.size(), 1u) << face << " " << size << " kern " << kern << " scale "
                                                      << scale << ": " << text.toStdString();
                        // A single line could also be a shortened one. Comparing its source range
                        // with the whole text shows that no word was dropped to get there.
                        EXPECT_EQ(metrics[0].originalStringRange.length, text.size())
                            << face << " " << size << " kern " << kern << " scale " << scale << ": "
                            << text.toStdString();
                        EXPECT_FALSE(label->isTruncated());
                    }
    }
}

TEST_F(LabelTest, LayoutFollowsItsSettingsAndResizingDropsTheFlowAroundPath)
{
    // Twelve words at three to a line make four lines, and 400 points of height leave room for
    // them all. Only the line limit can therefore cause the truncation below.
    auto label
        = labelWith(TSAttributedText::attributedStringWithText(
                        QStringLiteral("abcd abcd abcd abcd abcd abcd abcd abcd abcd abcd abcd abcd"), f),
            platform::Rect(0, 0, widthOf(QStringLiteral("abcd abcd abcd "), f) + 1, 400));
    EXPECT_EQ(label->visibleNumberOfLines(), 4u);
    EXPECT_FALSE(label->isTruncated());
    label->setMaxNumberOfLines(2);
    EXPECT_EQ(label->visibleNumberOfLines(), 2u);
    EXPECT_TRUE(label->isTruncated());
    // The height shrinks to the two lines allowed, not to the four that the text would need.
    label->reduceHeightToFit();
    EXPECT_FLOAT_EQ(label->frame().size.height, 2 * label->attributedString()->calculatedLineHeight());

    label->setFlowAroundPath(platform::Path::rect(platform::Rect(0, 0, 20, 20)));
    EXPECT_TRUE(label->flowAroundPath());
    // The new frame differs in width, so the path, which was given for the old size, is dropped.
    label->setFrame(platform::Rect(0, 0, 300, 400));
    EXPECT_FALSE(label->flowAroundPath()) << "a change of size drops the path";
    label->setFlowAroundPath(platform::Path::rect(platform::Rect(5, 5, 0, 0)));
    EXPECT_FALSE(label->flowAroundPath()) << "an empty path counts as none";

    // Two margins of 10 leave 300 of the 320 points, so each of three columns is 100 wide and the
    // second starts at 100 + 10 = 110. The origin of the given rectangle plays no part: the result
    // is at 110, 0 and not at 160, 50.
    EXPECT_EQ(TSLabel::columnRectAtIndex(1, 3, 10, platform::Rect(50, 50, 320, 100)),
        platform::Rect(110, 0, 100, 100));
    // No columns means no paths, while two columns give two paths even in a box only 10 points
    // wide.
    EXPECT_TRUE(TSLabel::textPathsForBounds(platform::Rect(0, 0, 10, 10), 0, 0).empty());
    EXPECT_EQ(TSLabel::textPathsForBounds(platform::Rect(0, 0, 10, 10), 2, 0).size(), 2u);
}

TEST_F(LabelTest, LinkPiecesAreHitByTheirGrownRectanglesAndTheCloserWins)
{
    // Two links on two lines, one of them broken over the line end.
    const QString text = QStringLiteral("aaaa bbbb cccc dddd eeee ffff");
    // The lines become "aaaa bbbb cccc" and "dddd eeee ffff". The first link is "cccc dddd" and so
    // breaks across them, and the second is "eeee", beside the first link's tail.
    const float width = widthOf(QStringLiteral("aaaa bbbb cccc "), f) + 1;
    auto label = labelWith(linkedText(text,
                               { { platform::Range(10, 9), "https://one.example" },
                                   { platform::Range(20, 4), "https://two.example" } },
                               f),
        platform::Rect(0, 0, width, 200));
    // Link rectangles are collected while the label draws, so without this snapshot the list would
    // not be filled yet.
    label->snapshotImage(1);
    const auto& rects = label->linkRects();
    ASSERT_EQ(rects.size(), 3u) << "the broken link has two pieces";
    // Each piece carries the range of the whole link, not just of its own characters. That is what
    // lets a touch on one piece stand for both.
    EXPECT_EQ(rects[0].second, platform::Range(10, 9));
    EXPECT_EQ(rects[1].second, platform::Range(10, 9));
    EXPECT_EQ(rects[2].second, platform::Range(20, 4));
    const platform::Rect first = rects[0].first;
    const platform::Rect second = rects[2].first;
    // A piece is grown by 12 points for touches, so 11 points above its top edge still hits and 13
    // points misses.
    EXPECT_TRUE(label->pointInside(platform::Point(first.midX(), first.minY() - 11), nullptr));
    EXPECT_FALSE(label->pointInside(platform::Point(first.midX(), first.minY() - 13), nullptr))
        << "beyond 12 points";
    // This point is in "aaaa", two words to the left of the nearest link piece, so no grown
    // rectangle reaches it.
    EXPECT_FALSE(label->pointInside(platform::Point(2, 2), nullptr)) << "plain text lets touches through";

    // Between "dddd" (line 2, first piece) and "eeee" below on the same line there is no gap; take a
    // point just above the second line: it lies in both grown rectangles, and the line's own wins.
    const auto hit = label->urlRectValueForTapLocation(platform::Point(second.midX(), second.minY() + 1));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->second, platform::Range(20, 4));
    // Three points above "dddd" lies in the first line, over plain text. The point still belongs
    // to the broken link, because the grown piece below reaches up to it.
    const auto above = label->urlRectValueForTapLocation(
        platform::Point(rects[1].first.midX(), rects[1].first.minY() - 3));
    ASSERT_TRUE(above);
    EXPECT_EQ(above->second, platform::Range(10, 9));

    // Touching either piece highlights the whole link.
    label->tapAt(platform::Point(first.midX(), first.midY()));
    EXPECT_EQ(label->tappingRange(), platform::Range(10, 9));
    // The clock has not moved since the tap, so the highlight is still on when this picture is
    // drawn. The label has no background here, and a pixel with zero alpha is one that neither
    // highlight nor glyph touched.
    const QImage highlighted = label->snapshotImage(1)->bitmap().convertToFormat(QImage::Format_ARGB32);
    const auto shaded = [&](const platform::Rect& r) {
        // The highlight covers the whole piece; glyphs alone leave gaps between them.
        for (int y = int(r.minY()); y < int(r.maxY()); ++y)
            for (int x = int(r.minX()); x < int(r.maxX()); ++x)
                if (qAlpha(highlighted.pixel(x, y)) == 0)
                    return false;
        return true;
    };
    EXPECT_TRUE(shaded(rects[0].first));
    EXPECT_TRUE(shaded(rects[1].first));
    EXPECT_FALSE(shaded(rects[2].first)) << "the other link stays plain";
}

TEST_F(LabelTest, TapsReachTheResponderChainOnlyForLinksThatMayBeFollowed)
{
    auto receiver = std::make_shared<LinkReceiver>(platform::Rect(0, 0, 400, 200));
    const QString text = QStringLiteral("safe link and evil link");
    // The ranges cover exactly "safe link" and "evil link", the second starting at 14, after "safe
    // link and ".
    auto label = labelWith(linkedText(text,
                               { { platform::Range(0, 9), "https://ok.example/a" },
                                   { platform::Range(14, 9), "javascript:alert(1)" } },
                               f),
        platform::Rect(0, 0, 400, 100));
    receiver->addSubview(label);
    label->snapshotImage(1);
    // Both links get a rectangle, the script link included. It is therefore turned down when it is
    // tapped, not when the text is laid out.
    ASSERT_EQ(label->linkRects().size(), 2u);

    const platform::Rect safe = label->linkRects()[0].first;
    label->tapAt(platform::Point(safe.midX(), safe.midY()));
    ASSERT_EQ(receiver->tapped.size(), 1u);
    EXPECT_EQ(receiver->tapped[0].url, "https://ok.example/a");
    EXPECT_EQ(receiver->tapped[0].text, "safe link");
    EXPECT_EQ(receiver->tapped[0].rect, safe);
    EXPECT_TRUE(label->tappingRange()) << "the highlight stays a moment";
    // Just past a tenth of a second on the virtual clock, the highlight has to be gone without
    // another touch.
    advance(0.11);
    EXPECT_FALSE(label->tappingRange());

    const platform::Rect evil = label->linkRects()[1].first;
    label->tapAt(platform::Point(evil.midX(), evil.midY()));
    EXPECT_EQ(receiver->tapped.size(), 1u) << "a script link never leaves the label";
    // Lets anything the refused tap may have started run out, so that the next tap begins from
    // rest.
    advance(1);

    label->tapAt(platform::Point(-100, -100));
    EXPECT_EQ(receiver->tapped.size(), 1u) << "no link under the finger";
}

TEST_F(LabelTest, InlineRemoteImagesGetViewsThatLeaveWithTheirText)
{
    // Keeps every view the maker hands out, so its size counts how often the label asked for one.
    std::vector<std::shared_ptr<platform::View>> made;
    TSLabel::setRemoteImageViewMaker([&](const std::shared_ptr<const TSRemoteImage>&) {
        made.push_back(std::make_shared<platform::View>());
        return made.back();
    });
    auto remote = TSRemoteImage::remoteImageFromDictionary(platform::Value(platform::Value::Dictionary {
        { QStringLiteral("largeURL"), platform::Value(QStringLiteral("https://cdn.example/a.jpg")) } }));
    ASSERT_TRUE(remote);
    auto string = TSAttributedText::attributedStringWithText(QStringLiteral("with "), f);
    // The string ends up as text, picture, text. The picture is given its size here, so the layout
    // can leave room for it without waiting for the remote image.
    string->appendImage(std::shared_ptr<const TSRemoteImage>(remote), platform::Size(20, 10), 2, 0);
    string->appendString(QStringLiteral(" after"), f, std::nullopt);
    auto label = labelWith(string, platform::Rect(0, 0, 300, 100));
    int appeared = 0;
    label->setImageDidAppearBlock([&] { ++appeared; });
    label->snapshotImage(1);
    ASSERT_EQ(made.size(), 1u);
    ASSERT_EQ(label->subviews().size(), 1u);
    const platform::Rect frame = label->subviews()[0]->frame();
    EXPECT_FLOAT_EQ(frame.size.width, 20);
    EXPECT_FLOAT_EQ(frame.size.height, 10);
    // The line's origin is on its baseline. The view's lower edge is that height rounded up to a
    // whole point, so a baseline at 14.3 would put the edge at 15.
    EXPECT_FLOAT_EQ(frame.maxY(), std::ceil(label->lineMetrics()[0].origin.y)) << "standing on the baseline";
    EXPECT_EQ(appeared, 1);
    // Drawing again must find the view made for the same range and reuse it. A second view for
    // each draw would pile up subviews.
    label->snapshotImage(1);
    EXPECT_EQ(made.size(), 1u) << "the view is kept between draws";

    label->setText(QStringLiteral("no image any more"));
    // The old view is taken away by the draw that follows the change of text, so the checks come
    // after another snapshot.
    label->snapshotImage(1);
    EXPECT_TRUE(label->subviews().empty());
    EXPECT_TRUE(label->imageViewsForRanges().empty());
}

// Renders a label inside a white frame and returns the bounding box of its dark pixels.
QRect inkBox(const QImage& image)
{
    // A default QRect is null, and uniting it with a pixel gives just that pixel, so the first
    // dark pixel starts the box. An image with no ink returns the empty box. The alpha test is
    // needed because a fully transparent pixel reads as black.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128 && qAlpha(image.pixel(x, y)) > 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST_F(LabelTest, ParagraphsAreDrawnInsideTheirFrameWithNothingClipped)
{
    auto container = std::make_shared<platform::View>(platform::Rect(0, 0, 360, 260));
    container->setBackgroundColor(platform::Color::white(1));
    const QString text = QStringLiteral(
        "Tessary sets summaries in columns. 東京で新しい展示が始まりました 😁 and more words follow, "
        "with a link to https://news.example and a long tail that will not fit into the box at all, no "
        "matter how "
        "the lines fall, so the last one ends with an ellipsis.");
    auto string = TSAttributedText::attributedStringWithText(text, sans(15), platform::Color::rgb(0, 0, 0));
    string->hyperlinkAnnotateURLsWithColor(platform::Color::rgb(0, 0, 0.8f), true);
    auto label = labelWith(string, platform::Rect(20, 30, 320, 120));
    // The margin of 16 leaves 304 of the 320 points, or 152 for each column. The second column
    // starts 152 + 16 = 168 points into the label, which is x = 188 in the container.
    label->setNumberOfColumns(2);
    label->setColumnMargin(16);
    container->addSubview(label);
    const auto image = container->snapshotImage(1);
    ASSERT_TRUE(image);
    // The picture is written to the temporary directory for a person to look at. No check depends
    // on the file.
    image->bitmap().save(QDir::temp().filePath(QStringLiteral("tessary-label-columns.png")));

    const QRect ink = inkBox(image->bitmap());
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), 20);
    EXPECT_GE(ink.top(), 30);
    EXPECT_LE(ink.right(), 340);
    EXPECT_LE(ink.bottom(), 150);
    // Both columns hold text: ink left of the margin and right of it.
    EXPECT_LT(ink.left(), 20 + 40);
    EXPECT_GT(ink.right(), 20 + 168 + 40);
    // The last line of each column is drawn whole: the lines fit inside the label's height.
    const auto& metrics = label->lineMetrics();
    // Enough lines to show that the text ran on into the second column rather than stopping in the
    // first.
    ASSERT_GE(metrics.size(), 8u);
    for (const auto& m : metrics)
        EXPECT_LE(m.bounds.maxY(), 120);
    EXPECT_TRUE(label->isTruncated());
    // A cut line is set from a text of its own that has the ellipsis in it, so the check reads the
    // last line's typesetter and not the label's string.
    EXPECT_TRUE(label->lines().back()->typesetter()->text().endsWith(QStringLiteral("…")));
}

} // namespace

namespace {

TEST_F(LabelTest, MeasuringAndDrawingShareOnlyLayoutsThatHoldTheSameLines)
{
    const QString text = QStringLiteral("abcd abcd abcd abcd abcd abcd abcd abcd abcd abcd abcd abcd");
    const float width = widthOf(QStringLiteral("abcd abcd abcd "), f) + 1;
    // The frame is far taller than four lines need, so the height does not limit the first layout.
    auto label
        = labelWith(TSAttributedText::attributedStringWithText(text, f), platform::Rect(0, 0, width, 1000));
    const float lineHeight = label->attributedString()->calculatedLineHeight();

    // Measured unbounded, then sized to fit: the lines drawn are the measured ones.
    const auto size = label->sizeThatFits(platform::Size(width, 0));
    EXPECT_FLOAT_EQ(size.height, 4 * lineHeight);
    label->setFrame(platform::Rect(0, 0, width, size.height));
    EXPECT_EQ(label->visibleNumberOfLines(), 4u);
    EXPECT_FALSE(label->isTruncated());

    // Too short for all of them: fewer lines, cut with an ellipsis, and measuring is not fooled.
    label->setFrame(platform::Rect(0, 0, width, 2.5f * lineHeight));
    EXPECT_EQ(label->visibleNumberOfLines(), 2u);
    EXPECT_TRUE(label->isTruncated());
    // The label now keeps a layout cut to two lines. Measuring from it would answer two line
    // heights, so the full text has to be measured apart from what is shown.
    EXPECT_FLOAT_EQ(label->sizeThatFits(platform::Size(width, 0)).height, 4 * lineHeight);
    // The line limit passed in holds for this one measurement and changes nothing on the label.
    EXPECT_FLOAT_EQ(label->sizeThatFits(platform::Size(width, 0), 1).height, lineHeight);
    // With room again, the two-line layout has to give way to the full one. Keeping it would leave
    // an ellipsis in a label that is tall enough.
    label->setFrame(platform::Rect(0, 0, width, 10 * lineHeight));
    EXPECT_EQ(label->visibleNumberOfLines(), 4u);

    // A new text drops what was kept.
    label->setText(QStringLiteral("abcd"));
    EXPECT_EQ(label->visibleNumberOfLines(), 1u);
    EXPECT_FLOAT_EQ(label->sizeThatFits(platform::Size(width, 0)).height, lineHeight);
}

} // namespace

namespace {

// Touches through the application's dispatch, on a label in a window.
class LabelTouchTest : public LabelTest {
protected:
    // Builds the chain of window, receiver and label in that order. The receiver is the label's
    // superview, so the label's link messages reach it.
    void SetUp() override
    {
        LabelTest::SetUp();
        // The application is shared by the whole process, so whatever an earlier test left in it
        // is cleared before the new window appears. TearDown clears it again for the next one.
        platform::Application::resetForTesting();
        window = platform::Window::create(platform::Rect(0, 0, 320, 480));
        receiver = std::make_shared<LinkReceiver>(platform::Rect(0, 0, 320, 480));
        window->setRootView(receiver);
        label = labelWith(linkedText(QStringLiteral("a link here and plain text"),
                              { { platform::Range(2, 4), "https://ok.example" } }, f),
            platform::Rect(10, 10, 300, 100));
        receiver->addSubview(label);
        window->makeKeyAndVisible();
        // A touch is matched against the link rectangles, and these exist only once the label has
        // drawn. A press before this would pass through as if on plain text.
        label->snapshotImage(1);
        // When an assertion fails in SetUp, the test framework skips the test body, so no test
        // runs with an unset point.
        ASSERT_EQ(label->linkRects().size(), 1u);
        const platform::Rect link = label->linkRects()[0].first;
        // Link rectangles are in the label's coordinates, while touches are given in the window's.
        // The label sits at 10, 10 in a receiver at the window's origin, so 10 is added both ways.
        onLink = platform::Point(10 + link.midX(), 10 + link.midY());
    }
    void TearDown() override
    {
        platform::Application::resetForTesting();
        LabelTest::TearDown();
    }
    void touch(platform::TouchPhase phase, platform::Point p)
    {
        platform::Application::shared().handleTouchInput(*window, { { 1, phase, p } });
    }
    // Plays one whole touch: down, held for the given time, up. The last 0.2 seconds outlast the
    // tenth of a second for which a tap stays highlighted, so one press leaves no highlight behind
    // for the next.
    void press(platform::Point p, double seconds)
    {
        touch(platform::TouchPhase::Began, p);
        advance(seconds);
        touch(platform::TouchPhase::Ended, p);
        advance(0.2);
    }

    std::shared_ptr<platform::Window> window;
    std::shared_ptr<LinkReceiver> receiver;
    std::shared_ptr<TSLabel> label;
    platform::Point onLink;
};

TEST_F(LabelTouchTest, ShortPressesTapAndLongOnesHold)
{
    press(onLink, 0.02);
    EXPECT_EQ(receiver->tapped.size(), 1u);
    // Still a tap after 0.3 seconds, but a hold after 0.8, so the long press falls due somewhere
    // between the two.
    press(onLink, 0.3);
    EXPECT_EQ(receiver->tapped.size(), 2u) << "lifted before the long press was due";
    EXPECT_TRUE(receiver->held.empty());
    press(onLink, 0.8);
    // The hold takes the place of the tap: lifting the finger afterwards must not follow the link
    // as well.
    EXPECT_EQ(receiver->tapped.size(), 2u);
    ASSERT_EQ(receiver->held.size(), 1u);
    EXPECT_EQ(receiver->held[0], "https://ok.example");
    EXPECT_FALSE(label->tappingRange());
}

TEST_F(LabelTouchTest, TouchesAwayFromLinksPassThrough)
{
    // The point is inside the label's frame, at 290, 80 in its own coordinates, but far from the
    // link. The label declines it, and the hit test falls back to the receiver behind it.
    EXPECT_EQ(window->hitTest(platform::Point(300, 90), nullptr), receiver.get());
    EXPECT_EQ(window->hitTest(onLink, nullptr), label.get());
    press(platform::Point(300, 90), 0.02);
    EXPECT_TRUE(receiver->tapped.empty());
}

TEST_F(LabelTouchTest, UnderAScreenReaderTheWholeLabelTakesTouchesAndItsOneLinkIsFollowed)
{
    // The traits are right before a reader runs. Only the handling of touches changes once it
    // does.
    EXPECT_TRUE(label->isAccessibilityElement());
    EXPECT_TRUE(label->accessibilityTraits().testFlag(platform::AccessibilityTrait::Link));
    // This switch is shared by the whole process, which is why the test ends by resetting it.
    platform::ScreenReader::shared().setRunning(true);
    // The whole label is found, and an activation anywhere on it follows its single link.
    EXPECT_EQ(window->hitTest(platform::Point(300, 90), nullptr), label.get());
    press(platform::Point(300, 90), 0.02);
    ASSERT_EQ(receiver->tapped.size(), 1u);
    EXPECT_EQ(receiver->tapped[0].url, "https://ok.example");

    // Two links: neither is chosen for the person, and the label is no link itself.
    label->setAttributedString(linkedText(QStringLiteral("a link here and another"),
        { { platform::Range(2, 4), "https://ok.example" }, { platform::Range(16, 7), "https://b.example" } },
        f));
    EXPECT_FALSE(label->accessibilityTraits().testFlag(platform::AccessibilityTrait::Link));
    // The reader is still running and the point is still away from both links, so with two to
    // choose from the press follows neither.
    press(platform::Point(300, 90), 0.02);
    EXPECT_EQ(receiver->tapped.size(), 1u);
    platform::ScreenReader::resetForTesting();
}

} // namespace

namespace {

TEST_F(LabelTest, JustifiedLinesReachTheRightEdgeAndInlinePicturesAreDrawnInTheirBox)
{
    auto container = std::make_shared<platform::View>(platform::Rect(0, 0, 460, 200));
    container->setBackgroundColor(platform::Color::white(1));
    // Pure red appears nowhere else in the picture, so the inline image can be found again by its
    // exact colour.
    QImage red(24, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    const auto picture = std::shared_ptr<const platform::Image>(platform::Image::create(red));
    auto string = TSAttributedText::attributedStringWithText(
        QStringLiteral(
            "A justified paragraph spreads its words over the whole width of the column, every line but "
            "its last, which keeps its natural spacing at the left. "),
        sans(14), platform::Color::rgb(0, 0, 0));
    // No size is given, so the picture takes its own. The count of 24 * 16 = 384 red pixels
    // further down depends on that.
    string->appendImage(picture, {}, 3, 0);
    string->appendString(
        QStringLiteral(" and an inline picture ends it."), sans(14), platform::Color::rgb(0, 0, 0));
    // Set on the string, because the label's own setter would turn justified into left.
    string->setTextAlignment(TSTextAlignment::Justified);
    auto label = labelWith(string, platform::Rect(20, 20, 420, 160));
    container->addSubview(label);
    const auto image = container->snapshotImage(1);
    ASSERT_TRUE(image);
    const QImage bitmap = image->bitmap().convertToFormat(QImage::Format_ARGB32);
    bitmap.save(QDir::temp().filePath(QStringLiteral("tessary-label-justified.png")));

    const auto& metrics = label->lineMetrics();
    ASSERT_GE(metrics.size(), 3u);
    // Returns the rightmost column with a dark pixel in the given rows, or -1 when there is none.
    // Pure red has a qGray of 87, under the limit of 100, so the inline picture counts as ink as
    // well.
    const auto darkest = [&](int y0, int y1) {
        int right = -1;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < bitmap.width(); ++x)
                if (qGray(bitmap.pixel(x, y)) < 100)
                    right = std::max(right, x);
        return right;
    };
    // Every full line's ink ends at the column's right edge; the paragraph's last line does not.
    for (size_t i = 0; i + 1 < metrics.size(); ++i) {
        const int top = 20 + int(metrics[i].bounds.minY());
        // The column ends at 20 + 420 = 440. Four points are allowed for the space a last letter
        // leaves beside its ink.
        EXPECT_GE(darkest(top, top + int(metrics[i].bounds.size.height)), 20 + 420 - 4) << "line " << i;
    }
    const int lastTop = 20 + int(metrics.back().bounds.minY());
    // The last line has to stop at least 40 points short, so a line that was wrongly spread would
    // fail here.
    EXPECT_LT(darkest(lastTop, lastTop + int(metrics.back().bounds.size.height)), 20 + 420 - 40);

    // The picture sits on its line's baseline, inside the label.
    int redCount = 0;
    QRect redBox;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            if (bitmap.pixel(x, y) == qRgb(255, 0, 0)) {
                ++redCount;
                redBox |= QRect(x, y, 1, 1);
            }
    // An exact count shows that the picture was drawn once, unscaled and on whole pixels. Any
    // blending at its edges would leave fewer pure red pixels.
    EXPECT_EQ(redCount, 24 * 16);
    EXPECT_EQ(redBox.size(), QSize(24, 16));
    EXPECT_TRUE(QRect(20, 20, 420, 160).contains(redBox));
}

} // namespace

namespace {

TEST_F(LabelTest, OverlappingLinksDoNotHideTheLinksAfterThem)
{
    const QString text = QStringLiteral("aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii");
    // Three words to a line again, so the nine words fill three lines. The outer link covers "cccc
    // dddd" and the space after it, the inner one the last two letters of "cccc", and the later
    // one "hhhh" on the third line.
    const float width = widthOf(QStringLiteral("aaaa bbbb cccc "), f) + 1;
    // A link running from the first line into the second, one inside it on the first line, and a
    // third on the third line.
    auto label = labelWith(linkedText(text,
                               { { platform::Range(10, 10), "https://outer.example" },
                                   { platform::Range(12, 2), "https://inner.example" },
                                   { platform::Range(35, 4), "https://later.example" } },
                               f),
        platform::Rect(0, 0, width, 200));
    ASSERT_EQ(label->visibleNumberOfLines(), 3u);
    label->snapshotImage(1);
    std::vector<platform::Range> ranges;
    // How the overlapping pair is divided into pieces is left open. Only the link after them has
    // to be found.
    for (const auto& [rect, range] : label->linkRects())
        ranges.push_back(range);
    EXPECT_NE(std::find(ranges.begin(), ranges.end(), platform::Range(35, 4)), ranges.end());
}

} // namespace

// Justified lines, spread over their spaces or, in CJK text, over their characters, drawn in the
// picture's rows with the fills around them: the pixels the painter gives drawing them in turn.
TEST_F(LabelTest, JustifiedTextInThePicturesRowsGivesThePaintersPixels)
{
    const float scale = 2;
    languages.device().setScreenScale(scale);
    auto container = std::make_shared<platform::View>(platform::Rect(0, 0, 520, 300));
    container->setBackgroundColor(platform::Color::rgb(0.95f, 0.93f, 0.9f));
    // The origins include fractions. At scale 2, 10.5 falls on pixel 21, but 12.25 falls on 24.5,
    // between two pixels, so text that does not start on a whole pixel is covered as well.
    const std::pair<QString, platform::Rect> paragraphs[] = {
        { QStringLiteral("A justified paragraph spreads its words over the whole width of the column, "
                         "every line but its last, which keeps its natural spacing 😀 at the left."),
            platform::Rect(10.5f, 8, 240, 140) },
        { QStringLiteral("東京の夜は静かで、川の水面に街の灯りが映っていた。人々は橋の上で立ち止まり、"
                         "遠くの音に耳を澄ませた。"),
            platform::Rect(266, 12.25f, 230, 140) },
    };
    for (const auto& [text, frame] : paragraphs) {
        auto string = TSAttributedText::attributedStringWithText(
            text, sans(17), platform::Color::rgb(0.1f, 0.1f, 0.3f));
        string->setTextAlignment(TSTextAlignment::Justified);
        auto label = labelWith(string, frame);
        // Matches the label's scale to that of the picture, so that glyphs are drawn at the size
        // they are shown.
        label->setContentScaleFactor(scale);
        container->addSubview(label);
        // Something drawn over the label after it, within its lines.
        auto band
            = std::make_shared<platform::View>(platform::Rect(frame.minX() + 30, frame.minY() + 40, 60, 20));
        // Half transparent, so the result depends on the order: a band blended before the text
        // would give other pixels than one blended after it.
        band->setBackgroundColor(platform::Color::rgb(0.2f, 0.6f, 0.3f, 0.5f));
        container->addSubview(band);
    }
    container->layoutIfNeeded();
    const auto picture = container->snapshotImage(scale);
    ASSERT_TRUE(picture);
    const QSize size(int(520 * scale), int(300 * scale));
    QImage expected(size, QImage::Format_ARGB32_Premultiplied);
    expected.fill(0);
    {
        QPainter painter(&expected);
        painter.scale(scale, scale);
        platform::LayerRenderer::renderWithPainter(*container->layer(), painter);
    }
    // Drawn three times over, so that anything kept from one rendering and used in the next has to
    // give the same pixels. The comparison is exact and allows no rounding difference.
    for (int round = 0; round < 3; ++round) {
        QImage frame(size, QImage::Format_ARGB32_Premultiplied);
        frame.fill(0);
        platform::LayerRenderer::render(*container->layer(), frame, QTransform::fromScale(scale, scale));
        ASSERT_EQ(frame, expected) << "round " << round;
    }
    // The subviews are labels and bands in turn, and the cast picks out the labels. They must
    // really draw directly, or the equal pictures above would say nothing about text drawn in the
    // rows.
    for (const auto& subview : container->subviews())
        if (auto label = std::dynamic_pointer_cast<TSLabel>(subview)) {
            EXPECT_TRUE(label->layer()->drawsDirectly());
            EXPECT_GE(label->lineMetrics().size(), 3u);
        }
    const QString renderDir = qEnvironmentVariable("TESSARY_UI_RENDER_DIR");
    // The reference picture is written only when the environment names a directory, so an ordinary
    // run leaves no file here.
    if (!renderDir.isEmpty())
        expected.save(renderDir + QStringLiteral("/label-justified-in-the-rows.png"));
}

// Plain text goes straight into the picture the label is composed into, with the pixels its
// bitmap would have given; links, shadows and inline pictures keep the bitmap.
TEST_F(LabelTest, PlainTextIsDrawnStraightIntoThePictureWithTheBitmapsPixels)
{
    // The same label with direct drawing refused, so both pictures come from one layout code and
    // differ only in how the text gets into them.
    struct BitmapLabel : TSLabel {
        using TSLabel::TSLabel;
        bool canDrawDirectly() const override { return false; }
    };
    const QString text = QStringLiteral(
        "The city's new library opened its doors on Saturday to a queue that reached around the block, "
        "and the line did not end there.");
    for (const float scale : { 1.0f, 2.0f }) {
        languages.device().setScreenScale(scale);
        QImage pictures[2];
        for (const bool straight : { false, true }) {
            auto container = std::make_shared<platform::View>(platform::Rect(0, 0, 300, 140));
            container->setBackgroundColor(platform::Color::rgb(0.95f, 0.93f, 0.9f));
            std::shared_ptr<TSLabel> label = straight
                ? std::make_shared<TSLabel>(platform::Rect(12, 9, 260, 70))
                : std::make_shared<BitmapLabel>(platform::Rect(12, 9, 260, 70));
            label->setContentScaleFactor(scale);
            auto string = TSAttributedText::attributedStringWithText(
                text, sans(17), platform::Color::rgb(0.1f, 0.1f, 0.3f));
            label->setAttributedString(string);
            container->addSubview(label);
            const auto image = container->snapshotImage(scale);
            ASSERT_TRUE(image);
            // Makes sure that the two labels took different ways. A label that draws directly has
            // no contents, while the other one keeps its bitmap there.
            EXPECT_EQ(label->layer()->drawsDirectly(), straight);
            EXPECT_EQ(label->layer()->contents() != nullptr, !straight);
            pictures[straight ? 1 : 0] = image->bitmap();
        }
        ASSERT_EQ(pictures[0].size(), pictures[1].size());
        // A glyph's soft edge is blended once straight in, twice through the bitmap.
        EXPECT_LE(testsupport::largestColourDifference(pictures[0], pictures[1]), 2) << "scale " << scale;
        // Two blank pictures would agree as well, so there has to be ink.
        EXPECT_FALSE(inkBox(pictures[1]).isEmpty());
    }

    const platform::Rect line(0, 0, 200, 30);
    const auto plainLabel = [&](const QString& words) {
        return labelWith(TSAttributedText::attributedStringWithText(words, f), line);
    };
    auto linked = labelWith(
        linkedText(QStringLiteral("read more here"), { { platform::Range(10, 4), "https://a.example" } }, f),
        line);
    auto shadowed = plainLabel(QStringLiteral("shadowed"));
    shadowed->setShadowColor(platform::Color::rgb(0, 0, 0, 0.5f));
    auto plain = plainLabel(QStringLiteral("plain"));
    // The choice between direct drawing and a bitmap is read after a first draw, so all three are
    // drawn before they are asked.
    for (const auto& label : { linked, shadowed, plain })
        label->snapshotImage(1);
    EXPECT_FALSE(linked->layer()->drawsDirectly()) << "links are found while drawing";
    // The link's rectangle is found during the draw into the bitmap, and a press on the link needs
    // it.
    EXPECT_EQ(linked->linkRects().size(), 1u);
    EXPECT_FALSE(shadowed->layer()->drawsDirectly());
    EXPECT_TRUE(plain->layer()->drawsDirectly());
    // A shadow given later draws the label again, into a bitmap.
    plain->setShadowColor(platform::Color::rgb(0, 0, 0, 0.5f));
    plain->snapshotImage(1);
    EXPECT_FALSE(plain->layer()->drawsDirectly());
    EXPECT_TRUE(plain->layer()->contents());
    // A clear shadow draws nothing: the text goes straight into its first picture, and a bitmap
    // serves the pictures after it.
    auto clear = plainLabel(QStringLiteral("over a picture"));
    // Zero alpha makes the shadow invisible whatever its colour, so it does not force a bitmap at
    // once as the half-transparent one above does.
    clear->setShadowColor(platform::Color::rgb(1, 1, 1, 0));
    clear->snapshotImage(1);
    EXPECT_TRUE(clear->layer()->drawsDirectly());
    EXPECT_TRUE(clear->layer()->drawsDirectlyOnce());
    auto unshadowed = plainLabel(QStringLiteral("plain"));
    unshadowed->snapshotImage(1);
    EXPECT_FALSE(unshadowed->layer()->drawsDirectlyOnce()) << "plain text goes straight into every picture";
}
