/*
 * Declares the avatar view and the delegate that hears when its picture appears. The owner sets a
 * picture and a service, and layout turns them into one or two image views. The avatar is itself
 * the delegate of its picture view, which is how the report travels outwards.
 */
#pragma once

#include "images/TSImageView.h"
#include "ui/TSView.h"

class TSService;
class TSAvatarView;

// Told of the main picture only, not of the service icon.
class TSAvatarViewDelegate {
public:
    virtual ~TSAvatarViewDelegate() = default;
    virtual void avatarViewDidShowImage(
        TSAvatarView& view, const std::shared_ptr<platform::Image>& image, bool animated)
        = 0;
};

// A person's picture as a circle (the fallback author picture when there is none), with the small
// icon of the person's service overlapping its bottom-right corner.
class TSAvatarView : public TSView, public TSImageViewDelegate {
public:
    explicit TSAvatarView(const platform::Rect& frame = platform::Rect());
    ~TSAvatarView() override;

    const std::shared_ptr<platform::Object>& image() const { return image_; }
    void setImage(std::shared_ptr<platform::Object> image);
    const std::shared_ptr<TSService>& service() const { return service_; }
    // The icon is fetched from the service during layout.
    void setService(std::shared_ptr<TSService> service) { service_ = std::move(service); }
    bool isLightweight() const { return lightweight_; }
    void setLightweight(bool lightweight);
    bool forceOpaqueBackground() const { return forceOpaqueBackground_; }
    void setForceOpaqueBackground(bool on) { forceOpaqueBackground_ = on; }
    void setDelegate(std::weak_ptr<TSAvatarViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // Side of the square icon in points; layout uses it for both size and position.
    static float serviceImageWidth() { return 12; }
    std::shared_ptr<platform::Object> serviceImage() const;
    bool shouldShowServiceImageView() const { return serviceImage() != nullptr; }
    bool useOpaqueAsset() const;

    // Null until the first layout; the service icon's view stays null until a layout finds an icon
    // to show.
    const std::shared_ptr<TSImageView>& avatarImageView() const { return avatarImageView_; }
    const std::shared_ptr<TSImageView>& serviceImageView() const { return serviceImageView_; }

    void setBackgroundColor(const platform::Color& color) override;
    void layoutSubviews() override;
    void didShowImage(
        TSImageView& view, const std::shared_ptr<platform::Image>& image, bool animated) override;

private:
    std::shared_ptr<platform::Object> image_;
    std::shared_ptr<TSService> service_;
    bool lightweight_ = false;
    bool forceOpaqueBackground_ = false;
    // Weak, so the avatar does not keep its delegate alive; once that is gone, reports are
    // dropped.
    std::weak_ptr<TSAvatarViewDelegate> delegate_;
    std::shared_ptr<TSImageView> avatarImageView_;
    std::shared_ptr<TSImageView> serviceImageView_;
};
