#pragma once

#include "platform/ui/View.h"

#include <functional>

// A view whose drawing is a block: after the platform's drawing the block draws in the bounds.
class TSStyledView : public platform::View {
public:
    using DrawRectBlock = std::function<void(platform::GraphicsContext& context, const platform::Rect& rect)>;

    explicit TSStyledView(const platform::Rect& frame = platform::Rect());

    const DrawRectBlock& drawRectBlock() const { return drawRectBlock_; }
    void setDrawRectBlock(DrawRectBlock block);

    void drawRect(platform::GraphicsContext& context, const platform::Rect& rect) override;

private:
    DrawRectBlock drawRectBlock_;
};
