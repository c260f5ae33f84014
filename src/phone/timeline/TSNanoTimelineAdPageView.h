#pragma once

#include "ads/TSAdView.h"
#include "phone/timeline/TSNanoTimelineGridView.h"

#include <memory>

class TSAd;
class TSAdImageView;

// A timeline page that is one full-page ad: the ad's picture over the whole page, its hot spots and
// buttons. A tap is reported to the ad manager and then opens the ad's address: a web address in the
// web view, one of the reader's own commands only when outside links may open it, nothing else.
class TSNanoTimelineAdPageView : public TSNanoTimelineGridView, public TSAdViewDelegate {
public:
    TSNanoTimelineAdPageView();
    ~TSNanoTimelineAdPageView() override;

    QString className() const override { return QStringLiteral("TSNanoTimelineAdPageView"); }

    void setPage(std::shared_ptr<TSPage> page) override;
    TSAdImageView* adImageView();

    bool shouldShowHeaderDividerLine() const override { return false; }
    bool shouldShowHeaderTitleButton() const override { return false; }
    bool shouldPreventLayoutItemView() const override { return true; }
    bool shouldUseFullBleedStyleForHeaderAndFooter() override { return true; }
    bool shouldShowProgressView() const override { return false; }
    void layoutSubviews() override;

    // TSAdViewDelegate.
    void adViewDidTapHotspot(TSAdView& view, const platform::Value& hotspot) override;
    void adViewDidTapAdButton(TSAdView& view, const TSAdButtonModel& button) override;

    // Where a tap on an ad leads; false when the address may not be opened from an ad.
    bool openAdAddress(const QString& address);

private:
    std::shared_ptr<TSAdImageView> adImageView_;
};
