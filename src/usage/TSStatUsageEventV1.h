#pragma once

#include "usage/TSUsageEventV1.h"

#include <memory>

// The session's counter event ("stat", type "stats": counts of a few screen actions) and the snapshot
// of the user's settings that every session begins with ("standaloneStat", type "settings").
class TSStatUsageEventV1 : public TSUsageEventV1 {
public:
    QString className() const override { return QStringLiteral("TSStatUsageEventV1"); }

    static std::shared_ptr<TSStatUsageEventV1> statEvent();
    static std::shared_ptr<TSStatUsageEventV1> standAloneStatEvent();

    // Adds one to the counter under the key; only on a counter event.
    void incrementStatDataValueWithKey(const QString& key);
};
