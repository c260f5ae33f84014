#include "pad/root/TSPadRootPageViews.h"

#include "pad/root/TSPadRootTOCViewPage.h"
#include "toc/TSSectionCoverItemView.h"
#include "toc/TSSectionGroupItemView.h"

void TSPadRootPageViews::install()
{
    TSPadRootTOCViewPage::install();
    TSSectionCoverItemView::registerItemViewClass();
    TSSectionGroupItemView::registerItemViewClass();
}

void TSPadRootPageViews::uninstall()
{
    TSPadRootTOCViewPage::uninstall();
}
