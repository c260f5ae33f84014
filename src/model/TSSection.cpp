/*
 * Keeps the state of one section and moves it between three forms: live object, service dictionary
 * and keyed archive. updateWithDictionary merges a dictionary into the fields and leaves
 * unmodelled keys in sectionInfo_, dictionaryValue writes both back out, and encodeWithCoder and
 * initWithCoder work with an archive whose keys partly differ. Copies of one section are kept in
 * step by notifications, followed either by a shared registry or by the section itself. Identifier
 * changes go through setIdentifier, which takes the section out of the registry and puts it back
 * around the change. While duringInit_ is set, loading posts no unread notification and leaves
 * sharing rights as loaded.
 */
#include "model/TSSection.h"

#include "foundation/DictionaryUtility.h"
#include "foundation/StringUtility.h"
#include "model/TSAuthor.h"
#include "model/TSCurrentUser.h"
#include "model/TSImageReference.h"
#include "model/TSLiveSectionRegistry.h"
#include "model/TSRemoteImage.h"
#include "model/TSSectionGroupList.h"
#include "model/TSSectionLink.h"
#include "model/TSSectionManaging.h"
#include "model/TSServiceCatalogue.h"
#include "model/TSServiceDescription.h"
#include "model/TSUserAccount.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/KeyedArchiver.h"
#include "platform/base/KeyedUnarchiver.h"
#include "platform/base/Logger.h"
#include "platform/base/Notification.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/PropertyList.h"
#include "platform/base/UserDefaults.h"

#include <QtCore/QSet>

#include <algorithm>
#include <functional>

using platform::Value;

namespace {

// Names the identifier both in service dictionaries and in the update notification, so sender and
// receiver have to agree on this one key.
const QString kRemoteid = QStringLiteral("remoteid");
const QString kSectionDict = QStringLiteral("sectionDict");
const QString kOldIdentifier = QStringLiteral("oldIdentifier");
const QString kNewIdentifier = QStringLiteral("newIdentifier");
const QString kUnreadCounts = QStringLiteral("unreadCountsForSectionIdentifiers");
const QString kTessaryService = QStringLiteral("tessary");

// The leading decimal integer of a text, as identifiers are compared with the user's number; 0 when
// there is none.
std::int64_t integerValue(const QString& text)
{
    // Takes an optional sign and the digits after it and ignores the rest: " 42abc" gives 42,
    // while "abc", a lone "+" and a number too large for 64 bits give 0.
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed[end] == u'-' || trimmed[end] == u'+'))
        ++end;
    // QChar::isDigit also accepts decimal digits of other scripts, so the limit of 128 keeps the
    // scan to ASCII digits.
    while (end < trimmed.size() && trimmed[end].isDigit() && trimmed[end].unicode() < 128)
        ++end;
    bool ok = false;
    const std::int64_t value = trimmed.left(end).toLongLong(&ok);
    return ok ? value : 0;
}

// Whether an author identifier names the signed-in user. Nobody signed in (0) and an author without
// a numeric identifier (also 0) never match each other.
bool isCurrentUserIdentifier(const QString& authorIdentifier)
{
    // The user number is widened to 64 bits before comparing, so a large unsigned value does not
    // turn negative. For user 42 the author identifier "42" matches; with nobody signed in, "0"
    // does not.
    const auto user = TSCurrentUser::current();
    const std::uint32_t userId = user ? user->userId() : 0;
    const std::int64_t author = integerValue(authorIdentifier);
    return userId != 0 && author != 0 && author == static_cast<std::int64_t>(userId);
}

// QString's own comparison treats a null string and an empty one as equal. Here they differ, so a
// change from null to empty counts as a change, while two nulls are equal.
bool stringsEqual(const QString& a, const QString& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

// A value worth writing: a non-empty string, array or dictionary.
bool hasLength(const Value& value)
{
    // Numbers and booleans give false, so the writers that filter through this test have to store
    // counters and flags by separate calls.
    return (value.isString() && !value.toString().isEmpty())
        || ((value.isArray() || value.isDictionary()) && !value.isEmpty());
}

// The entries of a dictionary that an archive can hold (JSON null cannot be archived).
Value archivableDictionary(const Value::Dictionary& dictionary)
{
    // An entry that fails the test is dropped whole and the others survive. The archive writer
    // tests a dictionary as a unit, so filtering first keeps one bad entry from costing the whole
    // of it.
    Value::Dictionary out;
    for (const auto& [key, value] : dictionary.entries())
        if (platform::PropertyList::isValidPropertyList(value))
            out.set(key, value);
    return std::move(out).build();
}

// The key list as a set, built on first use and then shared, so that sorting a dictionary's
// entries does not scan the list once per key.
const QSet<QString>& sectionKeySet()
{
    static const QSet<QString> keys = [] {
        QSet<QString> set;
        for (const QString& key : TSSection::sectionJSONKeys())
            set.insert(key);
        return set;
    }();
    return keys;
}

} // namespace

// The choice is made while the section is being built, so whether it observes for itself depends
// on a registry being in place by then.
TSSection::TSSection()
{
    // Without a registry to pass the notifications on, every live copy follows them itself.
    if (!TSLiveSectionRegistry::shared())
        observeSectionNotifications();
}

TSSection::~TSSection() = default;

// The handlers are taken by value and moved into the notification center. The tokens come back in
// the order of registration and belong to the caller.
std::vector<platform::ObservationToken> TSObserveSectionNotifications(TSSectionNotificationHandlers handlers)
{
    auto& center = platform::NotificationCenter::defaultCenter();
    std::vector<platform::ObservationToken> tokens;
    tokens.push_back(center.addObserver(
        kTSSectionIdentifierDidChangeNotification, {}, std::move(handlers.identifierDidChange)));
    tokens.push_back(
        center.addObserver(kTSSectionShouldUpdateNotification, {}, std::move(handlers.shouldUpdate)));
    tokens.push_back(center.addObserver(
        kTSSectionUnreadCountsDidChangeNotification, {}, std::move(handlers.unreadCountsDidChange)));
    tokens.push_back(center.addObserver(
        kMagazineContributorWasRemovedNotification, {}, std::move(handlers.contributorWasRemoved)));
    return tokens;
}

// The lambdas fill the handler structure by position, so their order has to follow its fields:
// identifier, update, unread counts, contributor. They capture a bare this, so the registrations,
// whose tokens are held in observations_, must not outlive the section.
void TSSection::observeSectionNotifications()
{
    observations_ = TSObserveSectionNotifications({
        [this](const platform::Notification& n) { sectionIdentifierDidChange(n); },
        [this](const platform::Notification& n) { sectionShouldUpdate(n); },
        [this](const platform::Notification& n) { allSectionUnreadCountsDidUpdate(n); },
        [this](const platform::Notification& n) { magazineContributorWasRemoved(n); },
    });
}

// Yields null rather than throwing when no shared_ptr owns the section, which is also the case
// inside its constructor. Callers that need an owner have to check the result.
std::shared_ptr<TSSection> TSSection::selfPointer()
{
    return std::static_pointer_cast<TSSection>(weak_from_this().lock());
}

