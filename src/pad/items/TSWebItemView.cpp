/*
 * Shows a web item by handing it to a child web view that is created on first use: setItem starts
 * the preload, and each layout fits the child to the content frame and refreshes its appearance.
 */
#include "pad/items/TSWebItemView.h"

#include "model/TSWebItem.h"
#include "pad/items/TSItemViewFactory.h"
#include "web/TSWebItemWebView.h"

TSWebItemView::TSWebItemView(const platform::Rect& frame)
    : TSItemView(frame)
{
}

TSWebItemView::~TSWebItemView() = default;

void TSWebItemView::registerItemViewClass()
{
    TSItemViewFactory::registerItemViewClass(
        QStringLiteral("TSWebItemView"), [](const platform::Rect& frame) -> std::shared_ptr<TSItemView> {
            return std::make_shared<TSWebItemView>(frame);
        });
}

std::shared_ptr<TSWebItem> TSWebItemView::webItem() const
{
    return std::dynamic_pointer_cast<TSWebItem>(item());
}

void TSWebItemView::setItem(const std::shared_ptr<TSItem>& item)
{
    // An equal item counts as unchanged: the old instance stays and the page is not preloaded
    // again.
    const auto& current = this->item();
    if (item == current || (item && current && item->isEqual(*current)))
        return;
    TSItemView::setItem(item);
    if (const auto web = webItem())
        webItemWebView()->preloadContentWithItem(*web);
    setNeedsLayout();
}

const std::shared_ptr<TSWebItemWebView>& TSWebItemView::webItemWebView()
{
    // Created by whichever comes first, a web item or a layout pass, and then kept, so later items
    // reuse the same child.
    if (!webItemWebView_) {
        webItemWebView_ = TSWebItemWebView::create();
        addSubview(webItemWebView_);
    }
    return webItemWebView_;
}

void TSWebItemView::layoutSubviews()
{
    TSItemView::layoutSubviews();
    const auto& webView = webItemWebView();
    webView->setFrame(contentFrame());
    if (const auto web = webItem())
        webView->updateAppearanceForItem(*web);
}
