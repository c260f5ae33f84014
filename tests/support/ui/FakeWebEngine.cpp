/*
 * Stands in for the web engine behind WebView, so that a test decides when a load finishes or
 * fails and what the page reports to its client. Pages come from the factory the engine installs
 * and list themselves in that engine, which must therefore outlive them. A load the view asks for
 * starts on a later turn of the main run loop, then stays pending until finishLoad(), failLoad()
 * or stopLoading() settles it. Posted steps hold only a weak reference to alive_, so they do
 * nothing once the page is gone.
 */
#include "support/ui/FakeWebEngine.h"

#include "platform/base/RunLoop.h"
#include "platform/ui/WebView.h"

#include <QtGui/QImage>

#include <algorithm>
#include <cmath>

namespace testsupport {

using namespace platform;

FakeWebPage::FakeWebPage(FakeWebEngine& engine, WebViewBackendClient& client)
    : engine_(engine)
    , client_(client)
{
    engine_.pages_.push_back(this);
}

FakeWebPage::~FakeWebPage()
{
    auto& pages = engine_.pages_;
    pages.erase(std::remove(pages.begin(), pages.end(), this), pages.end());
}

void FakeWebPage::loadHTML(const QString& html, const URL& baseURL)
{
    // Null html is recorded as an empty string, because the loads by URL record a null one.
    loads_.push_back({ html.isNull() ? QStringLiteral("") : html, baseURL, {} });
    beginLoad(baseURL.isValid() ? baseURL : URL(QStringLiteral("about:blank")));
}

void FakeWebPage::loadURL(const URL& url)
{
    loads_.push_back({ QString(), url, {} });
    beginLoad(url);
}

void FakeWebPage::loadURL(const URL& url, const WebViewHeaders& headers)
{
    loads_.push_back({ QString(), url, headers });
    beginLoad(url);
}

void FakeWebPage::goBack()
{
    if (canGoBack())
        beginLoad(history_[historyIndex_ - 1], WebViewNavigationType::BackForward, historyIndex_ - 1);
}

void FakeWebPage::goForward()
{
    if (canGoForward())
        beginLoad(history_[historyIndex_ + 1], WebViewNavigationType::BackForward, historyIndex_ + 1);
}

void FakeWebPage::reload()
{
    ++reloads_;
    if (!history_.empty())
        beginLoad(history_[historyIndex_], WebViewNavigationType::Reload, historyIndex_);
}

void FakeWebPage::beginLoad(
    const URL& address, WebViewNavigationType type, std::optional<std::size_t> historyTarget)
{
    std::weak_ptr<bool> alive = alive_;
    RunLoop::main().post([this, alive, address, type, historyTarget] {
        if (!alive.lock())
            return;
        // The client is asked when the block runs, not when the load is requested; a refusal
        // leaves loading_ and the pending address as they were.
        if (!client_.backendShouldStartNavigation(address, type))
            return;
        loading_ = true;
        pendingAddress_ = address;
        pendingHistoryIndex_ = historyTarget;
        client_.backendDidStartLoad();
    });
}

// Asks the client and starts at once, without a posted turn, so the caller gets the client's
// decision as the result.
bool FakeWebPage::navigate(const URL& url, WebViewNavigationType type)
{
    if (!client_.backendShouldStartNavigation(url, type))
        return false;
    loading_ = true;
    pendingAddress_ = url;
    pendingHistoryIndex_.reset();
    client_.backendDidStartLoad();
    return true;
}

void FakeWebPage::finishLoad(std::optional<Size> contentSize)
{
    loading_ = false;
    // Back, forward and reload carry a target and only move the index. With A, B, C held and A
    // shown, finishing D leaves A, D and index 1; finishing A again adds nothing.
    if (pendingHistoryIndex_) {
        historyIndex_ = *pendingHistoryIndex_;
    } else if (history_.empty() || history_[historyIndex_] != pendingAddress_) {
        // A new document drops what lay ahead of the one shown.
        if (!history_.empty())
            history_.resize(historyIndex_ + 1);
        history_.push_back(pendingAddress_);
        historyIndex_ = history_.size() - 1;
    }
    pendingHistoryIndex_.reset();
    client_.backendDidCommitURL(pendingAddress_);
    client_.backendDidChangeContentSize(contentSize.value_or(viewport_));
    // Rounded up and at least one pixel, since a QImage with a zero side is null: a width of 100.2
    // gives 101, and 0 gives 1.
    const int width = std::max(1, int(std::ceil(viewport_.width)));
    const int height = std::max(1, int(std::ceil(viewport_.height)));
    QImage bitmap(width, height, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(color_.toQColor());
    image_ = Image::create(std::move(bitmap));
    client_.backendDidRenderFrame();
    client_.backendDidFinishLoad();
}

void FakeWebPage::failLoad(ErrorPtr error)
{
    loading_ = false;
    client_.backendDidFailLoad(error);
}

void FakeWebPage::stopLoading()
{
    ++stops_;
    if (!loading_)
        return;
    // Cleared now although the cancellation is reported on a later turn, so a second stop in
    // between reports nothing more.
    loading_ = false;
    std::weak_ptr<bool> alive = alive_;
    RunLoop::main().post([this, alive] {
        if (alive.lock())
            client_.backendDidFailLoad(Error::create(NSURLErrorDomain, NSURLErrorCancelled, "cancelled"));
    });
}

void FakeWebPage::setContentSize(Size size)
{
    client_.backendDidChangeContentSize(size);
}

void FakeWebPage::scrollTo(Point offset)
{
    client_.backendDidScroll(offset);
}

void FakeWebPage::evaluateScript(const QString& script, ScriptAnswer answer)
{
    scripts_.append(script);
    // The handler runs during the call, and only its answer waits for a later turn; without a
    // handler the answer is a default Value.
    const Value result = engine_.scriptHandler() ? engine_.scriptHandler()(script) : Value();
    std::weak_ptr<bool> alive = alive_;
    RunLoop::main().post([alive, result, answer = std::move(answer)] {
        if (alive.lock() && answer)
            answer(result);
    });
}

void FakeWebPage::whenFrameRendered(std::function<void()> done)
{
    std::weak_ptr<bool> alive = alive_;
    RunLoop::main().post([alive, done = std::move(done)] {
        if (alive.lock() && done)
            done();
    });
}

void FakeWebCookieJar::setCookie(const HTTPCookie& cookie)
{
    // A held cookie of the same identity gives way, so setting one twice keeps only the later.
    cookies_.erase(std::remove_if(cookies_.begin(), cookies_.end(),
                       [&](const HTTPCookie& held) { return held.sameIdentity(cookie); }),
        cookies_.end());
    cookies_.push_back(cookie);
}

void FakeWebCookieJar::deleteCookie(const HTTPCookie& cookie)
{
    // Recorded even when the jar holds no match.
    deleted_.push_back(cookie);
    cookies_.erase(std::remove_if(cookies_.begin(), cookies_.end(),
                       [&](const HTTPCookie& held) { return held.sameIdentity(cookie); }),
        cookies_.end());
}

FakeWebEngine::FakeWebEngine()
{
    WebViewCookieJar::setShared(cookieJar_);
    WebView::setBackendFactory([this](WebViewBackendClient& client) -> std::unique_ptr<WebViewBackend> {
        return std::make_unique<FakeWebPage>(*this, client);
    });
}

FakeWebEngine::~FakeWebEngine()
{
    // The factory captures this engine, so it must not stay installed after it.
    WebView::setBackendFactory({});
    if (WebViewCookieJar::shared() == cookieJar_)
        WebViewCookieJar::setShared(nullptr);
}

} // namespace testsupport
