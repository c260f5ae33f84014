/*
 * Builds second-generation usage events from a category, an action and a debug identifier, with
 * data stored under numeric keys. The file-local helpers create the event, decide whether it is
 * sent at once and fill in the groups of values that related events share; the public functions
 * choose the numbers and names and add what is particular to them. Empty texts are left out, so
 * the absence of a key means there was no value. Some events also read their nav_from value from
 * the logger's state stash, which has to be filled before the builder is called.
 */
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

using EventV2 = TSUsageFactoryV2::Event;

// Both numbers must be nonzero: eventWithEventCategory returns null otherwise, and the event is
// dereferenced on the next line. With atOnce false the event is not marked for immediate sending.
EventV2 makeV2(std::uint32_t category, std::uint32_t action, const QString& debugIdentifier, bool atOnce)
{
    auto event = TSUsageEventV2::eventWithEventCategory(category, action, debugIdentifier);
    event->setShouldSendImmediately(atOnce);
    return event;
}

// Tests for empty text, while put in the first-generation factory tests for null, so an empty
// string is not stored here.
void putText(TSUsageEventV2& event, std::uint32_t key, const QString& text)
{
    if (!text.isEmpty())
        event.setEventDataValue(text, key);
}

void sectionOfFeed(TSUsageEventV2& event, const TSUsageFactoryV2::Feed& feed)
{
    // A missing feed is passed on as a null section; takePropertiesFromSection then logs a warning
    // and adds nothing.
    event.takePropertiesFromSection(feed ? feed->section() : nullptr);
}

// The enter and exit events of one screen carry the same type and differ in action and debug
// identifier: firstLaunchSigninEnter and firstLaunchSigninExit both have the type signin.
EventV2 firstLaunch(std::uint32_t action, const QString& debugIdentifier, const QString& type)
{
    auto event = makeV2(CategoryFirstLaunch, action, debugIdentifier, true);
    putText(*event, Type, type);
    return event;
}

void exitValues(TSUsageEventV2& event, bool success, const QString& method)
{
    // Success is stored even when false, so a failed exit can be told from an event without the
    // value; an empty method is left out.
    event.setEventDataValue(success, Success);
    putText(event, Method, method);
}

// Translates the section's visibility into a reported constant. A null section or another
// visibility gives a null string, which makes putText leave Type out.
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

// Reads the stash without creating a logger. If there is none, the value is left out silently; if
// there is one but the value is empty, the caller's message is reported, since nav_from should
// have been stashed earlier. In both cases NavFrom is not written.
void navFromStateStash(TSUsageEventV2& event, const char* message)
{
    const auto logger = TSUsageLogger::sharedLoggerIfCreated();
    const QString value = logger ? logger->stateStashValue(kItemFlipNavFromStateStashKey) : QString();
    if (logger && value.isEmpty())
        TS_ASSERTION_FAILURE(QString::fromUtf8(message));
    putText(event, NavFrom, value);
}

// Shared by the display and tap events of the button, which differ in action and debug identifier.
// serviceIdentifier is stored under TargetId.
EventV2 appButton(std::uint32_t action, const QString& debugIdentifier, const QString& serviceIdentifier,
    const QString& buttonType, const QString& displayStyle, const QString& displayedFrom)
{
    auto event = makeV2(CategoryPartner, action, debugIdentifier, true);
    putText(*event, TargetId, serviceIdentifier);
    putText(*event, Type, buttonType);
    putText(*event, DisplayStyle, displayStyle);
    putText(*event, NavFrom, displayedFrom);
    return event;
}

// Section values come from the feed. The feed also goes to takePropertiesFromItem, which needs it
// to describe the sources, so a null feed costs both the section values and the source entries. A
// null item is reported there, and the event is still returned.
EventV2 itemEvent(std::uint32_t action, const QString& debugIdentifier, const TSUsageFactoryV2::Item& item,
    const TSUsageFactoryV2::Feed& feed, const QString& displayStyle)
{
    auto event = makeV2(CategoryItem, action, debugIdentifier, true);
    sectionOfFeed(*event, feed);
    event->takePropertiesFromItem(item, feed);
    putText(*event, DisplayStyle, displayStyle);
    return event;
}

