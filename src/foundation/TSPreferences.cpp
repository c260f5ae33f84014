/*
 * Reads, writes and seeds the application's settings in the standard user defaults, with one table
 * giving each key its stored name and what the configuration file may put under it. At launch
 * registerStandardUserDefaults lays down fallback values. Configuration then comes from a JSON
 * file or a notification and passes through applyConfigValue, which checks each key and kind
 * against the table before storing. Most readers ask the store on each call, but a few values read
 * often are copied into members by updateCachedValues, and the interface answers are kept per
 * thread until a setting changes. A scheme and host chosen for this run sit outside the store and
 * win over the stored ones. The one shared registry listens for setting and configuration changes,
 * so stored values must be written before such a change is announced.
 */
#include "foundation/TSPreferences.h"

#include "foundation/ApplicationUtility.h"
#include "foundation/SystemInformation.h"

#include "foundation/DictionaryUtility.h"
#include "foundation/FoundationFunctions.h"
#include "foundation/SharedOperationQueues.h"
#include "foundation/SharedUserDefaults.h"
#include "foundation/StringUtility.h"
#include "foundation/TSUsageLogging.h"
#include "platform/base/Bundle.h"
#include "platform/base/Date.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/FileIO.h"
#include "platform/base/Format.h"
#include "platform/base/JSON.h"
#include "platform/base/KeptPerThread.h"
#include "platform/base/KeyTable.h"
#include "platform/base/Logger.h"
#include "platform/base/Mutex.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/OperationQueue.h"
#include "platform/base/Paths.h"
#include "platform/base/UserDefaults.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <optional>

using platform::Value;

