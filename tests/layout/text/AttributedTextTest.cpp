/*
 * Builds TSAttributedText strings, changes them through text, font, attribute and image calls, and
 * checks what can be read back. A font set over a text is split into runs by script, so several
 * tests compare the runs listed by faces() with the expected text, face and size. The others read
 * single characters from storage(), link ranges, image records or line heights. Locations and
 * lengths count UTF-16 units, so an emoji here takes up two places.
 */
#include "TextTestSupport.h"

#include "foundation/TSPreferences.h"
#include "model/TSRemoteImage.h"
#include "platform/graphics/Image.h"

#include <cmath>

using namespace texttest;

namespace {

using Value = TSAttributedText::Value;

class AttributedTextTest : public ::testing::Test {
protected:
    // Goes ahead of each test body, because defaultFontOfSize looks its face names up in the
    // preferences registered here.
    void SetUp() override { TSPreferences::sharedInstance()->registerStandardUserDefaults(); }
    LanguageScope languages;

    // The faces of the runs over a text, as (text, face name, size) in order.
    static std::vector<std::tuple<QString, QString, float>> faces(const TSAttributedText& string)
    {
        std::vector<std::tuple<QString, QString, float>> out;
        // There is no step in the loop header: i moves to the end of the run just read. This
        // relies on attributesAt giving a run that ends past i, as an empty run would keep the
        // loop at the same place.
        for (int i = 0; i < string.length();) {
            platform::TextRange run;
            const auto& a = string.storage().attributesAt(i, &run);
            out.emplace_back(string.string().mid(run.location, run.length),
                a.font ? a.font->fontName() : QString(), a.font ? a.font->pointSize() : 0);
            i = run.end();
        }
        return out;
    }
};

// A key spelt out at run time sets no colour, whereas a copy of the constant does. Copying a
// QString shares its character data, so a copied key still counts as the constant; code that
// assembles key names from pieces would set nothing.
TEST_F(AttributedTextTest, KeysAreTheConstantsThemselves)
{
    TSAttributedText string(QStringLiteral("hello"));
    const QString lookalike = QStringLiteral("kTSTextColor") + QStringLiteral("AttributeName");
    string.setValue(Value(platform::Color::rgb(1, 0, 0)), lookalike);
    EXPECT_FALSE(string.color());
    const QString copyOfKey = kTSTextColorAttributeName;
    string.setValue(Value(platform::Color::rgb(1, 0, 0)), copyOfKey);
    EXPECT_EQ(string.color(), platform::Color::rgb(1, 0, 0));
    // A value of the wrong kind is ignored.
    string.setValue(Value(QStringLiteral("red")), kTSTextColorAttributeName, platform::Range(0, 2));
    EXPECT_EQ(string.color(), platform::Color::rgb(1, 0, 0));
}

// Ranges are a location and a length. In a text of 3 units, (2, 5) ends at 7 and (1, 3) at 4, and
// neither is clipped to the part that fits: the whole call has no effect.
TEST_F(AttributedTextTest, RangesBeyondTheTextChangeNothing)
{
    TSAttributedText string(QStringLiteral("abc"));
    string.setValue(Value(QStringLiteral("https://a.example")), kTSURLAttributeName, platform::Range(2, 5));
    string.setFont(sans(), platform::Range(1, 3));
    EXPECT_TRUE(string.urlsForRanges().empty());
    EXPECT_EQ(string.font(), nullptr);
    EXPECT_FLOAT_EQ(string.maxSingleLineHeight(), TSAttributedText::kSystemFontSize);
}

TEST_F(AttributedTextTest, FontOverEmptyTextChangesNothing)
{
    TSAttributedText string;
    // An empty text has no characters to carry the font, so the line height stays at the fallback
    // used when no font is set.
    string.setFont(sans(20));
    EXPECT_FLOAT_EQ(string.maxSingleLineHeight(), TSAttributedText::kSystemFontSize);
}

TEST_F(AttributedTextTest, LatinTextTakesTheFontInOneRun)
{
    const auto f = sans(20);
    auto string = TSAttributedText::attributedStringWithText(QStringLiteral("Plain words"), f);
    ASSERT_EQ(faces(*string).size(), 1u);
    EXPECT_EQ(string->font(), f);
    EXPECT_FLOAT_EQ(string->maxSingleLineHeight(), std::ceil(f->lineHeight()));
    EXPECT_FLOAT_EQ(string->calculatedLineHeight(), std::ceil(f->lineHeight()));
    string->setLineHeightMultiple(1.5f);
    // Rounding happens twice, before and after the multiple. A line height of 22.4 gives 23, then
    // 34.5, then 35, while rounding only at the end would turn 33.6 into 34.
    EXPECT_FLOAT_EQ(string->calculatedLineHeight(), std::ceil(std::ceil(f->lineHeight()) * 1.5f));
}

TEST_F(AttributedTextTest, JapaneseInLatinTextIsSetOnePointSmallerWithoutSubstitution)
{
    const auto f = sans(20);
    auto string = TSAttributedText::attributedStringWithText(QStringLiteral("News from 東京 today"), f);
    const auto runs = faces(*string);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0], std::make_tuple(QStringLiteral("News from "), QStringLiteral("HelveticaNeue"), 20.0f));
    EXPECT_EQ(runs[1], std::make_tuple(QStringLiteral("東京"), QStringLiteral("HiraKakuProN-W3"), 19.0f));
    // The Japanese run adds nothing to the line height, neither its own face's height nor the
    // extra spacing that the next test expects.
    EXPECT_FLOAT_EQ(string->maxSingleLineHeight(), std::ceil(f->lineHeight()));
}

