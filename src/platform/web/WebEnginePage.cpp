#include "platform/web/WebEnginePage.h"

namespace platform {

namespace {

WebViewNavigationType navigationType(QWebEnginePage::NavigationType type)
{
    switch (type) {
    case QWebEnginePage::NavigationTypeLinkClicked:
        return WebViewNavigationType::LinkClicked;
    case QWebEnginePage::NavigationTypeFormSubmitted:
        return WebViewNavigationType::FormSubmitted;
    case QWebEnginePage::NavigationTypeBackForward:
        return WebViewNavigationType::BackForward;
    case QWebEnginePage::NavigationTypeReload:
        return WebViewNavigationType::Reload;
    default:
        return WebViewNavigationType::Other;
    }
}

} // namespace

WebEnginePage::WebEnginePage(Policy policy, QObject* parent)
    : QWebEnginePage(parent)
    , policy_(std::move(policy))
{
}

bool WebEnginePage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    if (!isMainFrame)
        return true;
    if (ownHTMLAddress_ && url.scheme() == QStringLiteral("data")) {
        const URL address = *ownHTMLAddress_;
        ownHTMLAddress_.reset();
        return policy_(address, WebViewNavigationType::Other);
    }
    return policy_(URL::fromQUrl(url), navigationType(type));
}

QWebEnginePage* WebEnginePage::createWindow(WebWindowType /*type*/)
{
    return this;
}

void WebEnginePage::javaScriptAlert(const QUrl& /*securityOrigin*/, const QString& /*message*/)
{
}

bool WebEnginePage::javaScriptConfirm(const QUrl& /*securityOrigin*/, const QString& /*message*/)
{
    return false;
}

bool WebEnginePage::javaScriptPrompt(const QUrl& /*securityOrigin*/, const QString& /*message*/,
    const QString& /*defaultValue*/, QString* /*result*/)
{
    return false;
}

} // namespace platform
