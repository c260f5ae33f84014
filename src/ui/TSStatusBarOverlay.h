#pragma once

#include "platform/ui/Window.h"

namespace platform {
class Label;
class TapGestureRecognizer;
class GestureRecognizer;
} // namespace platform

class TSStatusBarOverlay;

class TSStatusBarOverlayDelegate {
public:
    virtual ~TSStatusBarOverlayDelegate() = default;
    virtual void statusBarOverlayTapped(TSStatusBarOverlay& overlay) = 0;
};

// A tappable coloured strip of its own at the status bar's level and frame, carrying one line of
// text; it shows and hides by fading, and stays as long as its owner wants. Made with create().
class TSStatusBarOverlay : public platform::Window {
public:
    static std::shared_ptr<TSStatusBarOverlay> create();
    explicit TSStatusBarOverlay(const platform::Rect& frame = platform::Rect());
    ~TSStatusBarOverlay() override;

    const QString& title() const { return title_; }
    void setTitle(const QString& title);
    void setOverlayDelegate(std::weak_ptr<TSStatusBarOverlayDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    platform::Label* titleLabel() const { return titleLabel_.get(); }
    platform::TapGestureRecognizer* tapGestureRecognizer() const { return tap_.get(); }

    void showOverlay(bool animated, std::function<void()> completion = {});
    void hideOverlay(bool animated, std::function<void()> completion = {});
    void handleTapGesture(platform::GestureRecognizer& recognizer);

    // The strip has no controller of its own: it answers the key window's, so that what asks a
    // window for its controller (orientation, presenting) finds the screen below.
    std::shared_ptr<platform::ViewController> rootViewController() const override;
    void layoutSubviews() override;

private:
    void fade(float alpha, bool animated, std::function<void()> completion);

    QString title_;
    std::weak_ptr<TSStatusBarOverlayDelegate> delegate_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::TapGestureRecognizer> tap_;
};
