/*
 * Turns a web item into a single load, its HTML first and its page address second, and fits the
 * view's background to the item.
 */
#include "web/TSWebItemWebView.h"

#include "foundation/URLUtility.h"
#include "model/TSWebItem.h"
#include "platform/graphics/Color.h"
#include "platform/ui/ScrollView.h"

namespace {
const QString kBlankBase = QStringLiteral("about:blank");
} // namespace

TSWebItemWebView::TSWebItemWebView(const platform::Rect& frame)
    : platform::WebView(frame)
{
    scrollView()->setScrollEnabled(false);
}

TSWebItemWebView::~TSWebItemWebView() = default;

std::shared_ptr<TSWebItemWebView> TSWebItemWebView::create(const platform::Rect& frame)
{
    return std::make_shared<TSWebItemWebView>(frame);
}

bool TSWebItemWebView::isWebAddress(const platform::URL& url)
{
    // Lowercased first, so "HTTPS" passes like "https"; an address without a scheme fails.
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

std::optional<platform::URL> TSWebItemWebView::preloadContentWithItem(const TSWebItem& item)
{
    if (!item.htmlString().isEmpty()) {
        const platform::URL base = safeURLWithString(item.baseURLString());
        // The base really used is also the one returned, so a refused base is reported as the
        // blank page.
        const platform::URL loaded = isWebAddress(base) ? base : safeURLWithString(kBlankBase);
        loadHTMLString(item.htmlString(), loaded);
        return loaded;
    }
    // Reached only when the HTML is empty. Another scheme falls through to nullopt with no load
    // started.
    if (const platform::URL page = safeURLWithString(item.urlString()); isWebAddress(page)) {
        loadRequest(page);
        return page;
    }
    return std::nullopt;
}

void TSWebItemWebView::updateAppearanceForItem(const TSWebItem& item)
{
    if (item.wantsTranslucentBackground()) {
        setBackgroundColor(platform::Color::clear());
        setOpaque(false);
    } else {
        // Takes the superview's colour as it is now, so call this once the view has been added.
        setBackgroundColor(superview() ? superview()->backgroundColor() : platform::Color::clear());
        setOpaque(true);
    }
}