// Three CJK characters in nine are enough to have this text treated as CJK, against 2 of 18 in the
// test above. The CJK run then keeps the full 20 points, and the Latin run gives way instead,
// changing from Bold to Medium.
TEST_F(AttributedTextTest, MostlyCJKTextSubstitutesALatinFaceAndGainsSpacing)
{
    const auto f = defaultFontOfSize(20, 3);
    auto string = TSAttributedText::attributedStringWithText(QStringLiteral("東京でiPhone"), f);
    const auto runs = faces(*string);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], std::make_tuple(QStringLiteral("東京で"), QStringLiteral("HiraKakuProN-W6"), 20.0f));
    EXPECT_EQ(
        runs[1], std::make_tuple(QStringLiteral("iPhone"), QStringLiteral("HelveticaNeue-Medium"), 20.0f));
    const float latin = platform::Font::withName(QStringLiteral("HelveticaNeue-Medium"), 20)->lineHeight();
    // The taller of the two faces counts, and the 5 points of spacing go in before rounding up:
    // 23.4 gives 28.4 and so 29.
    EXPECT_FLOAT_EQ(string->maxSingleLineHeight(), std::ceil(std::max(f->lineHeight(), latin) + 5));

    // The switch off: no extra spacing; bit 1: no substitution, CJK a point smaller.
    auto flat = std::make_shared<TSAttributedText>(QStringLiteral("東京でiPhone"));
    flat->setShouldAdjustLineSpacingForCJK(false);
    flat->setFont(f);
    EXPECT_FLOAT_EQ(flat->maxSingleLineHeight(), std::ceil(std::max(f->lineHeight(), latin)));
    auto kept = TSAttributedText::attributedStringWithText(QStringLiteral("東京でiPhone"), f, std::nullopt,
        TSFontOverride::NoLatinSubstitution | TSFontOverride::ChineseWithLatin);
    EXPECT_EQ(std::get<2>(faces(*kept)[0]), 19.0f);
    // With substitution off, the Latin run keeps the Bold face it was given, and the CJK run is
    // the one that changes size, from 20 to 19.
    EXPECT_EQ(std::get<1>(faces(*kept)[1]), "HelveticaNeue-Bold");
}

TEST_F(AttributedTextTest, ChineseFacesFollowTheReadersLanguagesAndNonJapaneseCharacters)
{
    const auto f = sans(16);
    // 们 (simplified) lies outside the Japanese character table: Chinese faces even for an English reader.
    auto simplified = TSAttributedText::attributedStringWithText(QStringLiteral("我们 said"), f);
    EXPECT_EQ(std::get<1>(faces(*simplified)[0]), "STHeitiTC-Light")
        << "no simplified Chinese first in the list";
    // Both characters of 日本 are used in Japanese too, so it is the reader's list, not the text,
    // that calls for a Chinese face here. The list has to change before the string below is built.
    languages.set({ QStringLiteral("zh-Hans"), QStringLiteral("en") });
    auto chinese = TSAttributedText::attributedStringWithText(QStringLiteral("日本 and more"), f);
    EXPECT_EQ(std::get<1>(faces(*chinese)[0]), "STHeitiSC-Light");
    EXPECT_EQ(std::get<2>(faces(*chinese)[0]), 16.0f) << "a CJK-preferring reader substitutes";
}

