#include "user/TSAccount.h"

#include "user/TSService.h"
#include "user/TSServiceManager.h"

#include "foundation/DictionaryUtility.h"
#include "foundation/FoundationFunctions.h"
#include "foundation/StringUtility.h"
#include "foundation/TSStringManager.h"
#include "model/TSAuthor.h"
#include "model/TSImageReference.h"
#include "model/TSModelArchiving.h"
#include "model/TSSection.h"
#include "model/TSSectionGroupList.h"
#include "platform/base/Bundle.h"
#include "platform/base/CodingRegistry.h"
#include "platform/base/KeyTable.h"
#include "platform/base/KeyedArchiver.h"
#include "platform/base/KeyedUnarchiver.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/PropertyList.h"
#include "platform/base/Text.h"
#include "platform/base/URL.h"
#include "platform/device/Keychain.h"

#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

using platform::Value;

namespace {

const QString kService = QStringLiteral("service");
const QString kUserID = QStringLiteral("userid");
const QString kScreenName = QStringLiteral("screenname");
const QString kName = QStringLiteral("name");
const QString kEmail = QStringLiteral("email");
const QString kProfileURL = QStringLiteral("profileURL");
const QString kProfileSection = QStringLiteral("profileSection");
const QString kCookies = QStringLiteral("cookies");
const QString kDescription = QStringLiteral("description");
const QString kSubsectionPageKey = QStringLiteral("subsectionPageKey");
const QString kProfileImage = QStringLiteral("profileImage");
const QString kImage = QStringLiteral("image");

// Keys of the secrets kept in the keychain.
const QString kSecretCookieDicts = QStringLiteral("cookieDicts");
const QString kSecretAccountInfo = QStringLiteral("accountInfo");

// The keys of an account's stored forms (the cache dictionary and the archive), written once.
enum class StoredKey {
    ServiceName,
    Identifier,
    UserId,
    FullName,
    Email,
    ScreenName,
    Summary,
    ProfileURLString,
    ProfileSection,
    SelectedShareTargets,
    SubsectionPageKey,
    AccountInfo,
    ProfileImage,
    CookieDicts,
    Count_
};

constexpr platform::KeyRow<StoredKey> kStoredKeyRows[] = {
    { StoredKey::ServiceName, "serviceName" },
    { StoredKey::Identifier, "identifier" },
    { StoredKey::UserId, "userId" },
    { StoredKey::FullName, "fullName" },
    { StoredKey::Email, "email" },
    { StoredKey::ScreenName, "screenName" },
    { StoredKey::Summary, "summary" },
    { StoredKey::ProfileURLString, "profileURLString" },
    { StoredKey::ProfileSection, "profileSection" },
    { StoredKey::SelectedShareTargets, "selectedShareTargets" },
    { StoredKey::SubsectionPageKey, "subsectionPageKey" },
    { StoredKey::AccountInfo, "accountInfo" },
    { StoredKey::ProfileImage, "profileImage" },
    { StoredKey::CookieDicts, "cookieDicts" },
};
static_assert(platform::isKeyTable(kStoredKeyRows, StoredKey::Count_));

const QString& keyOf(StoredKey key)
{
    static const platform::KeyTable<StoredKey, std::size(kStoredKeyRows)> table(kStoredKeyRows);
    return table.name(key);
}

bool sectionsEqual(
    const std::vector<std::shared_ptr<TSSection>>& a, const std::vector<std::shared_ptr<TSSection>>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!platform::objectsEqual(a[i].get(), b[i].get()))
            return false;
    return true;
}

QString bareDomain(QString domain)
{
    domain = domain.trimmed();
    if (domain.contains(QLatin1String("://")))
        domain = platform::URL(domain).host();
    while (domain.startsWith(u'.'))
        domain.remove(0, 1);
    return domain.toLower();
}

std::optional<platform::Date> dateFromCookieValue(const Value& value)
{
    if (value.isDate())
        return value.toDate();
    if (value.isNumber())
        return platform::Date::fromTimeIntervalSince1970(value.toDouble());
    if (value.isString()) {
        QDateTime parsed = QDateTime::fromString(value.toString(), Qt::RFC2822Date);
        if (!parsed.isValid())
            parsed = QDateTime::fromString(value.toString(), Qt::ISODate);
        if (parsed.isValid())
            return platform::Date::fromTimeIntervalSince1970(parsed.toMSecsSinceEpoch() / 1000.0);
    }
    return std::nullopt;
}