namespace {

// A service chosen in memory for the life of the process. It is not written to the user defaults,
// so the stored Host and Scheme come back into force at the next launch.
struct ServiceForThisRun {
    QString scheme;
    QString host;
};

// Set before the first request, at launch, and read from the network threads afterwards.
struct ServiceSlot {
    // Held for the whole of a replacement or a copy, so a reader gets a scheme and a host that
    // were set together.
    platform::Mutex mutex;
    // Empty means no choice was made, and scheme(), host() and usageHost() then turn to the stored
    // settings.
    std::optional<ServiceForThisRun> service TS_GUARDED_BY(mutex);
};

// Built at the first call rather than at program start, so code that runs during static
// initialisation can use it; the language makes that first construction happen once even when
// threads race for it.
ServiceSlot& serviceSlot()
{
    static ServiceSlot slot;
    return slot;
}

// Hands out a copy made under the lock, so callers can go on using the strings after another
// thread has replaced or cleared the choice.
std::optional<ServiceForThisRun> serviceForThisRun()
{
    ServiceSlot& slot = serviceSlot();
    platform::MutexLock lock(slot.mutex);
    return slot.service;
}

// The owning reference to the registry in use. Threads may hold further references through
// keptPerThread, so emptying instance does not by itself destroy the object.
struct SharedPreferences {
    platform::Mutex mutex;
    std::shared_ptr<TSPreferences> instance TS_GUARDED_BY(mutex);
};

// A function-local static for the same reason as serviceSlot: the mutex exists before the first
// caller locks it, whatever the order in which source files are initialised.
SharedPreferences& sharedPreferences()
{
    static SharedPreferences shared;
    return shared;
}

// Bumped when the shared registry is let go: views ask for it many times a layout, so each thread
// keeps the one it last had (keptPerThread).
std::atomic<std::uint64_t> gSharedResets { 1 };

// Asked of the current device each time and not remembered here, so a device replaced or altered
// by a test is noticed at the next call.
bool isPhone()
{
    return platform::DeviceInfo::current()->isPhone();
}

bool systemVersionIs6OrGreater()
{
    // Asked on every layout of a phone page (through the interface type), so the major version is
    // read in place rather than by splitting the text.
    const QString version = platform::DeviceInfo::current()->systemVersion();
    // With "10.3.1" the dot is at 2, the left part is "10" and 10 >= 6 holds; comparing as text
    // would put "10" before "6". A version without a dot, such as "6", is read whole, and text
    // that is not a number gives 0 and so false.
    const qsizetype dot = version.indexOf(QLatin1Char('.'));
    return QStringView(version).left(dot < 0 ? version.size() : dot).toInt() >= 6;
}

// Returned by defaultHost for the main variant, and from there registered as the default for Host
// and stored by host() and usageHost() when they find nothing.
const QString kDefaultHost = QStringLiteral("api.tessary.example.com");
const QString kDefaultChinaHost = QStringLiteral("api.tessary.example.cn");
// Anchored at both ends, with an optional part that must itself end in a dot:
// "cdn.tessary.example.com" and "a.cdn.tessary.example.com" match, while
// "xcdn.tessary.example.com" does not. It is used while no pattern is stored.
const QString kDefaultTrustedWebViewDomainPattern = QStringLiteral("^(.+\\.)?cdn\\.tessary\\.example\\.com$");
using ConfigClass = TSPreferences::ConfigValueClass;

// Every key of the standard user defaults that the registry reads or writes itself, or that the
// configuration file may set: written once here, and taken from here by every reader, writer, the
// registered defaults and the configuration rules.
enum class Setting {
    // The enumerators count up from 0 in the same order as the rows of kSettingRows, because rowOf
    // uses the number as an index. A new setting therefore goes at the same place in both lists.
    AccountHelpURLString,
    AccountRemoveURLString,
    ActivityRequestMaxItemsCount,
    AdvertiseReferer,
    AdvertiseUserAgent,
    AllowFourInchRetinaSnapshots,
    AllowMultiCoreRetinaSnapshots,
    AllowReportBugs,
    AllowRetinaPadLeafbookPreloadedSnapshots,
    AllowRetinaPadLeafbookSnapshots,
    AllowRetinaPadSnapshots,
    AllowSingleCoreLeafbookRetinaSnapshots,
    AppDownloadURL,
    AppID,
    AppLatestVersion,
    ApplicationDidTerminateUnexpectedly,
    ApplicationExpectingTermination,
    AppMinimumVersion,
    AppRatingCrashDelay,
    AppRatingLaunchCount,
    // While this is 0, incrementLaunchCount also counts launches for the rating prompt; another
    // value stops that count.
    AppRatingState,
    AppStoreCrashReportingEnabled,
    AreFeedsFrozen,
    AudioPlayerPlaybackButtonLifetime,
    AutomaticReloadMinimumTimeIntervalAway,
    AutomaticReloadTimeoutInterval,
    Browsers,
    ChinaVariantOverride,
    ConditionalFirstLaunchSections,
    CoverStoriesFeedIdentifier,
    CrossPostAvailableServices,
    // The code of the country itself, read by geoCountryCode() and written by setGeoCountryCode.
    // It is a different key from geoCountryCode below, which holds a table looked up by such a
    // code.
    currentGeoCountryCode,
    CurrentVersionLaunchCount,
    DebugAllowUntrustedSSL,
    DebugAutomaticallyCheckForUpdates,
    DebugDefaultMagazinesGroup,
    DebugDisableAdFrequencyCap,
    DebugEnableEasyMagazineCreation,
    DebugEnableNewAttribution,
    DebugFeedTemplateHTMLURLString,
    DebugFlipItemsWithoutAttribution,
    DebugForceDisableMagazines,
    DebugInterfaceType,
    DebugLeafbookURLStringKey,
    DebugMajorGridSize,
    DebugMinorGridDivisions,
    DebugNanoBlurredAlbumArtBackground,
    DebugPhoneSearchInDrawer,
    DebugRemoteImageViews,
    DebugResetCachedItemsOnLaunch,
    DebugSansSerifFontFamily,
    DebugSerifFont,
    DebugShouldExcerptUseSerifFont,
    DebugShouldHeadlinesUseCondensedFont,
    DebugShouldShowLabelMetrics,
    DebugShouldShowSearchWeights,
    DebugShowHitInsets,
    DebugShowTappedRect,
    DebugStatePath,
    DebugUseFakeContent,
    DidReceiveFranchiseCoverStories,
    DisableContentSearch,
    DisableFirstLaunchLightboxes,
    DisableFirstLaunchSetup,
    DisableMagazineLikes,
    DisablePasteboardFlipping,
    DisablePeerToPeerSharing,
    DisableSectionRestoreOnLaunch,
    DisableShareAddedSections,
    DisableSpecialCaseBrazilianPortugueseHandling,
    DomainBlacklist,
    EmbeddedHTML5VideoFormatString,
    EmbeddedVideoHTMLFormatStrings,
    EmbeddedVimeoHTMLFormatString,
    EmbeddedYoutubeHTMLFormatString,
    FacebookSingleSignOnMinimumLoginPermissions,
    FacebookSingleSignOnPublishPermissions,
    FacebookSingleSignOnReadPermissions,
    FeedExpirationInterval,
    FeedFetchInitialItemCount,
    FeedFetchLoadMoreItemCount,
    FeedFetchLoadMorePagesFromEndCount,
    FeedFetchNumberOfPagesToPrefetch,
    FeedFetchTimeoutInterval,
    FeedTemplateCSSURLString,
    FeedTemplateCSSURLStringLarge,
    FeedTemplateCSSURLStringXLarge,
    FeedTemplateHTMLURLString,
    ForcedTOCReloadInterval,
    ForceHideFlipButton,
    // A table from lower-case country code to a dictionary, set by the configuration file.
    // CDNPrefix takes its entry for the current country; the method named geoCountryCode() does
    // not read this key.
    geoCountryCode,
    GoogleReaderDisabled,
    GoogleReaderMarkPagesAsRead,
    GoogleReaderMaxDisplayedUnreadCount,
    GoogleReaderShowOnlyUnreadItems,
    GoogleReaderShowReadUnreadState,
    GridActionSheetDefaultServices,
    HasAddedTOCCoverStories,
    HeartbeatInterval,
    HelpURLString,
    Host,
    InactiveAutomaticReloadInterval,
    InactiveInStoreResetInterval,
    InStoreLightboxURL,
    JIRABaseURL,
    LastLaunchedVersion,
    LastLoadedURLs,
    LastViewedFeedIdentifier,
    LastViewedItemRemoteID,
    LastViewedItemURLString,
    LaunchCount,
    LeafbookBaseURLMatchString,
    LowBandwidth,
    MagazineCategories,
    MagazinesHelpURLString,
    MarkLastPageReadDelay,
    MaxNumberEmailsPerLookupRequest,
    MediumSearchDelayInterval,
    MentionIncludeLocalCommentators,
    MentionSearchDelayInterval,
    MinLaunchesToDisplayRateMe,
    MinTimeToDisplayRateMe,
    MinTimeToDisplayRateMeAfterRateLater,
    MinTimeToRefetchContactsList,
    NanoInlineAML,
    NanoVerticalFlipOnDemandSnapshots,
    NanoVerticalFlipUseRetinaSnapshots,
    NumberOfTimesToShowPeerToPeerSharingEducation,
    PersistCrossPostChoices,
    PrivacyPolicyURLString,
    PromoteMagazineAvailableServices,
    PromoteMagazineOnEveryFlip,
    PushNotificationSettings,
    QueuedNetworkRequestExpirationInterval,
    RefetchSectionsAndConfigJSONBackgroundDuration,
    RemoteErrorLoggingPortion,
    RestoreContentPageIndex,
    Scheme,
    ShortenedURLCharacterCount,
    ShouldFetchAdjacentTOCPages,
    ShowArticleReadingTime,
    ShowFirstLaunchCoverSkipButton,
    ShowFlipButton,
    ShowHints,
    ShowImageLoadingStatus,
    ShowStatusUpdates,
    SuggestedFollowsEmailHashKey,
    TermsOfUseURLString,
    TessaryCDNHost,
    // Kept within 0 to 2 by registerStandardUserDefaults; away from phones the number picks one of
    // three style sheets in feedTemplateCSSURLString.
    TextSize,
    TopLevelAccountSubsectionMaximumAge,
    TopStoriesLayoutFrequency,
    TopStoriesRequestCount,
    TrustedWebViewDomainPattern,
    TSLogLevel,
    UnixTimeOfApplicationSuspension,
    UnixTimeOfFirstLaunch,
    UnixTimeOfLastCrash,
    UnixTimeOfLastForcedTOCRefresh,
    UnixTimeOfLastSuccessfulConfigUpdate,
    UnixTimeUserSelectsRateMeLater,
    UsageHost,
    UsageSendFirstInterval,
    UsageSendRepeatInterval,
    UsageSessionRefreshInterval,
    UseDebugState,
    UserCanQueueOfflineRequests,
    UserExperimentDefaultMagazines,
    userExperimentSimplePhoneUIModeDisablingPending,
    userExperimentSimplePhoneUIModeEnabled,
    userExperimentSimplePhoneUIModeEnablingPending,
    // One counter shared by the switch to the simple phone interface and the switch away from it:
    // clearing either pending flag sets it back to 0.
    userExperimentsSimplePhoneUIModePendingSwitchForegroundCountKey,
    userFinishedFirstLaunchSetup,
    // The stored flag behind isInternalTesting. Its row names no class, so the configuration file
    // cannot set it, and isKnownSettingKey keeps the push-notification list from giving it a
    // default.
    VavOvive,
    WebViewRefererString,
    // Must stay last: its value is the number of settings, against which the row table is checked.
    Count_
};

// Ties one enumerator to its stored name and to the rule that applyConfigValue follows for it. The
// two optional fields are left out for keys that the application alone writes.
struct SettingRow {
    Setting key;
    // The text under which the value lies in the store, and the key the configuration file uses.
    // Changing it on an existing setting leaves values already stored under the old name unread.
    const char* name;
    // What the configuration file may set the key to; none when the file may not set it.
    std::optional<ConfigClass> fileSets = std::nullopt;
    // The kind every member of a collection the file sets must have, where its readers expect one;
    // other members are dropped before the value is stored.
    std::optional<ConfigClass> members = std::nullopt;
};

// Row n describes the enumerator with value n, so AccountHelpURLString, the enumerator 0, is row
// 0. A third column lets the configuration file set the key; a fourth limits the members of a
// collection, as with DomainBlacklist, where a number inside the array is dropped and the strings
// around it are kept.
constexpr SettingRow kSettingRows[] = {
    { Setting::AccountHelpURLString, "AccountHelpURLString", ConfigClass::String },
    { Setting::AccountRemoveURLString, "AccountRemoveURLString", ConfigClass::String },
    { Setting::ActivityRequestMaxItemsCount, "ActivityRequestMaxItemsCount", ConfigClass::Number },
    { Setting::AdvertiseReferer, "AdvertiseReferer", ConfigClass::Number },
    { Setting::AdvertiseUserAgent, "AdvertiseUserAgent", ConfigClass::Number },
    { Setting::AllowFourInchRetinaSnapshots, "AllowFourInchRetinaSnapshots", ConfigClass::Number },
    { Setting::AllowMultiCoreRetinaSnapshots, "AllowMultiCoreRetinaSnapshots", ConfigClass::Number },
    { Setting::AllowReportBugs, "AllowReportBugs" },
    { Setting::AllowRetinaPadLeafbookPreloadedSnapshots, "AllowRetinaPadLeafbookPreloadedSnapshots",
        ConfigClass::Number },
    { Setting::AllowRetinaPadLeafbookSnapshots, "AllowRetinaPadLeafbookSnapshots", ConfigClass::Number },
    { Setting::AllowRetinaPadSnapshots, "AllowRetinaPadSnapshots", ConfigClass::Number },
    { Setting::AllowSingleCoreLeafbookRetinaSnapshots, "AllowSingleCoreLeafbookRetinaSnapshots",
        ConfigClass::Number },
    { Setting::AppDownloadURL, "AppDownloadURL", ConfigClass::String },
    { Setting::AppID, "AppID", ConfigClass::String },
    { Setting::AppLatestVersion, "AppLatestVersion", ConfigClass::String },
    { Setting::ApplicationDidTerminateUnexpectedly, "ApplicationDidTerminateUnexpectedly" },
    { Setting::ApplicationExpectingTermination, "ApplicationExpectingTermination" },
    { Setting::AppMinimumVersion, "AppMinimumVersion", ConfigClass::String },
    { Setting::AppRatingCrashDelay, "AppRatingCrashDelay", ConfigClass::Number },
    { Setting::AppRatingLaunchCount, "AppRatingLaunchCount" },
    { Setting::AppRatingState, "AppRatingState" },
    { Setting::AppStoreCrashReportingEnabled, "AppStoreCrashReportingEnabled", ConfigClass::Number },
    { Setting::AreFeedsFrozen, "AreFeedsFrozen" },
    { Setting::AudioPlayerPlaybackButtonLifetime, "AudioPlayerPlaybackButtonLifetime", ConfigClass::Number },
    { Setting::AutomaticReloadMinimumTimeIntervalAway, "AutomaticReloadMinimumTimeIntervalAway",
        ConfigClass::Number },
    { Setting::AutomaticReloadTimeoutInterval, "AutomaticReloadTimeoutInterval", ConfigClass::Number },
    { Setting::Browsers, "Browsers", ConfigClass::Array },
    { Setting::ChinaVariantOverride, "ChinaVariantOverride" },
    { Setting::ConditionalFirstLaunchSections, "ConditionalFirstLaunchSections", ConfigClass::Array,
        ConfigClass::Dictionary },
    { Setting::CoverStoriesFeedIdentifier, "CoverStoriesFeedIdentifier", ConfigClass::String },
    { Setting::CrossPostAvailableServices, "CrossPostAvailableServices", ConfigClass::Array,
        ConfigClass::String },
    { Setting::currentGeoCountryCode, "currentGeoCountryCode" },
    { Setting::CurrentVersionLaunchCount, "CurrentVersionLaunchCount" },
    { Setting::DebugAllowUntrustedSSL, "DebugAllowUntrustedSSL" },
    { Setting::DebugAutomaticallyCheckForUpdates, "DebugAutomaticallyCheckForUpdates" },
    { Setting::DebugDefaultMagazinesGroup, "DebugDefaultMagazinesGroup" },
    { Setting::DebugDisableAdFrequencyCap, "DebugDisableAdFrequencyCap", ConfigClass::Number },
    { Setting::DebugEnableEasyMagazineCreation, "DebugEnableEasyMagazineCreation" },
    { Setting::DebugEnableNewAttribution, "DebugEnableNewAttribution" },
    { Setting::DebugFeedTemplateHTMLURLString, "DebugFeedTemplateHTMLURLString" },
    { Setting::DebugFlipItemsWithoutAttribution, "DebugFlipItemsWithoutAttribution" },
    { Setting::DebugForceDisableMagazines, "DebugForceDisableMagazines" },
    { Setting::DebugInterfaceType, "DebugInterfaceType" },
    { Setting::DebugLeafbookURLStringKey, "DebugLeafbookURLStringKey", ConfigClass::String },
    { Setting::DebugMajorGridSize, "DebugMajorGridSize" },
    { Setting::DebugMinorGridDivisions, "DebugMinorGridDivisions" },
    { Setting::DebugNanoBlurredAlbumArtBackground, "DebugNanoBlurredAlbumArtBackground" },
    { Setting::DebugPhoneSearchInDrawer, "DebugPhoneSearchInDrawer" },
    { Setting::DebugRemoteImageViews, "DebugRemoteImageViews" },
    { Setting::DebugResetCachedItemsOnLaunch, "DebugResetCachedItemsOnLaunch" },
    { Setting::DebugSansSerifFontFamily, "DebugSansSerifFontFamily" },
    { Setting::DebugSerifFont, "DebugSerifFont" },
    { Setting::DebugShouldExcerptUseSerifFont, "DebugShouldExcerptUseSerifFont" },
    { Setting::DebugShouldHeadlinesUseCondensedFont, "DebugShouldHeadlinesUseCondensedFont" },
    { Setting::DebugShouldShowLabelMetrics, "DebugShouldShowLabelMetrics" },
    { Setting::DebugShouldShowSearchWeights, "DebugShouldShowSearchWeights" },
    { Setting::DebugShowHitInsets, "DebugShowHitInsets" },
    { Setting::DebugShowTappedRect, "DebugShowTappedRect" },
    { Setting::DebugStatePath, "DebugStatePath" },
    { Setting::DebugUseFakeContent, "DebugUseFakeContent" },
    { Setting::DidReceiveFranchiseCoverStories, "DidReceiveFranchiseCoverStories" },
    { Setting::DisableContentSearch, "DisableContentSearch", ConfigClass::Number },
    { Setting::DisableFirstLaunchLightboxes, "DisableFirstLaunchLightboxes", ConfigClass::Number },
    { Setting::DisableFirstLaunchSetup, "DisableFirstLaunchSetup" },
    { Setting::DisableMagazineLikes, "DisableMagazineLikes", ConfigClass::Number },
    { Setting::DisablePasteboardFlipping, "DisablePasteboardFlipping", ConfigClass::Number },
    { Setting::DisablePeerToPeerSharing, "DisablePeerToPeerSharing", ConfigClass::Number },
    { Setting::DisableSectionRestoreOnLaunch, "DisableSectionRestoreOnLaunch", ConfigClass::Number },
    { Setting::DisableShareAddedSections, "DisableShareAddedSections", ConfigClass::Number },
    { Setting::DisableSpecialCaseBrazilianPortugueseHandling, "DisableSpecialCaseBrazilianPortugueseHandling",
        ConfigClass::Number },
    { Setting::DomainBlacklist, "DomainBlacklist", ConfigClass::Array, ConfigClass::String },
    { Setting::EmbeddedHTML5VideoFormatString, "EmbeddedHTML5VideoFormatString", ConfigClass::String },
    { Setting::EmbeddedVideoHTMLFormatStrings, "EmbeddedVideoHTMLFormatStrings", ConfigClass::Dictionary,
        ConfigClass::String },
    { Setting::EmbeddedVimeoHTMLFormatString, "EmbeddedVimeoHTMLFormatString", ConfigClass::String },
    { Setting::EmbeddedYoutubeHTMLFormatString, "EmbeddedYoutubeHTMLFormatString", ConfigClass::String },
    { Setting::FacebookSingleSignOnMinimumLoginPermissions, "FacebookSingleSignOnMinimumLoginPermissions",
        ConfigClass::String },
    { Setting::FacebookSingleSignOnPublishPermissions, "FacebookSingleSignOnPublishPermissions",
        ConfigClass::String },
    { Setting::FacebookSingleSignOnReadPermissions, "FacebookSingleSignOnReadPermissions",
        ConfigClass::String },
    { Setting::FeedExpirationInterval, "FeedExpirationInterval", ConfigClass::Number },
    { Setting::FeedFetchInitialItemCount, "FeedFetchInitialItemCount", ConfigClass::Number },
    { Setting::FeedFetchLoadMoreItemCount, "FeedFetchLoadMoreItemCount", ConfigClass::Number },
    { Setting::FeedFetchLoadMorePagesFromEndCount, "FeedFetchLoadMorePagesFromEndCount",
        ConfigClass::Number },
    { Setting::FeedFetchNumberOfPagesToPrefetch, "FeedFetchNumberOfPagesToPrefetch", ConfigClass::Number },
    { Setting::FeedFetchTimeoutInterval, "FeedFetchTimeoutInterval", ConfigClass::Number },
    { Setting::FeedTemplateCSSURLString, "FeedTemplateCSSURLString", ConfigClass::String },
    { Setting::FeedTemplateCSSURLStringLarge, "FeedTemplateCSSURLStringLarge", ConfigClass::String },
    { Setting::FeedTemplateCSSURLStringXLarge, "FeedTemplateCSSURLStringXLarge", ConfigClass::String },
    { Setting::FeedTemplateHTMLURLString, "FeedTemplateHTMLURLString", ConfigClass::String },
    { Setting::ForcedTOCReloadInterval, "ForcedTOCReloadInterval", ConfigClass::Number },
    { Setting::ForceHideFlipButton, "ForceHideFlipButton", ConfigClass::Number },
    { Setting::geoCountryCode, "geoCountryCode", ConfigClass::Dictionary, ConfigClass::Dictionary },
    { Setting::GoogleReaderDisabled, "GoogleReaderDisabled", ConfigClass::Number },
    { Setting::GoogleReaderMarkPagesAsRead, "GoogleReaderMarkPagesAsRead", ConfigClass::Number },
    { Setting::GoogleReaderMaxDisplayedUnreadCount, "GoogleReaderMaxDisplayedUnreadCount",
        ConfigClass::Number },
    { Setting::GoogleReaderShowOnlyUnreadItems, "GoogleReaderShowOnlyUnreadItems", ConfigClass::Number },
    { Setting::GoogleReaderShowReadUnreadState, "GoogleReaderShowReadUnreadState", ConfigClass::Number },
    { Setting::GridActionSheetDefaultServices, "GridActionSheetDefaultServices", ConfigClass::Array,
        ConfigClass::String },
    { Setting::HasAddedTOCCoverStories, "HasAddedTOCCoverStories" },
    { Setting::HeartbeatInterval, "HeartbeatInterval", ConfigClass::Number },
    { Setting::HelpURLString, "HelpURLString", ConfigClass::String },
    { Setting::Host, "Host" },
    { Setting::InactiveAutomaticReloadInterval, "InactiveAutomaticReloadInterval", ConfigClass::Number },
    { Setting::InactiveInStoreResetInterval, "InactiveInStoreResetInterval", ConfigClass::Number },
    { Setting::InStoreLightboxURL, "InStoreLightboxURL", ConfigClass::String },
    { Setting::JIRABaseURL, "JIRABaseURL", ConfigClass::String },
    { Setting::LastLaunchedVersion, "LastLaunchedVersion" },
    { Setting::LastLoadedURLs, "LastLoadedURLs" },
    { Setting::LastViewedFeedIdentifier, "LastViewedFeedIdentifier" },
    { Setting::LastViewedItemRemoteID, "LastViewedItemRemoteID" },
    { Setting::LastViewedItemURLString, "LastViewedItemURLString" },
    { Setting::LaunchCount, "LaunchCount" },
    { Setting::LeafbookBaseURLMatchString, "LeafbookBaseURLMatchString", ConfigClass::String },
    { Setting::LowBandwidth, "LowBandwidth" },
    { Setting::MagazineCategories, "MagazineCategories", ConfigClass::Array },
    { Setting::MagazinesHelpURLString, "MagazinesHelpURLString", ConfigClass::String },
    { Setting::MarkLastPageReadDelay, "MarkLastPageReadDelay", ConfigClass::Number },
    { Setting::MaxNumberEmailsPerLookupRequest, "MaxNumberEmailsPerLookupRequest", ConfigClass::Number },
    { Setting::MediumSearchDelayInterval, "MediumSearchDelayInterval", ConfigClass::Number },
    { Setting::MentionIncludeLocalCommentators, "MentionIncludeLocalCommentators", ConfigClass::Number },
    { Setting::MentionSearchDelayInterval, "MentionSearchDelayInterval", ConfigClass::Number },
    { Setting::MinLaunchesToDisplayRateMe, "MinLaunchesToDisplayRateMe", ConfigClass::Number },
    { Setting::MinTimeToDisplayRateMe, "MinTimeToDisplayRateMe", ConfigClass::Number },
    { Setting::MinTimeToDisplayRateMeAfterRateLater, "MinTimeToDisplayRateMeAfterRateLater",
        ConfigClass::Number },
    { Setting::MinTimeToRefetchContactsList, "MinTimeToRefetchContactsList", ConfigClass::Number },
    { Setting::NanoInlineAML, "NanoInlineAML", ConfigClass::Number },
    { Setting::NanoVerticalFlipOnDemandSnapshots, "NanoVerticalFlipOnDemandSnapshots" },
    { Setting::NanoVerticalFlipUseRetinaSnapshots, "NanoVerticalFlipUseRetinaSnapshots" },
    { Setting::NumberOfTimesToShowPeerToPeerSharingEducation, "NumberOfTimesToShowPeerToPeerSharingEducation",
        ConfigClass::Number },
    { Setting::PersistCrossPostChoices, "PersistCrossPostChoices", ConfigClass::Number },
    { Setting::PrivacyPolicyURLString, "PrivacyPolicyURLString", ConfigClass::String },
    { Setting::PromoteMagazineAvailableServices, "PromoteMagazineAvailableServices", ConfigClass::Array,
        ConfigClass::String },
    { Setting::PromoteMagazineOnEveryFlip, "PromoteMagazineOnEveryFlip", ConfigClass::Number },
    { Setting::PushNotificationSettings, "PushNotificationSettings", ConfigClass::Array,
        ConfigClass::String },
    { Setting::QueuedNetworkRequestExpirationInterval, "QueuedNetworkRequestExpirationInterval",
        ConfigClass::Number },
    { Setting::RefetchSectionsAndConfigJSONBackgroundDuration,
        "RefetchSectionsAndConfigJSONBackgroundDuration", ConfigClass::Number },
    { Setting::RemoteErrorLoggingPortion, "RemoteErrorLoggingPortion", ConfigClass::Number },
    { Setting::RestoreContentPageIndex, "RestoreContentPageIndex" },
    { Setting::Scheme, "Scheme" },
    { Setting::ShortenedURLCharacterCount, "ShortenedURLCharacterCount", ConfigClass::Number },
    { Setting::ShouldFetchAdjacentTOCPages, "ShouldFetchAdjacentTOCPages" },
    { Setting::ShowArticleReadingTime, "ShowArticleReadingTime", ConfigClass::Number },
    { Setting::ShowFirstLaunchCoverSkipButton, "ShowFirstLaunchCoverSkipButton", ConfigClass::Number },
    { Setting::ShowFlipButton, "ShowFlipButton" },
    { Setting::ShowHints, "ShowHints" },
    { Setting::ShowImageLoadingStatus, "ShowImageLoadingStatus" },
    { Setting::ShowStatusUpdates, "ShowStatusUpdates" },
    // The salt the service and the reader agree on for hashing addresses offered for suggestions.
    { Setting::SuggestedFollowsEmailHashKey, "SuggestedFollowsEmailHashKey", ConfigClass::String },
    { Setting::TermsOfUseURLString, "TermsOfUseURLString", ConfigClass::String },
    { Setting::TessaryCDNHost, "TessaryCDNHost", ConfigClass::String },
    { Setting::TextSize, "TextSize" },
    { Setting::TopLevelAccountSubsectionMaximumAge, "TopLevelAccountSubsectionMaximumAge",
        ConfigClass::Number },
    { Setting::TopStoriesLayoutFrequency, "TopStoriesLayoutFrequency", ConfigClass::Number },
    { Setting::TopStoriesRequestCount, "TopStoriesRequestCount", ConfigClass::Number },
    { Setting::TrustedWebViewDomainPattern, "TrustedWebViewDomainPattern", ConfigClass::String },
    { Setting::TSLogLevel, "TSLogLevel", ConfigClass::Number },
    { Setting::UnixTimeOfApplicationSuspension, "UnixTimeOfApplicationSuspension" },
    { Setting::UnixTimeOfFirstLaunch, "UnixTimeOfFirstLaunch" },
    { Setting::UnixTimeOfLastCrash, "UnixTimeOfLastCrash" },
    { Setting::UnixTimeOfLastForcedTOCRefresh, "UnixTimeOfLastForcedTOCRefresh" },
    { Setting::UnixTimeOfLastSuccessfulConfigUpdate, "UnixTimeOfLastSuccessfulConfigUpdate" },
    { Setting::UnixTimeUserSelectsRateMeLater, "UnixTimeUserSelectsRateMeLater" },
    { Setting::UsageHost, "UsageHost", ConfigClass::String },
    { Setting::UsageSendFirstInterval, "UsageSendFirstInterval", ConfigClass::Number },
    { Setting::UsageSendRepeatInterval, "UsageSendRepeatInterval", ConfigClass::Number },
    { Setting::UsageSessionRefreshInterval, "UsageSessionRefreshInterval", ConfigClass::Number },
    { Setting::UseDebugState, "UseDebugState" },
    { Setting::UserCanQueueOfflineRequests, "UserCanQueueOfflineRequests" },
    { Setting::UserExperimentDefaultMagazines, "UserExperimentDefaultMagazines", ConfigClass::String },
    { Setting::userExperimentSimplePhoneUIModeDisablingPending,
        "userExperimentSimplePhoneUIModeDisablingPending" },
    { Setting::userExperimentSimplePhoneUIModeEnabled, "userExperimentSimplePhoneUIModeEnabled" },
    { Setting::userExperimentSimplePhoneUIModeEnablingPending,
        "userExperimentSimplePhoneUIModeEnablingPending" },
    { Setting::userExperimentsSimplePhoneUIModePendingSwitchForegroundCountKey,
        "userExperimentsSimplePhoneUIModePendingSwitchForegroundCountKey" },
    { Setting::userFinishedFirstLaunchSetup, "userFinishedFirstLaunchSetup" },
    { Setting::VavOvive, "VavOvive" },
    { Setting::WebViewRefererString, "WebViewRefererString", ConfigClass::String },
};
// Checked while compiling, because rowOf relies on rows and enumerators lining up: a row out of
// place would judge one key's configuration value by another key's rule.
static_assert(platform::isKeyTable(kSettingRows, Setting::Count_));

// The two-way lookup between enumerators and names, built from the rows at first use and kept for
// the rest of the run.
const platform::KeyTable<Setting, std::size(kSettingRows)>& settingKeys()
{
    static const platform::KeyTable<Setting, std::size(kSettingRows)> table(kSettingRows);
    return table;
}

const QString& keyOf(Setting setting)
{
    return settingKeys().name(setting);
}

// Null for a name that has no row, so callers must test the result unless they already know that
// the key is in the table. The pointer goes into a constant array and stays valid for the whole
// run.
const SettingRow* rowOf(const QString& key)
{
    const auto setting = settingKeys().find(key);
    return setting ? &kSettingRows[static_cast<std::size_t>(*setting)] : nullptr;
}

// Whether key already means something to the registry: a key it reads or writes itself, a debug
// setting, or a key the configuration file sets directly. The push-notification list may give none
// of these a default, or a configuration file could switch on internal testing or a debug setting.
bool isKnownSettingKey(const QString& key)
{
    // Three tests, of which one is enough: "Host" is caught by the table, a key shared with the
    // other defaults store by the second test, and a name such as "debugAnything" by the prefix,
    // which ignores case and so also covers debug keys without a row.
    return settingKeys().find(key).has_value() || sharedUserDefaultsKeys().contains(key)
        || key.startsWith(QStringLiteral("Debug"), Qt::CaseInsensitive);
}

} // namespace

