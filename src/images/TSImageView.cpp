/*
 * Shows one picture taken from a remote, still or animated source inside a child image view.
 * Setting a source clears the child and raises generation_; a remote source then marks an update
 * that layoutSubviews() carries out through updateImage(), while the other two go straight to
 * showImage(). Load notices arrive later and may show or replace the picture. showImage() applies
 * the delegate's choice and optional processing, and reallyShowImage() hands the result to the
 * child, posts the notice and starts a fade where one is due. Background processing and fades
 * compare generation_ when they end, so that a late one cannot affect a newer source.
 */
#include "images/TSImageView.h"
#include "foundation/StringFormatting.h"
#include "images/TSImageResizingOperation.h"
#include "images/TSImageViewDebugOverlays.h"

#include "images/TSAnimatedImage.h"
#include "images/TSAnimatedImageView.h"
#include "images/TSImageCache.h"
#include "images/TSImageLoadNotice.h"
#include "images/TSImagePipelineOptions.h"

#include "foundation/BlurUtility.h"
#include "foundation/ColorUtility.h"
#include "foundation/GeometryUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/ViewUtility.h"
#include "model/TSRemoteImage.h"
#include "platform/base/Clock.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/Timer.h"
#include "platform/base/UserDefaults.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/ImageFilters.h"
#include "platform/layers/Layer.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

#include <QtCore/QHash>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <mutex>

namespace {

double imageViewMediaTime()
{
    return platform::Clock::current()->mediaTime();
}

bool screenIsRetina()
{
    return platform::Screen::mainScreen().scale() > 1.5f;
}

std::shared_ptr<platform::Image> posterOf(const std::shared_ptr<platform::Object>& image)
{
    if (auto still = std::dynamic_pointer_cast<platform::Image>(image))
        return still;
    if (auto animated = std::dynamic_pointer_cast<TSAnimatedImage>(image))
        return animated->posterImage();
    return nullptr;
}

// Contact pictures decoded once for every view that shows them, by remote image identifier. A
// contact list can be long: the oldest pictures go past a limit, and all of them on a memory warning.
class ContactPictureCache {
public:
    ContactPictureCache()
    {
        // Lives for the whole process, as the notification centre does.
        platform::NotificationCenter::defaultCenter()
            .addObserver(platform::kApplicationDidReceiveMemoryWarningNotification, {},
                [this](const platform::Notification&) { clear(); })
            .detach();
    }
    std::shared_ptr<platform::Image> find(const QString& identifier)
    {
        std::lock_guard lock(mutex_);
        return images_.value(identifier);
    }
    void insert(const QString& identifier, std::shared_ptr<platform::Image> image)
    {
        std::lock_guard lock(mutex_);
        // Only a new identifier joins order_, which keeps order_ and images_ one to one. A picture
        // replaced under a known identifier keeps its old place; listing it twice would let one
        // eviction leave a stale entry in order_.
        if (!images_.contains(identifier))
            order_.push_back(identifier);
        images_.insert(identifier, std::move(image));
        while (images_.size() > TSImageView::kAddressBookImageCacheLimit) {
            images_.remove(order_.front());
            order_.pop_front();
        }
    }
    void clear()
    {
        std::lock_guard lock(mutex_);
        images_.clear();
        order_.clear();
    }
    qsizetype count()
    {
        std::lock_guard lock(mutex_);
        return images_.size();
    }

private:
    std::mutex mutex_;
    QHash<QString, std::shared_ptr<platform::Image>> images_;
    std::deque<QString> order_;
};

ContactPictureCache& contactPictures()
{
    // Releasing the unique_ptr means the cache is never destroyed, which the detached observer
    // needs: it holds a bare this pointer for the life of the process.
    static ContactPictureCache* const cache = std::make_unique<ContactPictureCache>().release();
    return *cache;
}

// Debug pixellation applies to pictures larger than this on both sides, in blocks of 16 pixels.
constexpr float kPixellateMinimumSide = 60;
constexpr int kPixellateScale = 16;
constexpr float kDimOverlayAlpha = 0.2f;
constexpr float kSpinnyAlpha = 0.5f;
constexpr float kMinimumSpinnySide = 64;
constexpr float kMinimumOverlaySide = 60;

} // namespace

std::shared_ptr<TSImageView> TSImageView::create(const platform::Rect& frame)
{
    return std::make_shared<TSImageView>(frame);
}

TSImageView::TSImageView(const platform::Rect& frame)
    : platform::View(frame)
    , creationTime_(imageViewMediaTime())
{
    setOpaque(true);
    setClipsToBounds(true);
    auto& center = platform::NotificationCenter::defaultCenter();
    // The tokens are members, so the callbacks cannot outlive the view.
    didLoadToken_ = center.addObserver(
        TSImageDidLoadNotification, {}, [this](const platform::Notification& n) { imageDidBecomeReady(n); });
    didFailToken_ = center.addObserver(TSImageFailedToLoadNotification, {},
        [this](const platform::Notification& n) { imageDidFailToLoad(n); });
}

TSImageView::~TSImageView()
{
    TS_ASSERT(platform::RunLoop::isMainThreadOrNone(),
        QStringLiteral("Deallocating TSImageView from a background thread."));
}

std::shared_ptr<TSImageView> TSImageView::sharedSelf()
{
    return sharedFrom(this);
}

void TSImageView::clearAddressBookImageCacheForTesting()
{
    contactPictures().clear();
}

qsizetype TSImageView::addressBookImageCacheCountForTesting()
{
    return contactPictures().count();
}

// --- Picture sources ---------------------------------------------------------------------------------

std::shared_ptr<platform::Object> TSImageView::image() const
{
    // A still picture outranks an animated one, and either outranks the remote source, which is
    // returned as the TSRemoteImage itself and not as its loaded picture.
    if (staticImage_)
        return staticImage_;
    if (animatedImage_)
        return animatedImage_;
    return remoteImage_;
}

void TSImageView::setImage(const std::shared_ptr<platform::Object>& image)
{
    TS_ASSERT_MAIN_THREAD();
    if (!image) {
        setRemoteImage(nullptr);
        setStaticImage(nullptr);
        return;
    }
    if (auto remote = std::dynamic_pointer_cast<TSRemoteImage>(image))
        setRemoteImage(remote);
    else if (auto still = std::dynamic_pointer_cast<platform::Image>(image))
        setStaticImage(still);
    else if (auto animated = std::dynamic_pointer_cast<TSAnimatedImage>(image))
        setAnimatedImage(animated);
    else
        TS_ASSERTION_FAILURE(
            QStringLiteral("Trying to set %1 as the image on an TSImageView.").arg(image->description()));
}

