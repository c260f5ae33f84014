#pragma once

#include "platform/ui/WebViewBackend.h"
#include "platform/ui/WebViewBackendClient.h"

#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QTimer>

#include <memory>

class QWebEngineLoadingInfo;
class QWebEngineView;

namespace platform {

class HostWindow;
class WebEnginePage;

// A WebView's page on Qt WebEngine: a QWebEngineView that lives as a child widget of the host
// window (HostWindow::current()) at the place the client names (the one page the person sees live;
// the mouse over it goes on to the window, the keys stay with it once clicked), or out of sight while the
// client names none, or as a top-level widget that is never shown on a screen when there is no host window
// (headless runs). The engine renders it in all three cases, so its last frame can be taken; it is taken
// again as the page stops being live. The host places it before each frame it composes, besides the
// page's own timer, so that no frame shows the page over what has just come above it.
//
// Loads are started on the next turn of the loop, so the client never hears of one from inside the
// call that asked for it. The frame image is taken again shortly after the page loads, resizes,
// scrolls or answers a script.
class WebEngineBackend final : public WebViewBackend {
public:
    explicit WebEngineBackend(WebViewBackendClient& client);
    ~WebEngineBackend() override;

    void loadHTML(const QString& html, const URL& baseURL) override;
    void loadURL(const URL& url) override;
    void loadURL(const URL& url, const WebViewHeaders& headers) override;
    bool canGoBack() const override;
    bool canGoForward() const override;
    void goBack() override;
    void goForward() override;
    void reload() override;
    void setDocumentRequestHeaders(const WebViewHeaders& headers) override;
    void setDocumentStartScript(const QString& script) override;
    QString userAgent() const override;
    QString title() const override;
    void stopLoading() override;
    void evaluateScript(const QString& script, ScriptAnswer answer) override;
    void setViewportSize(Size size) override;
    void setScrollEnabled(bool enabled) override;
    void setMediaPlaybackRequiresUserAction(bool required) override;
    void click(Point point) override;
    std::shared_ptr<Image> renderImage() override;
    void whenFrameRendered(std::function<void()> done) override;

    // The engine's widget; for tests.
    QWebEngineView* widget() const { return view_.get(); }

private:
    void place();
    void loadingChanged(const QWebEngineLoadingInfo& info);
    void scheduleFrame();
    void applyScrollEnabled();
    void pollFrameMark(int mark, int attempt, std::function<void()> done);

    WebViewBackendClient& client_;
    std::unique_ptr<QWebEngineView> view_;
    WebEnginePage* page_ = nullptr; // owned by view_
    std::unique_ptr<QObject> interceptor_;
    std::unique_ptr<QObject> inputWatcher_;
    QTimer placementTimer_;
    QTimer frameTimer_;
    Size viewportSize_;
    bool scrollEnabled_ = true;
    bool hosted_ = false;
    bool live_ = false; // shown on the host at its view's place
    // The host that places the widget before each of its frames, and the number it gave.
    QPointer<HostWindow> placingHost_;
    int framePlacer_ = 0;
    int frameMarks_ = 0;
    // Navigations the policy refused: the engine still reports them starting and failing, and
    // the client must hear of neither.
    QSet<QString> refused_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace platform
