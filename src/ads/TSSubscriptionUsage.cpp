/*
 * Supplies usage events with partner subscription state and the usage code with hint identifiers.
 * The environment's method turns a service name into its controller and passes it to the free
 * function, which picks the fields by the event's version. When no controller is found the event
 * stays unchanged.
 */
#include "ads/TSSubscriptionUsage.h"

#include "model/TSServiceCatalogue.h"
#include "notifications/TSHint.h"
#include "notifications/TSHintManager.h"
#include "platform/base/Value.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageStringsV2.h"
#include "user/TSServiceManager.h"
#include "user/TSSubscriptionServiceController.h"

void tryUpdateUsageEvent(const TSSubscriptionServiceController& controller, TSUsageEvent& event)
{
    if (auto* v1 = dynamic_cast<TSUsageEventV1*>(&event)) {
        if (!controller.serviceIdentifier().isEmpty())
            v1->setInteractionDataValue(
                platform::Value(controller.serviceIdentifier()), QStringLiteral("service"));
        // False is never written: in a version-1 event a state that doesn't hold shows as a
        // missing key.
        if (controller.isAuthenticated())
            v1->setInteractionDataValue(platform::Value(true), QStringLiteral("authenticated"));
        if (controller.isSubscribed())
            v1->setInteractionDataValue(platform::Value(true), QStringLiteral("subscribed"));
        if (controller.isEntitled())
            v1->setInteractionDataValue(platform::Value(true), QStringLiteral("entitled"));
    } else if (auto* v2 = dynamic_cast<TSUsageEventV2*>(&event)) {
        // The status is written for every version-2 event, while the level is left out when the
        // account has none.
        v2->setEventDataValue(platform::Value(controller.paywallStatus()), TSUsageV2::PartnerPaywallStatus);
        const QString level = controller.subscriptionLevel();
        if (!level.isEmpty())
            v2->setEventDataValue(platform::Value(level), TSUsageV2::PartnerPaywallAccessLevel);
    }
}

void TSSubscriptionUsageEnvironment::tryUpdateUsageEventForService(
    const QString& serviceName, TSUsageEvent& event) const
{
    // The installed catalogue only: an event must not make (and load) the service manager.
    const auto manager = std::dynamic_pointer_cast<TSServiceManager>(TSServiceCatalogue::shared());
    // A catalogue that isn't a service manager casts to null, and the test stops there before the
    // lookup, as it does for an empty name.
    if (const auto controller = manager && !serviceName.isEmpty()
            ? manager->subscriptionServiceControllerWithId(serviceName)
            : nullptr)
        tryUpdateUsageEvent(*controller, event);
}

QStringList TSSubscriptionUsageEnvironment::allHintIdentifiers() const
{
    QStringList identifiers;
    // Null hints and those without an identifier are skipped; the rest keep the manager's order,
    // and repeats aren't removed.
    for (const auto& hint : TSHintManager::sharedHintManager()->allHints())
        if (hint && !hint->identifier().isEmpty())
            identifiers << hint->identifier();
    return identifiers;
}

QStringList TSSubscriptionUsageEnvironment::excludedHintIdentifiers() const
{
    return TSHintManager::sharedHintManager()->excludedHintIDs();
}
