#pragma once

#include "platform/base/Value.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>
#include <optional>

class TSUsageEvent;

// What usage events read about the user, the device and the layers above this one when they are
// made and uploaded. The system environment reads the user and section layers and answers "none" for
// the device services this platform lacks (advertising identifier, carrier, screen reader); the
// hint and partner layers, which sit above usage, install their answers through it when they come.
// Tests install a fake. Main thread.
class TSUsageEnvironment {
public:
    virtual ~TSUsageEnvironment();

    // --- The current user ---
    virtual std::uint32_t userId() const = 0;
    // The usage identifiers of the running A/B tests; empty when none runs.
    virtual QStringList runningTestsUsageIdentifiers() const = 0;
    virtual QStringList tocSectionIdentifiers() const = 0;
    virtual std::uint32_t totalMagazineCount() const = 0;
    // The identifiers of the catalogue's services whose app is installed or that the user is logged
    // in to through the device, in catalogue order.
    virtual QStringList presentThirdPartyServiceIdentifiers() const = 0;
    // The locale of the selected content-guide edition; null when none.
    virtual QString contentGuideEditionLocale() const = 0;

    // --- Device services ---
    // The advertising identifier; nullopt when the device offers no advertising-identifier service.
    virtual std::optional<QString> advertisingIdentifier() const { return std::nullopt; }
    // Whether the user allows ad tracking; only meaningful while an identifier is offered.
    virtual bool isAdvertisingTrackingEnabled() const { return false; }
    struct Carrier {
        QString name;
        QString isoCountryCode;
        QString mobileCountryCode;
        QString mobileNetworkCode;
    };
    virtual std::optional<Carrier> carrier() const { return std::nullopt; }
    virtual bool isVoiceOverRunning() const { return false; }
    // The internet reachability status: 0 none, 1 Wi-Fi, 2 cellular, else unknown.
    virtual std::int32_t reachabilityStatus() const = 0;

    // --- Hints ---
    virtual QStringList allHintIdentifiers() const { return {}; }
    virtual QStringList excludedHintIdentifiers() const { return {}; }

    // --- Partner subscriptions ---
    // Adds the subscription state of the partner behind the service to the event; nothing when no
    // partner controller serves it.
    virtual void tryUpdateUsageEventForService(const QString& serviceName, TSUsageEvent& event) const
    {
        (void)serviceName;
        (void)event;
    }

    // The installed environment; the system one until something else is installed.
    static std::shared_ptr<TSUsageEnvironment> current();
    // Installs an environment; null goes back to the system one.
    static void setCurrent(std::shared_ptr<TSUsageEnvironment> environment);
};

// The environment over the user and section layers and the shared reachability object.
class TSUsageSystemEnvironment : public TSUsageEnvironment {
public:
    std::uint32_t userId() const override;
    QStringList runningTestsUsageIdentifiers() const override;
    QStringList tocSectionIdentifiers() const override;
    std::uint32_t totalMagazineCount() const override;
    QStringList presentThirdPartyServiceIdentifiers() const override;
    QString contentGuideEditionLocale() const override;
    std::int32_t reachabilityStatus() const override;
};
