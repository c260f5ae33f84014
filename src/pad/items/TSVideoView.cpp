/*
 * Shows a video item as a poster with a play glyph and, once it is selected and tapped, as a
 * player page in a web view beneath that poster. Taps, load callbacks and selection changes mostly
 * just update hasUserTappedPosterImage_ and state_, then ask for layout; the layout pass creates,
 * reloads, reveals or tears down the views from those two values. A load goes from
 * reloadVideoWebView through webViewDidFinishLoad and a settling delay to
 * delayedWebViewDidFinishLoad, which marks the page loaded so that the poster gives way. While the
 * page is full screen the web view belongs to the presented player, and leaveFullScreen brings it
 * back.
 */
#include "pad/items/TSVideoView.h"

#include "foundation/TSRemoteAudioPlayer.h"

#include "foundation/GeometryUtility.h"
#include "foundation/ImageUtility.h"
#include "foundation/ResponderUtility.h"
#include "foundation/SnapshotUtility.h"
#include "foundation/StringFormatting.h"
#include "foundation/TSPreferences.h"
#include "media/TSWebVideoPlayerViewController.h"
#include "model/TSVideo.h"
#include "pad/items/TSItemViewFactory.h"
#include "platform/base/DelayedPerforms.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Touch.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"
#include "ui/TSAlertView.h"
#include "ui/TSProgressView.h"

#include <cmath>

namespace {

// Named actions for delayed calls: the constructor binds each to a method, and the same name later
// cancels a call still waiting.
constexpr platform::Action<void()> kVirtuallyTapOnPosterImage { "virtuallyTapOnPosterImage" };
constexpr platform::Action<void()> kDelayedWebViewDidFinishLoad { "delayedWebViewDidFinishLoad" };

constexpr float kOverlaySide = 72;
// Marks the glyph inside posterOverlayView_, so layout can find out whether it is there without
// keeping a pointer to it.
constexpr std::int32_t kPlayGlyphTag = 1;
// Width divided by height.
constexpr float kVideoAspectRatio = 1.5f;

std::shared_ptr<TSItemView> makeVideoView(const platform::Rect& frame)
{
    return std::make_shared<TSVideoView>(frame);
}

} // namespace

TSVideoView::TSVideoView(const platform::Rect& frame)
    : TSMediaItemView(frame)
{
    handle(kVirtuallyTapOnPosterImage, [this] { virtuallyTapOnPosterImage(); });
    handle(kDelayedWebViewDidFinishLoad, [this] { delayedWebViewDidFinishLoad(); });
}

TSVideoView::~TSVideoView()
{
    // The delegate is cleared only if it is still this view, so another delegate set on the player
    // is left alone.
    if (fullScreenPlayer_ && fullScreenPlayer_->delegate().get() == this)
        fullScreenPlayer_->setDelegate(nullptr);
    if (videoWebView_) {
        videoWebView_->stopLoading();
        videoWebView_->setDelegate(nullptr);
        videoWebView_->removeFromSuperview();
    }
}

void TSVideoView::registerItemViewClass()
{
    TSItemViewFactory::registerItemViewClass(QStringLiteral("TSVideoView"), &makeVideoView);
}

// Null when there is no item or the item is not a TSVideo; callers check for it.
std::shared_ptr<TSVideo> TSVideoView::video() const
{
    return std::dynamic_pointer_cast<TSVideo>(item());
}

void TSVideoView::setItem(const std::shared_ptr<TSItem>& newItem)
{
    // Compared before the base call, which replaces the item. Going back to the loading state
    // makes isMovieReadyToPlay false, so the poster covers the view again for the new video.
    const bool changed = newItem != item();
    TSMediaItemView::setItem(newItem);
    if (changed) {
        state_ = kStateLoading;
        setNeedsLayout();
    }
}

