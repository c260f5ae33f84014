#pragma once

#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

#include <memory>

namespace platform {
class Image;
}

// The field of a search bar; its touch area reaches past its edges by the hit outset.
class TSSearchTextField : public platform::TextField {
public:
    using platform::TextField::TextField;

    float hitOutset() const { return hitOutset_; }
    void setHitOutset(float outset) { hitOutset_ = outset; }
    bool pointInside(platform::Point point, const platform::Event* event) const override;

private:
    float hitOutset_ = 0;
};

// The search box: a stretchable background picture with a text field over it, inset from its round
// ends. Pages that open search elsewhere make themselves the field's delegate and refuse the
// editing. Main thread.
class TSSearchBar : public platform::View {
public:
    explicit TSSearchBar(const platform::Rect& frame = platform::Rect());
    ~TSSearchBar() override;

    const std::shared_ptr<TSSearchTextField>& searchTextField() const { return searchTextField_; }
    const std::shared_ptr<platform::Image>& stretchableBackgroundImage() const { return background_; }
    // Stretched between a left cap and a right cap of the same width; a bar laid out by its owner
    // takes the picture's height.
    void setStretchableBackgroundImage(std::shared_ptr<platform::Image> image);

    void layoutSubviews() override;
    void drawRect(platform::GraphicsContext& context, const platform::Rect& rect) override;

private:
    std::shared_ptr<TSSearchTextField> searchTextField_;
    std::shared_ptr<platform::Image> background_;
};
