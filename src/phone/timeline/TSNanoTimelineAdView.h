#pragma once

#include "ads/TSAdView.h"
#include "phone/timeline/TSNanoTimelineItemView.h"
#include "platform/base/URL.h"

#include <memory>

class TSAd;
class TSAdImageView;

// An ad in the timeline: the ad's picture over the whole view with its hot spots and buttons, and
// no footer, bars, hints or long press of an item. A tap on a hot spot or a button is reported to
// the ad manager, then plays the ad's video when the ad has one and the tap allows it, else opens
// the tap's address through the outside-link rules. Main thread.
class TSNanoTimelineAdView : public TSNanoTimelineItemView, public TSAdViewDelegate {
public:
    TSNanoTimelineAdView();
    ~TSNanoTimelineAdView() override;

    QString className() const override { return QStringLiteral("TSNanoTimelineAdView"); }

    const std::shared_ptr<TSAd>& ad() const { return ad_; }
    // Set before the first layout, which makes the ad's view for it.
    void setAd(std::shared_ptr<TSAd> ad);
    TSAdImageView* adView() const { return adView_.get(); }

    bool shouldHandleTaps() const override { return false; }
    bool shouldRespondToLongPress() const override { return false; }
    bool shouldShowFooterView() const override { return false; }
    bool shouldShowTopProfileBar() const override { return false; }
    bool shouldShowBottomActionBar() const override { return false; }
    void tryShowHint() override { }

    // TSAdViewDelegate.
    void adViewDidTapHotspot(TSAdView& view, const platform::Value& hotspot) override;
    void adViewDidTapAdButton(TSAdView& view, const TSAdButtonModel& button) override;

    // False when the address may not be opened from an ad.
    bool didTapNavigateToURL(const platform::URL& url);
    void didTapNavigateToVideoURL(const platform::URL& url);

protected:
    void layoutLowDensityStyle() override;

private:
    // The ad's video address when the tap may play it, else an invalid address.
    platform::URL videoURLForTap(bool videoSupported) const;

    std::shared_ptr<TSAd> ad_;
    std::shared_ptr<TSAdImageView> adView_;
};
