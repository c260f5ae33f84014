#pragma once

#include "platform/base/Error.h"
#include "platform/base/URL.h"
#include "platform/base/Value.h"
#include "platform/graphics/Color.h"
#include "platform/ui/WebViewBackend.h"
#include "platform/ui/WebViewBackendClient.h"
#include "platform/ui/WebViewCookieJar.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace testsupport {

class FakeWebEngine;

// A web page for tests: it records what the web view asks of it and does what the test says.
// A load asks the policy and, when allowed, starts (both on the next turn of the loop, as a real
// engine would); it then waits until the test finishes or fails it. Scripts are answered on the next
// turn by the engine's script handler (invalid answers when there is none).
class FakeWebPage final : public platform::WebViewBackend {
public:
    FakeWebPage(FakeWebEngine& engine, platform::WebViewBackendClient& client);
    ~FakeWebPage() override;

    // What the web view asked.
    struct Load {
        QString html; // null for a URL load
        platform::URL url; // the URL, or the base URL of the HTML
        platform::WebViewHeaders headers; // of this one request
    };
    const std::vector<Load>& loads() const { return loads_; }
    const QStringList& scripts() const { return scripts_; }
    int stopCount() const { return stops_; }
    platform::Size viewportSize() const { return viewport_; }
    bool scrollEnabled() const { return scrollEnabled_; }
    bool mediaPlaybackRequiresUserAction() const { return mediaRequiresAction_; }
    bool isLoading() const { return loading_; }
    const platform::WebViewHeaders& documentRequestHeaders() const { return documentHeaders_; }
    const QString& documentStartScript() const { return documentStartScript_; }
    int reloadCount() const { return reloads_; }
    // The committed documents, oldest first, and the one shown.
    const std::vector<platform::URL>& history() const { return history_; }
    std::size_t historyIndex() const { return historyIndex_; }
    void setTitle(const QString& title) { title_ = title; }

    // What the page does. finishLoad commits the loaded address, reports the content size (the
    // viewport's unless given), renders a frame in the page colour and reports the finish.
    void finishLoad(std::optional<platform::Size> contentSize = std::nullopt);
    void failLoad(platform::ErrorPtr error);
    // A navigation the page makes itself (a link, a script): asks the policy now and answers its
    // verdict; when allowed it starts loading.
    bool navigate(const platform::URL& url,
        platform::WebViewNavigationType type = platform::WebViewNavigationType::LinkClicked);
    void setContentSize(platform::Size size);
    // The page's player asks to go full screen or to come back (granted, as the engine does).
    void requestFullScreen(bool enter) { client_.backendDidRequestFullScreen(enter); }
    void scrollTo(platform::Point offset);
    void setPageColor(platform::Color color) { color_ = color; }
    // Where the client says the page shows on the display now.
    std::optional<platform::Rect> displayRect() const
    {
        const auto area = client_.backendDisplayArea();
        return area ? std::optional<platform::Rect>(area->rect) : std::nullopt;
    }
    // The parts of it that something drawn above hides.
    std::vector<platform::Rect> displayCovers() const
    {
        const auto area = client_.backendDisplayArea();
        return area ? area->covered : std::vector<platform::Rect>();
    }

