/*
 * Declares the timeline page view that shows one picture both inside the page and full screen. One
 * object acts as delegate of its image view, of its zooming scroll view and of its gesture
 * recognizers, so loading, pinching, swiping and tapping all report back to it. Outside full
 * screen, the protected layout overrides place the subviews. In full screen the scroll view
 * callbacks run, and the last scale and transform are kept between calls. The subviews are held in
 * shared pointers that start empty.
 */
#pragma once

#include "images/TSImageView.h"
#include "phone/timeline/TSNanoTimelineMediaView.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ScrollViewDelegate.h"

#include <memory>

// Forward declarations are enough here, because the members are shared pointers and the getters
// return raw pointers. A source file that calls into these classes has to include their headers.
class TSLabel;
class TSPicture;
class TSSocialButtonView;
namespace platform {
class ImageView;
class ScrollView;
class TapGestureRecognizer;
} // namespace platform

// A picture on a timeline page: the picture between header and footer or under them, its caption
// (title, a short divider, the site in capitals) over a gradient, and full screen on a tap, where it
// is shown whole on black with the item's social buttons and can be pinched into (up to four times)
// and left by pinching it smaller, a vertical swipe or a two-finger tap.
class TSNanoTimelinePictureView : public TSNanoTimelineMediaView,
                                  public TSImageViewDelegate,
                                  public platform::ScrollViewDelegate,
                                  public platform::GestureRecognizerDelegate {
public:
    TSNanoTimelinePictureView();
    ~TSNanoTimelinePictureView() override;

    QString className() const override { return QStringLiteral("TSNanoTimelinePictureView"); }

    std::shared_ptr<TSPicture> picture() const;
    // Stores the flag and requests no layout, so a view already on screen changes when the flag is
    // next read.
    void setShouldHideTopGradient(bool hide) override { shouldHideTopGradient_ = hide; }

    bool canZoom() const override;
    bool shouldShowFullBleedImage() const override;
    bool shouldAvoidImageCrop() const override;
    bool shouldShowTitle() const;
    bool shouldShowTitleBelowImage() const;
    bool shouldShowGradientBackground() const;
    bool shouldShowSiteAttributionDividerLine() const;
    QString standaloneSiteAttributionString() const override;
    platform::Rect horizontalFullBleedContentFrame() const;
    platform::Rect mediaContentFrame() const override;
    float fullContentFrameBottomMargin() const override;
    // A compact view leaves the author text out of the footer; a full page leaves that choice to
    // the footer.
    bool shouldForceHideAuthorTextInFooter() const override { return isCompact(); }
    std::int32_t footerViewMaxNumberOfLines() const override;
    bool shouldShowFooterDividerLine() const override;
    bool shouldShowHeaderDividerLine() const override;
    // Refuses the high density layout whatever the rectangle, so a picture keeps its own layout in
    // small cells too.
    bool shouldUseHighDensityLayoutInRect(const platform::Rect&) const override { return false; }
    bool shouldShowDetailsForTapLocation(platform::Point location, platform::View* view) override;
    void setMarkedInappropriate(bool marked) override;
    void willBeginZooming(bool zoomingIn) override;
    void didFinishZooming(bool zoomedIn) override;

    // How many full-screen pictures asked for the device's rotation; never below zero.
    static int orientationObserverCount();

    // --- Full screen ---
    bool isScrollViewZoomed() const;
    bool shouldShowSocialButtonView() const;
    void unzoomImage();
    // A vertical swipe beyond 60 points at scale 1 leaves full screen.
    void trySwipeToUnzoom();
    void updateAccessoryViewsForScrollViewZoom();
    // These getters lend raw pointers while the shared pointer members keep ownership. Each
    // returns null as long as its member is empty, so callers have to check before use and should
    // not keep the pointer longer than the view.
    platform::ScrollView* imageScrollView() const { return imageScrollView_.get(); }
    TSSocialButtonView* socialButtonView() const { return socialButtonView_.get(); }
    platform::TapGestureRecognizer* twoFingerTapRecognizer() const { return twoFingerTapRecognizer_.get(); }

    // platform::ScrollViewDelegate.
    std::shared_ptr<platform::View> viewForZoomingInScrollView(platform::ScrollView& scrollView) override;
    void scrollViewWillBeginZooming(platform::ScrollView& scrollView, platform::View* view) override;
    void scrollViewDidZoom(platform::ScrollView& scrollView) override;
    void scrollViewDidEndZooming(
        platform::ScrollView& scrollView, platform::View* view, float scale) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool willDecelerate) override;
    // platform::GestureRecognizerDelegate.
    bool gestureRecognizerShouldBegin(platform::GestureRecognizer& recognizer) override;
    using platform::View::gestureRecognizerShouldBegin;
    // The using declaration just above keeps the overloads inherited from View callable; the
    // override declared here would otherwise hide them by name.
    bool shouldRecognizeSimultaneouslyWithGestureRecognizer(
        platform::GestureRecognizer& recognizer, platform::GestureRecognizer& other) override;

    // Lent on the same terms as the full-screen getters: null while the member is empty, and owned
    // by this view.
    TSImageView* pictureImageView() const { return pictureImageView_.get(); }
    TSLabel* titleLabel() const { return titleLabel_.get(); }
    TSLabel* siteAttributionLabel() const { return siteAttributionLabel_.get(); }
    platform::View* siteAttributionDividerLine() const { return siteAttributionDividerLine_.get(); }
    platform::View* imageContainerView() const { return imageContainerView_.get(); }
    platform::View* blackBackgroundView() const { return blackBackgroundView_.get(); }

    void willShowImage(
        TSImageView& view, const std::shared_ptr<platform::Object>& image, bool animated) override;
    void didShowImage(
        TSImageView& view, const std::shared_ptr<platform::Image>& image, bool animated) override;
    // Follows the full-bleed decision for the whole view; which image view asks makes no
    // difference.
    bool shouldUseDarkLoadingBackground(TSImageView&) override { return shouldShowFullBleedImage(); }

protected:
    void layoutAccessibleContentRegionView() override;
    void layoutMediaViews() override;

private:
    void applyFullBleedOverlayAlphas();
    void layoutZoomedScrollView(bool zoomed);
    void deferredDidBounceZoom();
    void restoreChromeAfterLeaving();

    bool shouldHideTopGradient_ = false;
    // Belongs to one view, whereas orientationObserverCount() is static and so shared by all
    // pictures.
    bool observingOrientation_ = false;
    std::shared_ptr<platform::View> imageContainerView_;
    std::shared_ptr<TSImageView> pictureImageView_;
    std::shared_ptr<platform::View> blackBackgroundView_;
    std::shared_ptr<platform::ImageView> gradientImageView_;
    std::shared_ptr<platform::ImageView> fullBleedTopGradientImageView_;
    std::shared_ptr<platform::ImageView> fullBleedBottomGradientImageView_;
    std::shared_ptr<TSLabel> titleLabel_;
    std::shared_ptr<TSLabel> siteAttributionLabel_;
    std::shared_ptr<platform::View> siteAttributionDividerLine_;
    std::shared_ptr<platform::ScrollView> imageScrollView_;
    std::shared_ptr<platform::TapGestureRecognizer> twoFingerTapRecognizer_;
    std::shared_ptr<TSSocialButtonView> socialButtonView_;
    // Starts at 1, the unzoomed scale, which is also the scale that trySwipeToUnzoom() requires.
    float lastZoomScale_ = 1;
    platform::AffineTransform lastImageViewTransform_;
    bool bounceClosePending_ = false;
};
