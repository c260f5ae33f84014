/*
 * Gathers recipients from several sources into one store that keeps an ordered list and an index
 * by address hash, both guarded by one mutex. gather adds the address book first, then friends,
 * then the own account, so that later sources can be matched against earlier ones, and finally
 * resolves the saved recent identifiers against the store. The recent list itself lives in the
 * user defaults, outside the store, and is read and written by static methods.
 */
#include "social/TSMailComposeContacts.h"

#include "social/TSEmailShareContacts.h"

#include "foundation/StringUtility.h"
#include "foundation/TSStringManager.h"
#include "model/TSSection.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupList.h"
#include "platform/base/UserDefaults.h"
#include "user/TSAccount.h"

#include <QtCore/QCryptographicHash>

#include <algorithm>

namespace {

// A missing key or a value that is not a string reads as a null string, so the caller tests for
// empty only.
QString mailContactString(const platform::Value& dictionary, const char* key)
{
    const platform::Value value = dictionary.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

} // namespace

// Lower-casing makes spellings that differ only in case share a hash. The identifier comes before
// the address and the hexadecimal text is cut to 9 of its 40 digits; any change to these steps
// would stop the hashes from matching a friend's "emhash".
QString TSMailComposeContacts::truncatedHashForEmail(const QString& address, const QString& installIdentifier)
{
    const QByteArray digest = QCryptographicHash::hash(
        (installIdentifier + address.toLower()).toUtf8(), QCryptographicHash::Sha1);
    return QString::fromLatin1(digest.toHex()).left(9);
}

QString TSMailComposeContacts::truncatedHashForEmail(const QString& address) const
{
    return truncatedHashForEmail(address, installIdentifier_);
}

void TSMailComposeContacts::addContactSection(const SectionPtr& section)
{
    if (section)
        addContactSections({ section });
}

// Sections are keyed by the hash of their summary, normally the address. The install identifier
// enters each key, so it has to be set before the first section is added: stored keys are not
// computed again.
void TSMailComposeContacts::addContactSections(const Sections& sections)
{
    std::lock_guard lock(mutex_);
    for (const auto& section : sections) {
        if (!section)
            continue;
        const QString hash = truncatedHashForEmail(section->summary());
        const auto stored = byHash_.value(hash);
        // A bare contact shows its address as its name. With a bare one stored, a named one
        // replaces it; with a named one stored, or when both are bare, the first stays.
        const bool storedIsBare = stored && stored->displayName() == stored->summary();
        const bool newIsBare = section->displayName() == section->summary();
        // A named contact takes the place of a bare address, never the reverse.
        if (stored && !(storedIsBare && !newIsBare))
            continue;
        // The replaced section must leave the ordered list too, or the address would appear twice.
        // The newcomer goes to the end and does not inherit the old place.
        if (stored)
            ordered_.erase(std::remove(ordered_.begin(), ordered_.end(), stored), ordered_.end());
        byHash_.insert(hash, section);
        ordered_.push_back(section);
    }
}

// Answers null when no section has the hash.
TSMailComposeContacts::SectionPtr TSMailComposeContacts::existingSectionForEmailHash(
    const QString& hash) const
{
    std::lock_guard lock(mutex_);
    return byHash_.value(hash);
}

// The list is copied under the lock, so the caller can walk it while others add. The sections in
// it are still shared with the store.
TSMailComposeContacts::Sections TSMailComposeContacts::allLoadedContactSections() const
{
    std::lock_guard lock(mutex_);
    return ordered_;
}

TSMailComposeContacts::SectionPtr TSMailComposeContacts::sectionForOwnAccount(
    const std::shared_ptr<TSAccount>& account)
{
    const QString address = account ? account->email() : QString();
    if (address.isEmpty())
        return nullptr;
    // The full name is preferred, then the screen name, each followed by a space and the localized
    // suffix; with neither, the localized word for "me" stands alone.
    QString name = !account->fullName().isEmpty() ? account->fullName() : account->screenName();
    name = name.isEmpty() ? TSLocString(QStringLiteral("ME"))
                          : name + QLatin1Char(' ') + TSLocString(QStringLiteral("ME_SUFFIX"));
    auto section = TSSection::sectionWithIdentifier(
        TSSection::syntheticSectionIdentifierForEmailAddress(address), name);
    section->setFeedType(QStringLiteral("profile"));
    section->setSectionImage(account->profileImage());
    section->setSummary(address);
    section->mutableSectionInfo().set(QStringLiteral("keywords"), address);
    section->setServiceName(QStringLiteral("tessary"));
    return section;
}

// The address book is added before the friends are looked at, since the hash lookup below can only
// recognise contacts already stored. The steps lock separately, so another thread may add sections
// in between.
std::shared_ptr<TSSectionGroupList> TSMailComposeContacts::gather(
    const std::optional<Sections>& addressBookSections, const platform::Value& friendsAnswer,
    const std::shared_ptr<TSAccount>& ownAccount, const QString& cachePath)
{
    if (addressBookSections)
        addContactSections(*addressBookSections);

    // Friends: a friend who is already an address-book contact only marks it as a user of the service.
    const platform::Value friends
        = friendsAnswer.isDictionary() ? friendsAnswer : TSEmailShareContacts::readFriendsAnswer(cachePath);
    for (const platform::Value& entry : friends.value(QStringLiteral("friends")).elements()) {
        if (!entry.isDictionary())
            continue;
        const QString hash = mailContactString(entry, "emhash");
        // A friend with a known hash adds no row. One with an unknown hash goes on even without an
        // address, since its id may be enough; one with neither hash nor address is skipped.
        if (!hash.isEmpty()) {
            if (const auto known = existingSectionForEmailHash(hash)) {
                known->setServiceName(QStringLiteral("tessary"));
                continue;
            }
        } else if (mailContactString(entry, "email").isEmpty()) {
            continue;
        }
        // A friend with neither id nor address comes back as null, which addContactSection
        // ignores.
        addContactSection(TSEmailShareContacts::sectionForFriendDictionary(entry));
    }

    addContactSection(sectionForOwnAccount(ownAccount));

    // The recent recipients, most recent first; one whose contact is gone comes back as its address.
    auto recent = std::make_shared<TSSectionGroup>();
    recent->setDisplayName(TSLocString(QStringLiteral("EMAIL_RECENT_FRIENDS_HEADER")));
    const QString prefix = TSSection::syntheticSectionIdentifierForEmailAddressPrefix();
    for (const QString& identifier : recentContactSectionIdentifiers()) {
        // The saved list holds identifiers only, so a throwaway section is made to compare through
        // isEqual.
        const auto probe = TSSection::sectionWithIdentifier(identifier);
        SectionPtr found;
        {
            // The lock covers just this search. addContactSection below takes the same mutex,
            // which is not recursive, so holding it any longer would deadlock.
            std::lock_guard lock(mutex_);
            for (const auto& section : ordered_)
                if (section->isEqual(*probe))
                    found = section;
        }
        if (!found) {
            // The prefix is cut off to get the address back; an identifier without it is tried
            // whole. Whatever is not a valid address, such as the id of a friend no longer loaded,
            // is left out of the recent group.
            const QString address
                = identifier.startsWith(prefix) ? identifier.mid(prefix.size()) : identifier;
            if (!ts_isValidEmailAddress(address))
                continue;
            found = TSSection::sectionForEmailAddress(address);
            found->setFeedFetchingDisabled(true);
            addContactSection(found);
        }
        // The section joins the group even if the store kept another one for the same hash. The
        // saved order is preserved.
        recent->addSection(found);
    }
    // The answer holds this one group even when it is empty.
    auto list = std::make_shared<TSSectionGroupList>();
    list->addGroup(recent);
    return list;
}

// Stored values that are not strings are skipped.
QStringList TSMailComposeContacts::recentContactSectionIdentifiers()
{
    QStringList identifiers;
    for (const platform::Value& value :
        platform::UserDefaults::standard()->arrayForKey(kRecentContactSectionIdentifiersKey).elements())
        if (value.isString())
            identifiers << value.toString();
    return identifiers;
}

void TSMailComposeContacts::updateRecentContactSectionIdentifiers(const Sections& pills)
{
    QStringList identifiers = recentContactSectionIdentifiers();
    // Walking backwards while prepending leaves the pills in their own order at the front. Pills
    // A, B over a saved C, B give B, C and then A, B, C. Removing the identifier first keeps it
    // from being listed twice.
    for (auto it = pills.rbegin(); it != pills.rend(); ++it) {
        if (!*it)
            continue;
        const QString identifier = (*it)->identifier();
        identifiers.removeAll(identifier);
        identifiers.prepend(identifier);
    }
    platform::Value::Array stored;
    // The cut comes after the merge, so the oldest identifiers fall off the end; with fewer than
    // the limit, all are kept.
    for (const QString& identifier : identifiers.mid(0, kRecentLimit))
        stored.append(platform::Value(identifier));
    platform::UserDefaults::standard()->setObject(
        kRecentContactSectionIdentifiersKey, std::move(stored).build());
}
