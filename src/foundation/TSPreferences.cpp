#include "foundation/TSPreferences.h"

#include "foundation/ApplicationUtility.h"
#include "foundation/SystemInformation.h"

#include "foundation/DictionaryUtility.h"
#include "foundation/FoundationFunctions.h"
#include "foundation/SharedUserDefaults.h"
#include "foundation/StringUtility.h"
#include "foundation/TSUsageLogging.h"
#include "platform/base/Bundle.h"
#include "platform/base/Date.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/FileIO.h"
#include "platform/base/Format.h"
#include "platform/base/JSON.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Paths.h"
#include "platform/base/UserDefaults.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>

#include <mutex>
#include <unordered_map>

using platform::Value;

namespace {

std::mutex& sharedMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<TSPreferences>& sharedSlot()
{
    static std::shared_ptr<TSPreferences> instance;
    return instance;
}

bool isPhone()
{
    return platform::DeviceInfo::current()->isPhone();
}

bool systemVersionIs6OrGreater()
{
    const QStringList parts = platform::DeviceInfo::current()->systemVersion().split(QLatin1Char('.'));
    return !parts.isEmpty() && parts.first().toInt() >= 6;
}

const QString kDefaultHost = QStringLiteral("api.tessary.example.com");
const QString kDefaultChinaHost = QStringLiteral("api.tessary.example.cn");
const QString kDefaultTrustedWebViewDomainPattern = QStringLiteral("^(.+\\.)?cdn\\.tessary\\.example\\.com$");
const QString kSimplePhoneUIPendingSwitchCountKey
    = QStringLiteral("userExperimentsSimplePhoneUIModePendingSwitchForegroundCountKey");

// Whether key already means something to the registry: a key it reads or writes itself, a debug
// setting, or a key the configuration file sets directly. The push-notification list may give none
// of these a default, or a configuration file could switch on internal testing or a debug setting.
bool isKnownSettingKey(const QString& key)
{
    static const QSet<QString> known = [] {
        QSet<QString> set;
        const char* keys[] = { "AllowReportBugs", "AppRatingLaunchCount", "AppRatingState",
            "ApplicationDidTerminateUnexpectedly", "ApplicationExpectingTermination", "AreFeedsFrozen",
            "ChinaVariantOverride", "CurrentVersionLaunchCount", "DidReceiveFranchiseCoverStories",
            "DisableFirstLaunchSetup", "HasAddedTOCCoverStories", "Host", "LastLaunchedVersion",
            "LastLoadedURLs", "LastViewedFeedIdentifier", "LastViewedItemRemoteID", "LastViewedItemURLString",
            "LaunchCount", "LowBandwidth", "NanoVerticalFlipOnDemandSnapshots",
            "NanoVerticalFlipUseRetinaSnapshots", "RestoreContentPageIndex", "Scheme",
            "ShouldFetchAdjacentTOCPages", "ShowFlipButton", "ShowHints", "ShowImageLoadingStatus",
            "ShowStatusUpdates", "TextSize", "UnixTimeOfApplicationSuspension", "UnixTimeOfFirstLaunch",
            "UnixTimeOfLastCrash", "UnixTimeOfLastForcedTOCRefresh", "UnixTimeOfLastSuccessfulConfigUpdate",
            "UnixTimeUserSelectsRateMeLater", "UseDebugState", "UserCanQueueOfflineRequests", "VavOvive",
            "currentGeoCountryCode", "userExperimentSimplePhoneUIModeDisablingPending",
            "userExperimentSimplePhoneUIModeEnabled", "userExperimentSimplePhoneUIModeEnablingPending",
            "userExperimentsSimplePhoneUIModePendingSwitchForegroundCountKey",
            "userFinishedFirstLaunchSetup" };
        for (const char* k : keys)
            set.insert(QString::fromLatin1(k));
        for (const QString& k : sharedUserDefaultsKeys())
            set.insert(k);
        return set;
    }();
    return known.contains(key) || key.startsWith(QStringLiteral("Debug"), Qt::CaseInsensitive)
        || TSPreferences::classForUserDefaultKey(key).has_value();
}

} // namespace

TSPreferences::TSPreferences(Key)
{
}

TSPreferences::~TSPreferences() = default;

std::shared_ptr<TSPreferences> TSPreferences::sharedInstance()
{
    std::shared_ptr<TSPreferences> made;
    {
        std::lock_guard lock(sharedMutex());
        if (sharedSlot())
            return sharedSlot();
        made = std::make_shared<TSPreferences>(Key());
        TSPreferences* self = made.get();
        auto& center = platform::NotificationCenter::defaultCenter();
        self->configToken_ = center.addObserver(kTSConfigJSONDidUpdateNotification, {},
            [self](const platform::Notification& n) { self->configJSONDidUpdate(n); });
        self->settingToken_ = center.addObserver(TSUserDidChangeSettingNotification, {},
            [self](const platform::Notification& n) { self->userChangedSetting(n); });
        sharedSlot() = made;
    }
    made->updateCachedValues();
    return made;
}

void TSPreferences::resetSharedInstanceForTesting()
{
    std::shared_ptr<TSPreferences> old;
    std::lock_guard lock(sharedMutex());
    old.swap(sharedSlot());
}

std::shared_ptr<platform::UserDefaults> TSPreferences::defaults()
{
    return platform::UserDefaults::standard();
}

// ---------------------------------------------------------------------------------------------
// Life and change