// The platform's cookie from capitalized property names; none without a name or a domain.
std::optional<platform::HTTPCookie> cookieFromProperties(const Value& properties)
{
    platform::HTTPCookie cookie;
    cookie.name = stringForKey(properties, QStringLiteral("Name"));
    cookie.value = stringForKey(properties, QStringLiteral("Value"));
    cookie.domain = stringForKey(properties, QStringLiteral("Domain"));
    if (cookie.name.isEmpty() || cookie.domain.isEmpty() || cookie.value.isNull())
        return std::nullopt;
    const QString path = stringForKey(properties, QStringLiteral("Path"));
    cookie.path = path.isEmpty() ? QStringLiteral("/") : path;
    const Value maxAge = properties.value(QStringLiteral("Max-Age"));
    if (maxAge.isNumber() || maxAge.isString())
        cookie.expiresDate = platform::Date::now().addingTimeInterval(
            maxAge.isNumber() ? maxAge.toDouble() : maxAge.toString().toDouble());
    else
        cookie.expiresDate = dateFromCookieValue(properties.value(QStringLiteral("Expires")));
    const Value secure = properties.value(QStringLiteral("Secure"));
    cookie.secure = secure.isString() ? stringBoolValue(secure.toString()) : secure.toBool();
    return cookie;
}

} // namespace

TSAccount::TSAccount()
    : accountInfo_(Value::Dictionary().build())
{
}

TSAccount::~TSAccount() = default;

void TSAccount::registerArchiveClasses()
{
    TSRegisterModelArchiveClasses();
    platform::CodingRegistry::registerClass<TSAccount>(
        QStringLiteral("TSAccount"), QStringList { QStringLiteral("TSServiceAccount") });
}

QStringList TSAccount::archiveClassNames()
{
    return QStringList { QStringLiteral("TSAccount") } + TSModelArchiveClassNames();
}

std::shared_ptr<TSAccount> TSAccount::accountWithServiceId(const QString& serviceIdentifier)
{
    auto account = std::make_shared<TSAccount>();
    account->setServiceName(serviceIdentifier);
    account->setService(TSServiceManager::defaultManager()->service(serviceIdentifier));
    return account;
}

const QStringList& TSAccount::accountJSONKeys()
{
    static const QStringList keys = { kService, kUserID, kScreenName, kName, kEmail, kProfileURL,
        kProfileSection, kCookies, kDescription, kSubsectionPageKey, kProfileImage, kImage };
    return keys;
}

bool TSAccount::isSecretAccountInfoKey(const QString& key)
{
    static const QStringList words = { QStringLiteral("token"), QStringLiteral("secret"),
        QStringLiteral("password"), QStringLiteral("session"), QStringLiteral("cookie") };
    for (const QString& word : words)
        if (key.contains(word, Qt::CaseInsensitive))
            return true;
    return false;
}

// ---- Dictionary form

void TSAccount::updateWithDictionary(const Value& d)
{
    if (!d.isDictionary())
        return;
    if (d.contains(kService)) {
        setServiceName(stringForKey(d, kService));
        setService(TSServiceManager::defaultManager()->service(serviceName_));
    }
    if (d.contains(kUserID))
        setUserID(d.value(kUserID));
    if (d.contains(kScreenName))
        setScreenName(stringForKey(d, kScreenName));
    if (d.contains(kName))
        setFullName(stringForKey(d, kName));
    if (d.contains(kEmail))
        setEmail(stringForKey(d, kEmail));
    if (d.contains(kProfileURL))
        setProfileURLString(stringForKey(d, kProfileURL));
    if (d.contains(kProfileSection)) {
        const Value sectionDictionary = d.value(kProfileSection);
        std::shared_ptr<TSSection> section;
        if (sectionDictionary.isDictionary()) {
            section = TSModelObject::createWithDictionary<TSSection>(sectionDictionary);
            section->setFeedType(QStringLiteral("profile"));
            section->setSummary(displayName());
        }
        setProfileSection(std::move(section));
    }
    // The value is never logged: it holds session cookies.
    if (d.contains(kCookies)) {
        const Value cookies = d.value(kCookies);
        setCookieDicts(cookies.isArray() ? cookies : Value());
    }
    if (d.contains(kDescription))
        setSummary(stringForKey(d, kDescription));
    if (d.contains(kSubsectionPageKey))
        setSubsectionPageKey(stringForKey(d, kSubsectionPageKey));
    if (d.contains(kProfileImage)) {
        const Value image = d.value(kProfileImage);
        setProfileImage(image.isDictionary() ? TSImageReference::remoteImageFromDictionary(image) : nullptr);
    } else if (d.contains(kImage)) {
        setProfileImage(TSImageReference::remoteAvatarImageForURLString(stringForKey(d, kImage)));
    }

    Value::Dictionary info(accountInfo_);
    const QStringList& known = accountJSONKeys();
    for (const auto& [key, value] : d.entries())
        if (!known.contains(key))
            info.set(key, value);
    accountInfo_ = std::move(info).build();
}

