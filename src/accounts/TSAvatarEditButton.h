#pragma once

#include "ui/TSImageButton.h"

namespace platform {
class ImageView;
}

// The round profile picture of the profile form, under a dark veil with a pencil over its middle:
// tapping it offers another picture. Main thread.
class TSAvatarEditButton : public TSAvatarButton {
public:
    explicit TSAvatarEditButton(const platform::Rect& frame = platform::Rect());
    QString className() const override { return QStringLiteral("TSAvatarEditButton"); }

    const std::shared_ptr<platform::ImageView>& editImageView() const { return editImageView_; }
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ImageView> editImageView_;
};
