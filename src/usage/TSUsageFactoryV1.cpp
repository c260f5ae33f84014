/*
 * Builds first-generation usage events, which pair an interaction type with string-keyed
 * interaction data. The builders start from make, directly or through socialEvent or
 * genericEventWithIdentifier, add their data with put and return the event to the caller;
 * sectionViewEventWithFeed creates its derived type itself. Values that depend on the model come
 * from takePropertiesFromItem, setSectionIdentifierForFeed and the usage environment. Some
 * builders reuse another one and then overwrite its debug identifier, so that step has to follow
 * the reused call. No state is kept between calls.
 */
#include "usage/TSUsageFactoryV1.h"

#include "model/TSFeed.h"
#include "model/TSFranchise.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "model/TSSectionItem.h"
#include "model/TSSectionLink.h"
#include "model/TSStatusUpdate.h"
#include "usage/TSUsageEnvironment.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageSectionViewEventV1.h"

using platform::Value;

namespace {

using Event = TSUsageFactoryV1::Event;

// Common start for builders that need a plain TSUsageEventV1. The debug identifier names the
// single event, while related events share an interaction type: like, mute and compose carry
// social.
Event make(const QString& debugIdentifier, const QString& interactionType)
{
    auto event = TSUsageEventV1::eventWithDebugIdentifier(debugIdentifier);
    event->setInteractionType(interactionType);
    return event;
}

void put(TSUsageEventV1& event, const char* key, const QString& value)
{
    // The test is isNull, not isEmpty: a null QString leaves the key out, but an empty non-null
    // one is passed on. Builders rely on this to hand over optional values unchecked, as the
    // tessary account events do with QString() for the action.
    if (!value.isNull())
        event.setInteractionDataValue(value, QString::fromUtf8(key));
}

QString feedIdentifier(const TSUsageFactoryV1::Feed& feed)
{
    // Gives a null string without a feed, so that put leaves sectionIdentifier out instead of
    // storing an empty text.
    return feed ? feed->identifier() : QString();
}

void partnerState(TSUsageEventV1& event, const QString& serviceName)
{
    if (!serviceName.isEmpty())
        TSUsageEnvironment::current()->tryUpdateUsageEventForService(serviceName, event);
}

} // namespace

Event TSUsageFactoryV1::appLaunchEvent()
{
    auto event = make(QStringLiteral("appLaunch"), QStringLiteral("applaunch"));
    event->setHintIdentifier(QStringLiteral("appLaunch"));
    return event;
}

Event TSUsageFactoryV1::appCloseEvent()
{
    return make(QStringLiteral("appClose"), QStringLiteral("appclose"));
}

Event TSUsageFactoryV1::appLockEvent()
{
    // Lock and app switch share the interaction type lock; the action value tells them apart in
    // the data.
    auto event = make(QStringLiteral("appLock"), QStringLiteral("lock"));
    put(*event, "action", QStringLiteral("lockScreen"));
    return event;
}

Event TSUsageFactoryV1::appSwitchEvent()
{
    auto event = make(QStringLiteral("appSwitch"), QStringLiteral("lock"));
    put(*event, "action", QStringLiteral("appSwitch"));
    return event;
}

Event TSUsageFactoryV1::errorEventWithDescription(const QString& description)
{
    auto event = make(QStringLiteral("error"), QStringLiteral("error"));
    put(*event, "description", description);
    return event;
}

Event TSUsageFactoryV1::appDidCrashEventWithCrashReport(
    bool didGenerateCrashReport, const platform::Value& lastLaunchInfo)
{
    auto event = genericEventWithIdentifier(QStringLiteral("crash"));
    event->setInteractionDataValue(didGenerateCrashReport, QStringLiteral("didGenerateCrashReport"));
    // The launch entries go in under their own keys, after id and didGenerateCrashReport, so their
    // names should not collide with those two. Anything but a dictionary adds nothing.
    if (lastLaunchInfo.isDictionary())
        for (const auto& [key, value] : lastLaunchInfo.entries())
            event->setInteractionDataValue(value, key);
    return event;
}