// Does no work of its own: the observers and the first read of the kept values are set up by
// sharedInstance once the object exists.
TSPreferences::TSPreferences(Key)
{
}

TSPreferences::~TSPreferences() = default;

// Gives the calling thread the registry it last had, or runs the function below when it has none
// for the present value of gSharedResets.
std::shared_ptr<TSPreferences> TSPreferences::sharedInstance()
{
    return platform::keptPerThread<TSPreferences>(gSharedResets, [] {
        SharedPreferences& shared = sharedPreferences();
        // Held from the test to the assignment, so two threads that arrive together cannot each
        // build a registry and have each configuration applied twice.
        platform::MutexLock lock(shared.mutex);
        // Another thread may have built the registry already; this thread then takes that one
        // instead of making its own.
        if (shared.instance)
            return shared.instance;
        auto made = std::make_shared<TSPreferences>(Key());
        // The observers capture this plain pointer, not the shared one, since a shared pointer
        // inside a registration would keep the registry alive for as long as the registration
        // lasts. The tokens are members, so the registrations belong to the object that they call.
        TSPreferences* self = made.get();
        auto& center = platform::NotificationCenter::defaultCenter();
        self->configToken_ = center.addObserver(kTSConfigJSONDidUpdateNotification, {},
            [self](const platform::Notification& n) { self->configJSONDidUpdate(n); });
        // Refreshes the kept copies whenever userDidChangeSettingKey announces a change.
        self->settingToken_ = center.addObserver(TSUserDidChangeSettingNotification, {},
            [self](const platform::Notification& n) { self->userChangedSetting(n); });
        // Read before any other thread can have it: none sees the settings it keeps unread.
        made->updateCachedValues();
        shared.instance = made;
        return made;
    });
}

