#include "usage/TSUsageTessaryServiceV2.h"

#include "foundation/ApplicationUtility.h"
#include "foundation/DeviceUtility.h"
#include "foundation/LocaleUtility.h"
#include "foundation/StringUtility.h"
#include "foundation/TSPreferences.h"
#include "net/TSJSONRequest.h"
#include "platform/base/Date.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/Format.h"
#include "platform/base/JSON.h"
#include "platform/base/Logger.h"
#include "usage/TSUsageEnvironment.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageStringsV2.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QTimeZone>

using platform::Value;
using namespace TSUsageV2;

std::shared_ptr<TSUsageEventV2> TSUsageTessaryServiceV2::eventV2ForEventOrNil(
    const std::shared_ptr<TSUsageEvent>& event)
{
    return std::dynamic_pointer_cast<TSUsageEventV2>(event);
}

bool TSUsageTessaryServiceV2::shouldAddEvent(const std::shared_ptr<TSUsageEvent>& event) const
{
    return eventV2ForEventOrNil(event) != nullptr;
}

QString TSUsageTessaryServiceV2::usageEndpointURLString() const
{
    // Usage goes to its own host over https. A usage host that is the API service itself (a
    // service chosen for one run, such as one on this machine) is reached the way that service is.
    const auto preferences = TSPreferences::sharedInstance();
    const QString host = preferences->usageHost();
    const QString scheme = host.compare(preferences->host(), Qt::CaseInsensitive) == 0
        ? preferences->scheme()
        : QStringLiteral("https");
    return scheme + QStringLiteral("://") + host + QStringLiteral("/usage");
}

platform::Value TSUsageTessaryServiceV2::propertiesDictionaryForEvent(const TSUsageEventV2& event) const
{
    const auto environment = TSUsageEnvironment::current();
    Value::Dictionary properties;
    const auto put = [&](std::uint32_t key, Value value) {
        if (value.isValid())
            properties.set(TSUsageStringsV2::stringForPropertiesJSONKey(key), std::move(value));
    };
    const auto text = [](const QString& string) { return string.isNull() ? Value() : Value(string); };
    put(UniqueId, text(hashedUniqueIdentifier()));
    put(SessionId, text(event.sessionIdentifier()));
    put(Uid, Value(std::uint64_t(environment->userId())));
    const double now = platform::Date::now().timeIntervalSince1970();
    put(Time, Value(std::uint64_t(now * 1000.0)));
    const int offsetSeconds = QTimeZone::systemTimeZone().offsetFromUtc(QDateTime::currentDateTime());
    put(TimeOffset, Value(std::int64_t(offsetSeconds / 60)));
    put(AppVersion, text(versionString()));
    put(AppMode, text(idiomString()));
    put(OS, Value(QStringLiteral("ios")));
    put(OSVersion, text(ts_systemVersion()));
    put(DeviceModel, text(platform::DeviceInfo::current()->model()));
    put(DeviceVersion, text(ts_deviceVersion()));
    put(Lang, text(ts_currentUserPreferredLanguage()));
    put(Locale, text(QLocale::system().name()));
    put(UserContentGuide, text(environment->contentGuideEditionLocale()));
    if (!isDefaultAppVariant())
        put(Variant, text(appVariant()));
    if (const auto identifier = environment->advertisingIdentifier()) {
        // A user who limits ad tracking is told apart by the flag alone, never by the identifier.
        if (environment->isAdvertisingTrackingEnabled())
            put(AdsTrackingId, Value(*identifier));
        else
            put(LimitAdsTracking, Value(true));
    }
    if (!event.abTestIdentifierList().isEmpty())
        put(ABTests, Value(event.abTestIdentifierList().join(QLatin1Char(','))));
    return std::move(properties).build();
}

platform::Value TSUsageTessaryServiceV2::eventDataDictionaryForEvent(const TSUsageEventV2& event) const
{
    Value::Dictionary data;
    // The event's own booleans go out as 1 or 0.
    for (const auto& [key, value] : event.eventData().entries())
        data.set(key, value.isBool() ? Value(std::int64_t(value.toBool() ? 1 : 0)) : value);
    if (event.duration() > 0)
        data.set(TSUsageStringsV2::stringForEventDataJSONKey(TimeSpent),
            Value(std::uint64_t(event.duration() * 1000.0)));
    if (event.appWasTerminated())
        data.set(TSUsageStringsV2::stringForEventDataJSONKey(AppWasTerminated), Value(true));
    return std::move(data).build();
}

platform::Value TSUsageTessaryServiceV2::eventDictionaryForEvent(
    const std::shared_ptr<TSUsageEvent>& event) const
{
    const auto v2 = eventV2ForEventOrNil(event);
    if (!v2) {
        TS_ASSERTION_FAILURE(
            platform::format("Calling %@ with an event that isn't formatted for usage v2. event=%@",
                QStringLiteral("eventDictionaryForEvent:"),
                event ? event->debugIdentifier() : QStringLiteral("(null)")));
        return Value();
    }
    Value::Dictionary object;
    const QString category = TSUsageStringsV2::stringForEventCategoryValue(v2->eventCategory());
    if (!category.isEmpty())
        object.set(TSUsageStringsV2::stringForEventRootJSONKey(EventCategory), category);
    const QString action = TSUsageStringsV2::stringForEventActionValue(v2->eventAction());
    if (!action.isEmpty())
        object.set(TSUsageStringsV2::stringForEventRootJSONKey(EventAction), action);
    object.set(TSUsageStringsV2::stringForEventRootJSONKey(ProdType), QStringLiteral("ios"));
    object.set(TSUsageStringsV2::stringForEventRootJSONKey(Properties), propertiesDictionaryForEvent(*v2));
    object.set(TSUsageStringsV2::stringForEventRootJSONKey(EventDataRoot), eventDataDictionaryForEvent(*v2));
    return std::move(object).build();
}

platform::Value TSUsageTessaryServiceV2::eventDictionariesForEvents(
    const std::vector<std::shared_ptr<TSUsageEvent>>& events) const
{
    Value::Array objects;
    objects.reserve(events.size());
    for (const auto& event : events) {
        Value object = eventDictionaryForEvent(event);
        if (object.isValid())
            objects.append(std::move(object));
    }
    return std::move(objects).build();
}

TSHTTPRequest::Pointer TSUsageTessaryServiceV2::uploadRequestForEvents(
    const std::vector<std::shared_ptr<TSUsageEvent>>& events)
{
    if (events.empty())
        return nullptr;
    const platform::URL url = TSHTTPRequest::urlWithString(usageEndpointURLString(), Value());
    auto request = TSHTTPRequest::requestWithURL<TSJSONRequest>(url);
    request->setHTTPMethod(QStringLiteral("POST"));
    const Value objects = eventDictionariesForEvents(events);
    request->setPostBodyBlock([objects] {
        const QString json = QString::fromUtf8(platform::JSON::write(objects));
        return (QStringLiteral("data=") + urlEncodedString(json)).toUtf8();
    });
    return request;
}