// Item and feed may be null as far as the steps here go: each dereference is guarded, and the
// event is still returned with whatever could be filled in.
Event TSUsageFactoryV1::itemViewEventForItem(
    const Item& item, const QString& viewportString, const Feed& feed, const platform::Value& fromContext)
{
    auto event = make(QStringLiteral("itemView"), QStringLiteral("viewed"));
    event->takePropertiesFromItem(item, feed);
    put(*event, "viewport", viewportString);
    if (feed)
        put(*event, "strategy", feed->strategy());
    event->setFromContextDict(fromContext);
    event->setSectionIdentifierForFeed(feed, fromContext);
    if (feed && feed->section())
        put(*event, "sectionPartnerID", feed->section()->partnerIdentifier());
    // Stored as one comma-separated string, so referrers from magazines m1 and m2 give a magId of
    // m1,m2; without magazines the key is absent.
    const QStringList magazines = magazineIdentifiersForItem(item);
    if (!magazines.isEmpty())
        put(*event, "magId", magazines.join(QLatin1Char(',')));
    if (item) {
        partnerState(*event, item->contentServiceName());
        // The franchise group is offered before the item itself, the same order as in
        // TSUsageEventV2::takePropertiesFromItem, where the later call wins.
        if (const auto group = item->parentGroup(); std::dynamic_pointer_cast<TSFranchise>(group))
            event->tryAddAdditionalUsageFromItem(group);
        event->tryAddAdditionalUsageFromItem(item);
    }
    return event;
}

// Reuses the item view event and then changes two things: the debug identifier, and the viewport,
// which is put again under the same key after viewportString. The interaction type stays viewed.
Event TSUsageFactoryV1::socialCardItemViewEventForItem(
    const Item& item, const QString& viewportString, const Feed& feed, const platform::Value& fromContext)
{
    auto event = itemViewEventForItem(item, viewportString, feed, fromContext);
    event->setDebugIdentifier(QStringLiteral("socialCardItemView"));
    put(*event, "viewport", QStringLiteral("socialCardView"));
    return event;
}

Event TSUsageFactoryV1::listenEventForAudioItem(const Item& item, const Feed& feed)
{
    auto event = make(QStringLiteral("listen"), QStringLiteral("listen"));
    event->takePropertiesFromItem(item, feed);
    put(*event, "sectionIdentifier", feedIdentifier(feed));
    if (feed)
        put(*event, "strategy", feed->strategy());
    return event;
}

Event TSUsageFactoryV1::sectionAddEventWithSectionIdentifier(const QString& sectionIdentifier)
{
    auto event = make(QStringLiteral("sectionAdd"), QStringLiteral("configure"));
    put(*event, "action", QStringLiteral("add"));
    put(*event, "sectionIdentifier", sectionIdentifier);
    return event;
}

Event TSUsageFactoryV1::sectionRemoveEventWithSectionIdentifier(const QString& sectionIdentifier)
{
    auto event = make(QStringLiteral("sectionRemove"), QStringLiteral("configure"));
    put(*event, "action", QStringLiteral("remove"));
    put(*event, "sectionIdentifier", sectionIdentifier);
    return event;
}

Event TSUsageFactoryV1::sectionLoadEventWithSectionIdentifier(
    const QString& sectionIdentifier, bool isLoadMore)
{
    auto event = make(QStringLiteral("sectionLoad"), QStringLiteral("section"));
    put(*event, "action", QStringLiteral("load"));
    put(*event, "sectionIdentifier", sectionIdentifier);
    // The key appears just for a further load, as the text true; a first load has no isLoadMore at
    // all, not a false one.
    if (isLoadMore)
        put(*event, "isLoadMore", QStringLiteral("true"));
    return event;
}

// Does not use make, since that creates a plain TSUsageEventV1 and this function returns the
// derived TSUsageSectionViewEventV1. The interaction type is therefore set by hand.
std::shared_ptr<TSUsageSectionViewEventV1> TSUsageFactoryV1::sectionViewEventWithFeed(
    const Feed& feed, const platform::Value& fromContext)
{
    auto event
        = TSUsageEventV1::eventWithDebugIdentifier<TSUsageSectionViewEventV1>(QStringLiteral("sectionView"));
    event->setInteractionType(QStringLiteral("section"));
    put(*event, "action", QStringLiteral("viewed"));
    event->setFromContextDict(fromContext);
    event->setSectionIdentifierForFeed(feed, fromContext);
    if (feed && feed->section())
        partnerState(*event, feed->section()->serviceName());
    return event;
}