// Factories

std::shared_ptr<TSSection> TSSection::sectionWithIdentifier(const QString& identifier)
{
    // The section is owned by a shared_ptr before it gets its identifier; otherwise selfPointer
    // would be null and setIdentifier would skip the registry.
    auto section = std::make_shared<TSSection>();
    section->setIdentifier(identifier);
    return section;
}

std::shared_ptr<TSSection> TSSection::sectionWithIdentifier(const QString& identifier, const QString& name)
{
    auto section = sectionWithIdentifier(identifier);
    section->setDisplayName(name);
    return section;
}

std::shared_ptr<TSSection> TSSection::sectionForService(const std::shared_ptr<TSServiceDescription>& service)
{
    // A missing service gives a blank section, not a null pointer. The service identifier becomes
    // both identity and service name, which lets shouldFetchFeed look the section up in the
    // service catalogue.
    auto section = std::make_shared<TSSection>();
    if (!service)
        return section;
    section->setIdentifier(service->identifier());
    section->serviceName_ = service->identifier();
    section->displayName_ = service->displayName();
    section->rowDisplayName_ = service->displayName();
    section->sectionImage_ = service->serviceIconForSize(48);
    return section;
}

std::shared_ptr<TSSection> TSSection::sectionForAccount(const std::shared_ptr<TSUserAccount>& account)
{
    // Identity is the service name alone, so sections made for two accounts on the same service
    // compare equal. A missing account gives a blank section.
    auto section = std::make_shared<TSSection>();
    if (!account)
        return section;
    section->setIdentifier(account->serviceName());
    section->serviceName_ = account->serviceName();
    const auto service = account->service();
    // An account whose service description cannot be found still gets a title, made from the
    // capitalized service name.
    section->displayName_ = service ? service->displayName() : ts_capitalizedString(account->serviceName());
    section->sectionImage_ = account->profileImage();
    section->summary_ = account->displayName();
    // The setter also makes this section the parent of the account's list, which a plain
    // assignment to the field would not do.
    section->setSubSectionList(account->subsectionList());
    section->feedType_ = QStringLiteral("profile");
    // Empty parts are left out so that no stray separators appear: service "tessary", no full name
    // and screen name "ann" give "tessary, ann".
    QStringList keywords;
    for (const QString& part : { account->serviceName(), account->fullName(), account->screenName() })
        if (!part.isEmpty())
            keywords.append(part);
    section->sectionInfo_.set(QStringLiteral("keywords"), keywords.join(QStringLiteral(", ")));
    section->unreadFeedIdentifier_ = stringForKey(account->accountInfo(), QStringLiteral("unreadRemoteid"));
    return section;
}

std::shared_ptr<TSSection> TSSection::sectionForEmailAddress(const QString& address)
{
    auto section = std::make_shared<TSSection>();
    section->displayName_ = address;
    section->summary_ = address;
    section->feedType_ = QStringLiteral("profile");
    // The prefix sets the address apart from identifiers of other kinds, and the same address
    // gives the same identifier each time, so repeated sections for it compare equal.
    section->setIdentifier(syntheticSectionIdentifierForEmailAddress(address));
    section->sectionInfo_.set(QStringLiteral("keywords"), address);
    return section;
}

std::vector<std::shared_ptr<TSSection>> TSSection::sectionsForAddressBookRecord(
    const std::shared_ptr<const platform::Contact>& record)
{
    // Makes one section for each non-empty address, in the record's order. A null record gives an
    // empty list, and so does a record that is not a person, after an assertion report.
    std::vector<std::shared_ptr<TSSection>> sections;
    if (!record)
        return sections;
    if (!record->isPerson) {
        TS_ASSERTION_FAILURE(
            QStringLiteral("Trying to generate section from ABRecordRef that isn't a person"));
        return sections;
    }
    // Joining just the non-empty parts avoids leading or trailing spaces: with a first name "Ann"
    // and no last name the result is "Ann". With neither, the address becomes the title below.
    QStringList nameParts;
    for (const QString& part : { record->firstName, record->lastName })
        if (!part.isEmpty())
            nameParts << part;
    const QString name = nameParts.join(QLatin1Char(' '));
    // One image is made for the record and shared by its sections. It is not requested at all when
    // the record has no addresses.
    std::shared_ptr<TSRemoteImage> image;
    if (!record->emailAddresses.isEmpty())
        image = TSRemoteImage::remoteImageForAddressBookRecord(record);
    for (const QString& address : record->emailAddresses) {
        if (address.isEmpty())
            continue;
        auto section = std::make_shared<TSSection>();
        section->summary_ = address;
        section->sectionInfo_.set(QStringLiteral("keywords"), address);
        section->displayName_ = name.isEmpty() ? address : name;
        section->setIdentifier(syntheticSectionIdentifierForEmailAddress(address));
        section->sectionImage_ = image;
        section->feedType_ = QStringLiteral("profile");
        // Unlike sectionForEmailAddress, this turns feed fetching off for the section.
        section->feedFetchingDisabled_ = true;
        sections.push_back(std::move(section));
    }
    return sections;
}

QString TSSection::syntheticSectionIdentifierForEmailAddressPrefix()
{
    // Evaluates to "synthetic/email/" once and is then reused. It is exposed separately from the
    // full identifier so that such identifiers can be recognized by their beginning.
    static const QString prefix
        = QStringLiteral("%1/%2/").arg(QStringLiteral("synthetic"), QStringLiteral("email"));
    return prefix;
}

QString TSSection::syntheticSectionIdentifierForEmailAddress(const QString& address)
{
    return syntheticSectionIdentifierForEmailAddressPrefix() + address;
}

QString TSSection::sectionIdentifierForTessaryUserIdentifier(const QString& userIdentifier)
{
    // The "%2F" is a percent-encoded slash and stays encoded in the identifier: user "42" gives
    // "tessary/user%2F42". The parts are concatenated because QString::arg would read "%2" as a
    // placeholder.
    return QStringLiteral("tessary/user%2F") + userIdentifier;
}

// Identity

void TSSection::setIdentifier(const Value& identifier)
{
    // Accepts an identifier as it arrives in a dictionary; one sent as a number is stored as its
    // text, so both kinds end in the same string setter.
    if (identifier.isString())
        setIdentifier(identifier.toString());
    else
        setIdentifier(identifier.numberString());
}

void TSSection::setIdentifier(const QString& identifier)
{
    // An unchanged identifier leaves the registry entry and the cached canonical form alone. Null
    // and empty count as different here.
    if (stringsEqual(identifier, identifier_))
        return;
    const auto registry = TSLiveSectionRegistry::shared();
    const auto self = selfPointer();
    // The registry still finds the section under its old identifier.
    if (registry && self)
        registry->tryRemoveSection(self);
    // The change has to fall between removal and re-adding, since a registry entry made under the
    // old identifier could not be found under the new one. A section with no shared owner or no
    // registry just changes its field.
    identifier_ = identifier;
    // Null marks the cached form as stale, and canonicalIdentifier computes it again on the next
    // request.
    internalCachedCanonicalIdentifier_ = QString();
    // This reports the problem but lets the empty identifier stand. The test still works after the
    // change because isEqual first compares addresses, so a section held in the user's contents is
    // recognized as itself.
    if (identifier_.isEmpty() && isTableOfContentsSection())
        TS_ASSERTION_FAILURE(
            QStringLiteral("User TOC section identifier transformed to be 0-length\n\n%1\n\n%2")
                .arg(description(), platform::Logger::callStack()));
    if (registry && self)
        registry->tryAddSection(self);
}

