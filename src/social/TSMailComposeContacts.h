#pragma once

#include "platform/base/Value.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class TSAccount;
class TSSection;
class TSSectionGroupList;

// The recipients the e-mail share's type-ahead offers: the device's address book, the person's
// friends on the service (the cached answer of "v1/social/getFriends") and their own address, merged
// into one list without duplicates (a contact is known by a short hash of its address; a named one
// takes the place of a bare address, never the reverse), and the recent recipients shown before
// anything is typed. One store per composer screen. Any thread: the store is locked for each batch.
class TSMailComposeContacts {
public:
    using SectionPtr = std::shared_ptr<TSSection>;
    using Sections = std::vector<SectionPtr>;

    inline static const QString kRecentContactSectionIdentifiersKey
        = QStringLiteral("recentContactSectionIdentifiers");
    inline static const QString kMinTimeToRefetchContactsListKey
        = QStringLiteral("MinTimeToRefetchContactsList");
    static constexpr int kRecentLimit = 10;

    // The first 9 hexadecimal digits of the SHA-1 of the install's identifier followed by the
    // lower-cased address: the value the service sends as a friend's "emhash".
    static QString truncatedHashForEmail(const QString& address, const QString& installIdentifier);
    QString truncatedHashForEmail(const QString& address) const;
    void setInstallIdentifier(const QString& identifier) { installIdentifier_ = identifier; }

    void addContactSections(const Sections& sections);
    void addContactSection(const SectionPtr& section);
    SectionPtr existingSectionForEmailHash(const QString& hash) const;
    Sections allLoadedContactSections() const;

    // One gathering: the address book's sections (none when not given), the friends answer (the
    // cached one when invalid), the own account's address; answers the recent recipients' list.
    std::shared_ptr<TSSectionGroupList> gather(const std::optional<Sections>& addressBookSections,
        const platform::Value& friendsAnswer, const std::shared_ptr<TSAccount>& ownAccount,
        const QString& cachePath = QString());

    // The own address as a recipient ("Ann Lee (me)"), or null without one.
    static SectionPtr sectionForOwnAccount(const std::shared_ptr<TSAccount>& account);
    static QStringList recentContactSectionIdentifiers();
    // The pills, the last one first, move to the front of the recent list; at most ten are kept.
    static void updateRecentContactSectionIdentifiers(const Sections& pills);

private:
    mutable std::mutex mutex_;
    Sections ordered_;
    QHash<QString, SectionPtr> byHash_;
    QString installIdentifier_;
};
