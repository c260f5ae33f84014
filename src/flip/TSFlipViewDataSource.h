#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <limits>
#include <memory>
#include <set>

namespace platform {
class View;
}
class TSFlipViewController;

// No page index: the answer of index searches that find nothing and the default pending selection.
inline constexpr std::int32_t kTSFlipIndexNotFound = std::numeric_limits<std::int32_t>::max();

// The page indexes a data source offers, in ascending order; gaps are allowed.
using TSFlipIndexSet = std::set<std::int32_t>;

// What a screen gives the flip engine: a view per page index and the indexes that exist.
class TSFlipViewDataSource {
public:
    virtual ~TSFlipViewDataSource();

    // Asked only for a valid index that has no kept view; null treats the page as having none.
    virtual std::shared_ptr<platform::View> viewForIndex(std::int32_t index) = 0;
    virtual TSFlipIndexSet visibleIndexesForFlipViewController(TSFlipViewController& controller) = 0;
    // A stable identity of a page's content (null: none). It keeps a page's view and snapshot
    // across reloads and names its snapshot file.
    virtual QString uniqueIdentifierForIndex(std::int32_t /*index*/) { return QString(); }
    // The identity of the whole page sequence (null: none); a change drops every kept page.
    virtual QString uniqueSectionIdentifier() { return QString(); }
};
