#pragma once

#include "model/TSModelObject.h"
#include "model/TSUserAccount.h"
#include "platform/base/Coding.h"
#include "platform/base/CookieStorage.h"
#include "platform/base/Value.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <mutex>
#include <vector>

class TSSection;
class TSSectionGroupList;
class TSService;

// Posted by an account (as sender) after its chosen share targets changed; no user information.
inline const QString kTSAccountShareTargetsDidChangeNotification
    = QStringLiteral("kTSAccountShareTargetsDidChangeNotification");

// One signed-in account of the user on one service (a social network, a read-later service, or the
// program's own service "tessary"), built from the account dictionary the server sends and kept in
// the user's account archives.
//
// Secrets stay out of every written form: the session cookies the server hands over and the
// token-like keys of the account information ("token", "secret", "password", "session", "cookie" in
// the key's name) are kept in the keychain under the account's identifier, never in the archive, the
// dictionary form or the description. An archive from an older version that still holds them is read
// and the secrets are moved to the keychain (hadSecretsInArchive tells the owner to write it again).
//
// The identifier is "<serviceName>/<userID>" and follows both whenever they change. Main thread.
class TSAccount : public TSModelObject, public TSUserAccount, public platform::Coding {
public:
    TSAccount();
    ~TSAccount() override;

    // The archive names: "TSAccount", which also reads records written as "TSServiceAccount". Also
    // registers the model's records an account archive holds. Safe to call again.
    static void registerArchiveClasses();
    // The names a reader of account archives allows (the account and the records inside it).
    static QStringList archiveClassNames();
    // The keychain service the secrets are kept under, by account identifier.
    static inline const QString kKeychainService = QStringLiteral("TSAccount");

    // A new account of the service, with the catalogue's descriptor.
    static std::shared_ptr<TSAccount> accountWithServiceId(const QString& serviceIdentifier);
    // The twelve keys of the account dictionary the record reads into fields of its own.
    static const QStringList& accountJSONKeys();
    // Whether an account-information key holds a secret.
    static bool isSecretAccountInfoKey(const QString& key);

    // Coding.
    void updateWithDictionary(const platform::Value& dictionary) override;
    // The archive's key names, for debugging: secrets and the e-mail address left out, as are empty
    // values.
    platform::Value dictionaryValue() const override;
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    bool initWithCoder(platform::KeyedUnarchiver& coder) override;

    QString className() const override { return QStringLiteral("TSAccount"); }
    QString description() const override;
    // Same identifier (an absent identifier matches nothing).
    bool isEqual(const platform::Object& other) const override;
    std::size_t hash() const override;

    // The service.
    std::shared_ptr<TSServiceDescription> service() const override;
    std::shared_ptr<TSService> serviceDescriptor() const { return service_; }
    void setService(std::shared_ptr<TSService> service);
    QString serviceName() const override { return serviceName_; }
    void setServiceName(const QString& serviceName);
    bool isTessaryAccount() const;

    // Identity and profile.
    QString identifier() const { return identifier_; }
    void setIdentifier(const QString& identifier);
    QString userID() const override { return userID_; }
    void setUserID(const QString& userID);
    // A number stands for its decimal text; anything else but a string is ignored.
    void setUserID(const platform::Value& userID);
    QString screenName() const override { return screenName_; }
    // Only a string is taken (a null string is not).
    void setScreenName(const QString& screenName);
    QString fullName() const override { return fullName_; }
    void setFullName(const QString& fullName);
    QString email() const { return email_; }
    void setEmail(const QString& email);
    // The screen name when there is one, else the full name.
    QString displayName() const override;
    QString summary() const override { return summary_; }
    void setSummary(const QString& summary) { summary_ = summary; }
    QString profileURLString() const override { return profileURLString_; }
    void setProfileURLString(const QString& url) { profileURLString_ = url; }
    // Never null while a default avatar exists: an account without its own gets that one.
    std::shared_ptr<TSImageReference> profileImage() const override;
    void setProfileImage(std::shared_ptr<TSImageReference> image);
    std::shared_ptr<TSSection> profileSection() const { return profileSection_; }
    void setProfileSection(std::shared_ptr<TSSection> section) { profileSection_ = std::move(section); }

