#pragma once

#include "toc/TSTOCButton.h"

namespace platform {
class Font;
}

// The last tile of a table-of-contents page: the add-section tile, or the overflow tile that names
// how many sections do not fit. Its page sets the title; the title and the disclosure arrow stay
// centred as one group, 6 points apart.
class TSTOCAddSectionButton : public TSTOCButton {
public:
    static constexpr float kTitleImageGap = 6;

    explicit TSTOCAddSectionButton(const platform::Rect& frame = platform::Rect());
    ~TSTOCAddSectionButton() override;

    static std::shared_ptr<platform::Font> defaultFont();

    platform::Rect contentRectForBounds(const platform::Rect& bounds) const override;
};
