#pragma once

#include "settings/TSDebugFeedViewController.h"
#include "settings/TSSettingsCellDelegate.h"

// The ad manager's tool rows in place of the feed inspector's table. The ad manager keeps no cached
// rotations and no cache time, so the rows have nothing to open and the clear buttons reload at
// most. Main thread.
class TSDebugAdManagerViewController : public TSDebugFeedViewController, public TSSettingsCellDelegate {
public:
    static inline const QString kClearAdStateContext = QStringLiteral("kTSDebugAdManagerClearAdState");
    static inline const QString kClearCachedRotationsContext
        = QStringLiteral("kTSDebugAdManagerClearCachedRotations");

    QString className() const override { return QStringLiteral("TSDebugAdManagerViewController"); }

    QString cachedRotations() const { return QString(); }
    QString cacheUpdatedAtString() const { return QString(); }
    QString cachedRotationsPrettyPrinted() const;
    static QString formatHTMLString(const QString& fragment);
    void emailCachedRotations();

    std::int32_t numberOfSectionsInTableView(platform::TableView& tableView) override;
    std::int32_t numberOfRowsInSection(platform::TableView& tableView, std::int32_t section) override;
    QString titleForHeaderInSection(platform::TableView& tableView, std::int32_t section) override;
    std::optional<float> heightForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void buttonActionCellWasPressed(TSButtonActionCell& cell) override;
};
