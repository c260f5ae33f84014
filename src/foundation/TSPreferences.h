#pragma once

#include "platform/base/Mutex.h"
#include "platform/base/Object.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/URL.h"
#include "platform/base/Value.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>
#include <optional>

namespace platform {
class Notification;
class UserDefaults;
} // namespace platform

// Posted (no sender) after a settings screen wrote a key; user info "settingName", "oldValue",
// "newValue", each left out when it has no value.
inline const QString TSUserDidChangeSettingNotification
    = QStringLiteral("TSUserDidChangeSettingNotification");
// Posted by the configuration updater after it wrote a new config.json; user info "jsonObject" holds
// the parsed body when it parsed. Declared here because the registry, which sits below the updater,
// listens for it.
inline const QString kTSConfigJSONDidUpdateNotification
    = QStringLiteral("kTSConfigJSONDidUpdateNotification");
// Posted (no sender, no user info) after a downloaded configuration file has been applied.
inline const QString kTSPreferencesDidUpdateFromConfigJSONNotification
    = QStringLiteral("kTSPreferencesDidUpdateFromConfigJSONNotification");

// The user-default key that holds the log level mask (registered default 259).
inline const QString kTSLogLevelKey = QStringLiteral("TSLogLevel");
// The user-default array of push-notification setting keys, supplied by the configuration file.
inline const QString kTSPushNotificationSettingsKey = QStringLiteral("PushNotificationSettings");

// The typed settings registry: one accessor per setting over the standard user defaults, the
// registered defaults, derived decisions, a few cached debug values, and the configuration file that
// the server publishes to override settings.
//
// Readers read the store anew on every call (apart from the cached debug fields) and never fail: a
// missing key or a value of another type reads as nil, NO, 0 or 0.0. Use it on the main thread.
class TSPreferences : public platform::Object {
    struct Key {
        explicit Key() = default;
    };

public:
    explicit TSPreferences(Key);
    ~TSPreferences() override;

    // The registry, made once (thread-safely) on first use. Making it subscribes it to the
    // configuration and setting-change notifications and loads the cached fields.
    static std::shared_ptr<TSPreferences> sharedInstance();
    // Drops the shared registry so that the next sharedInstance() makes a new one.
    static void resetSharedInstanceForTesting();
    // A service chosen for this run only (the command line's --service): host(), usageHost() and
    // scheme() answer it and nothing is stored, so the next run talks to the stored service again.
    // An empty host clears it.
    static void setServiceForThisRun(const QString& scheme, const QString& host);
    // Whether this run was given a service of its own.
    static bool hasServiceForThisRun();

    QString className() const override { return QStringLiteral("TSPreferences"); }

    // --- Life and change ---
    // Registers the launch defaults, clamps the text size and removes retired keys; once at launch.
    void registerStandardUserDefaults();
    // Announces that a settings screen changed key (any argument may be invalid / null).
    void userDidChangeSettingKey(
        const QString& key, const platform::Value& oldValue, const platform::Value& newValue);
    // Reloads the eight cached fields from the store.
    void updateCachedValues();

