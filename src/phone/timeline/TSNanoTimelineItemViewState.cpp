// TSNanoTimelineItemView: the states that hide an item, and its usage events while full screen.
#include "TSNanoTimelineItemView.h"

#include "TSNanoTimelineItemViewDelegate.h"
#include "items/TSNanoTimelineStyle.h"

#include "foundation/SnapshotUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/ViewUtility.h"
#include "layout/text/FontUtility.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageFactoryV2.h"
#include "usage/TSUsageLogger.h"
#include "usage/TSUsageSectionViewEventV1.h"
#include "user/TSSocialController.h"
#include "user/TSUser.h"

namespace {
// Drops null events, so what the usage factories return can be passed on unchecked.
void nanoItemStateAddUsageEvent(const std::shared_ptr<TSUsageEvent>& event)
{
    if (event)
        TSUsageLogger::sharedLogger()->tryAddUsageEvent(event);
}
} // namespace

// The callback captures a bare this, so the observation must end before the view does. Passing the
// item as the sender limits it to that item's changes.
void TSNanoTimelineItemView::beginObservingNotificationsForItem(const std::shared_ptr<TSItem>& item)
{
    readStateObservation_
        = platform::NotificationCenter::defaultCenter().addObserver(kTSItemReadStateDidChangeNotification,
            item, [this](const platform::Notification&) { itemReadStateChanged(); });
}

// The item argument is ignored: whatever observation is held gets cancelled.
void TSNanoTimelineItemView::stopObservingNotificationsForItem(const std::shared_ptr<TSItem>&)
{
    readStateObservation_.cancel();
}

bool TSNanoTimelineItemView::shouldShowUnreadIndicator() const
{
    return TSSocialController::shouldShowUnreadIndicatorForItem(item_, feed_);
}

void TSNanoTimelineItemView::itemReadStateChanged()
{
    if (!shouldShowUnreadIndicator())
        return;
    willRelayoutAfterReadStateChange();
    // The remembered size is cleared before the layout is forced, so that the pass does not find
    // the old size still standing. The snapshot is asked for last, to picture the new layout.
    lastLayoutSize_ = platform::Size();
    forceLayoutImmediately(this);
    setNeedsSnapshotImmediately(this);
}

// Without a loaded user or an item the mark is cleared, so the item counts as not hidden. The
// match is made on the item's source URL, not its identifier.
void TSNanoTimelineItemView::updateMarkedInappropriate()
{
    auto user = TSUser::currentUserIfLoaded();
    setMarkedInappropriate(user && item_ && user->isURLStringHidden(item_->sourceURLString()));
}

void TSNanoTimelineItemView::setMarkedInappropriate(bool marked)
{
    // An unchanged value costs no relayout or new snapshot, so updateMarkedInappropriate() can be
    // called freely.
    if (marked == markedInappropriate_)
        return;
    // Stored before tapsEnabled() is asked, so that the answer can take the new value into
    // account.
    markedInappropriate_ = marked;
    if (tapRecognizer_)
        tapRecognizer_->setEnabled(tapsEnabled());
    forceRelayoutAndResnapshot();
}

void TSNanoTimelineItemView::setAuthorMuted(bool muted)
{
    if (muted == authorMuted_)
        return;
    authorMuted_ = muted;
    if (tapRecognizer_)
        tapRecognizer_->setEnabled(tapsEnabled());
    forceRelayoutAndResnapshot();
}

// Goes through updateAuthorMuted() rather than setting the mute itself. For a muted author, true
// clears authorMuted_ and brings the content back; a later false looks the mute up again and hides
// it.
void TSNanoTimelineItemView::setForceShowMutedContent(bool show)
{
    if (show == forceShowMutedContent_)
        return;
    forceShowMutedContent_ = show;
    updateAuthorMuted();
}

void TSNanoTimelineItemView::updateAuthorMuted()
{
    if (forceShowMutedContent_ || !item_) {
        setAuthorMuted(false);
        return;
    }
    // With no user loaded nobody counts as muted. The check covers the authors in the item's whole
    // hierarchy, not just its own.
    auto user = TSUser::currentUserIfLoaded();
    setAuthorMuted(user && user->isAnyAuthorInItemHierarchyMuted(item_, feed_.get()));
}

bool TSNanoTimelineItemView::shouldRespondToLongPress() const
{
    return !markedInappropriate_ && !authorMuted_;
}

