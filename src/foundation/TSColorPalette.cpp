/*
 * Supplies the colors of the user interface as grays (level, alpha) or red, green, blue and alpha,
 * with components as fractions from 0 to 1. A color is built anew on each call and no state is
 * kept, so apart from the two random ones a function gives the same color every time. Several
 * functions forward to another one, sometimes through a chain that ends at pageColorWhite(), so
 * changing a base color also changes those that forward to it. Equal literals in separate
 * functions are not linked and change independently.
 */
#include "foundation/TSColorPalette.h"

#include "foundation/FoundationFunctions.h"

using platform::Color;

float TSColorPalette::pageColorWhite()
{
    // The float literal matters: 247 / 255 in integers would be 0, while this gives about 0.969.
    // The same holds for the other fractions over 255 below.
    return 247.0f / 255;
}

Color TSColorPalette::pageColor()
{
    return Color::white(pageColorWhite(), 1);
}

// Three separate draws, so the hue varies from call to call, while the 0.4 to 0.8 range avoids
// both near-black and near-white. A caller that needs a stable color must keep the result.
Color TSColorPalette::randomColor()
{
    const auto red = float(TSRandomDoubleInRange(0.4, 0.8));
    const auto green = float(TSRandomDoubleInRange(0.4, 0.8));
    const auto blue = float(TSRandomDoubleInRange(0.4, 0.8));
    return Color::rgb(red, green, blue, 1);
}

Color TSColorPalette::randomTileBackgroundColor()
{
    // The gray moves in steps of 0.05 from 0.3: a draw of 0 gives 0.3 and a draw of 1 gives 0.35.
    return Color::white(float(0.3 + 0.05 * TSRandomIntegerInRange(0, 2)), 1);
}

// The dark page has the gray of the normal text, 32 / 255 or about 0.125, so a new text color
// changes this background too.
Color TSColorPalette::darkPageColor()
{
    return textColor();
}

Color TSColorPalette::multiTweetBackgroundColor()
{
    return Color::rgb(0.95f, 0.95f, 0.955f, 1);
}

Color TSColorPalette::bubbleColor()
{
    return pageColor();
}

Color TSColorPalette::socialBoxBackgroundColor()
{
    return pageColor();
}

Color TSColorPalette::drawerDetailSelectedRowBackgroundColor()
{
    return sectionTableLightDividerColor();
}

Color TSColorPalette::textColor()
{
    return Color::white(32.0f / 255, 1);
}

// Slightly off pure white, since it is the page color (about 0.969). The pagebox list title and
// text and the translucent scrubber dot come through here and follow the page color as well.
Color TSColorPalette::whiteTextColor()
{
    return pageColor();
}

Color TSColorPalette::translucentTextShadowColor()
{
    // Alpha 0 makes this fully transparent; buttonTranslucentShadowColor() returns the same.
    return Color::white(0, 0);
}

Color TSColorPalette::secondaryTextColor()
{
    return Color::white(0.6f, 1);
}

// Also the source of the translucent scrubber selection and the gray text entry advisory.
Color TSColorPalette::veryLightTextColor()
{
    return Color::white(0.75f, 1);
}

// The same 0.6 gray as secondaryTextColor() and sectionHeaderTextColor(), but held as its own
// literal; paperButtonTextColor() is the one that forwards and follows the secondary text.
Color TSColorPalette::markedReadTextColor()
{
    return Color::white(0.6f, 1);
}

Color TSColorPalette::paperButtonTextColor()
{
    return secondaryTextColor();
}

Color TSColorPalette::fullBleedSecondaryTextColor()
{
    return Color::white(0.85f, 1);
}

Color TSColorPalette::nanoExcerptTextColor()
{
    return Color::white(0.2f, 1);
}

Color TSColorPalette::buttonGrayOverlayColor()
{
    // Black at 15 percent, meant to lie over something else: blended normally over pure white it
    // leaves a gray of 0.85.
    return Color::white(0, 0.15f);
}

Color TSColorPalette::loadingImageBackgroundColor()
{
    return Color::white(239.0f / 255, 1);
}

Color TSColorPalette::gridDividerColor()
{
    return Color::white(0.9f, 1);
}

Color TSColorPalette::gridTranslucentDividerColor()
{
    // White at 35 percent, so the visible shade depends on what is beneath: 0.35 over black, and
    // no visible line over pure white.
    return Color::white(1, 0.35f);
}

Color TSColorPalette::emptyPageColor()
{
    return Color::white(0.25f, 1);
}