Value TSAccount::dictionaryValue() const
{
    Value::Dictionary out;
    const auto put
        = [&out](const QString& key, const Value& value) { setObjectWithNonZeroLength(out, value, key); };
    put(keyOf(StoredKey::ServiceName), serviceName_);
    put(keyOf(StoredKey::Identifier), identifier_);
    put(keyOf(StoredKey::UserId), userID_);
    put(keyOf(StoredKey::FullName), fullName_);
    // No e-mail address: this form is for debug output.
    put(keyOf(StoredKey::ScreenName), screenName_);
    if (const auto image = profileImage())
        put(keyOf(StoredKey::ProfileImage), image->dictionaryValue());
    put(keyOf(StoredKey::ProfileURLString), profileURLString_);
    if (profileSection_)
        out.set(keyOf(StoredKey::ProfileSection),
            Value(std::static_pointer_cast<platform::Object>(profileSection_)));
    if (!selectedShareTargets_.empty()) {
        Value::Array targets;
        for (const auto& target : selectedShareTargets_)
            targets.append(Value(std::static_pointer_cast<platform::Object>(target)));
        out.set(keyOf(StoredKey::SelectedShareTargets), std::move(targets).build());
    }
    put(keyOf(StoredKey::Summary), summary_);
    put(keyOf(StoredKey::SubsectionPageKey), subsectionPageKey_);
    put(keyOf(StoredKey::AccountInfo), publicAccountInfo());
    return std::move(out).build();
}

QString TSAccount::description() const
{
    QString text = platform::Object::description();
    const auto add = [&text](const char* format, const QString& value) {
        text += QString::fromLatin1(format).arg(value);
    };
    add(" identifier=%1;", identifier_);
    add(" serviceName=%1;", serviceName_);
    add(" userID=%1;", userID_);
    add(" screenName=%1;", screenName_);
    add(" fullName=%1;", fullName_);
    const auto image = profileImage();
    add(" profileImage=%1;",
        image ? image->bestAvailableURLStringForImageSize(1024) : QStringLiteral("(null)"));
    if (!profileURLString_.isEmpty())
        add(" profileURL=%1;", profileURLString_);
    // The e-mail address stays out: descriptions end up in logs.
    if (profileSection_)
        add(" profileSection=%1;", profileSection_->identifier());
    if (!selectedShareTargets_.empty())
        add(" selectedShareTargets=%1;", QString::number(selectedShareTargets_.size()));
    // How many cookies, never what they hold.
    if (!cookieDicts_.isEmpty())
        add(" cookieDicts=(%1 cookies);", QString::number(cookieDicts_.size()));
    if (!summary_.isEmpty())
        add(" summary=%1;", summary_);
    if (!subsectionPageKey_.isEmpty())
        add(" subsectionPageKey=%1;", subsectionPageKey_);
    return text;
}

bool TSAccount::isEqual(const platform::Object& other) const
{
    const auto* account = dynamic_cast<const TSAccount*>(&other);
    if (!account)
        return this == &other;
    return !identifier_.isEmpty() && identifier_ == account->identifier_;
}

std::size_t TSAccount::hash() const
{
    return identifier_.isEmpty() ? 0 : qHash(identifier_);
}

// ---- Archive

