/*
 * Connects the audio player, the help desk's count and the sign-out observation to the places
 * where other layers ask for them. The adapters defined here keep no state: each call looks the
 * player up again without creating it, so an issue report or a contents page does not bring a
 * player into being.
 */
#include "media/TSMediaParts.h"

#include "media/TSAudioPlaybackViewController.h"
#include "media/TSAudioPlayer.h"
#include "media/TSAudioRemoteControls.h"
#include "model/TSAudio.h"
#include "platform/base/NotificationCenter.h"
#include "settings/TSHelpshiftProxy.h"
#include "settings/TSIssueReportService.h"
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
        // Null while the player has no item, so there is no popover to show.
        return hasAudioItem() ? std::make_shared<TSAudioPlaybackViewController>() : nullptr;
    }
    // The help desk's unread replies, for the settings button's bubble.
    std::uint32_t supportNotificationCount() override
    {
        // Raised to at least 0 before the cast, because -1 would otherwise become 4294967295.
        return static_cast<std::uint32_t>(
            std::max(0, TSHelpshiftProxy::sharedInstance()->notificationCount()));
    }
};

} // namespace

namespace {

// The player's state for an issue report: nothing while its feed holds no item.
QString mediaAudioPlaybackState()
{
    const auto player = TSAudioPlayer::sharedPlayerIfMade();
    // The test is on the feed's items and not on the current one, so a report can list a feed
    // while naming no current item.
    if (!player || player->audioFeedItems().empty())
        return QString();
    QString text = QStringLiteral("-- Audio Playback State --\n\n");
    if (const auto& item = player->audioItem())
        text += QStringLiteral("Current Playback Item:\n%1 \n\n").arg(item->description());
    text += QStringLiteral("Currently Streaming: %1\n").arg(player->isStreaming() ? "YES" : "NO");
    text += QStringLiteral("Audio Route: %1\n\n").arg(player->audioRouteName());
    QStringList items;
    for (const auto& item : player->audioFeedItems())
        items << item->description();
    text += QStringLiteral("Audio Playback Feed Items:\n(\n%1\n)\n\n").arg(items.join(QStringLiteral(",\n")));
    return text;
}

} // namespace

void TSMediaParts::install()
{
    // The function itself is handed over, so the state is read when it is called and not at
    // installation.
    TSIssueReportService::setAudioPlaybackStateDescriber(mediaAudioPlaybackState);
    TSRemoteAudioPlayer::setShared(std::make_shared<TSAudioRemoteControls>());
    TSTOCPageServices::setShared(std::make_shared<TSMediaTOCPageServices>());
    // Installed once for the process.
    static platform::ObservationToken signOutToken = TSWebAccountCookies::observeSignOuts();
}