TEST_F(AttributedTextTest, EmojiTakeTheEmojiFaceThreePointsSmallerAndPairsStayWhole)
{
    const auto f = sans(20);
    const QString text = QStringLiteral("Hi ") + QString::fromUtf8("😁🎉") + QStringLiteral(" there");
    auto string = TSAttributedText::attributedStringWithText(text, f);
    const auto runs = faces(*string);
    ASSERT_EQ(runs.size(), 3u);
    // Each emoji is a surrogate pair, so this run is four units long. Neighbouring emoji share one
    // run, and its size is 20 less 3.
    EXPECT_EQ(runs[1], std::make_tuple(QString::fromUtf8("😁🎉"), QStringLiteral("AppleColorEmoji"), 17.0f));
    EXPECT_FLOAT_EQ(string->maxSingleLineHeight(), std::ceil(f->lineHeight()));

    // A font over a range inside a pair: the lone half is a replacement character, never emoji.
    TSAttributedText half(QString::fromUtf8("a😁"));
    // The text is three units long: the letter, then the two halves of the emoji. The range stops
    // after the first half, which therefore stays in the letter's run with the text face.
    half.setFont(f, platform::Range(0, 2));
    EXPECT_EQ(std::get<1>(faces(half)[0]), "HelveticaNeue");
}

TEST_F(AttributedTextTest, ReplacingTextKeepsTheFirstCharactersLookAndEmptiesTables)
{
    const auto f = sans(18);
    auto string
        = TSAttributedText::attributedStringWithText(QStringLiteral("old"), f, platform::Color::rgb(0, 0, 1));
    string->setValue(Value(QStringLiteral("https://a.example")), kTSURLAttributeName, platform::Range(0, 3));
    // The new text takes font and colour from the start of the old one, but the link over those
    // same characters is dropped.
    string->setString(QStringLiteral("brand new"));
    EXPECT_EQ(string->font(), f);
    EXPECT_EQ(string->color(), platform::Color::rgb(0, 0, 1));
    EXPECT_TRUE(string->urlsForRanges().empty());
    string->setString(QString());
    EXPECT_EQ(string->string(), QString(""));
}

TEST_F(AttributedTextTest, TruncationNeverSplitsASurrogatePair)
{
    auto string = TSAttributedText::attributedStringWithText(QString::fromUtf8("ab😀cd"), sans());
    // Units 2 and 3 are the halves of the emoji. Keeping three units would leave a lone half in
    // front of the ellipsis, so the kept text ends at 2.
    string->truncateToLength(3, QStringLiteral("…"));
    EXPECT_EQ(string->string(), QStringLiteral("ab…"));
    string->truncateToLength(10, QStringLiteral("…"));
    EXPECT_EQ(string->string(), QStringLiteral("ab…"));
}

TEST_F(AttributedTextTest, AppendingAndCopyingLeaveTablesAndPropertiesBehind)
{
    const auto big = sans(30);
    auto linked = TSAttributedText::attributedStringWithText(QStringLiteral("link"), big);
    linked->setValue(Value(QStringLiteral("https://a.example")), kTSURLAttributeName);
    auto string = TSAttributedText::attributedStringWithText(QStringLiteral("see "), sans(12));
    // Fonts travel with the appended characters, which the 30-point line height below confirms,
    // but the link table of the other string is not merged.
    string->appendAttributedString(*linked);
    EXPECT_EQ(string->string(), QStringLiteral("see link"));
    EXPECT_TRUE(string->urlsForRanges().empty());
    EXPECT_FLOAT_EQ(string->maxSingleLineHeight(), linked->maxSingleLineHeight());

    string->appendString(
        QStringLiteral(" more"), sans(12), std::nullopt, QStringLiteral("https://b.example"), true);
    ASSERT_EQ(string->urlRanges().size(), 1u);
    // The 8 units of "see link" come first, so the link starts at 8 and covers the 5 appended
    // units, leading space included.
    EXPECT_EQ(string->urlRanges()[0], platform::Range(8, 5));
    EXPECT_EQ(string->storage().attributesAt(9).underlineStyle, 1);

    string->setTextAlignment(TSTextAlignment::Justified);
    string->setLineHeightMultiple(2);
    // The copy has the same text and font, while alignment and line height multiple are back at
    // their defaults and links are lost. A caller that needs them has to set them again.
    const auto copy = string->copy();
    EXPECT_EQ(copy->string(), string->string());
    EXPECT_EQ(copy->font(), string->font());
    EXPECT_EQ(copy->textAlignment(), TSTextAlignment::Left);
    EXPECT_FLOAT_EQ(copy->lineHeightMultiple(), 1);
    EXPECT_TRUE(copy->urlsForRanges().empty());
}