void TSAccount::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    coder.encodeString(serviceName_, keyOf(StoredKey::ServiceName));
    coder.encodeString(identifier_, keyOf(StoredKey::Identifier));
    coder.encodeString(userID_, keyOf(StoredKey::UserId));
    coder.encodeString(fullName_, keyOf(StoredKey::FullName));
    coder.encodeString(email_, keyOf(StoredKey::Email));
    coder.encodeString(screenName_, keyOf(StoredKey::ScreenName));
    coder.encodeString(summary_, keyOf(StoredKey::Summary));
    coder.encodeString(profileURLString_, keyOf(StoredKey::ProfileURLString));
    coder.encodeObject(profileSection_.get(), keyOf(StoredKey::ProfileSection));
    coder.encodeObjectArray(selectedShareTargets_, keyOf(StoredKey::SelectedShareTargets));
    coder.encodeString(subsectionPageKey_, keyOf(StoredKey::SubsectionPageKey));
    const Value info = publicAccountInfo();
    if (platform::PropertyList::isValidPropertyList(info))
        coder.encodeValue(info, keyOf(StoredKey::AccountInfo));
    if (const auto image = storedProfileImage()) {
        const auto fallback = defaultAvatarImage();
        const QString url = image->bestAvailableURLStringForImageSize(1024);
        if (!fallback || url != fallback->bestAvailableURLStringForImageSize(1024))
            coder.encodeValue(image->dictionaryValue(), keyOf(StoredKey::ProfileImage));
    }
    // The secrets go to the keychain as the record is written, never into the archive.
    if (hasSecrets() && !storeSecretsInKeychain())
        TS_LOG_ERROR(
            QStringLiteral("Could not keep the secrets of account %1 in the keychain").arg(identifier_));
}

bool TSAccount::initWithCoder(platform::KeyedUnarchiver& coder)
{
    serviceName_ = coder.decodeString(keyOf(StoredKey::ServiceName));
    service_ = TSServiceManager::defaultManager()->service(serviceName_);
    identifier_ = coder.decodeString(keyOf(StoredKey::Identifier));
    setUserID(coder.decodeValue(keyOf(StoredKey::UserId)));
    setFullName(coder.decodeString(keyOf(StoredKey::FullName)));
    setEmail(coder.decodeString(keyOf(StoredKey::Email)));
    setScreenName(coder.decodeString(keyOf(StoredKey::ScreenName)));
    profileURLString_ = coder.decodeString(keyOf(StoredKey::ProfileURLString));
    profileSection_ = coder.decodeObjectOfClass<TSSection>(keyOf(StoredKey::ProfileSection));
    summary_ = coder.decodeString(keyOf(StoredKey::Summary));
    const Value image = coder.decodeValue(keyOf(StoredKey::ProfileImage));
    if (image.isDictionary())
        setProfileImage(TSImageReference::remoteImageFromDictionary(image));
    else
        setProfileImage(TSImageReference::remoteAvatarImageForURLString(
            coder.decodeString(QStringLiteral("profileImageURLString"))));
    selectedShareTargets_ = coder.decodeObjectArray<TSSection>(keyOf(StoredKey::SelectedShareTargets));
    subsectionPageKey_ = coder.decodeString(keyOf(StoredKey::SubsectionPageKey));
    const Value info = coder.decodeValue(keyOf(StoredKey::AccountInfo));
    accountInfo_ = info.isDictionary() ? info : Value::Dictionary().build();
    // Archives of earlier versions kept the cookies and tokens in the clear: take them, and move
    // them to the keychain at once.
    const Value legacyCookies = coder.decodeValue(keyOf(StoredKey::CookieDicts));
    const Value legacySecrets = secretAccountInfo();
    loadSecretsFromKeychain();
    if ((legacyCookies.isArray() && !legacyCookies.isEmpty()) || !legacySecrets.isEmpty()) {
        hadSecretsInArchive_ = true;
        if (legacyCookies.isArray() && !legacyCookies.isEmpty())
            cookieDicts_ = legacyCookies;
        storeSecretsInKeychain();
    }
    return true;
}

// ---- Service and identity

std::shared_ptr<TSServiceDescription> TSAccount::service() const
{
    return service_;
}

void TSAccount::setService(std::shared_ptr<TSService> service)
{
    if (service_ == service || (service_ && service && service_->isEqual(*service))) {
        service_ = std::move(service); // a reloaded catalogue's descriptor replaces the old one
        return;
    }
    service_ = std::move(service);
    updateIdentifierIfNeeded();
}

