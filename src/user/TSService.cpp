/*
 * Turns one service's entry in the service list into typed fields and answers questions from them:
 * display texts, icons, button image names, links into the service's own application, and
 * equality. Control starts in updateWithDictionary, which copies the keys it knows through tables
 * of member pointers and collects the keys outside serviceJSONKeys in serviceInfo_. The getters
 * below it only read those fields and work their result out on each call, so they follow the
 * latest update or setter without any cache to refresh. Before the first update a descriptor has
 * no identifier, texts or icons. Small helpers at the top give the getters one shared treatment of
 * empty keys and empty URLs.
 */
#include "user/TSService.h"

#include "foundation/DictionaryUtility.h"
#include "foundation/ImageUtility.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "model/TSAuthor.h"
#include "model/TSItem.h"
#include "model/TSRemoteImage.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/Format.h"
#include "platform/base/UserDefaults.h"

#include <QtCore/QHash>

namespace {

// Compared with identifier_ in showSignIn, so it has to match the entry's "id" exactly, case
// included.
const QString kGoogleReader = QStringLiteral("googlereader");

// Shared by the text getters below. isEmpty is true for a null string as well as for an empty one,
// so a key that was absent, cleared or blank never reaches the string tables.
QString localized(const QString& key)
{
    return key.isEmpty() ? QString(QLatin1String("")) : TSLocString(key);
}

// Keeps the order and any duplicates of the array but skips elements that are not strings, so the
// result can be shorter than the input: ["a", 5, "b"] gives a list of "a" and "b".
QStringList stringList(const platform::Value& array)
{
    QStringList list;
    for (const auto& element : array.elements())
        if (element.isString())
            list << element.toString();
    return list;
}

// Scales such as 2 and 3 count as high, while 1 and exactly 1.5 do not. The screen is asked on
// each call, so the choice of icon follows the device's current scale.
bool isHighResolution()
{
    return platform::DeviceInfo::current()->screenScale() > 1.5f;
}

// An empty URL ends here as a null pointer, so the icon getters can hand over whatever field they
// picked without checking it first.
std::shared_ptr<TSRemoteImage> iconForURLString(const QString& url)
{
    return url.isEmpty() ? nullptr : TSRemoteImage::remoteImageIconForURLString(url);
}

QString yesNo(bool flag)
{
    return flag ? QStringLiteral("YES") : QStringLiteral("NO");
}

} // namespace

// serviceInfo_ starts as an empty dictionary instead of a default Value, because
// updateWithDictionary copies it into a builder and adds to it, and a reader may ask for it before
// any update.
TSService::TSService()
    : serviceInfo_(platform::Value::Dictionary().build())
{
}

TSService::~TSService() = default;

