#pragma once

#include "settings/TSSettingsViewController.h"

// The less common options and cache clearing. Three rows show only where they make sense; the
// "clearCache" action empties the cookies, the feed cache file and the temporary folder on a
// background queue behind a progress view, then says what it removed, what failed, and whether
// websites will ask the person to sign in again.
class TSAdvancedSettingsViewController : public TSSettingsViewController {
public:
    static std::shared_ptr<TSAdvancedSettingsViewController> create();
    QString className() const override { return QStringLiteral("TSAdvancedSettingsViewController"); }

    bool shouldShowItem(const platform::Value& item) override;

    struct ClearCacheResult {
        std::int32_t removedFiles = 0;
        std::int32_t failures = 0;
        std::int32_t removedCookies = 0;
        bool removedFeedCache = false;
    };
    // Clears the cookies, the feed cache file and everything in the temporary folder; any thread.
    static ClearCacheResult clearCacheSynchronously(
        const QString& feedCachePath, const QString& temporaryFolder);
    // What the person is told when clearing ends.
    static QString clearCacheResultText(const ClearCacheResult& result);
    void clearCache();
    // Runs when a clearing has ended and the progress view shows its result (tests wait on it).
    void setClearCacheCompletion(std::function<void(const ClearCacheResult&)> completion)
    {
        clearCacheCompletion_ = std::move(completion);
    }

protected:
    TSAdvancedSettingsViewController();

private:
    std::function<void(const ClearCacheResult&)> clearCacheCompletion_;
};
