#include "pad/items/TSWebItemView.h"

#include "model/TSWebItem.h"
#include "pad/items/TSItemViewFactory.h"
#include "platform/base/URL.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebView.h"

namespace {

bool isWebAddress(const platform::URL& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QStringLiteral("https") || scheme == QStringLiteral("http"));
}

} // namespace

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
    const auto& current = this->item();
    if (item == current || (item && current && item->isEqual(*current)))
        return;
    TSItemView::setItem(item);
    if (const auto web = webItem())
        preloadContentWithItem(*webItemWebView(), *web);
    setNeedsLayout();
}

const std::shared_ptr<platform::WebView>& TSWebItemView::webItemWebView()
{
    if (!webItemWebView_) {
        webItemWebView_ = platform::WebView::create();
        webItemWebView_->scrollView()->setScrollEnabled(false);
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
        updateAppearanceForItem(*webView, *web);
}

void TSWebItemView::preloadContentWithItem(platform::WebView& webView, const TSWebItem& item)
{
    if (!item.htmlString().isEmpty()) {
        const platform::URL base(item.baseURLString());
        webView.loadHTMLString(item.htmlString(), isWebAddress(base) ? base : platform::URL());
        return;
    }
    const platform::URL page(item.urlString());
    if (isWebAddress(page))
        webView.loadRequest(page);
}

void TSWebItemView::updateAppearanceForItem(platform::WebView& webView, const TSWebItem& item)
{
    if (item.wantsTranslucentBackground()) {
        webView.setBackgroundColor(platform::Color::clear());
        webView.setOpaque(false);
    } else {
        webView.setBackgroundColor(
            webView.superview() ? webView.superview()->backgroundColor() : platform::Color::clear());
        webView.setOpaque(true);
    }
}