    // Cookies: the server's cookie dictionaries, and the cookies made from them. Only cookies for
    // the domains the account's service names for sign-in are made; the rest are dropped, so an
    // account can never plant cookies for another site. No service, no cookies.
    platform::Value cookieDicts() const { return cookieDicts_; }
    void setCookieDicts(const platform::Value& cookieDicts);
    std::vector<platform::HTTPCookie> cookies() const;
    // Puts cookies() into the store (the web views' store unless given).
    void installCookies(const std::shared_ptr<platform::CookieStorage>& storage = nullptr) const;
    // Whether a cookie's domain lies within one of the named domains (host names, ".host" or URLs).
    static bool isCookieDomainAllowed(const QString& cookieDomain, const QStringList& allowedDomains);

    // The share targets last chosen for posting with this account.
    const std::vector<std::shared_ptr<TSSection>>& selectedShareTargets() const
    {
        return selectedShareTargets_;
    }
    void setSelectedShareTargets(const std::vector<std::shared_ptr<TSSection>>& targets);

    // Every key of the account dictionary outside the known twelve, secrets included (in memory).
    platform::Value accountInfo() const override { return accountInfo_; }
    void setAccountInfo(const platform::Value& info);
    // The same without the secret keys: what may be written down.
    platform::Value publicAccountInfo() const;
    QString subscriptionLevel() const;
    QString subscriptionLevelDisplayName() const;

    // The cached first page of the account's own lists.
    platform::Value listDicts() const { return listDicts_; }
    void setListDicts(const platform::Value& listDicts) { listDicts_ = listDicts; }

    // Sub-sections: the page key ("getMyLists?service=<serviceName>" unless set) and the list, made
    // on first read and dropped when the key changes.
    QString subsectionPageKey() const;
    void setSubsectionPageKey(const QString& key);
    std::shared_ptr<TSSectionGroupList> subsectionList() const override;

    // Takes the profile of a newer copy of the same account (same user id, service and identifier);
    // anything else is refused with an assertion.
    void updatePropertiesFromMatchingAccount(const TSAccount& newer);

    // Secrets. The archive writer stores them in the keychain as it writes the record; a reader loads
    // them back. The user layer removes them when the account is signed out for good.
    bool storeSecretsInKeychain() const;
    void removeSecretsFromKeychain() const;
    // Whether the archive this record was read from still held secrets (now moved to the keychain):
    // the owner should write its archive again so the file no longer holds them.
    bool hadSecretsInArchive() const { return hadSecretsInArchive_; }

    // The default avatar: the shipped profile picture, or none.
    static QString defaultAccountProfileImagePath();
    static std::shared_ptr<TSImageReference> defaultAvatarImage();

    // Field rules of the service's own sign-up and profile screens. The reason, when asked for, is
    // the localized text of a TS_ACCOUNT_REASON_ key, set only when the value is refused.
    static bool isValidTessaryUsername(const QString& username, QString* localizedReason = nullptr);
    static bool isValidTessaryPassword(
        const QString& password, const QString& username, QString* localizedReason = nullptr);
    static bool isValidTessaryFullName(const QString& fullName, QString* localizedReason = nullptr);
    static bool isValidEmail(const QString& email, QString* localizedReason = nullptr);
    static bool isValidTessaryBio(const QString& bio);

private:
    // The image set or read, without filling in the default.
    std::shared_ptr<TSImageReference> storedProfileImage() const;
    void updateIdentifierIfNeeded();
    platform::Value secretAccountInfo() const;
    bool hasSecrets() const;
    void takeSecrets(const platform::Value& cookieDicts, const platform::Value& secretInfo);
    void loadSecretsFromKeychain();

    std::shared_ptr<TSService> service_;
    QString identifier_;
    QString serviceName_;
    QString userID_;
    QString screenName_;
    QString fullName_;
    QString email_;
    QString summary_;
    QString profileURLString_;
    // Read and filled in on the threads that read feeds (the user's likes, shares and comments show
    // it) as well as on the main thread.
    mutable std::mutex profileImageLock_;
    mutable std::shared_ptr<TSImageReference> profileImage_;
    std::shared_ptr<TSSection> profileSection_;
    platform::Value cookieDicts_;
    std::vector<std::shared_ptr<TSSection>> selectedShareTargets_;
    platform::Value accountInfo_;
    platform::Value listDicts_;
    mutable QString subsectionPageKey_;
    mutable std::shared_ptr<TSSectionGroupList> subsectionList_;
    bool hadSecretsInArchive_ = false;
};
