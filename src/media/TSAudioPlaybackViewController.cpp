#include "media/TSAudioPlaybackViewController.h"

#include "foundation/TSColorPalette.h"
#include "media/TSAudioPlaybackView.h"
#include "media/TSAudioPlayer.h"
#include "media/TSAudioPlayerNotifications.h"
#include "model/TSAudio.h"
#include "platform/base/NotificationCenter.h"
#include "platform/layers/Layer.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageLogger.h"

namespace {

platform::ObservationToken followPlayerItem(std::function<void(const std::shared_ptr<TSAudio>&)> follow)
{
    return platform::NotificationCenter::defaultCenter().addObserver(
        kTSAudioPlayerPlaybackItemDidChangeNotification, {},
        [follow = std::move(follow)](
            const platform::Notification& n) { follow(std::dynamic_pointer_cast<TSAudio>(n.sender())); });
}

} // namespace

TSAudioPlaybackViewController::TSAudioPlaybackViewController()
{
    setContentSizeForViewInPopover(platform::Size(contentWidth_, kContentHeight));
    itemToken_ = followPlayerItem([this](const std::shared_ptr<TSAudio>& item) {
        setAudioItem(item);
        if (audioPlaybackView_)
            audioPlaybackView_->layoutIfNeeded();
    });
}

TSAudioPlaybackViewController::~TSAudioPlaybackViewController() = default;

void TSAudioPlaybackViewController::setContentWidth(float width)
{
    contentWidth_ = width;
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
    audioPlaybackView_->setAudioItem(audioItem_ ? audioItem_ : TSAudioPlayer::sharedPlayer()->audioItem());
    root->addSubview(audioPlaybackView_);
    setView(root);
}

TSNanoAudioPlaybackViewController::TSNanoAudioPlaybackViewController()
{
    itemToken_ = followPlayerItem([this](const std::shared_ptr<TSAudio>& item) {
        setAudioItem(item);
        if (audioPlaybackView_)
            audioPlaybackView_->layoutIfNeeded();
    });
}

TSNanoAudioPlaybackViewController::~TSNanoAudioPlaybackViewController() = default;

void TSNanoAudioPlaybackViewController::setAudioItem(const std::shared_ptr<TSAudio>& item)
{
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
