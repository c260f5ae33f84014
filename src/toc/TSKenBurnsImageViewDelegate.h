#pragma once

class TSKenBurnsImageView;

// The end of a picture's slow motion. An image view's delegate that also adopts this hears it.
class TSKenBurnsImageViewDelegate {
public:
    virtual ~TSKenBurnsImageViewDelegate() = default;
    // The motion ran to its end.
    virtual void imageViewDidCompleteKenBurnsAnimation(TSKenBurnsImageView&) { }
    // The motion was stopped early: by another motion, by a new version of the picture, or on request.
    virtual void imageViewDidCancelKenBurnsAnimation(TSKenBurnsImageView&) { }
};