// Detaches the registry in use, so that the next sharedInstance call builds a fresh one with
// observers of its own and newly read values.
void TSPreferences::resetSharedInstanceForTesting()
{
    // Declared outside the locked block so that, when this is the last reference, the registry is
    // destroyed after the mutex has been released.
    std::shared_ptr<TSPreferences> old;
    {
        SharedPreferences& shared = sharedPreferences();
        platform::MutexLock lock(shared.mutex);
        old.swap(shared.instance);
    }
    // Raised after the slot has been emptied. The other way round, a thread could see the new
    // count, find the old registry still in the slot and keep it as current.
    gSharedResets.fetch_add(1, std::memory_order_acq_rel);
    // Threads keep the registry they last had until they next ask for it, so the one let go can
    // outlive this call by far: it stops hearing of configurations now, or each would be stored and
    // announced again by it beside the registry in use.
    if (old)
        old->configToken_.cancel();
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

    // Fallbacks for keys that have nothing stored. Values that the user or a configuration has
    // stored are not written over by this table.
    Value::Dictionary table;
    table.set(keyOf(Setting::TextSize), Value(0));
    // With nothing stored yet, as at a first launch, the previous run reads as having ended as
    // expected.
    table.set(keyOf(Setting::ApplicationExpectingTermination), Value(true));
    // Depends on the application variant at the time of the call, and goes with the https scheme
    // registered next to it.
    table.set(keyOf(Setting::Host), Value(defaultHost()));
    table.set(keyOf(Setting::Scheme), Value(QStringLiteral("https")));
    table.set(keyOf(Setting::ShouldFetchAdjacentTOCPages), Value(true));
    table.set(keyOf(Setting::ShowStatusUpdates), Value(true));
    table.set(keyOf(Setting::ShowFlipButton), Value(true));
    table.set(keyOf(Setting::ShowHints), Value(true));
    table.set(keyOf(Setting::DebugAutomaticallyCheckForUpdates), Value(true));
    table.set(keyOf(Setting::AppStoreCrashReportingEnabled), Value(true));
    table.set(keyOf(Setting::GoogleReaderShowReadUnreadState), Value(true));
    table.set(keyOf(Setting::UnixTimeOfLastForcedTOCRefresh), Value(platform::Date::kReferenceDateSince1970));
    table.set(keyOf(Setting::TopStoriesRequestCount), Value(std::uint64_t(10)));
    table.set(keyOf(Setting::TopStoriesLayoutFrequency), Value(std::uint64_t(2)));
    table.set(keyOf(Setting::NanoInlineAML), Value(true));
    table.set(keyOf(Setting::AllowSingleCoreLeafbookRetinaSnapshots), Value(true));
    table.set(keyOf(Setting::NanoVerticalFlipOnDemandSnapshots), Value(true));
    table.set(keyOf(Setting::DebugSerifFont), Value(QStringLiteral("TiemposText-Regular")));
    table.set(keyOf(Setting::DebugSansSerifFontFamily), Value(QStringLiteral("Helvetica Neue")));
    table.set(keyOf(Setting::DebugShouldExcerptUseSerifFont), Value(true));
    table.set(keyOf(Setting::DebugShouldHeadlinesUseCondensedFont), Value(true));
    table.set(keyOf(Setting::TSLogLevel), Value(static_cast<std::int64_t>(platform::kDefaultLogLevel)));
    // The largest value that a signed 32-bit integer holds.
    table.set(keyOf(Setting::RestoreContentPageIndex), Value(std::int64_t(2147483647)));
    table.set(keyOf(Setting::MinTimeToRefetchContactsList), Value(86400.0));
    // Written with a decimal point so that the Value holds a double, which is the type its reader,
    // minimumTimeAwayForAutomaticReload, asks the store for.
    table.set(keyOf(Setting::AutomaticReloadMinimumTimeIntervalAway), Value(1800.0));
    table.set(keyOf(Setting::AutomaticReloadTimeoutInterval), Value(10.0));
    table.set(keyOf(Setting::FeedExpirationInterval), Value(600.0));
    table.set(keyOf(Setting::AppRatingCrashDelay), Value(604800.0));
    table.set(keyOf(Setting::QueuedNetworkRequestExpirationInterval), Value(86400.0));
    table.set(keyOf(Setting::DebugMinorGridDivisions), Value(5.0));
    table.set(keyOf(Setting::DebugMajorGridSize), Value(40.0));
    table.set(keyOf(Setting::MaxNumberEmailsPerLookupRequest), Value(100));
    table.set(keyOf(Setting::SuggestedFollowsEmailHashKey), Value(QStringLiteral("mosaic")));
    // The shipped configuration's debounces and link length, until a downloaded one says otherwise.
    table.set(keyOf(Setting::MediumSearchDelayInterval), Value(0.4));
    table.set(keyOf(Setting::MentionSearchDelayInterval), Value(0.25));
    table.set(keyOf(Setting::ShortenedURLCharacterCount), Value(23));
    // On other devices the key is left without a registered default.
    if (isPhone())
        table.set(keyOf(Setting::DebugPhoneSearchInDrawer), Value(false));
    // Uses the answer taken at the top, so internal testing switched on later in the run adds this
    // default when the method next runs, not at once.
    if (internalTesting)
        table.set(keyOf(Setting::UserCanQueueOfflineRequests), Value(true));
    // Must come before the text size is read below, because that read relies on the registered 0
    // when nothing is stored.
    defaults()->registerDefaults(std::move(table).build());

    // Compared unsigned, so that a negative stored size counts as too large.
    const auto size = static_cast<std::uint32_t>(textSize());
    // Brings the stored size into the range that feedTemplateCSSURLString can map: 1 stays 1, 5
    // becomes 2, and -1 turns into 4294967295 as unsigned and so becomes 2 as well.
    setTextSize(size <= 2 ? static_cast<std::int32_t>(size) : 2);

    // Clears the mark at each run of this method, so whatever sets it during one launch is not
    // carried over to the next.
    defaults()->removeObjectForKey(keyOf(Setting::HasAddedTOCCoverStories));
}

