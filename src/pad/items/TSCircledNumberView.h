#pragma once

#include "platform/graphics/Font.h"
#include "ui/TSView.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class TSLabel;

namespace platform {
class ShapeLayer;
}

// The small lettered disc drawn on the item views of a page that has a page summary: the item's
// position on the page as a letter (1 "A", 2 "B", …), matching the letters of the summaries. Main
// thread.
class TSCircledNumberView : public TSView {
public:
    explicit TSCircledNumberView(const platform::Rect& frame = platform::Rect());
    ~TSCircledNumberView() override;

    static float circleRadius() { return 10; }
    static platform::Size preferredSize() { return platform::Size(2 * circleRadius(), 2 * circleRadius()); }
    static std::shared_ptr<const platform::Font> numberFont();
    // The letter of a page position: the character whose code is the number + 64.
    static QString displayedStringForNumber(std::int32_t number);

    std::int32_t number() const { return number_; }
    void setNumber(std::int32_t number);
    // 0 a white letter on the dark page colour, 1 a dark letter on a light translucent disc.
    std::uint32_t style() const { return style_; }
    void setStyle(std::uint32_t style);

    const std::shared_ptr<TSLabel>& numberLabel() const { return numberLabel_; }
    const std::shared_ptr<platform::ShapeLayer>& circleLayer() const { return circleLayer_; }

    platform::Size sizeThatFits(platform::Size) const override { return preferredSize(); }
    void layoutSubviews() override;
    void updateStyle();

private:
    std::int32_t number_ = 0;
    std::uint32_t style_ = 0;
    std::shared_ptr<TSLabel> numberLabel_;
    std::shared_ptr<platform::ShapeLayer> circleLayer_;
};
