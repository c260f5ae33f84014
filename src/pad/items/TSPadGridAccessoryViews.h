#pragma once

#include "pad/items/TSGridAccessoryViews.h"

// The tablet's page header and summaries for the grid page: installed at start-up.
class TSPadGridAccessoryViews : public TSGridAccessoryViews {
public:
    static void install();

    std::shared_ptr<TSGridPageHeader> makePageHeader() override;
    std::shared_ptr<TSGridPageSummary> makePageSummary() override;
    std::shared_ptr<TSGridItemSummary> makeItemSummary() override;
};