// Common step of the three source setters. Raising generation_ disowns processing and fades still
// running for the previous picture; emptying the child view makes the next picture count as a
// first appearance, with its own frame and possible fade. Zoom and crop centre return to 1 and
// 0.5, and forgetting displayedRemoteImage_ lets showImage() accept a picture again while
// avoidLarger_ is set.
void TSImageView::resetForNewSource()
{
    ++generation_;
    zoomFactor_ = 1.0f;
    cropCenterRatio_ = 0.5f;
    imageView()->setImage(nullptr);
    imageView()->setAnimatedImage(nullptr);
    displayedRemoteImage_ = nullptr;
}

void TSImageView::setRemoteImage(std::shared_ptr<TSRemoteImage> remoteImage)
{
    TS_ASSERT_MAIN_THREAD();
    // Setting the same remote picture again, recognised by its identifier and not by pointer,
    // keeps what is shown and avoids a return to the loading state. Null identifiers never match,
    // so such pictures start over.
    if (remoteImage && remoteImage_) {
        const QString identifier = remoteImage->uniqueIdentifier();
        if (!identifier.isNull() && identifier == remoteImage_->uniqueIdentifier())
            return;
    }
    if (!remoteImage && !remoteImage_)
        return;
    remoteImage_ = std::move(remoteImage);
    staticImage_ = nullptr;
    resetForNewSource();
    // Until the new picture has appeared, layoutSubviews() paints the loading background again.
    imageHasAppearedCompletely_ = false;
    setNeedsImageUpdate();
}

void TSImageView::setStaticImage(std::shared_ptr<platform::Image> image)
{
    TS_ASSERT_MAIN_THREAD();
    if (image == staticImage_)
        return;
    staticImage_ = std::move(image);
    remoteImage_ = nullptr;
    resetForNewSource();
    if (staticImage_)
        showImage(staticImage_);
}

void TSImageView::setAnimatedImage(std::shared_ptr<TSAnimatedImage> image)
{
    TS_ASSERT_MAIN_THREAD();
    if (image == animatedImage_)
        return;
    animatedImage_ = std::move(image);
    remoteImage_ = nullptr;
    resetForNewSource();
    if (animatedImage_)
        showImage(animatedImage_);
}

// Creates the child on first use. The corner radius is copied at each call, so a radius set later
// reaches the child at the next access, whereas the interaction flag is taken over here only at
// creation.
const std::shared_ptr<TSAnimatedImageView>& TSImageView::imageView()
{
    if (!imageView_) {
        imageView_ = TSAnimatedImageView::create(bounds());
        imageView_->setContentMode(platform::ViewContentMode::ScaleAspectFill);
        imageView_->setClipsToBounds(true);
        imageView_->setUserInteractionEnabled(isUserInteractionEnabled());
        addSubview(imageView_);
    }
    imageView_->layer()->setCornerRadius(layer()->cornerRadius());
    return imageView_;
}

std::shared_ptr<platform::Image> TSImageView::loadedImage() const
{
    // Reads the member and does not call imageView(), so asking for the picture never creates the
    // child view.
    return imageView_ ? imageView_->image() : nullptr;
}

// --- Settings with effects ------------------------------------------------------------------------------

void TSImageView::setShowsLoadingSpinny(bool shows)
{
    // hideSpinnyView() does nothing while showsLoadingSpinny_ is false, so the spinner has to be
    // taken down before the flag changes; the other way round it would stay on screen.
    if (!shows)
        hideSpinnyView();
    showsLoadingSpinny_ = shows;
}

void TSImageView::setActivityIndicatorStyle(std::uint32_t style)
{
    activityIndicatorStyle_ = style;
    if (spinnyView_)
        spinnyView_->setStyle(static_cast<platform::ActivityIndicatorViewStyle>(style));
}

void TSImageView::setShowsDimOverlay(bool shows)
{
    showsDimOverlay_ = shows;
    setNeedsLayout();
}

void TSImageView::setUseMotionParallax(bool /*use*/)
{
    // Without the platform's motion effects there is nothing to drive the parallax.
}

void TSImageView::setCropCenterRatio(float ratio)
{
    // layoutSubviews() can set this ratio on each pass, so the equality check is what ends the
    // cycle: the first pass may ask for another layout, and the second finds the same value and
    // stops.
    if (ratio == cropCenterRatio_)
        return;
    cropCenterRatio_ = ratio;
    setNeedsLayout();
}

void TSImageView::setZoomFactor(float factor)
{
    if (factor == zoomFactor_)
        return;
    zoomFactor_ = factor;
    setNeedsLayout();
}

void TSImageView::setShouldAvoidUpdatingToLargerImageSize(bool avoid)
{
    avoidLarger_ = avoid;
    // Forgetting the picture shown so far lets the next showImage() through once; later ones for
    // the same remote source are then turned away.
    if (avoid)
        displayedRemoteImage_ = nullptr;
}

// A lightweight view skips its own layout work, pending picture updates included. Leaving the mode
// therefore asks for an update, so that whatever was missed meanwhile is fetched.
void TSImageView::setLightweight(bool lightweight)
{
    lightweight_ = lightweight;
    if (lightweight)
        setNeedsLayout();
    else
        setNeedsImageUpdate();
}

float TSImageView::cornerRadius() const
{
    return layer()->cornerRadius();
}

void TSImageView::setCornerRadius(float radius)
{
    if (radius == layer()->cornerRadius())
        return;
    layer()->setCornerRadius(radius);
    setNeedsLayout();
}

float TSImageView::aspectRatioDifference() const
{
    const auto loaded = loadedImage();
    const float image = loaded ? TSSizeAspectRatio(loaded->size()) : 0;
    return std::fabs(image - TSSizeAspectRatio(bounds().size));
}

void TSImageView::setFrame(const platform::Rect& frame)
{
    resize([&] { platform::View::setFrame(frame); });
}

void TSImageView::setBounds(const platform::Rect& newBounds)
{
    resize([&] { platform::View::setBounds(newBounds); });
}

void TSImageView::resize(const std::function<void()>& change)
{
    // A new size class asks for another picture; a new size alone only lays the one shown out again.
    const std::uint32_t before = preferredImageSize();
    const platform::Size oldSize = bounds().size;
    change();
    if (preferredImageSize() != before)
        setNeedsImageUpdate();
    else if (bounds().size != oldSize)
        setNeedsLayout();
}

void TSImageView::setTransform(const platform::AffineTransform& transform)
{
    const std::uint32_t before = preferredImageSize();
    platform::View::setTransform(transform);
    if (preferredImageSize() != before)
        setNeedsImageUpdate();
}

void TSImageView::setContentMode(platform::ViewContentMode mode)
{
    if (mode == contentMode())
        return;
    platform::View::setContentMode(mode);
    setNeedsImageUpdate();
}

// --- Size classes -------------------------------------------------------------------------------------

float TSImageView::maxScaleFactor() const
{
    // The delegate is offered the default and may decline by returning no value. The const_cast is
    // needed because the delegate takes a non-const view.
    if (auto delegate = delegate_.lock()) {
        if (auto answer
            = delegate->maxScaleFactorForImageView(const_cast<TSImageView&>(*this), kDefaultMaxScaleFactor))
            return *answer;
    }
    return kDefaultMaxScaleFactor;
}

