#pragma once

#include "ads/TSAdManaging.h"

#include "platform/base/ConstructionKey.h"
#include "platform/base/Object.h"
#include "platform/base/ObservationToken.h"

#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class TSHTTPRequest;
namespace platform {
class Notification;
}
class TSJSONRequest;

// User default of the ads: whether the person asked not to be tracked for advertising (the ad server
// is told so). There is no advertising identifier on this platform, so none is ever sent.
inline const QString kTSLimitAdTrackingKey = QStringLiteral("TSLimitAdTracking");

// The ad server's methods: the query for the next ad and the reports of impressions and clicks.
inline const QString kTSAdQueryMethod = QStringLiteral("v1/ads/query");
inline const QString kTSAdReportMethod = QStringLiteral("v1/ads/report");

// Content pages read between two ads when the ad does not say.
inline constexpr std::uint32_t kTSAdDefaultMinPagesBeforeShown = 3;

// The ad manager: asks the ad server for one ad at a time for what is read now (section, item and
// how many of its pages are left), keeps it as the next ad until a page controller places it, and
// counts the content pages read since the last ad to say when the next one is due. It reports the
// ad's impression once (to the ad server and to the ad's own tracking addresses), clicks on hot
// spots and buttons, unplaced ads, and the promoted content of the feeds. Reports to the ad server
// go through the retry queue, so none is lost offline. Main thread.
class TSAdManager : public platform::Object, public TSAdManaging {
    using Key = platform::ConstructionKey<TSAdManager>;

public:
    static std::shared_ptr<TSAdManager> create();
    explicit TSAdManager(Key);
    ~TSAdManager() override;
    QString className() const override { return QStringLiteral("TSAdManager"); }

    // The installed manager when it is a TSAdManager; null in the in-store demo.
    static std::shared_ptr<TSAdManager> defaultManager();

    // --- TSAdManaging --------------------------------------------------------------------------------
    std::shared_ptr<TSAd> nextAd() const override { return nextAd_; }
    void prefetchImagesForAd(const std::shared_ptr<TSAd>& ad) override;
    std::shared_ptr<TSItem> currentItem() const override { return currentItem_; }
    std::shared_ptr<TSSection> currentSection() const override { return currentSection_; }
    void didSetSelectedSection(const std::shared_ptr<TSSection>& section, const std::shared_ptr<TSItem>& item,
        bool hasFetchedNextAdSuccessfullyAtLeastOnce, std::int32_t unviewedContentPagesRemaining) override;
    void setUnviewedContentPagesRemaining(std::int32_t remaining) override;
    std::int32_t contentPagesUntilNextAd() const override;
    void didViewContentPage() override;
    void didViewAd(const std::shared_ptr<TSAd>& ad) override;
    void didSkipAd(const std::shared_ptr<TSAd>& ad) override;
    void didTapHotspot(const platform::Value& hotspot, const std::shared_ptr<TSAd>& ad) override;
    void didTapButton(const TSAdButtonModel& button, const std::shared_ptr<TSAd>& ad) override;
    void fetchNextAdIfNeeded() override;
    void didReloadSection(const std::shared_ptr<TSSection>& section) override;
    void logPromotedContentImpressionWithValueString(const QString& value) override;
    void logPromotedContentClickWithValueString(const QString& value) override;
    void tryLogPromotedContentImpressionForItem(const std::shared_ptr<TSItem>& item) override;
    void tryLogPromotedContentClickForItem(const std::shared_ptr<TSItem>& item) override;

    // The phone's shorter forms.
    void didSetSelectedSection(
        const std::shared_ptr<TSSection>& section, bool hasFetchedNextAdSuccessfullyAtLeastOnce);
    void didSetSelectedItem(
        const std::shared_ptr<TSItem>& item, bool hasFetchedNextAdSuccessfullyAtLeastOnce) override;

    std::int32_t unviewedContentPagesRemaining() const { return unviewedContentPagesRemaining_; }
    std::uint32_t contentPagesViewedSinceLastAd() const { return contentPagesViewedSinceLastAd_; }
    bool isFetchingNextAd() const { return pendingRequest_ != nullptr; }

    // The query parameters of the next ad's request; the advertising identifier only while the
    // person allows ad tracking.
    platform::Value adQueryParameters() const;
    static bool isAdTrackingLimited();
    // Only web addresses are ever called for tracking.
    static bool isTrackableURLString(const QString& urlString);

private:
    void didFinishAdRequest(const std::shared_ptr<TSJSONRequest>& request);
    void didFailAdRequest(const std::shared_ptr<TSJSONRequest>& request);
    void cancelPendingRequest();
    // Reports to the ad server ("impression", "click", "unplaced", "skip", "promotedImpression",
    // "promotedClick") with their value.
    void report(const QString& event, const QString& value, const std::shared_ptr<TSAd>& ad);
    void callTrackingURLs(const QStringList& urls);
    void logUnplacedImpressionForNextAd();
    void imageDidLoad(const platform::Notification& notification);

    std::shared_ptr<TSAd> nextAd_;
    std::shared_ptr<TSSection> currentSection_;
    std::shared_ptr<TSItem> currentItem_;
    std::shared_ptr<TSJSONRequest> pendingRequest_;
    std::int32_t unviewedContentPagesRemaining_ = 0;
    std::uint32_t contentPagesViewedSinceLastAd_ = 0;
    // Identifiers of the ads whose impression was logged (once per ad).
    QSet<QString> loggedImpressions_;
    // Ads whose pictures are being loaded, by picture identifier.
    std::vector<std::pair<QString, std::weak_ptr<TSAd>>> prefetching_;
    platform::ObservationToken imageObservation_;
};