// Acts only when both the item and the feed in the notification equal this view's own, so the same
// item taken out of another feed changes nothing here. Missing or differently typed entries fail
// the casts and are ignored.
void TSNanoTimelineItemView::itemRemovedFromFeed(const platform::Value& userInfo)
{
    if (!item_ || !feed_)
        return;
    auto item = std::dynamic_pointer_cast<TSItem>(userInfo.value(QStringLiteral("item")).toObject());
    auto feed = std::dynamic_pointer_cast<TSFeed>(userInfo.value(QStringLiteral("feed")).toObject());
    if (!item || !feed || !item_->isEqual(*item) || !feed_->isEqual(*feed))
        return;
    // hiddenItemTextKey() does not read this flag; it asks the delegate whether the item was
    // removed.
    removedFromFeed_ = true;
    // Taps are switched off outright here, without asking tapsEnabled() as the two setters above
    // do.
    if (tapRecognizer_)
        tapRecognizer_->setEnabled(false);
    lastLayoutSize_ = platform::Size();
    setNeedsLayout();
    setNeedsSnapshot(this);
    if (zoomed_)
        setZoomed(false, false);
}

// Returns a text key, or an empty string when nothing hides the item. The order sets which reason
// wins: an item both marked inappropriate and by a muted author gets the inappropriate text.
// Without a delegate the item counts as not removed.
QString TSNanoTimelineItemView::hiddenItemTextKey() const
{
    if (markedInappropriate_)
        return QStringLiteral("HIDDEN_ITEM_TEXT_MARKED_INAPPROPRIATE");
    if (authorMuted_)
        return QStringLiteral("HIDDEN_ITEM_TEXT_MUTED");
    auto d = delegate();
    if (d && d->isTimelineItemViewItemRemovedFromFeed(*const_cast<TSNanoTimelineItemView*>(this)))
        return QStringLiteral("HIDDEN_ITEM_TEXT_REMOVED");
    return QString();
}

// The label is kept after restoreHiddenContent(), so its existence alone does not tell that it is
// showing.
bool TSNanoTimelineItemView::isShowingHiddenItemLabel() const
{
    return hiddenItemLabel_ && !hiddenItemLabel_->isHidden() && hiddenItemLabel_->alpha() > 0;
}

