/*
 * Hands out colours by name through static functions that take no arguments, so a caller needs no
 * object and gets a platform::Color by value that is its own to keep. The one exception in type is
 * pageColorWhite, which returns a bare gray level as a float. The class declares no data, so
 * nothing has to be set up first and calls may come in whatever order. The random functions may
 * answer differently from one call to the next, so a view that must look the same after a redraw
 * has to store the colour it got.
 */
#pragma once

#include "platform/graphics/Color.h"

// The program's named colours. Every screen takes its colours from here rather than from literal
// values, so a colour is changed in one place; the names (misspellings included) are what the rest
// of the program calls. Each call makes a new value; nothing is cached. Any thread, except the
// random colours, which share the main thread's random generator.
class TSColorPalette {
public:
    // Deleted because all members are static: an instance would carry nothing, and an attempt to
    // make one fails to compile.
    TSColorPalette() = delete;

    // The page background's gray level, 247/255.
    static float pageColorWhite();
    // A whole colour, where pageColorWhite gives just a fraction of full white: 247/255 is about
    // 0.969, not a value on the 0 to 255 scale.
    static platform::Color pageColor();
    // Red, green and blue each drawn from 0.4…0.8, opaque: debug drawing.
    static platform::Color randomColor();
    // A gray of 0.3, 0.35 or 0.4, opaque: placeholder tiles.
    static platform::Color randomTileBackgroundColor();

    // No function here takes a theme or a state. A dark variant is a separate name, and the caller
    // picks between it and the ordinary one.
    static platform::Color darkPageColor();
    static platform::Color multiTweetBackgroundColor();
    static platform::Color bubbleColor();
    static platform::Color socialBoxBackgroundColor();
    static platform::Color drawerDetailSelectedRowBackgroundColor();
    static platform::Color textColor();
    static platform::Color whiteTextColor();
    static platform::Color translucentTextShadowColor();
    static platform::Color secondaryTextColor();
    static platform::Color veryLightTextColor();
    static platform::Color markedReadTextColor();
    static platform::Color paperButtonTextColor();
    static platform::Color fullBleedSecondaryTextColor();
    static platform::Color nanoExcerptTextColor();
    static platform::Color buttonGrayOverlayColor();
    static platform::Color loadingImageBackgroundColor();
    static platform::Color gridDividerColor();
    static platform::Color gridTranslucentDividerColor();
    static platform::Color emptyPageColor();
    static platform::Color sectionHeaderTextColor();
    static platform::Color ts_groupTableViewTextColor();
    static platform::Color settingsTableViewBackgroundColor();
    static platform::Color settingsTableViewCellBorderLightColor();
    static platform::Color settingsTableViewCellBorderMedColor();
    static platform::Color settingsTableViewCellBorderDarkColor();
    static platform::Color settingsTableViewCellBackgroundColor();
    static platform::Color customNavBarLightBackgroundColor();
    static platform::Color customNavBarLightBorderColor();
    static platform::Color customNavBarDarkerBorderColor();
    static platform::Color pageboxListBackgroundColor();
    // Normal and highlighted colours are fetched one by one, for the background here and for the
    // text further down, so a row that changes state has to switch both.
    static platform::Color pageboxListHighlightedBackgroundColor();
    static platform::Color pageboxListDividerColor();
    static platform::Color pageboxListTitleColor();
    static platform::Color pageboxListTextColor();
    static platform::Color pageboxListHighlightedTextColor();
    static platform::Color pageboxMoreButtonColor();
    static platform::Color pageboxMoreButtonHighlightedColor();
    static platform::Color profileBoxBackgroundColor();
    static platform::Color accentRedColor();
    static platform::Color tessaryRedColor();
    static platform::Color tessaryLinkColor();
    static platform::Color tessaryLinkBrightColor();
    static platform::Color tessaryLinkDarkColor();
    static platform::Color grayBarTextColor();
    static platform::Color iPhoneDividerColor();
    static platform::Color nanoSeparateFooterBackgroundColor();
    static platform::Color pageSummarySeparatorColor();
    static platform::Color addMoreBackgroundColor();
    static platform::Color addMoreDividerColor();
    static platform::Color ribbonColor();
    static platform::Color ribbonHighlightedColor();
    static platform::Color tableViewCellCheckmarkColor();
    static platform::Color popoverGrayOverlayColor();
    static platform::Color hintColor();
    static platform::Color darkTableBackgroundColor();
    static platform::Color darkTableSecondaryBackgroundColor();
    static platform::Color sectionTableLightDividerColor();
    static platform::Color destructiveGridButtonColor();
    // Scrubber colours come as a dot and a selection for each of three looks: dark, light and
    // translucent. Take both from the same look.
    static platform::Color darkScrubberDotColor();
    static platform::Color darkScrubberSelectionColor();
    static platform::Color lightScrubberDotColor();
    // Spelled "Scurbber", unlike its neighbours, so a search for "Scrubber" passes over it.
    static platform::Color lightScurbberSelectionColor();
    static platform::Color translucentScrubberDotColor();
    static platform::Color translucentScrubberSelectionColor();
    static platform::Color buttonColor();
    static platform::Color buttonGrayColor();
    static platform::Color buttonUltraLightColor();
    static platform::Color buttonWhiteColor();
    static platform::Color buttonHighlightedColor();
    static platform::Color buttonTranslucentShadowColor();
    static platform::Color buttonSelectedColor();
    // Selected and highlighted at once has a colour of its own; callers need not blend the two
    // above.
    static platform::Color buttonSelectedHighlightedColor();
    // The three advisory colours, like the connect button blues and the disclosure gray below, end
    // in a hue rather than in "Color", so a search by that suffix does not find them.
    static platform::Color textEntryAdvisoryRed();
    static platform::Color textEntryAdvisoryYellow();
    static platform::Color textEntryAdvisoryGray();
    static platform::Color facebookConnectButtonBlue();
    static platform::Color facebookConnectButtonHighlightedBlue();
    static platform::Color disclosureIndicatorGray();
    static platform::Color tabBarBackgroundColor();
    static platform::Color tabBarUnselectedColor();
    // The name lacks an "e". Definition and callers have to match this spelling, and a rename must
    // change them together.
    static platform::Color tabBarSelctedColor();
    static platform::Color promotedActionGreenColor();
};
