#include "settings/TSRemoteErrorLogger.h"

#include "foundation/TSPreferences.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageLogger.h"

#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>

namespace {

std::function<void(const QString&)>& remoteErrorEventSink()
{
    static std::function<void(const QString&)> sink;
    return sink;
}

void remoteErrorAddEvent(const QString& info)
{
    if (const auto& sink = remoteErrorEventSink()) {
        sink(info);
        return;
    }
    const auto event = TSUsageFactoryV1::genericEventWithIdentifier(QStringLiteral("remote_error"));
    if (!event)
        return;
    event->setInteractionDataValue(platform::Value(info), QStringLiteral("info"));
    TSUsageLogger::sharedLogger()->tryAddUsageEvent(event);
}

} // namespace

TSRemoteErrorLogger::TSRemoteErrorLogger() = default;

TSRemoteErrorLogger::~TSRemoteErrorLogger() = default;

std::shared_ptr<TSRemoteErrorLogger> TSRemoteErrorLogger::sharedInstance()
{
    static const std::shared_ptr<TSRemoteErrorLogger> logger = [] {
        auto made = std::make_shared<TSRemoteErrorLogger>();
        made->configToken_ = platform::NotificationCenter::defaultCenter().addObserver(
            kTSPreferencesDidUpdateFromConfigJSONNotification, {},
            [](const platform::Notification&) { addOrRemoveRemoteErrorLoggerIfNeeded(); });
        return made;
    }();
    return logger;
}

double TSRemoteErrorLogger::samplingDraw()
{
    static const double draw = QRandomGenerator::global()->generateDouble();
    return draw;
}

bool TSRemoteErrorLogger::shouldLogRemoteErrors()
{
    if (TSPreferences::sharedInstance()->isInternalTesting())
        return true;
    const platform::Value portion
        = platform::UserDefaults::standard()->objectForKey(QStringLiteral("RemoteErrorLoggingPortion"));
    if (!portion.isNumber())
        return false;
    return samplingDraw() < portion.toDouble();
}

void TSRemoteErrorLogger::addOrRemoveRemoteErrorLoggerIfNeeded()
{
    const auto logger = sharedInstance();
    const bool should = shouldLogRemoteErrors();
    if (should && !logger->isActive()) {
        platform::Logger::addSink(logger);
        logger->setActive(true);
    } else if (!should && logger->isActive()) {
        logger->setActive(false);
        platform::Logger::removeSink(logger);
    }
}

void TSRemoteErrorLogger::setEventSink(std::function<void(const QString&)> sink)
{
    remoteErrorEventSink() = std::move(sink);
}

QString TSRemoteErrorLogger::infoFor(const char* file, int line, const char* function)
{
    const QString name = file ? QFileInfo(QString::fromUtf8(file)).completeBaseName() : QString();
    return QStringLiteral("%1|%2|%3")
        .arg(name)
        .arg(line)
        .arg(function ? QString::fromUtf8(function) : QString());
}

void TSRemoteErrorLogger::write(
    std::uint32_t flag, const QString&, const char* file, int line, const char* function)
{
    if ((flag & platform::LogFlagError) == 0)
        return;
    // Usage events are made and queued on the main thread, where the usage logger lives.
    platform::DispatchQueue::main()->async(
        [info = infoFor(file, line, function)] { remoteErrorAddEvent(info); });
}