QString TSSection::canonicalIdentifier() const
{
    // Computed on demand and kept until setIdentifier clears it. A null identifier leaves the
    // cache null, so that case is worked out again at each call.
    if (internalCachedCanonicalIdentifier_.isNull())
        internalCachedCanonicalIdentifier_ = canonicalIdentifierForIdentifier(identifier_);
    return internalCachedCanonicalIdentifier_;
}

QString TSSection::canonicalIdentifierForIdentifier(const QString& identifier)
{
    // Strips one leading "auth/", matching case: "auth/news" becomes "news", "news" stays as it
    // is, and "auth/auth/news" becomes "auth/news".
    static const QString prefix = QStringLiteral("auth/");
    if (identifier.startsWith(prefix))
        return identifier.mid(prefix.size());
    return identifier;
}

bool TSSection::isEqual(const platform::Object& other) const
{
    // Identifiers decide when both sections have one, and page keys only when neither has. The raw
    // identifiers are compared, so "auth/news" and "news" are unequal here although an update sent
    // to one form reaches the other.
    if (this == &other)
        return true;
    const auto* section = dynamic_cast<const TSSection*>(&other);
    if (!section)
        return false;
    if (!identifier_.isNull() && !section->identifier_.isNull())
        return identifier_ == section->identifier_;
    // With an identifier on just one side the sections differ, whatever their page keys say.
    if (!identifier_.isNull() || !section->identifier_.isNull())
        return false;
    const QString key = subSectionList_ ? subSectionList_->originalPageKey() : QString();
    const QString otherKey
        = section->subSectionList_ ? section->subSectionList_->originalPageKey() : QString();
    // Two distinct sections with neither identifier nor page key are unequal, so blank sections do
    // not merge into one.
    return !key.isNull() && !otherKey.isNull() && key == otherKey;
}

std::size_t TSSection::hash() const
{
    // Follows the branches of isEqual so that equal sections get equal hashes. The hash changes
    // with the identifier, so a section must leave a hash container before it is renamed. Sections
    // without any key share 0, which costs collisions but not correctness.
    if (!identifier_.isNull())
        return std::hash<QString>()(identifier_);
    const QString key = subSectionList_ ? subSectionList_->originalPageKey() : QString();
    return key.isNull() ? 0 : std::hash<QString>()(key);
}

bool TSSection::isTableOfContentsSection() const
{
    const auto user = TSCurrentUser::current();
    if (!user)
        return false;
    // The match is by isEqual, so another copy with the same identifier counts as well as the very
    // object in the list. Null entries are passed over, and without a signed-in user the answer is
    // false.
    const auto sections = user->tocSectionsWithCoverStories();
    return std::any_of(sections.begin(), sections.end(),
        [this](const std::shared_ptr<TSSection>& section) { return section && section->isEqual(*this); });
}

QString TSSection::description() const
{
    const auto yesNo = [](bool b) { return b ? QStringLiteral("YES") : QStringLiteral("NO"); };
    // Each piece is formatted by itself and then appended, so a percent sign in a title cannot be
    // taken for a placeholder of a later field. The first fields are printed even when empty, the
    // later ones only when set.
    QString text = platform::Object::description();
    text += QStringLiteral(" displayName=%1").arg(displayName_);
    text += QStringLiteral(" identifier=%1").arg(identifier_);
    text += QStringLiteral(" serviceName=%1").arg(serviceName_);
    text += QStringLiteral(" summary=%1").arg(summary_);
    text += QStringLiteral(" image=%1")
                .arg(sectionImage_ ? sectionImage_->description() : QStringLiteral("(null)"));
    text += QStringLiteral(" private=%1").arg(yesNo(isPrivate_));
    text += QStringLiteral(" canNudge=%1").arg(yesNo(canNudge_));
    text += QStringLiteral(" magazineCanChangeVisibility=%1").arg(yesNo(magazineCanChangeVisibility_));
    const auto add = [&](const char* label, const QString& value) {
        if (!value.isEmpty())
            text += QStringLiteral(" %1=%2").arg(QLatin1String(label), value);
    };
    add("adCampaignTarget", adCampaignTarget_);
    add("cartURLString", cartURLString_);
    add("unreadFeedIdentifier", unreadFeedIdentifier_);
    if (unreadCount_ >= 1)
        text += QStringLiteral(" unreadCount=%1").arg(unreadCount_);
    if (feedFetchingDisabled_)
        text += QStringLiteral(" feedFetchingDisabled=YES");
    if (enumerated_)
        text += QStringLiteral(" enumerated=YES");
    add("magazineTarget", magazineTarget_);
    add("feedType", feedType_);
    // Reads the field rather than calling author(), so that describing a section does not create
    // an author for it.
    if (author_ && !author_->identifier().isEmpty())
        text += QStringLiteral(" author=%1").arg(author_->description());
    add("magazineVisibility", magazineVisibility_);
    return text;
}

QString TSSection::condensedDescription() const
{
    return platform::Object::description() + QStringLiteral(" displayName=%1").arg(displayName_);
}

// Derived state

std::shared_ptr<TSAuthor> TSSection::author() const
{
    // Creates a blank author on first request and keeps it, so callers can use the result without
    // a null check and their edits to it persist. The method is const but may fill author_.
    if (!author_)
        author_ = std::make_shared<TSAuthor>();
    return author_;
}

void TSSection::setSubSectionList(std::shared_ptr<TSSectionGroupList> list)
{
    // A list equal to the present one is discarded and the old object stays, along with its parent
    // link, so references to the old list remain current.
    if (list == subSectionList_ || (list && subSectionList_ && list->isEqual(*subSectionList_)))
        return;
    // The old list is detached before it is replaced; otherwise it would go on naming a parent
    // that no longer holds it.
    if (subSectionList_)
        subSectionList_->setParentSection(nullptr);
    subSectionList_ = std::move(list);
    // The parent comes from selfPointer, so it is null when no shared_ptr owns the section at this
    // moment.
    if (subSectionList_)
        subSectionList_->setParentSection(selfPointer());
}

QStringList TSSection::allFeedIdentifiers() const
{
    // The section's own identifier comes first, followed by the separate unread feed if there is
    // one. The tests are for null, so an empty but non-null string is included.
    QStringList identifiers;
    if (!identifier_.isNull())
        identifiers.append(identifier_);
    if (!unreadFeedIdentifier_.isNull())
        identifiers.append(unreadFeedIdentifier_);
    return identifiers;
}

QString TSSection::groupIdentifier() const
{
    // The group has no field of its own and is read from the unmodelled entries, where it may be
    // text or a number; both come out as text.
    const Value value = sectionInfo_.value(QStringLiteral("groupid"));
    return value.isString() ? value.toString() : value.numberString();
}

