#pragma once

#include "magazines/TSMagazineControllerDelegate.h"
#include "magazines/TSMagazineControlling.h"
#include "magazines/TSPendingDeviceImageFlips.h"

#include "guide/TSMagazineMoving.h"

#include "platform/base/ConstructionKey.h"
#include "platform/base/Object.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/Value.h"

#include <QtCore/QString>

#include <map>
#include <memory>
#include <vector>

class TSHTTPRequest;
class TSJSONRequest;
class TSMagazineRequest;

// The one client through which every call to the magazine service goes. It builds the requests,
// starts them, changes the person's model once the server accepted an operation, and tells its
// caller through blocks and its delegate through messages; it shows nothing itself. It keeps no state
// but the requests in flight: the typed requests by identifier, one fetch of each magazine list, and
// the single-magazine fetches by target. A reset of the person refetches the lists, or cancels
// everything when nobody is signed in to the service's own account. Main thread.
//
// Split over TSMagazineController.cpp (the frame and the tables), TSMagazineControllerOperations.cpp
// (creating, editing, ordering and deleting magazines, the lists, contributors) and
// TSMagazineControllerFlips.cpp (flips, device pictures, items, covers, promotion).
class TSMagazineController : public platform::Object, public TSMagazineControlling, public TSMagazineMoving {
    using Key = platform::ConstructionKey<TSMagazineController>;

public:
    using RequestPtr = std::shared_ptr<TSMagazineRequest>;
    using ItemPtr = std::shared_ptr<TSItem>;
    using FeedPtr = std::shared_ptr<TSFeed>;
    using LinkPtr = std::shared_ptr<TSSectionLink>;

    static std::shared_ptr<TSMagazineController> create(
        std::weak_ptr<TSMagazineControllerDelegate> delegate = {});
    explicit TSMagazineController(Key);
    ~TSMagazineController() override;
    QString className() const override { return QStringLiteral("TSMagazineController"); }

