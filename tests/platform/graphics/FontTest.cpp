/*
 * Looks fonts up by the names the interface uses and checks the names, traits and metrics they
 * report and the installed family that really draws them. Font::withName is the entry point and
 * returns null when it finds no match; other sizes and italic faces are then derived from the font
 * it gave. The expected results depend on the machine, which needs the Liberation, DejaVu and Noto
 * families named in the table. Registering a file changes what later lookups find, so the last
 * test depends on the order of its steps.
 */
#include "platform/graphics/Font.h"

#include <QtCore/QFile>
#include <QtGui/QFontInfo>
#include <QtGui/QRawFont>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Asks the raw font for its family because that is the face actually loaded. The QFont itself
// would repeat the family it was asked for, even when another one stands in.
QString resolvedFamily(const Font& font)
{
    return QRawFont::fromFont(font.qFont()).familyName();
}

} // namespace

TEST(Font, ResolvesInterfaceNamesThroughTheAliasTable)
{
    // A font reports the requested name and its interface family, while the installed family is
    // what draws the text. The table holds both so that a change to either shows up.
    struct Case {
        const char* name;
        const char* family;
        const char* installed;
        std::uint32_t traits;
    };
    // Bold here is a trait, not a word in the name: STHeitiSC-Medium counts as bold.
    const Case cases[] = {
        { "HelveticaNeue", "Helvetica Neue", "Liberation Sans", 0 },
        { "HelveticaNeue-Bold", "Helvetica Neue", "Liberation Sans", Font::Bold },
        { "HelveticaNeue-Italic", "Helvetica Neue", "Liberation Sans", Font::Italic },
        { "HelveticaNeueLTW1G-MdCn", "Helvetica Neue LT W1G", "DejaVu Sans", Font::Bold | Font::Condensed },
        { "TiemposText-Regular", "Tiempos Text", "Noto Serif", 0 },
        { "HiraKakuProN-W3", "Hiragino Kaku Gothic ProN", "Noto Sans CJK JP", 0 },
        { "STHeitiSC-Medium", "Heiti SC", "Noto Sans CJK SC", Font::Bold },
        { "AppleColorEmoji", "Apple Color Emoji", "Noto Color Emoji", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto font = Font::withName(QString::fromLatin1(c.name), 16);
        ASSERT_TRUE(font) << c.name;
        EXPECT_EQ(font->fontName(), QString::fromLatin1(c.name));
        EXPECT_EQ(font->familyName(), QString::fromLatin1(c.family));
        EXPECT_EQ(resolvedFamily(*font), QString::fromLatin1(c.installed)) << c.name;
        // The mask drops other trait bits, so a font may carry more without failing here.
        EXPECT_EQ(font->traits() & (Font::Bold | Font::Italic | Font::Condensed), c.traits) << c.name;
    }
    // An unknown name and a size of zero both give null instead of some default font.
    EXPECT_EQ(Font::withName(QStringLiteral("NoSuchFont-Regular"), 12), nullptr);
    EXPECT_EQ(Font::withName(QStringLiteral("HelveticaNeue"), 0), nullptr);
    // An installed family's own name serves too.
    EXPECT_TRUE(Font::withName(QStringLiteral("DejaVu Sans"), 12));
    EXPECT_EQ(Font::systemFont(14)->fontName(), QStringLiteral("HelveticaNeue"));
    // Lookup ignores case, and the font reports the spelling of the table, not the one asked for.
    EXPECT_EQ(Font::withName(QStringLiteral("courier"), 14)->fontName(), QStringLiteral("Courier"));
}

TEST(Font, MetricsScaleWithSize)
{
    const auto small = Font::withName(QStringLiteral("HelveticaNeue"), 10);
    ASSERT_TRUE(small);
    const auto big = small->withSize(20);
    EXPECT_GT(small->ascender(), 7);
    EXPECT_LT(small->ascender(), 11);
    EXPECT_LT(small->descender(), 0);
    // Doubling the size should double the ascender; the margin allows for rounding in the font
    // engine.
    EXPECT_NEAR(big->ascender(), 2 * small->ascender(), 0.05);
    // The descender is negative, so subtracting it adds its depth: an ascender of 18, a descender
    // of -4 and a leading of 1 would give a line height of 23.
    EXPECT_NEAR(big->lineHeight(), big->ascender() - big->descender() + big->leading(), 1e-4);
    EXPECT_GT(big->capHeight(), big->xHeight());
    EXPECT_LT(big->capHeight(), big->ascender());
    // The condensed headline face is narrower than the regular one.
    const auto condensed = Font::withName(QStringLiteral("HelveticaNeueLTW1G-Cn"), 20);
    const auto regular = Font::withName(QStringLiteral("DejaVu Sans"), 20);
    // Both fonts measure the same word at the same size, so the difference in width comes from the
    // faces alone.
    EXPECT_LT(condensed->metrics().horizontalAdvance(QStringLiteral("Headline")),
        regular->metrics().horizontalAdvance(QStringLiteral("Headline")));
}

TEST(Font, ItalicFacesByTrait)
{
    const auto regular = Font::withName(QStringLiteral("TiemposText-Regular"), 15);
    // The derived face keeps the point size, and its name is built by adding Italic to the name of
    // the face it came from.
    const auto italic = regular->withSymbolicTraits(Font::Italic);
    ASSERT_TRUE(italic);
    EXPECT_EQ(italic->fontName(), QStringLiteral("TiemposText-RegularItalic"));
    EXPECT_EQ(italic->fullName(), QStringLiteral("Tiempos Text Regular Italic"));
    EXPECT_EQ(italic->pointSize(), 15);
    // The full name finds the face again.
    EXPECT_EQ(
        Font::withName(italic->fullName(), 12)->fontName(), QStringLiteral("TiemposText-RegularItalic"));
    // The trait is added to those the font already has: asking a bold face for italic gives bold
    // italic, not plain italic.
    EXPECT_EQ(Font::withName(QStringLiteral("HelveticaNeue-Bold"), 12)
                  ->withSymbolicTraits(Font::Italic)
                  ->fontName(),
        QStringLiteral("HelveticaNeue-BoldItalic"));
    // A family without italics has none to give.
    EXPECT_EQ(
        Font::withName(QStringLiteral("HiraKakuProN-W3"), 12)->withSymbolicTraits(Font::Italic), nullptr);
}

TEST(Font, FamiliesAndRegisteredFiles)
{
    // The lists hold interface families and faces, under names that need not be installed as such.
    EXPECT_TRUE(Font::familyNames().contains(QStringLiteral("Helvetica Neue")));
    EXPECT_EQ(Font::fontNames(QStringLiteral("Heiti SC")),
        (QStringList { QStringLiteral("STHeitiSC-Light"), QStringLiteral("STHeitiSC-Medium") }));
    EXPECT_TRUE(Font::allFontNames().contains(QStringLiteral("TiemposText-Medium")));

    // The rest needs a real font file. Where it is absent the test is skipped from here on, after
    // the list checks above have run.
    const QString file = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf");
    if (!QFile::exists(file))
        GTEST_SKIP() << "no font file to register";
    // Asked for before the file is registered, and again after: the earlier answer is not kept.
    EXPECT_EQ(Font::withName(QStringLiteral("DejaVuSerif-Bold"), 12), nullptr);
    // Registration fills this with the names of the faces in the file, which are the names
    // withName accepts afterwards.
    QStringList names;
    ASSERT_TRUE(Font::registerFontFile(file, &names));
    EXPECT_EQ(names, QStringList { QStringLiteral("DejaVuSerif-Bold") });
    const auto font = Font::withName(QStringLiteral("DejaVuSerif-Bold"), 12);
    ASSERT_TRUE(font);
    EXPECT_TRUE(font->traits() & Font::Bold);
    QString error;
    // The list of names is optional and may be null. A file that cannot be read gives false and a
    // message in the error string.
    EXPECT_FALSE(Font::registerFontFile(QStringLiteral("/nonexistent/font.ttf"), nullptr, &error));
    EXPECT_FALSE(error.isEmpty());
}
