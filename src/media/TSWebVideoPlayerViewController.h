#pragma once

#include "platform/base/ObservationToken.h"
#include "platform/base/URL.h"
#include "platform/ui/WebViewDelegate.h"
#include "ui/TSViewController.h"

#include <memory>
#include <vector>

class TSWebVideoPlayerViewControllerDelegate;
namespace platform {
class WebView;
}

// The full-screen video player: black, a spinner until the page shows, and a tap anywhere closes it
// (through its delegate, which dismisses it). It shows the web page an embedded video view lends it,
// or loads a video address itself (web addresses only). Main thread.
class TSWebVideoPlayerViewController : public TSViewController, public platform::WebViewDelegate {
public:
    TSWebVideoPlayerViewController();
    ~TSWebVideoPlayerViewController() override;
    QString className() const override { return QStringLiteral("TSWebVideoPlayerViewController"); }

    std::shared_ptr<TSWebVideoPlayerViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<TSWebVideoPlayerViewControllerDelegate>& delegate)
    {
        delegate_ = delegate;
    }
    const platform::URL& videoUrl() const { return videoUrl_; }
    void setVideoUrl(const platform::URL& url) { videoUrl_ = url; }
    const std::shared_ptr<platform::WebView>& videoWebView() const { return videoWebView_; }

    void loadView() override;
    void closeVideoPlayerView();
    // Escape closes the player as a tap does.
    bool accessibilityPerformEscape() override
    {
        closeVideoPlayerView();
        return true;
    }

    bool webViewShouldStartLoad(
        platform::WebView& webView, const platform::URL& url, platform::WebViewNavigationType type) override;
    void webViewDidFinishLoad(platform::WebView& webView) override;
    // The page leaving full screen closes the player, as the movie player's will-exit does.
    void webViewDidRequestFullScreen(platform::WebView& webView, bool enter) override;

private:
    std::weak_ptr<TSWebVideoPlayerViewControllerDelegate> delegate_;
    platform::URL videoUrl_;
    std::shared_ptr<platform::WebView> videoWebView_;
    std::vector<platform::ObservationToken> tokens_;
};

// Posted by a page's movie player when it leaves full screen.
inline const QString kTSMoviePlayerWillExitFullscreenNotification
    = QStringLiteral("UIMoviePlayerControllerWillExitFullscreenNotification");