TEST_F(AttributedTextTest, InlineImagesArePaddedExceptAtALineStart)
{
    const auto image = std::shared_ptr<const platform::Image>(
        platform::Image::create(QImage(30, 20, QImage::Format_ARGB32)));
    auto string = std::make_shared<TSAttributedText>(QStringLiteral("x \ny"));
    // Unit 1 has a character before it on its line, so the image is padded by 4 on both sides.
    // Unit 3 comes straight after the newline at 2 and loses its left padding.
    string->setImage(image, platform::Range(1, 1), {}, 4, 0);
    string->setImage(image, platform::Range(3, 1), {}, 4, 1);
    string->appendImage(image, platform::Size(10, 12), 2, 0);
    ASSERT_EQ(string->imageCount(), 3);
    EXPECT_FLOAT_EQ(string->imageForRange(platform::Range(1, 1))->edgeInsets.left, 4);
    EXPECT_FLOAT_EQ(string->imageForRange(platform::Range(3, 1))->edgeInsets.left, 0)
        << "right after a newline";
    EXPECT_EQ(string->imageForRange(platform::Range(3, 1))->baselineAdjustment, 1u);
    EXPECT_EQ(string->imageForRange(platform::Range(2, 1)), nullptr);
    // The box the typesetter lays out: ascent = height, descent 0, width = width + both paddings.
    const auto box = string->storage().attributesAt(1).placeholder;
    ASSERT_TRUE(box);
    EXPECT_FLOAT_EQ(box->ascent, 20);
    EXPECT_FLOAT_EQ(box->descent, 0);
    // The image takes 30 and each side 4. At a line start only the right side counts, 30 + 4 = 34,
    // and the appended image uses the size passed in, 10 + 2 + 2 = 14.
    EXPECT_FLOAT_EQ(box->width, 38);
    EXPECT_FLOAT_EQ(string->storage().attributesAt(3).placeholder->width, 34);
    EXPECT_FLOAT_EQ(string->storage().attributesAt(4).placeholder->width, 14);
    const Value value = string->valueAtLocation(1, kTSImageAttributeName);
    EXPECT_TRUE(std::holds_alternative<std::shared_ptr<const platform::Image>>(value));
}

TEST_F(AttributedTextTest, RemoteImageTakesItsOriginalSize)
{
    auto remote = TSRemoteImage::remoteImageFromDictionary(platform::Value(platform::Value::Dictionary {
        { QStringLiteral("largeURL"), platform::Value(QStringLiteral("https://cdn.example/a.jpg")) },
        { QStringLiteral("original_width"), platform::Value(40) },
        { QStringLiteral("original_height"), platform::Value(25) } }));
    ASSERT_TRUE(remote);
    ASSERT_EQ(remote->originalSize(), platform::Size(40, 25));
    TSAttributedText string(QStringLiteral(" "));
    // Setting the value directly, without setImage, also creates the box to lay out. Its measures
    // come from the record's original width and height, 40 by 25, with no padding.
    string.setValue(
        Value(std::shared_ptr<const TSRemoteImage>(remote)), kTSImageAttributeName, platform::Range(0, 1));
    const auto box = string.storage().attributesAt(0).placeholder;
    ASSERT_TRUE(box);
    EXPECT_FLOAT_EQ(box->ascent, remote->originalSize().height);
    EXPECT_FLOAT_EQ(box->width, remote->originalSize().width);
}

TEST_F(AttributedTextTest, RegexAttributesEveryMatchAndSoftHyphensLeaveTheAccessibleText)
{
    TSAttributedText string(QStringLiteral("one #two three #four"));
    string.setValueForRegex(
        Value(platform::Color::rgb(0, 1, 0)), kTSTextColorAttributeName, QStringLiteral("#\\w+"));
    // The matches cover units 4 to 7 and 15 to 19, so 5 and 16 lie inside them, while 10 falls in
    // the plain word between.
    EXPECT_EQ(string.storage().attributesAt(5).color, platform::Color::rgb(0, 1, 0));
    EXPECT_EQ(string.storage().attributesAt(16).color, platform::Color::rgb(0, 1, 0));
    EXPECT_FALSE(string.storage().attributesAt(10).color);
    TSAttributedText hyphenated(QStringLiteral("hy\u00ADphen"));
    EXPECT_EQ(hyphenated.accessibilityLabel(), "hyphen");
}

TEST_F(AttributedTextTest, DetectedAddressesBecomeLinks)
{
    TSAttributedText string(QStringLiteral("Read https://news.example/a?b=1, or www.example.org."));
    string.hyperlinkAnnotateURLsWithColor(platform::Color::rgb(0, 0, 1), true);
    const auto urls = string.urlsForRanges();
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(urls.begin()->second, "https://news.example/a?b=1");
    EXPECT_EQ(std::next(urls.begin())->second, "http://www.example.org");
}

} // namespace