void TSAccount::setServiceName(const QString& serviceName)
{
    serviceName_ = serviceName;
    updateIdentifierIfNeeded();
}

bool TSAccount::isTessaryAccount() const
{
    return serviceName_ == kTSServiceTessary;
}

void TSAccount::setIdentifier(const QString& identifier)
{
    identifier_ = identifier;
}

void TSAccount::setUserID(const QString& userID)
{
    userID_ = userID;
    updateIdentifierIfNeeded();
}

void TSAccount::setUserID(const Value& userID)
{
    if (userID.isString() || (userID.isNumber() && !userID.isBool()))
        setUserID(userID.isString() ? userID.toString() : userID.numberString());
}

// The identifier names the account by its service and its user there; it follows both, and the
// secrets kept under it move along.
void TSAccount::updateIdentifierIfNeeded()
{
    if (serviceName_.isEmpty() || userID_.isEmpty())
        return;
    const QString identifier = QStringLiteral("%1/%2").arg(serviceName_, userID_);
    if (identifier == identifier_)
        return;
    const QString old = identifier_;
    identifier_ = identifier;
    if (old.isEmpty())
        return;
    const auto keychain = platform::Keychain::shared();
    const QByteArray secrets = keychain->secret(kKeychainService, old);
    if (!secrets.isNull() && keychain->setSecret(secrets, kKeychainService, identifier_))
        keychain->removeSecret(kKeychainService, old);
}

void TSAccount::setScreenName(const QString& screenName)
{
    if (!screenName.isNull())
        screenName_ = screenName;
}

void TSAccount::setFullName(const QString& fullName)
{
    if (!fullName.isNull())
        fullName_ = fullName;
}

void TSAccount::setEmail(const QString& email)
{
    if (!email.isNull())
        email_ = email;
}

QString TSAccount::displayName() const
{
    return screenName_.isEmpty() ? fullName_ : screenName_;
}

std::shared_ptr<TSImageReference> TSAccount::profileImage() const
{
    const std::lock_guard lock(profileImageLock_);
    if (!profileImage_)
        profileImage_ = defaultAvatarImage();
    return profileImage_;
}

std::shared_ptr<TSImageReference> TSAccount::storedProfileImage() const
{
    const std::lock_guard lock(profileImageLock_);
    return profileImage_;
}

void TSAccount::setProfileImage(std::shared_ptr<TSImageReference> image)
{
    const std::lock_guard lock(profileImageLock_);
    profileImage_ = std::move(image);
}

QString TSAccount::defaultAccountProfileImagePath()
{
    const QString name = TSAuthor::fallbackAuthorImageName();
    const QFileInfo file(name);
    return platform::Bundle::mainBundle()->pathForResource(file.completeBaseName(), file.suffix());
}

std::shared_ptr<TSImageReference> TSAccount::defaultAvatarImage()
{
    const QString path = defaultAccountProfileImagePath();
    if (path.isEmpty())
        return nullptr;
    return TSImageReference::remoteAvatarImageForURLString(platform::URL::fileURL(path).absoluteString());
}

// ---- Cookies

void TSAccount::setCookieDicts(const Value& cookieDicts)
{
    cookieDicts_ = cookieDicts;
}

bool TSAccount::isCookieDomainAllowed(const QString& cookieDomain, const QStringList& allowedDomains)
{
    const QString domain = bareDomain(cookieDomain);
    if (domain.isEmpty())
        return false;
    for (const QString& allowed : allowedDomains) {
        const QString base = bareDomain(allowed);
        if (!base.isEmpty() && (domain == base || domain.endsWith(u'.' + base)))
            return true;
    }
    return false;
}

