#pragma once

#include "items/TSItemViewCollaborators.h"
#include "pad/items/TSImageScrollView.h"

#include <memory>

// The zoomable picture scroller as the item view knows the scroller its fullscreen picture sits
// in: the scroller fills the adapter's bounds, takes the picture the item view hands it and tells
// the item view when the picture was pinched closed. The scroller follows the adapter's size by its
// autoresizing. Main thread.
class TSImageScrollerAdapter : public TSItemImageScroller, public TSImageScrollViewFullscreenDelegate {
public:
    static std::shared_ptr<TSImageScrollerAdapter> create(const platform::Rect& frame);

    explicit TSImageScrollerAdapter(const platform::Rect& frame);

    const std::shared_ptr<TSImageScrollView>& scrollView() const { return scroller_; }

    void setFullscreenDelegate(std::weak_ptr<TSItemImageScrollerDelegate> delegate) override
    {
        owner_ = std::move(delegate);
    }
    // Only an image view zooms; any other view is let go as with null.
    void setImageView(const std::shared_ptr<platform::View>& imageView) override;
    void setInitialZoomScale() override { scroller_->setInitialZoomScale(); }
    platform::Point contentOffset() const override { return scroller_->contentOffset(); }

    void didPinchClosedImageScrollView(TSImageScrollView&) override;

private:
    std::shared_ptr<TSImageScrollView> scroller_;
    std::weak_ptr<TSItemImageScrollerDelegate> owner_;
};
