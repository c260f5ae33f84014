#pragma once

#include "platform/base/ObservationToken.h"
#include "ui/TSSpinnerButton.h"

#include <cstdint>
#include <memory>
#include <vector>

class TSItem;

// The share button of a social button row: the service's share icon, a tap that sends
// shareButtonTapped: up the responder chain, and a spinner in place of the icon while a share of its
// item runs (only share requests move it). Main thread.
class TSShareButton : public TSSpinnerButton {
public:
    // The spinner notifications' user info key naming the social request's type; a share is 5.
    inline static const QString kSocialRequestTypeKey = QStringLiteral("socialRequestType");
    static constexpr std::int64_t kShareRequestType = 5;

    explicit TSShareButton(const platform::Rect& frame = platform::Rect());
    ~TSShareButton() override;

    const std::shared_ptr<TSItem>& item() const { return item_; }
    void setItem(const std::shared_ptr<TSItem>& item);
    std::uint32_t style() const { return style_; }
    void setStyle(std::uint32_t style);
    bool useOpaqueAsset() const { return useOpaqueAsset_; }
    void setUseOpaqueAsset(bool use) { useOpaqueAsset_ = use; }
    void setBackgroundColor(const platform::Color& color) override;
    bool shouldHandleNotification(const platform::Notification& notification) const override;

    static std::shared_ptr<platform::Image> imageForItem(const std::shared_ptr<TSItem>& item,
        bool highlighted, std::uint32_t style, const platform::Color& backgroundColor);
    void updateImage();

private:
    std::shared_ptr<TSItem> item_;
    std::uint32_t style_ = 0;
    bool useOpaqueAsset_ = false;
    std::vector<platform::ObservationToken> tokens_;
};
