#include "TSPadItemParts.h"

#include "items/TSGridPopoverContents.h"
#include "items/TSItemViewCollaborators.h"
#include "media/TSAudioPlaybackButton.h"
#include "media/TSAudioPlaybackViewController.h"
#include "media/TSAudioPlayer.h"
#include "model/TSAudio.h"
#include "pad/items/TSAudioView.h"
#include "pad/items/TSGridAccessoryViews.h"
#include "pad/items/TSItemViewFactory.h"
#include "pad/items/TSItemViewSizeMetrics.h"
#include "pad/items/TSMediaItemView.h"
#include "pad/items/TSNotificationItemView.h"
#include "pad/items/TSPadGridAccessoryViews.h"
#include "pad/items/TSPadGridPopoverContents.h"
#include "pad/items/TSPadItemViewCollaborators.h"
#include "pad/items/TSPageHeaderView.h"
#include "pad/items/TSPictureView.h"
#include "pad/items/TSPostView.h"
#include "pad/items/TSProfileItemView.h"
#include "pad/items/TSPromotedActionItemView.h"
#include "pad/items/TSSectionItemView.h"
#include "pad/items/TSStatusUpdateView.h"
#include "pad/items/TSSuggestedFollowsItemView.h"
#include "pad/items/TSVideoView.h"
#include "pad/items/TSWebItemView.h"
#include "usage/TSUsageLogger.h"
#include "user/TSSubscriptionServiceController.h"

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

} // namespace

void TSPadItemParts::install()
{
    // The item views' size classes and box shapes, for the page builder.
    TSItemViewMetrics::setShared(std::make_shared<TSItemViewSizeMetrics>());
    // The article view, for the item view factory.
    TSPostView::registerItemViewClass();
    // The status update, picture and video item views, for the item view factory.
    TSStatusUpdateView::registerItemViewClass();
    TSPictureView::registerItemViewClass();
    TSVideoView::registerItemViewClass();
    // The item views of audio, notifications, sections and web items, for the factory.
    TSAudioView::registerItemViewClass();
    TSNotificationItemView::registerItemViewClass();
    TSPromotedActionItemView::registerItemViewClass();
    TSSectionItemView::registerItemViewClass();
    TSWebItemView::registerItemViewClass();
    // A person's profile and the boxes of people to follow, from the profiles' views.
    TSProfileItemView::registerItemViewClass();
    TSSuggestedFollowsItemView::registerItemViewClass();
    TSPadGridAccessoryViews::install();
    // The title block, social card, badge and picture scroller every item view places around its content.
    TSPadItemViewCollaborators::install();
    // The page's social card, likes and shares lists and audio controls, until their layers make them.
    TSPadGridPopoverContents::install();
    // The audio items' play/pause button and the page popover's audio controls, from the media layer.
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
    // The page header's add-section taps, counted by the usage logger.
    TSPageHeaderView::setLocalUsageCounter([](const QString& identifier) {
        if (const auto logger = TSUsageLogger::sharedLoggerIfCreated())
            logger->logEventWithIdentifierLocally(identifier);
    });
}

void TSPadItemParts::uninstall()
{
    TSItemViewFactory::unregisterAllItemViewClassesForTesting();
    TSItemViewCollaborators::resetMakersForTesting({});
    TSSectionItemView::resetPartsForTesting({});
    TSMediaItemView::setPrimarySourceStrip({});
    TSGridAccessoryViews::setShared(nullptr);
    TSItemViewMetrics::setShared(nullptr);
    TSAudioView::setPlaybackButtonMaker({});
    TSGridAudioControls::setShared(nullptr);
    TSGridPopoverContents::setShared(nullptr);
    TSPageHeaderView::setLocalUsageCounter({});
}