void TSVideoView::setSelected(bool selected)
{
    // Read before the base call changes it. Setting the same value again stops below, so it
    // neither schedules a second virtual tap nor cancels the one waiting.
    const bool changed = selected != isSelected();
    TSMediaItemView::setSelected(selected);
    if (!changed)
        return;
    setNeedsLayout();
    // Selection starts the player by itself after kVirtualTapDelay, except during a snapshot.
    // Deselecting cancels the waiting tap, so a view selected for less than that second never
    // loads the page.
    if (selected && !isSnapshotting())
        platform::performAfterDelay(
            weakFrom(static_cast<platform::Responder*>(this)), kVirtuallyTapOnPosterImage, kVirtualTapDelay);
    else
        platform::DelayedPerforms::cancelIgnoringArguments(this, kVirtuallyTapOnPosterImage.name());
}

// Has the same effect as a real tap on the poster: it sets the flag, and the next layout creates
// the web view if the view is still selected.
void TSVideoView::virtuallyTapOnPosterImage()
{
    hasUserTappedPosterImage_ = true;
    setNeedsLayout();
}

void TSVideoView::setRemovedFromFeed(bool removed)
{
    TSMediaItemView::setRemovedFromFeed(removed);
    if (removed)
        stopPlaybackAndRemoveMovieView();
}

bool TSVideoView::handleTapOnSubview(platform::View* subview, platform::Point location)
{
    const auto inside = [subview](const std::shared_ptr<platform::View>& view) {
        return subview && view && subview->isDescendantOfView(view.get());
    };
    // Only the first tap on the poster or its overlay is taken here. Once the flag is set, later
    // taps go to the base class, also while the poster still covers a loading page.
    if (!hasUserTappedPosterImage_ && (inside(posterOverlayView_) || inside(posterImageView_))) {
        hasUserTappedPosterImage_ = true;
        setNeedsLayout();
        return true;
    }
    return TSMediaItemView::handleTapOnSubview(subview, location);
}

bool TSVideoView::shouldReceiveTouch(platform::GestureRecognizer& recognizer, const platform::Touch& touch)
{
    // The shown player answers its own taps (play, pause): the item's gestures leave them to it, so
    // that the tap reaches the page as a click.
    const auto touched = touch.view();
    if (videoWebView_ && touched && touched->isDescendantOfView(videoWebView_.get()))
        return false;
    return TSMediaItemView::shouldReceiveTouch(recognizer, touch);
}

void TSVideoView::willEnterFullscreenWithView(platform::View* view)
{
    TSMediaItemView::willEnterFullscreenWithView(view);
    // Inline playback ends before the item itself goes full screen; this also clears the tap flag,
    // so the poster is back afterwards.
    stopPlaybackAndRemoveMovieView();
}

QString TSVideoView::title() const
{
    const auto shown = video();
    return shown ? shown->title() : QString();
}

void TSVideoView::willBeginAnimatingLayout()
{
    TSMediaItemView::willBeginAnimatingLayout();
    // Stops the page from loading while the frame is animated; didFinishAnimatingLayout then lays
    // the view out at its final size.
    if (videoWebView_)
        videoWebView_->stopLoading();
}

void TSVideoView::didFinishAnimatingLayout()
{
    TSMediaItemView::didFinishAnimatingLayout();
    setNeedsLayout();
    // Runs the layout at once instead of waiting for the next pass.
    layoutIfNeeded();
}

// True only for a selected video whose site address is set and differs from its source address; if
// both are the same, the answer is false.
bool TSVideoView::shouldShowEmbeddedWebView() const
{
    const auto shown = video();
    return isSelected() && shown && !shown->videoSiteURLString().isEmpty()
        && shown->videoSiteURLString() != shown->sourceURLString();
}

// Unselected posters are cropped to fill their frame. A selected one is shown whole, unless the
// video has a YouTube ID, in which case it fills as well.
platform::ViewContentMode TSVideoView::imageViewContentMode() const
{
    if (!isSelected())
        return platform::ViewContentMode::ScaleAspectFill;
    const auto shown = video();
    return shown && !shown->youTubeVideoID().isEmpty() ? platform::ViewContentMode::ScaleAspectFill
                                                       : platform::ViewContentMode::ScaleAspectFit;
}

