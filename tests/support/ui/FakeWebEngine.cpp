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
    loads_.push_back({ html.isNull() ? QStringLiteral("") : html, baseURL });
    beginLoad(baseURL.isValid() ? baseURL : URL(QStringLiteral("about:blank")));
}

void FakeWebPage::loadURL(const URL& url)
{
    loads_.push_back({ QString(), url });
    beginLoad(url);
}

void FakeWebPage::beginLoad(const URL& address)
{
    std::weak_ptr<bool> alive = alive_;
    RunLoop::main().post([this, alive, address] {
        if (!alive.lock())
            return;
        if (!client_.backendShouldStartNavigation(address, WebViewNavigationType::Other))
            return;
        loading_ = true;
        pendingAddress_ = address;
        client_.backendDidStartLoad();
    });
}

bool FakeWebPage::navigate(const URL& url, WebViewNavigationType type)
{
    if (!client_.backendShouldStartNavigation(url, type))
        return false;
    loading_ = true;
    pendingAddress_ = url;
    client_.backendDidStartLoad();
    return true;
}

void FakeWebPage::finishLoad(std::optional<Size> contentSize)
{
    loading_ = false;
    client_.backendDidCommitURL(pendingAddress_);
    client_.backendDidChangeContentSize(contentSize.value_or(viewport_));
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

FakeWebEngine::FakeWebEngine()
{
    WebView::setBackendFactory([this](WebViewBackendClient& client) -> std::unique_ptr<WebViewBackend> {
        return std::make_unique<FakeWebPage>(*this, client);
    });
}

FakeWebEngine::~FakeWebEngine()
{
    WebView::setBackendFactory({});
}

} // namespace testsupport
