/*
 * Keeps the process-wide manager in an installed slot, passes pushes on to the root and tracks
 * banners by identifier. Showing a banner here means logging it and remembering its identifier
 * until it is cancelled.
 */
#include "TSNotificationPresentationManager.h"

#include "TSAppRootHooks.h"

#include "platform/base/InstalledSlot.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"

namespace {
using TSNotificationPresentationManagerSlot = std::shared_ptr<TSNotificationPresentationManager>;
}

TSNotificationPresentationManager::~TSNotificationPresentationManager() = default;

std::shared_ptr<TSNotificationPresentationManager> TSNotificationPresentationManager::sharedManager()
{
    return platform::installedSlot<TSNotificationPresentationManagerSlot>().getOrInstall(
        [] { return std::make_shared<TSNotificationPresentationManager>(); });
}

void TSNotificationPresentationManager::setSharedManager(
    std::shared_ptr<TSNotificationPresentationManager> manager)
{
    // Names the same slot type as sharedManager(), so the manager set here is the one handed out
    // there.
    platform::installedSlot<TSNotificationPresentationManagerSlot>().set(std::move(manager));
}

void TSNotificationPresentationManager::showNotificationWithRemoteNotificationDictionary(
    const platform::Value& payload, bool wasInBackground)
{
    TS_ASSERT_MAIN_THREAD();
    // The lock holds the root alive for the whole call. With no root the push is logged and
    // dropped, not kept for later.
    if (auto root = delegate())
        root->presentRemoteNotification(payload, wasInBackground);
    else
        TS_LOG_WARNING(QStringLiteral("A push arrived before there was a root to show it"));
}

bool TSNotificationPresentationManager::showNotificationWithText(
    const QString& text, const QString& identifier, double duration)
{
    TS_ASSERT_MAIN_THREAD();
    // "a" queued twice answers true, then false, and true again after a cancel. An empty
    // identifier skips this test, so unnamed banners never block each other.
    if (!identifier.isEmpty() && queued_.contains(identifier))
        return false;
    queued_.append(identifier);
    TS_LOG_INFO(QStringLiteral("Banner (%1 s): %2").arg(duration).arg(text));
    return true;
}

void TSNotificationPresentationManager::cancelNotificationWithIdentifier(const QString& identifier)
{
    TS_ASSERT_MAIN_THREAD();
    queued_.removeAll(identifier);
}