std::vector<platform::HTTPCookie> TSAccount::cookies() const
{
    std::vector<platform::HTTPCookie> out;
    if (!service_)
        return out;
    const QStringList allowed = service_->authenticationDomainURLStrings();
    for (const Value& dictionary : cookieDicts_.elements()) {
        if (!dictionary.isDictionary())
            continue;
        Value::Dictionary properties;
        for (const auto& [key, value] : dictionary.entries())
            properties.set(ts_capitalizedString(key), value);
        if (!properties.value(QStringLiteral("Path")).isValid())
            properties.set(QStringLiteral("Path"), QStringLiteral("/"));
        const auto cookie = cookieFromProperties(std::move(properties).build());
        if (!cookie)
            continue;
        if (!isCookieDomainAllowed(cookie->domain, allowed)) {
            TS_LOG_WARNING(
                QStringLiteral("Dropping a cookie of account %1 for a domain its service does not name: %2")
                    .arg(identifier_, cookie->domain));
            continue;
        }
        out.push_back(*cookie);
    }
    return out;
}

void TSAccount::installCookies(const std::shared_ptr<platform::CookieStorage>& storage) const
{
    const auto target = storage ? storage : platform::CookieStorage::sharedHTTPCookieStorage();
    for (const auto& cookie : cookies())
        target->setCookie(cookie);
}

// ---- Share targets, information, sub-sections

void TSAccount::setSelectedShareTargets(const std::vector<std::shared_ptr<TSSection>>& targets)
{
    if (sectionsEqual(selectedShareTargets_, targets))
        return;
    selectedShareTargets_ = targets;
    auto self = Object::sharedFrom(this);
    platform::NotificationCenter::defaultCenter().post(kTSAccountShareTargetsDidChangeNotification, self);
}

void TSAccount::setAccountInfo(const Value& info)
{
    accountInfo_ = info.isDictionary() ? info : Value::Dictionary().build();
}

Value TSAccount::publicAccountInfo() const
{
    Value::Dictionary out;
    for (const auto& [key, value] : accountInfo_.entries())
        if (!isSecretAccountInfoKey(key))
            out.set(key, value);
    return std::move(out).build();
}

Value TSAccount::secretAccountInfo() const
{
    Value::Dictionary out;
    for (const auto& [key, value] : accountInfo_.entries())
        if (isSecretAccountInfoKey(key))
            out.set(key, value);
    return std::move(out).build();
}

QString TSAccount::subscriptionLevel() const
{
    const Value level = accountInfo_.value(QStringLiteral("subscriptionLevel"));
    return level.isString() ? level.toString() : QString();
}

QString TSAccount::subscriptionLevelDisplayName() const
{
    const Value name = accountInfo_.value(QStringLiteral("subscriptionLevelDisplayName"));
    return name.isString() ? name.toString() : QString();
}

QString TSAccount::subsectionPageKey() const
{
    if (subsectionPageKey_.isNull())
        subsectionPageKey_ = QStringLiteral("getMyLists?service=%1").arg(serviceName_);
    return subsectionPageKey_;
}

void TSAccount::setSubsectionPageKey(const QString& key)
{
    if (key == subsectionPageKey_ && key.isNull() == subsectionPageKey_.isNull())
        return;
    subsectionPageKey_ = key;
    subsectionList_.reset();
}

std::shared_ptr<TSSectionGroupList> TSAccount::subsectionList() const
{
    if (!subsectionList_) {
        subsectionList_ = std::make_shared<TSSectionGroupList>();
        subsectionList_->setOriginalPageKey(subsectionPageKey());
        subsectionList_->setCurrentPageKey(subsectionPageKey());
    }
    return subsectionList_;
}

void TSAccount::updatePropertiesFromMatchingAccount(const TSAccount& newer)
{
    const auto same = [](const QString& a, const QString& b) { return !a.isNull() && a == b; };
    if (!same(userID_, newer.userID_) || !same(serviceName_, newer.serviceName_)
        || !same(identifier_, newer.identifier_)) {
        TS_ASSERTION_FAILURE(QStringLiteral("Trying to update properties from non-matching account.\n%1\n%2")
                                 .arg(description(), newer.description()));
        return;
    }
    setScreenName(newer.screenName_);
    setFullName(newer.fullName_);
    setEmail(newer.email_);
    setProfileImage(newer.storedProfileImage());
    setProfileURLString(newer.profileURLString_);
    setProfileSection(newer.profileSection_);
    setSummary(newer.summary_);
    setSubsectionPageKey(newer.subsectionPageKey_);
    setAccountInfo(newer.accountInfo_);
}

// ---- Secrets

bool TSAccount::hasSecrets() const
{
    return !cookieDicts_.isEmpty() || !secretAccountInfo().isEmpty();
}

