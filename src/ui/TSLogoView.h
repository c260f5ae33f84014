#pragma once

#include "platform/ui/View.h"

// The product's square logo mark: a mosaic of 5 × 5 coloured squares (subviews tagged 42 to 66),
// laid out again only when the size changes.
class TSLogoView : public platform::View {
public:
    explicit TSLogoView(const platform::Rect& frame = platform::Rect());

    platform::Size lastSize() const { return lastSize_; }
    void setLastSize(platform::Size size) { lastSize_ = size; }

    void layoutSubviews() override;

    static constexpr std::int32_t kFirstCellTag = 42;

private:
    platform::Size lastSize_;
};
