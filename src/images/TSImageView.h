#pragma once

#include "platform/base/Error.h"
#include "platform/base/Object.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/URL.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/Path.h"
#include "platform/ui/View.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class ActivityIndicatorView;
class Label;
class Notification;
class Timer;
} // namespace platform

class TSAnimatedImage;
class TSAnimatedImageView;
class TSImageView;
class TSRemoteImage;

// Posted by an image view (the sender): a picture was put in (user info: the picture shown before,
// under TSImageViewOldLoadedImageKey, when there was one); it has finished appearing; its remote image
// failed with nothing shown.
inline const QString TSImageViewImageAppearingNotification
    = QStringLiteral("TSImageViewImageAppearingNotification");
inline const QString TSImageViewImageDidAppearNotification
    = QStringLiteral("TSImageViewImageDidAppearNotification");
inline const QString TSImageViewImageFailedToLoadNotification
    = QStringLiteral("TSImageViewImageFailedToLoadNotification");
inline const QString TSImageViewOldLoadedImageKey = QStringLiteral("TSImageViewOldLoadedImageKey");

// What an image view's owner may decide; every method is optional (nullopt: not answered).
class TSImageViewDelegate {
public:
    virtual ~TSImageViewDelegate() = default;
    // The picture to show instead of the one about to be shown; a null answer cancels showing.
    virtual std::optional<std::shared_ptr<platform::Object>> imageToShowForImage(
        TSImageView& /*view*/, const std::shared_ptr<platform::Object>& /*image*/)
    {
        return std::nullopt;
    }
    virtual void willShowImage(
        TSImageView& /*view*/, const std::shared_ptr<platform::Object>& /*image*/, bool /*animated*/)
    {
    }
    virtual void didShowImage(
        TSImageView& /*view*/, const std::shared_ptr<platform::Image>& /*image*/, bool /*animated*/)
    {
    }
    // How far a picture may be enlarged before a larger size class is asked for.
    virtual std::optional<float> maxScaleFactorForImageView(
        TSImageView& /*view*/, float /*suggestedScaleFactor*/)
    {
        return std::nullopt;
    }
    virtual std::optional<float> preferredCropCenterRatioForImage(TSImageView& /*view*/,
        const std::shared_ptr<platform::Object>& /*image*/,
        const std::shared_ptr<TSRemoteImage>& /*remoteImage*/, float /*existingRatio*/)
    {
        return std::nullopt;
    }
    // Yes keeps the crop ratio its owner set.
    virtual bool shouldPreventAutomaticCropCenterRatioUpdate(TSImageView& /*view*/) { return false; }
    // Yes for a dark loading background and a white spinner.
    virtual bool shouldUseDarkLoadingBackground(TSImageView& /*view*/) { return false; }
};

// The view that shows a picture: most often a remote image, asked of the image cache at the size
// class its own size needs (during layout only), but also a still or animated image handed to it.
// While a remote image loads it paints a loading background and, after 0.1 s, a spinner; when the
// picture arrives (by notification) it places it (cropped about the focal point, fitted, or pinned to
// the top, by content mode), fades it in, and announces it. Better copies that arrive later are
// swapped in by the rules of imageDidBecomeReady.
//
// Main thread only. Made with std::make_shared (create()).
class TSImageView : public platform::View {
public:
    static constexpr float kDefaultMaxScaleFactor = 1.25f;
    static constexpr double kSpinnerDelay = 0.1;
    static constexpr double kFadeDuration = 0.4;
    static constexpr double kNoFadeAge = 0.1;
    static constexpr float kParallaxMargin = 36;

    static std::shared_ptr<TSImageView> create(const platform::Rect& frame = platform::Rect());
    explicit TSImageView(const platform::Rect& frame = platform::Rect());
    ~TSImageView() override;

    std::weak_ptr<TSImageViewDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<TSImageViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // The picture source: a TSRemoteImage, a platform::Image or a TSAnimatedImage; null clears.
    std::shared_ptr<platform::Object> image() const;
    void setImage(const std::shared_ptr<platform::Object>& image);
    const std::shared_ptr<TSRemoteImage>& remoteImage() const { return remoteImage_; }
    void setRemoteImage(std::shared_ptr<TSRemoteImage> remoteImage);
    const std::shared_ptr<platform::Image>& staticImage() const { return staticImage_; }
    void setStaticImage(std::shared_ptr<platform::Image> image);
    const std::shared_ptr<TSAnimatedImage>& animatedImage() const { return animatedImage_; }
    void setAnimatedImage(std::shared_ptr<TSAnimatedImage> image);

    const std::shared_ptr<TSAnimatedImageView>& imageView();
    // What the inner view shows now (an animated image's current frame).
    std::shared_ptr<platform::Image> loadedImage() const;

