#pragma once

#include "settings/TSSettingsSearchBar.h"
#include "settings/TSSettingsViewController.h"

#include <cstdint>

// The internal testers' settings (the shipped list the opening row names): a search over its rows,
// switches for the log categories, which are bits of the one log level the application reads at
// launch, and the maintenance actions (crash, sign out, wipe or copy the state, switch the variant,
// mail the content, clear identifiers, usage data or the ad frequency cap, block the interface,
// open the beta page). Every action that ends the program ends it the normal way, after the user,
// the feed cache and the usage queue are written; those that remove data ask first.
class TSInternalSettingsViewController : public TSSettingsViewController, public TSSettingsSearchBarDelegate {
public:
    // The log level's category bits.
    static constexpr std::uint32_t kLogNetwork = 16;
    static constexpr std::uint32_t kLogSnapshots = 32;
    static constexpr std::uint32_t kLogFeedFetching = 64;
    static constexpr std::uint32_t kLogUsage = 128;
    static constexpr std::uint32_t kLogBreadcrumbs = 256;

    static std::shared_ptr<TSInternalSettingsViewController> create();
    QString className() const override { return QStringLiteral("TSInternalSettingsViewController"); }

    const std::shared_ptr<TSSettingsSearchBar>& searchBar() const { return searchBar_; }
    bool shouldShowSearchBar() const override { return true; }
    bool shouldShowItem(const platform::Value& item) override;

    static bool shouldLogForFlag(std::uint32_t flag);
    static void setShouldLog(bool shouldLog, std::uint32_t flag);

    // The actions, by their rows' keys.
    void crash();
    void signOut();
    void openHockeyApp();
    void deleteHTML5Data();
    void toggleVariant();
    void saveContentDocumentsCaches();
    void removeDocumentsAndCaches();
    void emailContent();
    void wipeCachedUUID();
    void wipeCachedUsageData();
    void blockMainThread();
    void clearAdFrequencyCapping();

    // The address clearAdFrequencyCapping asks: the service's own host over HTTPS, with the user and
    // the confirmation word of the setting "DebugUserStoreDeleteCode" as escaped query values.
    static platform::URL userStoreDeleteAllURL(std::uint32_t userId, const QString& code);

    void viewDidLoad() override;
    void searchBarTextDidChange(TSSettingsSearchBar& bar, const QString& text) override;

protected:
    TSInternalSettingsViewController();

private:
    void attach();

    std::shared_ptr<TSSettingsSearchBar> searchBar_;
};
