#include "pad/root/TSPadRootPageViews.h"

#include "pad/items/TSSectionItemView.h"
#include "pad/pages/TSSectionCoverItemView.h"
#include "pad/pages/TSSectionGroupItemView.h"
#include "pad/root/TSPadRootTOCViewPage.h"
#include "toc/TSSectionTileButton.h"

namespace {

// A section item's tile: the artwork's colour while its picture loads, the metric line shown and no
// add button, since the item itself is what the reader taps.
std::shared_ptr<platform::Control> makeSectionItemTile(const std::shared_ptr<TSSection>& section)
{
    auto tile = std::make_shared<TSSectionTileButton>();
    tile->setAllowPrimaryImageColorAsLoadingBackgroundColor(true);
    tile->setSection(section);
    tile->setShouldShowMetricLabel(true);
    tile->setCanShowAddButton(false);
    return tile;
}

// Runs at every layout of the item view, which follows the section's activity: the tile lays its
// metric line out again with it.
void setSectionItemTileShowsAuthor(platform::Control& control, bool showAuthor)
{
    if (auto* tile = dynamic_cast<TSSectionTileButton*>(&control)) {
        tile->setShouldShowAuthor(showAuthor);
        tile->setNeedsLayout();
    }
}

} // namespace

void TSPadRootPageViews::install()
{
    TSPadRootTOCViewPage::install();
    TSSectionCoverItemView::registerItemViewClass();
    TSSectionGroupItemView::registerItemViewClass();
    TSSectionItemView::setPart(&TSSectionItemView::Parts::makeTile, makeSectionItemTile);
    TSSectionItemView::setPart(&TSSectionItemView::Parts::setTileShowsAuthor, setSectionItemTileShowsAuthor);
}

void TSPadRootPageViews::uninstall()
{
    TSPadRootTOCViewPage::uninstall();
    TSSectionItemView::setPart(&TSSectionItemView::Parts::makeTile, nullptr);
    TSSectionItemView::setPart(&TSSectionItemView::Parts::setTileShowsAuthor, nullptr);
}
