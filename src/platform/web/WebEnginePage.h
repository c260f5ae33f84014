#pragma once

#include "platform/base/URL.h"
#include "platform/ui/WebViewBackendClient.h"

#include <QtWebEngineCore/QWebEnginePage>

#include <functional>
#include <optional>

namespace platform {

// The engine's page with the program's rules: every main-frame navigation asks the policy first,
// pages open no new windows (a link meant for one opens in place, through the same policy), and
// the page's alert, confirm and prompt dialogs are dismissed at once, since nobody could answer
// them (confirm and prompt answer no).
class WebEnginePage final : public QWebEnginePage {
public:
    using Policy = std::function<bool(const URL& url, WebViewNavigationType type)>;
    WebEnginePage(Policy policy, QObject* parent);

    // The next navigation to a data: URL is the HTML the backend loads itself: the policy hears it
    // under this address (its base URL, or about:blank).
    void expectOwnHTML(const URL& address) { ownHTMLAddress_ = address; }
    // The person gave the page input now: a link navigation within a moment of it is a tap of
    // theirs. One the page makes by itself (a script, a timer) is reported as "other".
    void notePersonInput();

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;
    void javaScriptAlert(const QUrl& securityOrigin, const QString& message) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& message) override;
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& message, const QString& defaultValue,
        QString* result) override;

private:
    Policy policy_;
    std::optional<URL> ownHTMLAddress_;
    std::optional<qint64> lastPersonInputMs_;
};

} // namespace platform
