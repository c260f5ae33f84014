#pragma once

#include "platform/ui/ActivityIndicatorView.h"

// Either the platform's spinner (style 0) or a determinate progress pie in a ring (style 1) whose
// shown progress is eased and never starts from an empty circle.
class TSActivityIndicatorView : public platform::View {
public:
    explicit TSActivityIndicatorView(const platform::Rect& frame = platform::Rect());
    ~TSActivityIndicatorView() override;

    std::uint32_t style() const { return style_; }
    void setStyle(std::uint32_t style);
    float progress() const { return progress_; }
    void setProgress(float progress);
    platform::ActivityIndicatorViewStyle activityIndicatorViewStyle() const { return spinnerStyle_; }
    void setActivityIndicatorViewStyle(platform::ActivityIndicatorViewStyle style);
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool on);
    bool isAnimating() const { return animating_; }
    void setAnimating(bool animating);
    void startAnimating() { setAnimating(true); }
    void stopAnimating();
    float initialProgressToShow() const { return initialProgressToShow_; }
    float visualProgressToShowForActualProgress(float progress);
    platform::ActivityIndicatorView* activityIndicator() const { return activityIndicator_.get(); }
    // How many times the pie asked to be drawn again; lets tests see a skipped redraw.
    int displayRequests() const { return displayRequests_; }

    void setBackgroundColor(const platform::Color& color) override;
    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;
    void drawRect(platform::GraphicsContext& context, const platform::Rect& rect) override;

private:
    std::uint32_t style_ = 0;
    float progress_ = 0;
    platform::ActivityIndicatorViewStyle spinnerStyle_ = platform::ActivityIndicatorViewStyle::White;
    bool hidesWhenStopped_ = true;
    bool animating_ = false;
    float initialProgressToShow_ = 0;
    int displayRequests_ = 0;
    std::shared_ptr<platform::ActivityIndicatorView> activityIndicator_;
};
