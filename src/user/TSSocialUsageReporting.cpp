/*
 * Turns social actions into usage events and hands them to the foundation's usage logger.
 * makeEvent builds a PlainEvent, setInteractionDataValue may add to it, and recordEvent passes its
 * description on. Between these calls the event travels as a bare platform::Object, and the last
 * two steps recognise it again by a dynamic cast. shared() and setShared() work on one slot, so an
 * installed subclass can take over all three steps.
 */
#include "user/TSSocialUsageReporting.h"

#include "foundation/TSUsageLogging.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSection.h"

#include "platform/base/InstalledSlot.h"

namespace {

using TSSocialUsageReportingSlot = std::shared_ptr<TSSocialUsageReporting>;

// The plain event: a description the foundation's logger can record.
class PlainEvent : public platform::Object {
public:
    QString className() const override { return QStringLiteral("TSSocialUsageEvent"); }
    TSUsageEventDescription description;
};

struct KindRow {
    const char* debugIdentifier;
    const char* type;
};

// The debug identifier tells apart actions that share a reported type: Like and MagazineLike both
// give "liked", under the identifiers "like" and "magazineLike".
KindRow rowOf(TSSocialUsageReporting::Kind kind)
{
    using Kind = TSSocialUsageReporting::Kind;
    switch (kind) {
    case Kind::Like:
        return { "like", "liked" };
    case Kind::Unlike:
        return { "unlike", "unliked" };
    case Kind::Reply:
        return { "reply", "replied" };
    case Kind::Share:
        return { "share", "shared" };
    case Kind::Follow:
        return { "follow", "follow" };
    case Kind::Compose:
        return { "compose", "compose" };
    case Kind::MagazineLike:
        return { "magazineLike", "liked" };
    case Kind::MagazineUnlike:
        return { "magazineUnlike", "unliked" };
    case Kind::Error:
        return { "error", "error" };
    }
    // Reached only by a value that matches no enumerator, such as a number cast to Kind; the
    // caller still gets non-null strings.
    return { "social", "social" };
}

} // namespace

TSSocialUsageReporting::~TSSocialUsageReporting() = default;

std::shared_ptr<platform::Object> TSSocialUsageReporting::makeEvent(Kind kind, const Arguments& arguments)
{
    auto event = std::make_shared<PlainEvent>();
    const KindRow row = rowOf(kind);
    auto& description = event->description;
    description.debugIdentifier = QString::fromLatin1(row.debugIdentifier);
    // An error event carries its description alone: returning here leaves out the type, section,
    // service and count fields.
    if (kind == Kind::Error) {
        description.interactionType = QStringLiteral("error");
        description.interactionData.set(QStringLiteral("description"), arguments.description);
        return event;
    }
    description.interactionType = QStringLiteral("social");
    description.interactionData.set(QStringLiteral("type"), QString::fromLatin1(row.type));
    if (arguments.feed && !arguments.feed->identifier().isEmpty())
        description.interactionData.set(QStringLiteral("sectionIdentifier"), arguments.feed->identifier());
    // Uses the same key as the feed above, so when both are given the section is the later writer.
    if (arguments.section && !arguments.section->identifier().isEmpty())
        description.interactionData.set(QStringLiteral("sectionIdentifier"), arguments.section->identifier());
    if (arguments.item && !arguments.item->serviceName().isEmpty())
        description.interactionData.set(QStringLiteral("service"), arguments.item->serviceName());
    if (!arguments.serviceName.isEmpty())
        description.interactionData.set(QStringLiteral("targetService"), arguments.serviceName);
    // Counts are written as decimal text, zeros included: 140 characters without attachments give
    // "140" and "0".
    if (kind == Kind::Compose) {
        description.interactionData.set(
            QStringLiteral("characterCount"), QString::number(arguments.characterCount));
        description.interactionData.set(
            QStringLiteral("attachmentCount"), QString::number(arguments.attachmentCount));
        description.interactionData.set(QStringLiteral("linkCount"), QString::number(arguments.linkCount));
    }
    return event;
}

void TSSocialUsageReporting::setInteractionDataValue(
    const std::shared_ptr<platform::Object>& event, const platform::Value& value, const QString& key)
{
    // A null event, or one of another class, fails the cast and is left as it is.
    if (auto plain = std::dynamic_pointer_cast<PlainEvent>(event))
        plain->description.interactionData.set(key, value);
}

void TSSocialUsageReporting::recordEvent(const std::shared_ptr<platform::Object>& event)
{
    // An event of another class is not recorded, and without a logger the event is dropped
    // silently.
    const auto plain = std::dynamic_pointer_cast<PlainEvent>(event);
    const auto logger = TSUsageLogging::sharedLogger();
    if (plain && logger)
        logger->tryAddUsageEvent(plain->description);
}

std::shared_ptr<TSSocialUsageReporting> TSSocialUsageReporting::shared()
{
    // The plain reporter is made on demand and stays in the slot, so later calls share it until
    // setShared replaces it.
    return platform::installedSlot<TSSocialUsageReportingSlot>().getOrInstall(
        [] { return std::make_shared<TSSocialUsageReporting>(); });
}

void TSSocialUsageReporting::setShared(std::shared_ptr<TSSocialUsageReporting> reporter)
{
    platform::installedSlot<TSSocialUsageReportingSlot>().set(std::move(reporter));
}