// Decides which keys updateWithDictionary leaves out of serviceInfo_. A key added here also needs
// a row or a read there, otherwise its value reaches neither a field nor serviceInfo_ and survives
// only in dictionaryValue. A key that is read there but not listed here ends up in both places, as
// "defaultAppURLScheme" does.
const QStringList& TSService::serviceJSONKeys()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const QStringList keys = {
        // Identity, names and icons.
        QStringLiteral("id"),
        QStringLiteral("displayNameKey"),
        QStringLiteral("icon16URL"),
        QStringLiteral("icon24URL"),
        QStringLiteral("icon32URL"),
        QStringLiteral("icon48URL"),
        QStringLiteral("icon64URL"),
        QStringLiteral("icon96URL"),
        QStringLiteral("icon128URL"),
        QStringLiteral("icon16OpaqueURL"),
        QStringLiteral("icon24OpaqueURL"),
        QStringLiteral("icon32OpaqueURL"),
        QStringLiteral("icon48OpaqueURL"),
        QStringLiteral("icon64OpaqueURL"),
        QStringLiteral("icon96OpaqueURL"),
        QStringLiteral("icon128OpaqueURL"),
        QStringLiteral("icon32GrayURL"),
        QStringLiteral("icon48GrayURL"),
        QStringLiteral("icon64GrayURL"),
        QStringLiteral("icon96GrayURL"),
        QStringLiteral("iconAttributionGrayURL"),
        QStringLiteral("tocServiceTileColor"),
        QStringLiteral("tocSignInTextKey"),
        QStringLiteral("verifiedImageURL"),
        QStringLiteral("showAuthorSectionTitleKey"),
        // Sign-in.
        QStringLiteral("authenticationMode"),
        QStringLiteral("authenticationDomainURLs"),
        QStringLiteral("authenticationExternalURLs"),
        QStringLiteral("authenticationEndPoint"),
        QStringLiteral("authenticationUserNameKey"),
        QStringLiteral("authenticationPasswordKey"),
        QStringLiteral("serviceLoginDescriptionKey"),
        QStringLiteral("scaleToFitLoginPage"),
        QStringLiteral("resizeLoginPageToFitWhenKeyboardVisible"),
        QStringLiteral("showSignIn"),
        QStringLiteral("settings"),
        // Social actions and their wording.
        QStringLiteral("canCompose"),
        QStringLiteral("canShare"),
        QStringLiteral("likeIconStyle"),
        QStringLiteral("shareIconStyle"),
        QStringLiteral("likeActionType"),
        QStringLiteral("shareActionType"),
        QStringLiteral("followActionType"),
        QStringLiteral("likeAlertTitleKey"),
        QStringLiteral("pastTenseLikeAlertTitleKey"),
        QStringLiteral("followAlertTitleKey"),
        QStringLiteral("shareButtonTitleKey"),
        QStringLiteral("primaryShareButtonTitleKey"),
        QStringLiteral("secondaryShareButtonTitleKey"),
        QStringLiteral("pastTenseShareAlertTitleKey"),
        QStringLiteral("shareItemPlaceholderStringKey"),
        QStringLiteral("singularGenericItemStringKey"),
        QStringLiteral("pluralGenericItemStringKey"),
        QStringLiteral("singularShareItemStringKey"),
        QStringLiteral("pluralShareItemStringKey"),
        QStringLiteral("pluralShareTargetDisplayNameKey"),
        QStringLiteral("hasCustomItemTerm"),
        QStringLiteral("treatSharesAsComments"),
        QStringLiteral("newestCommentsFirst"),
        QStringLiteral("showUserNamesInLikeString"),
        QStringLiteral("hideLikesInSocialCard"),
        QStringLiteral("hideTableSubTitlesInSocialCard"),
        QStringLiteral("hideSharedByPrefix"),
        QStringLiteral("displayUserNameInAvatarPopOver"),
        QStringLiteral("profilePopOverUserNameFormat"),
        QStringLiteral("supportsShareTargets"),
        QStringLiteral("supportsMultipleSelectedShareTargets"),
        QStringLiteral("sharePictureShouldAttributeAuthor"),
        QStringLiteral("defaultShareTextEnabled"),
        QStringLiteral("preserveFSSWhenNavigatingSubsections"),
        QStringLiteral("subsectionMethodName"),
        QStringLiteral("supportsUnreadCounts"),
        // Content and partner metering (the own-application keys stay in serviceInfo).
        QStringLiteral("contentDomainURLs"),
        QStringLiteral("feedTemplateCSSURLString"),
        QStringLiteral("nanoFeedTemplateCSSURLString"),
        QStringLiteral("feedTemplateHTMLURLString"),
        QStringLiteral("isSubscriptionService"),
        QStringLiteral("meteringTimeUnit"),
        QStringLiteral("meteringUnitsPerSession"),
        QStringLiteral("meteringMaxArticleCountPerSession"),
        QStringLiteral("meteringReadArticleExpirationTime"),
        QStringLiteral("meteringShowRoadblockViewsEverywhere"),
    };
    return keys;
}

