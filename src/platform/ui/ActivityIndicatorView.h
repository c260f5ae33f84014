#pragma once

#include "platform/graphics/Color.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>

namespace platform {

class Timer;

// The platform's numbering: a large white spinner (37 points), a small white one and a small gray
// one (20 points).
enum class ActivityIndicatorViewStyle : std::int32_t { WhiteLarge = 0, White = 1, Gray = 2 };

// A spinner of twelve spokes whose brightest spoke steps round twelve times a second on the run
// loop while animating. Hidden while stopped unless hidesWhenStopped is off.
class ActivityIndicatorView : public View {
public:
    static std::shared_ptr<ActivityIndicatorView> create(
        ActivityIndicatorViewStyle style = ActivityIndicatorViewStyle::White);
    explicit ActivityIndicatorView(ActivityIndicatorViewStyle style = ActivityIndicatorViewStyle::White);
    ~ActivityIndicatorView() override;

    static constexpr int kSpokes = 12;

    ActivityIndicatorViewStyle style() const { return style_; }
    void setStyle(ActivityIndicatorViewStyle style);
    // The spokes' colour; the style's (white or gray) unless set.
    Color color() const;
    void setColor(std::optional<Color> color);
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool on);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    // The spoke drawn brightest now.
    int phase() const { return phase_; }

    Size sizeThatFits(Size size) const override;
    void drawRect(GraphicsContext& context, const Rect& rect) override;

private:
    Size styleSize() const;

    ActivityIndicatorViewStyle style_;
    std::optional<Color> color_;
    bool hidesWhenStopped_ = true;
    bool animating_ = false;
    int phase_ = 0;
    std::unique_ptr<Timer> timer_;
};

} // namespace platform
