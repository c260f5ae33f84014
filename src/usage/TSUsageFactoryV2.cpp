#include "usage/TSUsageFactoryV2.h"

#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "platform/base/Logger.h"
#include "usage/TSUsageEnvironment.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageLogger.h"

using platform::Value;
using namespace TSUsageV2;
using namespace TSUsageV2Values;

namespace {

using Event = TSUsageFactoryV2::Event;

Event make(std::uint32_t category, std::uint32_t action, const QString& debugIdentifier, bool atOnce)
{
    auto event = TSUsageEventV2::eventWithEventCategory(category, action, debugIdentifier);
    event->setShouldSendImmediately(atOnce);
    return event;
}

void putText(TSUsageEventV2& event, std::uint32_t key, const QString& text)
{
    if (!text.isEmpty())
        event.setEventDataValue(text, key);
}

void sectionOfFeed(TSUsageEventV2& event, const TSUsageFactoryV2::Feed& feed)
{
    event.takePropertiesFromSection(feed ? feed->section() : nullptr);
}

Event firstLaunch(std::uint32_t action, const QString& debugIdentifier, const QString& type)
{
    auto event = make(CategoryFirstLaunch, action, debugIdentifier, true);
    putText(*event, Type, type);
    return event;
}

void exitValues(TSUsageEventV2& event, bool success, const QString& method)
{
    event.setEventDataValue(success, Success);
    putText(event, Method, method);
}

QString magazineType(const TSUsageFactoryV2::Section& section)
{
    if (!section)
        return QString();
    if (section->magazineVisibility() == QStringLiteral("public"))
        return kMagazineTypePublic;
    if (section->magazineVisibility() == QStringLiteral("private"))
        return kMagazineTypePrivate;
    return QString();
}

void navFromStateStash(TSUsageEventV2& event, const char* message)
{
    const auto logger = TSUsageLogger::sharedLoggerIfCreated();
    const QString value = logger ? logger->stateStashValue(kItemFlipNavFromStateStashKey) : QString();
    if (logger && value.isEmpty())
        TS_ASSERTION_FAILURE(QString::fromUtf8(message));
    putText(event, NavFrom, value);
}

Event appButton(std::uint32_t action, const QString& debugIdentifier, const QString& serviceIdentifier,
    const QString& buttonType, const QString& displayStyle, const QString& displayedFrom)
{
    auto event = make(CategoryPartner, action, debugIdentifier, true);
    putText(*event, TargetId, serviceIdentifier);
    putText(*event, Type, buttonType);
    putText(*event, DisplayStyle, displayStyle);
    putText(*event, NavFrom, displayedFrom);
    return event;
}

Event itemEvent(std::uint32_t action, const QString& debugIdentifier, const TSUsageFactoryV2::Item& item,
    const TSUsageFactoryV2::Feed& feed, const QString& displayStyle)
{
    auto event = make(CategoryItem, action, debugIdentifier, true);
    sectionOfFeed(*event, feed);
    event->takePropertiesFromItem(item, feed);
    putText(*event, DisplayStyle, displayStyle);
    return event;
}

Event webItemEvent(std::uint32_t action, const QString& debugIdentifier, const QString& urlString)
{
    auto event = make(CategoryItem, action, debugIdentifier, true);
    putText(*event, DisplayStyle, kDisplayStyleLinkWebView);
    putText(*event, URL, urlString);
    return event;
}

Event magazineEvent(
    std::uint32_t action, const QString& debugIdentifier, const TSUsageFactoryV2::Section& section)
{
    auto event = make(CategoryMagazine, action, debugIdentifier, true);
    if (section)
        putText(*event, MagazineId, section->socialIdentifier());
    event->takePropertiesFromSection(section);
    return event;
}

} // namespace

Event TSUsageFactoryV2::itemDisplayedEventForItem(const Item& item, const Feed& feed)
{
    auto event = make(CategorySection, ActionDisplayItem, QStringLiteral("itemDisplayed"), false);
    sectionOfFeed(*event, feed);
    event->takePropertiesFromItem(item, feed);
    return event;
}

Event TSUsageFactoryV2::displayThirdPartyDownloadOrOpenButtonEventForService(const QString& serviceIdentifier,
    const QString& buttonType, const QString& displayStyle, const QString& displayedFrom)
{
    return appButton(ActionThirdPartyAppDisplay, QStringLiteral("displayThirdPartyDownloadOrOpenButton"),
        serviceIdentifier, buttonType, displayStyle, displayedFrom);
}

Event TSUsageFactoryV2::tapThirdPartyDownloadOrOpenButtonEventForService(const QString& serviceIdentifier,
    const QString& buttonType, const QString& displayStyle, const QString& displayedFrom)
{
    return appButton(ActionThirdPartyAppTap, QStringLiteral("tapThirdPartyDownloadOrOpenButton"),
        serviceIdentifier, buttonType, displayStyle, displayedFrom);
}

