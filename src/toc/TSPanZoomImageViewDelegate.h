#pragma once

class TSPanZoomImageView;

// The end of a picture's slow motion. An image view's delegate that also adopts this hears it.
class TSPanZoomImageViewDelegate {
public:
    virtual ~TSPanZoomImageViewDelegate() = default;
    // The motion ran to its end.
    virtual void imageViewDidCompletePanZoomAnimation(TSPanZoomImageView&) { }
    // The motion was stopped early: by another motion, by a new version of the picture, or on request.
    virtual void imageViewDidCancelPanZoomAnimation(TSPanZoomImageView&) { }
};