// --- Layout ------------------------------------------------------------------------------------

platform::Rect TSVideoView::selectedVideoFrameInFrame(const platform::Rect& frame)
{
    // The narrower limit wins. A 1000 x 400 frame gives min(1000, 600) = 600 wide and 400 high,
    // moved 200 right to centre it; a 500 x 600 frame gives 500 by 333.33, rounded to 333, at the
    // top.
    float width = std::min(frame.width(), frame.height() * kVideoAspectRatio);
    float height = width / kVideoAspectRatio;
    // Rounded only after the height is derived from the exact width, so that the rounding of one
    // does not carry into the other.
    width = std::round(width);
    height = std::round(height);
    const float x = frame.minX() + TSRoundToScreenGrid((frame.width() - width) / 2);
    return platform::Rect(x, frame.minY(), width, height);
}

void TSVideoView::layoutMediaViewInFrame(const platform::Rect& given)
{
    platform::Rect frame = given;
    if (!isSelected() && layoutFullBleedToTopUnselected())
        frame = bounds();
    if (isSelected())
        frame = selectedVideoFrameInFrame(frame);
    // The web view goes first: with no player to show, it resets the tap flag and state_, which
    // the poster layout then reads to choose between glyph and spinner.
    layoutVideoWebViewInFrame(frame);
    layoutPosterAndSpinnyViewsInFrame(frame);
}

void TSVideoView::layoutVideoWebViewInFrame(const platform::Rect& frame)
{
    // Needs both the tap and the selection, so a deselected view drops its page in the next layout
    // through the else branch.
    if (shouldShowVideoWebView()) {
        if (!videoWebView_) {
            videoWebView_ = platform::WebView::create(frame);
            videoWebView_->setDelegate(std::static_pointer_cast<platform::WebViewDelegate>(sharedFrom(this)));
            videoWebView_->setAutoresizingMask(platform::AutoresizingFlexibleLeftMargin
                | platform::AutoresizingFlexibleRightMargin | platform::AutoresizingFlexibleTopMargin
                | platform::AutoresizingFlexibleBottomMargin);
            // Playback waits for a press in the page: the person's, or ours once the player settles.
            videoWebView_->setMediaPlaybackRequiresUserAction(true);
            // The view is added with its frame already set, since reloadVideoWebView builds the
            // markup for that size.
            addSubview(videoWebView_);
            reloadVideoWebView();
        }
        videoWebView_->scrollView()->setScrollEnabled(false);
    } else {
        stopPlaybackAndRemoveMovieView();
    }
    // The full-screen player holds the page: it fills the player until it comes back.
    if (!videoWebView_ || (fullScreenPlayer_ && videoWebView_->superview() != this))
        return;
    // Must be worked out before setFrame overwrites the old size. If a page still loading at 600 x
    // 400 is laid out at 450 x 300, it is reloaded with markup for the new size; a loaded page is
    // only restyled below, so playback is not interrupted by a reload.
    const bool sizeChanged = videoWebView_->frame().size != frame.size;
    const bool needsReload = hasUserTappedPosterImage_ && sizeChanged && state_ != kStateLoaded;
    videoWebView_->setFrame(frame);
    videoWebView_->evaluateJavaScript(platform::format(
        QStringLiteral("document.body.style.width='%.0fpx'; document.body.style.height='%.0fpx';"),
        double(frame.width()), double(frame.height())));
    if (needsReload)
        reloadVideoWebView();
    // Stays transparent until the page has loaded and settled; until then the poster stands in for
    // it.
    videoWebView_->setAlpha(isMovieReadyToPlay() ? 1 : 0);
}

