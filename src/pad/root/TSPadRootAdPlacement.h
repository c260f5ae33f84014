#pragma once

#include "ads/TSAdPlacementControllerDelegate.h"
#include "ads/TSAdView.h"
#include "platform/base/ConstructionKey.h"
#include "platform/base/Object.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/URL.h"
#include "platform/base/Value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class TSAd;
class TSAdPlacementController;
class TSFranchise;
class TSFranchisePage;
class TSItem;
class TSPadRootAdPlacementHost;
class TSPage;
struct TSAdButtonModel;
namespace platform {
class Notification;
}

// Places the ad manager's next ad as a full page in what the person reads: among the section's
// content pages (section mode) or among the pages of the item open in detail (item mode). Each mode
// has its own placement controller proposing where the next ad goes; an ad goes in only after the
// page on screen, within the mode's sequence, once, and not while pages move. An ad whose
// impression is about to be logged as unplaced is taken out again, also from the back-button frame.
// Taps on an ad open its video or, for web addresses only, the root's web view. Indexes are into the
// mode's sequence (content indexes in section mode). Main thread.
class TSPadRootAdPlacement : public platform::Object,
                             public TSAdPlacementControllerDelegate,
                             public TSAdViewDelegate {
    using Key = platform::ConstructionKey<TSPadRootAdPlacement>;

public:
    enum class Mode { None, Section, Item };

    // Observes the ad notifications for as long as it lives.
    static std::shared_ptr<TSPadRootAdPlacement> create(TSPadRootAdPlacementHost& host);
    TSPadRootAdPlacement(Key, TSPadRootAdPlacementHost& host);
    ~TSPadRootAdPlacement() override;
    QString className() const override { return QStringLiteral("TSPadRootAdPlacement"); }

    // --- The placement controllers (the root makes or restores them with the section and item) ----
    const std::shared_ptr<TSAdPlacementController>& sectionAdPlacementController() const
    {
        return sectionController_;
    }
    void setSectionAdPlacementController(std::shared_ptr<TSAdPlacementController> controller);
    const std::shared_ptr<TSAdPlacementController>& itemAdPlacementController() const
    {
        return itemController_;
    }
    void setItemAdPlacementController(std::shared_ptr<TSAdPlacementController> controller);
    bool ignoreAdStateChanges() const { return ignoreAdStateChanges_; }
    void setIgnoreAdStateChanges(bool ignore) { ignoreAdStateChanges_ = ignore; }

    Mode mode() const;
    std::shared_ptr<TSAd> nextAd() const;

    // --- Where the next ad may go ------------------------------------------------------------------
    std::optional<std::int32_t> nextAdPageIndex() const;
    std::optional<std::int32_t> minAdPageIndex() const;
    // -1 when nothing may take an ad.
    std::int32_t maxAdPageIndex() const;
    bool isNextAdPageIndexPlaceable() const;
    bool shouldInsertNextAd() const;
    void tryInsertNextAd();

    // --- Ads among the pages -----------------------------------------------------------------------
    static std::shared_ptr<TSAd> adOrNilForPage(const std::shared_ptr<platform::Object>& page);
    std::shared_ptr<TSAd> adOrNilForLayoutPageIndex(std::int32_t index) const;
    std::shared_ptr<TSAd> adOrNilForItemPageIndex(std::int32_t index) const;
    std::shared_ptr<TSAd> adOrNilForPageIndex(std::int32_t index) const;
    static std::vector<std::shared_ptr<TSAd>> adsForPages(const std::vector<std::shared_ptr<TSPage>>& pages);
    std::vector<std::shared_ptr<TSAd>> sectionAds() const;
    std::vector<std::shared_ptr<TSAd>> itemAds() const;
    static std::shared_ptr<TSPage> existingPageForAd(
        const std::shared_ptr<TSAd>& ad, const std::vector<std::shared_ptr<TSPage>>& pages);
    std::optional<std::int32_t> pageIndexForAd(const std::shared_ptr<TSAd>& ad) const;
    // Content indexes holding ads (the scrubber passes over them).
    std::vector<std::uint32_t> sectionAdPageIndexes() const;
    // Content indexes of ads whose picture is not ready for the orientation shown (flipping passes
    // over them until it is).
    std::vector<std::uint32_t> unreadySectionAdPageIndexes() const;
    bool isAdPageAtIndex(std::int32_t index) const;
    bool isProgressPageAtIndex(std::int32_t index) const;
    bool isContentPageAtIndex(std::int32_t index) const;

    // --- Feeding the placement controllers and the ad manager --------------------------------------
    void tryUpdateMaxViewedContentPageIndex();
    void tryUpdateItemAdPlacementControllerPageIndex();
    void tryUpdateSectionAdPlacementControllerPageIndex();
    void updateSelectedSectionAndItemForAdvertising();
    bool isDetailViewItemSelectedForAdvertising() const;
    std::shared_ptr<TSItem> selectedItemForAdvertising() const;
    std::shared_ptr<TSFranchisePage> franchisePageForAdvertising() const;
    std::shared_ptr<TSFranchise> franchiseForAdvertising() const;
    std::int32_t unviewedFranchiseContentPagesRemaining() const;
    void tryPreloadAdjacentItemAdViews();
    void tryBumpFlipCountForCurrentViewEvent();

    // --- Notifications (observed by create()) ------------------------------------------------------
    void adDidBecomeReady(const platform::Notification& notification);
    void adImageDidBecomeReady(const platform::Notification& notification);
    void willLogUnplacedImpressionForNextAd(const platform::Notification& notification);

    // --- Placement controller delegate -------------------------------------------------------------
    std::shared_ptr<TSAd> adOrNilAtPageIndex(
        TSAdPlacementController& controller, std::int32_t index) override;
    bool canUpdateMaxViewedContentPagedIndexToIndex(
        TSAdPlacementController& controller, std::int32_t index) override;
    void didUpdateMaxViewedContentPagedIndexToIndex(
        TSAdPlacementController& controller, std::int32_t index) override;
    void didUpdateLastViewedPageIndexToIndex(
        TSAdPlacementController& controller, std::int32_t index) override;
    bool canLogContentImpressionForPageAtIndex(
        TSAdPlacementController& controller, std::int32_t index) override;

    // --- Taps on ads -------------------------------------------------------------------------------
    void adViewDidTapHotspot(const std::shared_ptr<TSAd>& ad, const platform::Value& hotspot);
    void adViewDidTapAdButton(const std::shared_ptr<TSAd>& ad, const TSAdButtonModel& button);
    // The ad page views' delegate.
    void adViewDidTapHotspot(TSAdView& view, const platform::Value& hotspot) override;
    void adViewDidTapAdButton(TSAdView& view, const TSAdButtonModel& button) override;
    void didTapNavigateToVideoURL(const platform::URL& url, const std::shared_ptr<TSAd>& ad);
    // Web addresses open in the root's web view; the program's own commands and other schemes are
    // refused (an ad's address is the advertiser's, not ours). Answers whether it opened.
    bool didTapNavigateToURL(const platform::URL& url);

private:
    std::vector<std::shared_ptr<TSPage>> currentPages() const;
    TSAdPlacementController* currentController() const;
    void followTap(const std::shared_ptr<TSAd>& ad, bool videoSupported, const QString& clickURL);

    TSPadRootAdPlacementHost& host_;
    std::shared_ptr<TSAdPlacementController> sectionController_;
    std::shared_ptr<TSAdPlacementController> itemController_;
    bool ignoreAdStateChanges_ = false;
    std::vector<platform::ObservationToken> observations_;
};