// A null franchise still yields an event with the feed's section identifier step done, but without
// franchiseID, partner state or additional usage.
Event TSUsageFactoryV1::franchiseDisplayedEventForFranchise(const Item& franchise, const Feed& feed)
{
    auto event = make(QStringLiteral("franchiseDisplayed"), QStringLiteral("franchise"));
    put(*event, "action", QStringLiteral("displayed"));
    if (franchise)
        put(*event, "franchiseID", franchise->remoteID());
    event->setSectionIdentifierForFeed(feed, Value());
    if (franchise) {
        partnerState(*event, franchise->serviceName());
        event->tryAddAdditionalUsageFromItem(franchise);
    }
    return event;
}

Event TSUsageFactoryV1::sectionPreviewPageViewEventForFeed(const Feed& feed)
{
    auto event = genericEventWithIdentifier(QStringLiteral("sectionPreviewDisplayed"));
    event->setSectionIdentifierForFeed(feed, Value());
    return event;
}

Event TSUsageFactoryV1::tocLoadEvent()
{
    auto event = make(QStringLiteral("tocLoad"), QStringLiteral("section"));
    put(*event, "action", QStringLiteral("tocLoad"));
    return event;
}

Event TSUsageFactoryV1::tocEditEventByTriggerNamed(const QString& trigger)
{
    auto event = make(QStringLiteral("tocEdit"), QStringLiteral("section"));
    put(*event, "action", QStringLiteral("tocEdit"));
    put(*event, "triggeredBy", trigger);
    return event;
}

Event TSUsageFactoryV1::tocSectionsEventWithTOCSections(const QStringList& sectionIdentifiers)
{
    auto event = make(QStringLiteral("tocSections"), QStringLiteral("section"));
    // An empty list leaves userFavorites out instead of storing an empty array; otherwise the
    // identifiers keep the caller's order, duplicates included.
    if (!sectionIdentifiers.isEmpty()) {
        Value::Array identifiers;
        for (const QString& identifier : sectionIdentifiers)
            identifiers.append(identifier);
        event->setInteractionDataValue(std::move(identifiers).build(), QStringLiteral("userFavorites"));
    }
    return event;
}

Event TSUsageFactoryV1::searchEventWithQuery(const QString& query)
{
    auto event = make(QStringLiteral("search"), QStringLiteral("search"));
    event->setHintIdentifier(QStringLiteral("query"));
    put(*event, "query", query);
    return event;
}

// Base of the social events that concern an item, from like to follow: it fixes the interaction
// type social and lets the caller vary the debug identifier and the type. Type and
// sectionIdentifier are put after the item's properties, so theirs is the later write.
Event TSUsageFactoryV1::socialEvent(const QString& debugIdentifier, const QString& type, const Item& item,
    const Feed& feed, bool withItemProperties)
{
    auto event = make(debugIdentifier, QStringLiteral("social"));
    if (withItemProperties)
        event->takePropertiesFromItem(item, feed);
    put(*event, "type", type);
    put(*event, "sectionIdentifier", feedIdentifier(feed));
    return event;
}

Event TSUsageFactoryV1::likeEventForItem(const Item& item, const Feed& feed)
{
    return socialEvent(QStringLiteral("like"), QStringLiteral("liked"), item, feed);
}

Event TSUsageFactoryV1::unlikeEventForItem(const Item& item, const Feed& feed)
{
    return socialEvent(QStringLiteral("unlike"), QStringLiteral("unliked"), item, feed);
}

Event TSUsageFactoryV1::replyEventForItem(const Item& item, const Feed& feed)
{
    auto event = socialEvent(QStringLiteral("reply"), QStringLiteral("replied"), item, feed);
    if (item) {
        put(*event, "targetService", item->serviceName());
        put(*event, "targetId", item->authorID());
    }
    return event;
}

// Two services are involved: service is the item's own, targetService the one passed in. An item
// from service a saved to service b gives service a and targetService b.
Event TSUsageFactoryV1::saveToReadLaterEventForItem(
    const Item& item, const QString& serviceName, const Feed& feed)
{
    auto event = socialEvent(QStringLiteral("saveToReadLater"), QStringLiteral("save"), item, feed);
    if (item)
        put(*event, "service", item->serviceName());
    put(*event, "targetService", serviceName);
    return event;
}