void TSPreferences::registerStandardUserDefaults()
{
    // Asked before anything is registered, so that the row depends on what is already stored.
    const bool internalTesting = isInternalTesting();

    Value::Dictionary table;
    table.set(QStringLiteral("TextSize"), Value(0));
    table.set(QStringLiteral("ApplicationExpectingTermination"), Value(true));
    table.set(QStringLiteral("Host"), Value(defaultHost()));
    table.set(QStringLiteral("Scheme"), Value(QStringLiteral("https")));
    table.set(QStringLiteral("ShouldFetchAdjacentTOCPages"), Value(true));
    table.set(QStringLiteral("ShowStatusUpdates"), Value(true));
    table.set(QStringLiteral("ShowFlipButton"), Value(true));
    table.set(QStringLiteral("ShowHints"), Value(true));
    table.set(QStringLiteral("DebugAutomaticallyCheckForUpdates"), Value(true));
    table.set(QStringLiteral("AppStoreCrashReportingEnabled"), Value(true));
    table.set(QStringLiteral("GoogleReaderShowReadUnreadState"), Value(true));
    table.set(
        QStringLiteral("UnixTimeOfLastForcedTOCRefresh"), Value(platform::Date::kReferenceDateSince1970));
    table.set(QStringLiteral("TopStoriesRequestCount"), Value(std::uint64_t(10)));
    table.set(QStringLiteral("TopStoriesLayoutFrequency"), Value(std::uint64_t(2)));
    table.set(QStringLiteral("NanoInlineAML"), Value(true));
    table.set(QStringLiteral("AllowSingleCoreLeafbookRetinaSnapshots"), Value(true));
    table.set(QStringLiteral("NanoVerticalFlipOnDemandSnapshots"), Value(true));
    table.set(QStringLiteral("DebugSerifFont"), Value(QStringLiteral("TiemposText-Regular")));
    table.set(QStringLiteral("DebugSansSerifFontFamily"), Value(QStringLiteral("Helvetica Neue")));
    table.set(QStringLiteral("DebugShouldExcerptUseSerifFont"), Value(true));
    table.set(QStringLiteral("DebugShouldHeadlinesUseCondensedFont"), Value(true));
    table.set(kTSLogLevelKey, Value(static_cast<std::int64_t>(platform::kDefaultLogLevel)));
    table.set(QStringLiteral("RestoreContentPageIndex"), Value(std::int64_t(2147483647)));
    table.set(QStringLiteral("MinTimeToRefetchContactsList"), Value(86400.0));
    table.set(QStringLiteral("AutomaticReloadMinimumTimeIntervalAway"), Value(1800.0));
    table.set(QStringLiteral("AutomaticReloadTimeoutInterval"), Value(10.0));
    table.set(QStringLiteral("FeedExpirationInterval"), Value(600.0));
    table.set(QStringLiteral("AppRatingCrashDelay"), Value(604800.0));
    table.set(QStringLiteral("QueuedNetworkRequestExpirationInterval"), Value(86400.0));
    table.set(QStringLiteral("DebugMinorGridDivisions"), Value(5.0));
    table.set(QStringLiteral("DebugMajorGridSize"), Value(40.0));
    table.set(QStringLiteral("MaxNumberEmailsPerLookupRequest"), Value(100));
    if (isPhone())
        table.set(QStringLiteral("DebugPhoneSearchInDrawer"), Value(false));
    if (internalTesting)
        table.set(QStringLiteral("UserCanQueueOfflineRequests"), Value(true));
    defaults()->registerDefaults(std::move(table).build());

    // Compared unsigned, so that a negative stored size counts as too large.
    const auto size = static_cast<std::uint32_t>(textSize());
    setTextSize(size <= 2 ? static_cast<std::int32_t>(size) : 2);

    defaults()->removeObjectForKey(QStringLiteral("HasAddedTOCCoverStories"));
}

void TSPreferences::userDidChangeSettingKey(const QString& key, const Value& oldValue, const Value& newValue)
{
    Value::Dictionary info;
    if (!key.isNull())
        info.set(QStringLiteral("settingName"), Value(key));
    if (oldValue.isValid())
        info.set(QStringLiteral("oldValue"), oldValue);
    if (newValue.isValid())
        info.set(QStringLiteral("newValue"), newValue);
    platform::NotificationCenter::defaultCenter().post(
        TSUserDidChangeSettingNotification, platform::SenderIdentity(), std::move(info).build());
}

void TSPreferences::userChangedSetting(const platform::Notification&)
{
    updateCachedValues();
}

void TSPreferences::updateCachedValues()
{
    const auto store = defaults();
    shouldShowHitInsets_ = store->boolForKey(QStringLiteral("DebugShowHitInsets"));
    shouldShowTappedRect_ = store->boolForKey(QStringLiteral("DebugShowTappedRect"));
    shouldShowLabelMetrics_ = store->boolForKey(QStringLiteral("DebugShouldShowLabelMetrics"));
    shouldDebugRemoteImageViews_ = store->boolForKey(QStringLiteral("DebugRemoteImageViews"));
    isLowBandwidth_ = store->boolForKey(QStringLiteral("LowBandwidth"));
    shouldUseBlurredAlbumArtBackground_
        = store->boolForKey(QStringLiteral("DebugNanoBlurredAlbumArtBackground"));
    leafbookURLString_ = store->stringForKey(QStringLiteral("DebugLeafbookURLStringKey"));
    leafbookBaseURLMatchString_ = store->stringForKey(QStringLiteral("LeafbookBaseURLMatchString"));
}

// ---------------------------------------------------------------------------------------------
// Plain readers

#define TS_BOOL_READER(name, key)                                                                            \
    bool TSPreferences::name() const                                                                         \
    {                                                                                                        \
        return defaults()->boolForKey(QStringLiteral(key));                                                  \
    }
#define TS_INT_READER(name, key)                                                                             \
    std::int32_t TSPreferences::name() const                                                                 \
    {                                                                                                        \
        return defaults()->integerForKey(QStringLiteral(key));                                               \
    }
#define TS_DOUBLE_READER(name, key)                                                                          \
    double TSPreferences::name() const                                                                       \
    {                                                                                                        \
        return defaults()->doubleForKey(QStringLiteral(key));                                                \
    }
#define TS_STRING_READER(name, key)                                                                          \
    QString TSPreferences::name() const                                                                      \
    {                                                                                                        \
        return defaults()->stringForKey(QStringLiteral(key));                                                \
    }
#define TS_OBJECT_READER(name, key)                                                                          \
    Value TSPreferences::name() const                                                                        \
    {                                                                                                        \
        return defaults()->objectForKey(QStringLiteral(key));                                                \
    }
#define TS_ARRAY_READER(name, key)                                                                           \
    Value TSPreferences::name() const                                                                        \
    {                                                                                                        \
        return defaults()->arrayForKey(QStringLiteral(key));                                                 \
    }