// Serves pages known by their address, with no item behind them: the display style is fixed and
// the URL is stored directly, so takePropertiesFromItem and its assertion for a null item are not
// involved.
EventV2 webItemEvent(std::uint32_t action, const QString& debugIdentifier, const QString& urlString)
{
    auto event = makeV2(CategoryItem, action, debugIdentifier, true);
    putText(*event, DisplayStyle, kDisplayStyleLinkWebView);
    putText(*event, URL, urlString);
    return event;
}

EventV2 magazineEvent(
    std::uint32_t action, const QString& debugIdentifier, const TSUsageFactoryV2::Section& section)
{
    auto event = makeV2(CategoryMagazine, action, debugIdentifier, true);
    // The magazine id is the section's socialIdentifier, while takePropertiesFromSection stores
    // its identifier under SectionId. The check guards this dereference; the call below copes with
    // null itself.
    if (section)
        putText(*event, MagazineId, section->socialIdentifier());
    event->takePropertiesFromSection(section);
    return event;
}

} // namespace

EventV2 TSUsageFactoryV2::itemDisplayedEventForItem(const Item& item, const Feed& feed)
{
    // Belongs to the section category although it describes an item, and is not sent at once,
    // unlike the events built by itemEvent.
    auto event = makeV2(CategorySection, ActionDisplayItem, QStringLiteral("itemDisplayed"), false);
    sectionOfFeed(*event, feed);
    event->takePropertiesFromItem(item, feed);
    return event;
}

EventV2 TSUsageFactoryV2::displayThirdPartyDownloadOrOpenButtonEventForService(
    const QString& serviceIdentifier, const QString& buttonType, const QString& displayStyle,
    const QString& displayedFrom)
{
    return appButton(ActionThirdPartyAppDisplay, QStringLiteral("displayThirdPartyDownloadOrOpenButton"),
        serviceIdentifier, buttonType, displayStyle, displayedFrom);
}

EventV2 TSUsageFactoryV2::tapThirdPartyDownloadOrOpenButtonEventForService(const QString& serviceIdentifier,
    const QString& buttonType, const QString& displayStyle, const QString& displayedFrom)
{
    return appButton(ActionThirdPartyAppTap, QStringLiteral("tapThirdPartyDownloadOrOpenButton"),
        serviceIdentifier, buttonType, displayStyle, displayedFrom);
}

EventV2 TSUsageFactoryV2::firstLaunchCoverEnterEvent()
{
    return firstLaunch(ActionEnter, QStringLiteral("firstLaunchCoverEnter"), QStringLiteral("cover"));
}

EventV2 TSUsageFactoryV2::firstLaunchCoverExitEventWithSuccess(bool success)
{
    auto event = firstLaunch(ActionExit, QStringLiteral("firstLaunchCoverExit"), QStringLiteral("cover"));
    // There is no method to report for the cover, so Success is set alone and not through
    // exitValues.
    event->setEventDataValue(success, Success);
    return event;
}

EventV2 TSUsageFactoryV2::firstLaunchSigninEnterEvent()
{
    return firstLaunch(ActionEnter, QStringLiteral("firstLaunchSigninEnter"), QStringLiteral("signin"));
}

EventV2 TSUsageFactoryV2::firstLaunchSigninExitEventWithSuccess(bool success, const QString& method)
{
    auto event = firstLaunch(ActionExit, QStringLiteral("firstLaunchSigninExit"), QStringLiteral("signin"));
    exitValues(*event, success, method);
    return event;
}

EventV2 TSUsageFactoryV2::firstLaunchCategorySelectorEnterEvent()
{
    return firstLaunch(
        ActionEnter, QStringLiteral("firstLaunchCategorySelectorEnter"), QStringLiteral("category_selector"));
}

EventV2 TSUsageFactoryV2::firstLaunchCategorySelectorExitEventWithSuccess(bool success)
{
    auto event = firstLaunch(
        ActionExit, QStringLiteral("firstLaunchCategorySelectorExit"), QStringLiteral("category_selector"));
    event->setEventDataValue(success, Success);
    return event;
}

EventV2 TSUsageFactoryV2::firstLaunchTermsOfUseEnterEvent()
{
    return firstLaunch(ActionEnter, QStringLiteral("firstLaunchTermsOfUseEnter"), QStringLiteral("tos"));
}

EventV2 TSUsageFactoryV2::firstLaunchTermsOfUseExitEvent()
{
    return firstLaunch(ActionExit, QStringLiteral("firstLaunchTermsOfUseExit"), QStringLiteral("tos"));
}

