/*
 * Shows a web page's video on a black background, with a spinner until the page has loaded. The
 * web view starts loading while invisible, and webViewDidFinishLoad reveals it. A tap, the movie
 * player's notification and the page leaving full screen all lead to closeVideoPlayerView, which
 * only tells the delegate; taking the screen down is left to that owner.
 */
#include "media/TSWebVideoPlayerViewController.h"

#include "foundation/TSPreferences.h"
#include "media/TSWebVideoView.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/WebView.h"

namespace {
inline constexpr platform::GestureAction kWebVideoPlayerTap { "handleTap:" };
}

TSWebVideoPlayerViewController::TSWebVideoPlayerViewController()
{
    handle(kWebVideoPlayerTap, [this](platform::GestureRecognizer&) { closeVideoPlayerView(); });
}

TSWebVideoPlayerViewController::~TSWebVideoPlayerViewController()
{
    // The observer's lambda captures this, so its token is dropped before the web view is taken
    // apart.
    tokens_.clear();
    if (videoWebView_) {
        videoWebView_->stopLoading();
        // A delegate that someone else has set in the meantime is left in place.
        if (videoWebView_->delegate().get() == this)
            videoWebView_->setDelegate(nullptr);
        videoWebView_->removeFromSuperview();
    }
}

void TSWebVideoPlayerViewController::loadView()
{
    auto root = platform::View::create(platform::Screen::mainScreen().applicationFrame());
    root->setBackgroundColor(platform::Color::white(0, 1));
    auto spinner = platform::ActivityIndicatorView::create(platform::ActivityIndicatorViewStyle::WhiteLarge);
    spinner->sizeToFit();
    spinner->setOpaque(false);
    spinner->startAnimating();
    spinner->setCenter(platform::Point(root->bounds().midX(), root->bounds().midY()));
    // The view is made at the screen's upright size and then takes the window's as it stands.
    spinner->setAutoresizingMask(platform::AutoresizingFlexibleLeftMargin
        | platform::AutoresizingFlexibleRightMargin | platform::AutoresizingFlexibleTopMargin
        | platform::AutoresizingFlexibleBottomMargin);
    root->addSubview(spinner);
    auto tap = std::make_shared<platform::TapGestureRecognizer>();
    tap->addTarget(std::static_pointer_cast<platform::Responder>(sharedFrom(this)), kWebVideoPlayerTap);
    root->addGestureRecognizer(tap);
    // Set before the address is checked, so that a controller without a valid one still has a
    // view, with the spinner and the tap that closes it.
    setView(root);
    if (!videoUrl_.isValid())
        return;
    tokens_.push_back(platform::NotificationCenter::defaultCenter().addObserver(
        kTSMoviePlayerWillExitFullscreenNotification, {},
        [this](const platform::Notification&) { closeVideoPlayerView(); }));
    // A web view kept from an earlier call is only put into the new root; its page is not
    // requested again.
    if (!videoWebView_) {
        videoWebView_ = platform::WebView::create(root->bounds());
        videoWebView_->setDelegate(std::static_pointer_cast<platform::WebViewDelegate>(
            std::static_pointer_cast<TSWebVideoPlayerViewController>(sharedFrom(this))));
        videoWebView_->setAutoresizingMask(
            platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
        videoWebView_->loadRequest(videoUrl_);
        TSPreferences::sharedInstance()->webViewDidLoadURL(videoUrl_, this);
        // Being transparent, the web view lets the spinner beneath it show through until the load
        // finishes.
        videoWebView_->setAlpha(0);
    }
    root->addSubview(videoWebView_);
}

void TSWebVideoPlayerViewController::closeVideoPlayerView()
{
    // Holds a strong reference during the call, since the delegate may let go of the last other
    // one while this method is still running.
    auto self = sharedFrom(this);
    if (const auto owner = delegate())
        owner->videoPlayerDidTapClose(*this);
}

bool TSWebVideoPlayerViewController::webViewShouldStartLoad(
    platform::WebView&, const platform::URL& url, platform::WebViewNavigationType)
{
    // Lower-cased so that "HTTPS" passes as well. Loads with other schemes, such as "mailto", are
    // refused.
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

void TSWebVideoPlayerViewController::webViewDidRequestFullScreen(platform::WebView& webView, bool enter)
{
    // Entering full screen needs no action; only leaving it closes the player, and only for this
    // controller's own web view.
    if (!enter && &webView == videoWebView_.get())
        closeVideoPlayerView();
}

void TSWebVideoPlayerViewController::webViewDidFinishLoad(platform::WebView& webView)
{
    if (&webView == videoWebView_.get())
        webView.setAlpha(1);
}
