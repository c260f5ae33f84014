/*
 * Pins the conversions between colours and hexadecimal, the luminance, blending and pastel
 * arithmetic, and the values of palette entries. Colours are mostly compared as packed AARRGGBB
 * numbers through argb, which uses one of the functions tested here, so a fault in that packing
 * shows up in several tests at once. The colour space is checked apart from the bytes, because a
 * gray and an RGB colour can pack to the same number. Text and backgrounds that cannot be used
 * give an empty optional.
 */
#include "foundation/ColorUtility.h"
#include "foundation/TSColorPalette.h"

#include <gtest/gtest.h>

using platform::Color;

namespace {

// Packs a colour with alpha in the top byte, rounding each channel to 8 bits, so comparisons are
// exact despite float components.
std::uint32_t argb(const Color& color)
{
    return hexUnsignedIntegerFromColorIncludingAlpha(color, true);
}

TEST(ColorUtility, HexTextReadsAsThePlatformScannerReadsIt)
{
    struct Case {
        const char* text;
        // Empty where the text must give no colour.
        std::optional<std::uint32_t> rgb; // as AARRGGBB of the colour made
    };
    const Case cases[] = {
        { "#FF8000", 0xFFFF8000 },
        { "  ##FF8000# \t", 0xFFFF8000 },
        { "0xff8000", 0xFFFF8000 },
        { "fff", 0xFF000FFF }, // no shorthand expansion
        { "12zz", 0xFF000012 }, // scanning stops at the first non-digit
        { "80FF0000", 0xFFFF0000 }, // the RGB form ignores the alpha byte
        { "", std::nullopt },
        { "xyz", std::nullopt },
        { "#", std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto color = colorWithRGBHexString(QString::fromLatin1(c.text));
        // Asserted before the dereference below, so a case with only one side present ends the
        // test here.
        ASSERT_EQ(color.has_value(), c.rgb.has_value()) << c.text;
        if (color) {
            EXPECT_EQ(argb(*color), *c.rgb) << c.text;
        }
    }
    EXPECT_FALSE(colorWithRGBHexString(QString()));
    const auto withAlpha = colorWithARGBHexString(QStringLiteral("80FF0000"));
    ASSERT_TRUE(withAlpha);
    // The same text as in the table, but here the top byte counts: 0x80 is 128 of 255. The RGB
    // form makes it opaque.
    EXPECT_FLOAT_EQ(withAlpha->alpha(), 128.0f / 255);
    EXPECT_EQ(argb(*withAlpha), 0x80FF0000u);
    // Component 1 is green, the middle byte of the number.
    EXPECT_FLOAT_EQ(colorWithRGBHex(0x123456).components()[1], float(0x34) / 255);
}

TEST(ColorUtility, HexIntegersRoundAndClampEachChannel)
{
    const Color gray = Color::white(0.5f, 1);
    EXPECT_EQ(hexUnsignedIntegerFromColorIncludingAlpha(gray, false), 0x808080u); // 127.5 rounds up
    EXPECT_EQ(hexUnsignedIntegerFromColorIncludingAlpha(gray, true), 0xFF808080u);
    // Text has a fixed width, eight digits with alpha and six without. The next case shows the
    // padding: a lone 1 in blue keeps its seven leading zeros.
    EXPECT_EQ(hexStringFromColorIncludingAlpha(gray, true), QStringLiteral("FF808080"));
    EXPECT_EQ(hexStringFromColorIncludingAlpha(gray, false), QStringLiteral("808080"));
    EXPECT_EQ(
        hexStringFromColorIncludingAlpha(Color::rgb(0, 0, 1.0f / 255, 0), true), QStringLiteral("00000001"));
    // Channels are clamped before packing, or an overflow would spill into the neighbouring byte.
    // 1.5 becomes FF, -0.2 becomes 00, 0.2 is 51 or 0x33, and alpha 2 becomes FF.
    EXPECT_EQ(hexUnsignedIntegerFromColorIncludingAlpha(Color::rgb(1.5f, -0.2f, 0.2f, 2), true), 0xFFFF0033u);
    // A round trip through hex text keeps every byte.
    for (std::uint32_t v : { 0x00000000u, 0x12345678u, 0xFFFFFFFFu, 0x80FF0000u })
        EXPECT_EQ(
            argb(*colorWithARGBHexString(hexStringFromColorIncludingAlpha(colorWithARGBHex(v), true))), v);
}

TEST(ColorUtility, LuminanceAndBakedGray)
{
    // Red alone weighs 0.3, and the three weights add up to 1 for white. A gray colour's luminance
    // is its white value.
    EXPECT_FLOAT_EQ(ts_luminance(Color::rgb(1, 0, 0)), 0.3f);
    EXPECT_FLOAT_EQ(ts_luminance(Color::rgb(1, 1, 1)), 1.0f);
    EXPECT_FLOAT_EQ(ts_luminance(Color::white(0.4f)), 0.4f);

    // The blend is white × alpha plus background × (1 − alpha): 0 × 0.5 + 1 × 0.5 = 0.5 in each
    // channel. The result is opaque and takes the background's colour space, RGB here and gray in
    // the next case.
    const auto overWhite = colorWithWhiteAlphaBakedInBackgroundColor(0, 0.5f, Color::rgb(1, 1, 1, 1));
    ASSERT_TRUE(overWhite);
    EXPECT_EQ(overWhite->space(), Color::Space::RGB);
    EXPECT_EQ(overWhite->components(), (std::vector<float> { 0.5f, 0.5f, 0.5f, 1 }));
    const auto overGray = colorWithWhiteAlphaBakedInBackgroundColor(1, 0.25f, Color::white(0.2f, 1));
    ASSERT_TRUE(overGray);
    EXPECT_EQ(overGray->space(), Color::Space::Gray);
    EXPECT_FLOAT_EQ(overGray->components()[0], 0.25f + 0.75f * 0.2f);
    // A background that lets something through has no fixed colour to bake in, so an alpha of 0.9
    // is refused just as an absent background is.
    EXPECT_FALSE(colorWithWhiteAlphaBakedInBackgroundColor(0, 0.5f, Color::rgb(1, 1, 1, 0.9f)));
    EXPECT_FALSE(colorWithWhiteAlphaBakedInBackgroundColor(0, 0.5f, std::nullopt));
}

TEST(ColorUtility, PastelKeepsTheHueAndLightensTheColour)
{
    float hue, saturation, brightness, alpha;
    // The receiver has saturation 0.83, brightness 0.6 and alpha 0.5. The pastel holds 0.08, 0.8
    // and 1, so the receiver's alpha is not carried over.
    ts_pastelColor(Color::rgb(0.2f, 0.1f, 0.6f, 0.5f)).getHSBA(&hue, &saturation, &brightness, &alpha);
    float originalHue, unused;
    // One variable takes three outputs, since only the hue is compared.
    Color::rgb(0.2f, 0.1f, 0.6f).getHSBA(&originalHue, &unused, &unused, &unused);
    EXPECT_NEAR(hue, originalHue, 1e-4);
    EXPECT_NEAR(saturation, 0.08f, 1e-4);
    EXPECT_NEAR(brightness, 0.8f, 1e-4);
    EXPECT_EQ(alpha, 1);
    // A receiver brighter than the minimum keeps its brightness.
    ts_colorWithMaxSaturation(Color::rgb(0.95f, 0.9f, 0.9f), 0.1f, 0.75f)
        .getHSBA(&hue, &saturation, &brightness, &alpha);
    // 0.95 is above the 0.75 passed in, which acts as a floor and not as a target.
    EXPECT_NEAR(brightness, 0.95f, 1e-4);
}

TEST(ColorUtility, PaletteEntriesOtherScreensRelyOn)
{
    // 247 is 0xF7, the byte repeated in the page colour's entry below.
    EXPECT_FLOAT_EQ(TSColorPalette::pageColorWhite(), 247.0f / 255);
    struct Case {
        const char* name;
        Color color;
        std::uint32_t argb;
        Color::Space space;
    };
    // Several names share one value, such as accentRedColor and textEntryAdvisoryRed, so changing
    // one means deciding about the other as well. Partly transparent entries show in the top byte:
    // 0x26 is 38 of 255, about 0.15.
    const Case cases[] = {
        { "pageColor", TSColorPalette::pageColor(), 0xFFF7F7F7, Color::Space::Gray },
        { "textColor", TSColorPalette::textColor(), 0xFF202020, Color::Space::Gray },
        { "darkPageColor", TSColorPalette::darkPageColor(), 0xFF202020, Color::Space::Gray },
        { "whiteTextColor", TSColorPalette::whiteTextColor(), 0xFFF7F7F7, Color::Space::Gray },
        { "buttonWhiteColor", TSColorPalette::buttonWhiteColor(), 0xFFF7F7F7, Color::Space::Gray },
        { "secondaryTextColor", TSColorPalette::secondaryTextColor(), 0xFF999999, Color::Space::Gray },
        { "translucentTextShadowColor", TSColorPalette::translucentTextShadowColor(), 0x00000000,
            Color::Space::Gray },
        { "buttonGrayOverlayColor", TSColorPalette::buttonGrayOverlayColor(), 0x26000000,
            Color::Space::Gray },
        { "tessaryRedColor", TSColorPalette::tessaryRedColor(), 0xFFAD1300, Color::Space::RGB },
        { "tessaryLinkColor", TSColorPalette::tessaryLinkColor(), 0xFF0099CC, Color::Space::RGB },
        { "accentRedColor", TSColorPalette::accentRedColor(), 0xFFCC190F, Color::Space::RGB },
        { "textEntryAdvisoryRed", TSColorPalette::textEntryAdvisoryRed(), 0xFFCC190F, Color::Space::RGB },
        { "customNavBarLightBackgroundColor", TSColorPalette::customNavBarLightBackgroundColor(), 0xFFEDEDED,
            Color::Space::Gray },
        { "drawerDetailSelectedRowBackgroundColor", TSColorPalette::drawerDetailSelectedRowBackgroundColor(),
            0xFFE3E3E3, Color::Space::Gray },
        { "ts_groupTableViewTextColor", TSColorPalette::ts_groupTableViewTextColor(), 0xFF4C566C,
            Color::Space::RGB },
        { "buttonUltraLightColor", TSColorPalette::buttonUltraLightColor(), 0xFFAAAAAA, Color::Space::Gray },
        { "tabBarSelctedColor", TSColorPalette::tabBarSelctedColor(), 0xFFCD0500, Color::Space::RGB },
        { "lightScurbberSelectionColor", TSColorPalette::lightScurbberSelectionColor(), 0xFFAAAAAA,
            Color::Space::Gray },
        { "promotedActionGreenColor", TSColorPalette::promotedActionGreenColor(), 0xFF53B61D,
            Color::Space::RGB },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(argb(c.color), c.argb) << c.name;
        EXPECT_EQ(c.color.space(), c.space) << c.name;
    }
}

TEST(ColorUtility, RandomColoursStayInTheirRanges)
{
    for (int i = 0; i < 50; ++i) {
        const auto c = TSColorPalette::randomColor().components();
        // Covers red, green and blue only; the alpha component is left out. Both ends of the range
        // are allowed.
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(c[size_t(k)], 0.4f);
            EXPECT_LE(c[size_t(k)], 0.8f);
        }
        const float white = TSColorPalette::randomTileBackgroundColor().components()[0];
        // Exact float comparison works here because the result is one of three constants and not a
        // computed number.
        EXPECT_TRUE(white == 0.3f || white == 0.35f || white == 0.4f) << white;
    }
}

} // namespace
