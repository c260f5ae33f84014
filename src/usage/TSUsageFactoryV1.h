/*
 * Declares a stateless set of static builders that return usage events through shared pointers,
 * plus two helpers that derive plain data from the model. The caller gets the event itself and can
 * still change it, as some builders do with the result of another. One private helper carries the
 * common part of the social events.
 */
#pragma once

#include "platform/base/Value.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>

// Forward declarations are enough, as these types appear here just inside std::shared_ptr; code
// that uses their members must include their own headers.
class TSFeed;
class TSItem;
class TSSection;
class TSUsageEventV1;
class TSUsageSectionViewEventV1;

// Builds the common first-generation usage events: each fixes the debug identifier, the interaction
// type and the data of its kind, and the hint identifier where the kind is counted for hints.
class TSUsageFactoryV1 {
public:
    using Event = std::shared_ptr<TSUsageEventV1>;
    using Item = std::shared_ptr<TSItem>;
    using Feed = std::shared_ptr<TSFeed>;

    static Event appLaunchEvent();
    static Event appCloseEvent();
    static Event appLockEvent();
    static Event appSwitchEvent();
    static Event errorEventWithDescription(const QString& description);
    // lastLaunchInfo is copied entry by entry into the event's data; a value that is not a
    // dictionary is ignored.
    static Event appDidCrashEventWithCrashReport(
        bool didGenerateCrashReport, const platform::Value& lastLaunchInfo);
    // A null viewportString leaves the viewport out.
    static Event itemViewEventForItem(const Item& item, const QString& viewportString, const Feed& feed,
        const platform::Value& fromContext);
    // Takes the same arguments as itemViewEventForItem, but the viewport put last is the fixed
    // socialCardView.
    static Event socialCardItemViewEventForItem(const Item& item, const QString& viewportString,
        const Feed& feed, const platform::Value& fromContext);
    static Event listenEventForAudioItem(const Item& item, const Feed& feed);
    static Event sectionAddEventWithSectionIdentifier(const QString& sectionIdentifier);
    static Event sectionRemoveEventWithSectionIdentifier(const QString& sectionIdentifier);
    static Event sectionLoadEventWithSectionIdentifier(const QString& sectionIdentifier, bool isLoadMore);
    // Returns the derived type, so callers can use the section view's own members without a cast.
    static std::shared_ptr<TSUsageSectionViewEventV1> sectionViewEventWithFeed(
        const Feed& feed, const platform::Value& fromContext);
    static Event franchiseDisplayedEventForFranchise(const Item& franchise, const Feed& feed);
    static Event sectionPreviewPageViewEventForFeed(const Feed& feed);
    static Event tocLoadEvent();
    static Event tocEditEventByTriggerNamed(const QString& trigger);
    static Event tocSectionsEventWithTOCSections(const QStringList& sectionIdentifiers);
    static Event searchEventWithQuery(const QString& query);
    static Event likeEventForItem(const Item& item, const Feed& feed);
    static Event unlikeEventForItem(const Item& item, const Feed& feed);
    static Event replyEventForItem(const Item& item, const Feed& feed);
    // serviceName is the service saved to; the item's own service is read from the item.
    static Event saveToReadLaterEventForItem(const Item& item, const QString& serviceName, const Feed& feed);
    static Event shareEventForItem(const Item& item, const QString& serviceName, const Feed& feed);
    static Event emailEventForItem(const Item& item, const Feed& feed);
    static Event messageEventForItem(const Item& item, const Feed& feed);
    static Event muteEventForItem(const Item& item, const Feed& feed);
    static Event followEventForItem(const Item& item, const Feed& feed);
    // serviceName is recorded both as service and as targetService.
    static Event composeEventOnServiceNamed(const QString& serviceName, std::uint32_t characterCount,
        std::uint32_t attachmentCount, std::uint32_t linkCount, const Feed& feed);
    // A null string leaves its key out of the event.
    static Event configureEventForServiceNamed(
        const QString& serviceName, const QString& configureAction, const QString& serviceAction);
    static Event navigationEventForAction(const QString& action);
    static Event tessaryAccountCreatedEvent();
    static Event tessaryAccountEditedEvent();
    static Event tessaryAccountLoginEvent();
    // Null for a hint without an identifier.
    static Event hintEventWithHintIdentifier(const QString& hintIdentifier);
    // The identifier doubles as debug identifier and as the id in the data.
    static Event genericEventWithIdentifier(const QString& identifier);
    static Event enterEventWithIdentifier(const QString& identifier);
    static Event customEmailComposerShownEventFrom(const QString& from);

    // The "from" context that screens attach to their view events.
    static platform::Value fromContextDictionaryWithSourceIdentifier(
        const QString& sourceIdentifier, const std::shared_ptr<TSSection>& section, const Item& item);
    // The magazines that referred the item (through its status-update referrers and their original
    // flips), without duplicates or empty ones.
    static QStringList magazineIdentifiersForItem(const Item& item);

private:
    // Pass false for withItemProperties when the event should not take over the item's properties,
    // as followEventForItem does.
    static Event socialEvent(const QString& debugIdentifier, const QString& type, const Item& item,
        const Feed& feed, bool withItemProperties = true);
};
