// TSNanoDetailViewController: the time spent on the item and on the web pages opened from it, and
// the leafbook's load time.
#include "phone/shell/TSNanoDetailViewController.h"

#include "phone/shell/TSNanoDetailPostView.h"

#include "foundation/FoundationFunctions.h"
#include "model/TSFeed.h"
#include "model/TSPost.h"
#include "platform/base/Clock.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/ui/Application.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageFactoryV2.h"
#include "usage/TSUsageLogger.h"
#include "usage/TSUsageStringsV2.h"

namespace {

// Serves both as the contentType of the V1 web event and as the viewType under which that event's
// time is added to the item's statistics, so the two agree.
const QString kNanoDetailFullscreenWebview = QStringLiteral("fullscreenWebview");

void nanoDetailAddUsageEvent(const std::shared_ptr<TSUsageEvent>& event)
{
    // A null event is skipped, so callers can pass on what a factory returned without testing it.
    if (event)
        TSUsageLogger::sharedLogger()->tryAddUsageEvent(event);
}

} // namespace

// The "from" of the section the item was opened from, when the opener has one.
static platform::Value nanoDetailFromContext(TSNanoDetailViewController& detail)
{
    // Without an opener, or without a section event from it, the result is a default Value, and
    // the V1 events are made with that.
    const auto owner = detail.delegate();
    const auto section = owner ? owner->sectionViewEventV1ForDetailViewController(detail) : nullptr;
    return section ? section->interactionDataValueForKey(QStringLiteral("from")) : platform::Value();
}

// Starts the item's V2 and V1 view events, each behind its own guard: a second call for the same
// item keeps the running events and whatever they have gathered. They run until
// tryFinishItemViewedUsageEvent() takes them.
void TSNanoDetailViewController::tryBeginUsageEventLogging()
{
    if (!selectedItem_)
        return;
    const auto itemView = selectedItemView();
    if (!selectedViewEventV2_) {
        // A style is asked for when the item is a post and its view exists; in every other case
        // the string stays empty.
        const QString style = std::dynamic_pointer_cast<TSPost>(selectedItem_) && itemView
            ? itemView->usageV2WebViewInteractionContentType()
            : QString();
        // Two V2 events come from one opening. The viewed event is kept here to measure the visit
        // and is logged when it ends, while the enter event goes to the logger at once.
        selectedViewEventV2_ = TSUsageFactoryV2::itemViewedEventForItem(selectedItem_, feed_, style);
        nanoDetailAddUsageEvent(TSUsageFactoryV2::itemEnterEventForItem(selectedItem_, feed_, style));
    }
    if (!selectedViewEventV1_) {
        selectedViewEventV1_ = TSUsageFactoryV1::itemViewEventForItem(
            selectedItem_, QStringLiteral("selected"), feed_, nanoDetailFromContext(*this));
        if (selectedViewEventV1_) {
            selectedViewEventV1_->setOrientationValueWithOrientation(
                std::int32_t(platform::Application::shared().statusBarOrientation()));
            // Raised once, as the event is made. Later page turns reported to
            // didUpdateLastViewedPageIndexToIndex() raise the V2 count, not this one.
            selectedViewEventV1_->incrementValueForKey(QStringLiteral("itemFlipCount"));
            QString type = selectedItem_->itemTypeString();
            const QString content = itemView ? itemView->usageV1WebViewInteractionContentType() : QString();
            // A post whose view reports "web" becomes "post-web"; with no view or an empty content
            // type it stays "post". Other item types are left as they are.
            if (type == QLatin1String("post") && !content.isEmpty())
                type = platform::format("%@-%@", type, content);
            selectedViewEventV1_->setInteractionDataValue(platform::Value(type), QStringLiteral("itemType"));
            selectedViewEventV1_->setInteractionDataValue(
                platform::Value(true), QStringLiteral("deprecated"));
            TS_LOG_VERBOSE(platform::format("%@ Started viewing %@ item with id %@",
                QStringLiteral("[usage]"), selectedItem_->itemTypeString(), selectedItem_->remoteID()));
        }
    }
    // Stands outside both guards, so each call with a selected item sends this, even when both
    // view events are already running.
    TSUsageLogger::sharedLogger()->logAndSendEnterEventWithIdentifier(
        QStringLiteral("item"), selectedItem_, feed_, true);
}

