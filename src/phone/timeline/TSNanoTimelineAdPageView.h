#pragma once

#include "phone/timeline/TSNanoTimelineGridView.h"

#include <memory>

class TSAdImageView;
class TSNanoTimelineAdView;

// A timeline page that is one full-page ad: the ad's item view over the whole page, which shows the
// ad's picture with its hot spots and buttons and decides where their taps lead.
class TSNanoTimelineAdPageView : public TSNanoTimelineGridView {
public:
    TSNanoTimelineAdPageView();
    ~TSNanoTimelineAdPageView() override;

    QString className() const override { return QStringLiteral("TSNanoTimelineAdPageView"); }

    void setPage(std::shared_ptr<TSPage> page) override;
    TSNanoTimelineAdView* adItemView() const { return adItemView_.get(); }
    // Made by the page's first layout.
    TSAdImageView* adImageView() const;

    bool shouldShowHeaderDividerLine() const override { return false; }
    bool shouldShowHeaderTitleButton() const override { return false; }
    bool shouldPreventLayoutItemView() const override { return true; }
    bool shouldUseFullBleedStyleForHeaderAndFooter() override { return true; }
    bool shouldShowProgressView() const override { return false; }
    void layoutSubviews() override;

    // Where a tap on the ad leads; false when the address may not be opened from an ad.
    bool openAdAddress(const QString& address);

private:
    std::shared_ptr<TSNanoTimelineAdView> adItemView_;
};
