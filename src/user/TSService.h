#pragma once

#include "model/TSModelObject.h"
#include "model/TSServiceDescription.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>

namespace platform {
class Image;
}
class TSAuthor;
class TSItem;
class TSAccount;
class TSJSONRequest;
class TSRemoteImage;

// The code of a sign-in answer that reports success without bringing an account.
inline constexpr std::int64_t kTSSignInWithoutAccountErrorCode = 1201;
// The code of a sign-in answer that names a user other than the current one: taking it would delete
// the current user's contents, mutes and cookies, which only the person may agree to. The error's
// user info holds the answer's user id under kTSSignInAnotherUserIdKey.
inline constexpr std::int64_t kTSSignInNamesAnotherUserErrorCode = 1202;
inline const QString kTSSignInAnotherUserIdKey = QStringLiteral("userid");

// A stored property of the descriptor: a getter named after it and a setter.
#define TS_SERVICE_PROPERTY(Type, name, Setter)                                                              \
public:                                                                                                      \
    Type name() const                                                                                        \
    {                                                                                                        \
        return name##_;                                                                                      \
    }                                                                                                        \
    void Setter(Type value)                                                                                  \
    {                                                                                                        \
        name##_ = std::move(value);                                                                          \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    Type name##_ {};

// One service a user can sign in to or browse, as its entry in the service list describes it: names
// and phrases (by string-table key), icons, how sign-in works, which social actions it offers and how
// they are drawn, its own application, and a partner's article meter. A descriptor holds nothing
// beyond its entry; the catalogue makes a new one for every entry each time it loads the list.
//
// Every key is applied only when the entry has it (JSON null counts as present and clears the
// value). Keys the descriptor does not know are kept in serviceInfo for the partner controllers.
// Main thread.
class TSService : public TSModelObject, public TSServiceDescription {
public:
    TSService();
    ~TSService() override;

    // The 82 entry keys the descriptor reads into properties of its own (the own-application keys
    // are read too but also stay in serviceInfo).
    static const QStringList& serviceJSONKeys();

    void updateWithDictionary(const platform::Value& entry) override;
    // The entry as last read (the descriptor is never written anywhere else).
    platform::Value dictionaryValue() const override;

    QString className() const override { return QStringLiteral("TSService"); }
    QString description() const override;
    bool isEqual(const platform::Object& other) const override;
    std::size_t hash() const override;

    // Identity, names and icons.
    QString identifier() const override { return identifier_; }
    void setIdentifier(const QString& identifier) { identifier_ = identifier; }
    QString displayName() const override;
    TS_SERVICE_PROPERTY(QString, displayNameKey, setDisplayNameKey)
    TS_SERVICE_PROPERTY(QString, icon16URLString, setIcon16URLString)
    TS_SERVICE_PROPERTY(QString, icon24URLString, setIcon24URLString)
    TS_SERVICE_PROPERTY(QString, icon32URLString, setIcon32URLString)
    TS_SERVICE_PROPERTY(QString, icon48URLString, setIcon48URLString)
    TS_SERVICE_PROPERTY(QString, icon64URLString, setIcon64URLString)
    TS_SERVICE_PROPERTY(QString, icon96URLString, setIcon96URLString)
    TS_SERVICE_PROPERTY(QString, icon128URLString, setIcon128URLString)
    TS_SERVICE_PROPERTY(QString, icon16OpaqueURLString, setIcon16OpaqueURLString)
    TS_SERVICE_PROPERTY(QString, icon24OpaqueURLString, setIcon24OpaqueURLString)
    TS_SERVICE_PROPERTY(QString, icon32OpaqueURLString, setIcon32OpaqueURLString)
    TS_SERVICE_PROPERTY(QString, icon48OpaqueURLString, setIcon48OpaqueURLString)
    TS_SERVICE_PROPERTY(QString, icon64OpaqueURLString, setIcon64OpaqueURLString)
    TS_SERVICE_PROPERTY(QString, icon96OpaqueURLString, setIcon96OpaqueURLString)
    TS_SERVICE_PROPERTY(QString, icon128OpaqueURLString, setIcon128OpaqueURLString)
    TS_SERVICE_PROPERTY(QString, icon32GrayURLString, setIcon32GrayURLString)
    TS_SERVICE_PROPERTY(QString, icon48GrayURLString, setIcon48GrayURLString)
    TS_SERVICE_PROPERTY(QString, icon64GrayURLString, setIcon64GrayURLString)
    TS_SERVICE_PROPERTY(QString, icon96GrayURLString, setIcon96GrayURLString)
    TS_SERVICE_PROPERTY(QString, iconAttributionGrayURLString, setIconAttributionGrayURLString)
    TS_SERVICE_PROPERTY(QString, tocServiceTileColor, setTocServiceTileColor)
    TS_SERVICE_PROPERTY(QString, tocSignInTextKey, setTocSignInTextKey)
    TS_SERVICE_PROPERTY(QString, verifiedImageURLString, setVerifiedImageURLString)
    TS_SERVICE_PROPERTY(QString, showAuthorSectionTitleKey, setShowAuthorSectionTitleKey)

    // Sign-in.
    TS_SERVICE_PROPERTY(QString, authenticationMode, setAuthenticationMode)
    TS_SERVICE_PROPERTY(QStringList, authenticationDomainURLStrings, setAuthenticationDomainURLStrings)
    TS_SERVICE_PROPERTY(QStringList, authenticationExternalURLs, setAuthenticationExternalURLs)
    TS_SERVICE_PROPERTY(QString, authenticationEndPoint, setAuthenticationEndPoint)
    TS_SERVICE_PROPERTY(QString, authenticationUserNameKey, setAuthenticationUserNameKey)
    TS_SERVICE_PROPERTY(QString, authenticationPasswordKey, setAuthenticationPasswordKey)
    TS_SERVICE_PROPERTY(QString, serviceLoginDescriptionKey, setServiceLoginDescriptionKey)
    TS_SERVICE_PROPERTY(bool, scaleToFitLoginPage, setScaleToFitLoginPage)
    TS_SERVICE_PROPERTY(
        bool, resizeLoginPageToFitWhenKeyboardVisible, setResizeLoginPageToFitWhenKeyboardVisible)
    // The settings rows, in the settings screens' property-list schema (an array, or nil).
    TS_SERVICE_PROPERTY(platform::Value, settings, setSettings)

    // Social actions and their wording.
    TS_SERVICE_PROPERTY(bool, canCompose, setCanCompose)
    TS_SERVICE_PROPERTY(bool, canShare, setCanShare)
    TS_SERVICE_PROPERTY(QString, likeIconStyle, setLikeIconStyle)
    TS_SERVICE_PROPERTY(QString, shareIconStyle, setShareIconStyle)
    TS_SERVICE_PROPERTY(QString, likeActionType, setLikeActionType)
    TS_SERVICE_PROPERTY(QString, shareActionType, setShareActionType)
    TS_SERVICE_PROPERTY(QString, followActionType, setFollowActionType)
    TS_SERVICE_PROPERTY(QString, likeAlertTitleKey, setLikeAlertTitleKey)
    TS_SERVICE_PROPERTY(QString, pastTenseLikeAlertTitleKey, setPastTenseLikeAlertTitleKey)
    TS_SERVICE_PROPERTY(QString, followAlertTitleKey, setFollowAlertTitleKey)
    TS_SERVICE_PROPERTY(QString, shareButtonTitleKey, setShareButtonTitleKey)
    TS_SERVICE_PROPERTY(QString, primaryShareButtonTitleKey, setPrimaryShareButtonTitleKey)
    TS_SERVICE_PROPERTY(QString, secondaryShareButtonTitleKey, setSecondaryShareButtonTitleKey)
    TS_SERVICE_PROPERTY(QString, pastTenseShareAlertTitleKey, setPastTenseShareAlertTitleKey)
    TS_SERVICE_PROPERTY(QString, shareItemPlaceholderStringKey, setShareItemPlaceholderStringKey)
    TS_SERVICE_PROPERTY(QString, singularGenericItemStringKey, setSingularGenericItemStringKey)
    TS_SERVICE_PROPERTY(QString, pluralGenericItemStringKey, setPluralGenericItemStringKey)
    TS_SERVICE_PROPERTY(QString, singularShareItemStringKey, setSingularShareItemStringKey)
    TS_SERVICE_PROPERTY(QString, pluralShareItemStringKey, setPluralShareItemStringKey)
    TS_SERVICE_PROPERTY(QString, pluralShareTargetDisplayNameKey, setPluralShareTargetDisplayNameKey)
    TS_SERVICE_PROPERTY(bool, hasCustomItemTerm, setHasCustomItemTerm)
    TS_SERVICE_PROPERTY(bool, treatSharesAsComments, setTreatSharesAsComments)
    TS_SERVICE_PROPERTY(bool, newestCommentsFirst, setNewestCommentsFirst)
    TS_SERVICE_PROPERTY(bool, showUserNamesInLikeString, setShowUserNamesInLikeString)
    TS_SERVICE_PROPERTY(bool, hideLikesInSocialCard, setHideLikesInSocialCard)
    TS_SERVICE_PROPERTY(bool, hideTableSubTitlesInSocialCard, setHideTableSubTitlesInSocialCard)
    TS_SERVICE_PROPERTY(bool, hideSharedByPrefix, setHideSharedByPrefix)
    TS_SERVICE_PROPERTY(bool, displayUserNameInAvatarPopOver, setDisplayUserNameInAvatarPopOver)
    // A format with one %@ for the user name; applied through the checked formatter only.
    TS_SERVICE_PROPERTY(QString, profilePopOverUserNameFormat, setProfilePopOverUserNameFormat)
    TS_SERVICE_PROPERTY(bool, supportsShareTargets, setSupportsShareTargets)
    TS_SERVICE_PROPERTY(bool, supportsMultipleSelectedShareTargets, setSupportsMultipleSelectedShareTargets)
    TS_SERVICE_PROPERTY(bool, sharePictureShouldAttributeAuthor, setSharePictureShouldAttributeAuthor)
    TS_SERVICE_PROPERTY(bool, defaultShareTextEnabled, setDefaultShareTextEnabled)
    TS_SERVICE_PROPERTY(bool, preserveFSSWhenNavigatingSubsections, setPreserveFSSWhenNavigatingSubsections)
    TS_SERVICE_PROPERTY(QString, subsectionMethodNameString, setSubsectionMethodNameString)
    TS_SERVICE_PROPERTY(bool, supportsUnreadCounts, setSupportsUnreadCounts)

    // Content, own application and partner metering.
    TS_SERVICE_PROPERTY(QStringList, contentDomainURLStrings, setContentDomainURLStrings)
public:
    QString feedTemplateCSSURLString() const override { return feedTemplateCSSURLString_; }
    void setFeedTemplateCSSURLString(const QString& url) { feedTemplateCSSURLString_ = url; }
    QString nanoFeedTemplateCSSURLString() const override { return nanoFeedTemplateCSSURLString_; }
    void setNanoFeedTemplateCSSURLString(const QString& url) { nanoFeedTemplateCSSURLString_ = url; }
    TS_SERVICE_PROPERTY(QString, feedTemplateHTMLURLString, setFeedTemplateHTMLURLString)
    TS_SERVICE_PROPERTY(QString, defaultAppURLSchemeString, setDefaultAppURLSchemeString)
    TS_SERVICE_PROPERTY(QStringList, additionalAppURLSchemeStrings, setAdditionalAppURLSchemeStrings)
    TS_SERVICE_PROPERTY(QString, defaultAppDownloadURLString, setDefaultAppDownloadURLString)
    TS_SERVICE_PROPERTY(
        QString, defaultAppOpenItemMethodFormatString, setDefaultAppOpenItemMethodFormatString)
    TS_SERVICE_PROPERTY(
        QString, defaultAppOpenProfileMethodFormatString, setDefaultAppOpenProfileMethodFormatString)
    TS_SERVICE_PROPERTY(bool, isSubscriptionService, setIsSubscriptionService)
    TS_SERVICE_PROPERTY(QString, meteringTimeUnit, setMeteringTimeUnit)
    TS_SERVICE_PROPERTY(std::uint32_t, meteringUnitsPerSession, setMeteringUnitsPerSession)
    TS_SERVICE_PROPERTY(
        std::uint32_t, meteringMaxArticleCountPerSession, setMeteringMaxArticleCountPerSession)
    TS_SERVICE_PROPERTY(double, meteringReadArticleExpirationTime, setMeteringReadArticleExpirationTime)
    TS_SERVICE_PROPERTY(bool, meteringShowRoadblockViewsEverywhere, setMeteringShowRoadblockViewsEverywhere)

    // Set by the catalogue for entries of its read-later list.
    TS_SERVICE_PROPERTY(bool, isReadLaterService, setIsReadLaterService)
    // The entry's keys outside serviceJSONKeys (a dictionary).
    TS_SERVICE_PROPERTY(platform::Value, serviceInfo, setServiceInfo)

public:
    // Whether the service is offered for sign-in: the entry's flag (YES by default), but never Google
    // Reader while the setting GoogleReaderDisabled is on.
    bool showSignIn() const;
    void setShowSignIn(bool show) { showSignIn_ = show; }

    // Texts of the key properties through the string tables: "" for an absent key, the key itself for
    // a key without a text.
    QString pluralShareTargetDisplayName() const;
    QString showAuthorSectionTitle() const;
    QString serviceLoginDescription() const;
    QString singularGenericItemString() const;
    QString pluralGenericItemString() const;
    QString singularShareItemString() const;
    QString pluralShareItemString() const;
    QString shareButtonTitle() const;
    QString shareItemPlaceholderString() const;
    QString primaryShareButtonTitle() const;
    QString secondaryShareButtonTitle() const;
    QString pastTenseShareAlertTitle() const;
    QString tocSignInText() const;
    QString likeAlertTitle() const;
    QString pastTenseLikeAlertTitle() const;
    QString followAlertTitle() const;

    // Derived flags.
    bool supportsSubsections() const { return !subsectionMethodNameString_.isEmpty(); }
    bool isMeteringEnabled() const { return meteringMaxArticleCountPerSession_ != 0; }
    bool showSocialShareButton() const;

    // The URL text that opens the item (its identifier on the service) or the author's profile (its
    // user name) in the service's own application; null without a format or an identifier.
    QString thirdPartyAppOpenURLStringForItem(const TSItem& item) const;
    QString thirdPartyAppOpenURLStringForAuthor(const TSAuthor& author) const;

    // Icons: 16, 24, 32, 48 or 64 points, the URL of twice the size on a screen of scale above 1.5;
    // null for another size or an absent URL.
    std::shared_ptr<TSRemoteImage> serviceIconForSize(std::int32_t size, bool opaque) const;
    std::shared_ptr<TSImageReference> serviceIconForSize(std::int32_t size) const override;
    std::shared_ptr<TSRemoteImage> crossPostGrayServiceIcon() const;
    std::shared_ptr<TSRemoteImage> attributionGrayServiceIcon() const;

    // Names of the shipped button images (null when the style has none) and the small images.
    QString likeMaskNameForSelected(bool selected) const;
    QString commentMaskName() const;
    QString shareMaskName() const;
    QString miniLikeImageNameUsingDarkImage(bool dark) const;
    QString miniCommentImageNameUsingDarkImage(bool dark) const;
    QString miniShareImageNameUsingDarkImage(bool dark) const;
    std::shared_ptr<platform::Image> miniLikeImageUsingDarkImage(bool dark) const;
    std::shared_ptr<platform::Image> miniCommentImageUsingDarkImage(bool dark) const;
    std::shared_ptr<platform::Image> miniShareImageUsingDarkImage(bool dark) const;

    // --- Sign-in with a user name and a password (TSServiceSignIn.cpp) -----------------------------------
    // The sign-in request, not begun: a POST form to the service's sign-in method (its endpoint when
    // the service list names one, a relative path on the API host, else "v1/users/xauthLogin") with
    // the user id appended. The credentials travel only in the body, and only over HTTPS (or to this
    // machine's own loopback address). Null when the endpoint is not such a path or the API is
    // reached in the clear.
    std::shared_ptr<TSJSONRequest> authenticationRequestForUsername(
        const QString& username, const QString& password) const;
    // The sign-in with the access token a single sign-on brought, to the method given (the user id
    // appended): the token and this service's identifier, in the body, over HTTPS only (or to this
    // machine's loopback address); null otherwise.
    std::shared_ptr<TSJSONRequest> authenticationRequestForAccessToken(
        const QString& methodName, const QString& accessToken) const;
    // The account the sign-in answer brings (the new read-later account over a new service account),
    // or null with the error: the server's, or TSErrorDomain kTSSignInWithoutAccountErrorCode when the
    // answer reports success without a new account. A current user the server has not numbered yet
    // takes the answer's user id and keeps its contents. An answer naming another numbered user
    // changes nothing and fails with kTSSignInNamesAnotherUserErrorCode: the caller asks the person,
    // and only on their yes calls switchToUserFromAuthResult.
    std::shared_ptr<TSAccount> accountFromAuthResult(
        const platform::Value& result, platform::ErrorPtr* error) const;
    // After the person agreed: the user of the answer replaces the current one (whose files, mutes
    // and cookies go) and the answer's account is returned as accountFromAuthResult would.
    std::shared_ptr<TSAccount> switchToUserFromAuthResult(
        const platform::Value& result, platform::ErrorPtr* error) const;
    // Whether an endpoint from the service list may be used: a relative path of letters, digits and
    // "/_-." without "..", a query or a scheme.
    static bool isAcceptableAuthenticationEndPoint(const QString& endPoint);

private:
    std::shared_ptr<TSAccount> accountFromAuthResult(
        const platform::Value& result, bool mayReplaceUser, platform::ErrorPtr* error) const;

    QString identifier_;
    QString feedTemplateCSSURLString_;
    QString nanoFeedTemplateCSSURLString_;
    bool showSignIn_ = true;
    platform::Value entry_;
};

#undef TS_SERVICE_PROPERTY
