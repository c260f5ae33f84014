#pragma once

#include "platform/base/ObservationToken.h"
#include "ui/TSCustomNavViewController.h"

#include <memory>

class TSAudio;
class TSAudioPlaybackView;

// The phone's audio controls in the timeline's drawer, in the dark style (the host sets it after
// loading); they follow the player from item to item.
class TSNanoAudioPlaybackViewController : public TSCustomNavViewController {
public:
    TSNanoAudioPlaybackViewController();
    ~TSNanoAudioPlaybackViewController() override;
    QString className() const override { return QStringLiteral("TSNanoAudioPlaybackViewController"); }

    // The drawer's height.
    static constexpr float kDrawerHeight = 366;

    const std::shared_ptr<TSAudio>& audioItem() const { return audioItem_; }
    void setAudioItem(const std::shared_ptr<TSAudio>& item);
    const std::shared_ptr<TSAudioPlaybackView>& audioPlaybackView() const { return audioPlaybackView_; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    std::shared_ptr<TSAudio> audioItem_;
    std::shared_ptr<TSAudioPlaybackView> audioPlaybackView_;
    platform::ObservationToken itemToken_;
};
