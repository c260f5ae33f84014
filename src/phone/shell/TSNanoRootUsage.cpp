/*
 * Works out from the popover and the navigation stack which screen the person is on, and keeps the
 * pair of usage events that time one web page. tryBeginWebEventUsageLoggingForItem starts the
 * pair, webPageDidNavigateToURLString replaces it when the address changes, and
 * finishWebViewUsageEventLogging ends it; all three share the stored address and the two events.
 * The V2 event goes to the host's log, while the V1 event goes there only when no item view or
 * detail screen can take it into its own view event.
 */
#include "TSNanoRootUsage.h"

#include "TSNanoDetailViewController.h"
#include "TSNanoNavigationController.h"
#include "TSNanoRootUsageHost.h"
#include "TSNanoWebContainerViewController.h"

#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "phone/timeline/TSNanoTimelineGridView.h"
#include "phone/timeline/TSNanoTimelineItemView.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "social/TSNanoSocialCardViewController.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageFactoryV2.h"
#include "usage/TSUsageLogger.h"
#include "usage/TSUsageSectionViewEventV1.h"

namespace {

// Serves twice: as the contentType of the V1 event, and as the label passed along when that event
// joins an item's own view event.
const QString kRootUsageFullscreenWebview = QStringLiteral("fullscreenWebview");

// The one item view of the top timeline's page, when the page shows only one.
std::shared_ptr<TSNanoTimelineItemView> rootUsageSoleItemView(const TSNanoRootUsageHost& host)
{
    const auto timeline = host.topTimelineViewController();
    const auto grid = timeline ? timeline->selectedGridView() : nullptr;
    // With two items on the page nothing tells which one the web page belongs to, so zero or two
    // views give null and exactly one gives that view.
    if (!grid || grid->itemViews().size() != 1)
        return nullptr;
    return grid->itemViews().front();
}

} // namespace

std::shared_ptr<TSNanoRootUsage> TSNanoRootUsage::create(TSNanoRootUsageHost& host)
{
    return std::make_shared<TSNanoRootUsage>(Key(), host);
}

TSNanoRootUsage::TSNanoRootUsage(Key, TSNanoRootUsageHost& host)
    : host_(host)
{
}

TSNanoRootUsage::~TSNanoRootUsage() = default;

QString TSNanoRootUsage::inferredContextForUsage() const
{
    // Asked before the stack, because the popover covers it: a popover over a detail screen gives
    // "popOverView".
    if (host_.isPopoverShown())
        return QStringLiteral("popOverView");
    const auto navigation = host_.nanoNavigationController();
    const auto top = navigation ? navigation->top() : nullptr;
    if (const auto timeline = std::dynamic_pointer_cast<TSNanoTimelineViewController>(top)) {
        // A timeline without a grid counts as not zoomed.
        const auto grid = timeline->selectedGridView();
        return grid && grid->isZoomed() ? QStringLiteral("detailView") : QStringLiteral("timelineView");
    }
    if (std::dynamic_pointer_cast<TSNanoDetailViewController>(top))
        return QStringLiteral("detailView");
    if (std::dynamic_pointer_cast<TSNanoSocialCardViewController>(top))
        return QStringLiteral("socialCardView");
    // A web container on top, or an empty stack, ends here.
    return QString();
}

void TSNanoRootUsage::setNavFromValueForUsageWithIsFromPasteboard(bool fromPasteboard)
{
    namespace values = TSUsageV2Values;
    QString from;
    if (fromPasteboard) {
        from = values::kNavFromClipboard;
    } else if (const auto navigation = host_.nanoNavigationController()) {
        const auto& stack = navigation->stack();
        // Runs from the top down and stops at the first screen that names a start. A stack of
        // timeline, detail, web container gives kNavFromLinkMode; an unlisted screen over a
        // timeline is passed over and the timeline decides.
        for (auto it = stack.rbegin(); it != stack.rend() && from.isEmpty(); ++it) {
            if (const auto timeline = std::dynamic_pointer_cast<TSNanoTimelineViewController>(*it))
                from = timeline->isShowingAudioControlsDrawer() ? values::kNavFromAudioPlayback
                                                                : values::kNavFromLayout;
            else if (std::dynamic_pointer_cast<TSNanoDetailViewController>(*it))
                from = values::kNavFromDetail;
            else if (std::dynamic_pointer_cast<TSNanoWebContainerViewController>(*it))
                from = values::kNavFromLinkMode;
            else if (std::dynamic_pointer_cast<TSNanoSocialCardViewController>(*it))
                from = values::kNavFromSocialCard;
        }
    }
    // A screen that names no start leaves what was stored before.
    if (!from.isEmpty())
        if (const auto logger = TSUsageLogger::sharedLogger())
            logger->setStateStashValue(values::kItemFlipNavFromStateStashKey, from);
}