EventV2 TSUsageFactoryV2::firstLaunchPrivacyPolicyEnterEvent()
{
    return firstLaunch(
        ActionEnter, QStringLiteral("firstLaunchPrivacyPolicyEnter"), QStringLiteral("privacy_policy"));
}

EventV2 TSUsageFactoryV2::firstLaunchPrivacyPolicyExitEvent()
{
    return firstLaunch(
        ActionExit, QStringLiteral("firstLaunchPrivacyPolicyExit"), QStringLiteral("privacy_policy"));
}

EventV2 TSUsageFactoryV2::firstLaunchForgotUsernamePasswordEnterEvent()
{
    return firstLaunch(ActionEnter, QStringLiteral("firstLaunchForgotUsernamePasswordEnter"),
        QStringLiteral("forget_username_pwd"));
}

EventV2 TSUsageFactoryV2::firstLaunchForgotUsernamePasswordExitEvent()
{
    return firstLaunch(ActionExit, QStringLiteral("firstLaunchForgotUsernamePasswordExit"),
        QStringLiteral("forget_username_pwd"));
}

EventV2 TSUsageFactoryV2::firstLaunchSignUpEnterEvent()
{
    return firstLaunch(ActionEnter, QStringLiteral("firstLaunchSignUpEnter"), QStringLiteral("signup"));
}

EventV2 TSUsageFactoryV2::firstLaunchSignUpExitEventWithSuccess(bool success, const QString& method)
{
    auto event = firstLaunch(ActionExit, QStringLiteral("firstLaunchSignUpExit"), QStringLiteral("signup"));
    exitValues(*event, success, method);
    return event;
}

EventV2 TSUsageFactoryV2::firstLaunchActivatedEvent()
{
    // Carries no Type, unlike the screen events, so it goes to makeV2 directly.
    return makeV2(CategoryFirstLaunch, ActionActivated, QStringLiteral("firstLaunchActivated"), true);
}

EventV2 TSUsageFactoryV2::appSigninEnterEvent()
{
    // In the app category, sign-in and sign-up have separate enter and exit actions, so no Type is
    // needed to tell them apart as in the first-launch events.
    return makeV2(CategoryApp, ActionEnterSignin, QStringLiteral("appSigninEnter"), true);
}

EventV2 TSUsageFactoryV2::appSigninExitEventWithSuccess(bool success, const QString& method)
{
    auto event = makeV2(CategoryApp, ActionExitSignin, QStringLiteral("appSigninExit"), true);
    exitValues(*event, success, method);
    return event;
}

EventV2 TSUsageFactoryV2::appSignUpEnterEvent()
{
    return makeV2(CategoryApp, ActionEnterSignup, QStringLiteral("appSignUpEnter"), true);
}

EventV2 TSUsageFactoryV2::appSignUpExitEventWithSuccess(bool success, const QString& method)
{
    auto event = makeV2(CategoryApp, ActionExitSignup, QStringLiteral("appSignUpExit"), true);
    exitValues(*event, success, method);
    return event;
}

EventV2 TSUsageFactoryV2::magazineLikeEventForSection(const Section& section)
{
    return magazineEvent(ActionLike, QStringLiteral("magazineLike"), section);
}

EventV2 TSUsageFactoryV2::magazineUnlikeEventForSection(const Section& section)
{
    return magazineEvent(ActionUnlike, QStringLiteral("magazineUnlike"), section);
}

EventV2 TSUsageFactoryV2::magazineCreateEventForSection(const Section& section)
{
    auto event = makeV2(CategoryMagazine, ActionCreate, QStringLiteral("magazineCreate"), true);
    if (section) {
        putText(*event, MagazineId, section->socialIdentifier());
        // Type takes the visibility, public or private, whereas the MagazineType key takes the
        // section's original default magazine identifier; the local function magazineType feeds
        // the former.
        putText(*event, Type, magazineType(section));
        putText(*event, MagazineType, section->originalDefaultMagazineIdentifier());
    }
    // Stands outside the section checks, so nav_from is recorded for a null section too.
    navFromStateStash(*event, "Usage v2: nav_from value in stateStash is unset before magazine/create event");
    if (section) {
        putText(*event, MagazineCategory, section->magazineCategoryIdentifier());
        putText(*event, MagazineName, section->displayName());
    }
    return event;
}