// Upper bounds are inclusive: 100 is still a thumbnail, 101 and 240 are small, 241 and 500 medium,
// 501 large.
std::uint32_t TSImageView::preferredImageSizeForDimension(float dimension)
{
    if (dimension <= 100)
        return TSImageCache::kImageSizeThumbnail;
    if (dimension <= 240)
        return TSImageCache::kImageSizeSmall;
    if (dimension <= 500)
        return TSImageCache::kImageSizeMedium;
    return TSImageCache::kImageSizeLarge;
}

// Gives the size at which a picture is drawn, in pixels when useScreenScale is set. When filling,
// the larger of the two side factors is taken so that the view is covered: a 400 x 200 picture in
// a 100 x 100 view at screen scale 2 has factors 0.5 and 1, giving 400 x 200. Other modes, and
// pictures without a size, yield the view's own scaled size.
platform::Size TSImageView::scaledImageSizeForSize(
    platform::Size imageSize, platform::Size viewSize, platform::ViewContentMode mode, bool useScreenScale)
{
    const float scale = useScreenScale ? platform::Screen::mainScreen().scale() : 1.0f;
    const float w = viewSize.width * scale;
    const float h = viewSize.height * scale;
    if (mode == platform::ViewContentMode::ScaleAspectFill && imageSize.width > 0 && imageSize.height > 0) {
        const float factor = std::max(w / imageSize.width, h / imageSize.height);
        return { imageSize.width * factor, imageSize.height * factor };
    }
    return { w, h };
}

std::uint32_t TSImageView::preferredImageSizeForSize(
    platform::Size imageSize, platform::Size viewSize, platform::ViewContentMode mode, float maxScaleFactor)
{
    // A scale factor above 1 accepts a picture smaller than it is drawn: a longest side of 600
    // pixels asks for large at factor 1, but at factor 1.5 it becomes 400 and asks for medium.
    // Factors below 1 are raised to 1, so they cannot ask for more than the drawn size.
    const platform::Size scaled = scaledImageSizeForSize(imageSize, viewSize, mode, true);
    return preferredImageSizeForDimension(
        std::max(scaled.width, scaled.height) / std::max(maxScaleFactor, 1.0f));
}

std::uint32_t TSImageView::preferredImageSize() const
{
    // The loaded picture's size is preferred over the one the remote picture announces; if either
    // side is 0, only the longer side of the view, in points, decides.
    platform::Size picture;
    if (auto loaded = loadedImage())
        picture = loaded->size();
    else if (remoteImage_)
        picture = { static_cast<float>(remoteImage_->width()), static_cast<float>(remoteImage_->height()) };
    const platform::Size viewSize = frame().size;
    if (picture.width != 0 && picture.height != 0)
        return std::min(
            preferredImageSizeForSize(picture, viewSize, contentMode(), maxScaleFactor()), maxImageSize_);
    return preferredImageSizeForDimension(std::max(viewSize.width, viewSize.height));
}

// --- Loading and showing ----------------------------------------------------------------------------

void TSImageView::setNeedsImageUpdate()
{
    // Only sets a flag; the work waits for layoutSubviews(), so several changes before one layout
    // pass cost a single update.
    needsImageUpdate_ = true;
    setNeedsLayout();
}

bool TSImageView::isLoadingRemoteImage() const
{
    return remoteImage_ && !remoteImage_->didFailToLoad() && !loadedImage();
}

// Expects remoteImage_ and its address book record to be present, which updateImage() checks
// first. A decoded picture is shared between views under the remote identifier; data that cannot
// be decoded is not cached, so each call tries it again.
std::shared_ptr<platform::Image> TSImageView::addressBookImage()
{
    const auto record = remoteImage_->addressBookRecord();
    const QString identifier = remoteImage_->uniqueIdentifier();
    if (auto found = contactPictures().find(identifier))
        return found;
    auto image = platform::Image::createWithData(record->imageData);
    if (!image) {
        TS_ASSERTION_FAILURE(
            QStringLiteral("Failed creating an image for remote image %1 with address book record %2")
                .arg(remoteImage_->description())
                .arg(record->recordID));
        return nullptr;
    }
    contactPictures().insert(identifier, image);
    return image;
}

void TSImageView::updateImage()
{
    if (bounds().size.width == 0 && bounds().size.height == 0)
        return;
    willUpdateImage();
    if (remoteImage_) {
        const std::uint32_t size = preferredImageSize();
        const auto record = remoteImage_->addressBookRecord();
        if (record && !record->imageData.isEmpty()) {
            // The decoded picture becomes the static source, and that clears remoteImage_, as does
            // a null result; the loading check further down then finds nothing to wait for.
            setImage(addressBookImage());
        } else {
            std::weak_ptr<TSImageView> weak = sharedSelf();
            auto image = TSImageCache::sharedCache()->imageForRemoteImage(
                remoteImage_, size, [weak](float fraction) {
                    // View state is touched on the main queue only, whichever thread reports the
                    // progress. The weak reference keeps a pending load from prolonging the view's
                    // life.
                    platform::DispatchQueue::main()->async([weak, fraction] {
                        auto view = weak.lock();
                        if (view && view->showsLoadingSpinny_)
                            view->spinnyProgress_ = fraction;
                    });
                });
            if (image) {
                std::shared_ptr<platform::Object> shown;
                if (std::dynamic_pointer_cast<TSAnimatedImage>(image)
                    && TSImagePipelineOptions::isAnimatedGIFSupportEnabled())
                    shown = imageView()->animatedImage();
                else
                    shown = imageView()->image();
                // A picture already on screen is left alone; showing it again would repeat the
                // notices and delegate calls at each update.
                if (image != shown)
                    showImage(image);
            }
        }
    }
    // The spinner waits for kSpinnerDelay, so a quick load shows none. An existing spinner or
    // timer is kept, otherwise repeated updates would push the start back again and again.
    if (isLoadingRemoteImage()) {
        if (!spinnyView_ && !spinnyTimer_) {
            std::weak_ptr<TSImageView> weak = sharedSelf();
            spinnyTimer_ = platform::RunLoop::main().scheduleTimer(kSpinnerDelay, false, [weak] {
                if (auto view = weak.lock()) {
                    // Cleared before showSpinnyView(), which may decline for a small view; a later
                    // update can then schedule a fresh timer.
                    view->spinnyTimer_.reset();
                    view->showSpinnyView();
                }
            });
        }
    } else {
        hideSpinnyView();
    }
}

