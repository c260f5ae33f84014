#pragma once

#include "platform/base/Action.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"

#include <memory>

class TSImageScrollView;
class TSImageView;

// Told when the user pinched the picture below its fitted size, so that the owner leaves full screen.
class TSImageScrollViewFullscreenDelegate {
public:
    virtual ~TSImageScrollViewFullscreenDelegate() = default;
    virtual void didPinchClosedImageScrollView(TSImageScrollView&) { }
};

// The zoomable view that shows a picture full screen: it fits the picture to its bounds, lets the
// user zoom in at least four times, keeps a picture smaller than the view centred, keeps a fitted
// picture fitted when its size changes (rotation), and tells its owner once, on the next turn of the
// run loop, when the picture was pinched closed. Its own scroll delegate. Main thread.
class TSImageScrollView : public platform::ScrollView, public platform::ScrollViewDelegate {
public:
    static std::shared_ptr<TSImageScrollView> create(const platform::Rect& frame = platform::Rect());
    explicit TSImageScrollView(const platform::Rect& frame = platform::Rect());
    ~TSImageScrollView() override;

    static constexpr float kMinimumMaximumZoomScale = 4;

    const std::shared_ptr<TSImageView>& imageView() const { return imageView_; }
    void setImageView(const std::shared_ptr<TSImageView>& imageView);
    std::shared_ptr<TSImageScrollViewFullscreenDelegate> fullscreenDelegate() const
    {
        return fullscreenDelegate_.lock();
    }
    void setFullscreenDelegate(const std::shared_ptr<TSImageScrollViewFullscreenDelegate>& delegate)
    {
        fullscreenDelegate_ = delegate;
    }
    bool hasSetInitialZoomScale() const { return hasSetInitialZoomScale_; }

    void setInitialZoomScale();
    // The scale at which the picture fits the bounds.
    float preferredZoomScale() const;
    void setMaxMinZoomScalesForCurrentBounds();
    void delayedDidPinchClosed();

    void setBounds(const platform::Rect& bounds) override;
    void setFrame(const platform::Rect& frame) override;
    void layoutSubviews() override;

    std::shared_ptr<platform::View> viewForZoomingInScrollView(platform::ScrollView&) override;
    void scrollViewDidZoom(platform::ScrollView&) override;

private:
    std::shared_ptr<TSImageView> imageView_;
    std::weak_ptr<TSImageScrollViewFullscreenDelegate> fullscreenDelegate_;
    bool hasSetInitialZoomScale_ = false;
    bool delegateInstalled_ = false;
    bool pinchClosedScheduled_ = false;
    float lastZoomScale_ = 1;
    platform::AffineTransform lastImageViewTransform_;
};
