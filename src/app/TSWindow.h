#pragma once

#include "platform/ui/Window.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {
class TapGestureRecognizer;
enum class GestureRecognizerState : std::int32_t;
} // namespace platform

// The application's one window. While it is the key window the program receives the remote-control
// commands (lock screen, headset, media keys) and hands them to the audio player; for internal
// testers it carries the three-finger tap that opens the debug screen.
class TSWindow : public platform::Window {
public:
    explicit TSWindow(const platform::Rect& frame);
    ~TSWindow() override;
    static std::shared_ptr<TSWindow> create(const platform::Rect& frame);
    QString className() const override { return QStringLiteral("TSWindow"); }

    // Makes the window key and begins receiving remote-control commands; resigning ends them.
    void becomeKeyWindow();
    void resignKeyWindow();

    void remoteControlReceived(const platform::Event& event) override;

    // Set at creation from the debug default "DebugShowLastTouch".
    bool showLastTouch() const { return showLastTouch_; }

    // A tap with three fingers calls `handler` with the recognizer's state; the recognizer cancels
    // the touches it takes from the views. Installed once; later calls replace the handler.
    void installDebugGesture(std::function<void(platform::GestureRecognizerState)> handler);
    const std::shared_ptr<platform::TapGestureRecognizer>& debugGestureRecognizer() const
    {
        return debugGesture_;
    }

private:
    bool showLastTouch_ = false;
    bool receivingRemoteControl_ = false;
    std::shared_ptr<platform::TapGestureRecognizer> debugGesture_;
    std::function<void(platform::GestureRecognizerState)> debugHandler_;
};