void TSNanoTimelineItemView::layoutHiddenItemLabel(const QString& text)
{
    // The earlier setting is put back at the end instead of simply true, so a caller that had
    // animations off keeps them off.
    const bool animations = platform::View::areAnimationsEnabled();
    platform::View::setAnimationsEnabled(false);
    if (!hiddenItemLabel_) {
        hiddenItemLabel_ = std::make_shared<platform::Label>();
        hiddenItemLabel_->setFont(defaultFontOfSize(20, 1));
        hiddenItemLabel_->setTextColor(TSColorPalette::veryLightTextColor());
        hiddenItemLabel_->setBackgroundColor(platform::Color::white(0.9f, 1));
        hiddenItemLabel_->setTextAlignment(platform::TextAlignment::Center);
        hiddenItemLabel_->setNumberOfLines(0);
        hiddenItemLabel_->setAlpha(0);
        hiddenItemLabel_->setAutoresizingMask(
            platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
        addSubview(hiddenItemLabel_);
    }
    // Everything else goes; what was showing is remembered so that it can come back.
    for (const auto& view : subviews()) {
        // Views already hidden are not recorded, or restoring would reveal what the item itself
        // had hidden. This also keeps a repeated call from recording a view twice.
        if (view == hiddenItemLabel_ || view->isHidden())
            continue;
        view->setHidden(true);
        hiddenByLabel_.push_back(view);
    }
    bringSubviewToFront(hiddenItemLabel_.get());
    hiddenItemLabel_->setText(text);
    hiddenItemLabel_->setHidden(false);
    hiddenItemLabel_->setAlpha(1);
    const platform::Rect b = bounds();
    const float header = headerFrame().size.height;
    // Leaves a 12-point margin around the area below the header. With bounds of 320 by 480 at the
    // origin and a header 44 high, the frame is x 12, y 56, width 296, height 412.
    hiddenItemLabel_->setFrame(platform::Rect(
        b.origin.x + 12, b.origin.y + header + 12, b.size.width - 24, b.size.height - header - 24));
    platform::View::setAnimationsEnabled(animations);
}

void TSNanoTimelineItemView::restoreHiddenContent()
{
    // An author unmuted (or shown on request) shows the item again in place.
    if (!isShowingHiddenItemLabel())
        return;
    hiddenItemLabel_->setHidden(true);
    hiddenItemLabel_->setAlpha(0);
    // The exchange empties the list, so the next hiding starts afresh. The references are weak:
    // views since destroyed, or moved to another parent, are passed over.
    for (const auto& weak : std::exchange(hiddenByLabel_, {}))
        if (auto view = weak.lock(); view && view->superview() == this)
            view->setHidden(false);
    // The layout pass that follows hides again what the item's own layout does not show.
    lastLayoutSize_ = platform::Size();
    setNeedsLayout();
}

// --- Usage ---

void TSNanoTimelineItemView::beginUsageEventLogging()
{
    if (!item_)
        return;
    TS_LOG_VERBOSE(platform::format("%@ Started viewing %@ item with id %@", QStringLiteral("[usage]"),
        item_->itemTypeString(), item_->remoteID()));
    // A V2 event still open is kept, so a second call before finishUsageEventLogging() adds no
    // second enter event. The enter event goes out at once, while the viewed event is held until
    // it is finished.
    if (!selectedViewEventV2_) {
        selectedViewEventV2_ = TSUsageFactoryV2::itemViewedEventForItem(item_, feed_, QString());
        nanoItemStateAddUsageEvent(TSUsageFactoryV2::itemEnterEventForItem(item_, feed_, QString()));
    }
    // Stays an empty value when there is no delegate or no open section event.
    platform::Value from;
    if (auto d = delegate())
        if (auto sectionEvent = d->sectionViewEventV1ForItemView(*this))
            from = sectionEvent->interactionDataValueForKey(QStringLiteral("from"));
    selectedViewEventV1_
        = TSUsageFactoryV1::itemViewEventForItem(item_, QStringLiteral("selected"), feed_, from);
    selectedViewEventV1_->setOrientationValueWithOrientation(
        static_cast<std::int32_t>(platform::Application::shared().statusBarOrientation()));
    selectedViewEventV1_->incrementValueForKey(QStringLiteral("itemFlipCount"));
    TSUsageLogger::sharedLogger()->logAndSendEnterEventWithIdentifier(
        QStringLiteral("item"), item_, feed_, true);
    selectedViewEventV1_->setInteractionDataValue(true, QStringLiteral("deprecated"));
}

void TSNanoTimelineItemView::finishUsageEventLogging()
{
    // Taking the event out of the member first means a second call finds nothing to finish. Each
    // event is finished before it is handed to the logger.
    if (auto v2 = std::exchange(selectedViewEventV2_, nullptr)) {
        v2->finish();
        nanoItemStateAddUsageEvent(v2);
    }
    auto v1 = std::exchange(selectedViewEventV1_, nullptr);
    if (!v1)
        return;
    v1->finish();
    platform::Value::Array viewStats;
    // Flattens the map into an array by moving each key into its entry: a type "a" holding count 2
    // and duration 5 becomes one dictionary with count 2, duration 5 and viewType "a".
    for (auto it = secondaryUsageViewEvents_.cbegin(); it != secondaryUsageViewEvents_.cend(); ++it) {
        platform::Value::Dictionary stats(it.value());
        stats.set(QStringLiteral("viewType"), it.key());
        viewStats.append(platform::Value(stats));
    }
    if (!viewStats.isEmpty())
        v1->setInteractionDataValue(platform::Value(viewStats), QStringLiteral("viewStats"));
    nanoItemStateAddUsageEvent(v1);
    // Cleared so that the next viewing of an item does not inherit these totals.
    secondaryUsageViewEvents_.clear();
}

// Sums up, per view type, the events that occur while the V1 event is open; others are dropped. A
// type's first event adds to zero. Durations of 3 and then 2 give count 1 and duration 3, then
// count 2 and duration 5. finishUsageEventLogging() attaches the totals.
void TSNanoTimelineItemView::addViewEventToSelectedViewEvent(
    const TSUsageEvent& event, const QString& viewType)
{
    if (!selectedViewEventV1_ || viewType.isEmpty())
        return;
    const platform::Value previous = secondaryUsageViewEvents_.value(viewType);
    platform::Value::Dictionary entry;
    entry.set(QStringLiteral("count"), previous.value(QStringLiteral("count")).toInt64() + 1);
    entry.set(
        QStringLiteral("duration"), previous.value(QStringLiteral("duration")).toDouble() + event.duration());
    secondaryUsageViewEvents_.insert(viewType, platform::Value(entry));
}