bool TSSection::isUserMagazine() const
{
    // With nobody signed in, or an author without a numeric identifier, no magazine counts as the
    // user's own.
    return isMagazine() && isCurrentUserIdentifier(author()->identifier());
}

bool TSSection::isTessaryProfile() const
{
    return isProfile() && serviceName_ == kTessaryService;
}

bool TSSection::isTessaryProfileFollowedByCurrentUser() const
{
    return isTessaryProfile() && author()->isFollowedByCurrentUser();
}

bool TSSection::shouldFollowOnServer() const
{
    // The DebugEnableExplicitFollow preference gates the result: while it is off the answer is
    // false even for a profile.
    return platform::UserDefaults::standard()->boolForKey(QStringLiteral("DebugEnableExplicitFollow"))
        && isTessaryProfile();
}

bool TSSection::canMarkInappropriate() const
{
    // When nobody is signed in isUserMagazine is false, so a magazine then qualifies as long as it
    // has an identifier.
    return isMagazine() && !isUserMagazine() && !identifier_.isEmpty();
}

bool TSSection::shouldFetchFeed() const
{
    // The placeholder section is ruled out first, by identifier, so a separate copy of it is ruled
    // out too. Without a manager or a placeholder the test is skipped.
    if (const auto manager = TSSectionManaging::shared())
        if (const auto placeholder = manager->socialPlaceholderSection())
            if (stringsEqual(placeholder->identifier(), identifier_))
                return false;
    const auto catalogue = TSServiceCatalogue::shared();
    // When the identifier names a catalogued service, the feed depends on the signed-in user
    // having an account of that name. An identifier the catalogue does not know is fetched without
    // this condition.
    if (catalogue && catalogue->serviceWithId(identifier_)) {
        const auto user = TSCurrentUser::current();
        return user && user->accountWithName(identifier_);
    }
    return true;
}

void TSSection::setMagazineVisibility(const QString& visibility)
{
    if (stringsEqual(visibility, magazineVisibility_))
        return;
    magazineVisibility_ = visibility;
    // During loading the stored sharing right must stand, so the visibility is recorded without
    // touching canShare_.
    if (duringInit_)
        return;
    // A visibility other than "public" or "private" leaves the sharing right as it was.
    if (visibility == QStringLiteral("public"))
        canShare_ = true;
    else if (visibility == QStringLiteral("private"))
        canShare_ = false;
}

namespace {

// The brick's URL under the key, or its high-resolution twin on a dense screen.
QString brickURL(const Value& brick, const QString& key, const QString& hiResKey)
{
    // The high-resolution address is a preference and not a requirement: at scale 2 it is used if
    // it is a non-empty string, otherwise the ordinary one is. At scale 1 it is not looked at.
    QString url = stringForKey(brick, key);
    if (platform::DeviceInfo::current()->screenScale() > 1.5f) {
        const Value hiRes = brick.value(hiResKey);
        if (hiRes.isString() && !hiRes.toString().isEmpty())
            url = hiRes.toString();
    }
    return url;
}

} // namespace

std::shared_ptr<TSImageReference> TSSection::brickSectionImage()
{
    if (!brickDictionary_.isValid() || brickDictionary_.isNull())
        return nullptr;
    // The address is worked out at each call because updateWithDictionary can replace the brick
    // and the screen scale is read anew.
    const QString url
        = brickURL(brickDictionary_, QStringLiteral("imageURL"), QStringLiteral("hiResImageURL"));
    if (!brickSectionImage_ && !url.isEmpty()) {
        brickSectionImage_ = TSImageReference::remoteImageWithCacheHint(QStringLiteral("brick"));
        if (brickSectionImage_)
            brickSectionImage_->setLargeURLString(url);
    }
    // When the address has changed the existing image object is redirected, so holders of the
    // earlier result see the new address.
    if (brickSectionImage_ && !stringsEqual(brickSectionImage_->largeURLString(), url))
        brickSectionImage_->setLargeURLString(url);
    return brickSectionImage_;
}

std::shared_ptr<TSImageReference> TSSection::brickOverlayImage()
{
    if (!brickDictionary_.isValid() || brickDictionary_.isNull())
        return nullptr;
    const QString url = brickURL(
        brickDictionary_, QStringLiteral("overlayImageURL"), QStringLiteral("hiResOverlayImageURL"));
    // With no overlay yet the current address is null, so a non-empty address counts as a change
    // and creates the image below.
    const QString current = brickOverlayImage_ ? brickOverlayImage_->largeURLString() : QString();
    if (!stringsEqual(current, url)) {
        if (!url.isEmpty()) {
            if (!brickOverlayImage_)
                brickOverlayImage_ = TSImageReference::remoteImageWithCacheHint(QStringLiteral("brick"));
            if (brickOverlayImage_)
                brickOverlayImage_->setLargeURLString(url);
        } else {
            // A brick that no longer has an overlay address loses its overlay image, and the
            // method then returns null.
            brickOverlayImage_.reset();
        }
    }
    return brickOverlayImage_;
}

std::shared_ptr<TSImageReference> TSSection::tileImage()
{
    // An image once made is returned by later calls. If the dictionary yields none, the field
    // stays null and the next call tries again, so a tile image that arrives in a later update is
    // still picked up.
    if (!tileImage_)
        tileImage_
            = TSImageReference::remoteImageFromDictionary(sectionInfo_.value(QStringLiteral("tileImage")));
    return tileImage_;
}

// Unread count and notifications

void TSSection::setUnreadCount(std::int32_t count, bool shouldPostNotification)
{
    // An unchanged count posts nothing, so repeated deliveries of the same counts do not wake
    // observers.
    if (count == unreadCount_)
        return;
    // The count is stored before the notification goes out, so an observer that reads the section
    // sees the new value.
    unreadCount_ = count;
    if (!shouldPostNotification)
        return;
    auto& center = platform::NotificationCenter::defaultCenter();
    // The sender is the owning pointer where there is one; an unowned section is identified by its
    // address alone.
    if (auto self = selfPointer())
        center.post(kTSSectionUnreadCountDidChangeNotification, self);
    else
        center.post(kTSSectionUnreadCountDidChangeNotification, platform::SenderIdentity(this));
}

void TSSection::setUnreadCount(std::int32_t count)
{
    // Counts set while a section is being loaded are its starting state, not a change, so they are
    // stored without a notification.
    setUnreadCount(count, !duringInit_);
}

