#pragma once

#include "platform/base/Value.h"
#include "platform/graphics/Color.h"
#include "ui/TSButton.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

namespace platform {
class Image;
class ImageView;
class Label;
} // namespace platform

// The selectable tile of one category in the first-launch grid: a colour or picture background, a
// title, a subtitle (while not selected) and a check-mark wash while selected. The grid toggles the
// control's selected state; every change lays the tile out again. Main thread.
class TSFirstLaunchCategoryButton : public TSButton {
public:
    explicit TSFirstLaunchCategoryButton(const platform::Rect& frame = platform::Rect());
    ~TSFirstLaunchCategoryButton() override;

    static float defaultWidth();
    static float defaultHeight();

    void setUnselectedImage(std::shared_ptr<platform::Image> image);
    void setSelectedImage(std::shared_ptr<platform::Image> image);
    void setUnselectedBackgroundColor(std::optional<platform::Color> color);
    void setSelectedBackgroundColor(std::optional<platform::Color> color);
    const QString& categoryTitle() const { return categoryTitle_; }
    void setCategoryTitle(const QString& title);
    const QString& categorySubtitle() const { return categorySubtitle_; }
    void setCategorySubtitle(const QString& subtitle);
    // The category the tile stands for, as the grid's host handed it in.
    const platform::Value& categoryDictionary() const { return categoryDictionary_; }
    void setCategoryDictionary(platform::Value dictionary) { categoryDictionary_ = std::move(dictionary); }

    platform::Label* titleLabel() const { return titleLabel_.get(); }
    platform::Label* subtitleLabel() const { return subtitleLabel_.get(); }
    platform::ImageView* checkMarkView() const { return checkMarkView_.get(); }
    platform::ImageView* categoryImageView() const { return categoryImageView_.get(); }

    void setSelected(bool selected) override;
    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;

private:
    bool isColoured() const;

    std::shared_ptr<platform::Image> unselectedImage_;
    std::shared_ptr<platform::Image> selectedImage_;
    std::optional<platform::Color> unselectedBackgroundColor_;
    std::optional<platform::Color> selectedBackgroundColor_;
    QString categoryTitle_;
    QString categorySubtitle_;
    platform::Value categoryDictionary_;
    std::shared_ptr<platform::ImageView> categoryImageView_;
    std::shared_ptr<platform::ImageView> checkMarkView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> subtitleLabel_;
};
