#include "TSPadParts.h"

#include "TSPadRootPageViews.h"
#include "TSPadSearchAndGuideScreens.h"

#include "social/TSPadSocialButtons.h"

void TSPadParts::install()
{
    TSPadRootPageViews::install();
    TSPadSocialButtons::install();
    TSPadSearchAndGuideScreens::install();
}

void TSPadParts::uninstall()
{
    TSPadRootPageViews::uninstall();
    TSPadSocialButtons::uninstall();
    TSPadSearchAndGuideScreens::uninstall();
}