Event TSUsageFactoryV1::shareEventForItem(const Item& item, const QString& serviceName, const Feed& feed)
{
    auto event = socialEvent(QStringLiteral("share"), QStringLiteral("shared"), item, feed);
    if (item)
        put(*event, "service", item->serviceName());
    put(*event, "targetService", serviceName);
    // Casting a null item gives null, so the flag is left out for it as for items of other
    // classes. When present it is a boolean, not text like isLoadMore.
    if (std::dynamic_pointer_cast<TSSectionItem>(item))
        event->setInteractionDataValue(true, QStringLiteral("isSectionShare"));
    if (feed && feed->section()) {
        // The emptiness checks are needed because put drops null strings but would store an empty
        // one.
        if (!feed->section()->partnerIdentifier().isEmpty())
            put(*event, "sectionPartnerID", feed->section()->partnerIdentifier());
        if (!feed->section()->sponsoredCampaign().isEmpty())
            put(*event, "sponsoredCampaign", feed->section()->sponsoredCampaign());
    }
    return event;
}

Event TSUsageFactoryV1::emailEventForItem(const Item& item, const Feed& feed)
{
    auto event = socialEvent(QStringLiteral("email"), QStringLiteral("email"), item, feed);
    if (item)
        put(*event, "service", item->serviceName());
    return event;
}

Event TSUsageFactoryV1::messageEventForItem(const Item& item, const Feed& feed)
{
    auto event = socialEvent(QStringLiteral("sms"), QStringLiteral("message"), item, feed);
    if (item)
        put(*event, "service", item->serviceName());
    return event;
}

Event TSUsageFactoryV1::muteEventForItem(const Item& item, const Feed& feed)
{
    auto event = socialEvent(QStringLiteral("mute"), QStringLiteral("mute"), item, feed);
    if (item) {
        put(*event, "targetService", item->serviceName());
        put(*event, "targetId", item->authorID());
    }
    return event;
}

Event TSUsageFactoryV1::followEventForItem(const Item& item, const Feed& feed)
{
    // The false keeps the item's properties out, so the item contributes just its service and
    // author. The service goes in both as service and as targetService.
    auto event = socialEvent(QStringLiteral("follow"), QStringLiteral("follow"), item, feed, false);
    if (item) {
        put(*event, "service", item->serviceName());
        put(*event, "targetService", item->serviceName());
        put(*event, "targetId", item->authorID());
    }
    return event;
}

Event TSUsageFactoryV1::composeEventOnServiceNamed(const QString& serviceName, std::uint32_t characterCount,
    std::uint32_t attachmentCount, std::uint32_t linkCount, const Feed& feed)
{
    auto event = make(QStringLiteral("compose"), QStringLiteral("social"));
    event->setHintIdentifier(QStringLiteral("compose"));
    put(*event, "type", QStringLiteral("compose"));
    put(*event, "sectionIdentifier", feedIdentifier(feed));
    put(*event, "targetService", serviceName);
    put(*event, "service", serviceName);
    // Counts are stored as decimal text, which is not null even for zero, so a count of 0 is
    // recorded as 0 instead of being dropped by put.
    put(*event, "characterCount", QString::number(characterCount));
    put(*event, "attachmentCount", QString::number(attachmentCount));
    put(*event, "linkCount", QString::number(linkCount));
    return event;
}

// A null argument leaves its key out. action and serviceAction are separate keys, and the tessary
// account events below fill just the second.
Event TSUsageFactoryV1::configureEventForServiceNamed(
    const QString& serviceName, const QString& configureAction, const QString& serviceAction)
{
    auto event = make(QStringLiteral("configure"), QStringLiteral("configure"));
    put(*event, "action", configureAction);
    put(*event, "serviceAction", serviceAction);
    put(*event, "service", serviceName);
    return event;
}

Event TSUsageFactoryV1::navigationEventForAction(const QString& action)
{
    auto event = make(QStringLiteral("navigation"), QStringLiteral("navigation"));
    put(*event, "type", action);
    return event;
}

Event TSUsageFactoryV1::tessaryAccountCreatedEvent()
{
    auto event
        = configureEventForServiceNamed(QStringLiteral("tessary"), QString(), QStringLiteral("create"));
    // The debug identifier was configure until here and is replaced afterwards. What remains from
    // the reused call is interaction type configure, service tessary and serviceAction create.
    event->setDebugIdentifier(QStringLiteral("tessaryAccountCreated"));
    return event;
}

