#include "TSAppRootHooks.h"

#include "platform/base/Logger.h"

TSAppRootHooks::~TSAppRootHooks() = default;

void TSAppRootHooks::showUserFeedbackText(const QString& text)
{
    TS_LOG_INFO(QStringLiteral("Feedback: %1").arg(text));
}

void TSAppRootHooks::showDebugViewControllerForItem(const QString& itemRemoteID)
{
    TS_LOG_INFO(QStringLiteral("The debug screen is not available yet (item \"%1\")").arg(itemRemoteID));
}
