/*
 * Gives callers a fixed vocabulary for event data and a set of static builders, each returning one
 * event through a shared pointer. The builders need no factory object and share no state in this
 * interface. A screen passes what it is showing, plus words such as a button type or display
 * style, and gets back an event of the matching kind. Enter, exit and viewed events come from
 * separate calls with no token linking them, so the caller must make each call at its own moment.
 */
#pragma once

#include <QtCore/QString>

#include <memory>

// Forward declarations are enough here because a shared_ptr may name an incomplete type in a
// declaration. Code that looks inside an event, item, feed or section must include the full header
// of that type.
class TSFeed;
class TSItem;
class TSSection;
class TSService;
class TSUsageEventV2;

// The words of second-generation event data that screens fill in and compare.
namespace TSUsageV2Values {
// Being inline, each constant is one object shared by all sources that include this header. The
// text is the data, so renaming a constant is harmless while editing its string changes what gets
// compared.
inline const QString kClientContextTermsOfUse = QStringLiteral("clientContextTermsOfUse");
inline const QString kClientContextPrivacyPolicy = QStringLiteral("clientContextPrivacyPolicy");
inline const QString kClientContextForgotUsernamePassword
    = QStringLiteral("clientContextForgotUsernamePassword");
inline const QString kButtonTypeDownloadApp = QStringLiteral("download_app");
inline const QString kButtonTypeOpenApp = QStringLiteral("open_app");
inline const QString kDisplayStylePagebox = QStringLiteral("pagebox");
inline const QString kDisplayStyleRSS = QStringLiteral("rss");
inline const QString kDisplayStyleMagazine = QStringLiteral("magazine");
inline const QString kDisplayStyleEmbeddedWebView = QStringLiteral("embedded_webview");
inline const QString kDisplayStyleLinkWebView = QStringLiteral("link_webview");
inline const QString kNavFromSection = QStringLiteral("section");
inline const QString kNavFromLayout = QStringLiteral("layout");
inline const QString kNavFromDetail = QStringLiteral("detail");
inline const QString kNavFromClipboard = QStringLiteral("clipboard");
inline const QString kNavFromLinkMode = QStringLiteral("link_mode");
inline const QString kNavFromSocialCard = QStringLiteral("social_card");
inline const QString kNavFromAudioPlayback = QStringLiteral("audio_playback");
inline const QString kNavFromOtherApp = QStringLiteral("other_app");
inline const QString kMethodFacebook = QStringLiteral("facebook");
inline const QString kMethodTessary = QStringLiteral("tessary");
// The stored words are shortened, so a comparison with "public" or "private" does not match;
// compare with the constants.
inline const QString kMagazineTypePublic = QStringLiteral("public_mag");
inline const QString kMagazineTypePrivate = QStringLiteral("private_mag");
// Compare these as whole strings: "unauthenticated" contains "authenticated", so a substring test
// would mix up the two states.
inline const QString kPaywallUnauthenticated = QStringLiteral("unauthenticated");
inline const QString kPaywallAuthenticated = QStringLiteral("authenticated");
inline const QString kPaywallSubscribed = QStringLiteral("subscribed");
inline const QString kPaywallEntitled = QStringLiteral("entitled");
// The usage logger's state-stash key under which screens leave where the next flip starts.
inline const QString kItemFlipNavFromStateStashKey = QStringLiteral("itemFlipNavFrom");
} // namespace TSUsageV2Values

// Builds every second-generation usage event: category, action, debug identifier and the event data
// of its kind, marked to be sent at once where the kind asks for it.
class TSUsageFactoryV2 {
public:
    using Event = std::shared_ptr<TSUsageEventV2>;
    using Item = std::shared_ptr<TSItem>;
    using Feed = std::shared_ptr<TSFeed>;
    using Section = std::shared_ptr<TSSection>;

    static Event itemDisplayedEventForItem(const Item& item, const Feed& feed);
    // All four arguments are plain QString, so the compiler accepts them in the wrong order. Keep
    // to service, button type, display style, then place of display.
    static Event displayThirdPartyDownloadOrOpenButtonEventForService(const QString& serviceIdentifier,
        const QString& buttonType, const QString& displayStyle, const QString& displayedFrom);
    static Event tapThirdPartyDownloadOrOpenButtonEventForService(const QString& serviceIdentifier,
        const QString& buttonType, const QString& displayStyle, const QString& displayedFrom);
    static Event firstLaunchCoverEnterEvent();
    // The outcome is an argument, so this can be built only once the caller knows how the screen
    // ended.
    static Event firstLaunchCoverExitEventWithSuccess(bool success);
    static Event firstLaunchSigninEnterEvent();
    static Event firstLaunchSigninExitEventWithSuccess(bool success, const QString& method);
    static Event firstLaunchCategorySelectorEnterEvent();
    static Event firstLaunchCategorySelectorExitEventWithSuccess(bool success);
    static Event firstLaunchTermsOfUseEnterEvent();
    static Event firstLaunchTermsOfUseExitEvent();
    static Event firstLaunchPrivacyPolicyEnterEvent();
    static Event firstLaunchPrivacyPolicyExitEvent();
    static Event firstLaunchForgotUsernamePasswordEnterEvent();
    static Event firstLaunchForgotUsernamePasswordExitEvent();
    static Event firstLaunchSignUpEnterEvent();
    static Event firstLaunchSignUpExitEventWithSuccess(bool success, const QString& method);
    static Event firstLaunchActivatedEvent();
    // The sign-in and sign-up pairs exist twice, for first launch and for the app later on. The
    // signatures are the same, so only the choice of builder tells the two situations apart.
    static Event appSigninEnterEvent();
    static Event appSigninExitEventWithSuccess(bool success, const QString& method);
    static Event appSignUpEnterEvent();
    static Event appSignUpExitEventWithSuccess(bool success, const QString& method);
    static Event magazineLikeEventForSection(const Section& section);
    static Event magazineUnlikeEventForSection(const Section& section);
    static Event magazineCreateEventForSection(const Section& section);
    static Event tapFlipEvent();
    static Event sectionEnterEventForFeed(const Feed& feed);
    static Event sectionExitEventForFeed(const Feed& feed);
    static Event sectionViewedEventForFeed(const Feed& feed);
    static Event itemEnterEventForItem(const Item& item, const Feed& feed, const QString& displayStyle);
    // Takes just the address as text, for a page that has no item or feed to pass along.
    static Event webItemEnterEventForURLString(const QString& urlString);
    static Event itemExitEventForItem(const Item& item, const Feed& feed, const QString& displayStyle);
    static Event itemViewedEventForItem(const Item& item, const Feed& feed, const QString& displayStyle);
    static Event webItemViewedEventForURLString(const QString& urlString);
    static Event socialCardViewedEventForItem(const Item& item, const Feed& feed);
    static Event flipItemEventWithItem(const Item& item, const Feed& feed, const Section& magazine);
    static Event shoppingCartViewedEventForSection(const Section& section);
    static Event addToShoppingCartEventForItem(const Item& item);
};
