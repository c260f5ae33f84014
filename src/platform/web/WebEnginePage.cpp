#include "platform/web/WebEnginePage.h"

#include <QtCore/QDateTime>

namespace platform {

namespace {

// How long after the person's input a link the page follows still counts as their tap.
constexpr qint64 kPersonTapWindowMs = 1000;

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
    WebViewNavigationType kind = navigationType(type);
    if (kind == WebViewNavigationType::LinkClicked) {
        // Pages can follow a link from script: only one the person just gave input for is theirs.
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        if (!lastPersonInputMs_ || now - *lastPersonInputMs_ > kPersonTapWindowMs)
            kind = WebViewNavigationType::Other;
    }
    return policy_(URL::fromQUrl(url), kind);
}

void WebEnginePage::notePersonInput()
{
    lastPersonInputMs_ = QDateTime::currentMSecsSinceEpoch();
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