void TSImageView::showImage(const std::shared_ptr<platform::Object>& source)
{
    TS_ASSERT_MAIN_THREAD();
    std::shared_ptr<platform::Object> image = source;
    // The first picture of a remote source is remembered and blocks later ones until
    // resetForNewSource() or the setter clears it. A still or animated source has no remoteImage_,
    // so nothing is remembered and nothing is blocked.
    if (avoidLarger_) {
        if (displayedRemoteImage_)
            return;
        displayedRemoteImage_ = remoteImage_;
    }
    if (auto delegate = delegate_.lock()) {
        // The answer has two levels: no value keeps the picture offered, a value replaces it, and
        // a value holding null stops the display.
        if (auto answer = delegate->imageToShowForImage(*this, image)) {
            if (!*answer) {
                TS_LOG_WARNING(QStringLiteral(
                    "Received a nil image from -imageView:imageToShowForImage: from delegate"));
                return;
            }
            image = *answer;
        }
    }
    if (!image)
        TS_ASSERTION_FAILURE(QStringLiteral("Attempting to show a nil image in -[TSImageView showImage:]"));

    auto still = std::dynamic_pointer_cast<platform::Image>(image);
    static const bool pixellate
        = platform::UserDefaults::standard()->boolForKey(QStringLiteral("DebugPixellateImages"));
    // At most one treatment applies, in the order pixellation, custom filters, dark effect.
    // Animated pictures fail the still check and go straight to display.
    if (still && pixellate && still->size().width > kPixellateMinimumSide
        && still->size().height > kPixellateMinimumSide) {
        showProcessedImage([still] {
            return platform::Image::create(
                platform::ImageFilters::pixellate(still->bitmap(), kPixellateScale), still->scale());
        });
    } else if (still && !filtersToApply_.empty()) {
        // The filters are copied into the block, which runs on a background queue while the view's
        // own list may change. They run in order, each on the output of the one before; one that
        // returns null ends the chain, and then nothing is shown.
        showProcessedImage([still, filters = filtersToApply_] {
            std::shared_ptr<platform::Image> output = still;
            for (const auto& filter : filters)
                if (filter && output)
                    output = filter(output);
            return output;
        });
    } else if (still && blurred_) {
        showProcessedImage([still] { return applyDarkEffect(still); });
    } else {
        reallyShowImage(image);
    }
}

// Runs the work off the main thread and shows its result on it. The background block never locks
// the weak reference, so it cannot become the last owner of the view, whose destructor expects the
// main thread. A null result is dropped and leaves the view as it was.
void TSImageView::showProcessedImage(std::function<std::shared_ptr<platform::Image>()> work)
{
    std::weak_ptr<TSImageView> weak = sharedSelf();
    const std::uint64_t generation = generation_;
    platform::DispatchQueue::global(platform::DispatchQueue::Priority::Background)
        ->async([weak, generation, work] {
            auto image = work();
            platform::DispatchQueue::main()->async([weak, generation, image] {
                auto view = weak.lock();
                // A view that moved on to another picture meanwhile drops the result.
                if (view && view->generation_ == generation && image)
                    view->reallyShowImage(image);
            });
        });
}

void TSImageView::reallyShowImage(const std::shared_ptr<platform::Object>& image)
{
    TS_ASSERT_MAIN_THREAD();
    // Held for the whole method, because observers and the delegate are called below and may drop
    // their references to the view.
    auto self = sharedSelf();
    auto still = std::dynamic_pointer_cast<platform::Image>(image);
    auto animated = std::dynamic_pointer_cast<TSAnimatedImage>(image);
    const auto poster = still ? still : (animated ? animated->posterImage() : nullptr);

    hideSpinnyView();
    const auto old = loadedImage();
    if (!old) {
        // The first picture gets its frame before it is set, outside any animation the caller is
        // in, so it does not slide or grow into place.
        const platform::Rect frame = imageViewFrameForImage(poster);
        platform::View::performWithoutAnimation([&] { imageView()->setFrame(frame); });
    }
    // A fade needs a first picture, a chosen animation, a window and a view at least kNoFadeAge
    // old; a picture available right after creation thus appears at once.
    const bool fade
        = !old && appearAnimation_ != 0 && window() && imageViewMediaTime() - creationTime_ >= kNoFadeAge;
    if (fade && appearAnimation_ == 1)
        imageView()->setAlpha(0);

    if (still)
        imageView()->setImage(still);
    else if (animated && TSImagePipelineOptions::isAnimatedGIFSupportEnabled())
        imageView()->setAnimatedImage(animated);

    platform::Value::Dictionary info;
    if (old)
        info.set(
            TSImageViewOldLoadedImageKey, platform::Value(std::static_pointer_cast<platform::Object>(old)));
    platform::NotificationCenter::defaultCenter().post(
        TSImageViewImageAppearingNotification, self, old ? platform::Value(info) : platform::Value());
    if (auto delegate = delegate_.lock())
        delegate->willShowImage(*this, image, fade);

    if (fade) {
        std::weak_ptr<TSImageView> weak = self;
        const std::uint64_t generation = generation_;
        const std::int32_t animation = appearAnimation_;
        platform::View::animate(
            kFadeDuration, 0, platform::ViewAnimationOptionCurveEaseIn,
            [this, animation] {
                if (animation == 1)
                    imageView()->setAlpha(1);
            },
            [weak, generation, old](bool finished) {
                // The completion counts only if the fade ran to its end and the source is still
                // the same; otherwise imageDidFinishAppearing() is not called for this picture.
                auto view = weak.lock();
                if (view && finished && view->generation_ == generation)
                    view->imageDidFinishAppearing(old, true);
            });
    } else {
        // Restores full opacity in case an earlier fade had set the child's alpha to 0 and was cut
        // short.
        imageView()->setAlpha(1);
        imageDidFinishAppearing(old, false);
    }
}

void TSImageView::imageDidFinishAppearing(const std::shared_ptr<platform::Image>& oldImage, bool animated)
{
    auto self = sharedSelf();
    // The next layout reads this flag to clear the loading background, so a first picture also
    // requests a layout.
    imageHasAppearedCompletely_ = true;
    if (!oldImage)
        setNeedsLayout();
    layoutDebugOverlayViews();
    platform::NotificationCenter::defaultCenter().post(TSImageViewImageDidAppearNotification, self);
    if (auto delegate = delegate_.lock())
        delegate->didShowImage(*this, loadedImage(), animated);
    if (imageDidAppearBlock_) {
        // Moved out and cleared before the call: the block runs once, and it may install a
        // successor without having it wiped.
        auto block = std::move(imageDidAppearBlock_);
        imageDidAppearBlock_ = nullptr;
        block();
    }
}

