// TSNanoRootViewController: what the timeline's item views ask of the root (the send-to-friend mail,
// and the pages and videos that ads and promoted actions lead to).
#include "TSNanoRootViewController.h"
#include "app/TSAdVideoViewController.h"

#include "foundation/TSRootActions.h"
#include "model/TSFeed.h"
#include "model/TSSection.h"
#include "model/TSServiceCatalogue.h"
#include "phone/timeline/TSNanoTimelineActions.h"
#include "phone/timeline/TSNanoTimelineViewController.h"

void TSNanoRootViewController::registerTimelineItemActions()
{
    handle(kTSNanoShowSendToFriendForItem, [this](std::shared_ptr<TSItem> item) {
        if (item)
            presentInAppMailComposeForItem(item, {}, QString(), QStringLiteral("timeline"));
    });
    // A new post in the service whose main feed the timeline shows.
    handle(kTSNanoComposeButtonTappedInSection, [this](platform::Control*) {
        auto timeline = topTimelineViewController();
        auto feed = timeline ? timeline->selectedFeed() : nullptr;
        auto section = feed ? feed->section() : nullptr;
        auto catalogue = TSServiceCatalogue::shared();
        if (section && catalogue)
            if (auto service = catalogue->serviceWithId(section->serviceName()))
                showComposeForItemWithService(nullptr, service);
    });
    handle(kTSNanoItemViewDidNavigateToURL, [this](TSNanoTimelineItemView*, platform::URL url) {
        // An address the ad gave none of is nowhere to go.
        if (url.isValid())
            answerDisplayWebViewWithURL(url);
    });
    // An ad's video plays full screen in the ad video player, as on the tablet.
    handle(kTSNanoItemViewDidNavigateToVideoURL,
        [this](TSNanoTimelineItemView*, platform::URL url, std::shared_ptr<TSAd> ad) {
            if (url.isValid())
                presentNestedModalViewController(TSAdVideoViewController::create(url, ad), true);
        });
}
