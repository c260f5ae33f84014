#pragma once

#include "platform/base/ObservationToken.h"
#include "ui/TSButton.h"

#include <cstdint>
#include <memory>
#include <vector>

class TSItem;

// The like button of a social button row: the item's service's own like icon, filled while the
// current user likes the item, and a tap that sends likeButtonTapped: or unlikeButtonTapped: up the
// responder chain to the root controller, which reads the item from the button's context. It redraws
// whenever the item is liked or unliked anywhere. Main thread.
class TSLikeButton : public TSButton {
public:
    explicit TSLikeButton(const platform::Rect& frame = platform::Rect());
    ~TSLikeButton() override;

    const std::shared_ptr<TSItem>& item() const { return item_; }
    void setItem(const std::shared_ptr<TSItem>& item);
    std::uint32_t style() const { return style_; }
    void setStyle(std::uint32_t style);
    bool useOpaqueAsset() const { return useOpaqueAsset_; }
    void setUseOpaqueAsset(bool use);
    void setBackgroundColor(const platform::Color& color) override;

    // The service's like mask of the item tinted for the state; null without an item or a mask.
    static std::shared_ptr<platform::Image> imageForItem(const std::shared_ptr<TSItem>& item,
        bool highlighted, bool selected, std::uint32_t style, const platform::Color& backgroundColor);
    bool isLiked() const;
    void updateImage();

private:
    std::shared_ptr<TSItem> item_;
    std::uint32_t style_ = 0;
    bool useOpaqueAsset_ = false;
    std::vector<platform::ObservationToken> tokens_;
};
