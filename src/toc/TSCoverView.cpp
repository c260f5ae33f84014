/*
 * Runs a full-screen cover that shows one story picture after another with a slow zoom or pan,
 * plus a first-launch variant with a title and a sign-in button. Feed changes and some
 * notifications rebuild items_ and images_; displayNextImage picks an entry, displayImage builds a
 * fresh image view for it, and the end of that view's animation schedules the next step.
 * shouldAnimateImage_ is the switch that keeps this loop going, and flipping, backgrounding,
 * dialogs and leaving the window all act on it. Layout is lazy: subviews are created on the first
 * pass that needs them and repositioned when the size changes. The code expects the main thread.
 */
#include "toc/TSCoverView.h"

#include "usage/TSStatUsageEventV1.h"
#include "usage/TSUsageLogger.h"

#include "foundation/CollectionUtility.h"
#include "foundation/DataUtility.h"
#include "foundation/FoundationFunctions.h"
#include "foundation/GeometryUtility.h"
#include "foundation/ImageUtility.h"
#include "foundation/SnapshotUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSRootActions.h"
#include "foundation/TSStringManager.h"
#include "foundation/Trampolines.h"
#include "foundation/ViewUtility.h"
#include "images/TSImageCache.h"
#include "items/TSItemNotifications.h"
#include "layout/text/FontUtility.h"
#include "model/TSAlbum.h"
#include "model/TSCurrentUser.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSPicture.h"
#include "model/TSPost.h"
#include "model/TSRemoteImage.h"
#include "platform/base/Bundle.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/ScreenReader.h"
#include "platform/graphics/Image.h"
#include "platform/layers/Layer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Touch.h"
#include "toc/TSCoverViewDelegate.h"
#include "toc/TSFlipHintView.h"
#include "toc/TSKenBurnsImageView.h"
#include "ui/TSButton.h"
#include "ui/TSDeviceIdiom.h"
#include "ui/TSMediaGradientView.h"
#include "ui/TSPaperButton.h"
#include "user/TSUser.h"

#include <QtGui/QImage>

#include <array>

namespace {

// Identifiers that tie a recognizer, control or delayed call to the handler registered for it in
// the constructor. The delayed ones also serve as the key by which a pending call is cancelled.
constexpr platform::GestureAction kHandleTap { "handleTap:" };
constexpr platform::GestureAction kCoverHandleSwipe { "handleSwipe:" };
constexpr platform::ControlAction kLoginButtonPressed { "loginButtonPressed:" };
constexpr platform::Action<void()> kDisplayNextImage { "displayNextImage" };
constexpr platform::Action<void()> kUpdateItemsAndImages { "updateItemsAndImagesDeferred" };

// A picture needs both sides at 250 or more and a short-to-long ratio of at least 0.6. So 500 by
// 320 passes (0.64), 1000 by 500 fails on ratio (0.5) and 400 by 200 fails on its short side.
constexpr std::uint32_t kMinimumPictureSide = 250;
constexpr float kMinimumPictureRatio = 0.6f;
// Up to this difference between the shapes of picture and view the picture zooms; beyond it the
// picture pans, unless it has faces.
constexpr float kZoomAspectLimit = 0.25f;

// Which entry of the show comes next, and the alternation of "ForceNoImageCovers": shared by every
// cover of the process, so that a new cover continues where the last one stopped.
std::uint32_t gSequencePosition = 0;
std::uint32_t gAlternationCounter = 0;

bool defaultsBool(const char* key)
{
    return platform::UserDefaults::standard()->boolForKey(QString::fromLatin1(key));
}

// Any idiom that is not a phone takes the pad layout and timings.
bool isPad()
{
    return !TSIsPhoneIdiom();
}

} // namespace

std::shared_ptr<TSCoverView> TSCoverView::create(const platform::Rect& frame)
{
    // Observers and recognizer targets are attached here rather than in the constructor because
    // sharedFrom needs an object that a shared_ptr already owns.
    auto view = std::make_shared<TSCoverView>(Key(), frame);
    view->observeNotifications();
    view->tapRecognizer_ = std::make_shared<platform::TapGestureRecognizer>();
    view->tapRecognizer_->addTarget(sharedFrom(static_cast<platform::Responder*>(view.get())), kHandleTap);
    view->tapRecognizer_->setDelegate(std::static_pointer_cast<platform::GestureRecognizerDelegate>(view));
    view->addGestureRecognizer(view->tapRecognizer_);
    // On a phone the welcome page also turns with a leftward swipe.
    if (!isPad()) {
        view->swipeRecognizer_ = std::make_shared<platform::SwipeGestureRecognizer>();
        view->swipeRecognizer_->setDirection(platform::SwipeDirectionLeft);
        view->swipeRecognizer_->addTarget(
            sharedFrom(static_cast<platform::Responder*>(view.get())), kCoverHandleSwipe);
        view->swipeRecognizer_->setDelegate(
            std::static_pointer_cast<platform::GestureRecognizerDelegate>(view));
        view->addGestureRecognizer(view->swipeRecognizer_);
    }
    return view;
}