// Merges the entry over the present state. Fields whose key is missing keep their value, so a
// second entry without "canShare" leaves canShare_ as the first one set it. The string table has
// to be applied before the open methods, which are built from the scheme it stores.
void TSService::updateWithDictionary(const platform::Value& entry)
{
    // Anything but a dictionary is ignored as a whole: neither the fields nor entry_ change, so
    // entry_ never holds another type.
    if (!entry.isDictionary())
        return;
    // Replaced, not merged: after two updates dictionaryValue shows just the second entry, while
    // the fields may still carry values from the first.
    entry_ = entry;

    // Pairs a JSON key with a pointer to the member it fills, so that one loop serves the whole
    // table. A new text property needs a row in the table, plus its key in serviceJSONKeys unless
    // it should stay in serviceInfo_ too.
    struct StringKey {
        const char* key;
        QString TSService::*field;
    };
    // The key and the member often differ in name, for example "icon16URL" and icon16URLString_,
    // so the pairing is spelled out row by row. The tables depend on no instance and are built
    // once for all descriptors.
    static const StringKey strings[] = {
        { "id", &TSService::identifier_ },
        { "displayNameKey", &TSService::displayNameKey_ },
        { "icon16URL", &TSService::icon16URLString_ },
        { "icon24URL", &TSService::icon24URLString_ },
        { "icon32URL", &TSService::icon32URLString_ },
        { "icon48URL", &TSService::icon48URLString_ },
        { "icon64URL", &TSService::icon64URLString_ },
        { "icon96URL", &TSService::icon96URLString_ },
        { "icon128URL", &TSService::icon128URLString_ },
        { "icon16OpaqueURL", &TSService::icon16OpaqueURLString_ },
        { "icon24OpaqueURL", &TSService::icon24OpaqueURLString_ },
        { "icon32OpaqueURL", &TSService::icon32OpaqueURLString_ },
        { "icon48OpaqueURL", &TSService::icon48OpaqueURLString_ },
        { "icon64OpaqueURL", &TSService::icon64OpaqueURLString_ },
        { "icon96OpaqueURL", &TSService::icon96OpaqueURLString_ },
        { "icon128OpaqueURL", &TSService::icon128OpaqueURLString_ },
        { "icon32GrayURL", &TSService::icon32GrayURLString_ },
        { "icon48GrayURL", &TSService::icon48GrayURLString_ },
        { "icon64GrayURL", &TSService::icon64GrayURLString_ },
        { "icon96GrayURL", &TSService::icon96GrayURLString_ },
        { "iconAttributionGrayURL", &TSService::iconAttributionGrayURLString_ },
        { "tocServiceTileColor", &TSService::tocServiceTileColor_ },
        { "tocSignInTextKey", &TSService::tocSignInTextKey_ },
        { "verifiedImageURL", &TSService::verifiedImageURLString_ },
        { "showAuthorSectionTitleKey", &TSService::showAuthorSectionTitleKey_ },
        { "authenticationMode", &TSService::authenticationMode_ },
        { "authenticationEndPoint", &TSService::authenticationEndPoint_ },
        { "authenticationUserNameKey", &TSService::authenticationUserNameKey_ },
        { "authenticationPasswordKey", &TSService::authenticationPasswordKey_ },
        { "serviceLoginDescriptionKey", &TSService::serviceLoginDescriptionKey_ },
        { "likeIconStyle", &TSService::likeIconStyle_ },
        { "shareIconStyle", &TSService::shareIconStyle_ },
        { "likeActionType", &TSService::likeActionType_ },
        { "shareActionType", &TSService::shareActionType_ },
        { "followActionType", &TSService::followActionType_ },
        { "likeAlertTitleKey", &TSService::likeAlertTitleKey_ },
        { "pastTenseLikeAlertTitleKey", &TSService::pastTenseLikeAlertTitleKey_ },
        { "followAlertTitleKey", &TSService::followAlertTitleKey_ },
        { "shareButtonTitleKey", &TSService::shareButtonTitleKey_ },
        { "primaryShareButtonTitleKey", &TSService::primaryShareButtonTitleKey_ },
        { "secondaryShareButtonTitleKey", &TSService::secondaryShareButtonTitleKey_ },
        { "pastTenseShareAlertTitleKey", &TSService::pastTenseShareAlertTitleKey_ },
        { "shareItemPlaceholderStringKey", &TSService::shareItemPlaceholderStringKey_ },
        { "singularGenericItemStringKey", &TSService::singularGenericItemStringKey_ },
        { "pluralGenericItemStringKey", &TSService::pluralGenericItemStringKey_ },
        { "singularShareItemStringKey", &TSService::singularShareItemStringKey_ },
        { "pluralShareItemStringKey", &TSService::pluralShareItemStringKey_ },
        { "pluralShareTargetDisplayNameKey", &TSService::pluralShareTargetDisplayNameKey_ },
        { "profilePopOverUserNameFormat", &TSService::profilePopOverUserNameFormat_ },
        { "subsectionMethodName", &TSService::subsectionMethodNameString_ },
        { "feedTemplateCSSURLString", &TSService::feedTemplateCSSURLString_ },
        { "nanoFeedTemplateCSSURLString", &TSService::nanoFeedTemplateCSSURLString_ },
        { "feedTemplateHTMLURLString", &TSService::feedTemplateHTMLURLString_ },
        { "defaultAppURLScheme", &TSService::defaultAppURLSchemeString_ },
        { "defaultAppDownloadURL", &TSService::defaultAppDownloadURLString_ },
        { "meteringTimeUnit", &TSService::meteringTimeUnit_ },
    };
    struct BoolKey {
        const char* key;
        bool TSService::*field;
    };
    // A flag whose key is missing keeps its earlier value. On a fresh descriptor that is true for
    // showSignIn_ and false for the other flags in this table.
    static const BoolKey flags[] = {
        { "scaleToFitLoginPage", &TSService::scaleToFitLoginPage_ },
        { "resizeLoginPageToFitWhenKeyboardVisible", &TSService::resizeLoginPageToFitWhenKeyboardVisible_ },
        { "showSignIn", &TSService::showSignIn_ },
        { "canCompose", &TSService::canCompose_ },
        { "canShare", &TSService::canShare_ },
        { "hasCustomItemTerm", &TSService::hasCustomItemTerm_ },
        { "treatSharesAsComments", &TSService::treatSharesAsComments_ },
        { "newestCommentsFirst", &TSService::newestCommentsFirst_ },
        { "showUserNamesInLikeString", &TSService::showUserNamesInLikeString_ },
        { "hideLikesInSocialCard", &TSService::hideLikesInSocialCard_ },
        { "hideTableSubTitlesInSocialCard", &TSService::hideTableSubTitlesInSocialCard_ },
        { "hideSharedByPrefix", &TSService::hideSharedByPrefix_ },
        { "displayUserNameInAvatarPopOver", &TSService::displayUserNameInAvatarPopOver_ },
        { "supportsShareTargets", &TSService::supportsShareTargets_ },
        { "supportsMultipleSelectedShareTargets", &TSService::supportsMultipleSelectedShareTargets_ },
        { "sharePictureShouldAttributeAuthor", &TSService::sharePictureShouldAttributeAuthor_ },
        { "defaultShareTextEnabled", &TSService::defaultShareTextEnabled_ },
        { "preserveFSSWhenNavigatingSubsections", &TSService::preserveFSSWhenNavigatingSubsections_ },
        { "supportsUnreadCounts", &TSService::supportsUnreadCounts_ },
        { "isSubscriptionService", &TSService::isSubscriptionService_ },
        { "meteringShowRoadblockViewsEverywhere", &TSService::meteringShowRoadblockViewsEverywhere_ },
    };
    struct ListKey {
        const char* key;
        QStringList TSService::*field;
    };
    // "additionalAppURLSchemes" is not in serviceJSONKeys, so its array is stored here as strings
    // and also stays unconverted in serviceInfo_.
    static const ListKey lists[] = {
        { "authenticationDomainURLs", &TSService::authenticationDomainURLStrings_ },
        { "authenticationExternalURLs", &TSService::authenticationExternalURLs_ },
        { "contentDomainURLs", &TSService::contentDomainURLStrings_ },
        { "additionalAppURLSchemes", &TSService::additionalAppURLSchemeStrings_ },
    };

    // Testing for presence first is what separates a missing key, which changes nothing, from a
    // key with a null value, which is still read and overwrites the field.
    for (const auto& [key, field] : strings) {
        const QString name = QString::fromLatin1(key);
        if (entry.contains(name))
            this->*field = stringForKey(entry, name);
    }
    for (const auto& [key, field] : flags) {
        const QString name = QString::fromLatin1(key);
        if (entry.contains(name))
            this->*field = boolForKey(entry, name);
    }
    for (const auto& [key, field] : lists) {
        const QString name = QString::fromLatin1(key);
        if (entry.contains(name))
            this->*field = stringList(safeObjectForKey(entry, name, platform::Value::Type::Array));
    }
    const QString settingsKey = QStringLiteral("settings");
    // Stored as the value it came as, without unpacking the rows, since nothing in this class
    // looks inside them.
    if (entry.contains(settingsKey))
        settings_ = safeObjectForKey(entry, settingsKey, platform::Value::Type::Array);
    if (entry.contains(QStringLiteral("meteringUnitsPerSession")))
        meteringUnitsPerSession_ = unsignedIntegerForKey(entry, QStringLiteral("meteringUnitsPerSession"));
    // This number also switches metering on: isMeteringEnabled is true for any value but 0, and 0
    // is what a descriptor has until an entry brings the key.
    if (entry.contains(QStringLiteral("meteringMaxArticleCountPerSession")))
        meteringMaxArticleCountPerSession_
            = unsignedIntegerForKey(entry, QStringLiteral("meteringMaxArticleCountPerSession"));
    if (entry.contains(QStringLiteral("meteringReadArticleExpirationTime")))
        meteringReadArticleExpirationTime_
            = doubleForKey(entry, QStringLiteral("meteringReadArticleExpirationTime"));

    // The open methods only make sense behind the scheme this very entry names.
    const QString scheme = QStringLiteral("defaultAppURLScheme");
    // Works on the entry and on defaultAppURLSchemeString_ together, so it may run only after the
    // string loop has stored this entry's scheme. If the entry lacks either key, the field keeps
    // its earlier value, even when the scheme itself has just changed.
    const auto openMethod = [&](const QString& key, QString& field) {
        if (!entry.contains(key) || !entry.contains(scheme))
            return;
        const QString method = stringForKey(entry, key);
        field = defaultAppURLSchemeString_.isNull() || method.isNull() ? QString()
                                                                       : defaultAppURLSchemeString_ + method;
    };
    openMethod(QStringLiteral("defaultAppOpenItemMethod"), defaultAppOpenItemMethodFormatString_);
    openMethod(QStringLiteral("defaultAppOpenProfileMethod"), defaultAppOpenProfileMethodFormatString_);

    // Begins with the keys gathered by earlier updates. A key that comes again replaces its old
    // value, and one that is missing this time stays.
    platform::Value::Dictionary info(serviceInfo_);
    const QStringList& known = serviceJSONKeys();
    // Goes by the entry's own keys, so a key this class has never heard of is passed on under its
    // original name and with its value unconverted.
    for (const auto& [key, value] : entry.entries())
        if (!known.contains(key))
            info.set(key, value);
    serviceInfo_ = std::move(info).build();
}

