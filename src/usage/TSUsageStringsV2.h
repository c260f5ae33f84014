#pragma once

#include <QtCore/QString>

#include <cstdint>

// The numbers of second-generation usage events and the strings they go out as.
namespace TSUsageV2 {

enum RootKey : std::uint32_t {
    EventAction = 0,
    EventCategory = 1,
    ProdType = 2,
    EventDataRoot = 3,
    Properties = 4
};

enum PropertyKey : std::uint32_t {
    UniqueId = 0,
    SessionId,
    Uid,
    Time,
    TimeOffset,
    AppVersion,
    Locale,
    Lang,
    UserContentGuide,
    AppMode,
    DeviceModel,
    DeviceVersion,
    OS,
    OSVersion,
    Variant,
    AdsTrackingId,
    LimitAdsTracking,
    ABTests,
};

enum DataKey : std::uint32_t {
    SectionId = 0,
    PartnerId,
    SponsoredCampaign,
    ItemId,
    ItemType,
    ItemPartnerId,
    ItemSponsoredCampaign,
    MagazineId,
    MagazineList,
    URL,
    Source,
    TargetId,
    Type,
    DisplayStyle,
    NavFrom,
    Method,
    Success,
    MagazineCategory,
    MagazineName,
    TimeSpent,
    TapCount,
    NumberItems,
    FlipCount,
    PageNum,
    MagazineType,
    PartnerPaywallAccessLevel,
    PartnerPaywallStatus,
    ServerProperties,
    AppWasTerminated,
};

enum Category : std::uint32_t {
    CategorySection = 1,
    CategoryItem,
    CategoryPartner,
    CategoryFirstLaunch,
    CategoryApp,
    CategoryMagazine,
    CategoryGeneral,
};

enum Action : std::uint32_t {
    ActionDisplayItem = 1,
    ActionThirdPartyAppDisplay,
    ActionThirdPartyAppTap,
    ActionEnter,
    ActionExit,
    ActionViewed,
    ActionSocialCardView,
    ActionEnterSignin,
    ActionExitSignin,
    ActionEnterSignup,
    ActionExitSignup,
    ActionActivated,
    ActionLike,
    ActionUnlike,
    ActionFlip,
    ActionCreate,
    ActionTapFlip,
    ActionViewCart,
    ActionAddToCart,
};

} // namespace TSUsageV2

// The five tables of second-generation strings. Each lookup answers null, after a non-fatal
// assertion, for a number the table lacks. Any thread: the tables are built once and only read.
class TSUsageStringsV2 {
public:
    static QString stringForEventRootJSONKey(std::uint32_t key);
    static QString stringForPropertiesJSONKey(std::uint32_t key);
    static QString stringForEventDataJSONKey(std::uint32_t key);
    static QString stringForEventCategoryValue(std::uint32_t value);
    static QString stringForEventActionValue(std::uint32_t value);
};
