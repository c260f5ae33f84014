#pragma once

#include <cstdint>
#include <memory>

class TSAd;
class TSAdPlacementController;

// What an ad placement controller asks of the page controller whose pages it watches. Indexes are
// into that controller's own sequence of pages.
class TSAdPlacementControllerDelegate {
public:
    virtual ~TSAdPlacementControllerDelegate() = default;

    virtual std::shared_ptr<TSAd> adOrNilAtPageIndex(TSAdPlacementController&, std::int32_t)
    {
        return nullptr;
    }
    // Whether the page counts as read content (ads and progress pages do not).
    virtual bool canUpdateMaxViewedContentPagedIndexToIndex(TSAdPlacementController&, std::int32_t)
    {
        return false;
    }
    virtual void didUpdateMaxViewedContentPagedIndexToIndex(TSAdPlacementController&, std::int32_t) { }
    virtual void didUpdateLastViewedPageIndexToIndex(TSAdPlacementController&, std::int32_t) { }
    virtual bool canLogContentImpressionForPageAtIndex(TSAdPlacementController&, std::int32_t)
    {
        return false;
    }
};
