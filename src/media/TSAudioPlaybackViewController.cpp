/*
 * Ties a popover's content to the shared audio player. The item-change notification reaches
 * setAudioItem, which stores the item and passes it to the playback view once loadView has built
 * one; until then the stored item waits for loadView.
 */
#include "media/TSAudioPlaybackViewController.h"

#include "foundation/TSColorPalette.h"
#include "items/TSAudioPlayerNotifications.h"
#include "media/TSAudioPlaybackView.h"
#include "media/TSAudioPlayer.h"
#include "model/TSAudio.h"
#include "platform/base/NotificationCenter.h"
#include "platform/layers/Layer.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageLogger.h"

TSAudioPlaybackViewController::TSAudioPlaybackViewController()
{
    setContentSizeForViewInPopover(platform::Size(contentWidth_, kContentHeight));
    itemToken_ = platform::NotificationCenter::defaultCenter().addObserver(
        kTSAudioPlayerPlaybackItemDidChangeNotification, {}, [this](const platform::Notification& n) {
            // The notification's sender is the new item; a sender that is not a TSAudio casts to
            // null and clears the stored item.
            setAudioItem(std::dynamic_pointer_cast<TSAudio>(n.sender()));
            if (audioPlaybackView_)
                audioPlaybackView_->layoutIfNeeded();
        });
}

TSAudioPlaybackViewController::~TSAudioPlaybackViewController() = default;

void TSAudioPlaybackViewController::setContentWidth(float width)
{
    contentWidth_ = width;
    // Changes only the size asked of the popover and the width a later loadView starts from.
    setContentSizeForViewInPopover(platform::Size(contentWidth_, kContentHeight));
}

void TSAudioPlaybackViewController::setAudioItem(const std::shared_ptr<TSAudio>& item)
{
    audioItem_ = item;
    if (audioPlaybackView_)
        audioPlaybackView_->setAudioItem(item);
}

void TSAudioPlaybackViewController::loadView()
{
    const platform::Rect frame(0, 0, contentWidth_, kContentHeight);
    auto root = platform::View::create(frame);
    root->setBackgroundColor(TSColorPalette::pageColor());
    root->layer()->setCornerRadius(4);
    root->setClipsToBounds(true);
    root->setAutoresizingMask(platform::AutoresizingFlexibleWidth);
    audioPlaybackView_ = std::make_shared<TSAudioPlaybackView>(frame);
    audioPlaybackView_->setBackgroundColor(TSColorPalette::pageColor());
    // An item set beforehand wins; otherwise the view opens on whatever the shared player holds,
    // which may be null.
    audioPlaybackView_->setAudioItem(audioItem_ ? audioItem_ : TSAudioPlayer::sharedPlayer()->audioItem());
    root->addSubview(audioPlaybackView_);
    setView(root);
}