// Gives back the entry itself and does not rebuild it from the fields, so changes made through the
// setters do not show. Before the first accepted update it returns an empty dictionary, so callers
// get a dictionary either way.
platform::Value TSService::dictionaryValue() const
{
    return entry_.isValid() ? entry_ : platform::Value::Dictionary().build();
}

// Two descriptors are equal when they share an identifier, whatever their other fields hold, so a
// descriptor from a reloaded list equals its predecessor. Without an identifier a descriptor
// equals only itself.
bool TSService::isEqual(const platform::Object& other) const
{
    const auto* service = dynamic_cast<const TSService*>(&other);
    if (!service)
        return false;
    return service == this || (!identifier_.isNull() && identifier_ == service->identifier_);
}

// Built from the identifier alone, to agree with isEqual. Changing the identifier through
// setIdentifier or an update changes the hash, so a descriptor must not be changed that way while
// it is a key in a hashed container.
std::size_t TSService::hash() const
{
    return identifier_.isNull() ? 0 : qHash(identifier_);
}

QString TSService::displayName() const
{
    return localized(displayNameKey_);
}

// The identifier is compared first, so the setting is read for that one service only. The setting
// overrides the answer without touching showSignIn_, so the entry's own flag applies again once it
// is turned off.
bool TSService::showSignIn() const
{
    if (identifier_ == kGoogleReader
        && platform::UserDefaults::standard()->boolForKey(QStringLiteral("GoogleReaderDisabled")))
        return false;
    return showSignIn_;
}

