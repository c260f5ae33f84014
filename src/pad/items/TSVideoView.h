#pragma once

#include "images/TSImageView.h"
#include "media/TSWebVideoView.h"
#include "pad/items/TSMediaItemView.h"
#include "platform/ui/WebViewDelegate.h"

#include <memory>

namespace platform {
class WebView;
}
class TSProgressView;
class TSVideo;

// The item view of a video: a poster with a play glyph. In the detail a tap on the poster (or, a
// second after the view is selected, a virtual one) puts the video's player page in a web view over
// the poster, with a loading toast until the page has loaded.
//
// The player page is the video's own embedding markup: it is loaded without a base address, so it
// runs in an opaque origin of its own (never a local or plain-http one), and it plays only when the
// person presses play in it; the view neither starts playback nor presses the page's buttons.
//
// When the page's player goes full screen, its web view moves into a full-screen player presented
// over the root, and comes back into the item when full screen ends there, or when the person closes
// the player (Escape or a tap beside the page).
//
// States of the page: 0 none or loading, 1 failed, 2 loaded. Main thread.
class TSVideoView : public TSMediaItemView,
                    public TSImageViewDelegate,
                    public platform::WebViewDelegate,
                    public TSWebVideoPlayerViewControllerDelegate {
public:
    static constexpr int kStateLoading = 0;
    static constexpr int kStateFailed = 1;
    static constexpr int kStateLoaded = 2;
    static constexpr double kVirtualTapDelay = 1.0;
    static constexpr double kLoadSettleDelay = 1.0;

    explicit TSVideoView(const platform::Rect& frame = platform::Rect());
    ~TSVideoView() override;
    static void registerItemViewClass();

    std::shared_ptr<TSVideo> video() const;
    void setItem(const std::shared_ptr<TSItem>& item) override;
    void setSelected(bool selected) override;
    void setRemovedFromFeed(bool removed) override;
    void virtuallyTapOnPosterImage();

    int state() const { return state_; }
    bool hasUserTappedPosterImage() const { return hasUserTappedPosterImage_; }
    bool shouldShowVideoWebView() const { return hasUserTappedPosterImage_ && isSelected(); }
    bool isMovieReadyToPlay() const { return shouldShowVideoWebView() && state_ == kStateLoaded; }
    bool shouldShowPosterImage() const { return !isMovieReadyToPlay(); }
    bool shouldShowSpinnyInOverlay() const
    {
        return hasUserTappedPosterImage_ && isSelected() && state_ == kStateLoading;
    }

    const std::shared_ptr<platform::WebView>& videoWebView() const { return videoWebView_; }
    const std::shared_ptr<TSImageView>& posterImageView() const { return posterImageView_; }
    const std::shared_ptr<platform::View>& posterOverlayView() const { return posterOverlayView_; }
    const std::shared_ptr<TSProgressView>& progressView() const { return progressView_; }

    // --- Media hooks -----------------------------------------------------------------------------

    TSImageView* gradientOverlayImageView() const override { return posterImageView_.get(); }
    void layoutMediaViewInFrame(const platform::Rect& frame) override;
    // The frame the selected video takes: the largest 3:2 rectangle at the frame's top, centred.
    static platform::Rect selectedVideoFrameInFrame(const platform::Rect& frame);

    // --- Item view hooks -------------------------------------------------------------------------

    QString title() const;
    bool shouldShowEmbeddedWebView() const override;
    platform::ViewContentMode imageViewContentMode() const;
    bool handleTapOnSubview(platform::View* subview, platform::Point location) override;
    bool shouldReceiveTouch(platform::GestureRecognizer& recognizer, const platform::Touch& touch) override;
    void willEnterFullscreenWithView(platform::View* view) override;
    void willBeginAnimatingLayout() override;
    void didFinishAnimatingLayout() override;
    void stopPlaybackAndRemoveMovieView();

    // --- Delegates -------------------------------------------------------------------------------

    bool shouldUseDarkLoadingBackground(TSImageView&) override { return true; }
    std::optional<float> preferredCropCenterRatioForImage(TSImageView&,
        const std::shared_ptr<platform::Object>&, const std::shared_ptr<TSRemoteImage>&, float) override
    {
        return 0.5f;
    }
    void webViewDidFinishLoad(platform::WebView& webView) override;
    void webViewDidFailLoad(platform::WebView& webView, const platform::ErrorPtr& error) override;
    void webViewDidRequestFullScreen(platform::WebView& webView, bool enter) override;
    void videoPlayerDidTapClose(TSWebVideoPlayerViewController& player) override;
    const std::shared_ptr<TSWebVideoPlayerViewController>& fullScreenPlayer() const
    {
        return fullScreenPlayer_;
    }

private:
    void layoutVideoWebViewInFrame(const platform::Rect& frame);
    void layoutPosterAndSpinnyViewsInFrame(const platform::Rect& frame);
    void reloadVideoWebView();
    void delayedWebViewDidFinishLoad();
    void handleVideoFailedToLoadError();
    void enterFullScreen();
    // Takes the page back from the full-screen player and dismisses it; the page is told to leave
    // full screen when the player was closed from outside it.
    void leaveFullScreen(bool pageLeft);

    std::shared_ptr<platform::WebView> videoWebView_;
    bool hasUserTappedPosterImage_ = false;
    std::shared_ptr<TSImageView> posterImageView_;
    std::shared_ptr<platform::View> posterOverlayView_;
    std::shared_ptr<TSProgressView> progressView_;
    int state_ = kStateLoading;
    std::shared_ptr<TSWebVideoPlayerViewController> fullScreenPlayer_;
};
