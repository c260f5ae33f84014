#include "media/TSMediaParts.h"

#include "media/TSAudioPlaybackButton.h"
#include "media/TSAudioPlaybackViewController.h"
#include "media/TSAudioPlayer.h"
#include "media/TSAudioRemoteControls.h"
#include "media/TSWebAccountCookies.h"
#include "model/TSAudio.h"
#include "pad/items/TSAudioView.h"
#include "pad/items/TSGridPopoverContents.h"
#include "toc/TSTOCPageServices.h"

namespace {

// The page footer's popover: the full audio controls while the player has an item.
class TSMediaGridAudioControls final : public TSGridAudioControls {
public:
    bool hasAudioItem() const override
    {
        const auto player = TSAudioPlayer::sharedPlayerIfMade();
        return player && player->audioItem();
    }
    std::shared_ptr<platform::ViewController> makeAudioPlaybackControls() override
    {
        return hasAudioItem() ? std::make_shared<TSAudioPlaybackViewController>() : nullptr;
    }
};

// The contents page's audio button and popover.
class TSMediaTOCPageServices final : public TSTOCPageServices {
public:
    bool hasAudioItem() override
    {
        const auto player = TSAudioPlayer::sharedPlayerIfMade();
        return player && player->audioItem();
    }
    std::shared_ptr<platform::ViewController> makePlaybackViewController() override
    {
        return hasAudioItem() ? std::make_shared<TSAudioPlaybackViewController>() : nullptr;
    }
};

} // namespace

void TSMediaParts::install()
{
    TSRemoteAudioPlayer::setShared(std::make_shared<TSAudioRemoteControls>());
    TSAudioView::setPlaybackButtonMaker([](const std::shared_ptr<TSAudio>& audio,
                                            const std::shared_ptr<TSAudioPlaybackButtonDelegate>& delegate)
                                            -> std::shared_ptr<platform::View> {
        auto button = TSAudioPlaybackButton::playbackButtonWithStyle(4);
        button->setBufferingIndicatorStyle(2);
        button->setAudioItem(audio);
        button->setDelegate(delegate);
        button->sizeToFit();
        return button;
    });
    TSGridAudioControls::setShared(std::make_shared<TSMediaGridAudioControls>());
    TSTOCPageServices::setShared(std::make_shared<TSMediaTOCPageServices>());
    // Installed once for the process.
    static platform::ObservationToken signOutToken = TSWebAccountCookies::observeSignOuts();
}
