/*
 * Declares the controller that keeps one playback view in step with the shared player's current
 * item.
 */
#pragma once

#include "platform/base/ObservationToken.h"
#include "ui/TSCustomNavViewController.h"
#include "ui/TSViewController.h"

#include <memory>

class TSAudio;
class TSAudioPlaybackView;

// The tablet's audio controls in a popover, 380 × 310, in the light style; they follow the player
// from item to item. Main thread.
class TSAudioPlaybackViewController : public TSViewController {
public:
    TSAudioPlaybackViewController();
    ~TSAudioPlaybackViewController() override;
    QString className() const override { return QStringLiteral("TSAudioPlaybackViewController"); }

    static constexpr float kContentWidth = 380;
    static constexpr float kContentHeight = 310;

    const std::shared_ptr<TSAudio>& audioItem() const { return audioItem_; }
    void setAudioItem(const std::shared_ptr<TSAudio>& item);
    float contentWidth() const { return contentWidth_; }
    void setContentWidth(float width);
    // Null until loadView has run.
    const std::shared_ptr<TSAudioPlaybackView>& audioPlaybackView() const { return audioPlaybackView_; }

    void loadView() override;

private:
    std::shared_ptr<TSAudio> audioItem_;
    float contentWidth_ = kContentWidth;
    std::shared_ptr<TSAudioPlaybackView> audioPlaybackView_;
    // The observer behind this token captures this, so the token must not outlive the controller.
    // Declared last, it is destroyed before the other members, which the observer uses.
    platform::ObservationToken itemToken_;
};
