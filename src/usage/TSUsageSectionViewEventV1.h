#pragma once

#include "usage/TSUsageEventV1.h"

#include <QtCore/QString>

#include <memory>

class TSSectionGroupList;

// The view event of a section, which also counts how often each group of the section's sidebar was
// viewed ("secRecsData": one entry per group, in the list's order).
class TSUsageSectionViewEventV1 : public TSUsageEventV1 {
public:
    QString className() const override { return QStringLiteral("TSUsageSectionViewEventV1"); }

    void beginLoggingSidebarSectionGroupUsageDataForSidebarSectionGroupList(
        const std::shared_ptr<TSSectionGroupList>& list);
    // The entry of the group, or invalid (with a warning) when there is none.
    platform::Value sectionGroupUsageDictForSidebarSectionGroupList(
        const std::shared_ptr<TSSectionGroupList>& list, const QString& groupId) const;
    void updateSectionCountsForSidebarSectionGroupList(const std::shared_ptr<TSSectionGroupList>& list);
    void updateStrategyForSidebarSectionGroupList(const std::shared_ptr<TSSectionGroupList>& list);
    void incrementViewCountForSidebarSectionGroupList(
        const std::shared_ptr<TSSectionGroupList>& list, const QString& groupId);
    // Also drops the groups nobody viewed.
    void finish() override;

private:
    std::ptrdiff_t entryIndex(const QString& groupId) const;
    void updateEntry(std::size_t index, const QString& key, const platform::Value& value);
};
