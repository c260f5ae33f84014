/*
 * Supplies the grid page with its header, page summary and item summary, each from its adapter's
 * create(). install() makes one instance the shared supplier, and the make methods keep nothing of
 * what they return.
 */
#include "pad/items/TSPadGridAccessoryViews.h"

#include "pad/items/TSItemSummaryAdapter.h"
#include "pad/items/TSPageHeaderAdapter.h"
#include "pad/items/TSPageSummaryAdapter.h"

void TSPadGridAccessoryViews::install()
{
    TSGridAccessoryViews::setShared(std::make_shared<TSPadGridAccessoryViews>());
}

std::shared_ptr<TSGridPageHeader> TSPadGridAccessoryViews::makePageHeader()
{
    return TSPageHeaderAdapter::create();
}

std::shared_ptr<TSGridPageSummary> TSPadGridAccessoryViews::makePageSummary()
{
    return TSPageSummaryAdapter::create();
}

std::shared_ptr<TSGridItemSummary> TSPadGridAccessoryViews::makeItemSummary()
{
    return TSItemSummaryAdapter::create();
}