void TSSection::updateAllInstancesOfSectionWithIdentifier(const QString& identifier, const Value& dictionary)
{
    // Reaches the live copies by posting one notification; each receiver compares identifiers in
    // sectionShouldUpdate. An empty identifier or dictionary is reported and nothing is posted.
    if (identifier.isEmpty()) {
        TS_ASSERTION_FAILURE(QStringLiteral(
            "Missing sectionIdentifer when trying to update all instances of the section with dict=%1")
                                 .arg(dictionary.debugDescription()));
        return;
    }
    if (!dictionary.isDictionary() || dictionary.isEmpty()) {
        TS_ASSERTION_FAILURE(QStringLiteral(
            "Empty dictionary when trying to update all instances of the section with identifier=%1")
                                 .arg(identifier));
        return;
    }
    Value::Dictionary copy(dictionary);
    // The identifier argument replaces any remoteid in the dictionary, because receivers decide by
    // this entry whether the update is meant for them.
    copy.set(kRemoteid, identifier);
    platform::NotificationCenter::defaultCenter().post(kTSSectionShouldUpdateNotification,
        platform::SenderIdentity(), Value::Dictionary { { kSectionDict, std::move(copy).build() } }.build());
}

void TSSection::sectionIdentifierDidChange(const platform::Notification& notification)
{
    const Value info = notification.userInfo();
    const QString oldIdentifier = stringForKey(info, kOldIdentifier);
    const QString newIdentifier = stringForKey(info, kNewIdentifier);
    // Without this check a notification lacking the old identifier would match sections that have
    // none, since QString treats null and empty as equal, and they would be renamed.
    if (oldIdentifier.isNull())
        return;
    // The setter moves the registry entry along with the name. The unread feed is considered only
    // when the section's own identifier did not match, and it needs no registry step.
    if (identifier_ == oldIdentifier)
        setIdentifier(newIdentifier);
    else if (unreadFeedIdentifier_ == oldIdentifier)
        unreadFeedIdentifier_ = newIdentifier;
}

void TSSection::sectionShouldUpdate(const platform::Notification& notification)
{
    const Value dictionary = safeObjectForKey(notification.userInfo(), kSectionDict, Value::Type::Dictionary);
    if (!dictionary.isValid())
        return;
    const QString remoteIdentifier = stringForKey(dictionary, kRemoteid);
    if (remoteIdentifier.isNull())
        return;
    // Canonical forms are compared, so an update for "auth/news" reaches a section called "news".
    // The update then also gives the section the "auth/news" form, through readRemoteIdentifier.
    if (canonicalIdentifier() == canonicalIdentifierForIdentifier(remoteIdentifier))
        updateWithDictionary(dictionary);
}

void TSSection::allSectionUnreadCountsDidUpdate(const platform::Notification& notification)
{
    const Value counts = safeObjectForKey(notification.userInfo(), kUnreadCounts, Value::Type::Dictionary);
    // A section the counts do not mention keeps its present count instead of being reset. The
    // lookup uses the raw identifier, not the canonical form.
    if (identifier_.isNull() || !safeObjectForKey(counts, identifier_).isValid())
        return;
    setUnreadCount(integerForKey(counts, identifier_));
}

void TSSection::magazineContributorWasRemoved(const platform::Notification& notification)
{
    const Value info = notification.userInfo();
    const auto magazine = info.value(QStringLiteral("magazine")).objectAs<TSSection>();
    const auto contributor = info.value(QStringLiteral("contributor")).objectAs<TSSectionLink>();
    // Matching by isEqual means that each live copy of the magazine that receives the notification
    // removes the contributor from its own list.
    if (magazine && magazine->isEqual(*this))
        removeMagazineContributor(contributor);
}

void TSSection::removeMagazineContributor(const std::shared_ptr<TSSectionLink>& contributor)
{
    if (!contributor)
        return;
    // Links equal to the contributor are dropped, duplicates included, while the order of the rest
    // is kept. Null entries stay because there is nothing to compare.
    std::vector<std::shared_ptr<TSSectionLink>> remaining;
    for (const auto& link : magazineContributors_)
        if (!link || !link->isEqual(*contributor))
            remaining.push_back(link);
    magazineContributors_ = std::move(remaining);
    // When the person removed is the signed-in user, the magazine also stops having a target for
    // them. The null string is then left out of the dictionary and the archive.
    if (isCurrentUserIdentifier(contributor->author()->identifier()))
        magazineTarget_ = QString();
}

// The three forms

const QStringList& TSSection::sectionJSONKeys()
{
    // These keys are kept out of sectionInfo_ by updateWithDictionary. A newly modelled key
    // belongs here too; otherwise its raw value also stays in sectionInfo_, where dictionaryValue
    // can write it over the field.
    static const QStringList keys = [] {
        QStringList list
            = { QStringLiteral("remoteid"), QStringLiteral("campaignTarget"), QStringLiteral("sectionTitle"),
                  QStringLiteral("title"), QStringLiteral("titleSuffix"), QStringLiteral("description"),
                  QStringLiteral("ecommerceCheckoutURL"), QStringLiteral("image"), QStringLiteral("private"),
                  QStringLiteral("service"), QStringLiteral("author"), QStringLiteral("unreadRemoteid"),
                  QStringLiteral("unreadCount"), QStringLiteral("feedFetchingDisabled"),
                  QStringLiteral("enumerated"), QStringLiteral("partnerId"), QStringLiteral("magazineTarget"),
                  QStringLiteral("magazineIsDefault"), QStringLiteral("magazineCoverItemId"),
                  QStringLiteral("feedType"), QStringLiteral("canAddToTessary"), QStringLiteral("sponsored"),
                  QStringLiteral("sponsoredCampaign"), QStringLiteral("magazineMetricStrings"),
                  QStringLiteral("magazineCanChangeVisibility"), QStringLiteral("magazineVisibility"),
                  QStringLiteral("magazineCategory"), QStringLiteral("magazineContributors"),
                  QStringLiteral("franchiseMagazines"), QStringLiteral("nudge"), QStringLiteral("canShare"),
                  QStringLiteral("requireAccount"), QStringLiteral("excludeAccount"), QStringLiteral("brick"),
                  QStringLiteral("socialId"), QStringLiteral("imageURL"), QStringLiteral("pageKey"),
                  QStringLiteral("items"), QStringLiteral("results"), QStringLiteral("sections"),
                  QStringLiteral("notTimeOrdered"), QStringLiteral("generateCover"),
                  QStringLiteral("coverFetchRate") };
        // Author keys are included because an author may lie flat in the section's dictionary,
        // beside the section's own entries.
        list.append(TSAuthor::authorJSONKeys());
        return list;
    }();
    return keys;
}

QString TSSection::displayNameFromDictionary(const Value& dictionary)
{
    // A non-empty sectionTitle wins and title is the fallback: "World" and "News" display as
    // "World", while an empty sectionTitle with title "News" displays as "News". The row title is
    // taken from title in both cases.
    const Value sectionTitle = dictionary.value(QStringLiteral("sectionTitle"));
    if (sectionTitle.isString() && !sectionTitle.toString().isEmpty())
        return sectionTitle.toString();
    return stringForKey(dictionary, QStringLiteral("title"));
}

QString TSSection::rowDisplayNameFromDictionary(const Value& dictionary)
{
    return stringForKey(dictionary, QStringLiteral("title"));
}

Value TSSection::subsectionItemsFromDictionary(const Value& dictionary)
{
    // The first key holding an array wins, in this order, and one holding something else is passed
    // over. An empty array still counts as found; an invalid value means that there was no array.
    for (const char* key : { "items", "results", "sections" }) {
        const Value value = dictionary.value(QString::fromLatin1(key));
        if (value.isArray())
            return value;
    }
    return Value();
}

