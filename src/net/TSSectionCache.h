#pragma once

#include "model/TSLiveSectionRegistry.h"

#include "platform/base/Mutex.h"
#include "platform/base/Object.h"
#include "platform/base/ObservationToken.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <vector>

namespace platform {
class Notification;
}

class TSSection;

// Every live section, weakly held and filed by canonical identifier, so that news about a section (a
// new identifier, a fresh server dictionary, unread counts, a removed contributor) reaches each of
// its copies exactly once. Sections file themselves when their identifier is set; the cache never
// keeps one alive, and members are told apart by identity, so equal copies are all kept.
//
// Sections are built on the feed-parsing queues as well as on the main thread, so the table is
// guarded by one mutex, taken for lookups as much as for changes. The four notification handlers
// run where the notifications are posted (the main thread); they work on a snapshot of the members,
// so a member may re-file itself while they run.
class TSSectionCache : public platform::Object, public TSLiveSectionRegistry {
    struct Key {
        explicit Key() = default;
    };

public:
    explicit TSSectionCache(Key);
    ~TSSectionCache() override;

    QString className() const override { return QStringLiteral("TSSectionCache"); }

    // A cache of its own that observes the section notifications; tests use these, the program the
    // shared one.
    static std::shared_ptr<TSSectionCache> create();
    // Whether the platform can hold sections weakly by identity (it can on every system we run on).
    static bool isSectionCacheSupported();
    // The process-wide cache, made once on first use; null when the cache is not supported.
    static std::shared_ptr<TSSectionCache> defaultManager();

    void tryAddSection(const std::shared_ptr<TSSection>& section) override;
    void tryRemoveSection(const std::shared_ptr<TSSection>& section) override;
    std::vector<std::shared_ptr<TSSection>> sectionsForSectionIdentifier(const QString& identifier) override;
    // The canonical identifiers that have a set filed, in no particular order.
    QStringList canonicalIdentifiers() const;

    void sectionIdentifierDidChange(const platform::Notification& notification);
    void sectionShouldUpdate(const platform::Notification& notification);
    void allSectionUnreadCountsDidUpdate(const platform::Notification& notification);
    void magazineContributorWasRemoved(const platform::Notification& notification);

private:
    void observeSectionNotifications();

    mutable platform::Mutex mutex_;
    QHash<QString, std::vector<std::weak_ptr<TSSection>>> sectionsForCanonicalIdentifiers_ TS_GUARDED_BY(
        mutex_);
    std::vector<platform::ObservationToken> observations_;
};