TS_BOOL_READER(shouldShowSearchWeights, "DebugShouldShowSearchWeights")
TS_BOOL_READER(shouldShowImageLoadingStatus, "ShowImageLoadingStatus")
TS_BOOL_READER(applicationDidTerminateUnexpectedly, "ApplicationDidTerminateUnexpectedly")
TS_BOOL_READER(shouldShowStatusUpdates, "ShowStatusUpdates")
TS_BOOL_READER(shouldShowFlipButton, "ShowFlipButton")
TS_BOOL_READER(shouldFlipItemsWithoutAttribution, "DebugFlipItemsWithoutAttribution")
TS_BOOL_READER(shouldShowHints, "ShowHints")
TS_BOOL_READER(showFirstLaunchCoverSkipButton, "ShowFirstLaunchCoverSkipButton")
TS_BOOL_READER(didReceiveFranchiseCoverStories, "DidReceiveFranchiseCoverStories")
TS_BOOL_READER(shouldAdvertiseUserAgent, "AdvertiseUserAgent")
TS_BOOL_READER(shouldAdvertiseReferer, "AdvertiseReferer")
TS_BOOL_READER(areFeedsFrozen, "AreFeedsFrozen")
TS_BOOL_READER(shouldFetchAdjacentTOCPages, "ShouldFetchAdjacentTOCPages")
TS_BOOL_READER(useDebugState, "UseDebugState")
TS_BOOL_READER(shouldAllowSingleCoreLeafbookRetinaSnapshots, "AllowSingleCoreLeafbookRetinaSnapshots")
TS_BOOL_READER(shouldAllowMultiCoreRetinaSnapshots, "AllowMultiCoreRetinaSnapshots")
TS_BOOL_READER(nanoVerticalFlipShouldUseRetinaSnapshots, "NanoVerticalFlipUseRetinaSnapshots")
TS_BOOL_READER(nanoVerticalFlipShouldUseOnDemandSnapshots, "NanoVerticalFlipOnDemandSnapshots")
TS_BOOL_READER(shouldHideMagazines, "DebugForceDisableMagazines")
TS_BOOL_READER(isSimplePhoneUIEnabled, "userExperimentSimplePhoneUIModeEnabled")
TS_BOOL_READER(isSimplePhoneUIEnablingPending, "userExperimentSimplePhoneUIModeEnablingPending")
TS_BOOL_READER(isSimplePhoneUIDisablingPending, "userExperimentSimplePhoneUIModeDisablingPending")

bool TSPreferences::shouldAllowUntrustedSSL() const
{
    return isInternalTesting() && defaults()->boolForKey(QStringLiteral("DebugAllowUntrustedSSL"));
}

bool TSPreferences::allowCachedItems() const
{
    return !defaults()->boolForKey(QStringLiteral("DebugResetCachedItemsOnLaunch"));
}

bool TSPreferences::firstLaunchLightboxesEnabled() const
{
    return !defaults()->boolForKey(QStringLiteral("DisableFirstLaunchLightboxes"));
}

TS_INT_READER(textSize, "TextSize")
TS_INT_READER(feedFetchInitialCount, "FeedFetchInitialItemCount")
TS_INT_READER(feedFetchLoadMoreCount, "FeedFetchLoadMoreItemCount")
TS_INT_READER(feedFetchLoadMorePagesFromEndCount, "FeedFetchLoadMorePagesFromEndCount")
TS_INT_READER(launchCount, "LaunchCount")
TS_INT_READER(currentVersionLaunchCount, "CurrentVersionLaunchCount")
TS_INT_READER(googleReaderMaxDisplayedUnreadCount, "GoogleReaderMaxDisplayedUnreadCount")
TS_INT_READER(minLaunchesToDisplayRateMe, "MinLaunchesToDisplayRateMe")
TS_INT_READER(appRatingLaunchCount, "AppRatingLaunchCount")
TS_INT_READER(appRatingState, "AppRatingState")
TS_INT_READER(topStoriesRequestCount, "TopStoriesRequestCount")
TS_INT_READER(topStoriesLayoutFrequency, "TopStoriesLayoutFrequency")
TS_INT_READER(activityRequestsMaxItemsCount, "ActivityRequestMaxItemsCount")

std::uint32_t TSPreferences::debugInterfaceType() const
{
    return defaults()->objectForKey(QStringLiteral("DebugInterfaceType")).toUInt32();
}

std::uint32_t TSPreferences::debugDefaultMagazineGroup() const
{
    return defaults()->objectForKey(QStringLiteral("DebugDefaultMagazinesGroup")).toUInt32();
}

TS_DOUBLE_READER(feedFetchTimeoutInterval, "FeedFetchTimeoutInterval")
TS_DOUBLE_READER(unixTimeOfFirstLaunch, "UnixTimeOfFirstLaunch")
TS_DOUBLE_READER(unixTimeOfLastCrash, "UnixTimeOfLastCrash")
TS_DOUBLE_READER(appCrashRatingDelay, "AppRatingCrashDelay")
TS_DOUBLE_READER(usageSendFirstInterval, "UsageSendFirstInterval")
TS_DOUBLE_READER(usageSendRepeatInterval, "UsageSendRepeatInterval")
TS_DOUBLE_READER(markLastPageReadDelay, "MarkLastPageReadDelay")
TS_DOUBLE_READER(
    refetchSectionsAndConfigJSONBackgroundDuration, "RefetchSectionsAndConfigJSONBackgroundDuration")
TS_DOUBLE_READER(unixTimeOfLastSuccessfulConfigUpdate, "UnixTimeOfLastSuccessfulConfigUpdate")
TS_DOUBLE_READER(minTimeToDisplayRateMe, "MinTimeToDisplayRateMe")
TS_DOUBLE_READER(minTimeToDisplayRateMeAfterRateLater, "MinTimeToDisplayRateMeAfterRateLater")
TS_DOUBLE_READER(unixTimeUserSelectsRateMeLater, "UnixTimeUserSelectsRateMeLater")
TS_DOUBLE_READER(inactiveAutomaticReloadInterval, "InactiveAutomaticReloadInterval")
TS_DOUBLE_READER(inactiveInStoreResetInterval, "InactiveInStoreResetInterval")
TS_DOUBLE_READER(topLevelAccountSubsectionMaximumAge, "TopLevelAccountSubsectionMaximumAge")
TS_DOUBLE_READER(forcedTOCReloadInterval, "ForcedTOCReloadInterval")
TS_DOUBLE_READER(unixTimeOfLastForcedTOCRefresh, "UnixTimeOfLastForcedTOCRefresh")
TS_DOUBLE_READER(sessionIDRefreshInterval, "UsageSessionRefreshInterval")
TS_DOUBLE_READER(unixTimeOfApplicationSuspension, "UnixTimeOfApplicationSuspension")
TS_DOUBLE_READER(minimumTimeAwayForAutomaticReload, "AutomaticReloadMinimumTimeIntervalAway")
TS_DOUBLE_READER(timeoutIntervalForAutomaticReloadAfterReturningToApp, "AutomaticReloadTimeoutInterval")