void TSSection::readRemoteIdentifier(const Value& dictionary)
{
    if (!dictionary.contains(kRemoteid))
        return;
    // A section being made takes what the service names it, a number as its text. One that has an
    // identity keeps it (the person's followed sections and everything saved of them are keyed by
    // it) unless the dictionary names this very section in another form: a string whose canonical
    // form is this section's. A number, a null or any other value, or another section's identifier,
    // from a damaged or confused feed, changes nothing.
    if (identifier_.isEmpty()) {
        setIdentifier(stringForKey(dictionary, kRemoteid));
        return;
    }
    const Value remote = dictionary.value(kRemoteid);
    if (!remote.isString() || remote.toString().isEmpty())
        return;
    const QString identifier = remote.toString();
    // For example, "news" accepts "auth/news" but ignores "sport". Going through the setter keeps
    // the registry in step with the new form.
    if (identifier != identifier_ && canonicalIdentifierForIdentifier(identifier) == canonicalIdentifier())
        setIdentifier(identifier);
}

void TSSection::initWithDictionary(const Value& dictionary)
{
    // The guard covers the whole read, so the ordinary update code can be used for loading without
    // its notification and sharing side effects.
    DuringInit during(*this);
    updateWithDictionary(dictionary);
}

void TSSection::updateWithDictionary(const Value& dictionary)
{
    // This is a merge: a field whose key is absent keeps its value, while a key that is present
    // overwrites it, even with an unusable value. An empty or non-dictionary argument changes
    // nothing.
    if (!dictionary.isDictionary() || dictionary.isEmpty())
        return;
    const Value& d = dictionary;
    const auto has = [&](const char* key) { return d.contains(QString::fromLatin1(key)); };
    const auto str = [&](const char* key) { return stringForKey(d, QString::fromLatin1(key)); };
    const auto flag = [&](const char* key) { return boolForKey(d, QString::fromLatin1(key)); };
    const auto readString = [&](const char* key, QString& field) {
        if (has(key))
            field = str(key);
    };
    const auto readFlag = [&](const char* key, bool& field) {
        if (has(key))
            field = flag(key);
    };
    const auto typed = [&](const char* key, Value::Type type) {
        return safeObjectForKey(d, QString::fromLatin1(key), type);
    };

    readRemoteIdentifier(d);
    readString("campaignTarget", adCampaignTarget_);
    // Either key triggers a fresh choice from this dictionary alone, so an update with just title
    // replaces a display name that earlier came from sectionTitle.
    if (has("title") || has("sectionTitle"))
        displayName_ = displayNameFromDictionary(d);
    if (has("title"))
        rowDisplayName_ = rowDisplayNameFromDictionary(d);
    readString("titleSuffix", displayNameSuffix_);
    readString("description", summary_);
    readString("ecommerceCheckoutURL", cartURLString_);
    readString("service", serviceName_);
    readFlag("private", isPrivate_);
    readFlag("feedFetchingDisabled", feedFetchingDisabled_);
    readFlag("enumerated", enumerated_);
    readString("partnerId", partnerIdentifier_);
    readFlag("canAddToTessary", canAddToTessary_);
    readFlag("sponsored", sponsored_);
    readString("sponsoredCampaign", sponsoredCampaign_);
    if (has("magazineMetricStrings"))
        magazineMetricStrings_ = typed("magazineMetricStrings", Value::Type::Array);
    readFlag("magazineCanChangeVisibility", magazineCanChangeVisibility_);
    if (has("magazineVisibility"))
        setMagazineVisibility(str("magazineVisibility"));
    readString("magazineCategory", magazineCategoryIdentifier_);
    readString("noContentDisplayStyle", noContentDisplayStyle_);
    if (has("magazineContributors")) {
        // The new list is built aside and then replaces the old one whole; it is not merged.
        // Elements that are not dictionaries are skipped.
        std::vector<std::shared_ptr<TSSectionLink>> contributors;
        const Value elements = typed("magazineContributors", Value::Type::Array);
        for (const Value& element : elements.elements())
            if (element.isDictionary())
                contributors.push_back(createWithDictionary<TSSectionLink>(element));
        magazineContributors_ = std::move(contributors);
    }
    if (has("magazineContributorCount"))
        magazineContributorCount_ = unsignedIntegerForKey(d, QStringLiteral("magazineContributorCount"));
    readFlag("nudge", canNudge_);
    // Read after magazineVisibility, whose setter may change the same field, so an explicit value
    // has the last word: "public" together with canShare false ends as false.
    readFlag("canShare", canShare_);
    // A nested author replaces the present one. Without it the same dictionary is offered to the
    // existing author, which is how the flat author entries written by dictionaryValue are read
    // back.
    if (has("author"))
        author_ = TSAuthor::authorFromDictionary(typed("author", Value::Type::Dictionary));
    else
        author()->updateWithDictionary(d);
    // The dictionary form takes precedence over the plain address. dictionaryValue can write both,
    // and reading its output back uses the fuller one.
    if (has("image"))
        sectionImage_ = TSImageReference::remoteImageFromDictionary(typed("image", Value::Type::Dictionary));
    else if (has("imageURL"))
        sectionImage_ = TSImageReference::remoteAvatarImageForURLString(str("imageURL"));
    readString("unreadRemoteid", unreadFeedIdentifier_);
    if (has("unreadCount"))
        setUnreadCount(integerForKey(d, QStringLiteral("unreadCount")));
    readString("requireAccount", requiredLoggedInServiceName_);
    readString("excludeAccount", excludedForLoggedInServiceName_);
    if (has("brick"))
        brickDictionary_ = typed("brick", Value::Type::Dictionary);
    readFlag("prefersHighDensityLayouts", prefersHighDensityLayouts_);
    if (has("franchiseMagazines")) {
        std::vector<std::shared_ptr<TSSection>> magazines;
        const Value elements = typed("franchiseMagazines", Value::Type::Array);
        // Each dictionary becomes a complete section by the same route, so nested franchises are
        // read to whatever depth the dictionary has.
        for (const Value& element : elements.elements())
            if (element.isDictionary())
                magazines.push_back(createWithDictionary<TSSection>(element));
        franchiseMagazines_ = std::move(magazines);
    }
    readString("socialId", socialIdentifier_);
    readString("magazineTarget", magazineTarget_);
    readString("magazineCoverItemId", magazineCoverItemRemoteID_);
    readFlag("magazineIsDefault", defaultMagazine_);
    readFlag("notTimeOrdered", notTimeOrdered_);
    readFlag("generateCover", shouldShowSectionPreview_);
    if (has("coverFetchRate")) {
        const Value rate = d.value(QStringLiteral("coverFetchRate"));
        // Text is not converted: 3 is kept as 3, but "3" gives 0.
        sectionPreviewLoadMoreCount_ = rate.isNumber() || rate.isBool() ? rate.toInt32() : 0;
    }
    if (has("experimentHints")) {
        const Value hints = d.value(QStringLiteral("experimentHints"));
        originalDefaultMagazineIdentifier_ = hints.isString() ? hints.toString() : QString();
    }
    readString("feedType", feedType_);
    if (has("pageKey")) {
        // A page key takes precedence over inline items. The new list starts with the same
        // original and current key, and the original one also serves as identity for sections
        // without an identifier.
        auto list = std::make_shared<TSSectionGroupList>();
        list->setOriginalPageKey(str("pageKey"));
        list->setCurrentPageKey(str("pageKey"));
        setSubSectionList(std::move(list));
    } else if (subsectionItemsFromDictionary(d).isValid()) {
        setSubSectionList(TSSectionGroupList::listFromFolderDict(d, true));
    }
    // Unmodelled entries are merged one by one, so those from earlier dictionaries stay until a
    // later one uses the same key. They are written out again, which lets unknown service data
    // survive a round trip.
    const QSet<QString>& modelled = sectionKeySet();
    for (const auto& [key, value] : d.entries())
        if (!modelled.contains(key))
            sectionInfo_.set(key, value);
}

