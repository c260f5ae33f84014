#include "TSNanoTimelineWebItemPageView.h"

#include "TSNanoOutsideLinks.h"
#include "TSNanoTimelineHeaderView.h"
#include "TSNanoWebItemContent.h"

#include "layout/TSWebItemPage.h"
#include "model/TSWebItem.h"
#include "web/TSWebItemWebView.h"

TSNanoTimelineWebItemPageView::TSNanoTimelineWebItemPageView()
    : content_(std::make_shared<TSNanoWebItemContent>())
{
    // A link the person taps in the page opens as any outside link of the timeline does.
    content_->setPersonLinkHandler([this](const platform::URL& url) {
        TSNanoOpenOutsideLinkFromView(*this, nullptr, url, QStringLiteral("a web item's"));
    });
}

TSNanoTimelineWebItemPageView::~TSNanoTimelineWebItemPageView() = default;

void TSNanoTimelineWebItemPageView::setPage(std::shared_ptr<TSPage> newPage)
{
    if (newPage == page())
        return;
    TSNanoTimelineGridView::setPage(std::move(newPage));
    if (auto item = webItem()) {
        // The item's own page, or the page its text makes; either stays where it is.
        content_->loadItem(*webItemWebView(), *item);
    }
    setNeedsLayout();
}

std::shared_ptr<TSWebItemPage> TSNanoTimelineWebItemPageView::webItemPage() const
{
    return std::dynamic_pointer_cast<TSWebItemPage>(page());
}

std::shared_ptr<TSWebItem> TSNanoTimelineWebItemPageView::webItem() const
{
    auto p = webItemPage();
    return p ? std::dynamic_pointer_cast<TSWebItem>(p->webItem()) : nullptr;
}

TSWebItemWebView* TSNanoTimelineWebItemPageView::webItemWebView()
{
    if (!webItemWebView_) {
        webItemWebView_ = TSWebItemWebView::create();
        webItemWebView_->setDelegate(content_);
        addSubview(webItemWebView_);
    }
    return webItemWebView_.get();
}

void TSNanoTimelineWebItemPageView::layoutSubviews()
{
    TSNanoTimelineGridView::layoutSubviews();
    auto* web = webItemWebView();
    web->setFrame(fullBleedGridFrame());
    if (const auto item = webItem())
        web->updateAppearanceForItem(*item);
    bringSubviewToFront(web);
    if (headerView())
        bringSubviewToFront(headerView().get());
}
