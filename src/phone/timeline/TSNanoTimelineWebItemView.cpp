/*
 * Shows a web item by loading its page into a web view that is made on first use and stretched
 * over the item view. Setting an item hands it to the base class, then content_ starts the load
 * and, as the web view's delegate, judges the navigations that follow.
 */
#include "TSNanoTimelineWebItemView.h"

#include "TSNanoOutsideLinks.h"
#include "TSNanoWebItemContent.h"

#include "model/TSWebItem.h"
#include "web/TSWebItemWebView.h"

TSNanoTimelineWebItemView::TSNanoTimelineWebItemView()
    : content_(std::make_shared<TSNanoWebItemContent>())
{
    // A link the person taps in the page opens as any outside link of the timeline does.
    content_->setPersonLinkHandler([this](const platform::URL& url) {
        TSNanoOpenOutsideLink(*this, url, QStringLiteral("a web item's"));
    });
}

TSNanoTimelineWebItemView::~TSNanoTimelineWebItemView() = default;

std::shared_ptr<TSWebItem> TSNanoTimelineWebItemView::webItem() const
{
    return std::dynamic_pointer_cast<TSWebItem>(item());
}

TSWebItemWebView* TSNanoTimelineWebItemView::webItemWebView()
{
    if (!webItemWebView_) {
        webItemWebView_ = TSWebItemWebView::create();
        webItemWebView_->setDelegate(content_);
        addSubview(webItemWebView_);
    }
    return webItemWebView_.get();
}

void TSNanoTimelineWebItemView::setItem(std::shared_ptr<TSItem> newItem)
{
    // An equal item must not load the page again; the first test also covers null set over null.
    if (newItem == item() || (newItem && item() && newItem->isEqual(*item())))
        return;
    TSNanoTimelineItemView::setItem(std::move(newItem));
    // webItem() reads item(), so the base class has to take the new item first; an item of another
    // kind loads nothing.
    if (auto web = webItem())
        content_->loadItem(*webItemWebView(), *web);
    setNeedsLayout();
}

void TSNanoTimelineWebItemView::layoutLowDensityStyle()
{
    TSNanoTimelineItemView::layoutLowDensityStyle();
    auto* web = webItemWebView();
    web->setFrame(bounds());
    if (const auto item = webItem())
        web->updateAppearanceForItem(*item);
}
