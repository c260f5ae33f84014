#pragma once

#include "user/TSSocialRequest.h"

#include "platform/base/Error.h"
#include "platform/base/Value.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class Image;
}
class TSFeed;
class TSItem;
class TSSection;
class TSSectionLink;

// The client of the magazine service that the root owns: creating, editing, deleting and promoting
// the user's magazines, flipping items into them and managing their contributors. Requests that
// report through blocks answer exactly once, on the main thread; the others answer through the
// delegate below.
class TSMagazineControlling {
public:
    using MagazinePtr = std::shared_ptr<TSSection>;
    using FinishBlock = std::function<void(const MagazinePtr& magazine)>;
    using FailBlock = std::function<void(const platform::ErrorPtr& error)>;
    using SectionLinksForRanges = TSSocialRequest::SectionLinksForRanges;

    virtual ~TSMagazineControlling();

    // `didFinish` hears the created magazine, which may be null when the answer carried none.
    virtual void createMagazineNamed(const QString& name, const QString& description,
        const std::shared_ptr<platform::Image>& image, const QString& visibility,
        const QString& categoryIdentifier, const QString& defaultMagazineIdentifier, bool suppressAlerts,
        FinishBlock didFinish, FailBlock didFail)
        = 0;
    // Sends the values of `keys` as the record holds them now.
    virtual void editMagazine(const MagazinePtr& magazine, const QStringList& keys, bool canQueueForRetry,
        FinishBlock didFinish, FailBlock didFail)
        = 0;
    virtual void deleteMagazine(const MagazinePtr& magazine, FinishBlock didFinish, FailBlock didFail) = 0;
    virtual void flipItem(const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& fromFeed,
        const MagazinePtr& toMagazine, const QString& comment, const SectionLinksForRanges& links,
        const QStringList& shareTargetIdentifiers)
        = 0;
    virtual void deleteItem(const std::shared_ptr<TSItem>& item, const QString& fromMagazineWithTarget) = 0;
    virtual void resetCoverOfMagazine(const MagazinePtr& magazine) = 0;
    virtual void addContributor(
        const std::shared_ptr<TSSectionLink>& contributor, const MagazinePtr& magazine)
        = 0;
    virtual void removeContributor(
        const std::shared_ptr<TSSectionLink>& contributor, const MagazinePtr& magazine)
        = 0;
    virtual void acceptContributorInviteWithToken(const QString& token, const MagazinePtr& magazine) = 0;
    virtual void promoteMagazine(
        const MagazinePtr& magazine, const QStringList& shareTargetIdentifiers, std::int32_t numberOfItems)
        = 0;
    // Refetches the magazine's record from the server.
    virtual void updateMagazine(const MagazinePtr& magazine) = 0;
    virtual void tryFetchContributorMagazineList() = 0;
};

// What the magazine client reports of the requests that do not answer through blocks. The root's
// magazine flow implements it.
class TSMagazineControllerDelegate {
public:
    using MagazinePtr = std::shared_ptr<TSSection>;
    using ItemPtr = std::shared_ptr<TSItem>;
    using FeedPtr = std::shared_ptr<TSFeed>;
    using LinkPtr = std::shared_ptr<TSSectionLink>;

    virtual ~TSMagazineControllerDelegate();

    virtual void createMagazineFinished(const MagazinePtr& magazine) = 0;
    virtual void createMagazineFailed(
        const MagazinePtr& magazine, const platform::ErrorPtr& error, bool suppressAlerts)
        = 0;
    // `successForTargetIdentifiers` maps each share target to whether its cross-post went out.
    virtual void flipItemFinished(const ItemPtr& item, const FeedPtr& fromFeed, const MagazinePtr& magazine,
        const QString& comment, const TSMagazineControlling::SectionLinksForRanges& links,
        const QStringList& shareTargetIdentifiers, const platform::Value& successForTargetIdentifiers,
        bool shouldPromote, std::int32_t numberOfItems)
        = 0;
    virtual void flipItemFailed(const ItemPtr& item, const FeedPtr& fromFeed, const MagazinePtr& magazine,
        const QString& comment, const TSMagazineControlling::SectionLinksForRanges& links,
        const QStringList& shareTargetIdentifiers, bool didQueueForRetry, const platform::ErrorPtr& error)
        = 0;
    virtual void deleteItemFinished(const ItemPtr& item, const QString& magazineTarget) = 0;
    virtual void resetMagazineCoverFinished(const MagazinePtr& magazine) = 0;
    virtual void resetMagazineCoverFailed(const MagazinePtr& /*magazine*/) { }
    virtual void addContributorFinished(const LinkPtr& contributor, const MagazinePtr& magazine) = 0;
    virtual void addContributorFailed(const LinkPtr& contributor, const MagazinePtr& magazine) = 0;
    virtual void acceptContributorInviteFinished(const QString& token, const MagazinePtr& magazine) = 0;
    virtual void acceptContributorInviteFailed(const QString& token, const MagazinePtr& magazine) = 0;
    virtual void removeContributorFinished(const LinkPtr& contributor, const MagazinePtr& magazine) = 0;
    virtual void promoteMagazineFinished(const MagazinePtr& magazine,
        const QStringList& shareTargetIdentifiers, const platform::Value& successForTargetIdentifiers,
        std::int32_t numberOfItems)
        = 0;
    virtual void promoteMagazineFailed(const MagazinePtr& magazine, const QStringList& shareTargetIdentifiers,
        const platform::ErrorPtr& error, std::int32_t numberOfItems)
        = 0;
};