    // WebViewBackend.
    void loadHTML(const QString& html, const platform::URL& baseURL) override;
    void loadURL(const platform::URL& url) override;
    void loadURL(const platform::URL& url, const platform::WebViewHeaders& headers) override;
    // Back and forward ask the policy (as a back-forward navigation) and start loading the
    // neighbouring document on the next turn; reload does the same for the one shown.
    bool canGoBack() const override { return !history_.empty() && historyIndex_ > 0; }
    bool canGoForward() const override { return historyIndex_ + 1 < history_.size(); }
    void goBack() override;
    void goForward() override;
    void reload() override;
    void setDocumentRequestHeaders(const platform::WebViewHeaders& headers) override
    {
        documentHeaders_ = headers;
    }
    void setDocumentStartScript(const QString& script) override { documentStartScript_ = script; }
    QString userAgent() const override { return QStringLiteral("Mozilla/5.0 (FakeWebEngine)"); }
    QString title() const override { return title_; }
    void stopLoading() override;
    void evaluateScript(const QString& script, ScriptAnswer answer) override;
    void setViewportSize(platform::Size size) override { viewport_ = size; }
    void setScrollEnabled(bool enabled) override { scrollEnabled_ = enabled; }
    void setMediaPlaybackRequiresUserAction(bool required) override { mediaRequiresAction_ = required; }
    void click(platform::Point point) override { clicks_.push_back(point); }
    // Where the page was clicked, in points of the view, in order.
    const std::vector<platform::Point>& clicks() const { return clicks_; }
    std::shared_ptr<platform::Image> renderImage() override { return image_; }
    // On the next turn of the loop.
    void whenFrameRendered(std::function<void()> done) override;

private:
    void beginLoad(const platform::URL& address,
        platform::WebViewNavigationType type = platform::WebViewNavigationType::Other,
        std::optional<std::size_t> historyTarget = std::nullopt);

    FakeWebEngine& engine_;
    platform::WebViewBackendClient& client_;
    std::vector<Load> loads_;
    QStringList scripts_;
    int stops_ = 0;
    platform::Size viewport_;
    bool scrollEnabled_ = true;
    bool mediaRequiresAction_ = true;
    bool loading_ = false;
    platform::URL pendingAddress_;
    std::optional<std::size_t> pendingHistoryIndex_;
    std::vector<platform::URL> history_;
    std::size_t historyIndex_ = 0;
    platform::WebViewHeaders documentHeaders_;
    QString documentStartScript_;
    QString title_;
    int reloads_ = 0;
    std::vector<platform::Point> clicks_;
    platform::Color color_ = platform::Color::rgb(0.2f, 0.4f, 0.8f);
    std::shared_ptr<platform::Image> image_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The web engine's cookie store for tests: records what is set and deleted.
class FakeWebCookieJar final : public platform::WebViewCookieJar {
public:
    void setCookie(const platform::HTTPCookie& cookie) override;
    void deleteCookie(const platform::HTTPCookie& cookie) override;
    // What the engine holds now.
    const std::vector<platform::HTTPCookie>& cookies() const { return cookies_; }
    const std::vector<platform::HTTPCookie>& deleted() const { return deleted_; }

private:
    std::vector<platform::HTTPCookie> cookies_;
    std::vector<platform::HTTPCookie> deleted_;
};

// Installs itself as WebView's engine (and its cookie jar) while it lives and keeps the pages it made (newest
// last). The web views it served go before it does.
class FakeWebEngine {
public:
    FakeWebEngine();
    ~FakeWebEngine();
    FakeWebEngine(const FakeWebEngine&) = delete;
    FakeWebEngine& operator=(const FakeWebEngine&) = delete;

    const std::vector<FakeWebPage*>& pages() const { return pages_; }
    FakeWebPage* lastPage() const { return pages_.empty() ? nullptr : pages_.back(); }

    // Answers every script the pages evaluate; without it every answer is invalid (undefined).
    using ScriptHandler = std::function<platform::Value(const QString& script)>;
    void setScriptHandler(ScriptHandler handler) { scriptHandler_ = std::move(handler); }
    const ScriptHandler& scriptHandler() const { return scriptHandler_; }
    const std::shared_ptr<FakeWebCookieJar>& cookieJar() const { return cookieJar_; }

private:
    friend class FakeWebPage;
    std::vector<FakeWebPage*> pages_;
    ScriptHandler scriptHandler_;
    std::shared_ptr<FakeWebCookieJar> cookieJar_ = std::make_shared<FakeWebCookieJar>();
};

} // namespace testsupport