TS_STRING_READER(scheme, "Scheme")
TS_STRING_READER(appLatestVersionString, "AppLatestVersion")
TS_STRING_READER(appMinimumVersionString, "AppMinimumVersion")
TS_STRING_READER(lastLaunchedVersionString, "LastLaunchedVersion")
TS_STRING_READER(embeddedYoutubeHTMLFormatString, "EmbeddedYoutubeHTMLFormatString")
TS_STRING_READER(embeddedVimeoHTMLFormatString, "EmbeddedVimeoHTMLFormatString")
TS_STRING_READER(embeddedHTML5VideoFormatString, "EmbeddedHTML5VideoFormatString")
TS_STRING_READER(facebookSingleSignOnMinimumLoginPermissions, "FacebookSingleSignOnMinimumLoginPermissions")
TS_STRING_READER(facebookSingleSignOnReadPermissions, "FacebookSingleSignOnReadPermissions")
TS_STRING_READER(facebookSingleSignOnPublishPermissions, "FacebookSingleSignOnPublishPermissions")

TS_OBJECT_READER(appID, "AppID")
TS_OBJECT_READER(webViewRefererString, "WebViewRefererString")
TS_OBJECT_READER(CDNHost, "TessaryCDNHost")
TS_OBJECT_READER(magazineCategories, "MagazineCategories")
TS_OBJECT_READER(geoCountryCode, "currentGeoCountryCode")
TS_ARRAY_READER(conditionalFirstLaunchSectionDictionaries, "ConditionalFirstLaunchSections")
TS_ARRAY_READER(domainBlacklist, "DomainBlacklist")

#undef TS_BOOL_READER
#undef TS_INT_READER
#undef TS_DOUBLE_READER
#undef TS_STRING_READER
#undef TS_OBJECT_READER
#undef TS_ARRAY_READER

// ---------------------------------------------------------------------------------------------
// Writers

namespace {
void storeAndSync(const QString& key, const Value& value)
{
    auto store = platform::UserDefaults::standard();
    store->setObject(key, value);
    store->synchronize();
}
void store(const QString& key, const Value& value)
{
    platform::UserDefaults::standard()->setObject(key, value);
}
} // namespace

void TSPreferences::setFeedTemplateHTMLURLString(const QString& v)
{
    storeAndSync(QStringLiteral("FeedTemplateHTMLURLString"), Value(v));
}
void TSPreferences::setFeedTemplateCSSURLString(const QString& v)
{
    storeAndSync(QStringLiteral("FeedTemplateCSSURLString"), Value(v));
}
void TSPreferences::setFeedTemplateCSSURLStringLarge(const QString& v)
{
    storeAndSync(QStringLiteral("FeedTemplateCSSURLStringLarge"), Value(v));
}
void TSPreferences::setFeedTemplateCSSURLStringXLarge(const QString& v)
{
    storeAndSync(QStringLiteral("FeedTemplateCSSURLStringXLarge"), Value(v));
}
void TSPreferences::setUnixTimeOfFirstLaunch(double v)
{
    storeAndSync(QStringLiteral("UnixTimeOfFirstLaunch"), Value(v));
}
void TSPreferences::setUnixTimeOfLastCrash(double v)
{
    storeAndSync(QStringLiteral("UnixTimeOfLastCrash"), Value(v));
}
void TSPreferences::setApplicationDidTerminateUnexpectedly(bool v)
{
    storeAndSync(QStringLiteral("ApplicationDidTerminateUnexpectedly"), Value(v));
}
void TSPreferences::setApplicationExpectingTermination(bool v)
{
    storeAndSync(QStringLiteral("ApplicationExpectingTermination"), Value(v));
}
void TSPreferences::setUnixTimeOfLastSuccessfulConfigUpdate(double v)
{
    storeAndSync(QStringLiteral("UnixTimeOfLastSuccessfulConfigUpdate"), Value(v));
}
void TSPreferences::setUnixTimeUserSelectsRateMeLater(double v)
{
    storeAndSync(QStringLiteral("UnixTimeUserSelectsRateMeLater"), Value(v));
}
void TSPreferences::setAppRatingState(std::int32_t v)
{
    storeAndSync(QStringLiteral("AppRatingState"), Value(v));
}
void TSPreferences::setUnixTimeOfLastForcedTOCRefresh(double v)
{
    storeAndSync(QStringLiteral("UnixTimeOfLastForcedTOCRefresh"), Value(v));
}
void TSPreferences::setUnixTimeOfApplicationSuspension(double v)
{
    storeAndSync(QStringLiteral("UnixTimeOfApplicationSuspension"), Value(v));
}
void TSPreferences::setAreFeedsFrozen(bool v)
{
    storeAndSync(QStringLiteral("AreFeedsFrozen"), Value(v));
}
void TSPreferences::setFirstLaunchSetupFinished(bool v)
{
    storeAndSync(QStringLiteral("userFinishedFirstLaunchSetup"), Value(v));
}
void TSPreferences::setGeoCountryCode(const Value& v)
{
    storeAndSync(QStringLiteral("currentGeoCountryCode"), v);
}

void TSPreferences::setTextSize(std::int32_t v)
{
    store(QStringLiteral("TextSize"), Value(v));
}
void TSPreferences::setActivityRequestsMaxItemsCount(std::int32_t v)
{
    store(QStringLiteral("ActivityRequestMaxItemsCount"), Value(v));
}

void TSPreferences::setSimplePhoneUIEnabled(bool value)
{
    store(QStringLiteral("userExperimentSimplePhoneUIModeEnabled"), Value(value));
    const auto logger = TSUsageLogging::sharedLogger();
    if (logger)
        logger->removeLocalUsageForEventIdentifier(QStringLiteral("layoutViewFlips"));
    const std::int32_t count = defaults()->integerForKey(kSimplePhoneUIPendingSwitchCountKey);
    if (count >= 1 && logger)
        logger->logMetricEvent(
            QStringLiteral("simplePhoneUIPendingSwitchForegroundCount"), 0, static_cast<float>(count));
}

void TSPreferences::setSimplePhoneUIEnablingPending(bool value)
{
    store(QStringLiteral("userExperimentSimplePhoneUIModeEnablingPending"), Value(value));
    if (!value)
        store(kSimplePhoneUIPendingSwitchCountKey, Value(0));
}

void TSPreferences::setSimplePhoneUIDisablingPending(bool value)
{
    store(QStringLiteral("userExperimentSimplePhoneUIModeDisablingPending"), Value(value));
    if (!value)
        store(kSimplePhoneUIPendingSwitchCountKey, Value(0));
}

void TSPreferences::setDidReceiveFranchiseCoverStories(bool value)
{
    if (value != didReceiveFranchiseCoverStories())
        storeAndSync(QStringLiteral("DidReceiveFranchiseCoverStories"), Value(value));
}

void TSPreferences::setInternalTesting(bool value)
{
    if (value != isInternalTesting())
        storeAndSync(QStringLiteral("VavOvive"), Value(value));
}

