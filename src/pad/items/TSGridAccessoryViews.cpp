/*
 * Hands the grid page its header and summary views, asking the installed maker first and building
 * the plain base when there is no maker or it returns null. The three getters share one
 * process-wide slot, so a maker set later affects only views requested after that.
 */
#include "pad/items/TSGridAccessoryViews.h"

#include "pad/items/TSGridPageHeader.h"
#include "pad/items/TSGridPageSummary.h"
#include "platform/base/InstalledSlot.h"

namespace {
using TSGridAccessoryViewsSlot = std::shared_ptr<TSGridAccessoryViews>;
}

TSGridAccessoryViews::~TSGridAccessoryViews() = default;
// The two delegate interfaces are declared in the header and summary headers, but their
// destructors are defined here, so code deriving from them must link this file.
TSGridPageHeaderDelegate::~TSGridPageHeaderDelegate() = default;
TSGridSummaryDelegate::~TSGridSummaryDelegate() = default;

std::shared_ptr<TSGridAccessoryViews> TSGridAccessoryViews::shared()
{
    return platform::installedSlot<TSGridAccessoryViewsSlot>().get();
}

void TSGridAccessoryViews::setShared(std::shared_ptr<TSGridAccessoryViews> maker)
{
    platform::installedSlot<TSGridAccessoryViewsSlot>().set(std::move(maker));
}

std::shared_ptr<TSGridPageHeader> TSGridAccessoryViews::pageHeader()
{
    // The local shared pointer keeps the maker alive until its view is made.
    if (auto maker = shared())
        if (auto view = maker->makePageHeader())
            return view;
    return std::make_shared<TSGridPageHeader>();
}

std::shared_ptr<TSGridPageSummary> TSGridAccessoryViews::pageSummary()
{
    if (auto maker = shared())
        if (auto view = maker->makePageSummary())
            return view;
    return std::make_shared<TSGridPageSummary>();
}

std::shared_ptr<TSGridItemSummary> TSGridAccessoryViews::itemSummary()
{
    if (auto maker = shared())
        if (auto view = maker->makeItemSummary())
            return view;
    return std::make_shared<TSGridItemSummary>();
}
