#include "TSNanoWebItemContent.h"

#include "foundation/URLUtility.h"
#include "model/TSWebItem.h"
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
        const platform::URL loaded = isWebURL(base) ? base : safeURLWithString(kNanoWebItemBlankBase);
        expectedLoad_ = loaded;
        webView.loadHTMLString(item.htmlString(), loaded);
    } else if (const platform::URL url = safeURLWithString(item.urlString()); isWebURL(url)) {
        expectedLoad_ = url;
        webView.loadRequest(url);
    }
}

bool TSNanoWebItemContent::webViewShouldStartLoad(
    platform::WebView&, const platform::URL& url, platform::WebViewNavigationType type)
{
    // A tap of the person's on a link opens elsewhere; the page stays.
    if (type == platform::WebViewNavigationType::LinkClicked) {
        if (personLinkHandler_ && url.isValid())
            personLinkHandler_(url);
        return false;
    }
    // The item's own load goes ahead once; every other move of the page (a script's, a form's, a
    // reload or a step back) does not, whatever its address.
    if (expectedLoad_ && type == platform::WebViewNavigationType::Other
        && url.absoluteString() == expectedLoad_->absoluteString()) {
        expectedLoad_.reset();
        return true;
    }
    return false;
}