Color TSColorPalette::sectionHeaderTextColor()
{
    return Color::white(0.6f, 1);
}

Color TSColorPalette::ts_groupTableViewTextColor()
{
    return Color::rgb(76.0f / 255, 86.0f / 255, 108.0f / 255, 1);
}

Color TSColorPalette::settingsTableViewBackgroundColor()
{
    return Color::white(240.0f / 255, 1);
}

// The lightest of three border grays: 1 here, then about 0.898 for the medium one and 0.784 for
// the dark one. It equals the cell background, so against the cell itself it does not show.
Color TSColorPalette::settingsTableViewCellBorderLightColor()
{
    return Color::white(1, 1);
}

Color TSColorPalette::settingsTableViewCellBorderMedColor()
{
    return Color::white(229.0f / 255, 1);
}

Color TSColorPalette::settingsTableViewCellBorderDarkColor()
{
    return Color::white(200.0f / 255, 1);
}

Color TSColorPalette::settingsTableViewCellBackgroundColor()
{
    return Color::white(1, 1);
}

Color TSColorPalette::customNavBarLightBackgroundColor()
{
    return addMoreBackgroundColor();
}

Color TSColorPalette::customNavBarLightBorderColor()
{
    return Color::white(185.0f / 255, 1);
}

Color TSColorPalette::customNavBarDarkerBorderColor()
{
    return Color::white(190.0f / 255, 1);
}

Color TSColorPalette::pageboxListBackgroundColor()
{
    return Color::rgb(0.65f, 0.65f, 0.67f, 1);
}

// Darker than the normal row background, 0.5 against 0.65 in red and green, with blue kept a
// little higher in both for a cool gray.
Color TSColorPalette::pageboxListHighlightedBackgroundColor()
{
    return Color::rgb(0.5f, 0.5f, 0.55f, 1);
}

Color TSColorPalette::pageboxListDividerColor()
{
    return Color::rgb(0.75f, 0.75f, 0.8f, 1);
}

Color TSColorPalette::pageboxListTitleColor()
{
    return whiteTextColor();
}

Color TSColorPalette::pageboxListTextColor()
{
    return whiteTextColor();
}

Color TSColorPalette::pageboxListHighlightedTextColor()
{
    return Color::white(0.8f, 1);
}

Color TSColorPalette::pageboxMoreButtonColor()
{
    return Color::white(179.0f / 255, 1);
}

Color TSColorPalette::pageboxMoreButtonHighlightedColor()
{
    return Color::white(0.5f, 1);
}

Color TSColorPalette::profileBoxBackgroundColor()
{
    return Color::white(0.227f, 1);
}

Color TSColorPalette::accentRedColor()
{
    // Mixes a plain fraction with fractions over 255; 0.8 is 204 / 255, so the color is 204, 25,
    // 15 in bytes.
    return Color::rgb(0.8f, 25.0f / 255, 15.0f / 255, 1);
}

Color TSColorPalette::tessaryRedColor()
{
    return Color::rgb(173.0f / 255, 19.0f / 255, 0, 1);
}

Color TSColorPalette::tessaryLinkColor()
{
    return Color::rgb(0, 0.6f, 0.8f, 1);
}

Color TSColorPalette::tessaryLinkBrightColor()
{
    return Color::rgb(35.0f / 255, 0.8f, 252.0f / 255, 1);
}

Color TSColorPalette::tessaryLinkDarkColor()
{
    return Color::rgb(0, 112.0f / 255, 0.6f, 1);
}

Color TSColorPalette::grayBarTextColor()
{
    return Color::rgb(113.0f / 255, 120.0f / 255, 128.0f / 255, 1);
}

Color TSColorPalette::iPhoneDividerColor()
{
    return Color::white(0.8f, 1);
}

Color TSColorPalette::nanoSeparateFooterBackgroundColor()
{
    return Color::white(0.937f, 1);
}

Color TSColorPalette::pageSummarySeparatorColor()
{
    return Color::white(0.8f, 1);
}

// Shared with customNavBarLightBackgroundColor(), so a change here recolors that bar too.
Color TSColorPalette::addMoreBackgroundColor()
{
    return Color::white(237.0f / 255, 1);
}

Color TSColorPalette::addMoreDividerColor()
{
    return Color::white(0.85f, 1);
}

Color TSColorPalette::ribbonColor()
{
    return Color::rgb(196.0f / 255, 0, 5.0f / 255, 1);
}

// Pressing lowers red alone, from 196 to 178; green and blue stay as in ribbonColor().
Color TSColorPalette::ribbonHighlightedColor()
{
    return Color::rgb(178.0f / 255, 0, 5.0f / 255, 1);
}

