#pragma once

#include "platform/base/Object.h"

#include <QtCore/QString>

#include <memory>

// The counts and times the hint rules test: how often each event happened and when it last did.
// Two stores answer: the usage logger's local counts, which every usage event carrying a hint
// identifier feeds ("appLaunch" at each start, "compose", "query", a shown hint's "hint-<identifier>"),
// and this provider's own, kept in the user defaults ("TSHintConditionEvents") across launches, where
// each showing of a hint records "hint-<identifier>" and "hint-any". An event counted in both is the
// same event, so the larger count and the later time hold.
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
    // Forgets every count of both stores (the internal tools' reset).
    void reset();
};