void TSPreferences::setAllowReportBugs(bool value)
{
    if (value != allowReportBugs())
        storeAndSync(QStringLiteral("AllowReportBugs"), Value(value));
}

// ---------------------------------------------------------------------------------------------
// Readers with a rule of their own

bool TSPreferences::isInternalTesting() const
{
    return !isInStoreDemoMode() && defaults()->boolForKey(QStringLiteral("VavOvive"));
}

bool TSPreferences::allowReportBugs() const
{
    return isInternalTesting() || defaults()->boolForKey(QStringLiteral("AllowReportBugs"));
}

bool TSPreferences::shouldUseFakeContent() const
{
    return isInternalTesting() && defaults()->boolForKey(QStringLiteral("DebugUseFakeContent"));
}

bool TSPreferences::isApplicationExpectingTermination() const
{
    const Value value = defaults()->objectForKey(QStringLiteral("ApplicationExpectingTermination"));
    return !value.isValid() || defaults()->boolForKey(QStringLiteral("ApplicationExpectingTermination"));
}

QString TSPreferences::defaultHost() const
{
    return appVariantIsChina() ? kDefaultChinaHost : kDefaultHost;
}

QString TSPreferences::host() const
{
    const auto store = defaults();
    const QString stored = store->stringForKey(QStringLiteral("Host"));
    if (!stored.isEmpty())
        return stored;
    const QString fallback = defaultHost();
    store->setObject(QStringLiteral("Host"), Value(fallback));
    store->setObject(QStringLiteral("Scheme"), Value(QStringLiteral("https")));
    store->synchronize();
    if (auto shared = sharedUserDefaults()) {
        copySharedValuesFromStandardUserDefaults(shared.get());
        shared->synchronize();
    }
    return fallback;
}

QString TSPreferences::usageHost() const
{
    const QString stored = defaults()->stringForKey(QStringLiteral("UsageHost"));
    if (!stored.isEmpty())
        return stored;
    const QString fallback = defaultHost();
    defaults()->setObject(QStringLiteral("UsageHost"), Value(fallback));
    return fallback;
}

QString TSPreferences::feedTemplateHTMLURLString() const
{
    const QString debug = defaults()->stringForKey(QStringLiteral("DebugFeedTemplateHTMLURLString"));
    if (!debug.isEmpty())
        return debug;
    return defaults()->stringForKey(QStringLiteral("FeedTemplateHTMLURLString"));
}

QString TSPreferences::feedTemplateCSSURLString() const
{
    QString key = QStringLiteral("FeedTemplateCSSURLString");
    if (!isPhone()) {
        switch (textSize()) {
        case 0:
            break;
        case 1:
            key = QStringLiteral("FeedTemplateCSSURLStringLarge");
            break;
        case 2:
            key = QStringLiteral("FeedTemplateCSSURLStringXLarge");
            break;
        default:
            return QString();
        }
    }
    return defaults()->stringForKey(key);
}

std::optional<platform::URL> TSPreferences::appDownloadURL() const
{
    const QString text = defaults()->stringForKey(QStringLiteral("AppDownloadURL"));
    if (text.isEmpty())
        return std::nullopt;
    platform::URL url(text);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

QString TSPreferences::embeddedVideoHTMLFormatStringForVideoService(const QString& serviceName) const
{
    const Value formats = defaults()->dictionaryForKey(QStringLiteral("EmbeddedVideoHTMLFormatStrings"));
    return safeObjectForKey(formats, serviceName, Value::Type::String).toString();
}

bool TSPreferences::shouldShowReadUnreadStateForGoogleReader() const
{
    return !defaults()->boolForKey(QStringLiteral("GoogleReaderDisabled"))
        && defaults()->boolForKey(QStringLiteral("GoogleReaderShowReadUnreadState"));
}

bool TSPreferences::shouldMarkPagesAsReadForGoogleReader() const
{
    return !defaults()->boolForKey(QStringLiteral("GoogleReaderDisabled"))
        && defaults()->boolForKey(QStringLiteral("GoogleReaderMarkPagesAsRead"));
}

bool TSPreferences::shouldShowOnlyUnreadItemsForGoogleReader() const
{
    return !defaults()->boolForKey(QStringLiteral("GoogleReaderDisabled"))
        && defaults()->boolForKey(QStringLiteral("GoogleReaderShowOnlyUnreadItems"));
}

QString TSPreferences::debugStatePath() const
{
    QString path = defaults()->stringForKey(QStringLiteral("DebugStatePath"));
    if (path.isNull()) {
        path = QStringLiteral("~/Library/DebugState");
        storeAndSync(QStringLiteral("DebugStatePath"), Value(path));
    }
    if (path == QStringLiteral("~") || path.startsWith(QStringLiteral("~/")))
        path = platform::Paths::home() + path.mid(1);
    return path;
}

QString TSPreferences::trustedWebViewDomainPattern() const
{
    const QString stored = defaults()->stringForKey(QStringLiteral("TrustedWebViewDomainPattern"));
    return stored.isNull() ? kDefaultTrustedWebViewDomainPattern : stored;
}

QString TSPreferences::coverStoriesFeedIdentifier() const
{
    const QString stored = defaults()->stringForKey(QStringLiteral("CoverStoriesFeedIdentifier"));
    return stored.isNull() ? QStringLiteral("auth/tessary/coverstories") : stored;
}

bool TSPreferences::shouldAllowFirstLaunchSetup() const
{
    return !isInStoreDemoMode() && !defaults()->boolForKey(QStringLiteral("DisableFirstLaunchSetup"));
}

bool TSPreferences::isFirstLaunchSetupFinished() const
{
    return !shouldAllowFirstLaunchSetup()
        || defaults()->boolForKey(QStringLiteral("userFinishedFirstLaunchSetup"));
}

bool TSPreferences::isAnimatedGIFSupportEnabled() const
{
    if (!memoryClass_)
        memoryClass_ = static_cast<std::int32_t>(TSDeviceMemoryClass());
    return *memoryClass_ > 1;
}

bool TSPreferences::shouldUseInlineAML() const
{
    return isPhone() && defaults()->boolForKey(QStringLiteral("NanoInlineAML"));
}

bool TSPreferences::shouldEnableEasyMagazineCreation() const
{
    return isPhone() && defaults()->boolForKey(QStringLiteral("DebugEnableEasyMagazineCreation"));
}

bool TSPreferences::shouldUseTessaryFirstAttribution() const
{
    return isPhone() && defaults()->boolForKey(QStringLiteral("DebugEnableNewAttribution"));
}

QString TSPreferences::CDNPrefix() const
{
    const Value code = geoCountryCode();
    if (!code.isString())
        return QString();
    const Value table = defaults()->dictionaryForKey(QStringLiteral("geoCountryCode"));
    const Value entry = safeObjectForKey(table, code.toString().toLower(), Value::Type::Dictionary);
    return stringForKey(entry, QStringLiteral("TessaryCDNPrefix"));
}

bool TSPreferences::shouldUsePhoneTabUI() const
{
    return isInternalTesting() && isPhone() && systemVersionIs6OrGreater() && debugInterfaceType() == 2;
}

bool TSPreferences::shouldUseSimplePhoneUI() const
{
    if (!isPhone() || !systemVersionIs6OrGreater())
        return false;
    if (debugInterfaceType() == 1)
        return true;
    if (appVariantIsChina() || shouldHideMagazines())
        return false;
    return isSimplePhoneUIEnabled();
}

std::int32_t TSPreferences::interfaceType() const
{
    if (shouldUsePhoneTabUI())
        return 2;
    return shouldUseSimplePhoneUI() ? 1 : 0;
}

QStringList TSPreferences::allPushNotificationSettingKeys()
{
    QStringList keys;
    const Value list = platform::UserDefaults::standard()->arrayForKey(kTSPushNotificationSettingsKey);
    for (const Value& element : list.elements()) {
        const QString key = element.toString();
        if (element.isString() && !key.isEmpty() && !isKnownSettingKey(key)) {
            keys.append(key);
        } else {
            TS_LOG_WARNING(platform::format(QStringLiteral("Ignoring push notification setting key %@"),
                platform::descriptionOf(element)));
        }
    }
    setPushNotificationSettingKeyDefaultValues(keys);
    return keys;
}

void TSPreferences::setPushNotificationSettingKeyDefaultValues(const QStringList& keys)
{
    Value::Dictionary table;
    for (const QString& key : keys)
        table.set(key, Value(true));
    auto store = platform::UserDefaults::standard();
    store->registerDefaults(std::move(table).build());
    store->synchronize();
}

// ---------------------------------------------------------------------------------------------
// Embedded video HTML

namespace {
QString fillVideoFormat(const QString& format, const std::vector<Value>& args)
{
    if (format.isEmpty())
        return QString();
    return platform::format(format, args);
}
QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}
} // namespace

