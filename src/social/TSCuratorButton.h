#pragma once

#include "items/TSItemViewCollaborators.h"

#include <cstdint>
#include <memory>

// The flip-into-a-magazine button of a social button row and of an item view's corner; its tap sends
// showFlipToMagazineView: up the responder chain with the button, whose context is the item. The item
// view holds it as its curator button itself, with no adapter between: the item view sets the
// context, touch area and action of the very button that is tapped. Main thread.
class TSCuratorButton : public TSItemCuratorButton {
public:
    explicit TSCuratorButton(const platform::Rect& frame = platform::Rect());

    std::uint32_t style() const { return style_; }
    void setStyle(std::uint32_t style) override;
    bool useOpaqueAsset() const { return useOpaqueAsset_; }
    void setUseOpaqueAsset(bool use) { useOpaqueAsset_ = use; }
    void setBackgroundColor(const platform::Color& color) override;

    static std::shared_ptr<platform::Image> imageForStyle(
        std::uint32_t style, bool highlighted, const platform::Color& backgroundColor);
    void updateImage();
    // The flip button's first-run hint ("curatorButton").
    void tryShowHint();

private:
    std::uint32_t style_ = 0;
    bool useOpaqueAsset_ = false;
};
