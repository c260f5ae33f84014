/*
 * Switches five groups of tablet parts on or off together by calling each one's own install() or
 * uninstall(). Removal runs in the same order as installation, not in reverse.
 */
#include "TSPadParts.h"

#include "TSPadRootPageViews.h"
#include "TSPadSearchAndGuideScreens.h"
#include "TSPadServiceSignInScreen.h"

#include "pad/items/TSPadAuthorActions.h"
#include "social/TSPadSocialButtons.h"

void TSPadParts::install()
{
    TSPadRootPageViews::install();
    TSPadSocialButtons::install();
    TSPadSearchAndGuideScreens::install();
    TSPadServiceSignInScreen::install();
    TSPadAuthorActions::install();
}

void TSPadParts::uninstall()
{
    TSPadRootPageViews::uninstall();
    TSPadSocialButtons::uninstall();
    TSPadSearchAndGuideScreens::uninstall();
    TSPadServiceSignInScreen::uninstall();
    TSPadAuthorActions::uninstall();
}