    // --- Cached debug values (setters change only the field, never the store) ---
    // Kept under their own mutex: the settings' observers rewrite them on the main thread, and any
    // thread may read them.
    bool shouldShowHitInsets() const
    {
        platform::MutexLock lock(keptMutex_);
        return shouldShowHitInsets_;
    }
    void setShouldShowHitInsets(bool v)
    {
        platform::MutexLock lock(keptMutex_);
        shouldShowHitInsets_ = v;
    }
    bool shouldShowTappedRect() const
    {
        platform::MutexLock lock(keptMutex_);
        return shouldShowTappedRect_;
    }
    void setShouldShowTappedRect(bool v)
    {
        platform::MutexLock lock(keptMutex_);
        shouldShowTappedRect_ = v;
    }
    bool shouldShowLabelMetrics() const
    {
        platform::MutexLock lock(keptMutex_);
        return shouldShowLabelMetrics_;
    }
    void setShouldShowLabelMetrics(bool v)
    {
        platform::MutexLock lock(keptMutex_);
        shouldShowLabelMetrics_ = v;
    }
    bool shouldDebugRemoteImageViews() const
    {
        platform::MutexLock lock(keptMutex_);
        return shouldDebugRemoteImageViews_;
    }
    void setShouldDebugRemoteImageViews(bool v)
    {
        platform::MutexLock lock(keptMutex_);
        shouldDebugRemoteImageViews_ = v;
    }
    bool isLowBandwidth() const
    {
        platform::MutexLock lock(keptMutex_);
        return isLowBandwidth_;
    }
    void setIsLowBandwidth(bool v)
    {
        platform::MutexLock lock(keptMutex_);
        isLowBandwidth_ = v;
    }
    bool shouldUseBlurredAlbumArtBackground() const
    {
        platform::MutexLock lock(keptMutex_);
        return shouldUseBlurredAlbumArtBackground_;
    }
    void setShouldUseBlurredAlbumArtBackground(bool v)
    {
        platform::MutexLock lock(keptMutex_);
        shouldUseBlurredAlbumArtBackground_ = v;
    }
    QString leafbookURLString() const
    {
        platform::MutexLock lock(keptMutex_);
        return leafbookURLString_;
    }
    void setLeafbookURLString(const QString& v)
    {
        platform::MutexLock lock(keptMutex_);
        leafbookURLString_ = v;
    }
    QString leafbookBaseURLMatchString() const
    {
        platform::MutexLock lock(keptMutex_);
        return leafbookBaseURLMatchString_;
    }
    void setLeafbookBaseURLMatchString(const QString& v)
    {
        platform::MutexLock lock(keptMutex_);
        leafbookBaseURLMatchString_ = v;
    }
    bool shouldLogNetwork() const
    {
        platform::MutexLock lock(keptMutex_);
        return shouldLogNetwork_;
    }
    void setShouldLogNetwork(bool v)
    {
        platform::MutexLock lock(keptMutex_);
        shouldLogNetwork_ = v;
    }
    bool shouldLogSnapshots() const
    {
        platform::MutexLock lock(keptMutex_);
        return shouldLogSnapshots_;
    }
    void setShouldLogSnapshots(bool v)
    {
        platform::MutexLock lock(keptMutex_);
        shouldLogSnapshots_ = v;
    }

    // --- Plain readers: BOOL ---
    bool shouldShowSearchWeights() const;
    bool shouldShowImageLoadingStatus() const;
    bool applicationDidTerminateUnexpectedly() const;
    bool shouldShowStatusUpdates() const;
    bool shouldShowFlipButton() const;
    bool shouldFlipItemsWithoutAttribution() const;
    bool shouldShowHints() const;
    bool showFirstLaunchCoverSkipButton() const;
    bool didReceiveFranchiseCoverStories() const;
    bool shouldAdvertiseUserAgent() const;
    bool shouldAdvertiseReferer() const;
    bool areFeedsFrozen() const;
    bool shouldFetchAdjacentTOCPages() const;
    bool useDebugState() const;
    bool shouldAllowSingleCoreLeafbookRetinaSnapshots() const;
    bool shouldAllowMultiCoreRetinaSnapshots() const;
    bool nanoVerticalFlipShouldUseRetinaSnapshots() const;
    bool nanoVerticalFlipShouldUseOnDemandSnapshots() const;
    // Certificate checks may be turned off only by an internal tester: the stored
    // "DebugAllowUntrustedSSL" counts only while isInternalTesting().
    bool shouldAllowUntrustedSSL() const;
    bool shouldHideMagazines() const;
    bool isSimplePhoneUIEnabled() const;
    bool isSimplePhoneUIEnablingPending() const;
    bool isSimplePhoneUIDisablingPending() const;
    bool allowCachedItems() const;
    bool firstLaunchLightboxesEnabled() const;

    // --- Plain readers: integers ---
    std::int32_t textSize() const;
    std::int32_t feedFetchInitialCount() const;
    std::int32_t feedFetchLoadMoreCount() const;
    std::int32_t feedFetchLoadMorePagesFromEndCount() const;
    std::int32_t launchCount() const;
    std::int32_t currentVersionLaunchCount() const;
    std::int32_t googleReaderMaxDisplayedUnreadCount() const;
    std::int32_t minLaunchesToDisplayRateMe() const;
    std::int32_t appRatingLaunchCount() const;
    std::int32_t appRatingState() const;
    std::int32_t topStoriesRequestCount() const;
    std::int32_t topStoriesLayoutFrequency() const;
    std::int32_t activityRequestsMaxItemsCount() const;
    std::uint32_t debugInterfaceType() const;
    std::uint32_t debugDefaultMagazineGroup() const;

