/*
 * Shows one ad's picture and turns taps on it into navigation. Both tap handlers take the same
 * path: report to the ad manager, ask videoURLForTap for a playable address, then send either that
 * or the tap's own address onward. Web addresses go through the outside-link rules, while video
 * addresses go straight up the responder chain together with the ad.
 */
#include "TSNanoTimelineAdView.h"

#include "TSNanoOutsideLinks.h"
#include "TSNanoTimelineActions.h"

#include "ads/TSAd.h"
#include "ads/TSAdButtonModel.h"
#include "ads/TSAdImageView.h"
#include "ads/TSAdManaging.h"
#include "foundation/Trampolines.h"
#include "layout/TSAdPage.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"

TSNanoTimelineAdView::TSNanoTimelineAdView() = default;

TSNanoTimelineAdView::~TSNanoTimelineAdView() = default;

void TSNanoTimelineAdView::setAd(std::shared_ptr<TSAd> ad)
{
    ad_ = std::move(ad);
    forceSetNeedsLayout();
}

void TSNanoTimelineAdView::layoutLowDensityStyle()
{
    TSNanoTimelineItemView::layoutLowDensityStyle();
    // With no ad yet nothing is made, and a later layout tries again. Once made, the picture view
    // is left as it is here.
    if (adView_ || !ad_)
        return;
    // Made once; the autoresizing keeps it over the whole view after that.
    adView_ = std::make_shared<TSAdImageView>();
    adView_->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    adView_->setFrame(bounds());
    adView_->setPage(TSAdPage::pageWithAd(ad_));
    adView_->setDelegate(std::dynamic_pointer_cast<TSAdViewDelegate>(sharedFrom(this)));
    addSubview(adView_);
}

platform::URL TSNanoTimelineAdView::videoURLForTap(bool videoSupported) const
{
    const QString video = ad_ ? ad_->videoURLString() : QString();
    const platform::URL url(video);
    // An empty string just means the ad has no video. A filled one that does not parse is
    // reported, even if this tap could not play video, and the tap then falls back to its click
    // address.
    if (!video.isEmpty() && !url.isValid())
        TS_ASSERTION_FAILURE(QStringLiteral("Ad hotspot tapped with invalid video URL string"));
    return videoSupported && url.isValid() ? url : platform::URL();
}

void TSNanoTimelineAdView::adViewDidTapHotspot(TSAdView& view, const platform::Value& hotspot)
{
    // Holds the view alive until the handler returns, since the manager or the navigation may lead
    // to its removal from the page.
    auto self = sharedFrom(this);
    if (const auto manager = TSAdManaging::shared())
        manager->didTapHotspot(hotspot, view.ad());
    const platform::URL video = videoURLForTap(hotspot.value(QStringLiteral("videoSupported")).toBool());
    if (video.isValid())
        didTapNavigateToVideoURL(video);
    else
        didTapNavigateToURL(platform::URL(hotspot.value(QStringLiteral("clickURL")).toString()));
}

void TSNanoTimelineAdView::adViewDidTapAdButton(TSAdView& view, const TSAdButtonModel& button)
{
    auto self = sharedFrom(this);
    if (const auto manager = TSAdManaging::shared())
        manager->didTapButton(button, view.ad());
    // The button carries its video flag and address as fields, whereas a hot spot is a keyed
    // value; otherwise the two handlers agree.
    const platform::URL video = videoURLForTap(button.isVideoSupported);
    if (video.isValid())
        didTapNavigateToVideoURL(video);
    else
        didTapNavigateToURL(platform::URL(button.clickURL));
}

bool TSNanoTimelineAdView::didTapNavigateToURL(const platform::URL& url)
{
    return TSNanoOpenOutsideLink(*this, url, QStringLiteral("an ad's"));
}

void TSNanoTimelineAdView::didTapNavigateToVideoURL(const platform::URL& url)
{
    ts_onResponderChain(
        this, kTSTimelineItemViewDidNavigateToVideoURL, static_cast<TSNanoTimelineItemView*>(this), url, ad_);
}
