#pragma once

#include "foundation/TSRootActions.h"
#include "items/TSNanoAttributionActions.h"
#include "platform/base/Action.h"
#include "platform/base/URL.h"
#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"

#include <memory>

class TSAd;
class TSItem;
class TSNanoTimelineHeaderView;
class TSNanoTimelineItemView;

// The messages the phone timeline's pages send up the responder chain, which the timeline or its pages
// answer. What they send on to the phone's root (the compose button of the header, an item's actions,
// an ad's page or video, the feedback toast's end) are rows of the root actions' catalogue.
inline constexpr platform::ControlAction kTSNanoCloseButtonTapped { "closeButtonTapped:" };
inline constexpr platform::ControlAction kTSNanoCloseButtonLongPressed { "closeButtonLongPressed:" };
inline constexpr platform::ControlAction kTSNanoSidebarButtonTapped { "sidebarButtonTapped:" };
inline constexpr platform::ControlAction kTSNanoSearchButtonTapped { "searchButtonTapped:" };
inline constexpr platform::ControlAction kTSNanoAddSectionButtonTapped { "addSectionButtonTapped:" };
inline constexpr platform::ControlAction kTSNanoShoppingCartButtonTapped { "shoppingCartButtonTapped:" };
inline constexpr platform::ControlAction kTSNanoSectionTitleButtonTapped { "sectionTitleButtonTapped:" };
// The header's audio button: the audio controls in the drawer; the timeline answers.
inline constexpr platform::ControlAction kTSNanoAudioControlsButtonTapped { "audioControlsButtonTapped:" };
inline constexpr platform::Action<void(TSNanoTimelineHeaderView*, platform::GestureRecognizer*)>
    kTSNanoHeaderTapped { "headerTapped:withTapGesture:" };
// The first tap on the cover-stories page plays the flip hint; later taps turn to the next page.
inline constexpr platform::Action<void(platform::View*)> kTSNanoGridViewDidTapShowFlipHint {
    "gridView:didTapShowFlipHint:"
};
inline constexpr platform::Action<void(platform::View*)> kTSNanoGridViewDidTapShowNextPage {
    "gridView:didTapShowNextPage:"
};
// An item's social card (its comments and who shared it); the timeline answers it.
inline constexpr platform::Action<void(std::shared_ptr<TSItem>)> kTSNanoShowSocialCardForItem {
    "showSocialCardViewControllerForItem:"
};
// The same card, as an item view asks for it when its footer or attribution bars are tapped.
inline constexpr platform::Action<void(std::shared_ptr<TSItem>)> kTSNanoTryShowSocialCardForItem {
    "tryShowSocialCardForItem:"
};
// A video started playing in place, and the play button of an audio page was tapped; the timeline
// counts them.
inline constexpr platform::Action<void(TSNanoTimelineItemView*)> kTSNanoVideoDidPlay {
    "videoDidPlayFromTSNanoTimelineVideoView:"
};
inline constexpr platform::Action<void(TSNanoTimelineItemView*)> kTSNanoAudioViewDidTapPlayButton {
    "audioViewDidTapPlayButton:"
};
// An item view going full screen and back; its page lays it out over the whole page meanwhile.
inline constexpr platform::Action<void(TSNanoTimelineItemView*)> kTSNanoWillEnterFullScreen {
    "willEnterFullScreenWithTimelineItemView:"
};
inline constexpr platform::Action<void(TSNanoTimelineItemView*)> kTSNanoDidEnterFullScreen {
    "didEnterFullScreenWithTimelineItemView:"
};
inline constexpr platform::Action<void(TSNanoTimelineItemView*)> kTSNanoWillExitFullScreen {
    "willExitFullScreenFromTimelineItemView:"
};
inline constexpr platform::Action<void(TSNanoTimelineItemView*)> kTSNanoDidExitFullScreen {
    "didExitFullScreenFromTimelineItemView:"
};
