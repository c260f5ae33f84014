#pragma once

#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class Window;

// The backdrop of an alert or action sheet: a window of its own at the alert level that covers the
// screen, turned with the interface, dimmed, holding one panel. It swallows every touch outside the
// panel (reporting taps there), so that nothing under it can be touched while it shows. Fades in
// and out over kFadeDuration. A backdrop shown over another hides it (one alert shows at a time, the
// newest) and shows it again when it goes.
class ModalDimmingView : public View {
public:
    explicit ModalDimmingView(std::shared_ptr<View> panel);
    ~ModalDimmingView() override;

    static constexpr double kFadeDuration = 0.2;

    // Places the panel in the dimming view's bounds at each layout.
    void setPlacement(std::function<Rect(const Rect& bounds, const View& panel)> placement);
    // Called for a tap on the dimmed area.
    void setTapOutside(std::function<void()> tapOutside) { tapOutside_ = std::move(tapOutside); }

    // Puts the backdrop on the screen in its own window, fading in; completion after the fade.
    void present(bool animated, std::function<void()> completion);
    // Fades out and takes the window away; completion after it has gone.
    void dismiss(bool animated, std::function<void()> completion);
    // The window while the backdrop is on the screen (the application's list of windows holds it).
    std::shared_ptr<Window> window() const { return window_.lock(); }
    const std::shared_ptr<View>& panel() const { return panel_; }

    void layoutSubviews() override;
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;

private:
    std::shared_ptr<View> panel_;
    std::weak_ptr<Window> window_;
    std::vector<std::weak_ptr<Window>> covered_;
    std::function<Rect(const Rect&, const View&)> placement_;
    std::function<void()> tapOutside_;
};

} // namespace platform