    std::int32_t appearAnimation() const { return appearAnimation_; }
    void setAppearAnimation(std::int32_t animation) { appearAnimation_ = animation; }
    bool showsBackgroundView() const { return showsBackgroundView_; }
    void setShowsBackgroundView(bool shows) { showsBackgroundView_ = shows; }
    bool showsLoadingSpinny() const { return showsLoadingSpinny_; }
    void setShowsLoadingSpinny(bool shows);
    std::uint32_t activityIndicatorStyle() const { return activityIndicatorStyle_; }
    void setActivityIndicatorStyle(std::uint32_t style);
    bool allowPrimaryImageColorAsLoadingBackgroundColor() const { return allowPrimaryColorBackground_; }
    void setAllowPrimaryImageColorAsLoadingBackgroundColor(bool allow)
    {
        allowPrimaryColorBackground_ = allow;
    }
    bool showsDimOverlay() const { return showsDimOverlay_; }
    void setShowsDimOverlay(bool shows);
    // Tilt parallax needs the platform's motion effects, which this platform lacks: always off.
    bool useMotionParallax() const { return false; }
    void setUseMotionParallax(bool use);
    float cropCenterRatio() const { return cropCenterRatio_; }
    virtual void setCropCenterRatio(float ratio);
    float zoomFactor() const { return zoomFactor_; }
    virtual void setZoomFactor(float factor);
    std::uint32_t maxImageSize() const { return maxImageSize_; }
    void setMaxImageSize(std::uint32_t size) { maxImageSize_ = size; }
    bool shouldAvoidUpdatingToLargerImageSize() const { return avoidLarger_; }
    void setShouldAvoidUpdatingToLargerImageSize(bool avoid);
    // Pictures handed in as still images are run through these (in order) off the main thread.
    using ImageFilter
        = std::function<std::shared_ptr<platform::Image>(const std::shared_ptr<platform::Image>&)>;
    const std::vector<ImageFilter>& filtersToApply() const { return filtersToApply_; }
    void setFiltersToApply(std::vector<ImageFilter> filters) { filtersToApply_ = std::move(filters); }
    bool isBlurred() const { return blurred_; }
    void setBlurred(bool blurred) { blurred_ = blurred; }
    // Called once when the next picture has finished appearing.
    void setImageDidAppearBlock(std::function<void()> block) { imageDidAppearBlock_ = std::move(block); }
    bool isLightweight() const { return lightweight_; }
    void setLightweight(bool lightweight);
    float cornerRadius() const;
    void setCornerRadius(float radius);
    float aspectRatioDifference() const;

    // State, for owners and tests.
    bool imageHasAppearedCompletely() const { return imageHasAppearedCompletely_; }
    bool isLoadingRemoteImage() const;
    bool isShowingSpinnyView() const { return spinnyView_ != nullptr; }
    bool shouldShowSpinnyView() const;
    const std::shared_ptr<platform::ActivityIndicatorView>& spinnyView() const { return spinnyView_; }
    float spinnyProgress() const { return spinnyProgress_; }
    const platform::URL& failedImageURL() const { return failedImageURL_; }
    const platform::ErrorPtr& failedImageError() const { return failedImageError_; }
    platform::Color loadingBackgroundColor();
    bool shouldUseDarkLoadingBackground();
    const std::shared_ptr<platform::View>& dimOverlay() const { return dimOverlay_; }
    const std::shared_ptr<platform::View>& failureLabel() const { return failureLabel_; }
    // The debug overlay's label and feature view, while image views are being debugged.
    const std::shared_ptr<platform::Label>& debugOverlayLabel() const { return debugOverlayLabel_; }
    const std::shared_ptr<platform::View>& debugFeatureView() const { return debugFeatureView_; }

    // Size classes.
    std::uint32_t preferredImageSize() const;
    float maxScaleFactor() const;
    static std::uint32_t preferredImageSizeForDimension(float dimension);
    static std::uint32_t preferredImageSizeForSize(platform::Size imageSize, platform::Size viewSize,
        platform::ViewContentMode mode, float maxScaleFactor);
    static platform::Size scaledImageSizeForSize(platform::Size imageSize, platform::Size viewSize,
        platform::ViewContentMode mode, bool useScreenScale);