TSCoverView::TSCoverView(Key, const platform::Rect& frame)
    : View(frame)
{
    // Pictures, shading, logo, caption and login views all go into this container, whose layer is
    // what ts_layerToSnapshot hands out. The animated flip hint is added to the cover itself and
    // so stays outside it.
    snapshotContainerView_ = platform::View::create(bounds());
    snapshotContainerView_->setAutoresizingMask(
        platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    snapshotContainerView_->setBackgroundColor(platform::Color::white(1.0f / 3.0f));
    addSubview(snapshotContainerView_);
    primaryColor_ = isPad() ? randomPrimaryColor() : TSColorPalette::tessaryLinkBrightColor();
    // Handlers are registered before create() attaches the recognizers, so an action already has
    // its handler when the first gesture arrives.
    handle(kHandleTap, [this](platform::GestureRecognizer& recognizer) { handleTap(recognizer); });
    handle(kCoverHandleSwipe, [this](platform::GestureRecognizer& recognizer) { handleSwipe(recognizer); });
    handle(kDisplayNextImage, [this] { displayNextImage(); });
    handle(kUpdateItemsAndImages, [this] { updateItemsAndImages(); });
    handle(kLoginButtonPressed, [this](platform::Control*) {
        if (auto d = delegate())
            d->coverViewDidTapSignIn(*this);
    });
    // A link in the cover's texts: the sign-in link acts as the sign-in button, any other is ignored.
    handle(kAttributedLabelTappedURL, [this](TSLabel*, platform::URL url, platform::Rect, QString) {
        if (url.absoluteString() == QStringLiteral("tessary://tessaryAccountLogin"))
            if (auto d = delegate())
                d->coverViewDidTapSignIn(*this);
    });
}

TSCoverView::~TSCoverView()
{
    if (tapRecognizer_)
        removeGestureRecognizer(tapRecognizer_.get());
}

void TSCoverView::observeNotifications()
{
    auto& center = platform::NotificationCenter::defaultCenter();
    // The center's callbacks hold the cover weakly, so being observed does not keep it alive, and
    // a notification that arrives after its end does nothing.
    const std::weak_ptr<TSCoverView> weak = sharedFrom(this);
    auto add = [&](const QString& name, std::function<void(TSCoverView&)> f) {
        observers_.push_back(center.addObserver(name, {}, [weak, f](const platform::Notification&) {
            if (auto self = weak.lock())
                f(*self);
        }));
    };
    add(platform::kApplicationDidEnterBackgroundNotification, [](TSCoverView& v) { v.didEnterBackground(); });
    add(platform::kApplicationWillEnterForegroundNotification,
        [](TSCoverView& v) { v.willEnterForeground(); });
    // Muting an author or flagging an item rebuilds the lists at once, without the deferral used
    // for feed changes, so the next step can no longer pick a story that has just become hidden.
    add(kTSUserDidMuteAuthorNotification, [](TSCoverView& v) { v.updateItemsAndImages(); });
    add(kTSItemMarkedInappropriateNotification, [](TSCoverView& v) { v.updateItemsAndImages(); });
}

// The accent colour: mostly amber, sometimes red.
platform::Color TSCoverView::randomPrimaryColor()
{
    // The two arrays are parallel and the chances add up to 1. A draw of 0.5 drops to -0.3 at the
    // first step and gives amber; a draw of 0.9 leaves about 0.1, then falls below zero at the
    // second step and gives red.
    static const std::array<double, 2> chances { 0.8, 0.2 };
    static const std::array<platform::Color, 2> colors { platform::Color::rgb(0.906f, 0.678f, 0.133f),
        platform::Color::rgb(0.902f, 0.263f, 0.114f) };
    double r = TSRandomDoubleInRange(0, 1);
    for (std::size_t i = 0; i < chances.size(); ++i) {
        r -= chances[i];
        if (r <= 0)
            return colors[i];
    }
    // Reached only if rounding leaves r slightly above zero after both subtractions.
    return colors[0];
}

platform::Color TSCoverView::tessaryDarkRedColor()
{
    return platform::Color::rgb(179.0f / 255, 31.0f / 255, 23.0f / 255);
}

// Both counters outlive any single cover, so without this reset the first entry shown would depend
// on what ran earlier in the process.
void TSCoverView::resetSequenceForTesting()
{
    gSequencePosition = 0;
    gAlternationCounter = 0;
}

void TSCoverView::setFeed(const std::shared_ptr<TSFeed>& feed)
{
    TS_ASSERT_MAIN_THREAD();
    if (feed_ == feed)
        return;
    // The old observation is dropped before the feed is replaced, so changes to the previous feed
    // no longer trigger updates here.
    feedObserver_ = {};
    feed_ = feed;
    if (feed_) {
        const std::weak_ptr<TSCoverView> weak = sharedFrom(this);
        feedObserver_ = feed_->addObserver(QStringLiteral("items"), [weak](const platform::KeyValueChange&) {
            auto self = weak.lock();
            if (!self)
                return;
            // A burst of changes costs one update.
            ts_cancelDelayed(static_cast<const platform::Responder*>(self.get()), kUpdateItemsAndImages);
            ts_afterDelay(weak, 0, kUpdateItemsAndImages);
            if (auto d = self->delegate())
                d->didUpdateItemsOfFeed(*self, self->feed_);
        });
    }
    // A new feed is read immediately, not deferred. A null feed also passes through here and
    // empties both lists.
    updateItemsAndImages();
}

// Which stories and pictures.

bool TSCoverView::shouldDisplayItem(const std::shared_ptr<TSItem>& item) const
{
    if (!item)
        return false;
    // The user's own filter applies only when there is both a current user and a feed; otherwise
    // the item's hideOnCover flag alone decides.
    if (auto user = TSCurrentUser::current(); user && feed_ && !user->shouldShowItem(item, *feed_))
        return false;
    return !item->hideOnCover() || defaultsBool("DontHideAnythingOnCover");
}

// Gives the picture that stands for an item: a picture's own image, a post's inline image, or the
// first image found among an album's members. Any other kind of item, or an album without images,
// gives null.
std::shared_ptr<TSRemoteImage> TSCoverView::remoteImageFromItem(const std::shared_ptr<TSItem>& item)
{
    if (auto picture = std::dynamic_pointer_cast<TSPicture>(item))
        return picture->image();
    if (auto post = std::dynamic_pointer_cast<TSPost>(item))
        return post->inlineImage();
    if (auto album = std::dynamic_pointer_cast<TSAlbum>(item)) {
        for (const auto& member : album->items())
            if (member && member->contentImage())
                return member->contentImage();
    }
    return nullptr;
}

// With "DontHideAnythingOnCover" set this returns true even for an item that has no image, so
// callers still have to check the image itself.
bool TSCoverView::shouldDisplayImageForItem(const std::shared_ptr<TSItem>& item)
{
    if (defaultsBool("DontHideAnythingOnCover"))
        return true;
    const auto image = remoteImageFromItem(item);
    return image && image->width() >= kMinimumPictureSide && image->height() >= kMinimumPictureSide
        && TSSizeShortToLongRatio(image->originalSize()) >= kMinimumPictureRatio;
}

// Rebuilds both lists from the feed but leaves the entry on screen alone; the new lists take
// effect at the next displayNextImage. During first launch, or without a feed, both lists stay
// empty, which makes the bundled covers take over.
void TSCoverView::updateItemsAndImages()
{
    TS_ASSERT_MAIN_THREAD();
    // This run covers whatever a pending deferred update would have done, so that one is dropped.
    ts_cancelDelayed(static_cast<const platform::Responder*>(this), kUpdateItemsAndImages);
    items_.clear();
    images_.clear();
    if (!showFirstLaunch_ && feed_) {
        for (const auto& item : TSFeed::itemsWithFranchiseGroupsFlattenedForItems(feed_->items()))
            if (shouldDisplayItem(item))
                items_.push_back(item);
        // items_ keeps each displayable story, with or without a usable picture, while images_
        // gets only those with one. Text-only covers walk through items_, which is why the two
        // lists are kept apart.
        for (const auto& item : items_)
            if (shouldDisplayImageForItem(item))
                if (auto image = remoteImageFromItem(item))
                    images_.push_back(Entry { image, {} });
    }
    // Forgetting the last size gets the next layoutSubviews past its same-size check, so the
    // caption is laid out again although the bounds did not change.
    lastLayoutSize_ = platform::Size();
    setNeedsLayout();
}

// The picture show.

void TSCoverView::scheduleNextImage(double delay)
{
    // Cancelling first keeps at most one step pending. Several events can ask for a step in a
    // short time, and each leftover call would otherwise cut a picture short.
    ts_cancelDelayed(static_cast<const platform::Responder*>(this), kDisplayNextImage);
    ts_afterDelay(std::weak_ptr<TSCoverView>(sharedFrom(this)), delay, kDisplayNextImage);
}

// Chooses the next entry and passes it to displayImage. Bundled covers are used only if there are
// no stories at all; stories without usable pictures give an empty entry, which is shown as a
// text-only cover.
void TSCoverView::displayNextImage()
{
    ts_cancelDelayed(static_cast<const platform::Responder*>(this), kDisplayNextImage);
    if (items_.empty() && images_.empty()) {
        if (!staticImageDictsLoaded_) {
            const auto path = platform::Bundle::mainBundle()->pathForResource(
                QStringLiteral("default-covers"), QStringLiteral("json"));
            const platform::Value list = path.isNull() ? platform::Value() : arrayWithJSONFile(path);
            // A missing or malformed file is tried again at the next step.
            if (list.isValid() && list.size() > 0) {
                // The order is shuffled once per cover and then kept, so refilling images_ after
                // an update repeats the same order.
                staticImageDicts_ = shuffledArray(list.elements());
                staticImageDictsLoaded_ = true;
            }
        }
        for (const platform::Value& dictionary : staticImageDicts_)
            images_.push_back(Entry { nullptr, dictionary });
    }
    // Stays empty, meaning text-only, unless a picture is chosen below.
    Entry entry;
    if (!images_.empty()) {
        // Reduces the counter to 0 or 1. With "ForceNoImageCovers" set, 0 means a text-only step
        // and 1 a picture step.
        gAlternationCounter &= 1;
        if (!(defaultsBool("ForceNoImageCovers") && gAlternationCounter == 0)) {
            // The modulo is taken at use because images_ may have shrunk since the last step, or
            // belong to another cover: position 4 with three entries becomes 1.
            gSequencePosition %= static_cast<std::uint32_t>(images_.size());
            entry = images_[gSequencePosition];
        }
        // A text-only step moves the position as well. With "ForceNoImageCovers", three pictures
        // and both counters at zero, the show runs text, picture 1, text, picture 0, text, picture
        // 2.
        ++gSequencePosition;
        ++gAlternationCounter;
    }
    displayImage(entry);
}

// A single pixel in the page colour is enough, since the image view scales it to fill the cover.
// It is made on first use and then reused.
std::shared_ptr<platform::Image> TSCoverView::textOnlyCoverBackgroundImage()
{
    if (!textOnlyCoverBackgroundImage_) {
        QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
        pixel.fill(TSColorPalette::pageColor().toQColor());
        textOnlyCoverBackgroundImage_ = platform::Image::create(pixel);
    }
    return textOnlyCoverBackgroundImage_;
}

// Replaces the current image view with a new one for the entry. The order matters: the old view is
// detached from observers and delegate first, the new one is observed before it gets its image,
// and the displayed entry is stored before the caption reads it.
void TSCoverView::displayImage(const Entry& entry)
{
    ts_cancelDelayed(static_cast<const platform::Responder*>(this), kDisplayNextImage);
    std::shared_ptr<platform::Image> staticImage;
    bool showShading = false;
    if (entry.defaultCover.isValid()) {
        const QString filename = entry.defaultCover.value(QStringLiteral("filename")).toString();
        staticImage = ts_imageNamed(filename);
    } else if (entry.isTextOnly()) {
        staticImage = textOnlyCoverBackgroundImage();
        if (items_.empty()) {
            displayedItem_.reset();
        } else {
            // A text-only cover moves on to the story after the one last displayed, wrapping at
            // the end. If that story is no longer in items_, the walk restarts at the front; with
            // three stories, index 2 is followed by 0.
            const auto at = std::find(items_.begin(), items_.end(), displayedItem_);
            displayedItem_ = at == items_.end()
                ? items_.front()
                : items_[(std::distance(items_.begin(), at) + 1) % items_.size()];
        }
    } else {
        displayedItem_ = entry.remoteImage->item();
        showShading = true;
    }

    // Zero marks that no pan target has been chosen for the new picture; startAnimatingCoverImage
    // tests for it.
    toCropCenter_ = 0;
    imageViewObservers_.clear();
    if (imageView_) {
        auto old = imageView_;
        // The outgoing view may still be paused from a flip or from backgrounding, so it is
        // resumed. Its delegate is then cleared so that the end of its animation cannot schedule a
        // further step while it fades out.
        old->resumeAnimations();
        old->setDelegate({});
        removeFromSuperviewAnimated(old, kFadeDuration);
    }
    // The shading fades in for story pictures and out for bundled and text-only covers.
    platform::View::animate(kFadeDuration, [this, showShading] {
        for (const auto& shade : { gradientTopImageView_, gradientBottomImageView_ })
            if (shade)
                shade->setAlpha(showShading ? 1 : 0);
    });

    imageView_ = std::make_shared<TSKenBurnsImageView>(bounds());
    imageView_->setAppearAnimation(1);
    imageView_->setDelegate(std::static_pointer_cast<TSImageViewDelegate>(sharedFrom(this)));
    imageView_->setAutoresizingMask(
        platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    imageView_->setContentMode(platform::ViewContentMode::ScaleAspectFill);
    imageView_->setShowsBackgroundView(false);
    imageView_->setShowsLoadingSpinny(true);
    // Index 0 puts the new picture beneath the shading, logo and caption already in the container.
    snapshotContainerView_->insertSubview(imageView_, 0);
    const std::weak_ptr<TSCoverView> weak = sharedFrom(this);
    auto& center = platform::NotificationCenter::defaultCenter();
    // Both observers are limited to this image view as sender and are registered before the image
    // is set below, so a notification posted while it is being set is not missed.
    imageViewObservers_.push_back(center.addObserver(TSImageViewImageAppearingNotification,
        platform::SenderIdentity(imageView_), [weak](const platform::Notification& n) {
            if (auto self = weak.lock())
                self->startAnimatingCoverImage(n);
        }));
    // A picture that fails to load never starts an animation whose end would move the show on, so
    // the next step is scheduled here.
    imageViewObservers_.push_back(center.addObserver(TSImageViewImageFailedToLoadNotification,
        platform::SenderIdentity(imageView_), [weak](const platform::Notification&) {
            if (auto self = weak.lock())
                self->scheduleNextImage(kNextEntryDelay);
        }));

    // Bundled and text-only covers get the dark red accent; for a story picture the accent is
    // chosen anew each time on a pad.
    if (staticImage) {
        imageView_->setStaticImage(staticImage);
        primaryColor_ = tessaryDarkRedColor();
    } else {
        imageView_->setRemoteImage(entry.remoteImage);
        primaryColor_ = isPad() ? randomPrimaryColor() : TSColorPalette::tessaryLinkBrightColor();
    }
    // Stored before the caption is laid out, because layoutCoverImageInfoViews reads
    // displayedEntry_ and primaryColor_.
    displayedEntry_ = entry;
    hasDisplayedEntry_ = true;
    layoutCoverImageInfoViews();

    // The next picture is asked for now, so it is usually in memory when its turn comes.
    if (!images_.empty()) {
        // Finds the shown entry by value and takes the one after it, wrapping at the end: with
        // three entries, showing index 2 gives 0. A text-only entry matches nothing and leaves 0.
        // Entries without a remote image need no request.
        std::size_t next = 0;
        for (std::size_t i = 0; i < images_.size(); ++i)
            if (images_[i].remoteImage == entry.remoteImage && images_[i].defaultCover == entry.defaultCover)
                next = (i + 1) % images_.size();
        if (const auto& remote = images_[next].remoteImage)
            if (auto cache = TSImageCache::sharedCache())
                (void)cache->imageForRemoteImage(remote, 1024);
    }
}

// Starts the motion once the image view reports its image. A picture whose shape is close to the
// view's, or one with faces, zooms out slowly; the others pan sideways along the part that does
// not fit.
void TSCoverView::startAnimatingCoverImage(const platform::Notification& notification)
{
    // An old image in the notification means that this view was already showing one, so the motion
    // is not started a second time.
    if (notification.userInfo().value(TSImageViewOldLoadedImageKey).isValid())
        return;
    if (!shouldAnimateImage_ || isHidden() || !imageView_)
        return;
    const bool pad = isPad();
    const double duration = pad ? 6.0 : 4.0;
    const auto remote = imageView_->remoteImage();
    const bool zoom
        = imageView_->aspectRatioDifference() <= kZoomAspectLimit || (remote && !remote->faceRects().empty());
    if (zoom) {
        // The enlarged starting state is set only if the view is still at 1. The layout pass
        // applies it before the animation back to 1 begins, giving the animation a distinct
        // starting point.
        if (imageView_->zoomFactor() == 1.0f) {
            imageView_->setZoomFactor(pad ? 1.25f : 1.15f);
            imageView_->layoutIfNeeded();
        }
        imageView_->animateZoomFactorTo(1.0f, duration);
        return;
    }
    // A target already chosen for this picture is kept, so a repeated start continues in the same
    // direction.
    if (toCropCenter_ == 0) {
        // The direction alternates from one panned picture to the next. The crop centre moves
        // between 0.4 and 0.6 on a pad, and between 0.46 and 0.54 on a phone.
        panFromLeft_ = !panFromLeft_;
        const double halfRange = pad ? static_cast<double>(0.1f) : static_cast<double>(0.04f);
        const auto low = static_cast<float>(0.5 - halfRange);
        const auto high = static_cast<float>(0.5 + halfRange);
        toCropCenter_ = panFromLeft_ ? high : low;
        imageView_->setCropCenterRatio(panFromLeft_ ? low : high);
        imageView_->layoutIfNeeded();
    }
    imageView_->animateCropCenterRatioTo(toCropCenter_, duration);
}

// The normal way the show moves on. The step goes through the scheduler even with a delay of 0, so
// the image view is not replaced from inside its own callback.
void TSCoverView::imageViewDidCompleteKenBurnsAnimation(TSKenBurnsImageView&)
{
    if (shouldAnimateImage_)
        scheduleNextImage(0);
}

// An interrupted animation waits kNextEntryDelay instead of switching at once. If the show itself
// was stopped, the flag is already false and nothing is scheduled.
void TSCoverView::imageViewDidCancelKenBurnsAnimation(TSKenBurnsImageView&)
{
    if (shouldAnimateImage_)
        scheduleNextImage(kNextEntryDelay);
}

// Hides the share button and the flip hint while the snapshot is taken, then restores each to its
// earlier state, so a view that was already hidden stays hidden.
std::shared_ptr<platform::Image> TSCoverView::captureImage()
{
    const auto& share = caption_.shareButton();
    const bool shareHidden = share && share->isHidden();
    const bool hintHidden = flipHintView_ && flipHintView_->isHidden();
    if (share)
        share->setHidden(true);
    if (flipHintView_)
        flipHintView_->setHidden(true);
    auto image = copySnapshotImage(this);
    if (share)
        share->setHidden(shareHidden);
    if (flipHintView_)
        flipHintView_->setHidden(hintHidden);
    return image;
}

// Owner hooks.

void TSCoverView::pauseKenBurnsAnimation()
{
    // Clears the flag only: the running animation plays to its end, and its completion then
    // schedules nothing.
    shouldAnimateImage_ = false;
}

void TSCoverView::resumeKenBurnsAnimation()
{
    tryDisplayNextImageAfterDismissingActionSheet();
}

void TSCoverView::willShowActionSheetConfirmationAlertOrModalView()
{
    // Does not stop the show; it only holds back attempts to resume while the dialog is up.
    isShowingActionSheetConfirmationAlertOrModalView_ = true;
}

void TSCoverView::didHideActionSheetConfirmationAlertOrModalView()
{
    isShowingActionSheetConfirmationAlertOrModalView_ = false;
    tryDisplayNextImageAfterDismissingActionSheet();
}

// Shared by both ways of resuming. While a dialog is up it does nothing, and
// didHideActionSheetConfirmationAlertOrModalView calls it again once the flag is cleared.
void TSCoverView::tryDisplayNextImageAfterDismissingActionSheet()
{
    if (isShowingActionSheetConfirmationAlertOrModalView_)
        return;
    shouldAnimateImage_ = true;
    scheduleNextImage(kNextEntryDelay);
}

// The flag is cleared before the pause, so a cancel callback from the image view would not
// schedule a step. A show that is already stopped is left untouched.
void TSCoverView::willBeginFlipping()
{
    if (shouldAnimateImage_) {
        shouldAnimateImage_ = false;
        if (flipHintView_)
            flipHintView_->stopAnimatingFlipHint();
        if (imageView_)
            imageView_->pauseAnimations();
    }
}

// The show resumes only if the cover ends up on top. The paused picture is not continued: after
// the delay the next entry replaces it.
void TSCoverView::didEndFlippingOnTop(bool onTop)
{
    if (!onTop)
        return;
    shouldAnimateImage_ = true;
    scheduleNextImage(kNextEntryDelay);
    if (flipHintView_)
        flipHintView_->startAnimatingFlipHint();
}

void TSCoverView::didEnterBackground()
{
    if (!shouldAnimateImage_)
        return;
    shouldAnimateImage_ = false;
    if (imageView_)
        imageView_->pauseAnimations();
    if (flipHintView_)
        flipHintView_->stopAnimatingFlipHint();
    // Set only if the show was running, so returning to the foreground does not start a cover that
    // had been stopped for another reason.
    shouldAnimateOnEnterForeground_ = true;
}

void TSCoverView::willEnterForeground()
{
    if (!shouldAnimateOnEnterForeground_)
        return;
    // A return to the foreground with the show resuming counts as another cover view. A logger
    // that does not exist yet is not created for this.
    if (auto logger = TSUsageLogger::sharedLoggerIfCreated())
        if (auto stat = logger->statUsageEvent())
            stat->incrementStatDataValueWithKey(QStringLiteral("coverPageView"));
    shouldAnimateImage_ = true;
    scheduleNextImage(kNextEntryDelay);
    if (flipHintView_)
        flipHintView_->startAnimatingFlipHint();
    shouldAnimateOnEnterForeground_ = false;
}

// Leaving the window stops the show and entering one restarts it, but only after an entry has been
// displayed; until then, the first layout pass starts it.
void TSCoverView::didMoveToWindow()
{
    View::didMoveToWindow();
    if (!window()) {
        if (shouldAnimateImage_ && imageView_)
            imageView_->pauseAnimations();
        shouldAnimateImage_ = false;
    } else if (!shouldAnimateImage_ && hasDisplayedEntry_) {
        shouldAnimateImage_ = true;
        scheduleNextImage(kNextEntryDelay);
    }
    // The lists are refreshed on each window change, deferred so that a quick move between windows
    // costs one update.
    ts_cancelDelayed(static_cast<const platform::Responder*>(this), kUpdateItemsAndImages);
    ts_afterDelay(std::weak_ptr<TSCoverView>(sharedFrom(this)), 0, kUpdateItemsAndImages);
}

std::shared_ptr<platform::Layer> TSCoverView::ts_layerToSnapshot()
{
    const auto& container = snapshotContainerView_->layer();
    // While the picture is moving, the presentation layer holds the values currently on screen;
    // the plain layer already holds the animation's end values.
    return imageView_ && imageView_->isAnimating() ? container->presentationLayer() : container;
}

// Layout.

void TSCoverView::layoutShading()
{
    const platform::Rect b = bounds();
    // Both shades start transparent; displayImage fades them in when a story picture is shown.
    if (!gradientTopImageView_) {
        gradientTopImageView_ = std::make_shared<platform::ImageView>();
        gradientTopImageView_->setImage(ts_imageNamed(QStringLiteral("cover-gradient-top.png")));
        gradientTopImageView_->setAlpha(0);
        gradientTopImageView_->setAutoresizingMask(
            platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleBottomMargin);
        snapshotContainerView_->addSubview(gradientTopImageView_);
        gradientBottomImageView_ = std::make_shared<platform::ImageView>();
        gradientBottomImageView_->setImage(ts_imageNamed(QStringLiteral("cover-gradient-bottom.png")));
        gradientBottomImageView_->setAlpha(0);
        gradientBottomImageView_->setAutoresizingMask(
            platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleTopMargin);
        snapshotContainerView_->addSubview(gradientBottomImageView_);
    }
    // A missing image gives a height of 0, so its shade takes up no room.
    const float topHeight
        = gradientTopImageView_->image() ? gradientTopImageView_->image()->size().height : 0;
    const float bottomHeight
        = gradientBottomImageView_->image() ? gradientBottomImageView_->image()->size().height : 0;
    gradientTopImageView_->setFrame(platform::Rect(0, 0, b.size.width, topHeight));
    gradientBottomImageView_->setFrame(
        platform::Rect(0, b.size.height - bottomHeight, b.size.width, bottomHeight));
}

void TSCoverView::layoutFlipHints()
{
    const platform::Rect b = bounds();
    const bool enabled = platform::View::areAnimationsEnabled();
    // Keeps the hints from sliding to their new place if layout runs inside an animation. The
    // earlier setting is restored at the end.
    platform::View::setAnimationsEnabled(false);
    if (!flipHintView_) {
        flipHintView_ = std::make_shared<TSFlipHintView>();
        addSubview(flipHintView_);
        flipHintView_->startAnimatingFlipHint();
    }
    // The hint sits at a fixed distance from the bottom: a portrait height of 1024 puts its top at
    // 663, a landscape height of 768 at 456.
    const float top = b.size.height - (TSSizeIsPortrait(b) ? 361 : 312);
    flipHintView_->setFrame(platform::Rect(b.size.width - flipHintView_->frame().size.width, top,
        flipHintView_->frame().size.width, flipHintView_->frame().size.height));
    // A still copy at the same place inside the snapshot container, so a snapshot of that
    // container includes a hint while the animated one lies outside it.
    if (!nonAnimatedFlipHintView_) {
        nonAnimatedFlipHintView_ = std::make_shared<TSFlipHintView>();
        snapshotContainerView_->addSubview(nonAnimatedFlipHintView_);
    }
    nonAnimatedFlipHintView_->setFrame(flipHintView_->frame());
    bringSubviewToFront(flipHintView_.get());
    platform::View::setAnimationsEnabled(enabled);
}

void TSCoverView::layoutSubviews()
{
    View::layoutSubviews();
    // Passes at an unchanged size end here. updateItemsAndImages resets the stored size when it
    // needs a full pass.
    if (bounds().size == lastLayoutSize_)
        return;
    lastLayoutSize_ = bounds().size;
    layoutShading();
    if (isPad() || showFirstLaunch_) {
        if (!logoImageView_) {
            logoImageView_ = std::make_shared<platform::ImageView>();
            const auto logo
                = ts_imageNamed(isPad() ? QStringLiteral("cover-tessary-logo-white.png")
                                        : QStringLiteral("cover-tessary-logo-square-white-iphone.png"));
            logoImageView_->setImage(logo);
            const float inset = isPad() ? 24 : 10;
            logoImageView_->setFrame(
                platform::Rect(inset, inset, logo ? logo->size().width : 0, logo ? logo->size().height : 0));
            logoImageView_->setAutoresizingMask(
                platform::AutoresizingFlexibleRightMargin | platform::AutoresizingFlexibleBottomMargin);
            snapshotContainerView_->addSubview(logoImageView_);
        }
    }
    if (isPad())
        layoutFlipHints();
    if (showFirstLaunch_)
        layoutLoginViews();
    else
        layoutCoverImageInfoViews();
    // Starts the show on the first full pass, once the shading and the logo exist for the caption
    // and stacking to use.
    if (!hasDisplayedEntry_)
        displayNextImage();
    // Restores the stacking, from the back: picture, login gradient, top shade, bottom shade, then
    // everything else. The login gradient is added after the button and labels, so without this it
    // would lie over them.
    if (imageView_) {
        snapshotContainerView_->sendSubviewToBack(imageView_.get());
        snapshotContainerView_->insertSubviewAbove(gradientTopImageView_, imageView_.get());
        snapshotContainerView_->insertSubviewAbove(gradientBottomImageView_, gradientTopImageView_.get());
        if (loginGradientView_)
            snapshotContainerView_->insertSubviewAbove(loginGradientView_, imageView_.get());
    }
}

void TSCoverView::layoutCoverImageInfoViews()
{
    if (showFirstLaunch_)
        return;
    // The last argument is the logo's bottom edge, or 0 if there is no logo.
    caption_.layout(*snapshotContainerView_, displayedItem_, feed_, displayedEntry_.isTextOnly(),
        primaryColor_, logoImageView_ ? bottomEdge(logoImageView_.get()) : 0);
}

// Creates the first-launch views once and repositions them on each full layout pass. The flip hint
// is placed from the bottom edge and the title then sits on top of it, so their order matters.
void TSCoverView::layoutLoginViews()
{
    const bool pad = isPad();
    const float m = pad ? 24 : 10;
    const platform::Rect b = bounds();
    auto strings = TSStringManager::defaultManager();
    auto styleLabel = [](platform::Label& label) {
        label.setTextColor(TSColorPalette::whiteTextColor());
        label.setShadowColor(TSColorPalette::translucentTextShadowColor());
        label.setShadowOffset(platform::Size(0, 1));
        label.setBackgroundColor(platform::Color::clear());
        label.setOpaque(false);
        label.setAdjustsFontSizeToFitWidth(true);
    };

    if (!loginButton_) {
        auto button = std::make_shared<TSPaperButton>();
        button->setStyle(1);
        button->titleLabel()->setFont(defaultFontOfSize(18, 2));
        loginButton_ = button;
        loginButton_->setTitle(
            strings->locStringForKey(QStringLiteral("FIRST_LAUNCH_COVER_EXISTING_ACCOUNT")));
        // The touch area grows 44 points left and down and the margin up and right.
        loginButton_->setHitInsets(platform::EdgeInsets(-m, -44, -44, -m));
        loginButton_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)), kLoginButtonPressed,
            platform::ControlEventTouchUpInside);
        snapshotContainerView_->addSubview(loginButton_);
    }
    // The button is sized before it is aligned, because its position follows from its width. On a
    // pad 768 wide with a margin of 24, its right edge lands at 744.
    loginButton_->sizeToFit();
    setRightEdge(loginButton_.get(), b.size.width - m);
    setFrameOriginY(loginButton_.get(), m);

    if (!flipHintLabel_) {
        flipHintLabel_ = std::make_shared<platform::Label>();
        flipHintLabel_->setText(
            strings->locStringForKey(pad ? QStringLiteral("FIRST_LAUNCH_COVER_FLIP_HINT_PAD")
                                         : QStringLiteral("FIRST_LAUNCH_SWIPE_UP_TO_CONTINUE")));
        flipHintLabel_->setFont(defaultFontOfSize(pad ? 24 : 18, 0));
        flipHintLabel_->setMinimumFontSize(14);
        styleLabel(*flipHintLabel_);
        snapshotContainerView_->addSubview(flipHintLabel_);
    }
    // Long translations are limited to the width between the margins, for example 300 on a phone
    // 320 wide.
    sizeToFitInWidth(flipHintLabel_.get(), b.size.width - 2 * m);
    if (pad)
        setFrameOriginX(flipHintLabel_.get(), 24);
    else
        centerHorizontally(flipHintLabel_.get());
    setBottomEdge(flipHintLabel_.get(), b.size.height - (pad ? 48 : 24));

    if (!firstLaunchTitle_) {
        firstLaunchTitle_ = std::make_shared<platform::Label>();
        firstLaunchTitle_->setText(strings->locStringForKey(QStringLiteral("FIRST_LAUNCH_COVER_TITLE")));
        firstLaunchTitle_->setFont(headlineFontOfSize(pad ? 64 : 34));
        firstLaunchTitle_->setTextAlignment(
            pad ? platform::TextAlignment::Left : platform::TextAlignment::Center);
        firstLaunchTitle_->setNumberOfLines(1);
        styleLabel(*firstLaunchTitle_);
        snapshotContainerView_->addSubview(firstLaunchTitle_);
    }
    sizeToFitInWidth(firstLaunchTitle_.get(), b.size.width - 2 * m);
    if (pad)
        setFrameOriginX(firstLaunchTitle_.get(), 24);
    else
        centerHorizontally(firstLaunchTitle_.get());
    // Uses the hint's final frame, so it has to come after setBottomEdge on flipHintLabel_.
    setBottomEdge(firstLaunchTitle_.get(), frameOriginY(flipHintLabel_.get()));

    if (!loginGradientView_) {
        auto gradient = std::make_shared<TSMediaGradientView>(b);
        gradient->setBidirectional(true);
        loginGradientView_ = gradient;
        snapshotContainerView_->addSubview(loginGradientView_);
    }
    loginGradientView_->setFrame(b);
}