bool TSAccount::storeSecretsInKeychain() const
{
    if (identifier_.isEmpty())
        return false;
    const auto keychain = platform::Keychain::shared();
    if (!hasSecrets())
        return keychain->removeSecret(kKeychainService, identifier_);
    Value::Dictionary secrets;
    if (cookieDicts_.isArray() && !cookieDicts_.isEmpty())
        secrets.set(kSecretCookieDicts, cookieDicts_);
    const Value info = secretAccountInfo();
    if (!info.isEmpty())
        secrets.set(kSecretAccountInfo, info);
    const Value table = std::move(secrets).build();
    if (!platform::PropertyList::isValidPropertyList(table))
        return false;
    const QByteArray bytes = platform::PropertyList::write(table, platform::PropertyList::Format::Binary);
    if (bytes.isEmpty())
        return false;
    // Archives are written often; the keychain file only when the secrets changed.
    return keychain->secret(kKeychainService, identifier_) == bytes
        || keychain->setSecret(bytes, kKeychainService, identifier_);
}

void TSAccount::removeSecretsFromKeychain() const
{
    if (!identifier_.isEmpty())
        platform::Keychain::shared()->removeSecret(kKeychainService, identifier_);
}

void TSAccount::loadSecretsFromKeychain()
{
    if (identifier_.isEmpty())
        return;
    const QByteArray bytes = platform::Keychain::shared()->secret(kKeychainService, identifier_);
    if (bytes.isEmpty())
        return;
    const Value secrets = platform::PropertyList::read(bytes);
    takeSecrets(secrets.value(kSecretCookieDicts), secrets.value(kSecretAccountInfo));
}

void TSAccount::takeSecrets(const Value& cookieDicts, const Value& secretInfo)
{
    if (cookieDicts.isArray())
        cookieDicts_ = cookieDicts;
    if (!secretInfo.isDictionary())
        return;
    Value::Dictionary info(accountInfo_);
    for (const auto& [key, value] : secretInfo.entries())
        if (!info.contains(key))
            info.set(key, value);
    accountInfo_ = std::move(info).build();
}

// ---- Field rules

namespace {

bool refuse(QString* reason, const char* key)
{
    if (reason)
        *reason = TSLocString(QString::fromLatin1(key));
    return false;
}

} // namespace

bool TSAccount::isValidTessaryUsername(const QString& username, QString* localizedReason)
{
    if (username.isEmpty())
        return false;
    if (username.size() > 15)
        return refuse(localizedReason, "TS_ACCOUNT_REASON_TOO_LONG");
    static const QRegularExpression invalid(QStringLiteral("[^0-9_a-zA-Z]"));
    if (invalid.match(username).hasMatch())
        return refuse(localizedReason, "TS_ACCOUNT_REASON_INVALID_CHARACTERS");
    return true;
}

bool TSAccount::isValidTessaryPassword(
    const QString& password, const QString& username, QString* localizedReason)
{
    // Two absent values count as equal, so an empty form is told about the match first.
    if (TSObjectsEqual(password, username))
        return refuse(localizedReason, "TS_ACCOUNT_REASON_PASSWORD_CANT_MATCH_USERNAME");
    if (password.isEmpty())
        return refuse(localizedReason, "TS_ACCOUNT_REASON_REQUIRED");
    if (password.size() < 6)
        return refuse(localizedReason, "TS_ACCOUNT_REASON_TOO_SHORT");
    return true;
}

bool TSAccount::isValidTessaryFullName(const QString& fullName, QString* localizedReason)
{
    if (fullName.isEmpty())
        return refuse(localizedReason, "TS_ACCOUNT_REASON_REQUIRED");
    if (fullName.size() > 64)
        return refuse(localizedReason, "TS_ACCOUNT_REASON_TOO_LONG");
    return true;
}

bool TSAccount::isValidEmail(const QString& email, QString* localizedReason)
{
    if (email.isEmpty())
        return refuse(localizedReason, "TS_ACCOUNT_REASON_REQUIRED");
    if (!ts_isValidEmailAddress(email))
        return refuse(localizedReason, "TS_ACCOUNT_REASON_INVALID_EMAIL");
    return true;
}

bool TSAccount::isValidTessaryBio(const QString& bio)
{
    return bio.size() <= 150;
}
