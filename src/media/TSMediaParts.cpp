#include "media/TSMediaParts.h"

#include "media/TSAudioPlaybackViewController.h"
#include "media/TSAudioPlayer.h"
#include "media/TSAudioRemoteControls.h"
#include "platform/base/NotificationCenter.h"
#include "settings/TSHelpshiftProxy.h"
#include "toc/TSTOCPageServices.h"
#include "web/TSWebAccountCookies.h"

#include <algorithm>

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
    // The help desk's unread replies, for the settings button's bubble.
    std::uint32_t supportNotificationCount() override
    {
        return static_cast<std::uint32_t>(
            std::max(0, TSHelpshiftProxy::sharedInstance()->notificationCount()));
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
