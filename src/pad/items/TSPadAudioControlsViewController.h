#pragma once

#include "platform/ui/ViewController.h"

#include <memory>

class TSRemoteAudioPlayer;
namespace platform {
class Button;
}

// The controls of the shared audio player in the page footer's popover: back, play or pause, and
// forward, each a call on the player with the reason "controls". Main thread.
class TSPadAudioControlsViewController : public platform::ViewController {
public:
    static constexpr float kButtonWidth = 72;
    static constexpr float kHeight = 56;
    static inline const QString kReason = QStringLiteral("controls");

    explicit TSPadAudioControlsViewController(std::shared_ptr<TSRemoteAudioPlayer> player);
    QString className() const override { return QStringLiteral("TSPadAudioControlsViewController"); }

    const std::shared_ptr<platform::Button>& backButton() const { return backButton_; }
    const std::shared_ptr<platform::Button>& playPauseButton() const { return playPauseButton_; }
    const std::shared_ptr<platform::Button>& forwardButton() const { return forwardButton_; }

    void loadView() override;

private:
    void updatePlayPauseTitle();

    std::shared_ptr<TSRemoteAudioPlayer> player_;
    std::shared_ptr<platform::Button> backButton_;
    std::shared_ptr<platform::Button> playPauseButton_;
    std::shared_ptr<platform::Button> forwardButton_;
};
