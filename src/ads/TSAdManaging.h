#pragma once

#include "platform/base/Value.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class TSAd;
class TSItem;
class TSSection;
struct TSAdButtonModel;

// Posted by the ad manager when its next ad is ready; user info "section" and "item" (objects, absent
// for none): what was read when the ad was asked for.
inline const QString kTSAdManagerNextAdDidBecomeReadyNotification
    = QStringLiteral("kTSAdManagerNextAdDidBecomeReadyNotification");
// Posted before the ad manager logs that an ad it handed out was never viewed; user info "ad".
inline const QString kTSAdManagerWillLogUnplacedImpressionForNextAdNotification
    = QStringLiteral("kTSAdManagerWillLogUnplacedImpressionForNextAdNotification");
// Posted when an ad's picture is ready; the sender is the ad, user info "TSAdImageOrientationKey" an
// interface orientation number.
inline const QString TSAdImageDidBecomeReadyNotification
    = QStringLiteral("TSAdImageDidBecomeReadyNotification");
inline const QString kTSAdImageOrientationKey = QStringLiteral("TSAdImageOrientationKey");

// The ad manager as the page controllers reach it: it fetches one ad at a time and keeps it as its
// next ad until a page controller places it, counts the content pages read since the last ad, and
// reports views and clicks. TSAdManager is the implementation the application installs; without one
// (the in-store demo) there are no ads.
class TSAdManaging {
public:
    virtual ~TSAdManaging();

    static std::shared_ptr<TSAdManaging> shared();
    static void setShared(std::shared_ptr<TSAdManaging> manager);

    virtual std::shared_ptr<TSAd> nextAd() const = 0;
    virtual void prefetchImagesForAd(const std::shared_ptr<TSAd>& ad) = 0;
    // What is read now, as last told.
    virtual std::shared_ptr<TSItem> currentItem() const = 0;
    virtual std::shared_ptr<TSSection> currentSection() const = 0;
    // When the section or item differ from the current ones, a waiting ad is logged as unplaced,
    // the pending request cancelled and a new one fetched.
    virtual void didSetSelectedSection(const std::shared_ptr<TSSection>& section,
        const std::shared_ptr<TSItem>& item, bool hasFetchedNextAdSuccessfullyAtLeastOnce,
        std::int32_t unviewedContentPagesRemaining)
        = 0;
    virtual void setUnviewedContentPagesRemaining(std::int32_t remaining) = 0;
    // How many content pages are still to be read before the next ad is due.
    virtual std::int32_t contentPagesUntilNextAd() const = 0;
    // A content page was read for the first time.
    virtual void didViewContentPage() { }
    // The ad's page was shown, or flipped over unseen.
    virtual void didViewAd(const std::shared_ptr<TSAd>&) { }
    virtual void didSkipAd(const std::shared_ptr<TSAd>&) { }
    // Clicks.
    virtual void didTapHotspot(const platform::Value& /*hotspot*/, const std::shared_ptr<TSAd>&) { }
    virtual void didTapButton(const TSAdButtonModel&, const std::shared_ptr<TSAd>&) { }
    // The phone's item detail names the item it shows; the section stays the one last named.
    virtual void didSetSelectedItem(
        const std::shared_ptr<TSItem>& /*item*/, bool /*hasFetchedNextAdSuccessfullyAtLeastOnce*/)
    {
    }
    // Asks for the next ad when none is waiting or on its way.
    virtual void fetchNextAdIfNeeded() { }
    // The section was loaded anew: what was asked for it no longer holds.
    virtual void didReloadSection(const std::shared_ptr<TSSection>&) { }
    // Promoted content in the feeds (sponsored items): shown and tapped.
    virtual void logPromotedContentImpressionWithValueString(const QString&) { }
    virtual void logPromotedContentClickWithValueString(const QString&) { }
    virtual void tryLogPromotedContentImpressionForItem(const std::shared_ptr<TSItem>&) { }
    virtual void tryLogPromotedContentClickForItem(const std::shared_ptr<TSItem>&) { }
};
