#pragma once

#include "ui/TSButton.h"

#include <cstdint>

// The red price tag beside an item's small social buttons and in title views: the price as its
// title on a tag that points left (style 0) or right (any other style). Main thread.
class TSMiniShoppingButton : public TSButton {
public:
    explicit TSMiniShoppingButton(const platform::Rect& frame = platform::Rect());

    QString className() const override { return QStringLiteral("TSMiniShoppingButton"); }

    std::uint32_t style() const { return style_; }
    void setStyle(std::uint32_t style);
    // Restyles too: an opaque tag sits on the page colour. Called on the tag itself.
    void setOpaque(bool opaque);

    static float horizontalInnerMargin() { return 6; }
    void updateAppearance();

private:
    std::uint32_t style_ = 0;
};
