#pragma once

#include <memory>

class TSGridItemSummary;
class TSGridPageHeader;
class TSGridPageSummary;

// How the page makes its header and summary views, which belong to libraries above this one: they
// install their makers at start-up. Without one installed the page uses the plain bases (a header of
// no height, summaries that show nothing).
class TSGridAccessoryViews {
public:
    virtual ~TSGridAccessoryViews();
    virtual std::shared_ptr<TSGridPageHeader> makePageHeader() = 0;
    virtual std::shared_ptr<TSGridPageSummary> makePageSummary() = 0;
    virtual std::shared_ptr<TSGridItemSummary> makeItemSummary() = 0;

    static std::shared_ptr<TSGridAccessoryViews> shared();
    static void setShared(std::shared_ptr<TSGridAccessoryViews> maker);

    // The installed maker's views, or the bases.
    static std::shared_ptr<TSGridPageHeader> pageHeader();
    static std::shared_ptr<TSGridPageSummary> pageSummary();
    static std::shared_ptr<TSGridItemSummary> itemSummary();
};
