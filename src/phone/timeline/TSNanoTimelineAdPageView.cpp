#include "TSNanoTimelineAdPageView.h"

#include "TSNanoTimelineHeaderView.h"

#include "ads/TSAdButtonModel.h"
#include "ads/TSAdImageView.h"
#include "ads/TSAdManaging.h"
#include "foundation/TSRootActions.h"
#include "foundation/Trampolines.h"
#include "notifications/TSLinkAllowList.h"
#include "platform/ui/Application.h"

TSNanoTimelineAdPageView::TSNanoTimelineAdPageView() = default;

TSNanoTimelineAdPageView::~TSNanoTimelineAdPageView() = default;

void TSNanoTimelineAdPageView::setPage(std::shared_ptr<TSPage> newPage)
{
    if (newPage == page())
        return;
    TSNanoTimelineGridView::setPage(newPage);
    adImageView()->setPage(newPage);
    setNeedsLayout();
}

TSAdImageView* TSNanoTimelineAdPageView::adImageView()
{
    if (!adImageView_) {
        adImageView_ = std::make_shared<TSAdImageView>();
        adImageView_->setDelegate(std::dynamic_pointer_cast<TSAdViewDelegate>(sharedFrom(this)));
        addSubview(adImageView_);
    }
    return adImageView_.get();
}

void TSNanoTimelineAdPageView::layoutSubviews()
{
    TSNanoTimelineGridView::layoutSubviews();
    auto* ad = adImageView();
    ad->setFrame(bounds());
    bringSubviewToFront(ad);
}

void TSNanoTimelineAdPageView::adViewDidTapHotspot(TSAdView& view, const platform::Value& hotspot)
{
    if (const auto manager = TSAdManaging::shared())
        manager->didTapHotspot(hotspot, view.ad());
    openAdAddress(hotspot.value(QStringLiteral("clickURL")).toString());
}

void TSNanoTimelineAdPageView::adViewDidTapAdButton(TSAdView& view, const TSAdButtonModel& button)
{
    if (const auto manager = TSAdManaging::shared())
        manager->didTapButton(button, view.ad());
    openAdAddress(button.clickURL);
}

bool TSNanoTimelineAdPageView::openAdAddress(const QString& address)
{
    const platform::URL url(address);
    switch (TSLinkAllowList::targetOfOutsideLink(url, QStringLiteral("an ad's"))) {
    case TSLinkAllowList::OutsideLinkTarget::OwnScreen:
        // The application opens it as a link from outside.
        return platform::Application::shared().openURL(url);
    case TSLinkAllowList::OutsideLinkTarget::WebPage:
        ts_onResponderChain(this, kTSDisplayWebViewWithURL, url);
        return true;
    case TSLinkAllowList::OutsideLinkTarget::Refused:
        break;
    }
    return false;
}