// This getter and the similar ones down to followAlertTitle store keys, not texts, and look the
// text up on each call, so a key changed by an update or a setter takes effect at the next read.
QString TSService::pluralShareTargetDisplayName() const
{
    return localized(pluralShareTargetDisplayNameKey_);
}
QString TSService::showAuthorSectionTitle() const
{
    return localized(showAuthorSectionTitleKey_);
}
QString TSService::serviceLoginDescription() const
{
    return localized(serviceLoginDescriptionKey_);
}
QString TSService::singularGenericItemString() const
{
    return localized(singularGenericItemStringKey_);
}
QString TSService::pluralGenericItemString() const
{
    return localized(pluralGenericItemStringKey_);
}
QString TSService::singularShareItemString() const
{
    return localized(singularShareItemStringKey_);
}
QString TSService::pluralShareItemString() const
{
    return localized(pluralShareItemStringKey_);
}
QString TSService::shareButtonTitle() const
{
    return localized(shareButtonTitleKey_);
}
QString TSService::shareItemPlaceholderString() const
{
    return localized(shareItemPlaceholderStringKey_);
}
QString TSService::primaryShareButtonTitle() const
{
    return localized(primaryShareButtonTitleKey_);
}
QString TSService::secondaryShareButtonTitle() const
{
    return localized(secondaryShareButtonTitleKey_);
}
QString TSService::pastTenseShareAlertTitle() const
{
    return localized(pastTenseShareAlertTitleKey_);
}
QString TSService::tocSignInText() const
{
    return localized(tocSignInTextKey_);
}
QString TSService::likeAlertTitle() const
{
    return localized(likeAlertTitleKey_);
}
QString TSService::pastTenseLikeAlertTitle() const
{
    return localized(pastTenseLikeAlertTitleKey_);
}
QString TSService::followAlertTitle() const
{
    return localized(followAlertTitleKey_);
}

