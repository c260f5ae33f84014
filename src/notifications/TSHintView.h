#pragma once

#include "ui/TSView.h"

#include <functional>
#include <memory>

class TSHint;

namespace platform {
class Label;
}

// The balloon of a first-run hint: a dark rounded box with the hint's title and subtitle and a small
// arrow pointing at the view it explains. It takes the touches that land on it (a tap closes it)
// and no others: the screen under and around it goes on working while it is up.
class TSHintView : public TSView {
public:
    TSHintView();
    ~TSHintView() override;
    QString className() const override { return QStringLiteral("TSHintView"); }

    static constexpr float kWidth = 260;
    static constexpr float kPadding = 12;
    static constexpr float kArrowHeight = 10;
    static constexpr float kArrowWidth = 20;
    static constexpr float kScreenMargin = 8;

    void setHint(const std::shared_ptr<TSHint>& hint);
    const std::shared_ptr<TSHint>& hint() const { return hint_; }
    void setTapBlock(std::function<void()> block) { tapBlock_ = std::move(block); }
    void tap();

    // Places the balloon in a host of the given bounds so that its arrow's tip is at the point:
    // below the point when there is room, else above; kept inside the host.
    void placePointingAt(platform::Point tip, const platform::Rect& hostBounds);
    bool pointsUp() const { return pointsUp_; }
    float arrowX() const { return arrowX_; }

    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;
    void drawRect(platform::GraphicsContext& context, const platform::Rect& rect) override;

private:
    std::shared_ptr<TSHint> hint_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> subtitleLabel_;
    std::function<void()> tapBlock_;
    bool pointsUp_ = true;
    float arrowX_ = kWidth / 2;
};
