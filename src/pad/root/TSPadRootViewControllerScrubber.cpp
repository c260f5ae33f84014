// TSPadRootViewController: the page scrubber on the selected section page.
#include "TSPadRootViewController.h"

#include "TSPadRootScrubber.h"

#include "pad/items/TSGridView.h"

void TSPadRootViewController::placeScrubber()
{
    auto grid = selectedGridView();
    if (!grid && !scrubber_)
        return;
    if (!scrubber_)
        scrubber_ = TSPadRootScrubber::create(self());
    scrubber_->moveIntoGridView(grid);
}