Event TSUsageFactoryV2::firstLaunchCoverEnterEvent()
{
    return firstLaunch(ActionEnter, QStringLiteral("firstLaunchCoverEnter"), QStringLiteral("cover"));
}

Event TSUsageFactoryV2::firstLaunchCoverExitEventWithSuccess(bool success)
{
    auto event = firstLaunch(ActionExit, QStringLiteral("firstLaunchCoverExit"), QStringLiteral("cover"));
    event->setEventDataValue(success, Success);
    return event;
}

Event TSUsageFactoryV2::firstLaunchSigninEnterEvent()
{
    return firstLaunch(ActionEnter, QStringLiteral("firstLaunchSigninEnter"), QStringLiteral("signin"));
}

Event TSUsageFactoryV2::firstLaunchSigninExitEventWithSuccess(bool success, const QString& method)
{
    auto event = firstLaunch(ActionExit, QStringLiteral("firstLaunchSigninExit"), QStringLiteral("signin"));
    exitValues(*event, success, method);
    return event;
}

Event TSUsageFactoryV2::firstLaunchCategorySelectorEnterEvent()
{
    return firstLaunch(
        ActionEnter, QStringLiteral("firstLaunchCategorySelectorEnter"), QStringLiteral("category_selector"));
}

Event TSUsageFactoryV2::firstLaunchCategorySelectorExitEventWithSuccess(bool success)
{
    auto event = firstLaunch(
        ActionExit, QStringLiteral("firstLaunchCategorySelectorExit"), QStringLiteral("category_selector"));
    event->setEventDataValue(success, Success);
    return event;
}

Event TSUsageFactoryV2::firstLaunchTermsOfUseEnterEvent()
{
    return firstLaunch(ActionEnter, QStringLiteral("firstLaunchTermsOfUseEnter"), QStringLiteral("tos"));
}

Event TSUsageFactoryV2::firstLaunchTermsOfUseExitEvent()
{
    return firstLaunch(ActionExit, QStringLiteral("firstLaunchTermsOfUseExit"), QStringLiteral("tos"));
}

Event TSUsageFactoryV2::firstLaunchPrivacyPolicyEnterEvent()
{
    return firstLaunch(
        ActionEnter, QStringLiteral("firstLaunchPrivacyPolicyEnter"), QStringLiteral("privacy_policy"));
}

Event TSUsageFactoryV2::firstLaunchPrivacyPolicyExitEvent()
{
    return firstLaunch(
        ActionExit, QStringLiteral("firstLaunchPrivacyPolicyExit"), QStringLiteral("privacy_policy"));
}

Event TSUsageFactoryV2::firstLaunchForgotUsernamePasswordEnterEvent()
{
    return firstLaunch(ActionEnter, QStringLiteral("firstLaunchForgotUsernamePasswordEnter"),
        QStringLiteral("forget_username_pwd"));
}

Event TSUsageFactoryV2::firstLaunchForgotUsernamePasswordExitEvent()
{
    return firstLaunch(ActionExit, QStringLiteral("firstLaunchForgotUsernamePasswordExit"),
        QStringLiteral("forget_username_pwd"));
}

Event TSUsageFactoryV2::firstLaunchSignUpEnterEvent()
{
    return firstLaunch(ActionEnter, QStringLiteral("firstLaunchSignUpEnter"), QStringLiteral("signup"));
}

Event TSUsageFactoryV2::firstLaunchSignUpExitEventWithSuccess(bool success, const QString& method)
{
    auto event = firstLaunch(ActionExit, QStringLiteral("firstLaunchSignUpExit"), QStringLiteral("signup"));
    exitValues(*event, success, method);
    return event;
}

Event TSUsageFactoryV2::firstLaunchActivatedEvent()
{
    return make(CategoryFirstLaunch, ActionActivated, QStringLiteral("firstLaunchActivated"), true);
}

Event TSUsageFactoryV2::appSigninEnterEvent()
{
    return make(CategoryApp, ActionEnterSignin, QStringLiteral("appSigninEnter"), true);
}

Event TSUsageFactoryV2::appSigninExitEventWithSuccess(bool success, const QString& method)
{
    auto event = make(CategoryApp, ActionExitSignin, QStringLiteral("appSigninExit"), true);
    exitValues(*event, success, method);
    return event;
}

Event TSUsageFactoryV2::appSignUpEnterEvent()
{
    return make(CategoryApp, ActionEnterSignup, QStringLiteral("appSignUpEnter"), true);
}

Event TSUsageFactoryV2::appSignUpExitEventWithSuccess(bool success, const QString& method)
{
    auto event = make(CategoryApp, ActionExitSignup, QStringLiteral("appSignUpExit"), true);
    exitValues(*event, success, method);
    return event;
}

Event TSUsageFactoryV2::magazineLikeEventForSection(const Section& section)
{
    return magazineEvent(ActionLike, QStringLiteral("magazineLike"), section);
}

