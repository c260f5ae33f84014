#include "TSNanoWebItemContent.h"

#include "foundation/URLUtility.h"
#include "model/TSWebItem.h"
#include "platform/base/URL.h"
#include "platform/ui/WebView.h"

namespace {
const QString kNanoWebItemBlankBase = QStringLiteral("about:blank");
} // namespace

bool TSNanoWebItemContent::isWebURL(const platform::URL& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void TSNanoWebItemContent::loadItem(platform::WebView& webView, const TSWebItem& item)
{
    if (!item.htmlString().isEmpty()) {
        const platform::URL base = safeURLWithString(item.baseURLString());
        webView.loadHTMLString(
            item.htmlString(), isWebURL(base) ? base : safeURLWithString(kNanoWebItemBlankBase));
    } else if (const platform::URL url = safeURLWithString(item.urlString()); isWebURL(url)) {
        webView.loadRequest(url);
    }
}

bool TSNanoWebItemContent::webViewShouldStartLoad(
    platform::WebView&, const platform::URL& url, platform::WebViewNavigationType type)
{
    // The item's own load, and the frames and resources it pulls from the web, go ahead; links,
    // forms and scripted moves do not, whatever their address.
    if (type == platform::WebViewNavigationType::LinkClicked
        || type == platform::WebViewNavigationType::FormSubmitted
        || type == platform::WebViewNavigationType::FormResubmitted)
        return false;
    if (url.absoluteString() == kNanoWebItemBlankBase)
        return true;
    return isWebURL(url);
}
