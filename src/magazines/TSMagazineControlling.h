#pragma once

#include "user/TSSocialRequest.h"

#include "platform/base/Error.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {
class Image;
}
class TSFeed;
class TSItem;
class TSSection;
class TSSectionLink;

// The client of the magazine service as its callers see it: creating, editing, ordering, deleting
// and promoting the person's magazines, flipping items into them, and managing their contributors.
// Requests that take blocks answer exactly once, on the main thread, before the delegate hears of
// them; the others answer only through the delegate (TSMagazineControllerDelegate).
class TSMagazineControlling {
public:
    using MagazinePtr = std::shared_ptr<TSSection>;
    using FinishBlock = std::function<void(const MagazinePtr& magazine)>;
    using FailBlock = std::function<void(const platform::ErrorPtr& error)>;
    using SectionLinksForRanges = TSSocialRequest::SectionLinksForRanges;

    virtual ~TSMagazineControlling();

    // The four below return the identifier of the request they started, null when they started none.
    // `didFinish` hears the created magazine.
    virtual QString createMagazineNamed(const QString& name, const QString& description,
        const std::shared_ptr<platform::Image>& image, const QString& visibility,
        const QString& categoryIdentifier, const QString& defaultMagazineIdentifier, bool suppressAlerts,
        FinishBlock didFinish, FailBlock didFail)
        = 0;
    // Sends the values of `keys` as the record holds them now.
    virtual QString editMagazine(const MagazinePtr& magazine, const QStringList& keys, bool canQueueForRetry,
        FinishBlock didFinish, FailBlock didFail)
        = 0;
    virtual QString deleteMagazine(const MagazinePtr& magazine, FinishBlock didFinish, FailBlock didFail) = 0;
    // `after` null moves the magazine to the front.
    virtual QString moveMagazine(
        const MagazinePtr& magazine, const MagazinePtr& after, FinishBlock didFinish, FailBlock didFail)
        = 0;
    virtual void flipItem(const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& fromFeed,
        const MagazinePtr& toMagazine, const QString& comment, const SectionLinksForRanges& links,
        const QStringList& shareTargetIdentifiers)
        = 0;
    virtual void deleteItem(const std::shared_ptr<TSItem>& item, const QString& fromMagazineWithTarget) = 0;
    virtual void promoteItemToCoverOfMagazineWithIdentifier(
        const std::shared_ptr<TSItem>& item, const QString& magazineIdentifier)
        = 0;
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
    // Refetch the person's own and contributed magazines; one fetch of each list at a time.
    virtual void tryFetchMagazineList() = 0;
    virtual void tryFetchContributorMagazineList() = 0;
    // Tell the server that the person followed or stopped following a magazine.
    virtual void userAddedMagazine(const std::shared_ptr<TSSection>& section) = 0;
    virtual void userRemovedMagazine(const std::shared_ptr<TSSection>& section) = 0;
};
