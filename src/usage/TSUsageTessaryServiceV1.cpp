#include "usage/TSUsageTessaryServiceV1.h"

#include "foundation/ApplicationUtility.h"
#include "foundation/DeviceUtility.h"
#include "foundation/StringFormatting.h"
#include "foundation/StringUtility.h"
#include "foundation/TSPreferences.h"
#include "net/TSJSONRequest.h"
#include "platform/base/Date.h"
#include "platform/base/Format.h"
#include "platform/base/JSON.h"
#include "platform/base/Logger.h"
#include "platform/base/UserDefaults.h"
#include "usage/TSUsageEnvironment.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageLogger.h"
#include "usage/UsageValueUtility.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QTimeZone>

#include <algorithm>
#include <cmath>
#include <numeric>

using platform::Value;

namespace {

std::shared_ptr<TSUsageEventV1> asV1(const std::shared_ptr<TSUsageEvent>& event)
{
    return std::dynamic_pointer_cast<TSUsageEventV1>(event);
}

bool isStats(const std::shared_ptr<TSUsageEvent>& event)
{
    const auto v1 = asV1(event);
    return v1 && v1->interactionType() == QStringLiteral("stats");
}

} // namespace

bool TSUsageTessaryServiceV1::shouldAddEvent(const std::shared_ptr<TSUsageEvent>& event) const
{
    const auto v1 = asV1(event);
    if (!v1)
        return false;
    if (v1->interactionType() != QStringLiteral("error"))
        return true;
    // Failures to reach the network are not usage errors.
    static const QStringList fragments { QStringLiteral("nternet connection"), QStringLiteral("t connect"),
        QStringLiteral("t find"), QStringLiteral("timed out"), QStringLiteral("network connection"),
        QStringLiteral("connection failed"), QStringLiteral("Could not connect") };
    const Value description = v1->interactionDataValueForKey(QStringLiteral("description"));
    if (!description.isString())
        return true;
    const QString text = description.toString();
    return std::none_of(
        fragments.begin(), fragments.end(), [&](const QString& f) { return text.contains(f); });
}

platform::Value TSUsageTessaryServiceV1::wireDictionary(const std::shared_ptr<TSUsageEvent>& event,
    double startTime, const platform::Value* interactionData) const
{
    const auto v1 = asV1(event);
    if (!v1) {
        TS_ASSERTION_FAILURE(
            platform::format("Calling %@ with an event that isn't formatted for usage v1. event=%@",
                QStringLiteral("eventDictionaryForEvent:"),
                event ? event->debugIdentifier() : QStringLiteral("(null)")));
        return Value();
    }
    Value::Dictionary wire;
    if (startTime != 0)
        wire.set(QStringLiteral("time"), startTime);
    if (!v1->contentIdentifier().isEmpty())
        wire.set(QStringLiteral("contentId"), v1->contentIdentifier());
    if (!v1->sessionIdentifier().isEmpty())
        wire.set(QStringLiteral("sessionId"), v1->sessionIdentifier());
    if (v1->duration() != 0)
        wire.set(QStringLiteral("duration"), v1->duration());
    if (!v1->userRefererService().isEmpty() && !v1->userRefererUsername().isEmpty())
        wire.set(QStringLiteral("userReferer"),
            Value::Array { Value(Value::Dictionary { { QStringLiteral("service"), v1->userRefererService() },
                               { QStringLiteral("username"), v1->userRefererUsername() } }) }
                .build());
    if (!v1->interactionType().isEmpty())
        wire.set(QStringLiteral("interactionType"), v1->interactionType());
    const Value data = interactionData ? *interactionData : v1->interactionData();
    if (!data.isEmpty()) {
        Value::Dictionary copy(data);
        if (!v1->abTestIdentifierList().isEmpty())
            copy.set(QStringLiteral("tests"), v1->abTestIdentifierList().join(QLatin1Char(',')));
        wire.set(QStringLiteral("interactionData"), std::move(copy).build());
    }
    return std::move(wire).build();
}

platform::Value TSUsageTessaryServiceV1::eventDictionaryForEvent(
    const std::shared_ptr<TSUsageEvent>& event) const
{
    return wireDictionary(event, event ? event->startTime() : 0, nullptr);
}

TSUsageTessaryServiceV1::MergedEvents TSUsageTessaryServiceV1::dedupeStatEvents(
    const std::vector<std::shared_ptr<TSUsageEvent>>& events)
{
    MergedEvents merged;
    Value::Dictionary survivorData;
    for (const auto& event : events) {
        if (!isStats(event)) {
            merged.events.push_back(event);
            continue;
        }
        if (!merged.survivor) {
            merged.survivor = event;
            survivorData = Value::Dictionary(asV1(event)->interactionData());
            merged.events.push_back(event);
            continue;
        }
        for (const auto& [key, value] : asV1(event)->interactionData().entries()) {
            if (TSUsageEventV1::descriptiveKeys().contains(key) || !survivorData.contains(key))
                continue;
            const auto mine = usageIntegerValue(survivorData.value(key));
            const auto theirs = usageIntegerValue(value);
            if (mine && theirs)
                survivorData.set(key, Value(*mine + *theirs));
        }
    }
    if (merged.survivor)
        merged.survivorInteractionData = std::move(survivorData).build();
    return merged;
}

