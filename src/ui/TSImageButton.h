#pragma once

#include "ui/TSButton.h"

class TSImageView;

// A button filled by an image — a remote image, a platform image or an animated image — with
// rounded corners and an optional dark dimming layer; its highlight overlay shows at once.
class TSImageButton : public TSButton {
public:
    explicit TSImageButton(const platform::Rect& frame = platform::Rect());
    TSImageButton(const platform::Rect& frame, std::shared_ptr<platform::Object> image);
    ~TSImageButton() override;

    const std::shared_ptr<platform::Object>& image() const { return image_; }
    void setImage(std::shared_ptr<platform::Object> image);
    using TSButton::setImage;
    virtual float imageCornerRadius() const { return imageCornerRadius_; }
    void setImageCornerRadius(float radius);
    float dimmingAlpha() const { return dimmingAlpha_; }
    void setDimmingAlpha(float alpha);
    const std::shared_ptr<TSImageView>& remoteImageView();
    platform::View* dimmingView() const { return dimmingView_.get(); }
    // Where the image sits inside the button; zero unless a subclass says otherwise.
    virtual platform::EdgeInsets imageEdgeInsets() const { return {}; }

    void setBackgroundColor(const platform::Color& color) override;
    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::Object> image_;
    float imageCornerRadius_ = 0;
    float dimmingAlpha_ = 0;
    std::shared_ptr<TSImageView> remoteImageView_;
    std::shared_ptr<platform::View> dimmingView_;
};

// An image button that keeps itself round.
class TSAvatarButton : public TSImageButton {
public:
    explicit TSAvatarButton(const platform::Rect& frame = platform::Rect());

    void setFrame(const platform::Rect& frame) override;
    void setBounds(const platform::Rect& bounds) override;
    void updateCornerRadius();
};
