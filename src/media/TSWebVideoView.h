#pragma once

#include "platform/base/ObservationToken.h"
#include "platform/ui/WebViewDelegate.h"
#include "ui/TSView.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

class TSImageView;
class TSVideo;
class TSWebVideoPlayerViewController;
class TSWebVideoView;
namespace platform {
class WebView;
}

class TSWebVideoViewDelegate {
public:
    virtual ~TSWebVideoViewDelegate() = default;
    // The person tapped play.
    virtual void videoWillPlayFromWebVideoView(TSWebVideoView&) { }
    // The player page went away (stopped, failed, or laid out before play).
    virtual void videoWillStopFromWebVideoView(TSWebVideoView&) { }
};

class TSWebVideoPlayerViewControllerDelegate {
public:
    virtual ~TSWebVideoPlayerViewControllerDelegate() = default;
    virtual void videoPlayerDidTapClose(TSWebVideoPlayerViewController&) { }
};

// A video played by a web page: the poster with a round-cornered overlay holding a play button, then
// a spinner while the player page loads, then the page itself, which the view starts playing. The
// page is the item's embed code or a player page the program builds; it runs on a document of no
// origin (never one of this machine's), and the only navigations it may make are its own player's:
// web addresses, loaded in place, and the program's two full-screen signals. When the player goes
// full screen the page moves into a full-screen controller and back. Main thread.
class TSWebVideoView : public TSView,
                       public platform::WebViewDelegate,
                       public TSWebVideoPlayerViewControllerDelegate {
public:
    explicit TSWebVideoView(const platform::Rect& frame = platform::Rect());
    ~TSWebVideoView() override;
    QString className() const override { return QStringLiteral("TSWebVideoView"); }

    enum State : std::int32_t { Loading = 0, Failed = 1, ReadyToPlay = 2 };
    static constexpr float kOverlaySide = 72;
    static constexpr double kFinishDelay = 2.0;
    static constexpr std::int64_t kVimeoPluginTookOverErrorCode = 204;

    const std::shared_ptr<TSVideo>& video() const { return video_; }
    void setVideo(std::shared_ptr<TSVideo> video);
    // 1 aspect fit (the default), 2 aspect fill.
    std::int32_t posterImageContentMode() const { return posterImageContentMode_; }
    void setPosterImageContentMode(std::int32_t mode);
    std::shared_ptr<TSWebVideoViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<TSWebVideoViewDelegate>& delegate) { delegate_ = delegate; }
    bool videoHasStartedLoading() const { return videoHasStartedLoading_; }
    bool webViewHandlingFullscreen() const { return webViewHandlingFullscreen_; }
    State state() const { return state_; }
    bool isVideoReadyToPlay() const { return videoHasStartedLoading_ && state_ == ReadyToPlay; }
    bool shouldShowSpinnyInOverlay() const { return videoHasStartedLoading_ && state_ == Loading; }
    QString titleString() const;
    bool shouldShowTitleLabel() const { return !titleString().isEmpty(); }

    const std::shared_ptr<platform::WebView>& videoWebView() const { return videoWebView_; }
    const std::shared_ptr<TSImageView>& posterImageView() const { return posterImageView_; }
    const std::shared_ptr<platform::View>& posterOverlayView() const { return posterOverlayView_; }
    const std::shared_ptr<TSWebVideoPlayerViewController>& webVideoPlayerViewController() const
    {
        return player_;
    }

    void playButtonTapped();
    void tryStartLoadingVideo();
    void stopPlaybackAndRemoveVideoView();
    void reloadVideoWebView();
    void dismissWebVideoPlayerViewController();
    void webViewVideoWillEnterFullscreen();
    void videoWillExitFullscreen();

    void layoutSubviews() override;

    bool webViewShouldStartLoad(
        platform::WebView& webView, const platform::URL& url, platform::WebViewNavigationType type) override;
    void webViewDidFinishLoad(platform::WebView& webView) override;
    // The page's own full-screen control: entering moves the web view full screen as the page's
    // "tessary:videoWillEnterFullscreen" does, and the page then handles full screen itself; leaving
    // is the player's will-exit-full-screen for this view alone.
    void webViewDidRequestFullScreen(platform::WebView& webView, bool enter) override;
    void webViewDidFailLoad(platform::WebView& webView, const platform::ErrorPtr& error) override;
    void videoPlayerDidTapClose(TSWebVideoPlayerViewController& controller) override;

private:
    void layoutVideoWebView();
    void layoutPosterAndSpinnyViews();
    void delayedFinish();
    void detachWebView();

    std::shared_ptr<TSVideo> video_;
    std::weak_ptr<TSWebVideoViewDelegate> delegate_;
    std::shared_ptr<TSWebVideoPlayerViewController> player_;
    std::shared_ptr<TSImageView> posterImageView_;
    std::shared_ptr<platform::View> posterOverlayView_;
    std::shared_ptr<platform::WebView> videoWebView_;
    std::int32_t posterImageContentMode_ = 1;
    bool videoHasStartedLoading_ = false;
    bool webViewHandlingFullscreen_ = false;
    State state_ = Loading;
    std::uint64_t finishGeneration_ = 0;
    std::vector<platform::ObservationToken> tokens_;
};