// Either title is enough. The test is on the resulting texts and not on the keys, so it agrees
// with what the two title getters would show.
bool TSService::showSocialShareButton() const
{
    return !primaryShareButtonTitle().isEmpty() || !secondaryShareButtonTitle().isEmpty();
}

// Both parts are checked before formatting, so the result is either null or a text built from a
// real format and a non-empty identifier. The format already contains the scheme, joined on in
// updateWithDictionary.
QString TSService::thirdPartyAppOpenURLStringForItem(const TSItem& item) const
{
    const QString identifier = item.serviceRemoteID();
    if (defaultAppOpenItemMethodFormatString_.isEmpty() || identifier.isEmpty())
        return QString();
    // The format comes from the downloaded list, so it only ever goes through the checked formatter.
    return platform::format(defaultAppOpenItemMethodFormatString_, { platform::Value(identifier) });
}

// Same steps as for an item, but with the profile format and the user name. The two formats are
// independent, so a service may open items and still return null here.
QString TSService::thirdPartyAppOpenURLStringForAuthor(const TSAuthor& author) const
{
    const QString username = author.username();
    if (defaultAppOpenProfileMethodFormatString_.isEmpty() || username.isEmpty())
        return QString();
    return platform::format(defaultAppOpenProfileMethodFormatString_, { platform::Value(username) });
}

// Size is in points, and the field is picked by pixels: 16 uses the 32 URL on a high-resolution
// screen and the 16 URL otherwise. The opaque choice is kept throughout: a missing opaque URL is
// never replaced by the plain one.
std::shared_ptr<TSRemoteImage> TSService::serviceIconForSize(std::int32_t size, bool opaque) const
{
    const bool high = isHighResolution();
    const auto pick
        = [opaque](const QString& plain, const QString& opaqueURL) { return opaque ? opaqueURL : plain; };
    QString url;
    switch (size) {
    // Sizes 16, 24 and 32 have no second choice: if the URL for the screen's scale is empty, the
    // result is null even when the other scale has one.
    case 16:
        url = high ? pick(icon32URLString_, icon32OpaqueURLString_)
                   : pick(icon16URLString_, icon16OpaqueURLString_);
        break;
    case 24:
        url = high ? pick(icon48URLString_, icon48OpaqueURLString_)
                   : pick(icon24URLString_, icon24OpaqueURLString_);
        break;
    case 32:
        url = high ? pick(icon64URLString_, icon64OpaqueURLString_)
                   : pick(icon32URLString_, icon32OpaqueURLString_);
        break;
    case 48:
        url = pick(icon48URLString_, icon48OpaqueURLString_);
        // Twice 48 is 96, and if that URL is empty the 64 one takes its place. With icon96URL
        // empty and icon64URL set, a 48 point icon therefore loads the 64 image and is scaled up
        // slightly from there.
        if (high) {
            const QString large = pick(icon96URLString_, icon96OpaqueURLString_);
            url = large.isEmpty() ? pick(icon64URLString_, icon64OpaqueURLString_) : large;
        }
        break;
    case 64:
        url = pick(icon64URLString_, icon64OpaqueURLString_);
        // Here the fallback is the 64 URL chosen above, so an entry without a 128 icon still gets
        // one on a high-resolution screen.
        if (high) {
            const QString large = pick(icon128URLString_, icon128OpaqueURLString_);
            if (!large.isEmpty())
                url = large;
        }
        break;
    default:
        return nullptr;
    }
    return iconForURLString(url);
}

// The form declared by the base interface: it always asks for the plain, not the opaque, icon and
// returns it as the more general image reference.
std::shared_ptr<TSImageReference> TSService::serviceIconForSize(std::int32_t size) const
{
    return serviceIconForSize(size, false);
}