void TSVideoView::reloadVideoWebView()
{
    const auto shown = video();
    // Without a web view or a video nothing is loaded and state_ keeps its value.
    if (!videoWebView_ || !shown)
        return;
    state_ = kStateLoading;
    // No base address: the player page gets an opaque origin, not a local or plain-http one.
    videoWebView_->loadHTMLString(
        shown->videoWebViewHTMLForContentSize(videoWebView_->frame().size), platform::URL());
    // Reports the video's source address, because the page loaded above has no address of its own.
    TSPreferences::sharedInstance()->webViewDidLoadURL(platform::URL(shown->sourceURLString()), this);
}

void TSVideoView::layoutPosterAndSpinnyViewsInFrame(const platform::Rect& frame)
{
    const bool showsPoster = shouldShowPosterImage();
    const auto shown = video();
    const auto poster = shown ? shown->posterImage() : nullptr;
    if (showsPoster) {
        // Poster and overlay are created together, so a non-null posterImageView_ means that
        // posterOverlayView_ exists too.
        if (!posterImageView_) {
            posterImageView_ = TSImageView::create(frame);
            posterImageView_->setDelegate(std::static_pointer_cast<TSImageViewDelegate>(sharedFrom(this)));
            posterImageView_->setAutoresizingMask(
                platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
            posterImageView_->setBackgroundColor(platform::Color::white(0));
            posterImageView_->setAllowPrimaryImageColorAsLoadingBackgroundColor(true);
            posterImageView_->setLightweight(isLightweight());
            posterImageView_->setShowsLoadingSpinny(false);
            posterImageView_->setRemoteImage(poster);
            posterImageView_->setShowsBackgroundView(poster != nullptr);
            posterOverlayView_
                = std::make_shared<platform::View>(platform::Rect(0, 0, kOverlaySide, kOverlaySide));
            posterOverlayView_->setBackgroundColor(platform::Color::clear());
            posterOverlayView_->setOpaque(false);
            addSubview(posterImageView_);
            addSubview(posterOverlayView_);
        }
        // Repeated in each pass that shows the poster, because the views are reused when the item,
        // and with it the poster, changes.
        posterImageView_->setRemoteImage(poster);
        posterImageView_->setShowsBackgroundView(poster != nullptr);
        posterImageView_->setContentMode(imageViewContentMode());
        // The web view may have been added after these two, so they are raised again, the overlay
        // last to keep the glyph above the picture.
        bringSubviewToFront(posterImageView_.get());
        bringSubviewToFront(posterOverlayView_.get());
        if (shouldShowSpinnyInOverlay()) {
            if (!progressView_) {
                progressView_
                    = TSProgressView::create(TSLocalizedStringForKey(QStringLiteral("LOADING_VIDEO")));
                progressView_->setAppearanceAnimationsDisabled(true);
            }
            // The glyph is removed while loading and built again by the other branch when the
            // spinner goes, for example after a failed load.
            if (platform::View* glyph = posterOverlayView_->viewWithTag(kPlayGlyphTag))
                glyph->removeFromSuperview();
            posterOverlayView_->setHidden(true);
            // Shown inside the poster view, so it disappears with the poster when the alpha drops
            // to 0.
            progressView_->startShowingInView(posterImageView_.get());
        } else {
            if (progressView_)
                progressView_->stopShowingImmediately(true);
            posterOverlayView_->setHidden(false);
            if (!posterOverlayView_->viewWithTag(kPlayGlyphTag)) {
                // Keeps the glyph from sliding or growing into place when layout runs inside an
                // animation.
                platform::View::performWithoutAnimation([this] {
                    auto glyph = platform::ImageView::createWithImage(
                        ts_imageNamed(QStringLiteral("nano-video-play-overlay.png")));
                    glyph->setFrame(TSRectCenteredInRect(glyph->frame(), posterOverlayView_->bounds()));
                    glyph->setAutoresizingMask(platform::AutoresizingFlexibleLeftMargin
                        | platform::AutoresizingFlexibleRightMargin | platform::AutoresizingFlexibleTopMargin
                        | platform::AutoresizingFlexibleBottomMargin);
                    glyph->setOpaque(false);
                    glyph->setTag(kPlayGlyphTag);
                    posterOverlayView_->addSubview(glyph);
                });
            }
        }
    }
    if (!posterImageView_)
        return;
    // The swap between poster and player is immediate, even within an animated layout; the frames
    // set below still follow the animation.
    platform::View::performWithoutAnimation([this, showsPoster] {
        posterImageView_->setAlpha(showsPoster ? 1 : 0);
        posterOverlayView_->setAlpha(showsPoster ? 1 : 0);
    });
    posterImageView_->setFrame(frame);
    posterOverlayView_->setFrame(TSRectCenteredInRect(posterOverlayView_->frame(), frame));
}

// Returns the view to its untouched state: no page, no waiting load callback, no tap. Layout calls
// this in each pass without a player, so it has to cope with having nothing to remove.
void TSVideoView::stopPlaybackAndRemoveMovieView()
{
    platform::DelayedPerforms::cancelIgnoringArguments(this, kDelayedWebViewDidFinishLoad.name());
    // Comes before the removal, because it takes the web view back from the full-screen player
    // into this view and dismisses that player.
    if (fullScreenPlayer_)
        leaveFullScreen(false);
    if (videoWebView_) {
        videoWebView_->stopLoading();
        videoWebView_->setDelegate(nullptr);
        videoWebView_->removeFromSuperview();
        videoWebView_.reset();
    }
    state_ = kStateLoading;
    hasUserTappedPosterImage_ = false;
}

// --- The player page ---------------------------------------------------------------------------

void TSVideoView::webViewDidFinishLoad(platform::WebView& webView)
{
    // A callback from a web view that has since been replaced or dropped must not touch the
    // current state.
    if (&webView != videoWebView_.get())
        return;
    // Players settle for a moment after the page reports its load.
    platform::performAfterDelay(
        weakFrom(static_cast<platform::Responder*>(this)), kDelayedWebViewDidFinishLoad, kLoadSettleDelay);
}

void TSVideoView::webViewDidFailLoad(platform::WebView& webView, const platform::ErrorPtr&)
{
    if (&webView == videoWebView_.get())
        handleVideoFailedToLoadError();
}

void TSVideoView::delayedWebViewDidFinishLoad()
{
    // A page may report several loads, each scheduling a call; the first to run drops the rest, so
    // the play button is pressed once and not toggled back.
    platform::DelayedPerforms::cancelIgnoringArguments(this, kDelayedWebViewDidFinishLoad.name());
    state_ = kStateLoaded;
    // The person is about to watch: the shared audio stream stops rather than play over the video.
    if (const auto player = TSRemoteAudioPlayer::shared())
        player->pauseStreaming(QStringLiteral("video"));
    // The person tapped the poster to watch: the player's play button, in the middle of its page, is
    // pressed for them, so that one tap plays.
    if (videoWebView_ && hasUserTappedPosterImage_) {
        // The middle of the bounds: a 600 x 400 page is clicked at (300, 200).
        const platform::Rect b = videoWebView_->bounds();
        videoWebView_->clickAt(
            platform::Point(b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2));
    }
    // The next layout sees the loaded state, hides the poster and makes the web view opaque.
    setNeedsLayout();
    setNeedsSnapshot(this);
}

// --- Full screen -------------------------------------------------------------------------------

void TSVideoView::webViewDidRequestFullScreen(platform::WebView& webView, bool enter)
{
    if (&webView != videoWebView_.get())
        return;
    // Requests that match the current state are ignored. That includes the page's own report of
    // leaving, which may follow the script run by leaveFullScreen after fullScreenPlayer_ was
    // cleared.
    if (enter && !fullScreenPlayer_)
        enterFullScreen();
    else if (!enter && fullScreenPlayer_)
        leaveFullScreen(true);
}

void TSVideoView::videoPlayerDidTapClose(TSWebVideoPlayerViewController& player)
{
    if (&player == fullScreenPlayer_.get())
        leaveFullScreen(false);
}

void TSVideoView::enterFullScreen()
{
    auto* parent = dynamic_cast<platform::ViewController*>(ts_modalParentViewController(this));
    // Without a controller to present over, fullScreenPlayer_ stays null and the web view remains
    // in the item.
    if (!parent || !videoWebView_) {
        TS_LOG_WARNING(QStringLiteral("A video's page went full screen with no root to show it over"));
        return;
    }
    fullScreenPlayer_ = std::make_shared<TSWebVideoPlayerViewController>();
    fullScreenPlayer_->setDelegate(std::static_pointer_cast<TSWebVideoPlayerViewControllerDelegate>(
        std::static_pointer_cast<TSVideoView>(sharedFrom(this))));
    fullScreenPlayer_->setModalTransitionStyle(platform::ModalTransitionStyle::CrossDissolve);
    const auto& holder = fullScreenPlayer_->view();
    // Moves the web view out of this item; from here on layoutVideoWebViewInFrame sees another
    // superview and leaves its frame alone.
    holder->addSubview(videoWebView_);
    videoWebView_->setFrame(holder->bounds());
    videoWebView_->setAutoresizingMask(
        platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    // The page can ask for full screen before it counts as loaded, when layout has left it
    // transparent.
    videoWebView_->setAlpha(1);
    // Full screen may end while the player still comes in (its button pressed twice in a row), when
    // the player cannot be dismissed yet: it goes as soon as it has come.
    const std::weak_ptr<TSWebVideoPlayerViewController> presented = fullScreenPlayer_;
    const auto weakSelf = std::weak_ptr<TSVideoView>(std::static_pointer_cast<TSVideoView>(sharedFrom(this)));
    // The completion holds weak pointers, so it keeps neither object alive. It dismisses the
    // player if this view is gone or has already let go of it, the case in which leaveFullScreen
    // ran too early.
    parent->presentViewController(fullScreenPlayer_, true, [presented, weakSelf] {
        const auto player = presented.lock();
        const auto self = weakSelf.lock();
        if (player && (!self || self->fullScreenPlayer_ != player) && player->presentingViewController())
            player->presentingViewController()->dismissViewController(true);
    });
}

// Callers make sure fullScreenPlayer_ is set, since the player is used here without a check.
void TSVideoView::leaveFullScreen(bool pageLeft)
{
    // The member is emptied first, so calls coming back during the steps below find no player,
    // while the local pointer keeps it alive until the dismissal has been asked for.
    const auto player = std::move(fullScreenPlayer_);
    fullScreenPlayer_.reset();
    if (player->delegate().get() == this)
        player->setDelegate(nullptr);
    if (videoWebView_) {
        if (!pageLeft)
            videoWebView_->evaluateJavaScript(
                QStringLiteral("if (document.fullscreenElement) document.exitFullscreen();"));
        // Restores the margins used inside the item in place of the stretching set for full
        // screen; the layout requested at the end sets the frame.
        videoWebView_->setAutoresizingMask(platform::AutoresizingFlexibleLeftMargin
            | platform::AutoresizingFlexibleRightMargin | platform::AutoresizingFlexibleTopMargin
            | platform::AutoresizingFlexibleBottomMargin);
        addSubview(videoWebView_);
    }
    // Null if the player is not presented yet; the completion in enterFullScreen then dismisses
    // it.
    if (player->presentingViewController())
        player->presentingViewController()->dismissViewController(true);
    setNeedsLayout();
}

void TSVideoView::handleVideoFailedToLoadError()
{
    state_ = kStateFailed;
    // Clearing the tap makes the next layout remove the failed page and show the poster with its
    // glyph, so another tap starts a fresh load.
    hasUserTappedPosterImage_ = false;
    setNeedsLayout();
    TSAlertView::showAlertWithTitle(TSLocalizedStringForKey(QStringLiteral("FAILED_TO_LOAD_VIDEO_TITLE")),
        TSLocalizedStringForKey(QStringLiteral("FAILED_TO_LOAD_VIDEO_MESSAGE")));
}
