#pragma once

#include "foundation/TSSnapshotHooks.h"
#include "images/TSImageView.h"
#include "platform/base/ConstructionKey.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Value.h"
#include "platform/graphics/Color.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/View.h"
#include "toc/TSCoverStoryCaption.h"
#include "toc/TSKenBurnsImageViewDelegate.h"

#include <cstdint>
#include <memory>
#include <vector>

class TSButton;
class TSCoverViewDelegate;
class TSFeed;
class TSFlipHintView;
class TSItem;
class TSKenBurnsImageView;
class TSRemoteImage;

namespace platform {
class Image;
class ImageView;
class Label;
class SwipeGestureRecognizer;
class TapGestureRecognizer;
} // namespace platform

// The first page of the tablet's page sequence: a full-bleed picture show of the cover stories.
// It keeps the stories of the cover-stories feed that may appear on the cover, shows their pictures
// one after another, each with a slow zoom or pan, with shading, the logotype and the flip tab; with
// no stories it shows the pictures shipped with the application, and with stories but no usable
// picture it shows text-only covers. A tap shows the flip hint the first time and turns the page
// afterwards. The owner sets the delegate, the first-launch flag and the feed, and drives the
// flip hooks. Main thread only; made with create().
class TSCoverView : public platform::View,
                    public TSImageViewDelegate,
                    public TSKenBurnsImageViewDelegate,
                    public platform::GestureRecognizerDelegate,
                    public TSSnapshotHooks {
    using Key = platform::ConstructionKey<TSCoverView>;

public:
    // One step of the show: a story's picture, a shipped cover (its dictionary) or, with neither,
    // a text-only cover.
    struct Entry {
        std::shared_ptr<TSRemoteImage> remoteImage;
        platform::Value defaultCover;
        bool isTextOnly() const { return !remoteImage && !defaultCover.isValid(); }
    };

    static constexpr double kNextEntryDelay = 0.3;
    static constexpr double kFadeDuration = 1.0;

    static std::shared_ptr<TSCoverView> create(const platform::Rect& frame = platform::Rect());
    TSCoverView(Key, const platform::Rect& frame);
    ~TSCoverView() override;

    std::shared_ptr<TSCoverViewDelegate> delegate() const { return coverDelegate_.lock(); }
    void setDelegate(std::weak_ptr<TSCoverViewDelegate> delegate) { coverDelegate_ = std::move(delegate); }
    bool showFirstLaunch() const { return showFirstLaunch_; }
    void setShowFirstLaunch(bool on) { showFirstLaunch_ = on; }
    const std::shared_ptr<TSFeed>& feed() const { return feed_; }
    void setFeed(const std::shared_ptr<TSFeed>& feed);

    const std::shared_ptr<TSItem>& displayedItem() const { return displayedItem_; }
    const std::vector<std::shared_ptr<TSItem>>& items() const { return items_; }
    const std::vector<Entry>& images() const { return images_; }
    const Entry& displayedEntry() const { return displayedEntry_; }
    bool hasDisplayedEntry() const { return hasDisplayedEntry_; }
    const platform::Color& primaryColor() const { return primaryColor_; }
    const std::shared_ptr<TSKenBurnsImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<platform::View>& snapshotContainerView() const { return snapshotContainerView_; }
    const std::shared_ptr<TSFlipHintView>& flipHintView() const { return flipHintView_; }
    bool shouldAnimateImage() const { return shouldAnimateImage_; }
    const TSCoverStoryCaption& caption() const { return caption_; }
    // The first-launch controls: the title, the hint and the sign-in button for an existing account.
    const std::shared_ptr<platform::Label>& firstLaunchTitle() const { return firstLaunchTitle_; }
    const std::shared_ptr<platform::Label>& flipHintLabel() const { return flipHintLabel_; }
    const std::shared_ptr<TSButton>& loginButton() const { return loginButton_; }

    static platform::Color randomPrimaryColor();
    static platform::Color tessaryDarkRedColor();
    // The process-wide place in the show, shared by every cover; for tests.
    static void resetSequenceForTesting();

    // The cover as a picture to share: without the share button and the animated flip tab.
    std::shared_ptr<platform::Image> captureImage();

    void updateItemsAndImages();
    void displayNextImage();

    // Owner hooks.
    void pauseKenBurnsAnimation();
    void resumeKenBurnsAnimation();
    void willShowActionSheetConfirmationAlertOrModalView();
    void didHideActionSheetConfirmationAlertOrModalView();
    void tryDisplayNextImageAfterDismissingActionSheet();
    void willBeginFlipping();
    void didEndFlippingOnTop(bool onTop);
    bool allowsPreloadedSnapshotView() const { return false; }
    // A snapshot renders the snapshot container (with the still flip tab, not the animated one),
    // as the picture stands on screen while it moves.
    std::shared_ptr<platform::Layer> ts_layerToSnapshot() override;

    void layoutSubviews() override;
    void didMoveToWindow() override;

    // TSImageViewDelegate
    bool shouldPreventAutomaticCropCenterRatioUpdate(TSImageView&) override { return true; }
    // TSKenBurnsImageViewDelegate
    void imageViewDidCompleteKenBurnsAnimation(TSKenBurnsImageView& view) override;
    void imageViewDidCancelKenBurnsAnimation(TSKenBurnsImageView& view) override;
    // GestureRecognizerDelegate
    bool shouldReceiveTouch(platform::GestureRecognizer& recognizer, const platform::Touch& touch) override;
    bool shouldRecognizeSimultaneouslyWithGestureRecognizer(
        platform::GestureRecognizer&, platform::GestureRecognizer&) override
    {
        return true;
    }

private:
    void observeNotifications();
    bool shouldDisplayItem(const std::shared_ptr<TSItem>& item) const;
    static bool shouldDisplayImageForItem(const std::shared_ptr<TSItem>& item);
    static std::shared_ptr<TSRemoteImage> remoteImageFromItem(const std::shared_ptr<TSItem>& item);
    void scheduleNextImage(double delay);
    void displayImage(const Entry& entry);
    void startAnimatingCoverImage(const platform::Notification& notification);
    void handleTap(platform::GestureRecognizer& recognizer);
    void handleSwipe(platform::GestureRecognizer& recognizer);
    void didEnterBackground();
    void willEnterForeground();
    void layoutShading();
    void layoutFlipHints();
    std::shared_ptr<platform::Image> textOnlyCoverBackgroundImage();

    void layoutCoverImageInfoViews();
    void layoutLoginViews();

    std::vector<Entry> images_;
    TSCoverStoryCaption caption_;
    std::shared_ptr<platform::Label> firstLaunchTitle_;
    std::shared_ptr<platform::Label> flipHintLabel_;
    std::shared_ptr<platform::View> loginGradientView_;
    std::shared_ptr<TSButton> loginButton_;
    std::shared_ptr<TSKenBurnsImageView> imageView_;
    std::shared_ptr<platform::Image> textOnlyCoverBackgroundImage_;
    std::shared_ptr<platform::ImageView> logoImageView_;
    std::shared_ptr<platform::ImageView> gradientTopImageView_;
    std::shared_ptr<platform::ImageView> gradientBottomImageView_;
    std::shared_ptr<TSFlipHintView> flipHintView_;
    std::shared_ptr<TSFlipHintView> nonAnimatedFlipHintView_;
    std::shared_ptr<platform::View> snapshotContainerView_;
    std::shared_ptr<platform::TapGestureRecognizer> tapRecognizer_;
    std::shared_ptr<platform::SwipeGestureRecognizer> swipeRecognizer_;
    bool shouldAnimateImage_ = true;
    bool shouldAnimateOnEnterForeground_ = false;
    bool hasShownTapFlipHint_ = false;
    bool hasShownSwipeFlipHint_ = false;
    bool isShowingActionSheetConfirmationAlertOrModalView_ = false;
    bool panFromLeft_ = false;
    float toCropCenter_ = 0;
    platform::Size lastLayoutSize_;
    bool showFirstLaunch_ = false;
    std::weak_ptr<TSCoverViewDelegate> coverDelegate_;
    std::shared_ptr<TSFeed> feed_;
    std::shared_ptr<TSItem> displayedItem_;
    std::vector<std::shared_ptr<TSItem>> items_;
    Entry displayedEntry_;
    bool hasDisplayedEntry_ = false;
    platform::Color primaryColor_;
    std::vector<platform::Value> staticImageDicts_;
    bool staticImageDictsLoaded_ = false;
    platform::ObservationToken feedObserver_;
    std::vector<platform::ObservationToken> observers_;
    std::vector<platform::ObservationToken> imageViewObservers_;
};