Event TSUsageFactoryV2::magazineUnlikeEventForSection(const Section& section)
{
    return magazineEvent(ActionUnlike, QStringLiteral("magazineUnlike"), section);
}

Event TSUsageFactoryV2::magazineCreateEventForSection(const Section& section)
{
    auto event = make(CategoryMagazine, ActionCreate, QStringLiteral("magazineCreate"), true);
    if (section) {
        putText(*event, MagazineId, section->socialIdentifier());
        putText(*event, Type, magazineType(section));
        putText(*event, MagazineType, section->originalDefaultMagazineIdentifier());
    }
    navFromStateStash(*event, "Usage v2: nav_from value in stateStash is unset before magazine/create event");
    if (section) {
        putText(*event, MagazineCategory, section->magazineCategoryIdentifier());
        putText(*event, MagazineName, section->displayName());
    }
    return event;
}

Event TSUsageFactoryV2::tapFlipEvent()
{
    auto event = make(CategoryMagazine, ActionTapFlip, QStringLiteral("magazineTapFlip"), true);
    event->setEventDataValue(
        Value(std::uint64_t(TSUsageEnvironment::current()->totalMagazineCount())), NumberItems);
    navFromStateStash(
        *event, "Usage v2: nav_from value in stateStash is unset before magazine/tap_flip event");
    return event;
}

Event TSUsageFactoryV2::sectionEnterEventForFeed(const Feed& feed)
{
    auto event = make(CategorySection, ActionEnter, QStringLiteral("sectionEnter"), true);
    sectionOfFeed(*event, feed);
    return event;
}

Event TSUsageFactoryV2::sectionExitEventForFeed(const Feed& feed)
{
    auto event = make(CategorySection, ActionExit, QStringLiteral("sectionExit"), true);
    sectionOfFeed(*event, feed);
    return event;
}

Event TSUsageFactoryV2::sectionViewedEventForFeed(const Feed& feed)
{
    auto event = make(CategorySection, ActionViewed, QStringLiteral("sectionViewed"), true);
    sectionOfFeed(*event, feed);
    return event;
}

Event TSUsageFactoryV2::itemEnterEventForItem(const Item& item, const Feed& feed, const QString& displayStyle)
{
    return itemEvent(ActionEnter, QStringLiteral("itemEnter"), item, feed, displayStyle);
}

Event TSUsageFactoryV2::webItemEnterEventForURLString(const QString& urlString)
{
    return webItemEvent(ActionEnter, QStringLiteral("itemEnter"), urlString);
}

Event TSUsageFactoryV2::itemExitEventForItem(const Item& item, const Feed& feed, const QString& displayStyle)
{
    return itemEvent(ActionExit, QStringLiteral("itemExit"), item, feed, displayStyle);
}

Event TSUsageFactoryV2::itemViewedEventForItem(
    const Item& item, const Feed& feed, const QString& displayStyle)
{
    return itemEvent(ActionViewed, QStringLiteral("itemViewed"), item, feed, displayStyle);
}

Event TSUsageFactoryV2::webItemViewedEventForURLString(const QString& urlString)
{
    return webItemEvent(ActionViewed, QStringLiteral("itemViewed"), urlString);
}

Event TSUsageFactoryV2::socialCardViewedEventForItem(const Item& item, const Feed& feed)
{
    return itemEvent(ActionSocialCardView, QStringLiteral("socialCardViewed"), item, feed, QString());
}

Event TSUsageFactoryV2::flipItemEventWithItem(const Item& item, const Feed& feed, const Section& magazine)
{
    // Named for what it records; it goes with the next batch.
    auto event = make(CategoryItem, ActionFlip, QStringLiteral("itemFlip"), false);
    event->takePropertiesFromItem(item, feed);
    sectionOfFeed(*event, feed);
    putText(*event, Type, magazineType(magazine));
    if (magazine) {
        putText(*event, MagazineCategory, magazine->magazineCategoryIdentifier());
        putText(*event, MagazineName, magazine->displayName());
        putText(*event, MagazineId, magazine->socialIdentifier());
        putText(*event, MagazineType, magazine->originalDefaultMagazineIdentifier());
    }
    navFromStateStash(*event, "Usage v2: nav_from value in stateStash is unset before item/flip event");
    return event;
}

Event TSUsageFactoryV2::shoppingCartViewedEventForSection(const Section& section)
{
    auto event = make(CategoryGeneral, ActionViewCart, QStringLiteral("viewedShoppingCart"), false);
    if (section)
        putText(*event, PartnerId, section->partnerIdentifier());
    return event;
}

Event TSUsageFactoryV2::addToShoppingCartEventForItem(const Item& item)
{
    auto event = make(CategoryGeneral, ActionAddToCart, QStringLiteral("addedToShoppingCart"), false);
    if (item) {
        putText(*event, ItemPartnerId, item->partnerID());
        putText(*event, ItemId, item->remoteID());
        putText(*event, URL, item->sourceURLString());
    }
    return event;
}
