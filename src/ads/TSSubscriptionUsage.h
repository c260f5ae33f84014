#pragma once

#include "usage/TSUsageEnvironment.h"

class TSSubscriptionServiceController;
class TSUsageEvent;

// Writes a partner publisher's subscription state into a usage event: into a version-1 event the
// service and, each only when it holds, "authenticated", "subscribed" and "entitled"; into a
// version-2 event the paywall status (the strongest of entitled, subscribed, authenticated, else
// unauthenticated) and the account's subscription level. Other events are left as they are.
void tryUpdateUsageEvent(const TSSubscriptionServiceController& controller, TSUsageEvent& event);

// The usage environment of the running program: the system one, with the partners' subscription
// state from the installed service catalogue and the hints of the hint rules. Installed at start.
class TSSubscriptionUsageEnvironment : public TSUsageSystemEnvironment {
public:
    void tryUpdateUsageEventForService(const QString& serviceName, TSUsageEvent& event) const override;
    QStringList allHintIdentifiers() const override;
    QStringList excludedHintIdentifiers() const override;
};