// Announces a change but does not store it. The caller must have written newValue already, because
// the registry's own handler reads the store again and takes nothing from the notification.
void TSPreferences::userDidChangeSettingKey(const QString& key, const Value& oldValue, const Value& newValue)
{
    // What is not known is left out instead of being sent as an empty entry: a setting that had no
    // earlier value arrives with settingName and newValue alone, so listeners must allow for
    // missing names.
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

// Does not look at which setting changed; reading the eight kept values again is simpler than
// matching names and cannot miss one.
void TSPreferences::userChangedSetting(const platform::Notification&)
{
    updateCachedValues();
}

// Copies the settings that are kept in members. Code that changes one of these keys must lead
// here, by a setting notification or a configuration update, or the kept copy stays at its old
// value.
void TSPreferences::updateCachedValues()
{
    // The reads come before keptMutex_ is taken, so threads waiting for a kept value are not held
    // up by the store and no store call is made with that lock held.
    const auto store = defaults();
    const bool hitInsets = store->boolForKey(keyOf(Setting::DebugShowHitInsets));
    const bool tappedRect = store->boolForKey(keyOf(Setting::DebugShowTappedRect));
    const bool labelMetrics = store->boolForKey(keyOf(Setting::DebugShouldShowLabelMetrics));
    const bool remoteImageViews = store->boolForKey(keyOf(Setting::DebugRemoteImageViews));
    const bool lowBandwidth = store->boolForKey(keyOf(Setting::LowBandwidth));
    const bool blurredAlbumArt = store->boolForKey(keyOf(Setting::DebugNanoBlurredAlbumArtBackground));
    QString leafbookURL = store->stringForKey(keyOf(Setting::DebugLeafbookURLStringKey));
    QString leafbookMatch = store->stringForKey(keyOf(Setting::LeafbookBaseURLMatchString));
    // One locked stretch for the whole set, so a reader holding the same mutex sees values from a
    // single pass and not a mixture of old and new.
    platform::MutexLock lock(keptMutex_);
    shouldShowHitInsets_ = hitInsets;
    shouldShowTappedRect_ = tappedRect;
    shouldShowLabelMetrics_ = labelMetrics;
    shouldDebugRemoteImageViews_ = remoteImageViews;
    isLowBandwidth_ = lowBandwidth;
    shouldUseBlurredAlbumArtBackground_ = blurredAlbumArt;
    // Moved, since the local strings are not used again; no text is copied while the lock is held.
    leafbookURLString_ = std::move(leafbookURL);
    leafbookBaseURLMatchString_ = std::move(leafbookMatch);
}

// ---------------------------------------------------------------------------------------------
// Plain readers

#define TS_BOOL_READER(name, setting)                                                                        \
    bool TSPreferences::name() const                                                                         \
    {                                                                                                        \
        return defaults()->boolForKey(keyOf(Setting::setting));                                              \
    }
// The second argument is an enumerator without its scope, which the macro supplies. A misspelt
// setting therefore fails to compile instead of reading a key that nobody writes.
#define TS_INT_READER(name, setting)                                                                         \
    std::int32_t TSPreferences::name() const                                                                 \
    {                                                                                                        \
        return defaults()->integerForKey(keyOf(Setting::setting));                                           \
    }
#define TS_DOUBLE_READER(name, setting)                                                                      \
    double TSPreferences::name() const                                                                       \
    {                                                                                                        \
        return defaults()->doubleForKey(keyOf(Setting::setting));                                            \
    }
// A key with nothing stored or registered gives a null string, a difference that some of the
// methods further down use to tell unset from empty.
#define TS_STRING_READER(name, setting)                                                                      \
    QString TSPreferences::name() const                                                                      \
    {                                                                                                        \
        return defaults()->stringForKey(keyOf(Setting::setting));                                            \
    }
// Passes on whatever kind of value is stored, without checking it, so the caller has to test the
// kind first, as CDNPrefix does with isString.
#define TS_OBJECT_READER(name, setting)                                                                      \
    Value TSPreferences::name() const                                                                        \
    {                                                                                                        \
        return defaults()->objectForKey(keyOf(Setting::setting));                                            \
    }
// Differs from the object reader in asking the store for an array, which suits settings whose
// callers go through the elements.
#define TS_ARRAY_READER(name, setting)                                                                       \
    Value TSPreferences::name() const                                                                        \
    {                                                                                                        \
        return defaults()->arrayForKey(keyOf(Setting::setting));                                             \
    }

// These readers keep nothing, so a value written by a setter or a configuration is seen at the
// next call without updateCachedValues. Method and setting names can differ in wording:
// shouldHideMagazines reads DebugForceDisableMagazines.
TS_BOOL_READER(shouldShowSearchWeights, DebugShouldShowSearchWeights)
TS_BOOL_READER(shouldShowImageLoadingStatus, ShowImageLoadingStatus)
TS_BOOL_READER(applicationDidTerminateUnexpectedly, ApplicationDidTerminateUnexpectedly)
TS_BOOL_READER(shouldShowStatusUpdates, ShowStatusUpdates)
TS_BOOL_READER(shouldShowFlipButton, ShowFlipButton)
TS_BOOL_READER(shouldFlipItemsWithoutAttribution, DebugFlipItemsWithoutAttribution)
TS_BOOL_READER(shouldShowHints, ShowHints)
TS_BOOL_READER(showFirstLaunchCoverSkipButton, ShowFirstLaunchCoverSkipButton)
TS_BOOL_READER(didReceiveFranchiseCoverStories, DidReceiveFranchiseCoverStories)
TS_BOOL_READER(shouldAdvertiseUserAgent, AdvertiseUserAgent)
TS_BOOL_READER(shouldAdvertiseReferer, AdvertiseReferer)
TS_BOOL_READER(areFeedsFrozen, AreFeedsFrozen)
TS_BOOL_READER(shouldFetchAdjacentTOCPages, ShouldFetchAdjacentTOCPages)
TS_BOOL_READER(useDebugState, UseDebugState)
TS_BOOL_READER(shouldAllowSingleCoreLeafbookRetinaSnapshots, AllowSingleCoreLeafbookRetinaSnapshots)
TS_BOOL_READER(shouldAllowMultiCoreRetinaSnapshots, AllowMultiCoreRetinaSnapshots)
TS_BOOL_READER(nanoVerticalFlipShouldUseRetinaSnapshots, NanoVerticalFlipUseRetinaSnapshots)
TS_BOOL_READER(nanoVerticalFlipShouldUseOnDemandSnapshots, NanoVerticalFlipOnDemandSnapshots)
TS_BOOL_READER(shouldHideMagazines, DebugForceDisableMagazines)
TS_BOOL_READER(isSimplePhoneUIEnabled, userExperimentSimplePhoneUIModeEnabled)
TS_BOOL_READER(isSimplePhoneUIEnablingPending, userExperimentSimplePhoneUIModeEnablingPending)
TS_BOOL_READER(isSimplePhoneUIDisablingPending, userExperimentSimplePhoneUIModeDisablingPending)

bool TSPreferences::shouldAllowUntrustedSSL() const
{
    // The debug flag counts during internal testing alone. Left stored on a device where internal
    // testing is off, or in the in-store demo mode, it has no effect.
    return isInternalTesting() && defaults()->boolForKey(keyOf(Setting::DebugAllowUntrustedSSL));
}

bool TSPreferences::allowCachedItems() const
{
    // The setting is phrased the other way round, so a device with nothing stored answers true and
    // uses its cached items.
    return !defaults()->boolForKey(keyOf(Setting::DebugResetCachedItemsOnLaunch));
}

bool TSPreferences::firstLaunchLightboxesEnabled() const
{
    // Reversed like allowCachedItems: the lightboxes show until a configuration disables them.
    return !defaults()->boolForKey(keyOf(Setting::DisableFirstLaunchLightboxes));
}

// Within 0 to 2 once registerStandardUserDefaults has run, unless setTextSize is later given
// something else.
TS_INT_READER(textSize, TextSize)
TS_INT_READER(feedFetchInitialCount, FeedFetchInitialItemCount)
TS_INT_READER(feedFetchLoadMoreCount, FeedFetchLoadMoreItemCount)
TS_INT_READER(feedFetchLoadMorePagesFromEndCount, FeedFetchLoadMorePagesFromEndCount)
TS_INT_READER(launchCount, LaunchCount)
TS_INT_READER(currentVersionLaunchCount, CurrentVersionLaunchCount)
TS_INT_READER(googleReaderMaxDisplayedUnreadCount, GoogleReaderMaxDisplayedUnreadCount)
TS_INT_READER(minLaunchesToDisplayRateMe, MinLaunchesToDisplayRateMe)
TS_INT_READER(appRatingLaunchCount, AppRatingLaunchCount)
TS_INT_READER(appRatingState, AppRatingState)
TS_INT_READER(topStoriesRequestCount, TopStoriesRequestCount)
TS_INT_READER(topStoriesLayoutFrequency, TopStoriesLayoutFrequency)
TS_INT_READER(activityRequestsMaxItemsCount, ActivityRequestMaxItemsCount)

std::uint32_t TSPreferences::debugInterfaceType() const
{
    // Interpreted in interfaceAnswers: 1 forces the simple phone interface, 2 asks for the tab
    // interface, and other values leave the choice to the experiment flag.
    return defaults()->objectForKey(keyOf(Setting::DebugInterfaceType)).toUInt32();
}

std::uint32_t TSPreferences::debugDefaultMagazineGroup() const
{
    return defaults()->objectForKey(keyOf(Setting::DebugDefaultMagazinesGroup)).toUInt32();
}

// Times and intervals are stored as doubles, so the fraction in a value such as the 0.4 registered
// for a search delay survives.
TS_DOUBLE_READER(feedFetchTimeoutInterval, FeedFetchTimeoutInterval)
TS_DOUBLE_READER(unixTimeOfFirstLaunch, UnixTimeOfFirstLaunch)
TS_DOUBLE_READER(unixTimeOfLastCrash, UnixTimeOfLastCrash)
TS_DOUBLE_READER(appCrashRatingDelay, AppRatingCrashDelay)
TS_DOUBLE_READER(usageSendFirstInterval, UsageSendFirstInterval)
TS_DOUBLE_READER(usageSendRepeatInterval, UsageSendRepeatInterval)
TS_DOUBLE_READER(markLastPageReadDelay, MarkLastPageReadDelay)
TS_DOUBLE_READER(
    refetchSectionsAndConfigJSONBackgroundDuration, RefetchSectionsAndConfigJSONBackgroundDuration)
TS_DOUBLE_READER(unixTimeOfLastSuccessfulConfigUpdate, UnixTimeOfLastSuccessfulConfigUpdate)
TS_DOUBLE_READER(minTimeToDisplayRateMe, MinTimeToDisplayRateMe)
TS_DOUBLE_READER(minTimeToDisplayRateMeAfterRateLater, MinTimeToDisplayRateMeAfterRateLater)
TS_DOUBLE_READER(unixTimeUserSelectsRateMeLater, UnixTimeUserSelectsRateMeLater)
TS_DOUBLE_READER(inactiveAutomaticReloadInterval, InactiveAutomaticReloadInterval)
TS_DOUBLE_READER(inactiveInStoreResetInterval, InactiveInStoreResetInterval)
TS_DOUBLE_READER(topLevelAccountSubsectionMaximumAge, TopLevelAccountSubsectionMaximumAge)
TS_DOUBLE_READER(forcedTOCReloadInterval, ForcedTOCReloadInterval)
TS_DOUBLE_READER(unixTimeOfLastForcedTOCRefresh, UnixTimeOfLastForcedTOCRefresh)
TS_DOUBLE_READER(sessionIDRefreshInterval, UsageSessionRefreshInterval)
TS_DOUBLE_READER(unixTimeOfApplicationSuspension, UnixTimeOfApplicationSuspension)
TS_DOUBLE_READER(minimumTimeAwayForAutomaticReload, AutomaticReloadMinimumTimeIntervalAway)
TS_DOUBLE_READER(timeoutIntervalForAutomaticReloadAfterReturningToApp, AutomaticReloadTimeoutInterval)

void TSPreferences::setServiceForThisRun(const QString& scheme, const QString& host)
{
    // An empty host clears the choice and the scheme given with it is ignored. Otherwise both
    // strings are replaced together under the lock, so no copy pairs the new host with the old
    // scheme.
    ServiceSlot& slot = serviceSlot();
    platform::MutexLock lock(slot.mutex);
    if (host.isEmpty())
        slot.service.reset();
    else
        slot.service = ServiceForThisRun { scheme, host };
}

bool TSPreferences::hasServiceForThisRun()
{
    // Tells a choice made for this run from the stored service, which scheme() and host() alone do
    // not reveal.
    return serviceForThisRun().has_value();
}

// A choice for this run is returned as given, even when its scheme is empty, without falling back
// to the stored one. Scheme and host are asked for separately, so a change between the two calls
// would mix them, which setting the choice before the first request avoids.
QString TSPreferences::scheme() const
{
    if (auto chosen = serviceForThisRun())
        return chosen->scheme;
    return defaults()->stringForKey(keyOf(Setting::Scheme));
}
// These return the configured text as it stands; for the embedded video formats, the methods that
// build the HTML fill in the placeholders.
TS_STRING_READER(appLatestVersionString, AppLatestVersion)
TS_STRING_READER(appMinimumVersionString, AppMinimumVersion)
TS_STRING_READER(lastLaunchedVersionString, LastLaunchedVersion)
TS_STRING_READER(embeddedYoutubeHTMLFormatString, EmbeddedYoutubeHTMLFormatString)
TS_STRING_READER(embeddedVimeoHTMLFormatString, EmbeddedVimeoHTMLFormatString)
TS_STRING_READER(embeddedHTML5VideoFormatString, EmbeddedHTML5VideoFormatString)
TS_STRING_READER(facebookSingleSignOnMinimumLoginPermissions, FacebookSingleSignOnMinimumLoginPermissions)
TS_STRING_READER(facebookSingleSignOnReadPermissions, FacebookSingleSignOnReadPermissions)
TS_STRING_READER(facebookSingleSignOnPublishPermissions, FacebookSingleSignOnPublishPermissions)

TS_OBJECT_READER(appID, AppID)
TS_OBJECT_READER(webViewRefererString, WebViewRefererString)
TS_OBJECT_READER(CDNHost, TessaryCDNHost)
TS_OBJECT_READER(magazineCategories, MagazineCategories)
TS_OBJECT_READER(geoCountryCode, currentGeoCountryCode)
TS_ARRAY_READER(conditionalFirstLaunchSectionDictionaries, ConditionalFirstLaunchSections)
TS_ARRAY_READER(domainBlacklist, DomainBlacklist)

#undef TS_BOOL_READER
#undef TS_INT_READER
#undef TS_DOUBLE_READER
#undef TS_STRING_READER
#undef TS_OBJECT_READER
#undef TS_ARRAY_READER

// ---------------------------------------------------------------------------------------------
// Writers

namespace {
// Returns after the store has been synchronized, so the calling thread waits for the file. Suited
// to values that change seldom and must survive a sudden end of the process.
void storeAndSync(const QString& key, const Value& value)
{
    auto store = platform::UserDefaults::standard();
    store->setObject(key, value);
    store->synchronize();
}
// Leaves the writing to the store: the new value can be read at once, but may be lost if the
// process ends abruptly before the next synchronize.
void store(const QString& key, const Value& value)
{
    platform::UserDefaults::standard()->setObject(key, value);
}
// Writes the store on the shared disk queue, so that the file's replacement and its flush to disk
// never hold up the caller (an item opening on the main thread). The values are in memory at once;
// the store writes whatever is still unwritten when the application leaves or ends.
void synchronizeOffCallingThread(std::shared_ptr<platform::UserDefaults> store)
{
    // The operation owns a reference of its own, so the store is still there when the disk queue
    // gets round to it, even after the caller has let go.
    diskOperationQueue()->addOperation([store = std::move(store)] { store->synchronize(); });
}
} // namespace

// Does not show through feedTemplateHTMLURLString() while a non-empty debug URL is stored, because
// that reader prefers the debug one.
void TSPreferences::setFeedTemplateHTMLURLString(const QString& v)
{
    storeAndSync(keyOf(Setting::FeedTemplateHTMLURLString), Value(v));
}
// The sheet used on phones at every text size, and on other devices at size 0.
void TSPreferences::setFeedTemplateCSSURLString(const QString& v)
{
    storeAndSync(keyOf(Setting::FeedTemplateCSSURLString), Value(v));
}
// Used for text size 1 on devices other than phones.
void TSPreferences::setFeedTemplateCSSURLStringLarge(const QString& v)
{
    storeAndSync(keyOf(Setting::FeedTemplateCSSURLStringLarge), Value(v));
}
// Used for text size 2 on devices other than phones.
void TSPreferences::setFeedTemplateCSSURLStringXLarge(const QString& v)
{
    storeAndSync(keyOf(Setting::FeedTemplateCSSURLStringXLarge), Value(v));
}
void TSPreferences::setUnixTimeOfFirstLaunch(double v)
{
    storeAndSync(keyOf(Setting::UnixTimeOfFirstLaunch), Value(v));
}
void TSPreferences::setUnixTimeOfLastCrash(double v)
{
    storeAndSync(keyOf(Setting::UnixTimeOfLastCrash), Value(v));
}
void TSPreferences::setApplicationDidTerminateUnexpectedly(bool v)
{
    storeAndSync(keyOf(Setting::ApplicationDidTerminateUnexpectedly), Value(v));
}
// Store false explicitly to mark a run whose end would be unexpected; a missing value reads as
// true in isApplicationExpectingTermination.
void TSPreferences::setApplicationExpectingTermination(bool v)
{
    storeAndSync(keyOf(Setting::ApplicationExpectingTermination), Value(v));
}
// Called at the end of a configuration update with the current time in seconds since 1970, so
// other callers must use the same unit.
void TSPreferences::setUnixTimeOfLastSuccessfulConfigUpdate(double v)
{
    storeAndSync(keyOf(Setting::UnixTimeOfLastSuccessfulConfigUpdate), Value(v));
}
void TSPreferences::setUnixTimeUserSelectsRateMeLater(double v)
{
    storeAndSync(keyOf(Setting::UnixTimeUserSelectsRateMeLater), Value(v));
}
// Leaving 0 also freezes AppRatingLaunchCount, since incrementLaunchCount raises it in state 0
// alone.
void TSPreferences::setAppRatingState(std::int32_t v)
{
    storeAndSync(keyOf(Setting::AppRatingState), Value(v));
}
void TSPreferences::setUnixTimeOfLastForcedTOCRefresh(double v)
{
    storeAndSync(keyOf(Setting::UnixTimeOfLastForcedTOCRefresh), Value(v));
}
void TSPreferences::setUnixTimeOfApplicationSuspension(double v)
{
    storeAndSync(keyOf(Setting::UnixTimeOfApplicationSuspension), Value(v));
}
void TSPreferences::setAreFeedsFrozen(bool v)
{
    storeAndSync(keyOf(Setting::AreFeedsFrozen), Value(v));
}
// Setting false has no visible effect where the setup is not allowed, since
// isFirstLaunchSetupFinished answers true there whatever is stored.
void TSPreferences::setFirstLaunchSetupFinished(bool v)
{
    storeAndSync(keyOf(Setting::userFinishedFirstLaunchSetup), Value(v));
}
// Stores the value in the form given. CDNPrefix uses it if it is a string, in either letter case,
// and otherwise finds no prefix.
void TSPreferences::setGeoCountryCode(const Value& v)
{
    storeAndSync(keyOf(Setting::currentGeoCountryCode), v);
}

// Neither limits the size nor synchronizes. A number outside 0 to 2 leaves
// feedTemplateCSSURLString without an answer on devices other than phones until
// registerStandardUserDefaults next corrects it.
void TSPreferences::setTextSize(std::int32_t v)
{
    store(keyOf(Setting::TextSize), Value(v));
}
// The configuration file may set the same key, so a later configuration that contains it replaces
// this value.
void TSPreferences::setActivityRequestsMaxItemsCount(std::int32_t v)
{
    store(keyOf(Setting::ActivityRequestMaxItemsCount), Value(v));
}

// Switches the experiment flag and closes the bookkeeping around it. Call it before clearing a
// pending flag: the pending setters put the foreground counter back to 0, and there would be
// nothing left to report.
void TSPreferences::setSimplePhoneUIEnabled(bool value)
{
    store(keyOf(Setting::userExperimentSimplePhoneUIModeEnabled), Value(value));
    // May be null, so both uses below test it; the flag itself is stored either way.
    const auto logger = TSUsageLogging::sharedLogger();
    if (logger)
        logger->removeLocalUsageForEventIdentifier(QStringLiteral("layoutViewFlips"));
    // How many times the application was counted coming to the foreground while the switch was
    // waiting.
    const std::int32_t count = defaults()->integerForKey(
        keyOf(Setting::userExperimentsSimplePhoneUIModePendingSwitchForegroundCountKey));
    // A count of 3 is reported as the metric value 3.0; a switch made without waiting has a count
    // of 0 and is not reported.
    if (count >= 1 && logger)
        logger->logMetricEvent(
            QStringLiteral("simplePhoneUIPendingSwitchForegroundCount"), 0, static_cast<float>(count));
}

void TSPreferences::setSimplePhoneUIEnablingPending(bool value)
{
    store(keyOf(Setting::userExperimentSimplePhoneUIModeEnablingPending), Value(value));
    // A wait that ends, whether by switching or by giving up, starts the next one from 0. Setting
    // the flag to true leaves the count alone, so marking the same wait twice does not restart it.
    if (!value)
        store(keyOf(Setting::userExperimentsSimplePhoneUIModePendingSwitchForegroundCountKey), Value(0));
}

void TSPreferences::setSimplePhoneUIDisablingPending(bool value)
{
    store(keyOf(Setting::userExperimentSimplePhoneUIModeDisablingPending), Value(value));
    // Resets the same counter as the enabling flag does, so clearing this one also drops a count
    // gathered while the other switch was waiting.
    if (!value)
        store(keyOf(Setting::userExperimentsSimplePhoneUIModePendingSwitchForegroundCountKey), Value(0));
}

void TSPreferences::setDidReceiveFranchiseCoverStories(bool value)
{
    // Skips the write and its wait for the disk when nothing would change. An unset flag reads as
    // false, so passing false on a new device stores nothing.
    if (value != didReceiveFranchiseCoverStories())
        storeAndSync(keyOf(Setting::DidReceiveFranchiseCoverStories), Value(value));
}

void TSPreferences::setInternalTesting(bool value)
{
    if (value != isInternalTesting())
        storeAndSync(keyOf(Setting::VavOvive), Value(value));
}

void TSPreferences::setAllowReportBugs(bool value)
{
    if (value != allowReportBugs())
        storeAndSync(keyOf(Setting::AllowReportBugs), Value(value));
}

// ---------------------------------------------------------------------------------------------
// Readers with a rule of their own

bool TSPreferences::isInternalTesting() const
{
    // The in-store demo mode wins over the stored flag, so a demo device answers false whatever
    // was set before. Fake content, untrusted SSL and the tab interface depend on this answer and
    // are off there too.
    return !isInStoreDemoMode() && defaults()->boolForKey(keyOf(Setting::VavOvive));
}

bool TSPreferences::allowReportBugs() const
{
    // Internal testers can report bugs without a flag of their own; for others the stored flag
    // decides.
    return isInternalTesting() || defaults()->boolForKey(keyOf(Setting::AllowReportBugs));
}

bool TSPreferences::shouldUseFakeContent() const
{
    // Like shouldAllowUntrustedSSL, it needs internal testing as well as its debug flag, so a
    // leftover flag cannot replace real content for an ordinary reader.
    return isInternalTesting() && defaults()->boolForKey(keyOf(Setting::DebugUseFakeContent));
}

bool TSPreferences::isApplicationExpectingTermination() const
{
    // The object is fetched first because a plain boolean read cannot tell a stored false from a
    // missing value. Missing counts as true, so a call made before the defaults are registered
    // does not mistake the first launch for an unexpected end.
    const Value value = defaults()->objectForKey(keyOf(Setting::ApplicationExpectingTermination));
    return !value.isValid() || defaults()->boolForKey(keyOf(Setting::ApplicationExpectingTermination));
}

QString TSPreferences::defaultHost() const
{
    // Worked out afresh at each call, but host() and usageHost() store the result, and after that
    // their stored copy is what they return.
    return appVariantIsChina() ? kDefaultChinaHost : kDefaultHost;
}

QString TSPreferences::host() const
{
    // Comes before the store, and returns without writing, so a service chosen for one run never
    // ends up in the saved settings through this method.
    if (auto chosen = serviceForThisRun())
        return chosen->host;
    const auto store = defaults();
    const QString stored = store->stringForKey(keyOf(Setting::Host));
    // Empty text counts as unset here, so a blank stored host is replaced rather than used to
    // build an address without a host.
    if (!stored.isEmpty())
        return stored;
    const QString fallback = defaultHost();
    store->setObject(keyOf(Setting::Host), Value(fallback));
    // Stored together with the host, so that a scheme left over from another service is not
    // combined with the default host.
    store->setObject(keyOf(Setting::Scheme), Value(QStringLiteral("https")));
    store->synchronize();
    // The shared store gets its copy after the standard one has been updated, since the copy is
    // taken from there. It may be unavailable, in which case the standard values are still in
    // place.
    if (auto shared = sharedUserDefaults()) {
        copySharedValuesFromStandardUserDefaults(shared.get());
        shared->synchronize();
    }
    return fallback;
}

QString TSPreferences::usageHost() const
{
    // Usage reports follow the service chosen for this run, so they do not go to the stored host
    // while requests go elsewhere.
    if (auto chosen = serviceForThisRun())
        return chosen->host;
    const QString stored = defaults()->stringForKey(keyOf(Setting::UsageHost));
    if (!stored.isEmpty())
        return stored;
    const QString fallback = defaultHost();
    // Remembers the fallback without synchronizing and, unlike host(), leaves the scheme and the
    // shared store alone. A configuration can replace it later, because UsageHost is a key that
    // the file may set.
    defaults()->setObject(keyOf(Setting::UsageHost), Value(fallback));
    return fallback;
}

QString TSPreferences::feedTemplateHTMLURLString() const
{
    const QString debug = defaults()->stringForKey(keyOf(Setting::DebugFeedTemplateHTMLURLString));
    // An empty debug address counts as unset, so blanking it brings the configured template back.
    if (!debug.isEmpty())
        return debug;
    return defaults()->stringForKey(keyOf(Setting::FeedTemplateHTMLURLString));
}

QString TSPreferences::feedTemplateCSSURLString() const
{
    // Start with the ordinary sheet; phones keep it at every text size and do not enter the
    // switch.
    QString key = keyOf(Setting::FeedTemplateCSSURLString);
    if (!isPhone()) {
        switch (textSize()) {
        case 0:
            break;
        case 1:
            key = keyOf(Setting::FeedTemplateCSSURLStringLarge);
            break;
        case 2:
            key = keyOf(Setting::FeedTemplateCSSURLStringXLarge);
            break;
        // A size outside 0 to 2 has no sheet, and a null string is returned rather than a guess at
        // one.
        default:
            return QString();
        }
    }
    return defaults()->stringForKey(key);
}

std::optional<platform::URL> TSPreferences::appDownloadURL() const
{
    const QString text = defaults()->stringForKey(keyOf(Setting::AppDownloadURL));
    // Unset or malformed text both give no URL, so a caller that receives one knows that it
    // parsed.
    if (text.isEmpty())
        return std::nullopt;
    platform::URL url(text);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

QString TSPreferences::embeddedVideoHTMLFormatStringForVideoService(const QString& serviceName) const
{
    const Value formats = defaults()->dictionaryForKey(keyOf(Setting::EmbeddedVideoHTMLFormatStrings));
    // The lookup asks for text. Members of other kinds were already dropped by cleanedConfigValue
    // when the configuration was applied, since the row for this table allows strings alone.
    return safeObjectForKey(formats, serviceName, Value::Type::String).toString();
}

bool TSPreferences::shouldShowReadUnreadStateForGoogleReader() const
{
    // GoogleReaderDisabled overrides this and the next two settings without changing them, so
    // lifting it restores what was chosen. With nothing stored this method answers true, because
    // its own flag has a registered default of true; the other two have none and answer false.
    return !defaults()->boolForKey(keyOf(Setting::GoogleReaderDisabled))
        && defaults()->boolForKey(keyOf(Setting::GoogleReaderShowReadUnreadState));
}

bool TSPreferences::shouldMarkPagesAsReadForGoogleReader() const
{
    return !defaults()->boolForKey(keyOf(Setting::GoogleReaderDisabled))
        && defaults()->boolForKey(keyOf(Setting::GoogleReaderMarkPagesAsRead));
}

bool TSPreferences::shouldShowOnlyUnreadItemsForGoogleReader() const
{
    return !defaults()->boolForKey(keyOf(Setting::GoogleReaderDisabled))
        && defaults()->boolForKey(keyOf(Setting::GoogleReaderShowOnlyUnreadItems));
}

QString TSPreferences::debugStatePath() const
{
    QString path = defaults()->stringForKey(keyOf(Setting::DebugStatePath));
    // Tests for null, not for empty: the default is written once, when nothing is stored, and a
    // blank path that somebody stored on purpose is left alone.
    if (path.isNull()) {
        path = QStringLiteral("~/Library/DebugState");
        // Stored with its tilde, not expanded, so the setting still fits if the home directory
        // changes.
        storeAndSync(keyOf(Setting::DebugStatePath), Value(path));
    }
    // For "~/Library/DebugState", mid(1) leaves "/Library/DebugState", which is put after the home
    // path. A name such as "~other/x" matches neither test and is returned unchanged.
    if (path == QStringLiteral("~") || path.startsWith(QStringLiteral("~/")))
        path = platform::Paths::home() + path.mid(1);
    return path;
}

QString TSPreferences::trustedWebViewDomainPattern() const
{
    const QString stored = defaults()->stringForKey(keyOf(Setting::TrustedWebViewDomainPattern));
    // The built-in pattern stands in for an unset one alone; a stored pattern is returned as it
    // is.
    return stored.isNull() ? kDefaultTrustedWebViewDomainPattern : stored;
}

QString TSPreferences::coverStoriesFeedIdentifier() const
{
    const QString stored = defaults()->stringForKey(keyOf(Setting::CoverStoriesFeedIdentifier));
    // Falls back in the same way, so a configuration can name another feed and removing the key
    // brings this one back.
    return stored.isNull() ? QStringLiteral("auth/tessary/coverstories") : stored;
}

bool TSPreferences::shouldAllowFirstLaunchSetup() const
{
    // The demo mode skips the setup whatever is stored; elsewhere it runs unless it has been
    // disabled.
    return !isInStoreDemoMode() && !defaults()->boolForKey(keyOf(Setting::DisableFirstLaunchSetup));
}

bool TSPreferences::isFirstLaunchSetupFinished() const
{
    // Where the setup is not allowed it counts as finished, so code waiting for it to end does not
    // wait for a screen that is not going to appear.
    return !shouldAllowFirstLaunchSetup()
        || defaults()->boolForKey(keyOf(Setting::userFinishedFirstLaunchSetup));
}

bool TSPreferences::isAnimatedGIFSupportEnabled() const
{
    // Worked out at the first call and kept in the object, because the memory class of a device
    // does not change while the application runs. The answer needs a class of at least 2.
    if (!memoryClass_)
        memoryClass_ = static_cast<std::int32_t>(TSDeviceMemoryClass());
    return *memoryClass_ > 1;
}

bool TSPreferences::shouldUseInlineAML() const
{
    // The flag has a registered default of true, so phones answer true until a configuration turns
    // it off, and other devices answer false whatever it says.
    return isPhone() && defaults()->boolForKey(keyOf(Setting::NanoInlineAML));
}

bool TSPreferences::shouldEnableEasyMagazineCreation() const
{
    // The flag has no registered default, so even a phone answers false until it is switched on.
    return isPhone() && defaults()->boolForKey(keyOf(Setting::DebugEnableEasyMagazineCreation));
}

bool TSPreferences::shouldUseTessaryFirstAttribution() const
{
    // Taken from the per-thread answers, so repeated calls during a layout do not go back to the
    // store.
    return interfaceAnswers().tessaryFirstAttribution;
}

// Two lookups in a row: with a stored code of "US", the table is searched for "us", and the text
// under TessaryCDNPrefix in that entry is the result.
QString TSPreferences::CDNPrefix() const
{
    const Value code = geoCountryCode();
    // An unset code, or one stored as something other than text, means no prefix.
    if (!code.isString())
        return QString();
    const Value table = defaults()->dictionaryForKey(keyOf(Setting::geoCountryCode));
    // The code is put into lower case first, so the table's own keys must be in lower case to be
    // found.
    const Value entry = safeObjectForKey(table, code.toString().toLower(), Value::Type::Dictionary);
    return stringForKey(entry, QStringLiteral("TessaryCDNPrefix"));
}

// Returns a reference to storage owned by the calling thread, which the next call on that thread
// may overwrite. Read it at once, and do not keep it or hand it to another thread.
const TSPreferences::InterfaceAnswers& TSPreferences::interfaceAnswers() const
{
    // Views ask these on every layout. Each thread keeps the answers it last worked out, with what
    // they were worked out from: the settings' change count (read first, so that a change made while
    // they are worked out leaves them under the count before it), the device's form and its system
    // version (compared by value, since a test may change the device in place).
    thread_local InterfaceAnswers kept;
    const std::uint64_t changes = platform::UserDefaults::changeCount();
    const auto device = platform::DeviceInfo::current();
    const bool phone = device->isPhone();
    // A change to any setting, even an unrelated one, alters the count and forces a recalculation.
    // That costs little and spares this test from knowing which keys the answers depend on.
    if (kept.changes == changes && kept.phone == phone && kept.systemVersion == device->systemVersion())
        return kept;
    kept.changes = changes;
    kept.phone = phone;
    kept.systemVersion = device->systemVersion();
    // A device that is not a phone, or whose system version is below 6, gets neither of the two
    // newer phone interfaces, and its debug type is then treated as 0 without being read.
    const bool modernPhone = phone && systemVersionIs6OrGreater();
    const std::uint32_t debugType = modernPhone ? debugInterfaceType() : 0;
    // Debug type 2 is not enough by itself; without internal testing the choice passes to the
    // rules below.
    kept.phoneTabUI = modernPhone && debugType == 2 && isInternalTesting();
    // On a modern phone, debug type 1 gives true at once. Type 0 or 2 needs all three conditions:
    // not the China variant, magazines not hidden and the experiment switched on. With type 2 and
    // internal testing, this answer and the one for tabs can therefore both be true.
    if (!modernPhone)
        kept.simplePhoneUI = false;
    else if (debugType == 1)
        kept.simplePhoneUI = true;
    else
        kept.simplePhoneUI = !appVariantIsChina() && !shouldHideMagazines() && isSimplePhoneUIEnabled();
    // Needs a phone but no particular system version, unlike the two interface answers above.
    kept.tessaryFirstAttribution = phone && defaults()->boolForKey(keyOf(Setting::DebugEnableNewAttribution));
    return kept;
}

bool TSPreferences::shouldUsePhoneTabUI() const
{
    return interfaceAnswers().phoneTabUI;
}

bool TSPreferences::shouldUseSimplePhoneUI() const
{
    return interfaceAnswers().simplePhoneUI;
}

std::int32_t TSPreferences::interfaceType() const
{
    // Tabs are tested first because the simple answer can be true as well. A modern phone with
    // debug type 0 and the experiment on, outside China and with magazines shown, gives 1; a
    // tablet gives 0.
    const InterfaceAnswers& answers = interfaceAnswers();
    if (answers.phoneTabUI)
        return 2;
    return answers.simplePhoneUI ? 1 : 0;
}

// Returns the usable keys and, as a side effect, registers a default for each. configJSONDidUpdate
// calls it for that effect alone and drops the list.
QStringList TSPreferences::allPushNotificationSettingKeys()
{
    QStringList keys;
    const Value list
        = platform::UserDefaults::standard()->arrayForKey(keyOf(Setting::PushNotificationSettings));
    // A list of "newFollower", "Host", "debugSound" and 3 yields just "newFollower", provided the
    // shared store does not use that name: "Host" has a row, "debugSound" begins with the debug
    // prefix and 3 is not text. Duplicates stay in the result, and registering one twice changes
    // nothing.
    for (const Value& element : list.elements()) {
        const QString key = element.toString();
        if (element.isString() && !key.isEmpty() && !isKnownSettingKey(key)) {
            keys.append(key);
        } else {
            // A refused entry is reported and passed over; the ones after it are still read.
            TS_LOG_WARNING(platform::format(QStringLiteral("Ignoring push notification setting key %@"),
                platform::descriptionOf(element)));
        }
    }
    setPushNotificationSettingKeyDefaultValues(keys);
    return keys;
}

void TSPreferences::setPushNotificationSettingKeyDefaultValues(const QStringList& keys)
{
    // Notifications are on unless switched off. The values are registered, not stored, so a user's
    // saved false for one of these keys still wins after each new configuration.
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
// The order of args is fixed by the callers: the text that names the video, then width, then
// height, with the poster last for HTML5. A configured format has to place its markers in that
// order.
QString fillVideoFormat(const QString& format, const std::vector<Value>& args)
{
    // Without a configured format there is no markup, and the caller receives a null string.
    if (format.isEmpty())
        return QString();
    return platform::format(format, args);
}
// Makes text fit to stand inside markup: in "a?b=1&c=2" the ampersand becomes "&amp;", and a
// double quote in an address becomes an entity instead of ending the attribute around it.
QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}
} // namespace

QString TSPreferences::embeddedHTML5VideoHTML(
    const QString& movieURL, double width, double height, const QString& posterURL) const
{
    // Both addresses are escaped, while the two sizes are passed as numbers, so the format decides
    // how they are printed.
    return fillVideoFormat(embeddedHTML5VideoFormatString(),
        { Value(escaped(movieURL)), Value(width), Value(height), Value(escaped(posterURL)) });
}

QString TSPreferences::embeddedVideoHTML(
    const QString& serviceName, const QString& videoIdentifier, double width, double height) const
{
    // Without an identifier the format would still give a player, but one pointing at no video, so
    // nothing is returned.
    if (videoIdentifier.isEmpty())
        return QString();
    // A service that has no entry yields an empty format, and fillVideoFormat turns that into a
    // null result.
    return fillVideoFormat(embeddedVideoHTMLFormatStringForVideoService(serviceName),
        { Value(escaped(videoIdentifier)), Value(width), Value(height) });
}

QString TSPreferences::embeddedYoutubeHTML(const QString& siteURL, double width, double height) const
{
    // Uses the format stored under its own key, not the table by service that embeddedVideoHTML
    // searches.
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
    // Widened to 64 bits before adding, so a stored 2147483647 becomes 2147483648 rather than
    // overflowing a 32-bit sum.
    store->setInteger(keyOf(Setting::LaunchCount), std::int64_t(launchCount()) + 1);
    // Counts towards the rating prompt while its state is still 0; the total and the count for
    // this version go up regardless.
    if (appRatingState() == 0)
        incrementAppRatingLaunchCount();
    store->setInteger(
        keyOf(Setting::CurrentVersionLaunchCount), std::int64_t(currentVersionLaunchCount()) + 1);
    // One synchronize covers both counters set here; the rating counter has already done its own.
    store->synchronize();
}

void TSPreferences::incrementAppRatingLaunchCount()
{
    // Widened before the addition, like the other counters, and synchronized at once, so it can
    // also be called by itself.
    storeAndSync(keyOf(Setting::AppRatingLaunchCount), Value(std::int64_t(appRatingLaunchCount()) + 1));
}

void TSPreferences::setLastViewedItem(const QString& remoteID, const QString& sourceURLString)
{
    auto store = defaults();
    // A null identifier is passed on as an empty Value and not as blank text, so an item without
    // an identifier is not recorded as having a blank one.
    store->setObject(keyOf(Setting::LastViewedItemRemoteID), remoteID.isNull() ? Value() : Value(remoteID));
    store->setObject(
        keyOf(Setting::LastViewedItemURLString), sourceURLString.isNull() ? Value() : Value(sourceURLString));
    // Both keys are in memory before the write is queued, so the saved file does not pair the new
    // identifier with the previous item's address.
    synchronizeOffCallingThread(std::move(store));
}

void TSPreferences::setLastViewedFeed(const QString& feedIdentifier)
{
    // Waits for the disk on the calling thread, unlike setLastViewedItem.
    storeAndSync(
        keyOf(Setting::LastViewedFeedIdentifier), feedIdentifier.isNull() ? Value() : Value(feedIdentifier));
}

void TSPreferences::webViewDidLoadURL(const platform::URL& url, const platform::Object* owner)
{
    // An absent owner becomes an empty context, which the other overload leaves out of the entry.
    webViewDidLoadURL(url, owner ? owner->className() : QString());
}

void TSPreferences::webViewDidLoadURL(const platform::URL& url, const QString& context)
{
    const QString absolute = url.absoluteString();
    // An empty address would take up one of the five places and say nothing, so it is logged as an
    // error and not recorded.
    if (absolute.isEmpty()) {
        TS_LOG_ERROR(QStringLiteral("Trying to log empty webview URL!"));
        return;
    }
    // Must come first: the text made here is what goes into the list, the verbose log and the
    // store, so sensitive parameters reach none of them.
    QString entry = ts_stringByRedactingSensitiveURLParameters(absolute);
    if (!context.isEmpty())
        entry += QStringLiteral(" (") + context + QLatin1Char(')');
    // Loading the same page again straight away takes no new place. Just the latest entry is
    // compared, so visiting A, B and then A records A twice, and the same address with another
    // context counts as a new entry.
    if (!recentWebViewURLs_.isEmpty() && recentWebViewURLs_.first() == entry)
        return;
    recentWebViewURLs_.prepend(entry);
    TS_LOG_VERBOSE(QStringLiteral("Logging webview URL: ") + entry);
    // Newest first and at most five: a sixth address pushes out the oldest, which is at the end.
    while (recentWebViewURLs_.size() > 5)
        recentWebViewURLs_.removeLast();
    Value::Array list;
    for (const QString& u : recentWebViewURLs_)
        list.append(Value(u));
    // Replaces the stored list as a whole with the one in memory and synchronizes, so the latest
    // addresses are on record even if the page brings the application down.
    storeAndSync(keyOf(Setting::LastLoadedURLs), std::move(list).build());
}

// ---------------------------------------------------------------------------------------------
// Configuration file

namespace {

// Words for the log message in applyConfigValue; the kinds are compared by isOfClass and not by
// these names.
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
    // Reached for a number outside the four enumerators; the switch has no default, so compilers
    // can warn when a new one is not handled.
    return QString();
}

QString valueClassName(const Value& value)
{
    // Numbers and booleans share one name because isOfClass accepts either as a Number, so an
    // error message does not report a difference that the check ignores.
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
    // Kinds with no counterpart among the configuration classes are named by their own type.
    return QString::fromLatin1(Value::typeName(value.type()));
}

bool isOfClass(const Value& value, ConfigClass c)
{
    switch (c) {
    case ConfigClass::Number:
        // A JSON true or false is a valid Number, which the many on-off settings in the table rely
        // on: their rows say Number and the file may write either true or 1.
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

// The place is built up on the way down, so a member deep inside reads like
// "ConditionalFirstLaunchSections[2].title".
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
    // Decides about one member: an empty result leaves it out of the copy, otherwise it is the
    // member after cleaning. The warning is given here, so the two loops below just skip.
    auto keep = [&](const Value& member, const QString& at) -> std::optional<Value> {
        if (member.isNull() || !member.isValid() || member.isObject()) {
            warnDroppedMember(key, at, member);
            return std::nullopt;
        }
        // Checked after the null test, so a null is reported once and not also as being of the
        // wrong kind.
        if (memberClass && !isOfClass(member, *memberClass)) {
            warnDroppedMember(key, at, member);
            return std::nullopt;
        }
        // Passes no member class down, because the row's rule speaks of the direct members alone:
        // the dictionaries in ConditionalFirstLaunchSections may themselves hold numbers and text.
        return cleanedConfigValue(member, key, at, std::nullopt);
    };
    if (value.isArray()) {
        Value::Array out;
        // Counts positions in the file and moves on for dropped members too, so a warning points
        // at the right place. Of "a", null and 3 under a rule for strings, [1] and [2] are
        // reported and the copy holds "a" alone.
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
    // A plain value needs no cleaning here. A null at the very top does not come this far, because
    // applyConfigValue treats it as a removal.
    return value;
}

// Gives an invalid Value for a missing, unreadable or empty file and for content that is not a
// JSON object, so the caller has one failure to test for.
Value readConfigFile(const QString& path)
{
    QByteArray data;
    if (!platform::readFile(path, &data) || data.isEmpty())
        return Value();
    // Fragments are let through the parser, so a file holding a bare number still parses and is
    // then turned away by the test for a dictionary.
    const Value parsed = platform::JSON::parse(data, platform::JSON::Fragments::Allowed);
    return parsed.isDictionary() ? parsed : Value();
}

} // namespace

// An unknown key and a known one that the file may not set, such as Host, give the same empty
// answer, so applyConfigValue refuses both alike.
std::optional<TSPreferences::ConfigValueClass> TSPreferences::classForUserDefaultKey(const QString& key)
{
    const SettingRow* row = rowOf(key);
    return row ? row->fileSets : std::nullopt;
}

// The copy in the documents directory is the one that is read; the file shipped in the bundle is a
// source to fill it from.
QString TSPreferences::configFilePath()
{
    return TSDocumentsDirectory() + QStringLiteral("/config.json");
}

void TSPreferences::applyConfigJSON()
{
    // An invalid Value stands for no dictionary given and makes the method below read the file.
    applyConfigJSONWithDictionary(Value());
}

// Applies general keys first, then idioms.ios, then the device's level, then the variant's, and
// each later level overwrites the earlier ones. A HeartbeatInterval of 30 at the top, 60 under
// iphone and 90 under main ends as 90 on a phone of the main variant. Keys that the configuration
// does not mention keep what was stored before.
void TSPreferences::applyConfigJSONWithDictionary(const Value& given)
{
    Value config = given;
    if (!config.isValid()) {
        const QString path = configFilePath();
        // The shipped file is copied when the documents directory has none, so a copy that is
        // already there is not overwritten.
        if (!QFileInfo::exists(path)) {
            const QString shipped = platform::Bundle::mainBundle()->pathForResource(
                QStringLiteral("config"), QStringLiteral("json"));
            if (!shipped.isEmpty()) {
                // QFile::copy does not create directories, so the one for the target has to exist
                // first.
                QDir().mkpath(QFileInfo(path).absolutePath());
                QFile::copy(shipped, path); // a failed copy leaves nothing to apply
            }
        }
        config = readConfigFile(path);
    }
    // Covers a file that could not be used as well as a given value of the wrong kind. Nothing has
    // been stored at this point, so the earlier settings stay as they were.
    if (!config.isDictionary())
        return;

    const QString idiomsKey = QStringLiteral("idioms");
    const QString variantsKey = QStringLiteral("variants");
    // Applies one nested level. A level that is absent is normal and passes silently, while one
    // that is present but not an object is reported and skipped without stopping the others.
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

    // The two level names hold further objects, not settings; without this test applyConfigValue
    // would report them as unexpected keys.
    for (const auto& [key, value] : config.entries()) {
        if (key != idiomsKey && key != variantsKey)
            applyConfigValue(value, key);
    }
    const Value idioms = config.value(idiomsKey);
    if (idioms.isValid() && !idioms.isDictionary()) {
        TS_LOG_WARNING(QStringLiteral("Ignoring config.json level idioms: not an object"));
    } else if (idioms.isDictionary()) {
        // The level shared by all devices goes before the level for this device, so the more
        // specific value is the one that remains.
        applyLevel(idioms.value(QStringLiteral("ios")), QStringLiteral("idioms.ios"));
        const QString device = isPhone() ? QStringLiteral("iphone") : QStringLiteral("ipad");
        applyLevel(idioms.value(device), QStringLiteral("idioms.") + device);
    }
    const Value variants = config.value(variantsKey);
    if (variants.isValid() && !variants.isDictionary()) {
        TS_LOG_WARNING(QStringLiteral("Ignoring config.json level variants: not an object"));
    } else if (variants.isDictionary()) {
        // The variant goes last and so has the final word over both the general keys and the
        // idioms.
        const QString variant = appVariantIsChina() ? QStringLiteral("china") : QStringLiteral("main");
        applyLevel(variants.value(variant), QStringLiteral("variants.") + variant);
    }
    // One synchronize after the last level, instead of a file write for each key.
    defaults()->synchronize();
}

// Stores, removes or refuses a single key, and a refusal affects that key alone. The caller must
// synchronize afterwards.
void TSPreferences::applyConfigValue(const Value& value, const QString& key)
{
    const std::optional<ConfigValueClass> allowed = classForUserDefaultKey(key);
    if (!allowed) {
        TS_LOG_ERROR(platform::format(QStringLiteral("Found unexpected config.json key %@"), key));
        return;
    }
    // Tested before the kind, since null fits no class and would be refused as invalid. Removing
    // the stored value lets the registered default show again, even when an earlier level of the
    // same configuration had just set the key.
    if (!value.isValid() || value.isNull()) {
        defaults()->removeObjectForKey(key);
        return;
    }
    // A value of the wrong kind is reported and what was stored before stays in force, so a
    // mistake in the file does not wipe out a working setting.
    if (!isOfClass(value, *allowed)) {
        TS_LOG_ERROR(platform::format(QStringLiteral("Invalid object %@ (%@) for key %@ (should be %@)"),
            platform::descriptionOf(value), valueClassName(value), key, configClassName(*allowed)));
        return;
    }
    // rowOf cannot give null here, because the allowed class came from that same row. The key is
    // passed twice: once as the name for warnings and once as the start of the path to a dropped
    // member.
    defaults()->setObject(key, cleanedConfigValue(value, key, key, rowOf(key)->members));
}

// The steps run in a fixed order: store the new settings, derive from them, refresh the kept
// copies, then tell the rest of the application.
void TSPreferences::configJSONDidUpdate(const platform::Notification& notification)
{
    // If this comes back invalid, the call below reads the configuration file instead.
    const Value json
        = safeObjectForKey(notification.userInfo(), QStringLiteral("jsonObject"), Value::Type::Dictionary);
    applyConfigJSONWithDictionary(json);
    setUnixTimeOfLastSuccessfulConfigUpdate(platform::Date::now().timeIntervalSince1970());
    // After the settings are stored, because it reads the push-notification list that the
    // configuration may just have replaced and gives new keys their default.
    allPushNotificationSettingKeys();
    // LeafbookBaseURLMatchString and DebugLeafbookURLStringKey can come from the configuration and
    // are among the kept values, so the copies would otherwise still hold the previous text.
    updateCachedValues();
    // Last, so that listeners who ask the registry in response find the new settings in the store
    // and in the kept copies.
    platform::NotificationCenter::defaultCenter().post(kTSPreferencesDidUpdateFromConfigJSONNotification);
}