QString TSPreferences::embeddedHTML5VideoHTML(
    const QString& movieURL, double width, double height, const QString& posterURL) const
{
    return fillVideoFormat(embeddedHTML5VideoFormatString(),
        { Value(escaped(movieURL)), Value(width), Value(height), Value(escaped(posterURL)) });
}

QString TSPreferences::embeddedVideoHTML(
    const QString& serviceName, const QString& videoIdentifier, double width, double height) const
{
    if (videoIdentifier.isEmpty())
        return QString();
    return fillVideoFormat(embeddedVideoHTMLFormatStringForVideoService(serviceName),
        { Value(escaped(videoIdentifier)), Value(width), Value(height) });
}

QString TSPreferences::embeddedYoutubeHTML(const QString& siteURL, double width, double height) const
{
    return fillVideoFormat(
        embeddedYoutubeHTMLFormatString(), { Value(escaped(siteURL)), Value(width), Value(height) });
}

QString TSPreferences::embeddedVimeoHTML(const QString& clipIdentifier, double width, double height) const
{
    return fillVideoFormat(
        embeddedVimeoHTMLFormatString(), { Value(escaped(clipIdentifier)), Value(width), Value(height) });
}

// ---------------------------------------------------------------------------------------------
// Launch and usage bookkeeping

void TSPreferences::incrementLaunchCount()
{
    auto store = defaults();
    store->setInteger(QStringLiteral("LaunchCount"), std::int64_t(launchCount()) + 1);
    if (appRatingState() == 0)
        incrementAppRatingLaunchCount();
    store->setInteger(
        QStringLiteral("CurrentVersionLaunchCount"), std::int64_t(currentVersionLaunchCount()) + 1);
    store->synchronize();
}

void TSPreferences::incrementAppRatingLaunchCount()
{
    storeAndSync(QStringLiteral("AppRatingLaunchCount"), Value(std::int64_t(appRatingLaunchCount()) + 1));
}

void TSPreferences::setLastViewedItem(const QString& remoteID, const QString& sourceURLString)
{
    auto store = defaults();
    store->setObject(QStringLiteral("LastViewedItemRemoteID"), remoteID.isNull() ? Value() : Value(remoteID));
    store->setObject(QStringLiteral("LastViewedItemURLString"),
        sourceURLString.isNull() ? Value() : Value(sourceURLString));
    store->synchronize();
}

void TSPreferences::setLastViewedFeed(const QString& feedIdentifier)
{
    storeAndSync(QStringLiteral("LastViewedFeedIdentifier"),
        feedIdentifier.isNull() ? Value() : Value(feedIdentifier));
}

void TSPreferences::webViewDidLoadURL(const platform::URL& url, const platform::Object* owner)
{
    webViewDidLoadURL(url, owner ? owner->className() : QString());
}

void TSPreferences::webViewDidLoadURL(const platform::URL& url, const QString& context)
{
    const QString absolute = url.absoluteString();
    if (absolute.isEmpty()) {
        TS_LOG_ERROR(QStringLiteral("Trying to log empty webview URL!"));
        return;
    }
    QString entry = ts_stringByRedactingSensitiveURLParameters(absolute);
    if (!context.isEmpty())
        entry += QStringLiteral(" (") + context + QLatin1Char(')');
    if (!recentWebViewURLs_.isEmpty() && recentWebViewURLs_.first() == entry)
        return;
    recentWebViewURLs_.prepend(entry);
    TS_LOG_VERBOSE(QStringLiteral("Logging webview URL: ") + entry);
    while (recentWebViewURLs_.size() > 5)
        recentWebViewURLs_.removeLast();
    Value::Array list;
    for (const QString& u : recentWebViewURLs_)
        list.append(Value(u));
    storeAndSync(QStringLiteral("LastLoadedURLs"), std::move(list).build());
}

// ---------------------------------------------------------------------------------------------
// Configuration file