std::shared_ptr<TSUsageEventV1> TSNanoRootUsage::currentSectionViewingUsageEvent() const
{
    const auto timeline = host_.selectedTimelineViewController();
    return timeline ? timeline->sectionViewEventV1() : nullptr;
}

void TSNanoRootUsage::tryBeginWebEventUsageLoggingForItem(
    const std::shared_ptr<TSItem>& item, const QString& urlString)
{
    // Returns before anything is touched, so a running pair of events keeps its address.
    if (urlString.isEmpty())
        return;
    // A page opened over another one replaces its events; the older ones are not logged.
    webUsageURLString_ = urlString;
    // The viewed event is held until the page closes, since it measures time; the enter event
    // below is logged at once.
    viewOnWebUsageEventV2_ = TSUsageFactoryV2::webItemViewedEventForURLString(urlString);
    host_.addUsageEvent(TSUsageFactoryV2::webItemEnterEventForURLString(urlString));
    const auto section = currentSectionViewingUsageEvent();
    platform::Value from
        = section ? section->interactionDataValueForKey(QStringLiteral("from")) : platform::Value();
    // Under the popover the page was not reached from the section visit, so that visit's "from" is
    // replaced.
    if (host_.isPopoverShown())
        from = TSUsageFactoryV1::fromContextDictionaryWithSourceIdentifier(
            QStringLiteral("authorPopover"), host_.selectedSection(), item);
    // The item is null when the page went on to another address by itself.
    viewOnWebUsageEventV1_
        = TSUsageFactoryV1::itemViewEventForItem(item, QStringLiteral("webview"), host_.selectedFeed(), from);
    if (viewOnWebUsageEventV1_) {
        viewOnWebUsageEventV1_->setInteractionDataValue(
            platform::Value(kRootUsageFullscreenWebview), QStringLiteral("contentType"));
        viewOnWebUsageEventV1_->setInteractionDataValue(platform::Value(true), QStringLiteral("deprecated"));
    }
    TS_LOG_VERBOSE(platform::format("%@ Started viewing web view for item with url=%@",
        QStringLiteral("[usage]"), item ? item->sourceURLString() : QString()));
}

void TSNanoRootUsage::webPageDidNavigateToURLString(const QString& urlString)
{
    // The same address again keeps the events running: A to A does nothing, A to B ends A and
    // begins B.
    if (urlString == webUsageURLString_)
        return;
    // Must come before the new start, which overwrites both events without logging them. An empty
    // new address ends the old events and begins none.
    if (viewOnWebUsageEventV2_)
        finishWebViewUsageEventLogging();
    tryBeginWebEventUsageLoggingForItem(nullptr, urlString);
}

void TSNanoRootUsage::finishWebViewUsageEventLogging()
{
    // Cleared so that a later visit to the same address is not taken for the page still running.
    webUsageURLString_.clear();
    // The member is emptied before the host is called, so a second finish finds nothing to log.
    if (auto event = std::exchange(viewOnWebUsageEventV2_, nullptr)) {
        event->finish();
        host_.addUsageEvent(event);
    }
    auto event = std::exchange(viewOnWebUsageEventV1_, nullptr);
    if (!event)
        return;
    event->finish();
    // Time on a page opened over one item is time on that item.
    bool added = false;
    // The item view is tried first, then the detail screen; either needs a running view event of
    // its own to add the time to.
    if (const auto itemView = rootUsageSoleItemView(host_); itemView && itemView->selectedViewEventV1()) {
        itemView->addViewEventToSelectedViewEvent(*event, kRootUsageFullscreenWebview);
        added = true;
    } else if (const auto detail = host_.topDetailViewController(); detail && detail->selectedViewEventV1()) {
        detail->tryAddViewEventToSelectedViewEvent(event, kRootUsageFullscreenWebview);
        added = true;
    }
    // Logged by itself only when nothing took it in; otherwise the same seconds would count twice.
    if (!added) {
        host_.addUsageEvent(event);
        return;
    }
    TS_LOG_VERBOSE(platform::format("%@ Finished viewing web view for %@ item with id %@ for %.2f seconds",
        QStringLiteral("[usage]"), event->interactionDataValueForKey(QStringLiteral("itemType")).toString(),
        event->contentIdentifier(), event->duration()));
}
