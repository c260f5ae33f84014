/*
 * Fills a timeline page with one ad view and keeps it above whatever the grid page lays out. A new
 * page replaces the ad view whole, while layout only resizes it and raises it to the front. Taps
 * are decided in the ad view, to which openAdAddress also hands its address.
 */
#include "TSNanoTimelineAdPageView.h"

#include "TSNanoTimelineAdView.h"
#include "TSNanoTimelineHeaderView.h"

#include "ads/TSAd.h"
#include "ads/TSAdImageView.h"
#include "ads/TSAdView.h"

TSNanoTimelineAdPageView::TSNanoTimelineAdPageView() = default;

TSNanoTimelineAdPageView::~TSNanoTimelineAdPageView() = default;

void TSNanoTimelineAdPageView::setPage(std::shared_ptr<TSPage> newPage)
{
    // Setting the same page again keeps the ad view and its loaded state.
    if (newPage == page())
        return;
    TSNanoTimelineGridView::setPage(newPage);
    // One ad a page: its view is made for the page's ad and kept.
    if (adItemView_)
        adItemView_->removeFromSuperview();
    adItemView_ = std::make_shared<TSNanoTimelineAdView>();
    adItemView_->setDelegate(std::static_pointer_cast<TSNanoTimelineItemViewDelegate>(
        std::static_pointer_cast<TSNanoTimelineGridView>(sharedFrom(this))));
    adItemView_->setAd(TSAdView::adForPage(newPage));
    adItemView_->setFullPage(true);
    addSubview(adItemView_);
    setNeedsLayout();
}

TSAdImageView* TSNanoTimelineAdPageView::adImageView() const
{
    return adItemView_ ? adItemView_->adView() : nullptr;
}

void TSNanoTimelineAdPageView::layoutSubviews()
{
    TSNanoTimelineGridView::layoutSubviews();
    if (!adItemView_)
        return;
    adItemView_->setFrame(bounds());
    adItemView_->layoutIfNeeded();
    bringSubviewToFront(adItemView_.get());
}

bool TSNanoTimelineAdPageView::openAdAddress(const QString& address)
{
    // An address can be opened before a page is set: the view made here has no ad, and setPage
    // later replaces it.
    if (!adItemView_) {
        adItemView_ = std::make_shared<TSNanoTimelineAdView>();
        addSubview(adItemView_);
    }
    return adItemView_->didTapNavigateToURL(platform::URL(address));
}
