// TSItemView: the usage events of an item while it is open as the detail.

#include "model/TSItem.h"
#include "model/TSPost.h"
#include "pad/items/TSItemView.h"
#include "pad/items/TSItemViewDelegate.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/Application.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageFactoryV2.h"
#include "usage/TSUsageLogger.h"

namespace {

// A null event is dropped here, so begin can pass the item-enter event straight from its factory.
void addEvent(const std::shared_ptr<TSUsageEvent>& event)
{
    if (event)
        TSUsageLogger::sharedLogger()->tryAddUsageEvent(event);
}

std::int32_t currentOrientation()
{
    return static_cast<std::int32_t>(platform::Application::shared().statusBarOrientation());
}

} // namespace

// Two view events run side by side, and a non-null member means that its event is running. Each is
// tested on its own, so a repeated call while both run changes nothing, and if only one is missing
// only that one is started.
void TSItemView::tryBeginItemViewEventLoggingForItem(const std::shared_ptr<TSItem>& item)
{
    TS_ASSERT_MAIN_THREAD();
    if (disableUsageLogging_ || !item)
        return;
    const bool isPost = std::dynamic_pointer_cast<TSPost>(item) != nullptr;
    const auto logStart = [&item] {
        TS_LOG_VERBOSE(platform::format("%@ Started viewing %@ item with id %@", QStringLiteral("[usage]"),
            item->itemTypeString(), item->remoteID()));
    };
    if (!selectedViewEventV2_) {
        const QString displayStyle = isPost ? usageV2WebViewInteractionContentType() : QString();
        // The view event is only held here and goes to the logger in finishLoggingItemViewEvent,
        // when its duration is known. The enter event below has no duration to wait for and is
        // added at once.
        selectedViewEventV2_ = TSUsageFactoryV2::itemViewedEventForItem(item_, feed_, displayStyle);
        addEvent(TSUsageFactoryV2::itemEnterEventForItem(item_, feed_, displayStyle));
        logStart();
    }
    if (!selectedViewEventV1_) {
        // Stays an empty value when there is no delegate or the delegate has no section event; the
        // item event is then made without an origin.
        platform::Value from;
        if (const auto owner = delegate())
            if (const auto sectionEvent = owner->sectionViewEventV1ForItemView(*this))
                from = sectionEvent->interactionDataValueForKey(QStringLiteral("from"));
        selectedViewEventV1_
            = TSUsageFactoryV1::itemViewEventForItem(item, QStringLiteral("selected"), feed_, from);
        selectedViewEventV1_->setOrientationValueWithOrientation(currentOrientation());
        selectedViewEventV1_->incrementValueForKey(QStringLiteral("itemFlipCount"));
        QString itemType = item->itemTypeString();
        // Only posts get the suffix: a type string "post" shown as a magazine is logged as
        // "post-magazine", otherwise as "post-embeddedWebview".
        if (isPost) {
            if (const QString contentType = usageV1WebViewInteractionContentType(); !contentType.isEmpty())
                itemType = platform::format("%@-%@", itemType, contentType);
        }
        selectedViewEventV1_->setInteractionDataValue(itemType, QStringLiteral("itemType"));
        selectedViewEventV1_->setInteractionDataValue(true, QStringLiteral("deprecated"));
        logStart();
    }
}