    // --- Plain readers: doubles (intervals in seconds, times in seconds since 1970) ---
    double feedFetchTimeoutInterval() const;
    double unixTimeOfFirstLaunch() const;
    double unixTimeOfLastCrash() const;
    double appCrashRatingDelay() const;
    double usageSendFirstInterval() const;
    double usageSendRepeatInterval() const;
    double markLastPageReadDelay() const;
    double refetchSectionsAndConfigJSONBackgroundDuration() const;
    double unixTimeOfLastSuccessfulConfigUpdate() const;
    double minTimeToDisplayRateMe() const;
    double minTimeToDisplayRateMeAfterRateLater() const;
    double unixTimeUserSelectsRateMeLater() const;
    double inactiveAutomaticReloadInterval() const;
    double inactiveInStoreResetInterval() const;
    double topLevelAccountSubsectionMaximumAge() const;
    double forcedTOCReloadInterval() const;
    double unixTimeOfLastForcedTOCRefresh() const;
    double sessionIDRefreshInterval() const;
    double unixTimeOfApplicationSuspension() const;
    double minimumTimeAwayForAutomaticReload() const;
    double timeoutIntervalForAutomaticReloadAfterReturningToApp() const;

    // --- Plain readers: strings ---
    QString scheme() const;
    QString appLatestVersionString() const;
    QString appMinimumVersionString() const;
    QString lastLaunchedVersionString() const;
    // The embed formats come from the server: never hand them to a printf; fill them through the
    // embedded*HTML functions below, which use the checked formatter.
    QString embeddedYoutubeHTMLFormatString() const;
    QString embeddedVimeoHTMLFormatString() const;
    QString embeddedHTML5VideoFormatString() const;
    QString facebookSingleSignOnMinimumLoginPermissions() const;
    QString facebookSingleSignOnReadPermissions() const;
    QString facebookSingleSignOnPublishPermissions() const;

    // --- Plain readers: objects as stored ---
    platform::Value appID() const;
    platform::Value webViewRefererString() const;
    platform::Value CDNHost() const;
    platform::Value magazineCategories() const;
    platform::Value geoCountryCode() const;
    platform::Value conditionalFirstLaunchSectionDictionaries() const; // array or invalid
    platform::Value domainBlacklist() const; // array or invalid

    // --- Writers ---
    // Store and synchronize at once.
    void setFeedTemplateHTMLURLString(const QString& value);
    void setFeedTemplateCSSURLString(const QString& value);
    void setFeedTemplateCSSURLStringLarge(const QString& value);
    void setFeedTemplateCSSURLStringXLarge(const QString& value);
    void setUnixTimeOfFirstLaunch(double value);
    void setUnixTimeOfLastCrash(double value);
    void setApplicationDidTerminateUnexpectedly(bool value);
    void setApplicationExpectingTermination(bool value);
    void setUnixTimeOfLastSuccessfulConfigUpdate(double value);
    void setUnixTimeUserSelectsRateMeLater(double value);
    void setAppRatingState(std::int32_t value);
    void setUnixTimeOfLastForcedTOCRefresh(double value);
    void setUnixTimeOfApplicationSuspension(double value);
    void setAreFeedsFrozen(bool value);
    void setFirstLaunchSetupFinished(bool value);
    void setGeoCountryCode(const platform::Value& value);
    // Store without synchronizing (often changed).
    void setTextSize(std::int32_t value);
    void setActivityRequestsMaxItemsCount(std::int32_t value);
    void setSimplePhoneUIEnabled(bool value);
    void setSimplePhoneUIEnablingPending(bool value);
    void setSimplePhoneUIDisablingPending(bool value);
    // Store only when the reader answers otherwise, then synchronize.
    void setDidReceiveFranchiseCoverStories(bool value);
    void setInternalTesting(bool value);
    void setAllowReportBugs(bool value);

    // --- Readers with a rule of their own ---
    bool isInStoreDemoMode() const { return false; }
    bool isInternalTesting() const;
    bool allowReportBugs() const;
    bool shouldUseFakeContent() const;
    bool isOpenInAppDeepLinkingEnabled() const { return isInternalTesting(); }
    bool isApplicationExpectingTermination() const;
    QString defaultHost() const;
    QString host() const;
    QString usageHost() const;
    QString feedTemplateHTMLURLString() const;
    QString feedTemplateCSSURLString() const;
    std::optional<platform::URL> appDownloadURL() const;
    QString embeddedVideoHTMLFormatStringForVideoService(const QString& serviceName) const;
    bool shouldShowReadUnreadStateForGoogleReader() const;
    bool shouldMarkPagesAsReadForGoogleReader() const;
    bool shouldShowOnlyUnreadItemsForGoogleReader() const;
    QString debugStatePath() const;
    QString trustedWebViewDomainPattern() const;
    QString coverStoriesFeedIdentifier() const;
    bool shouldAllowFirstLaunchSetup() const;
    bool isFirstLaunchSetupFinished() const;
    bool isAnimatedGIFSupportEnabled() const;
    bool shouldUseInlineAML() const;
    bool shouldEnableEasyMagazineCreation() const;
    bool shouldUseTessaryFirstAttribution() const;
    QString CDNPrefix() const;
    std::int32_t interfaceType() const;
    bool shouldUseSimplePhoneUI() const;
    bool shouldUsePhoneTabUI() const;
    bool shouldEnableHelpshift() const { return true; }
    bool shouldEnableHelpshiftNotifications() const { return shouldEnableHelpshift(); }
    static constexpr double defaultItemExpireInterval() { return 1814400.0; }
    // The push-notification setting keys the configuration listed, after registering YES as the
    // default of each. A listed key that already means something to the registry (a setting it reads
    // or writes, a debug setting, a key the file sets directly) is left out with a warning.
    static QStringList allPushNotificationSettingKeys();
    static void setPushNotificationSettingKeyDefaultValues(const QStringList& keys);

