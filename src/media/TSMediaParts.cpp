#include "media/TSMediaParts.h"

#include "media/TSAudioPlaybackViewController.h"
#include "media/TSAudioPlayer.h"
#include "media/TSAudioRemoteControls.h"
#include "platform/base/NotificationCenter.h"
#include "toc/TSTOCPageServices.h"
#include "web/TSWebAccountCookies.h"

namespace {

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
    TSTOCPageServices::setShared(std::make_shared<TSMediaTOCPageServices>());
    // Installed once for the process.
    static platform::ObservationToken signOutToken = TSWebAccountCookies::observeSignOuts();
}
