/*
 * Keeps one playback view on the shared player's current item. The item comes from the player when
 * the view loads, and from a notification at each change after construction; a change that arrives
 * before the view exists is stored only.
 */
#include "media/TSNanoAudioPlaybackViewController.h"

#include "items/TSAudioPlayerNotifications.h"
#include "media/TSAudioPlaybackView.h"
#include "media/TSAudioPlayer.h"
#include "model/TSAudio.h"
#include "platform/base/NotificationCenter.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageLogger.h"

TSNanoAudioPlaybackViewController::TSNanoAudioPlaybackViewController()
{
    // The lambda captures this, so the observation must not outlive the controller; its token is a
    // member.
    itemToken_ = platform::NotificationCenter::defaultCenter().addObserver(
        kTSAudioPlayerPlaybackItemDidChangeNotification, {}, [this](const platform::Notification& n) {
            // The notification's sender is the new item; a missing sender, or one of another
            // class, becomes null.
            setAudioItem(std::dynamic_pointer_cast<TSAudio>(n.sender()));
            if (audioPlaybackView_)
                audioPlaybackView_->layoutIfNeeded();
        });
}

TSNanoAudioPlaybackViewController::~TSNanoAudioPlaybackViewController() = default;

void TSNanoAudioPlaybackViewController::setAudioItem(const std::shared_ptr<TSAudio>& item)
{
    // Compares pointers, so a second object for the same audio still counts as a change.
    if (item == audioItem_)
        return;
    audioItem_ = item;
    if (audioPlaybackView_)
        audioPlaybackView_->setAudioItem(item);
}

void TSNanoAudioPlaybackViewController::viewDidLoad()
{
    TSCustomNavViewController::viewDidLoad();
    const auto content = contentView();
    audioPlaybackView_ = std::make_shared<TSAudioPlaybackView>(content->bounds());
    audioPlaybackView_->setAutoresizingMask(
        platform::AutoresizingFlexibleHeight | platform::AutoresizingFlexibleWidth);
    // Assigned directly, because setAudioItem would return early for an unchanged item and leave
    // the new view empty.
    audioItem_ = TSAudioPlayer::sharedPlayer()->audioItem();
    audioPlaybackView_->setAudioItem(audioItem_);
    content->addSubview(audioPlaybackView_);
}

void TSNanoAudioPlaybackViewController::viewDidAppear(bool animated)
{
    TSCustomNavViewController::viewDidAppear(animated);
    if (auto logger = TSUsageLogger::sharedLogger())
        logger->tryAddUsageEvent(
            TSUsageFactoryV1::genericEventWithIdentifier(QStringLiteral("Audio ControlsUsed")));
}
