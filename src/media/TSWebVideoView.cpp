/*
 * Drives an embedded web video from poster to page to full screen and back, with layout as the
 * engine. A tap on play only sets a flag and asks for layout; the layout pass then creates the web
 * view, loads the page and shows a spinner. When the page finishes loading, a delayed step marks
 * it ready, starts its media and asks for the layout that swaps poster for page. Full screen lends
 * the same web view to a separate controller. Stopping, failing and closing all clear the started
 * flag, and the next layout pass returns to the poster.
 */
#include "media/TSWebVideoView.h"

#include "foundation/ImageUtility.h"
#include "foundation/ResponderUtility.h"
#include "foundation/SnapshotUtility.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "images/TSImageView.h"
#include "media/TSAudioPlayer.h"
#include "media/TSWebVideoPlayerViewController.h"
#include "model/TSRemoteImage.h"
#include "model/TSVideo.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/RunLoop.h"
#include "platform/layers/Layer.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"
#include "ui/TSAlertView.h"
#include "ui/TSButton.h"

#include <cmath>

namespace {

inline constexpr platform::ControlAction kWebVideoPlayTapped { "playButtonTapped:" };
// Tags by which layout finds the overlay's current child again, so no pointers to the button or
// the spinner are kept. The overlay holds one of the two at a time.
constexpr std::int32_t kWebVideoPlayButtonTag = 1;
constexpr std::int32_t kWebVideoSpinnerTag = 2;

bool isWebVideoAddress(const platform::URL& url)
{
    // The scheme is lowered first, so "HTTPS" passes as "https" does; "file", "about" and an empty
    // scheme do not.
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

platform::Rect centeredIn(platform::Size size, const platform::Rect& rect)
{
    // The origin is rounded so that it does not fall on a fraction: a 72-wide overlay in a
    // 375-wide view starts at 187.5 - 36 = 151.5, which becomes 152. The size is passed on as it
    // is.
    return platform::Rect(std::round(rect.midX() - size.width / 2), std::round(rect.midY() - size.height / 2),
        size.width, size.height);
}

} // namespace

TSWebVideoView::TSWebVideoView(const platform::Rect& frame)
    : TSView(frame)
{
    // The observer captures a bare pointer to this view, so its token must not outlive the view.
    tokens_.push_back(platform::NotificationCenter::defaultCenter().addObserver(
        kTSMoviePlayerWillExitFullscreenNotification, {},
        [this](const platform::Notification&) { videoWillExitFullscreen(); }));
    handle(kWebVideoPlayTapped, [this](platform::Control*) { playButtonTapped(); });
}

TSWebVideoView::~TSWebVideoView()
{
    // Observation ends first, so that no notification can reach the view while the rest of it is
    // being torn down.
    tokens_.clear();
    detachWebView();
}

void TSWebVideoView::setPosterImageContentMode(std::int32_t mode)
{
    // The mode is kept as well as applied, because the poster view is made lazily during layout
    // and takes the stored value then. Any value other than 2 means aspect fit.
    posterImageContentMode_ = mode;
    if (posterImageView_)
        posterImageView_->setContentMode(mode == 2 ? platform::ViewContentMode::ScaleAspectFill
                                                   : platform::ViewContentMode::ScaleAspectFit);
}

void TSWebVideoView::setVideo(std::shared_ptr<TSVideo> video)
{
    video_ = std::move(video);
    setNeedsLayout();
}

QString TSWebVideoView::titleString() const
{
    return video_ ? video_->title() : QString();
}

void TSWebVideoView::playButtonTapped()
{
    // Holds a reference for the whole call, since the delegate may let go of this view while it is
    // being told.
    auto self = sharedFrom(this);
    tryStartLoadingVideo();
    if (const auto owner = delegate())
        owner->videoWillPlayFromWebVideoView(*this);
}

void TSWebVideoView::tryStartLoadingVideo()
{
    // A repeated tap while the page loads or plays changes nothing. The flag is cleared by a stop
    // or a failure, after which a tap starts afresh.
    if (videoHasStartedLoading_)
        return;
    videoHasStartedLoading_ = true;
    setNeedsLayout();
}

void TSWebVideoView::detachWebView()
{
    if (!videoWebView_)
        return;
    // Loading stops before the delegate is cleared, and the delegate is cleared only if it is
    // still this view. The web view may sit in this view or in the full-screen player's; removing
    // it from its superview covers both.
    videoWebView_->stopLoading();
    if (videoWebView_->delegate().get() == this)
        videoWebView_->setDelegate(nullptr);
    videoWebView_->removeFromSuperview();
    videoWebView_.reset();
}

void TSWebVideoView::stopPlaybackAndRemoveVideoView()
{
    auto self = sharedFrom(this);
    // A new generation makes any pending finish timer stale; without it, a timer set for the
    // removed page could mark the view ready after the reset.
    ++finishGeneration_;
    detachWebView();
    state_ = Loading;
    videoHasStartedLoading_ = false;
    webViewHandlingFullscreen_ = false;
    // The delegate is told even when there was no web view to remove, because layout also comes
    // through here before play is tapped.
    if (const auto owner = delegate())
        owner->videoWillStopFromWebVideoView(*this);
}

void TSWebVideoView::reloadVideoWebView()
{
    if (!videoWebView_ || !video_)
        return;
    // Back to Loading, so the spinner returns until this load has finished in its turn. The HTML
    // is built for the web view's present size, which is why a resize has to come through here
    // again.
    state_ = Loading;
    const QString html = video_->videoWebViewHTMLForContentSize(videoWebView_->bounds().size);
    // The page is the item's, not ours: it runs on a document of no origin, so that it can reach
    // nothing served on this machine.
    videoWebView_->loadHTMLString(html, platform::URL());
    const platform::URL source(video_->sourceURLString());
    if (source.isValid())
        TSPreferences::sharedInstance()->webViewDidLoadURL(source, this);
}

void TSWebVideoView::layoutSubviews()
{
    // The web view is laid out before the poster: that step may reset the state the poster step
    // reads, and it may add the web view, which the poster must then be raised above.
    TSView::layoutSubviews();
    layoutVideoWebView();
    layoutPosterAndSpinnyViews();
}

void TSWebVideoView::layoutVideoWebView()
{
    // Not started covers three cases: never played, stopped, and failed. All end with no web view
    // and the state back at Loading, so a Failed state lasts only until this pass.
    if (!videoHasStartedLoading_) {
        stopPlaybackAndRemoveVideoView();
        return;
    }
    const platform::Rect b = bounds();
    if (!videoWebView_) {
        videoWebView_ = platform::WebView::create(b);
        videoWebView_->setDelegate(std::static_pointer_cast<platform::WebViewDelegate>(
            std::static_pointer_cast<TSWebVideoView>(sharedFrom(this))));
        videoWebView_->setAutoresizingMask(platform::AutoresizingFlexibleLeftMargin
            | platform::AutoresizingFlexibleRightMargin | platform::AutoresizingFlexibleTopMargin
            | platform::AutoresizingFlexibleBottomMargin);
        // Lets the page start its media without a touch inside it, which delayedFinish relies on
        // when it starts playback from code.
        videoWebView_->setMediaPlaybackRequiresUserAction(false);
        addSubview(videoWebView_);
        reloadVideoWebView();
        videoWebView_->scrollView()->setScrollEnabled(false);
    }
    // While the page is lent to the full-screen player its superview is the player's view, and
    // this view's bounds must not be forced on it.
    if (videoWebView_->superview() != this)
        return;
    // Compared before the frame is set, or the difference would be lost. Growing from 320x180 to
    // 640x360 reloads the page at the new size; moving the view without resizing it does not.
    const bool resized = videoWebView_->bounds().size != b.size;
    videoWebView_->setFrame(b);
    videoWebView_->evaluateJavaScript(
        QString::asprintf("document.body.style.width='%.0fpx'; document.body.style.height='%.0fpx';",
            double(b.size.width), double(b.size.height)));
    if (resized)
        reloadVideoWebView();
    // The page stays in place but transparent while it loads, so it can load behind the poster.
    videoWebView_->setAlpha(isVideoReadyToPlay() ? 1 : 0);
}

void TSWebVideoView::layoutPosterAndSpinnyViews()
{
    const bool showPoster = !isVideoReadyToPlay();
    if (showPoster) {
        if (!posterImageView_) {
            posterImageView_ = std::make_shared<TSImageView>(bounds());
            posterImageView_->setBackgroundColor(platform::Color::white(0, 1));
            posterImageView_->setClipsToBounds(true);
            posterImageView_->setContentMode(posterImageContentMode_ == 2
                    ? platform::ViewContentMode::ScaleAspectFill
                    : platform::ViewContentMode::ScaleAspectFit);
            posterImageView_->setAllowPrimaryImageColorAsLoadingBackgroundColor(true);
            addSubview(posterImageView_);
            posterOverlayView_ = platform::View::create(platform::Rect(0, 0, kOverlaySide, kOverlaySide));
            posterOverlayView_->setOpaque(false);
            posterOverlayView_->layer()->setCornerRadius(6);
            addSubview(posterOverlayView_);
        }
        const bool hasPoster = video_ && video_->posterImage();
        if (hasPoster)
            posterImageView_->setRemoteImage(video_->posterImage());
        // Without a poster the view is plain black behind its play button.
        posterImageView_->setShowsBackgroundView(hasPoster);
        bringSubviewToFront(posterImageView_.get());
        bringSubviewToFront(posterOverlayView_.get());
        // Both lookups are made before either branch changes the overlay, so a pass that finds the
        // right child already there reuses it.
        auto* spinner = posterOverlayView_->viewWithTag(kWebVideoSpinnerTag);
        auto* play = posterOverlayView_->viewWithTag(kWebVideoPlayButtonTag);
        if (shouldShowSpinnyInOverlay()) {
            if (play)
                play->removeFromSuperview();
            if (!spinner) {
                auto made = platform::ActivityIndicatorView::create(
                    platform::ActivityIndicatorViewStyle::WhiteLarge);
                made->sizeToFit();
                made->setTag(kWebVideoSpinnerTag);
                made->startAnimating();
                posterOverlayView_->addSubview(made);
                spinner = made.get();
            }
            // The overlay wraps the spinner with a margin of 10 on each side: a 40x40 spinner at
            // (10, 10) gives an overlay of (0, 0, 60, 60). It is centred at the end of this
            // method.
            spinner->setFrame(platform::Rect(platform::Point(10, 10), spinner->frame().size));
            platform::View::performWithoutAnimation(
                [&] { posterOverlayView_->setFrame(spinner->frame().insetBy(-10, -10)); });
            posterOverlayView_->setBackgroundColor(platform::Color::white(0, 0.5f));
        } else {
            if (spinner)
                spinner->removeFromSuperview();
            if (!play) {
                platform::View::performWithoutAnimation([&] {
                    auto button = std::make_shared<TSButton>();
                    button->setBackgroundImage(ts_imageNamed(QStringLiteral("nano-video-play-overlay.png")),
                        platform::ControlStateNormal);
                    // The button sends the action that the constructor registered a handler for,
                    // so both must use the same constant.
                    button->addTarget(std::static_pointer_cast<platform::Responder>(sharedFrom(this)),
                        kWebVideoPlayTapped, platform::ControlEventTouchUpInside);
                    button->setTag(kWebVideoPlayButtonTag);
                    button->setOpaque(false);
                    button->setAccessibilityLabel(TSLocString(QStringLiteral("PLAY_BUTTON")));
                    button->sizeToFit();
                    button->setFrame(centeredIn(button->frame().size, posterOverlayView_->bounds()));
                    posterOverlayView_->addSubview(button);
                });
            }
            // The spinner may have left the overlay at another size, so the full square is
            // restored before the button is centred in it.
            platform::View::performWithoutAnimation(
                [&] { posterOverlayView_->setFrame(platform::Rect(0, 0, kOverlaySide, kOverlaySide)); });
            posterOverlayView_->setBackgroundColor(platform::Color::clear());
            // Looked up again, since the earlier pointer is null when the button was made in this
            // very pass.
            if (auto* button = posterOverlayView_->viewWithTag(kWebVideoPlayButtonTag))
                button->setFrame(centeredIn(button->frame().size, posterOverlayView_->bounds()));
        }
    }
    if (posterImageView_) {
        platform::View::performWithoutAnimation([&] {
            posterImageView_->setAlpha(showPoster ? 1 : 0);
            posterOverlayView_->setAlpha(showPoster ? 1 : 0);
        });
        // Placed last, because the overlay's size depends on which child it now holds.
        posterImageView_->setFrame(bounds());
        posterOverlayView_->setFrame(centeredIn(posterOverlayView_->frame().size, posterImageView_->frame()));
    }
}

bool TSWebVideoView::webViewShouldStartLoad(
    platform::WebView& webView, const platform::URL& url, platform::WebViewNavigationType type)
{
    // These addresses are signals from the page, not places to go, so the load is refused whatever
    // follows the scheme. The first signal only sets the flag that lets a later exit close the
    // player; the second moves the page full screen.
    if (url.scheme().compare(QStringLiteral("tessary"), Qt::CaseInsensitive) == 0) {
        const QString whole = url.absoluteString();
        if (whole == QLatin1String("tessary:willHandleFullscreenVideo"))
            webViewHandlingFullscreen_ = true;
        else if (whole == QLatin1String("tessary:videoWillEnterFullscreen"))
            webViewVideoWillEnterFullscreen();
        return false;
    }
    // Our own page of no origin, and the player's own loads; nothing else (another application's
    // address, a file, a script address), and no link the person follows away from the player.
    if (url.scheme() == QLatin1String("about") && type == platform::WebViewNavigationType::Other)
        return true;
    if (!isWebVideoAddress(url) || type == platform::WebViewNavigationType::LinkClicked
        || type == platform::WebViewNavigationType::FormSubmitted) {
        TS_LOG_INFO(platform::format("A video page's navigation was refused (%@)", url.scheme()));
        return false;
    }
    // Loads from localhost are allowed but not reported to the preferences.
    if (url.host() != QLatin1String("localhost"))
        TSPreferences::sharedInstance()->webViewDidLoadURL(url, this);
    (void)webView;
    return true;
}

void TSWebVideoView::webViewDidFinishLoad(platform::WebView& webView)
{
    // A web view that has since been replaced or removed must not advance the state of the current
    // one.
    if (&webView != videoWebView_.get())
        return;
    // Each finished load outdates the timers before it. Loads finishing at 0 and 1 seconds take
    // generations 1 and 2: the timer firing at 2 seconds finds 2 instead of 1 and does nothing,
    // and the one at 3 seconds runs delayedFinish.
    const std::uint64_t generation = ++finishGeneration_;
    std::weak_ptr<TSWebVideoView> weak = std::static_pointer_cast<TSWebVideoView>(sharedFrom(this));
    // One timer per finished load; the first to fire cancels the others (they see a new generation).
    auto timer = std::make_shared<std::unique_ptr<platform::Timer>>();
    *timer = platform::RunLoop::main().scheduleTimer(kFinishDelay, false, [weak, generation, timer] {
        auto self = weak.lock();
        // The closure shares ownership of its own timer, which keeps the timer alive until it
        // fires; the reset ends that cycle.
        timer->reset();
        if (self && self->finishGeneration_ == generation)
            self->delayedFinish();
    });
}

void TSWebVideoView::delayedFinish()
{
    // Marks this finish as used up, so no timer still waiting can run it again.
    ++finishGeneration_;
    state_ = ReadyToPlay;
    // Asks only for a player that already exists, so that playing a video does not create an audio
    // player just to pause it.
    if (const auto player = TSAudioPlayer::sharedPlayerIfMade())
        player->pauseStreaming();
    if (videoWebView_) {
        // A page of its own player, with no media element to start, has its play button in the
        // middle: the person tapped play already, so it is pressed for them.
        std::weak_ptr<platform::WebView> page = videoWebView_;
        videoWebView_->playFirstMedia([page](bool started) {
            if (const auto view = page.lock(); view && !started && view->superview()) {
                const platform::Rect b = view->bounds();
                view->clickAt(platform::Point(b.midX(), b.midY()));
            }
        });
    }
    setNeedsLayout();
    setNeedsSnapshot(this);
}

void TSWebVideoView::webViewDidFailLoad(platform::WebView& webView, const platform::ErrorPtr& error)
{
    if (&webView != videoWebView_.get())
        return;
    // A cancelled load is not a failure to show: stopping a page or loading another over it can
    // end this way.
    if (error && error->code() == platform::NSURLErrorCancelled)
        return;
    // A player plug-in that takes a clip's load over reports this; the page goes on.
    if (error && error->code() == kVimeoPluginTookOverErrorCode && video_ && !video_->vimeoClipID().isEmpty())
        return;
    state_ = Failed;
    // Clearing the flag makes the next layout remove the page and bring back the play button, so
    // the person can try again.
    videoHasStartedLoading_ = false;
    setNeedsLayout();
    TSAlertView::showAlertWithTitle(TSLocString(QStringLiteral("FAILED_TO_LOAD_VIDEO_TITLE")),
        TSLocString(QStringLiteral("FAILED_TO_LOAD_VIDEO_MESSAGE")));
}

void TSWebVideoView::webViewVideoWillEnterFullscreen()
{
    if (!videoWebView_)
        return;
    // The controller is made once and kept until dismissal, so a repeated request to enter reuses
    // it.
    if (!player_) {
        player_ = std::make_shared<TSWebVideoPlayerViewController>();
        player_->setDelegate(std::static_pointer_cast<TSWebVideoPlayerViewControllerDelegate>(
            std::static_pointer_cast<TSWebVideoView>(sharedFrom(this))));
        player_->setModalTransitionStyle(platform::ModalTransitionStyle::CrossDissolve);
    }
    player_->view()->addSubview(videoWebView_);
    videoWebView_->setFrame(player_->view()->bounds());
    // Full screen may be asked for before the finish delay has passed, when layout still keeps the
    // page transparent.
    videoWebView_->setAlpha(1);
    auto* parent = dynamic_cast<platform::ViewController*>(ts_modalParentViewController(this));
    if (!parent)
        return;
    // Full screen may end while the player still comes in (its button pressed twice in a row), when
    // the player cannot be dismissed yet: it goes as soon as it has come.
    const std::weak_ptr<TSWebVideoPlayerViewController> presented = player_;
    const std::weak_ptr<TSWebVideoView> weak = std::static_pointer_cast<TSWebVideoView>(sharedFrom(this));
    parent->presentViewController(player_, true, [presented, weak] {
        const auto player = presented.lock();
        const auto self = weak.lock();
        if (player && (!self || self->player_ != player) && player->presentingViewController())
            player->presentingViewController()->dismissViewController(true);
    });
}

void TSWebVideoView::webViewDidRequestFullScreen(platform::WebView& webView, bool enter)
{
    if (&webView != videoWebView_.get())
        return;
    if (enter) {
        // Set before the move, because videoWillExitFullscreen ignores the exit of a page that has
        // not claimed full screen.
        webViewHandlingFullscreen_ = true;
        webViewVideoWillEnterFullscreen();
    } else if (player_) {
        videoWillExitFullscreen();
    }
}

void TSWebVideoView::videoWillExitFullscreen()
{
    // The notification is observed without a sender, so every live view of this class hears it;
    // the flag keeps out those whose page never announced full screen.
    if (webViewHandlingFullscreen_)
        dismissWebVideoPlayerViewController();
}

void TSWebVideoView::dismissWebVideoPlayerViewController()
{
    auto self = sharedFrom(this);
    // Stopping first takes the page out of the player's view and clears the full-screen flag, so
    // an exit notice arriving during the dismissal does not start a second one.
    stopPlaybackAndRemoveVideoView();
    if (auto* parent = dynamic_cast<platform::ViewController*>(ts_modalParentViewController(this)))
        parent->dismissViewController(true);
    if (player_) {
        if (player_->delegate().get() == static_cast<TSWebVideoPlayerViewControllerDelegate*>(this))
            player_->setDelegate(nullptr);
        // Dropping the player here is also what tells the presentation's completion block that a
        // player still coming in must be dismissed once it has arrived.
        player_.reset();
    }
    setNeedsLayout();
}

void TSWebVideoView::videoPlayerDidTapClose(TSWebVideoPlayerViewController&)
{
    dismissWebVideoPlayerViewController();
}
