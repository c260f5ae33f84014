#pragma once

#include "pad/items/TSEmbeddedWebItemView.h"
#include "platform/base/InstalledSlot.h"
#include "platform/base/ObservationToken.h"

#include <functional>
#include <memory>

class TSImageView;

namespace platform {
class Image;
class ImageView;
class Notification;
} // namespace platform

// The base of the item views whose content is one piece of media (picture, video). It computes the
// frame in which the subclass places its image or video, by the media's aspect ratio and leaving
// room for the title, an embedded web view and the sharer strip; shows the sharer strip (avatar,
// name, date, mini flip button) below the media or over its bottom edge on a dark gradient, the
// strip coming with the image and never before it; places the large flip button where there is no
// strip and picks its style by the brightness behind it. It draws no media itself: subclasses
// answer gradientOverlayImageView, mediaAspectRatio and layoutMediaViewInFrame. In the detail a
// subclass may show a web page below the media (a picture's source, a video's site): the embedded
// web view of the base, placed under the media frame. Main thread.
class TSMediaItemView : public TSEmbeddedWebItemView {
public:
    explicit TSMediaItemView(const platform::Rect& frame = platform::Rect());
    ~TSMediaItemView() override;
    // The page may hide the sharer strip of its media views.
    TSGridItemViewKinds gridItemViewKinds() const override { return TSGridItemViewKind::Media; }

    // The sharer strip, which its own view class makes for this view (zero frame, the view's feed
    // and item, this view answering its questions, its title inline), and how it is told that it
    // lies over an image. Until one is installed media views show no strip.
    struct PrimarySourceStrip {
        std::function<std::shared_ptr<platform::View>(TSMediaItemView&)> make;
        std::function<void(platform::View&, bool translucent)> setTranslucent;
        explicit operator bool() const { return bool(make); }
    };
    static void setPrimarySourceStrip(PrimarySourceStrip strip);

    static constexpr float kGradientReachAbove = 100;
    static constexpr float kFullBleedGradientReachAbove = 150;

    // --- Hooks of the subclasses ---
    // The image view that shows the media's image; none here.
    virtual TSImageView* gradientOverlayImageView() const { return nullptr; }
    // Width over height of the media.
    virtual float mediaAspectRatio() const { return 1; }
    virtual void layoutMediaViewInFrame(const platform::Rect&) { }

    // --- The sharer strip's questions ---
    bool shouldShowAuthorForPrimarySourceView() const { return showsPrimarySourceAuthor(); }
    bool shouldShowDateForPrimarySourceView() const;
    bool shouldShowPickButtonForPrimarySourceView() const { return true; }

    bool forceHidePrimarySource() const { return forceHidePrimarySource_; }
    void setForceHidePrimarySource(bool hide) override { forceHidePrimarySource_ = hide; }
    bool isLightColoredImageBehindFlipButton() const { return lightColoredImageBehindFlipButton_; }
    void setLightColoredImageBehindFlipButton(bool light) { lightColoredImageBehindFlipButton_ = light; }

    std::shared_ptr<TSRemoteImage> fullBleedImage() const override;
    bool shouldLayoutFullBleedToTopAndBottomWithFrame(const platform::Rect& frame) override;
    virtual bool shouldShowPrimarySourceView() const;
    // An image shown uncropped gets the strip below it; a cropped one gets it laid over.
    bool shouldOverlayPrimarySourceOnImage() const { return !shouldAvoidImageCrop(); }
    bool showGradientView() const
    {
        return shouldShowPrimarySourceView() && shouldOverlayPrimarySourceOnImage();
    }
    // Made the first time the strip is to be shown, then kept.
    platform::View* primarySourceView();
    platform::View* existingPrimarySourceView() const { return primarySourceView_.get(); }
    platform::ImageView* darkGradientView() const { return darkGradientView_.get(); }

    platform::Rect mediaContentFrame();
    void layoutContentViews() override;
    void layoutPrimarySourceView();
    // After an animated layout of the page, the strip settles in a short animation.
    void didFinishAnimatingMediaLayout();
    void didFinishAnimatingLayout() override;

    int topStoriesDisplayStyle() const override { return 0; }
    platform::Point topStoryViewOrigin() const override;
    // The large flip button shows only where the strip, which carries a mini one, does not.
    bool shouldShowCuratorButtonForMedia(bool baseAnswer) const
    {
        return baseAnswer && forceHidePrimarySource_;
    }
    bool shouldTemporarilyHideCuratorButtonForMedia(bool buttonShown) const;
    platform::Point curatorButtonOriginForButtonSize(platform::Size button) const;
    bool shouldShowCuratorButton() const override
    {
        return shouldShowCuratorButtonForMedia(TSItemView::shouldShowCuratorButton());
    }
    // Invisible until the media's picture is there to pick the button's style against.
    bool shouldTemporarilyHideCuratorButton() const override
    {
        return shouldTemporarilyHideCuratorButtonForMedia(shouldShowCuratorButton());
    }
    platform::Point curatorButtonOrigin() const override;
    std::uint32_t curatorButtonStyle() const override { return lightColoredImageBehindFlipButton_ ? 0 : 1; }
    float unfocusedWebViewOriginYForMedia(float baseValue);
    // The page sits below the media, not below the title.
    float unfocusedWebViewOriginY() const override;
    // The title block shows in the detail only, as for every item view but pages of text.
    bool shouldShowTitle() const override { return TSItemView::shouldShowTitle(); }
    float titleViewBottom() const override;
    // The subclasses call it when their image view has shown an image: measures the brightness under
    // the flip button's frame so that the button takes the matching style at the next layout.
    void imageViewDidShowImage(const platform::Rect& curatorButtonFrame);
    QString primarySourceAccessibilityLabel() const;

protected:
    // The title block's height above the media (0 while the title does not show), and whether an
    // embedded web view sits below the media.
    virtual float titleHeightAboveMedia() const;
    virtual bool embedsWebViewBelowMedia() const { return shouldShowEmbeddedWebView(); }
    // Whether a layout animation of the page is running.
    virtual bool isAnimatingMediaLayout() const { return isAnimatingLayout(); }

private:
    void imageViewWillShowImage(const platform::Notification& notification);

    std::shared_ptr<platform::View> primarySourceView_;
    std::shared_ptr<platform::ImageView> darkGradientView_;
    // Read once: the shade comes and goes with the strip, and a picture read again is a new picture
    // to the compositor, filtered to the page's size anew.
    std::shared_ptr<platform::Image> darkGradientImage_;
    bool forceHidePrimarySource_ = false;
    bool lightColoredImageBehindFlipButton_ = false;
    platform::ObservationToken imageAppearingToken_;
};