namespace {

using ConfigClass = TSPreferences::ConfigValueClass;

const std::unordered_map<QString, ConfigClass>& configClassTable()
{
    // Built once, thread-safely, by the static's own guard.
    static const std::unordered_map<QString, ConfigClass> table = [] {
        std::unordered_map<QString, ConfigClass> t;
        const char* numbers[] = { "FeedFetchLoadMorePagesFromEndCount", "FeedFetchInitialItemCount",
            "FeedFetchLoadMoreItemCount", "FeedFetchTimeoutInterval", "FeedFetchNumberOfPagesToPrefetch",
            "UsageSendFirstInterval", "UsageSendRepeatInterval", "MediumSearchDelayInterval",
            "MentionSearchDelayInterval", "MentionIncludeLocalCommentators", "AdvertiseUserAgent",
            "AdvertiseReferer", "GoogleReaderShowReadUnreadState", "GoogleReaderMarkPagesAsRead",
            "GoogleReaderShowOnlyUnreadItems", "GoogleReaderMaxDisplayedUnreadCount", "MarkLastPageReadDelay",
            "GoogleReaderDisabled", "RefetchSectionsAndConfigJSONBackgroundDuration",
            "DebugDisableAdFrequencyCap", "InactiveAutomaticReloadInterval", "InactiveInStoreResetInterval",
            "TopLevelAccountSubsectionMaximumAge", "ForcedTOCReloadInterval", "MinLaunchesToDisplayRateMe",
            "MinTimeToDisplayRateMe", "MinTimeToDisplayRateMeAfterRateLater", "MinTimeToRefetchContactsList",
            "DisablePeerToPeerSharing", "NumberOfTimesToShowPeerToPeerSharingEducation",
            "UsageSessionRefreshInterval", "TopStoriesRequestCount", "TopStoriesLayoutFrequency",
            "DisableShareAddedSections", "NanoInlineAML", "AllowSingleCoreLeafbookRetinaSnapshots",
            "AllowMultiCoreRetinaSnapshots", "AllowFourInchRetinaSnapshots", "AllowRetinaPadSnapshots",
            "AllowRetinaPadLeafbookSnapshots", "AllowRetinaPadLeafbookPreloadedSnapshots",
            "AppStoreCrashReportingEnabled", "ActivityRequestMaxItemsCount",
            "AudioPlayerPlaybackButtonLifetime", "HeartbeatInterval", "ShortenedURLCharacterCount",
            "DisableSectionRestoreOnLaunch", "ForceHideFlipButton", "DisableContentSearch",
            "DisableFirstLaunchLightboxes", "ShowFirstLaunchCoverSkipButton", "PersistCrossPostChoices",
            "DisableSpecialCaseBrazilianPortugueseHandling", "PromoteMagazineOnEveryFlip",
            "ShowArticleReadingTime", "RemoteErrorLoggingPortion", "DisablePasteboardFlipping",
            "DisableMagazineLikes", "AutomaticReloadMinimumTimeIntervalAway",
            "AutomaticReloadTimeoutInterval", "FeedExpirationInterval", "AppRatingCrashDelay",
            "QueuedNetworkRequestExpirationInterval", "MaxNumberEmailsPerLookupRequest" };
        const char* strings[] = { "LeafbookBaseURLMatchString", "TrustedWebViewDomainPattern",
            "AppLatestVersion", "AppMinimumVersion", "AppDownloadURL", "WebViewRefererString",
            "EmbeddedYoutubeHTMLFormatString", "EmbeddedVimeoHTMLFormatString",
            "EmbeddedHTML5VideoFormatString", "FeedTemplateHTMLURLString", "FeedTemplateCSSURLString",
            "FeedTemplateCSSURLStringLarge", "FeedTemplateCSSURLStringXLarge", "DebugLeafbookURLStringKey",
            "HelpURLString", "TermsOfUseURLString", "PrivacyPolicyURLString", "AccountHelpURLString",
            "AccountRemoveURLString", "MagazinesHelpURLString", "InStoreLightboxURL",
            "CoverStoriesFeedIdentifier", "FacebookSingleSignOnMinimumLoginPermissions",
            "FacebookSingleSignOnReadPermissions", "FacebookSingleSignOnPublishPermissions", "UsageHost",
            "TessaryCDNHost", "AppID", "UserExperimentDefaultMagazines" };
        const char* arrays[] = { "DomainBlacklist", "MagazineCategories", "ConditionalFirstLaunchSections",
            "PushNotificationSettings", "GridActionSheetDefaultServices", "CrossPostAvailableServices",
            "Browsers", "PromoteMagazineAvailableServices" };
        const char* dictionaries[] = { "geoCountryCode", "EmbeddedVideoHTMLFormatStrings" };
        for (const char* k : numbers)
            t.emplace(QString::fromLatin1(k), ConfigClass::Number);
        t.emplace(kTSLogLevelKey, ConfigClass::Number);
        for (const char* k : strings)
            t.emplace(QString::fromLatin1(k), ConfigClass::String);
        for (const char* k : arrays)
            t.emplace(QString::fromLatin1(k), ConfigClass::Array);
        for (const char* k : dictionaries)
            t.emplace(QString::fromLatin1(k), ConfigClass::Dictionary);
        return t;
    }();
    return table;
}

QString configClassName(ConfigClass c)
{
    switch (c) {
    case ConfigClass::Number:
        return QStringLiteral("NSNumber");
    case ConfigClass::String:
        return QStringLiteral("NSString");
    case ConfigClass::Array:
        return QStringLiteral("NSArray");
    case ConfigClass::Dictionary:
        return QStringLiteral("NSDictionary");
    }
    return QString();
}

QString valueClassName(const Value& value)
{
    if (value.isNumber() || value.isBool())
        return QStringLiteral("NSNumber");
    if (value.isString())
        return QStringLiteral("NSString");
    if (value.isArray())
        return QStringLiteral("NSArray");
    if (value.isDictionary())
        return QStringLiteral("NSDictionary");
    if (value.isNull())
        return QStringLiteral("NSNull");
    return QString::fromLatin1(Value::typeName(value.type()));
}

bool isOfClass(const Value& value, ConfigClass c)
{
    switch (c) {
    case ConfigClass::Number:
        return value.isNumber() || value.isBool();
    case ConfigClass::String:
        return value.isString();
    case ConfigClass::Array:
        return value.isArray();
    case ConfigClass::Dictionary:
        return value.isDictionary();
    }
    return false;
}

// The kind every member of a collection setting must have, where the readers of that setting expect
// one; other members are dropped before the value is stored.
std::optional<ConfigClass> memberClassForKey(const QString& key)
{
    static const std::unordered_map<QString, ConfigClass> table {
        { QStringLiteral("DomainBlacklist"), ConfigClass::String },
        { QStringLiteral("ConditionalFirstLaunchSections"), ConfigClass::Dictionary },
        { QStringLiteral("PushNotificationSettings"), ConfigClass::String },
        { QStringLiteral("GridActionSheetDefaultServices"), ConfigClass::String },
        { QStringLiteral("CrossPostAvailableServices"), ConfigClass::String },
        { QStringLiteral("PromoteMagazineAvailableServices"), ConfigClass::String },
        { QStringLiteral("geoCountryCode"), ConfigClass::Dictionary },
        { QStringLiteral("EmbeddedVideoHTMLFormatStrings"), ConfigClass::String },
    };
    const auto it = table.find(key);
    if (it == table.end())
        return std::nullopt;
    return it->second;
}

void warnDroppedMember(const QString& key, const QString& where, const Value& member)
{
    TS_LOG_WARNING(platform::format(QStringLiteral("Dropping %@ (%@) at %@ in config.json key %@"),
        platform::descriptionOf(member), valueClassName(member), where, key));
}

// A copy of value without JSON nulls (and anything else the store cannot hold) at any depth, each
// dropped with a warning; members of the wrong kind are dropped too at the top of the collection.
Value cleanedConfigValue(
    const Value& value, const QString& key, const QString& where, std::optional<ConfigClass> memberClass)
{
    auto keep = [&](const Value& member, const QString& at) -> std::optional<Value> {
        if (member.isNull() || !member.isValid() || member.isObject()) {
            warnDroppedMember(key, at, member);
            return std::nullopt;
        }
        if (memberClass && !isOfClass(member, *memberClass)) {
            warnDroppedMember(key, at, member);
            return std::nullopt;
        }
        return cleanedConfigValue(member, key, at, std::nullopt);
    };
    if (value.isArray()) {
        Value::Array out;
        std::size_t index = 0;
        for (const Value& member : value.elements()) {
            if (auto kept
                = keep(member, where + QLatin1Char('[') + QString::number(index) + QLatin1Char(']')))
                out.append(std::move(*kept));
            ++index;
        }
        return std::move(out).build();
    }
    if (value.isDictionary()) {
        Value::Dictionary out;
        for (const auto& [name, member] : value.entries()) {
            if (auto kept = keep(member, where + QLatin1Char('.') + name))
                out.set(name, std::move(*kept));
        }
        return std::move(out).build();
    }
    return value;
}

Value readConfigFile(const QString& path)
{
    QByteArray data;
    if (!platform::readFile(path, &data) || data.isEmpty())
        return Value();
    const Value parsed = platform::JSON::parse(data, platform::JSON::Fragments::Allowed);
    return parsed.isDictionary() ? parsed : Value();
}

} // namespace

