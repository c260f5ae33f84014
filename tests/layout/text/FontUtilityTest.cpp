/*
 * Checks how preferences lead to fonts: settings in the user defaults pick face names and sizes,
 * sized fonts are made from those, and the last test looks at the family whose glyphs are drawn.
 * The defaults belong to the whole process, so tests would affect one another if TearDown did not
 * clear the keys. Within a test, values are stored first and the font functions called afterwards.
 */
#include "TextTestSupport.h"

#include "foundation/TSPreferences.h"

#include <QtGui/QRawFont>

using namespace texttest;

namespace {

class FontUtilityTest : public ::testing::Test {
protected:
    // GoogleTest calls this after a failed assertion as well, so a stored text size or family does
    // not leak into the next test. The keys go first; choices made after the reset then no longer
    // find them.
    void TearDown() override
    {
        for (const char* key : { "TextSize", "DebugSansSerifFontFamily", "DebugShouldExcerptUseSerifFont" })
            platform::UserDefaults::standard()->removeObjectForKey(QString::fromLatin1(key));
        ts_resetFontChoicesForTesting();
    }
    LanguageScope languages;
};

// The family that actually draws a character in a face.
QString familyDrawing(const std::shared_ptr<const platform::Font>& f, const QString& character)
{
    // A font object only names the face asked for. Shaping the character and reading the raw font
    // of the first glyph run shows the family after fallback; glyphRuns has nothing to give before
    // a line has been created.
    QTextLayout layout(character, f->qFont());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const auto runs = layout.glyphRuns();
    return runs.isEmpty() ? QString() : runs.first().rawFont().familyName();
}

TEST_F(FontUtilityTest, RegisteredDefaultsGiveTheReadersRoles)
{
    TSPreferences::sharedInstance()->registerStandardUserDefaults();
    EXPECT_EQ(defaultFontNames(),
        QStringList(
            { "HelveticaNeue-Light", "HelveticaNeue", "HelveticaNeue-Medium", "HelveticaNeue-Bold" }));
    EXPECT_EQ(defaultSerifFontNameWithWeight(1), "TiemposText-Regular");
    // A weight with no face gives an empty name, not the heaviest face available.
    EXPECT_EQ(defaultSerifFontNameWithWeight(4), QString());
    EXPECT_TRUE(useSerifExcerptFont());
    EXPECT_EQ(excerptFontName(), "TiemposText-Regular");
    EXPECT_EQ(headlineFontName(), "HelveticaNeueLTW1G-MdCn");
    EXPECT_EQ(sectionTitleFontName(), "HelveticaNeue-Medium");
    EXPECT_FLOAT_EQ(titleFontLineHeightMultiple(), 0.9f);
    EXPECT_FALSE(serifItalicFontName().isEmpty());
    // Every role resolves to a face on this system.
    EXPECT_TRUE(headlineFontOfSize(20));
    EXPECT_TRUE(excerptFontOfSize(16));
    EXPECT_TRUE(italicSerifFontOfSize(16));
    EXPECT_TRUE(emojiFontOfSize(12));
}

TEST_F(FontUtilityTest, ExcerptLinesAreSetAtOneAndAHalfTimesTheirSize)
{
    // The excerpt face is far taller than its point size here; the multiple must not stack on it.
    TSPreferences::sharedInstance()->registerStandardUserDefaults();
    QString text;
    for (int i = 0; i < 20; ++i)
        text += QStringLiteral("Lorem ipsum dolor ");
    for (const int textSize : { 0, 1, 2 }) {
        SCOPED_TRACE(textSize);
        platform::UserDefaults::standard()->setInteger(QStringLiteral("TextSize"), textSize);
        // Read after the setting is stored, since the size depends on it. The box below scales
        // with it, so the text wraps into a similar number of lines at each setting.
        const float size = excerptFontSize();
        const auto string = TSAttributedText::attributedStringWithText(text, excerptFontOfSize(size));
        string->setLineHeightMultiple(excerptFontLineHeightMultiple());
        const auto layout = TSLinesForAttributedString(string.get(), nullptr,
            { platform::Path::rect(platform::Rect(0, 0, 20 * size, 50 * size)) }, nullptr, 0, false);
        ASSERT_TRUE(layout);
        ASSERT_GE(layout->metrics.size(), 3u);
        // The first line is left out, so its placement at the top of the box cannot affect the
        // distance. At size 16 the pitch has to be within half a point of 24.
        const float pitch = layout->metrics[2].origin.y - layout->metrics[1].origin.y;
        EXPECT_NEAR(pitch, 1.5f * size, 0.5f);
    }
}

TEST_F(FontUtilityTest, SizesFollowTheTextSizeSettingAtEveryCall)
{
    TSPreferences::sharedInstance()->registerStandardUserDefaults();
    languages.device().setIdiom(platform::UserInterfaceIdiom::Phone);
    platform::UserDefaults::standard()->setInteger(QStringLiteral("TextSize"), 1);
    EXPECT_FLOAT_EQ(textFontSize(), 16);
    EXPECT_FLOAT_EQ(excerptFontSize(), 16) << "18 less 2 for the serif excerpt face";
    EXPECT_FLOAT_EQ(sectionTitleFontSize(), 16);
    languages.device().setIdiom(platform::UserInterfaceIdiom::Pad);
    platform::UserDefaults::standard()->setInteger(QStringLiteral("TextSize"), 2);
    EXPECT_FLOAT_EQ(textFontSize(), 20);
    EXPECT_FLOAT_EQ(sectionTitleFontSize(), 20);
    // A setting outside the known ones gives size 0, with no fallback to a nearby or default size.
    platform::UserDefaults::standard()->setInteger(QStringLiteral("TextSize"), 7);
    EXPECT_FLOAT_EQ(textFontSize(), 0);
}

TEST_F(FontUtilityTest, UnknownFamilyGivesNoFontsUntilAKnownOneIsSet)
{
    platform::UserDefaults::standard()->setObject(
        QStringLiteral("DebugSansSerifFontFamily"), platform::Value(QStringLiteral("Comic")));
    EXPECT_TRUE(defaultFontNames().isEmpty());
    EXPECT_EQ(defaultFontOfSize(12, 1), nullptr);
    // Nothing is reset in between, so the failed lookup of the unknown family must not be
    // remembered.
    platform::UserDefaults::standard()->setObject(QStringLiteral("DebugSansSerifFontFamily"),
        platform::Value(QStringLiteral("Helvetica Neue Condensed")));
    EXPECT_EQ(defaultFontNameWithWeight(2), "HelveticaNeueLTW1G-MdCn");
}

TEST_F(FontUtilityTest, FallbackMapsAndTheirLatinFaces)
{
    TSPreferences::sharedInstance()->registerStandardUserDefaults();
    EXPECT_EQ(fallbackJapaneseFontForFontName("HelveticaNeue-Bold"), "HiraKakuProN-W6");
    EXPECT_EQ(fallbackJapaneseFontForFontName("HelveticaNeue-Light"), "HiraKakuProN-W3");
    EXPECT_EQ(fallbackSimplifiedChineseFontForFontName("TiemposText-Regular"), "STHeitiSC-Light");
    EXPECT_EQ(fallbackTraditionalChineseFontForFontName("HelveticaNeue-Medium"), "STHeitiTC-Medium");
    EXPECT_EQ(fallbackJapaneseFontForFontName("Courier"), "Courier");
    // The second argument comes back only when the first is not a known CJK face, as "Base" does
    // for Courier. For the two CJK faces here "X" is ignored.
    EXPECT_EQ(latinCharacterFontForCJKFontName("STHeitiSC-Medium", "X", true), "HelveticaNeueLTW1G-MdCn");
    EXPECT_EQ(latinCharacterFontForCJKFontName("HiraKakuProN-W3", "X", false), "HelveticaNeue");
    EXPECT_EQ(latinCharacterFontForCJKFontName("Courier", "Base", false), "Base");
}

TEST_F(FontUtilityTest, CJKAndEmojiFacesDrawTheirScripts)
{
    // The faces the cascade picks map onto the free families that hold the glyphs.
    EXPECT_EQ(familyDrawing(font("HiraKakuProN-W3", 16), QStringLiteral("日本")), "Noto Sans CJK JP");
    // Both Chinese families hold these two characters, so finding a glyph would not tell the
    // regions apart; the family name does. The named families have to be installed for this to
    // pass.
    EXPECT_EQ(familyDrawing(font("STHeitiSC-Light", 16), QStringLiteral("中文")), "Noto Sans CJK SC");
    EXPECT_EQ(familyDrawing(font("STHeitiTC-Medium", 16), QStringLiteral("中文")), "Noto Sans CJK TC");
    EXPECT_EQ(familyDrawing(emojiFontOfSize(16), QString::fromUtf8("😀")), "Noto Color Emoji");
}

} // namespace