void TSImageView::imageDidBecomeReady(const platform::Notification& notification)
{
    auto notice = std::dynamic_pointer_cast<TSImageLoadNotice>(notification.sender());
    // Notices about other pictures reach this view too and are ignored here. An empty identifier
    // is refused explicitly, as otherwise two pictures without one would match each other.
    if (!notice || !remoteImage_ || notice->uniqueIdentifier().isEmpty()
        || notice->uniqueIdentifier() != remoteImage_->uniqueIdentifier())
        return;
    auto self = sharedSelf();
    hideSpinnyView();
    const std::uint32_t size = preferredImageSize();
    // The cache is asked first, since it may hold a better fit for this view's size class than the
    // picture just loaded; the notice's own picture is the fallback.
    auto candidate = TSImageCache::sharedCache()->existingImageForRemoteImage(remoteImage_, size);
    if (!candidate)
        candidate = notice->image();
    if (!candidate) {
        TS_ASSERTION_FAILURE(
            QStringLiteral("-[TSImageView imageDidBecomeReady:] called but the image in the cache was nil"));
        return;
    }
    remoteImage_->setDidFailToLoad(false);
    auto loaded = loadedImage();
    // Sets the crop centre before the first picture is framed. No picture is passed, so the ratio
    // rests on the remote picture's focal point or a default; layoutSubviews() works it out again
    // with the loaded one.
    if (!loaded)
        tryUpdateCropCenterRatioWithImage(nullptr, remoteImage_);

    const auto candidatePoster = posterOf(candidate);
    // The picture shown, by its poster when it is animated.
    const auto shownPoster
        = imageView_ && imageView_->animatedImage() ? imageView_->animatedImage()->posterImage() : loaded;
    // Pictures are compared by poster, so an animation already on show is not set again by a
    // second notice.
    if (!candidatePoster || candidatePoster == shownPoster)
        return;
    if (!loaded) {
        showImage(candidate);
        return;
    }
    if (avoidLarger_)
        return;
    const platform::Size next = candidatePoster->size();
    const platform::Size now = loaded->size();
    // From here on a picture is being replaced, and the size class serves as a length. If the
    // limit were 500, 800 x 600 would replace 200 x 150, but 1200 x 900 would not replace 600 x
    // 450, which is already large enough. A picture that is not larger on both sides is taken only
    // if one of its sides reaches the limit: 520 x 390 would replace 600 x 450, while 300 x 200
    // would not replace 400 x 300.
    const auto limit = static_cast<float>(size);
    if (next == now) {
        TS_LOG_ERROR(QStringLiteral("Trying to replace an imageView's image with a new image that is exactly "
                                    "the same size. This is causing unnecessary work."));
        return;
    }
    if (next.width > now.width && next.height > now.height) {
        if (now.width < limit && now.height < limit)
            showImage(candidate);
    } else if (next.width >= limit || next.height >= limit) {
        showImage(candidate);
    }
}

void TSImageView::imageDidFailToLoad(const platform::Notification& notification)
{
    auto notice = std::dynamic_pointer_cast<TSImageLoadNotice>(notification.sender());
    if (!notice || !remoteImage_ || notice->uniqueIdentifier().isEmpty()
        || notice->uniqueIdentifier() != remoteImage_->uniqueIdentifier())
        return;
    auto self = sharedSelf();
    hideSpinnyView();
    failedImageURL_ = notice->url();
    failedImageError_ = notice->error();
    setNeedsLayout();
    // A failure while a picture is on show, such as a larger version that did not arrive, is only
    // recorded. The remote picture is marked failed just when the view has nothing to show, which
    // also makes isLoadingRemoteImage() false.
    if (!loadedImage()) {
        remoteImage_->setDidFailToLoad(true);
        platform::NotificationCenter::defaultCenter().post(TSImageViewImageFailedToLoadNotification, self);
    }
}

// --- Spinner and background --------------------------------------------------------------------------

bool TSImageView::shouldUseDarkLoadingBackground()
{
    auto delegate = delegate_.lock();
    return delegate && delegate->shouldUseDarkLoadingBackground(*this);
}

platform::Color TSImageView::loadingBackgroundColor()
{
    if (shouldUseDarkLoadingBackground())
        return platform::Color::white(0.15f, 1);
    if (allowPrimaryColorBackground_ && remoteImage_
        && remoteImage_->hints().contains(QStringLiteral("rgb-")))
        return ts_pastelColor(remoteImage_->primaryColor());
    return TSColorPalette::loadingImageBackgroundColor();
}

bool TSImageView::shouldShowSpinnyView() const
{
    return bounds().size.width >= kMinimumSpinnySide && bounds().size.height >= kMinimumSpinnySide;
}

void TSImageView::showSpinnyView()
{
    if (!showsLoadingSpinny_)
        return;
    if (!spinnyView_ && shouldShowSpinnyView()) {
        spinnyView_ = platform::ActivityIndicatorView::create(shouldUseDarkLoadingBackground()
                ? platform::ActivityIndicatorViewStyle::White
                : platform::ActivityIndicatorViewStyle::Gray);
        spinnyView_->setHidesWhenStopped(true);
        spinnyView_->setAutoresizingMask(platform::AutoresizingFlexibleLeftMargin
            | platform::AutoresizingFlexibleRightMargin | platform::AutoresizingFlexibleTopMargin
            | platform::AutoresizingFlexibleBottomMargin);
        spinnyView_->setAlpha(kSpinnyAlpha);
        spinnyView_->sizeToFit();
        addSubview(spinnyView_);
        spinnyView_->startAnimating();
    }
    if (spinnyView_)
        centerInSuperview(spinnyView_.get());
}

void TSImageView::hideSpinnyView()
{
    if (!showsLoadingSpinny_)
        return;
    // Without this, a timer started for an earlier wait could show a spinner over the finished
    // picture, and updateImage() would not schedule the next one.
    spinnyTimer_.reset();
    if (spinnyView_) {
        spinnyView_->stopAnimating();
        spinnyView_->removeFromSuperview();
        spinnyView_ = nullptr;
    }
}

// --- Framing -------------------------------------------------------------------------------------------

float TSImageView::roundUpToPixelGrid(float value)
{
    // The grid is half points on a retina screen (any scale above 1.5, so 3x as well) and whole
    // points otherwise: 10.2 becomes 10.5 or 11 here, and 10.7 becomes 10.5 or 10 when rounding
    // down.
    return screenIsRetina() ? std::ceil(value * 2) / 2 : std::ceil(value);
}

float TSImageView::roundDownToPixelGrid(float value)
{
    return screenIsRetina() ? std::floor(value * 2) / 2 : std::floor(value);
}

float TSImageView::roundToPixelGrid(float value)
{
    return screenIsRetina() ? std::round(value * 2) / 2 : std::round(value);
}

// Returns the fraction of the cropped axis that should sit at the middle of the view. A picture of
// larger aspect ratio than the rectangle loses its sides, so the focal point's x counts; otherwise
// its y. Without a focal point, a picture cut at top and bottom uses 0.33, which favours its upper
// part, and one cut at the sides uses 0.5.
float TSImageView::preferredCropCenterRatioForImageSize(
    platform::Size imageSize, const std::shared_ptr<TSRemoteImage>& remoteImage, const platform::Rect& rect)
{
    const float i = TSSizeAspectRatio(imageSize);
    const float f = TSSizeAspectRatio(rect.size);
    if (remoteImage && remoteImage->hasFocalPoint()) {
        const platform::Point focal = remoteImage->focalPoint();
        return i > f ? focal.x : focal.y;
    }
    return i < f ? 0.33f : 0.5f;
}

