#pragma once

#include "images/TSImageView.h"
#include "pad/items/TSMediaItemView.h"

#include <QtCore/QString>

#include <memory>

namespace platform {
class Label;
}
class TSPicture;

// The item view of a picture: one image filling its media frame, cropped from the top when it is
// tall; in the detail the image is fitted whole, with the picture's licence line under it, and the
// picture's source page is offered unless the source is itself an image file. Main thread.
// The media base places the image under the title block and shows the sharer strip over it.
class TSPictureView : public TSMediaItemView, public TSImageViewDelegate {
public:
    explicit TSPictureView(const platform::Rect& frame = platform::Rect());
    ~TSPictureView() override;
    // A picture is a media view whose full-bleed box draws no line under it.
    TSGridItemViewKinds gridItemViewKinds() const override
    {
        return TSGridItemViewKind::Picture | TSGridItemViewKind::Media;
    }
    static void registerItemViewClass();

    std::shared_ptr<TSPicture> picture() const;
    void setPicture(const std::shared_ptr<TSPicture>& picture);
    void setItem(const std::shared_ptr<TSItem>& item) override;
    QString attributionText() const;
    const std::shared_ptr<TSImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<platform::Label>& attributionLabel() const { return attributionLabel_; }

    // --- Media hooks -----------------------------------------------------------------------------

    float mediaAspectRatio() const override;
    TSImageView* gradientOverlayImageView() const override { return imageView_.get(); }
    void layoutMediaViewInFrame(const platform::Rect& frame) override;

    // --- Item view hooks -------------------------------------------------------------------------

    bool shouldAvoidImageCrop() const override;
    // Not for a picture of an album, which the album's own views attribute.
    bool shouldShowPrimarySourceView() const override;
    bool shouldShowCuratorButton() const override;
    QString title() const;
    bool shouldShowEmbeddedWebView() const override;
    // A tap on the licence line opens the picture's source page; one on the loaded image shows it
    // full screen, to be pinched.
    bool handleTapOnSubview(platform::View* subview, platform::Point location) override;
    void didFinishAnimatingLayout() override;
    platform::ViewContentMode imageViewContentMode() const;

    // --- The licence line ------------------------------------------------------------------------

    bool showAttribution() const;
    platform::Rect attributionFrame() const;
    void layoutAttribution();

    // --- As the image view's delegate ------------------------------------------------------------

    std::optional<float> maxScaleFactorForImageView(TSImageView& view, float suggestedScaleFactor) override;

private:
    std::shared_ptr<TSImageView> imageView_;
    std::shared_ptr<platform::Label> attributionLabel_;
};