Event TSUsageFactoryV1::tessaryAccountEditedEvent()
{
    auto event = configureEventForServiceNamed(QStringLiteral("tessary"), QString(), QStringLiteral("edit"));
    event->setDebugIdentifier(QStringLiteral("tessaryAccountEdited"));
    return event;
}

Event TSUsageFactoryV1::tessaryAccountLoginEvent()
{
    auto event = configureEventForServiceNamed(QStringLiteral("tessary"), QString(), QStringLiteral("login"));
    event->setDebugIdentifier(QStringLiteral("tessaryAccountLogin"));
    return event;
}

Event TSUsageFactoryV1::hintEventWithHintIdentifier(const QString& hintIdentifier)
{
    if (hintIdentifier.isEmpty())
        return nullptr;
    // The prefixed name serves as debug identifier, id and hint identifier: foo gives hint-foo in
    // all three places.
    const QString name = QStringLiteral("hint-") + hintIdentifier;
    auto event = genericEventWithIdentifier(name);
    event->setHintIdentifier(name);
    return event;
}

Event TSUsageFactoryV1::genericEventWithIdentifier(const QString& identifier)
{
    auto event = make(identifier, QStringLiteral("event"));
    put(*event, "id", identifier);
    // The comparison is exact, including the space inside the identifier. Other identifiers get no
    // hint identifier here; hintEventWithHintIdentifier sets its own afterwards.
    if (identifier == QStringLiteral("Audio ControlsUsed"))
        event->setHintIdentifier(QStringLiteral("usedAudioControls"));
    else if (identifier == QStringLiteral("Compose ViewShown"))
        event->setHintIdentifier(QStringLiteral("composeViewShown"));
    return event;
}

// Not built on genericEventWithIdentifier, so the special hint identifiers set there do not apply;
// it adds the type enter to the id.
Event TSUsageFactoryV1::enterEventWithIdentifier(const QString& identifier)
{
    auto event = make(identifier, QStringLiteral("event"));
    put(*event, "type", QStringLiteral("enter"));
    put(*event, "id", identifier);
    return event;
}

Event TSUsageFactoryV1::customEmailComposerShownEventFrom(const QString& from)
{
    auto event = genericEventWithIdentifier(QStringLiteral("p2pDidShow"));
    put(*event, "from", from);
    return event;
}

// Builds a dictionary that the view events can take as fromContext. Empty texts are left out, a
// stricter test than the null check in put, so with no source, section or item the result is an
// empty dictionary.
platform::Value TSUsageFactoryV1::fromContextDictionaryWithSourceIdentifier(
    const QString& sourceIdentifier, const std::shared_ptr<TSSection>& section, const Item& item)
{
    Value::Dictionary context;
    const auto putText = [&](const char* key, const QString& value) {
        if (!value.isEmpty())
            context.set(QString::fromUtf8(key), value);
    };
    putText("source", sourceIdentifier);
    if (section) {
        putText("originSectionIdentifier", section->identifier());
        putText("originSectionPartnerIdentifier", section->partnerIdentifier());
        putText("originSectionSponsoredCampaign", section->sponsoredCampaign());
    }
    if (item) {
        // The origin is described by the root item and not by the item passed in; without a root
        // neither key is added.
        if (const auto root = item->rootItem()) {
            putText("originItemSourceURL", root->sourceURLString());
            putText("originItemPartnerIdentifier", root->partnerID());
        }
    }
    return std::move(context).build();
}

// Walks the referrers in order and keeps the first appearance of each magazine. If the first
// referrer links to m1, its original flip also to m1 and the next referrer to m2, the result is
// m1, m2. TSUsageEventV2::takePropertiesFromItem does the same walk for its MagazineList, so a
// change to one calls for the same change to the other.
QStringList TSUsageFactoryV1::magazineIdentifiersForItem(const Item& item)
{
    QStringList identifiers;
    if (!item)
        return identifiers;
    const auto add = [&](const std::shared_ptr<TSItem>& referrer) {
        if (!referrer)
            return;
        const auto link = referrer->magazineSectionLink();
        if (link && !link->identifier().isEmpty() && !identifiers.contains(link->identifier()))
            identifiers.append(link->identifier());
    };
    for (const auto& referrer : item->referredByItems()) {
        if (!std::dynamic_pointer_cast<TSStatusUpdate>(referrer))
            continue;
        add(referrer);
        add(referrer->originalFlipItem());
    }
    return identifiers;
}
