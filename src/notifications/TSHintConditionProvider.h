#pragma once

#include "platform/base/Object.h"

#include <QtCore/QString>

#include <memory>

// The counts and times the hint rules test: how often each event happened and when it last did,
// kept in the user defaults ("TSHintConditionEvents") across launches. The application records
// "appLaunch" at each start; each showing of a hint records "hint-<identifier>" and "hint-any".
class TSHintConditionProvider : public platform::Object {
public:
    inline static const QString kEventsKey = QStringLiteral("TSHintConditionEvents");
    inline static const QString kAnyHintEvent = QStringLiteral("hint-any");
    inline static const QString kAppLaunchEvent = QStringLiteral("appLaunch");

    static std::shared_ptr<TSHintConditionProvider> sharedProvider();
    QString className() const override { return QStringLiteral("TSHintConditionProvider"); }

    double countForEventIdentifier(const QString& identifier) const;
    // Seconds since the event last happened; the largest single-precision value when it never did.
    double timeIntervalSinceEventWithIdentifierWasPerformed(const QString& identifier) const;
    void recordEventWithIdentifier(const QString& identifier);
    // Forgets every count (the internal tools' reset).
    void reset();
};