EventV2 TSUsageFactoryV2::tapFlipEvent()
{
    auto event = makeV2(CategoryMagazine, ActionTapFlip, QStringLiteral("magazineTapFlip"), true);
    // The count is stored even when it is 0, since it does not pass through putText.
    event->setEventDataValue(
        Value(std::uint64_t(TSUsageEnvironment::current()->totalMagazineCount())), NumberItems);
    navFromStateStash(
        *event, "Usage v2: nav_from value in stateStash is unset before magazine/tap_flip event");
    return event;
}

// The enter, exit and viewed events take just the section's values from the feed and differ in
// action and debug identifier.
EventV2 TSUsageFactoryV2::sectionEnterEventForFeed(const Feed& feed)
{
    auto event = makeV2(CategorySection, ActionEnter, QStringLiteral("sectionEnter"), true);
    sectionOfFeed(*event, feed);
    return event;
}

EventV2 TSUsageFactoryV2::sectionExitEventForFeed(const Feed& feed)
{
    auto event = makeV2(CategorySection, ActionExit, QStringLiteral("sectionExit"), true);
    sectionOfFeed(*event, feed);
    return event;
}

EventV2 TSUsageFactoryV2::sectionViewedEventForFeed(const Feed& feed)
{
    auto event = makeV2(CategorySection, ActionViewed, QStringLiteral("sectionViewed"), true);
    sectionOfFeed(*event, feed);
    return event;
}

EventV2 TSUsageFactoryV2::itemEnterEventForItem(
    const Item& item, const Feed& feed, const QString& displayStyle)
{
    return itemEvent(ActionEnter, QStringLiteral("itemEnter"), item, feed, displayStyle);
}

EventV2 TSUsageFactoryV2::webItemEnterEventForURLString(const QString& urlString)
{
    // Shares the debug identifier itemEnter with itemEnterEventForItem; the fixed display style
    // marks it as a web page.
    return webItemEvent(ActionEnter, QStringLiteral("itemEnter"), urlString);
}

EventV2 TSUsageFactoryV2::itemExitEventForItem(
    const Item& item, const Feed& feed, const QString& displayStyle)
{
    return itemEvent(ActionExit, QStringLiteral("itemExit"), item, feed, displayStyle);
}

EventV2 TSUsageFactoryV2::itemViewedEventForItem(
    const Item& item, const Feed& feed, const QString& displayStyle)
{
    return itemEvent(ActionViewed, QStringLiteral("itemViewed"), item, feed, displayStyle);
}

EventV2 TSUsageFactoryV2::webItemViewedEventForURLString(const QString& urlString)
{
    return webItemEvent(ActionViewed, QStringLiteral("itemViewed"), urlString);
}

EventV2 TSUsageFactoryV2::socialCardViewedEventForItem(const Item& item, const Feed& feed)
{
    // The null display style makes putText leave DisplayStyle out.
    return itemEvent(ActionSocialCardView, QStringLiteral("socialCardViewed"), item, feed, QString());
}

EventV2 TSUsageFactoryV2::flipItemEventWithItem(const Item& item, const Feed& feed, const Section& magazine)
{
    // Named for what it records; it goes with the next batch.
    auto event = makeV2(CategoryItem, ActionFlip, QStringLiteral("itemFlip"), false);
    // Two sections are involved: this call and the next describe the item and the section of its
    // feed, while the magazine values below describe the magazine passed in.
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

EventV2 TSUsageFactoryV2::shoppingCartViewedEventForSection(const Section& section)
{
    auto event = makeV2(CategoryGeneral, ActionViewCart, QStringLiteral("viewedShoppingCart"), false);
    // Reads the partner directly instead of calling takePropertiesFromSection, so a null section
    // adds nothing and logs no warning.
    if (section)
        putText(*event, PartnerId, section->partnerIdentifier());
    return event;
}

EventV2 TSUsageFactoryV2::addToShoppingCartEventForItem(const Item& item)
{
    auto event = makeV2(CategoryGeneral, ActionAddToCart, QStringLiteral("addedToShoppingCart"), false);
    if (item) {
        // Copies three values by hand; takePropertiesFromItem would also add sources, magazines
        // and additional usage, and would assert on a null item.
        putText(*event, ItemPartnerId, item->partnerID());
        putText(*event, ItemId, item->remoteID());
        putText(*event, URL, item->sourceURLString());
    }
    return event;
}