float TSImageView::preferredCropCenterRatioForImage(
    const std::shared_ptr<platform::Object>& image, const std::shared_ptr<TSRemoteImage>& remoteImage)
{
    const platform::Size size = image ? TSAnimatedImage::sizeForImage(image) : platform::Size();
    const float ratio = preferredCropCenterRatioForImageSize(size, remoteImage, bounds());
    if (auto delegate = delegate_.lock()) {
        if (auto answer = delegate->preferredCropCenterRatioForImage(*this, image, remoteImage, ratio))
            return *answer;
    }
    return ratio;
}

void TSImageView::tryUpdateCropCenterRatioWithImage(
    const std::shared_ptr<platform::Object>& image, const std::shared_ptr<TSRemoteImage>& remoteImage)
{
    if (auto delegate = delegate_.lock()) {
        // A delegate that manages the ratio itself stops the automatic value here, so a ratio
        // given to setCropCenterRatio() is not overwritten by later layouts.
        if (delegate->shouldPreventAutomaticCropCenterRatioUpdate(*this))
            return;
    }
    setCropCenterRatio(preferredCropCenterRatioForImage(image, remoteImage));
}

platform::Rect TSImageView::croppedImageViewFrameForImageWithSize(platform::Size size, float ratio) const
{
    const platform::Size view = frame().size;
    const platform::Rect b = bounds();
    platform::Rect result;
    if (size.width <= 0 || size.height <= 0)
        return b;
    if (size.width / size.height < view.width / view.height) {
        // Relatively taller than the view: cropped at top and bottom.
        const float scale = view.width / size.width;
        // Both sides round up, so the picture does not fall short of the view by a fraction of a
        // point.
        result.size = { roundUpToPixelGrid(size.width * scale), roundUpToPixelGrid(size.height * scale) };
        result.origin.x = b.origin.x;
        // Puts the chosen fraction of the picture at the middle of the view, then clamps so that
        // no edge comes inside it. A 200 x 400 picture in a 100 x 100 view becomes 100 x 200:
        // ratio 0.5 gives y = -50, ratio 0.1 gives 30 and is clamped to 0, and ratio 0.9 gives
        // -130 and is clamped to -100.
        float y = b.size.height / 2 - ratio * result.size.height;
        if (y > 0)
            y = 0;
        if (y < b.size.height - result.size.height)
            y = b.size.height - result.size.height;
        result.origin.y = roundDownToPixelGrid(y);
    } else {
        // The same steps with the axes swapped: the height fits and the sides are cropped. A
        // picture with the view's own aspect ratio lands here too, and the clamps then leave x at
        // 0 whatever the ratio.
        const float scale = view.height / size.height;
        result.size = { roundUpToPixelGrid(size.width * scale), roundUpToPixelGrid(size.height * scale) };
        result.origin.y = b.origin.y;
        float x = b.size.width / 2 - ratio * result.size.width;
        if (x > 0)
            x = 0;
        if (x < b.size.width - result.size.width)
            x = b.size.width - result.size.width;
        result.origin.x = roundDownToPixelGrid(x);
    }
    return result;
}

platform::Rect TSImageView::imageViewFrameForImage(const std::shared_ptr<platform::Object>& image) const
{
    const platform::Rect b = bounds();
    if (!image)
        return b;
    const platform::Size picture = TSAnimatedImage::sizeForImage(image);
    if (picture.width <= 0 || picture.height <= 0)
        return b;
    switch (contentMode()) {
    case platform::ViewContentMode::Top: {
        // Fits the width and keeps the proportions: 400 x 200 in bounds of 100 x 100 becomes 100 x
        // 50, centred at y = 25. A result as tall as the bounds or taller keeps their origin and
        // runs past the bottom.
        platform::Rect result = b;
        result.size.height = roundDownToPixelGrid(picture.height * b.size.width / picture.width);
        if (result.size.height < b.size.height)
            result.origin.y = roundToPixelGrid((b.size.height - result.size.height) / 2);
        return result;
    }
    case platform::ViewContentMode::ScaleAspectFit:
        return TSRectScaledToFitRect(
            platform::Rect(platform::Point(), picture), b, std::numeric_limits<float>::max(), true, false);
    default:
        break;
    }
    platform::Rect result = croppedImageViewFrameForImageWithSize(picture, cropCenterRatio_);
    const float zoom = zoomFactor_;
    // Zoom grows the frame about its own centre: at 1.5, a 100 x 200 frame gains 25 on the left
    // and right and 50 above and below, ending at 150 x 300. Factors of 1 or less change nothing.
    if (zoom > 1) {
        const float dx = roundUpToPixelGrid((zoom - 1) * result.size.width / 2);
        const float dy = roundUpToPixelGrid((zoom - 1) * result.size.height / 2);
        result = platform::Rect(result.origin.x - dx, result.origin.y - dy, result.size.width + 2 * dx,
            result.size.height + 2 * dy);
    }
    return result;
}

// Maps a rectangle in picture coordinates into the view by scaling its centre, mirroring that
// vertically when shouldFlip is set, and rebuilding the corner from it. (10, 20) with size 30 x 40
// at scale 2, in a child 200 high, has its centre at (50, 80), or (50, 120) when flipped; the
// flipped result is 60 x 80 at (20, 80) from the child's origin.
platform::Rect TSImageView::frameForImageRelativeFrame(
    const platform::Rect& relativeFrame, const platform::Rect& imageViewFrame, float scale, bool shouldFlip)
{
    const float centerX = (relativeFrame.origin.x + relativeFrame.size.width / 2) * scale;
    float centerY = (relativeFrame.origin.y + relativeFrame.size.height / 2) * scale;
    if (shouldFlip)
        centerY = imageViewFrame.size.height - centerY;
    const platform::Size size { relativeFrame.size.width * scale, relativeFrame.size.height * scale };
    return platform::Rect(imageViewFrame.origin.x + roundDownToPixelGrid(centerX - size.width / 2),
        imageViewFrame.origin.y + roundDownToPixelGrid(centerY - size.height / 2), size.width, size.height);
}

platform::Rect TSImageView::frameForImageRelativeFrame(
    const platform::Rect& relativeFrame, float scale, bool flipped)
{
    return frameForImageRelativeFrame(relativeFrame, imageView()->frame(), scale, flipped);
}