// Ends the item's visit. Each event is moved out of its member before it is finished, so a second
// call finds null and logs nothing twice. The V1 event also carries the leafbook's figures and the
// sums gathered for the web pages.
void TSNanoDetailViewController::tryFinishItemViewedUsageEvent()
{
    if (auto event = std::exchange(selectedViewEventV2_, nullptr)) {
        event->finish();
        nanoDetailAddUsageEvent(event);
    }
    if (auto event = std::exchange(selectedViewEventV1_, nullptr)) {
        event->finish();
        platform::Value::Array stats;
        // One row for each view type: its summed entries plus the type itself. Two web visits of
        // 10 and 5 give a row with count 2, duration 15 and viewType "fullscreenWebview".
        for (const auto& [viewType, entry] : secondaryUsageViewEvents_) {
            platform::Value::Dictionary row;
            for (const auto& [key, value] : entry.entries())
                row.set(key, value);
            row.set(QStringLiteral("viewType"), viewType);
            stats.append(std::move(row).build());
        }
        // Attached once and then emptied, so the next item's event does not carry this item's
        // leafbook figures.
        if (leafbookUsageEventDictionary_.isValid()) {
            event->setInteractionDataValue(leafbookUsageEventDictionary_, QStringLiteral("magStats"));
            leafbookUsageEventDictionary_ = platform::Value();
        }
        if (!stats.isEmpty())
            event->setInteractionDataValue(std::move(stats).build(), QStringLiteral("viewStats"));
        nanoDetailAddUsageEvent(event);
        // The sums belong to the event just logged; kept longer, they would be counted again for
        // the next item.
        secondaryUsageViewEvents_.clear();
    }
}

// Starts the pair of events for one web page; an empty address starts none. A running pair would
// be overwritten unfinished, so it has to be ended with tryFinishViewOnWebUsageEvent() first.
void TSNanoDetailViewController::tryBeginWebEventUsageLoggingForItem(
    const ItemPtr& item, const QString& sourceURLString)
{
    if (sourceURLString.isEmpty())
        return;
    viewOnWebUsageEventV2_ = TSUsageFactoryV2::webItemViewedEventForURLString(sourceURLString);
    nanoDetailAddUsageEvent(TSUsageFactoryV2::webItemEnterEventForURLString(sourceURLString));
    // The item may be null here: webViewDidNavigateInlineToURL() knows the new address but passes
    // no item.
    viewOnWebUsageEventV1_ = TSUsageFactoryV1::itemViewEventForItem(
        item, QStringLiteral("webview"), feed_, nanoDetailFromContext(*this));
    if (viewOnWebUsageEventV1_) {
        viewOnWebUsageEventV1_->setInteractionDataValue(
            platform::Value(kNanoDetailFullscreenWebview), QStringLiteral("contentType"));
        viewOnWebUsageEventV1_->setInteractionDataValue(platform::Value(true), QStringLiteral("deprecated"));
    }
}

void TSNanoDetailViewController::tryFinishViewOnWebUsageEvent()
{
    if (auto event = std::exchange(viewOnWebUsageEventV2_, nullptr)) {
        // Finished before its duration is read for the offset below. Visits of 20 and 5 take an
        // offset of 0 to -20 and then to -25.
        event->finish();
        nanoDetailAddUsageEvent(event);
        // Time on the web page is not time on the item.
        if (selectedViewEventV2_)
            selectedViewEventV2_->setDurationOffset(
                selectedViewEventV2_->durationOffset() - event->duration());
    }
    if (auto event = std::exchange(viewOnWebUsageEventV1_, nullptr)) {
        event->finish();
        // The V1 web event is not handed to the logger itself; its duration reaches the log as
        // part of the item event's "viewStats".
        tryAddViewEventToSelectedViewEvent(event, kNanoDetailFullscreenWebview);
    }
}

void TSNanoDetailViewController::tryAddViewEventToSelectedViewEvent(
    const std::shared_ptr<TSUsageEventV1>& event, const QString& viewType)
{
    // The sums are logged with the selected V1 event, so without one running there is nothing to
    // add the visit to, and it is dropped.
    if (!selectedViewEventV1_ || !event || viewType.isEmpty())
        return;
    // A copy of the sums so far. The first visit of a type finds no earlier entry and relies on a
    // missing count and duration reading as zero, which gives count 1 and the visit's own
    // duration.
    const platform::Value old = secondaryUsageViewEvents_[viewType];
    platform::Value::Dictionary entry;
    entry.set(QStringLiteral("count"), old.value(QStringLiteral("count")).toInt32() + 1);
    entry.set(
        QStringLiteral("duration"), old.value(QStringLiteral("duration")).toDouble() + event->duration());
    secondaryUsageViewEvents_[viewType] = std::move(entry).build();
}

// Splits the web time by address. With an event running for one page, a move to another finishes
// it and, if asked, begins one for the new page; a report of the same address changes nothing, so
// a reload does not cut a visit in two.
void TSNanoDetailViewController::webViewDidNavigateInlineToURL(
    const platform::URL& url, bool shouldBeginNewViewOnWebEventOnURLChange)
{
    if (viewOnWebUsageEventV2_) {
        const platform::Value shown = viewOnWebUsageEventV2_->eventDataValueForKey(TSUsageV2::URL);
        if (shown.isString() && shown.toString() == url.absoluteString())
            return;
        tryFinishViewOnWebUsageEvent();
    }
    if (shouldBeginNewViewOnWebEventOnURLChange)
        tryBeginWebEventUsageLoggingForItem(nullptr, url.absoluteString());
}