    std::shared_ptr<TSMagazineControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSMagazineControllerDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }

    // --- Requests in flight -----------------------------------------------------------------------------
    const std::map<QString, RequestPtr>& inflightRequestsForIdentifiers() const { return inflight_; }
    const std::map<QString, std::shared_ptr<TSJSONRequest>>& inflightMagazineUpdateRequests() const
    {
        return inflightUpdates_;
    }
    const std::shared_ptr<TSJSONRequest>& inflightMagazineListRequest() const { return listRequest_; }
    const std::shared_ptr<TSJSONRequest>& inflightContributorMagazineListRequest() const
    {
        return contributorListRequest_;
    }
    // A cancelled request reports nothing, to blocks or delegate.
    void cancelRequest(const std::shared_ptr<TSHTTPRequest>& request);
    void cancelAllRequests();
    void didResetUser();
    void didSignUserInToAccount();

    // --- Magazines (TSMagazineControllerOperations.cpp) -------------------------------------------------
    // Each returns the identifier of the typed request it started, null when it started none.
    QString createMagazine(
        const MagazinePtr& magazine, bool suppressAlerts, FinishBlock didFinish, FailBlock didFail);
    QString createMagazineNamed(const QString& name, const QString& description,
        const std::shared_ptr<platform::Image>& image, const QString& visibility,
        const QString& categoryIdentifier, const QString& defaultMagazineIdentifier, bool suppressAlerts,
        FinishBlock didFinish, FailBlock didFail) override;
    // The create request's "link": the default-magazines experiment the magazine came from, as JSON;
    // null when it applies to none of the person's running experiments.
    static QString buildExperimentLinkParameterWithMagazineId(const QString& defaultMagazineIdentifier);
    QString deleteMagazine(const MagazinePtr& magazine, FinishBlock didFinish, FailBlock didFail) override;
    QString moveMagazine(const MagazinePtr& magazine, const MagazinePtr& after, FinishBlock didFinish,
        FailBlock didFail) override;
    // `after` null moves the item to the top of the magazine's feed.
    QString moveItem(const ItemPtr& item, const ItemPtr& after, const FeedPtr& magazineFeed,
        FinishBlock didFinish, FailBlock didFail);
    // The keys are drawn from "title", "description", "imageURL", "coverItemId",
    // "magazineVisibility" and "magazineCategory"; each goes with the record's value, or "".
    QString editMagazine(const MagazinePtr& magazine, const QStringList& keys, bool canQueueForRetry,
        FinishBlock didFinish, FailBlock didFail) override;
    void tryFetchMagazineList() override;
    void tryFetchContributorMagazineList() override;
    void updateMagazine(const MagazinePtr& magazine) override;
    void userAddedMagazine(const std::shared_ptr<TSSection>& section) override;
    void userRemovedMagazine(const std::shared_ptr<TSSection>& section) override;
    void addContributor(const LinkPtr& contributor, const MagazinePtr& magazine) override;
    void removeContributor(const LinkPtr& contributor, const MagazinePtr& magazine) override;
    void acceptContributorInviteWithToken(const QString& token, const MagazinePtr& magazine) override;
    void tryFetchContributorListForMagazine(const MagazinePtr& magazine);

    // --- Flips, items, covers and promotion (TSMagazineControllerFlips.cpp) ----------------------------
    static platform::Value::Dictionary parametersForFlippedItem(const ItemPtr& item, const FeedPtr& feed,
        const QString& comment, const QStringList& shareTargetIdentifiers);
    // The share targets followed by the magazine's own target.
    static platform::Value::Dictionary parametersForFlippedItem(const ItemPtr& item, const FeedPtr& feed,
        const QString& magazineTarget, const QString& comment, const QStringList& shareTargetIdentifiers);
    static platform::Value::Dictionary parametersForMagazine(
        const MagazinePtr& magazine, const QString& comment, const QStringList& shareTargetIdentifiers);
    void flipItem(const ItemPtr& item, const FeedPtr& fromFeed, const MagazinePtr& toMagazine,
        const QString& comment, const SectionLinksForRanges& links,
        const QStringList& shareTargetIdentifiers) override;
    // Uploads the picture, then flips the link the service gives it.
    void flipDeviceImage(const std::shared_ptr<platform::Image>& image, const FeedPtr& fromFeed,
        const MagazinePtr& toMagazine, const QString& comment, const SectionLinksForRanges& links,
        const QStringList& shareTargetIdentifiers);
    // Kept by the retry queue when offline.
    void deleteItem(const ItemPtr& item, const QString& fromMagazineWithTarget) override;
    void deleteItem(const ItemPtr& item, const QString& fromMagazineWithTarget, bool canQueueForRetry);
    void promoteItemToCoverOfMagazineWithIdentifier(
        const ItemPtr& item, const QString& magazineIdentifier) override;
    void resetCoverOfMagazine(const MagazinePtr& magazine) override;
    void promoteMagazine(const MagazinePtr& magazine, const QStringList& shareTargetIdentifiers,
        std::int32_t numberOfItems) override;
    // Device pictures whose upload failed, kept to be flipped again once the network is back.
    const std::shared_ptr<TSPendingDeviceImageFlips>& pendingDeviceImageFlips() const { return pending_; }
    // Tries the kept device pictures again (also done when the network comes back).
    void retryPendingDeviceImageFlips();

    // --- TSMagazineMoving (the magazines picker's moves) --------------------------------------------------
    void moveMagazineAfterMagazine(const std::shared_ptr<TSSection>& magazine,
        const std::shared_ptr<TSSection>& after, std::function<void(bool moved)> completion) override;

    // Whether a file's picture may be read and uploaded: only files under the reader's own folders,
    // whatever links or ".." the address holds.
    static bool isReaderOwnedFile(const QString& path);

private:
    // Enters a typed request in the table and starts it; its blocks run through `complete`.
    // Sends the message to the controller's delegate when both are still there.
    static void tellDelegate(const std::weak_ptr<TSMagazineController>& weak,
        const std::function<void(TSMagazineControllerDelegate&)>& message);
    QString startTypedRequest(const RequestPtr& request, std::function<bool(const RequestPtr&)> onSuccess,
        std::function<void(const RequestPtr&)> onFailure, const QString& noResultText,
        const QString& failureText);
    void fetchMagazineList(bool contributed);
    // A retried picture brings its kept file: a later failure keeps it again instead of another copy.
    void uploadDeviceImage(
        const std::shared_ptr<platform::Image>& image, const TSPendingDeviceImageFlips::Flip& kept);
    void reportFlipFailure(const ItemPtr& item, const FeedPtr& feed, const MagazinePtr& magazine,
        const QString& comment, const SectionLinksForRanges& links, const QStringList& targets, bool queued,
        const platform::ErrorPtr& error);

    std::weak_ptr<TSMagazineControllerDelegate> delegate_;
    std::map<QString, RequestPtr> inflight_;
    std::map<QString, std::shared_ptr<TSJSONRequest>> inflightUpdates_;
    std::shared_ptr<TSJSONRequest> listRequest_;
    std::shared_ptr<TSJSONRequest> contributorListRequest_;
    std::shared_ptr<TSPendingDeviceImageFlips> pending_;
    std::vector<platform::ObservationToken> observations_;
};