// The inverse of frameForImageRelativeFrame() without flipping: the child's origin comes off
// first, then the scale is divided out, so scale must not be 0. Origins round down in both
// directions, and a round trip may therefore not return exactly the same origin.
platform::Rect TSImageView::imageFrameForRelativeFrame(
    const platform::Rect& frame, const platform::Rect& imageViewFrame, float scale)
{
    const float centerX = (frame.origin.x - imageViewFrame.origin.x + frame.size.width / 2) / scale;
    const float centerY = (frame.origin.y - imageViewFrame.origin.y + frame.size.height / 2) / scale;
    const platform::Size size { frame.size.width / scale, frame.size.height / scale };
    return platform::Rect(roundDownToPixelGrid(centerX - size.width / 2),
        roundDownToPixelGrid(centerY - size.height / 2), size.width, size.height);
}

platform::Point TSImageView::pointForImageRelativeFrame(
    platform::Point point, float scale, const platform::Rect& imageViewFrame)
{
    return { imageViewFrame.origin.x + point.x * scale, imageViewFrame.origin.y + point.y * scale };
}

platform::Point TSImageView::pointForImageRelativeFrame(platform::Point point, float scale)
{
    return pointForImageRelativeFrame(point, scale, imageView()->frame());
}

platform::Path TSImageView::relativeBezierPathForAbsolutePoints(const std::vector<platform::Point>& points)
{
    platform::Path path;
    // A width of 0 would make the scale below a division by zero, so such pictures give an empty
    // path, as does an empty list of points.
    if (points.empty() || !remoteImage_ || remoteImage_->width() == 0)
        return path;
    const float scale = imageView()->frame().size.width / static_cast<float>(remoteImage_->width());
    path.moveTo(pointForImageRelativeFrame(points.front(), scale));
    for (const platform::Point& point : points)
        path.lineTo(pointForImageRelativeFrame(point, scale));
    path.closeSubpath();
    return path;
}

platform::Size TSImageView::sizeThatFits(platform::Size size) const
{
    if (contentMode() == platform::ViewContentMode::ScaleAspectFit)
        return imageViewFrameForImage(loadedImage()).size;
    return size;
}

platform::View* TSImageView::hitTest(platform::Point point, const platform::Event* event)
{
    // In fit mode the picture may leave bands of the view uncovered; touches there are not taken,
    // so a view behind can receive them.
    if (contentMode() == platform::ViewContentMode::ScaleAspectFit && imageView_
        && !imageView_->frame().contains(point))
        return nullptr;
    return platform::View::hitTest(point, event);
}

// --- Layout ---------------------------------------------------------------------------------------------

void TSImageView::layoutSubviews()
{
    platform::View::layoutSubviews();
    if (lightweight_)
        return;
    auto self = sharedSelf();
    if (needsImageUpdate_) {
        // Cleared first: updateImage() can switch the source and so request another update, which
        // clearing afterwards would lose.
        needsImageUpdate_ = false;
        updateImage();
    }
    const auto loaded = loadedImage();
    // The crop ratio has to be current before the child's frame is computed from it just below.
    if (loaded)
        tryUpdateCropCenterRatioWithImage(loaded, remoteImage_);
    imageView()->setFrame(imageViewFrameForImage(loaded));
    if (!shouldShowSpinnyView())
        hideSpinnyView();
    if (showsBackgroundView_) {
        // Worked out on each pass, so the colour turns clear after imageDidFinishAppearing(); the
        // spinner takes the same colour to blend in.
        const platform::Color background
            = imageHasAppearedCompletely_ ? platform::Color::clear() : loadingBackgroundColor();
        setBackgroundColor(background);
        if (spinnyView_)
            spinnyView_->setBackgroundColor(
                imageHasAppearedCompletely_ ? platform::Color::clear() : background);
    }
    layoutDebugOverlayViews();
    layoutDimOverlay();
}

void TSImageView::layoutDimOverlay()
{
    if (showsDimOverlay_) {
        if (!dimOverlay_) {
            dimOverlay_ = platform::View::create(bounds());
            dimOverlay_->setBackgroundColor(platform::Color::white(0, 1));
            dimOverlay_->setAlpha(kDimOverlayAlpha);
            addSubview(dimOverlay_);
        }
        // The overlay is kept hidden when not wanted, and raised on each pass that shows it,
        // because the child, spinner or debug views may have been added above it.
        dimOverlay_->setHidden(false);
        dimOverlay_->setFrame(bounds());
        bringSubviewToFront(dimOverlay_.get());
    } else if (dimOverlay_) {
        dimOverlay_->setHidden(true);
    }
}

