/*
 * Looks up the ad of each page it is given, null when that is no ad page, and stores both before
 * calling adDidChange, so subclasses read a matching pair.
 */
#include "ads/TSAdView.h"

#include "ads/TSAd.h"
#include "layout/TSAdPage.h"
#include "platform/graphics/Color.h"

TSAdView::TSAdView(const platform::Rect& frame)
    : TSView(frame)
{
    setBackgroundColor(platform::Color::white(1));
}

TSAdView::~TSAdView() = default;

std::shared_ptr<TSAd> TSAdView::adForPage(const std::shared_ptr<TSPage>& page)
{
    const auto adPage = std::dynamic_pointer_cast<TSAdPage>(page);
    return adPage ? std::dynamic_pointer_cast<TSAd>(adPage->ad()) : nullptr;
}

void TSAdView::setPage(const std::shared_ptr<TSPage>& page)
{
    page_ = page;
    ad_ = adForPage(page);
    adDidChange();
    setNeedsLayout();
}
