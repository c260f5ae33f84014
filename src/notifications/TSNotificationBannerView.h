#pragma once

#include "ui/TSView.h"

#include <functional>
#include <memory>

class TSImageView;

namespace platform {
class Image;
class ImageView;
class Label;
} // namespace platform

// One in-app banner: a dark strip with the icon on the left, the text in white (two lines at most,
// cut with an ellipsis) and an optional dimmer second line. With a full-bleed image the picture
// fills the strip behind a shade and the text. A tap anywhere on it runs the tap block.
class TSNotificationBannerView : public TSView {
public:
    TSNotificationBannerView();
    ~TSNotificationBannerView() override;
    QString className() const override { return QStringLiteral("TSNotificationBannerView"); }

    static constexpr float kHeight = 64;
    static constexpr float kPadWidth = 540;
    static constexpr float kMargin = 12;
    static constexpr float kIconSize = 40;

    // Full width on a phone, a centred strip of kPadWidth on a tablet, at the top.
    static platform::Rect frameInParentBounds(const platform::Rect& bounds);

    void setNotification(const QString& text, const QString& detailText,
        const std::shared_ptr<platform::Image>& image, bool fullBleed);
    void setTapBlock(std::function<void()> block) { tapBlock_ = std::move(block); }
    void tap();

    platform::Label* textLabel() const { return textLabel_.get(); }
    platform::Label* detailLabel() const { return detailLabel_.get(); }
    platform::ImageView* iconView() const { return iconView_.get(); }
    platform::ImageView* fullBleedImageView() const { return fullBleedView_.get(); }

    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ImageView> fullBleedView_;
    std::shared_ptr<platform::View> shade_;
    std::shared_ptr<platform::ImageView> iconView_;
    std::shared_ptr<platform::Label> textLabel_;
    std::shared_ptr<platform::Label> detailLabel_;
    std::function<void()> tapBlock_;
};