Color TSColorPalette::tableViewCellCheckmarkColor()
{
    return Color::rgb(50.0f / 255, 79.0f / 255, 133.0f / 255, 1);
}

Color TSColorPalette::popoverGrayOverlayColor()
{
    // Black at half strength: blended normally, it halves the brightness of what lies beneath.
    return Color::white(0, 0.5f);
}

Color TSColorPalette::hintColor()
{
    return Color::rgb(0.074f, 0.674f, 0.901f, 1);
}

Color TSColorPalette::darkTableBackgroundColor()
{
    return Color::white(0.188f, 1);
}

Color TSColorPalette::darkTableSecondaryBackgroundColor()
{
    return Color::white(0.286f, 1);
}

Color TSColorPalette::sectionTableLightDividerColor()
{
    return Color::white(0.89f, 1);
}

Color TSColorPalette::destructiveGridButtonColor()
{
    return Color::rgb(0.8f, 0, 0, 1);
}

Color TSColorPalette::darkScrubberDotColor()
{
    return Color::white(79.0f / 255, 1);
}

Color TSColorPalette::darkScrubberSelectionColor()
{
    return Color::white(142.0f / 255, 1);
}

Color TSColorPalette::lightScrubberDotColor()
{
    return Color::white(215.0f / 255, 1);
}

Color TSColorPalette::lightScurbberSelectionColor()
{
    return Color::white(170.0f / 255, 1);
}

Color TSColorPalette::translucentScrubberDotColor()
{
    return whiteTextColor();
}

Color TSColorPalette::translucentScrubberSelectionColor()
{
    return veryLightTextColor();
}

Color TSColorPalette::buttonColor()
{
    return Color::white(38.0f / 255, 1);
}

Color TSColorPalette::buttonGrayColor()
{
    return Color::white(118.0f / 255, 1);
}

Color TSColorPalette::buttonUltraLightColor()
{
    // Two thirds equals 170 / 255, the same gray as lightScurbberSelectionColor().
    return Color::white(2.0f / 3, 1);
}

Color TSColorPalette::buttonWhiteColor()
{
    return pageColor();
}

Color TSColorPalette::buttonHighlightedColor()
{
    // Half transparent, unlike the other button grays: blended normally over white, 0.7 comes out
    // as 0.85.
    return Color::white(0.7f, 0.5f);
}

Color TSColorPalette::buttonTranslucentShadowColor()
{
    return translucentTextShadowColor();
}

Color TSColorPalette::buttonSelectedColor()
{
    return Color::rgb(3.0f / 255, 154.0f / 255, 199.0f / 255, 1);
}

// Highlighting lightens here, with red going from 3 to 96, whereas the ribbon and connect button
// highlights darken.
Color TSColorPalette::buttonSelectedHighlightedColor()
{
    return Color::rgb(96.0f / 255, 189.0f / 255, 215.0f / 255, 1);
}

// Follows the accent red, while the yellow advisory has its own value.
Color TSColorPalette::textEntryAdvisoryRed()
{
    return accentRedColor();
}

Color TSColorPalette::textEntryAdvisoryYellow()
{
    return Color::rgb(1, 197.0f / 255, 0, 1);
}

Color TSColorPalette::textEntryAdvisoryGray()
{
    return veryLightTextColor();
}

Color TSColorPalette::facebookConnectButtonBlue()
{
    return Color::rgb(60.0f / 255, 86.0f / 255, 154.0f / 255, 1);
}

Color TSColorPalette::facebookConnectButtonHighlightedBlue()
{
    return Color::rgb(53.0f / 255, 73.0f / 255, 130.0f / 255, 1);
}

Color TSColorPalette::disclosureIndicatorGray()
{
    return Color::rgb(196.0f / 255, 196.0f / 255, 201.0f / 255, 1);
}

Color TSColorPalette::tabBarBackgroundColor()
{
    return Color::white(0, 1);
}

Color TSColorPalette::tabBarUnselectedColor()
{
    return Color::white(1, 1);
}

// A red of its own, 205, 5, 0 in bytes, so changes to accentRedColor() or tessaryRedColor() do not
// reach the tab bar.
Color TSColorPalette::tabBarSelctedColor()
{
    return Color::rgb(205.0f / 255, 5.0f / 255, 0, 1);
}

Color TSColorPalette::promotedActionGreenColor()
{
    return Color::rgb(83.0f / 255, 182.0f / 255, 29.0f / 255, 1);
}