Value TSSection::dictionaryValue() const
{
    Value::Dictionary out;
    // Empty values are left out, not written as blanks, so applying the result to another section
    // does not clear what is merely unset here.
    const auto put = [&](const Value& value, const char* key) {
        if (hasLength(value))
            out.set(QString::fromLatin1(key), value);
    };
    put(identifier_, "remoteid");
    put(adCampaignTarget_, "campaignTarget");
    put(displayName_, "sectionTitle");
    put(rowDisplayName_, "title");
    put(displayNameSuffix_, "titleSuffix");
    put(summary_, "description");
    if (sectionImage_) {
        // The image goes out as its own dictionary and as a plain address, for readers that
        // understand only one of the two.
        out.set(QStringLiteral("image"), sectionImage_->dictionaryValue());
        setObjectOrNil(
            out, sectionImage_->bestAvailableURLStringForImageSize(100), QStringLiteral("imageURL"));
    }
    put(cartURLString_, "ecommerceCheckoutURL");
    put(serviceName_, "service");
    put(unreadFeedIdentifier_, "unreadRemoteid");
    // Zero is omitted, so a section updated from this dictionary keeps its own count in that case.
    if (unreadCount_ >= 1)
        out.set(QStringLiteral("unreadCount"), unreadCount_);
    put(partnerIdentifier_, "partnerId");
    if (!franchiseMagazines_.empty()) {
        Value::Array magazines;
        for (const auto& magazine : franchiseMagazines_)
            if (magazine)
                magazines.append(magazine->dictionaryValue());
        out.set(QStringLiteral("franchiseMagazines"), std::move(magazines).build());
    }
    put(magazineTarget_, "magazineTarget");
    put(magazineCoverItemRemoteID_, "magazineCoverItemId");
    put(feedType_, "feedType");
    put(requiredLoggedInServiceName_, "requireAccount");
    put(excludedForLoggedInServiceName_, "excludeAccount");
    put(brickDictionary_, "brick");
    put(socialIdentifier_, "socialId");
    put(sponsoredCampaign_, "sponsoredCampaign");
    // The author's entries are laid flat beside the section's own, not nested under an author key.
    const Value authorDictionary = author()->dictionaryValue();
    for (const auto& [key, value] : authorDictionary.entries())
        out.set(key, value);
    // Later writes win, so these entries override the fields and author entries above, while the
    // fields written below override them. That matters for keys such as noContentDisplayStyle,
    // which updateWithDictionary stores in a field as well as here.
    for (const auto& [key, value] : sectionInfo_.entries())
        out.set(key, value);
    put(magazineMetricStrings_, "magazineMetricStrings");
    put(magazineVisibility_, "magazineVisibility");
    put(magazineCategoryIdentifier_, "magazineCategory");
    put(noContentDisplayStyle_, "noContentDisplayStyle");
    if (!magazineContributors_.empty()) {
        // Null links are skipped, so the written array can be shorter than the list.
        Value::Array contributors;
        for (const auto& link : magazineContributors_)
            if (link)
                contributors.append(link->dictionaryValue());
        out.set(QStringLiteral("magazineContributors"), std::move(contributors).build());
    }
    if (magazineContributorCount_ != 0)
        out.set(QStringLiteral("magazineContributorCount"), magazineContributorCount_);
    if (sectionPreviewLoadMoreCount_ >= 1)
        out.set(QStringLiteral("coverFetchRate"), sectionPreviewLoadMoreCount_);
    put(originalDefaultMagazineIdentifier_, "experimentHints");
    setBool(out, isPrivate_, QStringLiteral("private"));
    setBool(out, feedFetchingDisabled_, QStringLiteral("feedFetchingDisabled"));
    setBool(out, enumerated_, QStringLiteral("enumerated"));
    setBool(out, canAddToTessary_, QStringLiteral("canAddToTessary"));
    setBool(out, sponsored_, QStringLiteral("sponsored"));
    setBool(out, magazineCanChangeVisibility_, QStringLiteral("magazineCanChangeVisibility"));
    setBool(out, canNudge_, QStringLiteral("nudge"));
    setBool(out, canShare_, QStringLiteral("canShare"));
    setBool(out, defaultMagazine_, QStringLiteral("magazineIsDefault"));
    setBool(out, prefersHighDensityLayouts_, QStringLiteral("prefersHighDensityLayouts"));
    setBool(out, notTimeOrdered_, QStringLiteral("notTimeOrdered"));
    setBool(out, shouldShowSectionPreview_, QStringLiteral("generateCover"));
    return std::move(out).build();
}

void TSSection::updateWithSection(const TSSection& section)
{
    // Works through the dictionary form and so follows its merge rules: what is empty in the other
    // section leaves this one alone. An existing identity is kept unless the other identifier has
    // the same canonical form.
    updateWithDictionary(section.dictionaryValue());
}