// Phones get the 32 point icon (64 on a high-resolution screen) and other devices the 48 point one
// (96). There is no fallback between them, so an empty URL gives null.
std::shared_ptr<TSRemoteImage> TSService::crossPostGrayServiceIcon() const
{
    const bool high = isHighResolution();
    if (platform::DeviceInfo::current()->isPhone())
        return iconForURLString(high ? icon64GrayURLString_ : icon32GrayURLString_);
    return iconForURLString(high ? icon96GrayURLString_ : icon48GrayURLString_);
}

// One URL serves every screen scale and device.
std::shared_ptr<TSRemoteImage> TSService::attributionGrayServiceIcon() const
{
    return iconForURLString(iconAttributionGrayURLString_);
}

// Styles are matched exactly, case included, and an unknown or empty one gives null. "plusOne" has
// a single image, so selected makes no difference for it.
QString TSService::likeMaskNameForSelected(bool selected) const
{
    if (likeIconStyle_ == QLatin1String("thumbsUp"))
        return selected ? QStringLiteral("icon-like-active-mask.png") : QStringLiteral("icon-like-mask.png");
    if (likeIconStyle_ == QLatin1String("star"))
        return selected ? QStringLiteral("icon-star-active-mask.png") : QStringLiteral("icon-star-mask.png");
    if (likeIconStyle_ == QLatin1String("heart"))
        return selected ? QStringLiteral("icon-heart-active-mask.png")
                        : QStringLiteral("icon-heart-mask.png");
    if (likeIconStyle_ == QLatin1String("plusOne"))
        return QStringLiteral("icon-plusone-mask.png");
    return QString();
}

// The service is tested before the preference, so "twitter" keeps its reply image whatever the
// preference says. Unlike the like and share masks, this never returns null.
QString TSService::commentMaskName() const
{
    if (identifier_ == QLatin1String("twitter"))
        return QStringLiteral("icon-reply-mask.png");
    if (TSPreferences::sharedInstance()->shouldUseTessaryFirstAttribution())
        return QStringLiteral("new-attribution-comment-mask.png");
    return QStringLiteral("icon-comment-mask.png");
}

// File names do not always repeat the style: "reflip" maps to the flip image.
QString TSService::shareMaskName() const
{
    if (shareIconStyle_ == QLatin1String("reblog"))
        return QStringLiteral("icon-reblog-mask.png");
    if (shareIconStyle_ == QLatin1String("retweet"))
        return QStringLiteral("icon-retweet-mask.png");
    if (shareIconStyle_ == QLatin1String("reflip"))
        return QStringLiteral("icon-flip-mask.png");
    return QString();
}

// "thumbsUp" with dark true becomes "mini-like-dark.png". "plusOne" is not in the table, so it
// gives null here although likeMaskNameForSelected has an image for it.
QString TSService::miniLikeImageNameUsingDarkImage(bool dark) const
{
    static const QHash<QString, QString> stems = { { QStringLiteral("thumbsUp"), QStringLiteral("like") },
        { QStringLiteral("star"), QStringLiteral("star") },
        { QStringLiteral("heart"), QStringLiteral("heart") } };
    const QString stem = stems.value(likeIconStyle_);
    if (stem.isEmpty())
        return QString();
    return QStringLiteral("mini-%1-%2.png")
        .arg(stem, dark ? QStringLiteral("dark") : QStringLiteral("light"));
}

// Depends on the identifier alone and, unlike commentMaskName, does not consult the preference. It
// always yields a name, such as "mini-reply-light.png" for "twitter".
QString TSService::miniCommentImageNameUsingDarkImage(bool dark) const
{
    const QString stem
        = identifier_ == QLatin1String("twitter") ? QStringLiteral("reply") : QStringLiteral("comment");
    return QStringLiteral("mini-%1-%2.png")
        .arg(stem, dark ? QStringLiteral("dark") : QStringLiteral("light"));
}

// The style itself becomes part of the file name, so only the two styles with small images are let
// through; "retweet" with dark true gives "mini-retweet-dark.png". "reflip" and unknown styles
// give null.
QString TSService::miniShareImageNameUsingDarkImage(bool dark) const
{
    if (shareIconStyle_ != QLatin1String("reblog") && shareIconStyle_ != QLatin1String("retweet"))
        return QString();
    return QStringLiteral("mini-%1-%2.png")
        .arg(shareIconStyle_, dark ? QStringLiteral("dark") : QStringLiteral("light"));
}

