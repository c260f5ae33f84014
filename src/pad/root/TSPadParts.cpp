#include "TSPadParts.h"

#include "TSPadRootPageViews.h"

#include "social/TSPadSocialButtons.h"

void TSPadParts::install()
{
    TSPadRootPageViews::install();
    TSPadSocialButtons::install();
}

void TSPadParts::uninstall()
{
    TSPadRootPageViews::uninstall();
    TSPadSocialButtons::uninstall();
}