void TSSection::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    // Values that are empty or cannot be archived are left out without an error. The key names
    // must match those in initWithCoder; several differ from the service's, such as
    // "adCampaignTarget" for "campaignTarget".
    const auto put = [&](const Value& value, const char* key) {
        if (hasLength(value) && platform::PropertyList::isValidPropertyList(value))
            coder.encodeValue(value, QString::fromLatin1(key));
    };
    put(identifier_, "identifier");
    put(adCampaignTarget_, "adCampaignTarget");
    put(displayName_, "displayName");
    // Rows of saved sections show this title; without it a restored section differs from its
    // written form.
    put(rowDisplayName_, "rowDisplayName");
    put(displayNameSuffix_, "displayNameSuffix");
    put(summary_, "summary");
    put(TSImageReference::dictionaryOf(sectionImage_), "image");
    put(cartURLString_, "cartURL");
    put(serviceName_, "serviceName");
    // Filtered beforehand because the helper accepts or rejects the dictionary as a whole.
    put(archivableDictionary(sectionInfo_), "sectionInfo");
    put(unreadFeedIdentifier_, "unreadRemoteid");
    if (unreadCount_ >= 1)
        coder.encodeInt32(unreadCount_, QStringLiteral("unreadCount"));
    put(feedType_, "feedType");
    put(sponsoredCampaign_, "sponsoredCampaign");
    // Calling author() instead of reading the field means a section without an author archives a
    // blank one.
    coder.encodeObject(author().get(), QStringLiteral("author"));
    put(requiredLoggedInServiceName_, "requireAccount");
    put(excludedForLoggedInServiceName_, "excludeAccount");
    put(brickDictionary_, "brick");
    put(socialIdentifier_, "socialId");
    put(magazineTarget_, "magazineTarget");
    put(magazineCoverItemRemoteID_, "magazineCoverItemRemoteIdentifier");
    put(magazineVisibility_, "magazineVisibility");
    put(magazineCategoryIdentifier_, "magazineCategory");
    // The archive uses a name of its own for this value, which travels as "experimentHints" in the
    // service dictionary.
    put(originalDefaultMagazineIdentifier_, "originalDefaultMagazineIdentifier");
    // What the user's saved magazines show after a restart: partner, contributors, franchise and
    // counters.
    put(partnerIdentifier_, "partnerIdentifier");
    if (!magazineContributors_.empty())
        coder.encodeObjectArray(magazineContributors_, QStringLiteral("magazineContributors"));
    if (!franchiseMagazines_.empty())
        coder.encodeObjectArray(franchiseMagazines_, QStringLiteral("franchiseMagazines"));
    put(magazineMetricStrings_, "magazineMetricStrings");
    // Flags are written even when false, unlike the strings above, so a saved false can be told
    // from a missing entry.
    coder.encodeBool(isPrivate_, QStringLiteral("isPrivate"));
    coder.encodeBool(feedFetchingDisabled_, QStringLiteral("feedFetchingDisabled"));
    coder.encodeBool(enumerated_, QStringLiteral("enumerated"));
    coder.encodeBool(canAddToTessary_, QStringLiteral("canAddToTessary"));
    coder.encodeBool(sponsored_, QStringLiteral("sponsored"));
    coder.encodeBool(magazineCanChangeVisibility_, QStringLiteral("magazineCanChangeVisibility"));
    coder.encodeBool(canNudge_, QStringLiteral("canNudge"));
    coder.encodeBool(canShare_, QStringLiteral("canShare"));
    coder.encodeBool(defaultMagazine_, QStringLiteral("defaultMagazine"));
    coder.encodeBool(prefersHighDensityLayouts_, QStringLiteral("prefersHighDensityLayouts"));
    coder.encodeBool(notTimeOrdered_, QStringLiteral("notTimeOrdered"));
    coder.encodeBool(shouldShowSectionPreview_, QStringLiteral("generateCover"));
    coder.encodeInt32(sectionPreviewLoadMoreCount_, QStringLiteral("coverFetchRate"));
}

bool TSSection::initWithCoder(platform::KeyedUnarchiver& coder)
{
    // Unlike updateWithDictionary, this assigns the fields whether or not the archive has their
    // keys, so it replaces earlier state instead of merging with it. The guard keeps the setters
    // quiet meanwhile.
    DuringInit during(*this);
    const auto str = [&](const char* key) { return coder.decodeString(QString::fromLatin1(key)); };
    const auto flag = [&](const char* key) { return coder.decodeBool(QString::fromLatin1(key)); };
    // Uses the setter so that a restored section with an owner is entered in the registry under
    // its identifier.
    setIdentifier(str("identifier"));
    adCampaignTarget_ = str("adCampaignTarget");
    displayName_ = str("displayName");
    rowDisplayName_ = str("rowDisplayName");
    displayNameSuffix_ = str("displayNameSuffix");
    summary_ = str("summary");
    cartURLString_ = str("cartURL");
    serviceName_ = str("serviceName");
    isPrivate_ = flag("isPrivate");
    sectionInfo_ = Value::Dictionary(coder.decodeValue(QStringLiteral("sectionInfo")));
    unreadFeedIdentifier_ = str("unreadRemoteid");
    setUnreadCount(coder.decodeInt32(QStringLiteral("unreadCount")));
    feedFetchingDisabled_ = flag("feedFetchingDisabled");
    enumerated_ = flag("enumerated");
    feedType_ = str("feedType");
    canAddToTessary_ = flag("canAddToTessary");
    sponsored_ = flag("sponsored");
    sponsoredCampaign_ = str("sponsoredCampaign");
    magazineCanChangeVisibility_ = flag("magazineCanChangeVisibility");
    // Under the guard this records the visibility and leaves canShare_ alone; the sharing right
    // comes from its own entry further down.
    setMagazineVisibility(str("magazineVisibility"));
    magazineCategoryIdentifier_ = str("magazineCategory");
    canNudge_ = flag("canNudge");
    // If no author can be decoded the field may stay null, since author() makes a blank one when
    // asked.
    author_ = coder.decodeObjectOfClass<TSAuthor>(QStringLiteral("author"));
    requiredLoggedInServiceName_ = str("requireAccount");
    excludedForLoggedInServiceName_ = str("excludeAccount");
    const Value brick = coder.decodeValue(QStringLiteral("brick"));
    // A stored value of another type is dropped, so the brick accessors find either a dictionary
    // or nothing.
    brickDictionary_ = brick.isDictionary() ? brick : Value();
    prefersHighDensityLayouts_ = flag("prefersHighDensityLayouts");
    socialIdentifier_ = str("socialId");
    magazineTarget_ = str("magazineTarget");
    defaultMagazine_ = flag("defaultMagazine");
    magazineCoverItemRemoteID_ = str("magazineCoverItemRemoteIdentifier");
    notTimeOrdered_ = flag("notTimeOrdered");
    shouldShowSectionPreview_ = flag("generateCover");
    sectionPreviewLoadMoreCount_ = coder.decodeInt32(QStringLiteral("coverFetchRate"));
    originalDefaultMagazineIdentifier_ = str("originalDefaultMagazineIdentifier");
    canShare_ = flag("canShare");
    partnerIdentifier_ = str("partnerIdentifier");
    magazineContributors_ = coder.decodeObjectArray<TSSectionLink>(QStringLiteral("magazineContributors"));
    franchiseMagazines_ = coder.decodeObjectArray<TSSection>(QStringLiteral("franchiseMagazines"));
    const Value metrics = coder.decodeValue(QStringLiteral("magazineMetricStrings"));
    magazineMetricStrings_ = metrics.isArray() ? metrics : Value();
    setSubSectionList(coder.decodeObjectOfClass<TSSectionGroupList>(QStringLiteral("subsectionList")));
    // The dictionary form is tried first, and a plain address is used only when there is no such
    // dictionary. With neither, the image field is left as it was.
    const Value image = coder.decodeValue(QStringLiteral("image"));
    if (image.isDictionary())
        sectionImage_ = TSImageReference::remoteImageFromDictionary(image);
    else if (const QString url = str("imageURL"); !url.isEmpty())
        sectionImage_ = TSImageReference::remoteAvatarImageForURLString(url);
    // Failure is reported after the fields have been assigned, so on false the section may be
    // partly filled and the caller has to decide whether to discard it.
    return !coder.hasFailed();
}
