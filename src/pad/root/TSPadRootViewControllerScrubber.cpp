// TSPadRootViewController: the page scrubber on the selected section page.
#include "TSPadRootViewController.h"

#include "TSPadRootAdPlacement.h"
#include "TSPadRootScrubber.h"

#include "pad/items/TSGridView.h"
#include "toc/TSScrubberView.h"

void TSPadRootViewController::placeScrubber()
{
    auto grid = selectedGridView();
    if (!grid && !scrubber_)
        return;
    if (!scrubber_)
        scrubber_ = TSPadRootScrubber::create(self());
    // The scrubber passes over the section's ad pages.
    QSet<std::uint32_t> ads;
    if (adPlacement_)
        for (std::uint32_t index : adPlacement_->sectionAdPageIndexes())
            ads.insert(index);
    scrubber_->scrubberView()->setSkipIndexes(std::move(ads));
    scrubber_->moveIntoGridView(grid);
}