std::optional<TSPreferences::ConfigValueClass> TSPreferences::classForUserDefaultKey(const QString& key)
{
    const auto& table = configClassTable();
    const auto it = table.find(key);
    if (it == table.end())
        return std::nullopt;
    return it->second;
}

QString TSPreferences::configFilePath()
{
    return TSDocumentsDirectory() + QStringLiteral("/config.json");
}

void TSPreferences::applyConfigJSON()
{
    applyConfigJSONWithDictionary(Value());
}

void TSPreferences::applyConfigJSONWithDictionary(const Value& given)
{
    Value config = given;
    if (!config.isValid()) {
        const QString path = configFilePath();
        if (!QFileInfo::exists(path)) {
            const QString shipped = platform::Bundle::mainBundle()->pathForResource(
                QStringLiteral("config"), QStringLiteral("json"));
            if (!shipped.isEmpty()) {
                QDir().mkpath(QFileInfo(path).absolutePath());
                QFile::copy(shipped, path); // a failed copy leaves nothing to apply
            }
        }
        config = readConfigFile(path);
    }
    if (!config.isDictionary())
        return;

    const QString idiomsKey = QStringLiteral("idioms");
    const QString variantsKey = QStringLiteral("variants");
    auto applyLevel = [this](const Value& level, const QString& name) {
        if (!level.isValid())
            return;
        if (!level.isDictionary()) {
            TS_LOG_WARNING(
                platform::format(QStringLiteral("Ignoring config.json level %@: not an object"), name));
            return;
        }
        for (const auto& [key, value] : level.entries())
            applyConfigValue(value, key);
    };

    for (const auto& [key, value] : config.entries()) {
        if (key != idiomsKey && key != variantsKey)
            applyConfigValue(value, key);
    }
    const Value idioms = config.value(idiomsKey);
    if (idioms.isValid() && !idioms.isDictionary()) {
        TS_LOG_WARNING(QStringLiteral("Ignoring config.json level idioms: not an object"));
    } else if (idioms.isDictionary()) {
        applyLevel(idioms.value(QStringLiteral("ios")), QStringLiteral("idioms.ios"));
        const QString device = isPhone() ? QStringLiteral("iphone") : QStringLiteral("ipad");
        applyLevel(idioms.value(device), QStringLiteral("idioms.") + device);
    }
    const Value variants = config.value(variantsKey);
    if (variants.isValid() && !variants.isDictionary()) {
        TS_LOG_WARNING(QStringLiteral("Ignoring config.json level variants: not an object"));
    } else if (variants.isDictionary()) {
        const QString variant = appVariantIsChina() ? QStringLiteral("china") : QStringLiteral("main");
        applyLevel(variants.value(variant), QStringLiteral("variants.") + variant);
    }
    defaults()->synchronize();
}

void TSPreferences::applyConfigValue(const Value& value, const QString& key)
{
    const std::optional<ConfigValueClass> allowed = classForUserDefaultKey(key);
    if (!allowed) {
        TS_LOG_ERROR(platform::format(QStringLiteral("Found unexpected config.json key %@"), key));
        return;
    }
    if (!value.isValid() || value.isNull()) {
        defaults()->removeObjectForKey(key);
        return;
    }
    if (!isOfClass(value, *allowed)) {
        TS_LOG_ERROR(platform::format(QStringLiteral("Invalid object %@ (%@) for key %@ (should be %@)"),
            platform::descriptionOf(value), valueClassName(value), key, configClassName(*allowed)));
        return;
    }
    defaults()->setObject(key, cleanedConfigValue(value, key, key, memberClassForKey(key)));
}

void TSPreferences::configJSONDidUpdate(const platform::Notification& notification)
{
    const Value json
        = safeObjectForKey(notification.userInfo(), QStringLiteral("jsonObject"), Value::Type::Dictionary);
    applyConfigJSONWithDictionary(json);
    setUnixTimeOfLastSuccessfulConfigUpdate(platform::Date::now().timeIntervalSince1970());
    allPushNotificationSettingKeys();
    updateCachedValues();
    platform::NotificationCenter::defaultCenter().post(kTSPreferencesDidUpdateFromConfigJSONNotification);
}