void TSImageView::layoutDebugOverlayViews()
{
    const platform::Size size = bounds().size;
    const auto loaded = loadedImage();
    const bool bigEnough = size.width >= kMinimumOverlaySide && size.height >= kMinimumOverlaySide;

    // Internal testers see why a picture is missing.
    const bool showFailure = !spinnyView_ && !loaded && failedImageError_ && bigEnough
        && TSPreferences::sharedInstance()->isInternalTesting();
    if (showFailure) {
        const auto overlays = TSImageViewDebugOverlays::shared();
        if (!failureLabel_) {
            failureLabel_ = overlays ? overlays->makeFailureLabel() : nullptr;
            if (!failureLabel_) {
                auto plain = platform::Label::create();
                plain->setNumberOfLines(0);
                plain->setFont(platform::Font::systemFont(12));
                plain->setTextAlignment(platform::TextAlignment::Center);
                failureLabel_ = plain;
            }
            failureLabel_->setBackgroundColor(platform::Color::clear());
            addSubview(failureLabel_);
        }
        const QString description = failedImageError_->localizedDescription();
        if (overlays) {
            overlays->setFailure(*failureLabel_, failedImageURL_, description);
        } else if (auto* plain = dynamic_cast<platform::Label*>(failureLabel_.get())) {
            QString text = failedImageURL_.absoluteString();
            if (!description.isEmpty())
                text += QLatin1Char('\n') + description;
            plain->setText(text);
        }
        // Leaves a margin of 10 on each side and sits at the bottom: a label fitted to 150 x 30 in
        // a 200 x 100 view goes to x = 25, y = 60.
        const platform::Size fitted = failureLabel_->sizeThatFits({ size.width - 20, size.height - 20 });
        const float width = std::min(fitted.width, size.width - 20);
        const float height = std::min(fitted.height, size.height - 20);
        failureLabel_->setFrame(
            platform::Rect((size.width - width) / 2, size.height - 10 - height, width, height));
        bringSubviewToFront(failureLabel_.get());
    } else if (failureLabel_) {
        failureLabel_->removeFromSuperview();
        failureLabel_ = nullptr;
    }

    const bool debugging = TSPreferences::sharedInstance()->shouldDebugRemoteImageViews()
        && size.width > kMinimumOverlaySide && size.height > kMinimumOverlaySide;
    if (!debugging) {
        for (auto* view : { &debugAspectRatioView_ })
            if (*view) {
                (*view)->removeFromSuperview();
                *view = nullptr;
            }
        if (debugOverlayLabel_) {
            debugOverlayLabel_->removeFromSuperview();
            debugOverlayLabel_ = nullptr;
        }
        if (debugFeatureView_) {
            debugFeatureView_->removeFromSuperview();
            debugFeatureView_ = nullptr;
        }
        for (const auto& box : faceOverlayViews_)
            box->removeFromSuperview();
        faceOverlayViews_.clear();
        return;
    }

    if (loaded) {
        if (!debugAspectRatioView_) {
            debugAspectRatioView_ = platform::View::create();
            debugAspectRatioView_->setBackgroundColor(platform::Color::clear());
            debugAspectRatioView_->layer()->setBorderColor(platform::Color::rgb(0, 1, 0));
            debugAspectRatioView_->layer()->setBorderWidth(2);
            addSubview(debugAspectRatioView_);
        }
        debugAspectRatioView_->setFrame(TSRectScaledToFitRect(
            platform::Rect(platform::Point(), loaded->size()), bounds(), 1.0f, true, false));
        bringSubviewToFront(debugAspectRatioView_.get());
    } else if (debugAspectRatioView_) {
        debugAspectRatioView_->removeFromSuperview();
        debugAspectRatioView_ = nullptr;
    }

    const bool large = size.width > 250 && size.height > 80;
    QString text;
    // The loader's figures, where the picture (or the animation shown) carries them.
    platform::Value stats = loaded ? loaded->loadingStats() : platform::Value();
    if (!stats.isDictionary() && imageView_ && imageView_->animatedImage())
        stats = imageView_->animatedImage()->loadingStats();
    if (stats.isDictionary()) {
        text += QString::number(stats[kTSImageLoadingDataLengthKey].toInt64());
        const double wait = stats[kTSImageLoadingWaitDurationKey].toDouble();
        if (wait > 1)
            text += QStringLiteral(", wait=") + stringFromDebugDuration(wait);
        text += QStringLiteral(", load=")
            + stringFromDebugDuration(stats[kTSImageLoadingLoadDurationKey].toDouble());
        const double resize = stats[kTSImageLoadingResizeDurationKey].toDouble();
        if (resize > 1)
            text += QStringLiteral(", resize=") + stringFromDebugDuration(resize);
        text += QLatin1Char('\n');
    }
    if (loaded) {
        // The figure printed is drawn pixels per loaded pixel: a 320 x 240 picture in a 160 x 120
        // view at screen scale 2 gives 1.00x, and a value above 1 means the picture is stretched.
        const platform::Size drawn = scaledImageSizeForSize(loaded->size(), size, contentMode(), true);
        text += QStringLiteral("loadedSize={%1, %2} ").arg(loaded->size().width).arg(loaded->size().height);
        text += QStringLiteral("scale=%1x\n").arg(drawn.width / loaded->size().width, 0, 'f', 2);
    }
    if (large && remoteImage_)
        text += QStringLiteral("originalSize={%1, %2}\n")
                    .arg(remoteImage_->originalSize().width)
                    .arg(remoteImage_->originalSize().height);
    if (large && loaded)
        text += QStringLiteral("frameAspect=%1 imageAspect=%2\n")
                    .arg(TSSizeAspectRatio(size), 0, 'f', 2)
                    .arg(TSSizeAspectRatio(loaded->size()), 0, 'f', 2);
    if (large && remoteImage_ && !remoteImage_->hints().isEmpty())
        text += QStringLiteral("hints=%1\n").arg(remoteImage_->hints());
    // Each part above ends with a line break, so the last character goes; on an empty text chop()
    // does nothing.
    text.chop(1);
    if (!debugOverlayLabel_) {
        debugOverlayLabel_ = platform::Label::create();
        debugOverlayLabel_->setNumberOfLines(0);
        debugOverlayLabel_->setTextColor(platform::Color::white(1));
        debugOverlayLabel_->setBackgroundColor(platform::Color::white(0.1f, 1));
        addSubview(debugOverlayLabel_);
    }
    debugOverlayLabel_->setFont(platform::Font::systemFont(large ? 14 : 12));
    // Measuring is done only for new text. The bounds are set and not the frame, so the label
    // keeps its size while its centre is placed anew on each pass.
    if (debugOverlayLabel_->text() != text) {
        debugOverlayLabel_->setText(text);
        platform::Size fitted = debugOverlayLabel_->sizeThatFits(size);
        fitted.width += 10;
        debugOverlayLabel_->setBounds(platform::Rect(platform::Point(), fitted));
    }
    debugOverlayLabel_->setCenter(platform::Point(size.width / 2, size.height / 2));
    bringSubviewToFront(debugOverlayLabel_.get());

    for (const auto& box : faceOverlayViews_)
        box->removeFromSuperview();
    faceOverlayViews_.clear();
    if (remoteImage_ && remoteImage_->width() > 0 && imageView_) {
        const platform::Rect inner = imageView_->frame();
        // Face rectangles use the remote picture's own coordinates: shown 320 wide from a width of
        // 1280, the scale is 0.25 and a face at (400, 200) starts 100 to the right of and 50 below
        // the child's corner.
        const float scale = inner.size.width / static_cast<float>(remoteImage_->width());
        for (const platform::Rect& face : remoteImage_->faceRects()) {
            auto box = platform::View::create(
                platform::Rect(inner.origin.x + roundDownToPixelGrid(face.origin.x * scale),
                    inner.origin.y + roundDownToPixelGrid(face.origin.y * scale), face.size.width * scale,
                    face.size.height * scale));
            box->setBackgroundColor(platform::Color::clear());
            box->layer()->setBorderColor(platform::Color::rgb(1, 1, 0));
            box->layer()->setBorderWidth(2);
            addSubview(box);
            faceOverlayViews_.push_back(box);
        }
    }

    // The picture's feature outline and the places free for text over it, drawn by the internal
    // tools' feature view.
    const auto overlays = TSImageViewDebugOverlays::shared();
    if (!overlays || !remoteImage_ || remoteImage_->width() == 0 || !imageView_)
        return;
    if (!debugFeatureView_) {
        debugFeatureView_ = overlays->makeFeatureView(bounds());
        if (!debugFeatureView_)
            return;
        addSubview(debugFeatureView_);
    }
    debugFeatureView_->setFrame(bounds());
    const float scale = imageView_->frame().size.width / static_cast<float>(remoteImage_->width());
    // The visible area is converted to picture coordinates to ask for free text areas, and each
    // answer is converted back with the same scale.
    const platform::Rect inImage = imageFrameForRelativeFrame(bounds(), imageView_->frame(), scale);
    std::vector<platform::Rect> textRects;
    for (const platform::Rect& free : remoteImage_->fullBleedTextRectsForFrame(inImage, 0))
        textRects.push_back(frameForImageRelativeFrame(free, imageView_->frame(), scale, false));
    overlays->setFeatures(
        *debugFeatureView_, relativeBezierPathForAbsolutePoints(remoteImage_->featurePoints()), textRects);
    bringSubviewToFront(debugFeatureView_.get());
}