    // Framing.
    static float preferredCropCenterRatioForImageSize(platform::Size imageSize,
        const std::shared_ptr<TSRemoteImage>& remoteImage, const platform::Rect& rect);
    float preferredCropCenterRatioForImage(
        const std::shared_ptr<platform::Object>& image, const std::shared_ptr<TSRemoteImage>& remoteImage);
    void tryUpdateCropCenterRatioWithImage(
        const std::shared_ptr<platform::Object>& image, const std::shared_ptr<TSRemoteImage>& remoteImage);
    platform::Rect croppedImageViewFrameForImageWithSize(platform::Size size, float ratio) const;
    platform::Rect imageViewFrameForImage(const std::shared_ptr<platform::Object>& image) const;
    // Debug overlay conversions between pixels of the remote image and points of this view: the
    // scale turns pixels into points of the inner image view, whose frame offsets the result; flipped
    // frames are measured from the bottom.
    static platform::Rect frameForImageRelativeFrame(const platform::Rect& relativeFrame,
        const platform::Rect& imageViewFrame, float scale, bool shouldFlip);
    platform::Rect frameForImageRelativeFrame(const platform::Rect& relativeFrame, float scale, bool flipped);
    static platform::Rect imageFrameForRelativeFrame(
        const platform::Rect& frame, const platform::Rect& imageViewFrame, float scale);
    static platform::Point pointForImageRelativeFrame(
        platform::Point point, float scale, const platform::Rect& imageViewFrame);
    platform::Point pointForImageRelativeFrame(platform::Point point, float scale);
    // A closed path through the points (pixels of the remote image), in this view's coordinates.
    platform::Path relativeBezierPathForAbsolutePoints(const std::vector<platform::Point>& points);
    // Pixel-grid rounding of the main screen: half points above scale 1.5, else whole points.
    static float roundUpToPixelGrid(float value);
    static float roundDownToPixelGrid(float value);
    static float roundToPixelGrid(float value);

    // The cycle, public for subclasses and tests.
    void setNeedsImageUpdate();
    bool needsImageUpdate() const { return needsImageUpdate_; }
    virtual void willUpdateImage() { }
    void showImage(const std::shared_ptr<platform::Object>& image);
    void reallyShowImage(const std::shared_ptr<platform::Object>& image);
    void showSpinnyView();
    void hideSpinnyView();

    // View overrides.
    void setFrame(const platform::Rect& frame) override;
    void setBounds(const platform::Rect& bounds) override;
    void setTransform(const platform::AffineTransform& transform) override;
    // A change of content mode asks for a new picture size.
    void setContentMode(platform::ViewContentMode mode);
    void layoutSubviews() override;
    platform::Size sizeThatFits(platform::Size size) const override;
    platform::View* hitTest(platform::Point point, const platform::Event* event) override;

    QString className() const override { return QStringLiteral("TSImageView"); }

    // The pictures of device contacts, decoded once per process.
    // The most contact pictures kept decoded for all views at once.
    static constexpr qsizetype kAddressBookImageCacheLimit = 128;
    static void clearAddressBookImageCacheForTesting();
    static qsizetype addressBookImageCacheCountForTesting();

private:
    // Runs a change of frame or bounds, then asks for the picture or the layout that the change needs.
    void resize(const std::function<void()>& change);
    void updateImage();
    void imageDidBecomeReady(const platform::Notification& notification);
    void imageDidFailToLoad(const platform::Notification& notification);
    void imageDidFinishAppearing(const std::shared_ptr<platform::Image>& oldImage, bool animated);
    void resetForNewSource();
    void showProcessedImage(std::function<std::shared_ptr<platform::Image>()> work);
    void layoutDebugOverlayViews();
    void layoutDimOverlay();
    std::shared_ptr<platform::Image> addressBookImage();
    std::shared_ptr<TSImageView> sharedSelf();

    std::weak_ptr<TSImageViewDelegate> delegate_;
    std::shared_ptr<TSRemoteImage> remoteImage_;
    std::shared_ptr<platform::Image> staticImage_;
    std::shared_ptr<TSAnimatedImage> animatedImage_;
    std::shared_ptr<TSAnimatedImageView> imageView_;
    std::int32_t appearAnimation_ = 0;
    bool showsBackgroundView_ = true;
    bool showsLoadingSpinny_ = true;
    std::uint32_t activityIndicatorStyle_ = 1;
    bool allowPrimaryColorBackground_ = false;
    bool showsDimOverlay_ = false;
    float cropCenterRatio_ = 0.5f;
    float zoomFactor_ = 1.0f;
    std::uint32_t maxImageSize_ = 1024;
    bool avoidLarger_ = false;
    std::vector<ImageFilter> filtersToApply_;
    bool blurred_ = false;
    std::function<void()> imageDidAppearBlock_;
    bool lightweight_ = false;

    bool needsImageUpdate_ = false;
    bool imageHasAppearedCompletely_ = false;
    double creationTime_ = 0;
    std::shared_ptr<TSRemoteImage> displayedRemoteImage_;
    std::shared_ptr<platform::ActivityIndicatorView> spinnyView_;
    std::unique_ptr<platform::Timer> spinnyTimer_;
    float spinnyProgress_ = 0;
    platform::URL failedImageURL_;
    platform::ErrorPtr failedImageError_;
    std::shared_ptr<platform::View> dimOverlay_;
    std::shared_ptr<platform::View> failureLabel_;
    std::shared_ptr<platform::View> debugAspectRatioView_;
    std::shared_ptr<platform::Label> debugOverlayLabel_;
    std::vector<std::shared_ptr<platform::View>> faceOverlayViews_;
    std::shared_ptr<platform::View> debugFeatureView_;
    // Bumped by each new picture source, so that work started for an earlier one is dropped.
    std::uint64_t generation_ = 0;
    platform::ObservationToken didLoadToken_;
    platform::ObservationToken didFailToken_;
};
