#pragma once

#include <QtCore/QString>

#include <memory>

class TSUsageEvent;
class TSUsageEventV1;
class TSUsageEventV2;

// One readable line per accepted usage event, the breadcrumbs that tell from a log what the user did.
// Redacted texts show "<redacted>" in place of identifiers, search queries and error descriptions,
// which is how they reach the log.
class TSUsageFormatter {
public:
    enum class Redaction { None, Identifiers };

    // No breadcrumb for the session's statistics, errors, the table-of-contents event and metrics.
    static bool shouldLogBreadcrumbForUsageEvent(const TSUsageEvent& event);
    static QString humanReadableStringForUsageEvent(
        const TSUsageEvent& event, Redaction redaction = Redaction::None);
    static QString humanReadableStringForUsageEventV1(
        const TSUsageEventV1& event, Redaction redaction = Redaction::None);
    static QString humanReadableStringForUsageEventV2(
        const TSUsageEventV2& event, Redaction redaction = Redaction::None);
};