    // --- Embedded video HTML: the server's formats filled through the checked formatter, with the
    // values HTML-escaped. Null when there is no format (or, for a service, no identifier). ---
    QString embeddedHTML5VideoHTML(
        const QString& movieURL, double width, double height, const QString& posterURL) const;
    QString embeddedVideoHTML(
        const QString& serviceName, const QString& videoIdentifier, double width, double height) const;
    QString embeddedYoutubeHTML(const QString& siteURL, double width, double height) const;
    QString embeddedVimeoHTML(const QString& clipIdentifier, double width, double height) const;

    // --- Launch and usage bookkeeping ---
    void incrementLaunchCount();
    void incrementAppRatingLaunchCount();
    // What the user last viewed (an item's remote identifier and source URL; a feed's identifier).
    // The item is written to disk on the shared disk queue, not on the calling thread.
    void setLastViewedItem(const QString& remoteID, const QString& sourceURLString);
    void setLastViewedFeed(const QString& feedIdentifier);
    void webViewDidLoadURL(const platform::URL& url, const platform::Object* owner);
    void webViewDidLoadURL(const platform::URL& url, const QString& context);
    const QStringList& recentlyLoadedWebViewURLs() const { return recentWebViewURLs_; }

    // --- Configuration file ---
    static QString configFilePath();
    // Applies the file at configFilePath() (seeding it from the shipped copy when missing).
    void applyConfigJSON();
    // Applies a parsed file; an invalid value means read the file at configFilePath().
    void applyConfigJSONWithDictionary(const platform::Value& dictionary);
    // Applies one setting; an invalid or null value removes the stored one.
    void applyConfigValue(const platform::Value& value, const QString& key);
    // The kind of value the configuration file may set for key, or none for a key it may not set.
    enum class ConfigValueClass { Number, String, Array, Dictionary };
    static std::optional<ConfigValueClass> classForUserDefaultKey(const QString& key);
    void configJSONDidUpdate(const platform::Notification& notification);

private:
    // What the interface's form is worked out from, and the answers (interfaceAnswers()).
    struct InterfaceAnswers {
        std::uint64_t changes = 0; // no count is 0: none worked out yet
        bool phone = false;
        QString systemVersion;
        bool phoneTabUI = false;
        bool simplePhoneUI = false;
        bool tessaryFirstAttribution = false;
    };
    const InterfaceAnswers& interfaceAnswers() const;

    static std::shared_ptr<platform::UserDefaults> defaults();
    void userChangedSetting(const platform::Notification& notification);

    mutable platform::Mutex keptMutex_;
    bool shouldShowHitInsets_ TS_GUARDED_BY(keptMutex_) = false;
    bool shouldShowTappedRect_ TS_GUARDED_BY(keptMutex_) = false;
    bool shouldShowLabelMetrics_ TS_GUARDED_BY(keptMutex_) = false;
    bool shouldDebugRemoteImageViews_ TS_GUARDED_BY(keptMutex_) = false;
    bool isLowBandwidth_ TS_GUARDED_BY(keptMutex_) = false;
    bool shouldUseBlurredAlbumArtBackground_ TS_GUARDED_BY(keptMutex_) = false;
    QString leafbookURLString_ TS_GUARDED_BY(keptMutex_);
    QString leafbookBaseURLMatchString_ TS_GUARDED_BY(keptMutex_);
    bool shouldLogNetwork_ TS_GUARDED_BY(keptMutex_) = false;
    bool shouldLogSnapshots_ TS_GUARDED_BY(keptMutex_) = false;

    QStringList recentWebViewURLs_;
    mutable std::optional<std::int32_t> memoryClass_;

    platform::ObservationToken configToken_;
    platform::ObservationToken settingToken_;
};