// Taps.

void TSCoverView::handleTap(platform::GestureRecognizer& recognizer)
{
    if (recognizer.state() != platform::GestureRecognizerState::Recognized
        || platform::Application::shared().isIgnoringInteractionEvents())
        return;
    // Holds a strong reference for the rest of the method, since a delegate call may release the
    // last outside owner of the cover.
    auto self = sharedFrom(this);
    auto d = delegate();
    if (!d)
        return;
    // The caption's views are told apart by comparing pointers with the hit view. The null check
    // matters because a missing label would otherwise equal a missing hit.
    const platform::View* hit = hitTest(recognizer.locationInView(this), nullptr);
    if (hit && hit == caption_.siteAttributionLabel().get()) {
        d->didPressWebButtonForItem(*this, displayedItem_);
        return;
    }
    if (hit && hit == caption_.containerView().get()) {
        d->didTapShowItem(*this, displayedItem_);
        return;
    }
    // The first tap elsewhere only shows the hint and later taps turn the page. With a screen
    // reader running, the first tap turns it too.
    if (hasShownTapFlipHint_ || platform::ScreenReader::shared().isRunning()) {
        d->coverViewDidTapShowNextPage(*this);
        return;
    }
    hasShownTapFlipHint_ = true;
    d->coverViewDidTapShowFlipHint(*this);
}

void TSCoverView::handleSwipe(platform::GestureRecognizer& recognizer)
{
    if (recognizer.state() != platform::GestureRecognizerState::Recognized
        || platform::Application::shared().isIgnoringInteractionEvents())
        return;
    auto self = sharedFrom(this);
    auto d = delegate();
    if (!d)
        return;
    // Its own flag: the first swipe shows the hint even after a tap did.
    if (hasShownSwipeFlipHint_ || platform::ScreenReader::shared().isRunning()) {
        d->coverViewDidTapShowNextPage(*this);
        return;
    }
    hasShownSwipeFlipHint_ = true;
    d->coverViewDidTapShowFlipHint(*this);
}

// Serves both recognizers. Touches on controls, such as the sign-in button, and on views that
// claim touches exclusively are left to those views; a touch without a view is accepted.
bool TSCoverView::shouldReceiveTouch(platform::GestureRecognizer&, const platform::Touch& touch)
{
    auto view = touch.view();
    if (!view)
        return true;
    if (dynamic_cast<platform::Control*>(view.get()) || view->isExclusiveTouch())
        return false;
    return true;
}