// A style without a small image yields a null pointer here, and the image lookup is not called
// with an empty name.
std::shared_ptr<platform::Image> TSService::miniLikeImageUsingDarkImage(bool dark) const
{
    const QString name = miniLikeImageNameUsingDarkImage(dark);
    return name.isEmpty() ? nullptr : ts_imageNamed(name);
}

// Needs no check for an empty name, because the name method returns one in both of its branches.
std::shared_ptr<platform::Image> TSService::miniCommentImageUsingDarkImage(bool dark) const
{
    return ts_imageNamed(miniCommentImageNameUsingDarkImage(dark));
}

std::shared_ptr<platform::Image> TSService::miniShareImageUsingDarkImage(bool dark) const
{
    const QString name = miniShareImageNameUsingDarkImage(dark);
    return name.isEmpty() ? nullptr : ts_imageNamed(name);
}

// A text for logs and debugging that covers a selection of the properties; the metering values and
// the own-application links, for example, are not in it.
QString TSService::description() const
{
    QString text = platform::Object::description();
    // Each pair is appended in the form " canShare=YES;". Both places are filled in one arg call,
    // so a value that itself contains "%1" is printed as it stands.
    const auto add = [&text](const char* name, const QString& value) {
        text += QStringLiteral(" %1=%2;").arg(QLatin1String(name), value);
    };
    const auto flag = [&add](const char* name, bool value) { add(name, yesNo(value)); };
    add("id", identifier_);
    add("displayName", displayName());
    add("icon16URL", icon16URLString_);
    add("icon32URL", icon32URLString_);
    add("icon48URL", icon48URLString_);
    add("icon64URL", icon64URLString_);
    add("subsectionMethodName", subsectionMethodNameString_);
    add("authenticationMode", authenticationMode_);
    add("authenticationDomainURLs", authenticationDomainURLStrings_.join(QStringLiteral(", ")));
    // Uses the method and not the field, so the output shows the answer callers get, including the
    // effect of the Google Reader setting.
    flag("showSignIn", showSignIn());
    flag("canCompose", canCompose_);
    flag("canShare", canShare_);
    flag("hasCustomItemTerm", hasCustomItemTerm_);
    flag("treatSharesAsComments", treatSharesAsComments_);
    flag("newestCommentsFirst", newestCommentsFirst_);
    flag("showUserNamesInLikeString", showUserNamesInLikeString_);
    flag("hideLikesInSocialCard", hideLikesInSocialCard_);
    flag("hideTableSubTitlesInSocialCard", hideTableSubTitlesInSocialCard_);
    flag("hideSharedByPrefix", hideSharedByPrefix_);
    flag("displayUserNameInAvatarPopOver", displayUserNameInAvatarPopOver_);
    flag("supportsShareTargets", supportsShareTargets_);
    flag("supportsMultipleSelectedShareTargets", supportsMultipleSelectedShareTargets_);
    flag("sharePictureShouldAttributeAuthor", sharePictureShouldAttributeAuthor_);
    flag("defaultShareTextEnabled", defaultShareTextEnabled_);
    flag("preserveFSSWhenNavigatingSubsections", preserveFSSWhenNavigatingSubsections_);
    flag("supportsUnreadCounts", supportsUnreadCounts_);
    flag("isSubscriptionService", isSubscriptionService_);
    // updateWithDictionary reads no key for this flag, so it is NO unless setIsReadLaterService
    // was called.
    flag("isReadLaterService", isReadLaterService_);
    flag("scaleToFitLoginPage", scaleToFitLoginPage_);
    flag("resizeLoginPageToFitWhenKeyboardVisible", resizeLoginPageToFitWhenKeyboardVisible_);
    // From here on the looked-up texts are printed instead of their keys, so the output depends on
    // the string tables in use.
    add("likeAlertTitle", likeAlertTitle());
    add("pastTenseLikeAlertTitle", pastTenseLikeAlertTitle());
    add("followAlertTitle", followAlertTitle());
    add("shareButtonTitle", shareButtonTitle());
    add("primaryShareButtonTitle", primaryShareButtonTitle());
    add("secondaryShareButtonTitle", secondaryShareButtonTitle());
    add("pastTenseShareAlertTitle", pastTenseShareAlertTitle());
    add("tocSignInText", tocSignInText());
    return text;
}
