#pragma once

#include "platform/graphics/Font.h"
#include "platform/ui/View.h"

namespace platform {
class ImageView;
class Label;
} // namespace platform

// The no-internet badge: icon and text, opaque on the page colour or translucent and dark.
class TSOfflineStatusView : public platform::View {
public:
    explicit TSOfflineStatusView(const platform::Rect& frame = platform::Rect());
    ~TSOfflineStatusView() override;

    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent);
    std::shared_ptr<platform::Image> offlineImage() const;
    static QString offlineText();
    static std::shared_ptr<const platform::Font> offlineTextFont();
    platform::ImageView* offlineImageView() const { return offlineImageView_.get(); }
    platform::Label* offlineLabel() const { return offlineLabel_.get(); }

    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;

private:
    bool translucent_ = false;
    std::shared_ptr<platform::ImageView> offlineImageView_;
    std::shared_ptr<platform::Label> offlineLabel_;
};