void TSNanoDetailViewController::tryFinishUsageEventLogging()
{
    // The web page goes first: its time is taken off the V2 item event and added to the V1 sums,
    // and both need the item events still in place. The other way round, that time would be lost.
    tryFinishViewOnWebUsageEvent();
    tryFinishItemViewedUsageEvent();
}

void TSNanoDetailViewController::pauseUsageEvents()
{
    // The four events have different types, so they are copied as pointers to their common base to
    // fit one list. Those not running are null and skipped.
    for (const std::shared_ptr<TSUsageEvent>& event : { std::shared_ptr<TSUsageEvent>(selectedViewEventV2_),
             std::shared_ptr<TSUsageEvent>(viewOnWebUsageEventV2_),
             std::shared_ptr<TSUsageEvent>(selectedViewEventV1_),
             std::shared_ptr<TSUsageEvent>(viewOnWebUsageEventV1_) })
        if (event)
            event->tryPause();
}

// Counterpart of pauseUsageEvents() over the same four events; an event added to one list belongs
// in the other too, or it would stay paused.
void TSNanoDetailViewController::tryUnpauseUsageEvents()
{
    for (const std::shared_ptr<TSUsageEvent>& event : { std::shared_ptr<TSUsageEvent>(selectedViewEventV2_),
             std::shared_ptr<TSUsageEvent>(viewOnWebUsageEventV2_),
             std::shared_ptr<TSUsageEvent>(selectedViewEventV1_),
             std::shared_ptr<TSUsageEvent>(viewOnWebUsageEventV1_) })
        if (event)
            event->tryUnpause();
}

void TSNanoDetailViewController::logLeafbookPerformanceWithDuration(double duration)
{
    // An item that is no post gives null here and is counted under the name without article
    // markup.
    const auto post = std::dynamic_pointer_cast<TSPost>(selectedItem_);
    const QString name = post && post->hasArticleMarkup() ? QStringLiteral("leafbook_load_with_aml")
                                                          : QStringLiteral("leafbook_load_no_aml");
    TSUsageLogger::sharedLogger()->logMetricEventWithName(name, 1, float(duration), QString());
}

// --- What the views report ----------------------------------------------------------------------------

void TSNanoDetailViewController::itemViewChangedNumberOfPages(TSNanoDetailItemView&, std::int32_t count)
{
    if (selectedViewEventV2_)
        selectedViewEventV2_->setEventDataValue(platform::Value(count), TSUsageV2::PageNum);
    if (selectedViewEventV1_)
        selectedViewEventV1_->setInteractionDataValue(
            platform::Value(count), QStringLiteral("itemLayoutPageCount"));
    tryRecomputePages();
}

void TSNanoDetailViewController::itemViewDidUpdateLeafbookUsageEvent(
    TSNanoDetailItemView&, const platform::Value& stats)
{
    // The latest figures replace the earlier ones; they are held until the V1 item event is
    // finished.
    leafbookUsageEventDictionary_ = stats;
}

void TSNanoDetailViewController::postViewLeafbookArticleDidLoad(TSNanoDetailPostView&)
{
    // A start time of 0 means none was recorded. A view that appeared at 100.0 and whose article
    // loads at 101.5 logs 1.5.
    if (viewAppearanceStartTime_ > 0)
        logLeafbookPerformanceWithDuration(
            platform::Clock::current()->mediaTime() - viewAppearanceStartTime_);
    else
        TS_ASSERT(false,
            QStringLiteral("Cannot log iPhone leafbook performance because no start time is available"));
    leafbookFirstPageLoaded_ = true;
}

void TSNanoDetailViewController::postViewWebViewDidNavigateInlineToURL(
    TSNanoDetailPostView&, const platform::URL& url, bool isRootURL)
{
    // Going back to the root address ends the running web event and begins no new one; any other
    // address begins its own.
    webViewDidNavigateInlineToURL(url, !isRootURL);
}

void TSNanoDetailViewController::webViewControllerDidNavigateInlineToURL(
    TSNanoWebContainerViewController&, const platform::URL& url, bool)
{
    webViewDidNavigateInlineToURL(url, true);
}

void TSNanoDetailViewController::didUpdateLastViewedPageIndexToIndex(TSAdPlacementController&, std::int32_t)
{
    if (!selectedViewEventV2_)
        return;
    // The page index is not looked at: each report adds one flip, whichever way the reader turned.
    const auto flips = selectedViewEventV2_->eventDataValueForKey(TSUsageV2::FlipCount).toInt32();
    selectedViewEventV2_->setEventDataValue(platform::Value(flips + 1), TSUsageV2::FlipCount);
}
