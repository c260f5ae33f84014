#include "settings/TSDebugScreenClasses.h"

#include "settings/TSDebugAdManagerViewController.h"
#include "settings/TSDebugConsoleLogViewController.h"
#include "settings/TSDebugFeedListViewController.h"
#include "settings/TSDebugFeedViewController.h"
#include "settings/TSDebugHTTPRequestViewController.h"
#include "settings/TSDebugHintsViewController.h"
#include "settings/TSDebugImageLoadingViewController.h"
#include "settings/TSDebugItemViewController.h"
#include "settings/TSDebugLocStringViewController.h"
#include "settings/TSDebugPushNotificationViewController.h"
#include "settings/TSDebugTextMetricsViewController.h"
#include "settings/TSDebugUserSyncViewController.h"
#include "settings/TSDebugViewController.h"
#include "settings/TSDebugViewHierarchyViewController.h"
#include "settings/TSDebugWatchdogViewController.h"
#include "settings/TSFileBrowserViewController.h"
#include "settings/TSInternalSettingsViewController.h"
#include "settings/TSIssueListViewController.h"
#include "settings/TSLayoutGraphViewController.h"
#include "settings/TSSaveStateViewController.h"

#include <map>

namespace {

using DebugScreenMaker = std::shared_ptr<platform::ViewController> (*)();

template <typename T> std::shared_ptr<platform::ViewController> debugScreenMade()
{
    return std::make_shared<T>();
}

const std::map<QString, DebugScreenMaker>& debugScreenMakers()
{
    static const std::map<QString, DebugScreenMaker> makers {
        { QStringLiteral("TSDebugViewController"),
            [] { return std::shared_ptr<platform::ViewController>(TSDebugViewController::create()); } },
        { QStringLiteral("TSDebugItemViewController"), &debugScreenMade<TSDebugItemViewController> },
        { QStringLiteral("TSDebugFeedViewController"), &debugScreenMade<TSDebugFeedViewController> },
        { QStringLiteral("TSDebugAdManagerViewController"),
            &debugScreenMade<TSDebugAdManagerViewController> },
        { QStringLiteral("TSDebugFeedListViewController"), &debugScreenMade<TSDebugFeedListViewController> },
        { QStringLiteral("TSDebugUserSyncViewController"), &debugScreenMade<TSDebugUserSyncViewController> },
        { QStringLiteral("TSDebugConsoleLogViewController"),
            &debugScreenMade<TSDebugConsoleLogViewController> },
        { QStringLiteral("TSDebugViewHierarchyViewController"),
            &debugScreenMade<TSDebugViewHierarchyViewController> },
        { QStringLiteral("TSDebugHTTPRequestViewController"),
            &debugScreenMade<TSDebugHTTPRequestViewController> },
        { QStringLiteral("TSDebugImageLoadingViewController"),
            &debugScreenMade<TSDebugImageLoadingViewController> },
        { QStringLiteral("TSDebugPushNotificationViewController"),
            &debugScreenMade<TSDebugPushNotificationViewController> },
        { QStringLiteral("TSDebugLocStringViewController"),
            &debugScreenMade<TSDebugLocStringViewController> },
        { QStringLiteral("TSDebugHintsViewController"), &debugScreenMade<TSDebugHintsViewController> },
        { QStringLiteral("TSInternalSettingsViewController"),
            [] {
                return std::shared_ptr<platform::ViewController>(TSInternalSettingsViewController::create());
            } },
        { QStringLiteral("TSDebugWatchdogViewController"), &debugScreenMade<TSDebugWatchdogViewController> },
        { QStringLiteral("TSIssueListViewController"), &debugScreenMade<TSIssueListViewController> },
        { QStringLiteral("TSDebugTextMetricsViewController"),
            &debugScreenMade<TSDebugTextMetricsViewController> },
        { QStringLiteral("TSLayoutGraphViewController"), &debugScreenMade<TSLayoutGraphViewController> },
        { QStringLiteral("TSSaveStateViewController"),
            [] { return std::shared_ptr<platform::ViewController>(TSSaveStateViewController::create()); } },
        { QStringLiteral("TSFileBrowserViewController"),
            [] { return std::shared_ptr<platform::ViewController>(TSFileBrowserViewController::create()); } },
    };
    return makers;
}

} // namespace

std::shared_ptr<platform::ViewController> TSDebugScreenClasses::makeController(const QString& name)
{
    const auto& makers = debugScreenMakers();
    const auto it = makers.find(name);
    return it != makers.end() ? it->second() : nullptr;
}