void TSItemView::finishLoggingItemViewEvent()
{
    TS_ASSERT_MAIN_THREAD();
    if (disableUsageLogging_)
        return;
    // The member is emptied before the event is finished, so a later begin finds no running event
    // and starts a new one.
    if (const auto v2 = std::exchange(selectedViewEventV2_, nullptr)) {
        v2->finish();
        addEvent(v2);
    }
    // A second finish finds nothing running and logs nothing.
    const auto v1 = std::exchange(selectedViewEventV1_, nullptr);
    if (!v1)
        return;
    v1->finish();
    platform::Value::Array viewStats;
    for (auto it = secondaryUsageViewEvents_.cbegin(); it != secondaryUsageViewEvents_.cend(); ++it) {
        // Works on a copy, so the stored entry keeps just its count and duration. The map key
        // moves into the entry: {count 2, duration 7.5} under "web" is sent as {count 2, duration
        // 7.5, viewType "web"}.
        platform::Value::Dictionary stats(it.value());
        stats.set(QStringLiteral("viewType"), it.key());
        viewStats.append(platform::Value(stats));
    }
    if (leafbookUsageEventDictionary_.isValid()) {
        v1->setInteractionDataValue(leafbookUsageEventDictionary_, QStringLiteral("magStats"));
        // Cleared once attached, so the next viewing does not report the same figures again.
        // Without a running V1 event the early return above leaves them stored.
        leafbookUsageEventDictionary_ = platform::Value();
    }
    if (!viewStats.isEmpty())
        v1->setInteractionDataValue(platform::Value(viewStats), QStringLiteral("viewStats"));
    addEvent(v1);
}

void TSItemView::finishAllUsageLogging()
{
    TS_ASSERT_MAIN_THREAD();
    // The web view event goes first: addViewEventToSelectedViewEvent ignores whatever arrives
    // after the V1 event has been taken, so time to be folded into that event must come in before
    // it is finished.
    finishLoggingWebViewInteractionEvent();
    finishLoggingItemViewEvent();
    // Disabled logging covers the item's own events only: leaving a partner's roadblock is told
    // still.
    if (isShowingRoadblockView())
        logRoadblockExitEvent();
}

void TSItemView::logRoadblockExitEvent()
{
    auto event = TSUsageFactoryV1::genericEventWithIdentifier(QStringLiteral("roadblockPage"));
    event->setInteractionDataValue(
        item_ ? item_->contentServiceName() : QString(), QStringLiteral("service"));
    event->setInteractionDataValue(QStringLiteral("cancel"), QStringLiteral("exitPath"));
    addEvent(event);
}

// The argument is not used. The orientation is read again from the status bar, the same source as
// at the start of the event, so both values are comparable.
void TSItemView::updateUsageLoggingWithNewOrientation(std::int32_t)
{
    if (selectedViewEventV1_)
        selectedViewEventV1_->setOrientationValueWithOrientation(currentOrientation());
}

void TSItemView::addViewEventToSelectedViewEvent(const TSUsageEvent& event, const QString& viewType)
{
    if (!selectedViewEventV1_ || viewType.isEmpty())
        return;
    // A view type seen for the first time has no entry, and its count and duration are read as 0.
    // Two events of 4 and 2.5 seconds thus leave count 1, duration 4 and then count 2, duration
    // 6.5; insert replaces the earlier entry.
    const platform::Value previous = secondaryUsageViewEvents_.value(viewType);
    platform::Value::Dictionary entry;
    entry.set(QStringLiteral("count"), previous.value(QStringLiteral("count")).toInt64() + 1);
    entry.set(
        QStringLiteral("duration"), previous.value(QStringLiteral("duration")).toDouble() + event.duration());
    secondaryUsageViewEvents_.insert(viewType, platform::Value(entry));
}

void TSItemView::updateItemViewEventDurationOffset(float seconds)
{
    // Offsets add up rather than replace each other: calls with 3 and then 2 move the offset by 5
    // seconds. Only the V2 event takes them.
    if (selectedViewEventV2_)
        selectedViewEventV2_->setDurationOffset(selectedViewEventV2_->durationOffset() + seconds);
}

// The V1 and V2 names differ in spelling ("embeddedWebview" here, "embedded_webview" below), so
// the two methods cannot be merged without changing what is logged.
QString TSItemView::usageV1WebViewInteractionContentType() const
{
    return isShowingMagazine() ? QStringLiteral("magazine") : QStringLiteral("embeddedWebview");
}

QString TSItemView::usageV2WebViewInteractionContentType() const
{
    return isShowingMagazine() ? QStringLiteral("magazine") : QStringLiteral("embedded_webview");
}