std::vector<double> TSUsageTessaryServiceV1::uniqueStartTimes(const std::vector<double>& startTimes)
{
    std::vector<std::size_t> order(startTimes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
        [&](std::size_t a, std::size_t b) { return startTimes[a] < startTimes[b]; });
    std::vector<double> times = startTimes;
    std::uint64_t previous = 0;
    for (const std::size_t index : order) {
        const double seconds = startTimes[index];
        std::uint64_t micros = seconds > 0 && std::isfinite(seconds) ? std::uint64_t(seconds * 1000000.0) : 0;
        if (micros <= previous) {
            micros = previous + 1;
            times[index] = double(micros) / 1000000.0;
        }
        previous = micros;
    }
    return times;
}

platform::Value TSUsageTessaryServiceV1::messageDictionaryForEvents(
    const std::vector<std::shared_ptr<TSUsageEvent>>& events) const
{
    const MergedEvents merged = dedupeStatEvents(events);
    std::vector<double> startTimes;
    startTimes.reserve(merged.events.size());
    for (const auto& event : merged.events)
        startTimes.push_back(event->startTime());
    const std::vector<double> times = uniqueStartTimes(startTimes);

    Value::Array usageData;
    usageData.reserve(merged.events.size());
    for (std::size_t i = 0; i < merged.events.size(); ++i) {
        const auto& event = merged.events[i];
        const Value* data = event == merged.survivor ? &merged.survivorInteractionData : nullptr;
        Value wire = wireDictionary(event, times[i], data);
        if (wire.isValid())
            usageData.append(std::move(wire));
    }

    const auto environment = TSUsageEnvironment::current();
    Value::Dictionary message;
    message.set(QStringLiteral("userId"), std::uint64_t(environment->userId()));
    const QString deviceId = hashedUniqueIdentifier();
    if (!deviceId.isEmpty())
        message.set(QStringLiteral("deviceId"), deviceId);
    message.set(QStringLiteral("messageId"), uuidString());
    if (!merged.events.empty()) {
        message.set(QStringLiteral("beginTime"), times.front());
        message.set(QStringLiteral("endTime"), times.back() + merged.events.back()->duration());
    }
    const double now = platform::Date::now().timeIntervalSince1970();
    const QDateTime utc = QDateTime::fromMSecsSinceEpoch(qint64(now * 1000.0), QTimeZone::utc());
    message.set(QStringLiteral("timestamp"),
        utc.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" +0000"));
    message.set(QStringLiteral("createTime"), now);
    const int offsetSeconds = QTimeZone::systemTimeZone().offsetFromUtc(QDateTime::currentDateTime());
    message.set(QStringLiteral("utcOffset"), std::int64_t(offsetSeconds / 3600));
    message.set(QStringLiteral("locale"), QLocale::system().name());
    message.set(QStringLiteral("version"), versionString());
    message.set(QStringLiteral("usageData"), std::move(usageData).build());
    return std::move(message).build();
}

bool TSUsageTessaryServiceV1::isRedirectedToMonitor()
{
    // Plain http to another host is a debugging aid for internal testers only.
    return platform::UserDefaults::standard()->boolForKey(kTSDebugRedirectUsageToMonitorKey)
        && TSPreferences::sharedInstance()->isInternalTesting();
}

TSHTTPRequest::Pointer TSUsageTessaryServiceV1::uploadRequestForEvents(
    const std::vector<std::shared_ptr<TSUsageEvent>>& events)
{
    if (events.empty())
        return nullptr;
    const bool monitor = isRedirectedToMonitor();
    QString host;
    QString scheme;
    if (monitor) {
        host = platform::UserDefaults::standard()->stringForKey(kTSDebugUsageMonitorHostKey);
        if (host.isEmpty())
            host = QStringLiteral("localhost:8080");
        scheme = QStringLiteral("http");
    } else {
        const auto preferences = TSPreferences::sharedInstance();
        host = preferences->usageHost();
        scheme = preferences->scheme();
    }
    const QString method = monitor ? QStringLiteral("usagemonitor") : QStringLiteral("v1/usage/up");
    auto request = TSHTTPRequest::requestWithMethodName<TSJSONRequest>(method, host, scheme, Value());
    request->setHTTPMethod(QStringLiteral("POST"));
    request->setShouldCompressPostBody(!monitor);
    const Value message = messageDictionaryForEvents(events);
    request->setPostBodyBlock([message] {
        if (!platform::JSON::isValidJSONObject(message))
            TS_ASSERTION_FAILURE(
                platform::format("Object is not valid JSON: %@", message.debugDescription()));
        const QString json = QString::fromUtf8(platform::JSON::write(message));
        return (QStringLiteral("json=") + urlEncodedString(json)).toUtf8();
    });
    return request;
}

void TSUsageTessaryServiceV1::didFinishLoadingEventsFromDisk(
    const std::vector<std::shared_ptr<TSUsageEvent>>& events)
{
    TSUsageTessaryService::didFinishLoadingEventsFromDisk(events);
    checkAndHandleMissingAppCloseEvent(events);
}

void TSUsageTessaryServiceV1::checkAndHandleMissingAppCloseEvent(
    const std::vector<std::shared_ptr<TSUsageEvent>>& loaded)
{
    // Only the events of earlier runs count: this run's own launch event has no close yet.
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) {
        const auto v1 = asV1(*it);
        if (!v1)
            continue;
        if (v1->interactionType() == QStringLiteral("appclose"))
            return;
        if (v1->interactionType() == QStringLiteral("applaunch")) {
            if (const auto logger = usageLogger())
                logger->tryAddUsageEvent(TSUsageFactoryV1::errorEventWithDescription(
                    QStringLiteral("No appclose in previous session")));
            return;
        }
    }
}
