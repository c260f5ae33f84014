#pragma once

#include "user/TSSocialRequest.h"

#include "platform/base/Error.h"
#include "platform/base/Value.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>

class TSFeed;
class TSItem;
class TSMagazineRequest;
class TSRemoteImage;
class TSSection;
class TSSectionLink;

// What the magazine client reports. Every message has a default that does nothing, so a delegate
// answers only what it follows (the contributor list hears its four, the root's magazine flow all of
// them). Sent on the main thread, after the client changed the person's model and after the caller's
// own blocks ran.
class TSMagazineControllerDelegate {
public:
    using MagazinePtr = std::shared_ptr<TSSection>;
    using ItemPtr = std::shared_ptr<TSItem>;
    using FeedPtr = std::shared_ptr<TSFeed>;
    using LinkPtr = std::shared_ptr<TSSectionLink>;
    using RequestPtr = std::shared_ptr<TSMagazineRequest>;
    using SectionLinksForRanges = TSSocialRequest::SectionLinksForRanges;

    virtual ~TSMagazineControllerDelegate();

    virtual void createMagazineFinished(const MagazinePtr& /*magazine*/) { }
    virtual void createMagazineFailed(
        const MagazinePtr& /*magazine*/, const platform::ErrorPtr& /*error*/, bool /*suppressAlerts*/)
    {
    }
    // A delete, a move of a magazine or of an item, or an edit.
    virtual void requestFinished(const RequestPtr& /*request*/) { }
    virtual void requestFailed(const RequestPtr& /*request*/) { }
    // `successForTargetIdentifiers` maps each share target to whether its post went out; the share
    // targets are the caller's, without the magazine's own target.
    virtual void flipItemFinished(const ItemPtr& /*item*/, const FeedPtr& /*fromFeed*/,
        const MagazinePtr& /*magazine*/, const QString& /*comment*/, const SectionLinksForRanges& /*links*/,
        const QStringList& /*shareTargetIdentifiers*/, const platform::Value& /*successForTargetIdentifiers*/,
        bool /*shouldPromote*/, std::int32_t /*numberOfItems*/)
    {
    }
    // `item` is null for a picture from the device whose upload gave no link.
    virtual void flipItemFailed(const ItemPtr& /*item*/, const FeedPtr& /*fromFeed*/,
        const MagazinePtr& /*magazine*/, const QString& /*comment*/, const SectionLinksForRanges& /*links*/,
        const QStringList& /*shareTargetIdentifiers*/, bool /*didQueueForRetry*/,
        const platform::ErrorPtr& /*error*/)
    {
    }
    virtual void deleteItemFinished(const ItemPtr& /*item*/, const QString& /*magazineTarget*/) { }
    virtual void deleteItemFailed(const ItemPtr& /*item*/, const QString& /*magazineTarget*/) { }
    virtual void promoteRemoteImageToCoverFinished(
        const std::shared_ptr<TSRemoteImage>& /*image*/, const MagazinePtr& /*magazine*/)
    {
    }
    virtual void promoteRemoteImageToCoverFailed(
        const std::shared_ptr<TSRemoteImage>& /*image*/, const MagazinePtr& /*magazine*/)
    {
    }
    virtual void resetMagazineCoverFinished(const MagazinePtr& /*magazine*/) { }
    virtual void resetMagazineCoverFailed(const MagazinePtr& /*magazine*/) { }
    virtual void addContributorFinished(const LinkPtr& /*contributor*/, const MagazinePtr& /*magazine*/) { }
    virtual void addContributorFailed(const LinkPtr& /*contributor*/, const MagazinePtr& /*magazine*/) { }
    virtual void removeContributorFinished(const LinkPtr& /*contributor*/, const MagazinePtr& /*magazine*/) {
    }
    virtual void removeContributorFailed(const LinkPtr& /*contributor*/, const MagazinePtr& /*magazine*/) { }
    virtual void acceptContributorInviteFinished(const QString& /*token*/, const MagazinePtr& /*magazine*/) {
    }
    virtual void acceptContributorInviteFailed(const QString& /*token*/, const MagazinePtr& /*magazine*/) { }
    // The contributors as dictionaries (an array, possibly empty).
    virtual void listContributorsFinished(
        const platform::Value& /*contributorDictionaries*/, const MagazinePtr& /*magazine*/)
    {
    }
    virtual void listContributorsFailed(const MagazinePtr& /*magazine*/) { }
    // The item count handed back is the caller's.
    virtual void promoteMagazineFinished(const MagazinePtr& /*magazine*/,
        const QStringList& /*shareTargetIdentifiers*/, const platform::Value& /*successForTargetIdentifiers*/,
        std::int32_t /*numberOfItems*/)
    {
    }
    virtual void promoteMagazineFailed(const MagazinePtr& /*magazine*/,
        const QStringList& /*shareTargetIdentifiers*/, const platform::ErrorPtr& /*error*/,
        std::int32_t /*numberOfItems*/)
    {
    }
};
