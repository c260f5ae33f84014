#include "platform/ui/WebView.h"

#include "platform/base/InstalledSlot.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"
#include "platform/layers/Layer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QtGui/QPolygonF>

namespace platform {

namespace {

// Below this the live widget, which cannot be translucent, gives way to the composited frame.
constexpr float kOpaqueAlpha = 0.99f;

// What a web view runs on when no engine is installed or the engine cannot start here: nothing
// renders, and every load fails (later, as a real load would) so that callers leave their loading
// state.
class UnavailableBackend final : public WebViewBackend {
public:
    explicit UnavailableBackend(WebViewBackendClient& client)
        : client_(client)
    {
    }

    void loadHTML(const QString& /*html*/, const URL& /*baseURL*/) override { fail(); }
    void loadURL(const URL& /*url*/) override { fail(); }
    void stopLoading() override { }
    void evaluateScript(const QString& /*script*/, ScriptAnswer answer) override
    {
        if (!answer)
            return;
        std::weak_ptr<bool> alive = alive_;
        RunLoop::main().post([alive, answer = std::move(answer)] {
            if (alive.lock())
                answer(Value());
        });
    }
    void setViewportSize(Size /*size*/) override { }
    std::shared_ptr<Image> renderImage() override { return nullptr; }
    void whenFrameRendered(std::function<void()> done) override
    {
        std::weak_ptr<bool> alive = alive_;
        RunLoop::main().post([alive, done = std::move(done)] {
            if (alive.lock() && done)
                done();
        });
    }

private:
    void fail()
    {
        std::weak_ptr<bool> alive = alive_;
        WebViewBackendClient* client = &client_;
        RunLoop::main().post([alive, client] {
            if (!alive.lock())
                return;
            client->backendDidFailLoad(
                Error::create(NSURLErrorDomain, NSURLErrorUnknown, "Web pages cannot be shown here."));
        });
    }

    WebViewBackendClient& client_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

using FactorySlot = WebViewBackendFactory;

} // namespace

void WebView::setBackendFactory(WebViewBackendFactory factory)
{
    installedSlot<FactorySlot>().set(std::move(factory));
}

WebViewBackendFactory WebView::backendFactory()
{
    return installedSlot<FactorySlot>().get();
}

std::shared_ptr<WebView> WebView::create(const Rect& frame)
{
    return std::make_shared<WebView>(frame);
}

WebView::WebView(const Rect& frame)
    : View(frame)
{
    TS_ASSERT_MAIN_THREAD();
    scrollView_ = ScrollView::create(Rect(Point(), frame.size));
    scrollView_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    // The page scrolls itself; the scroll view only reports where it is.
    scrollView_->setUserInteractionEnabled(false);
    addSubview(scrollView_);
    layer()->setContentsGravity(ContentsGravity::TopLeft);
    if (auto factory = backendFactory())
        backend_ = factory(*this);
    engineAvailable_ = backend_ != nullptr;
    if (!backend_)
        backend_ = std::make_unique<UnavailableBackend>(*this);
    viewportSize_ = frame.size;
    backend_->setViewportSize(viewportSize_);
}

WebView::~WebView()
{
    // The backend may call its client while it is torn down; it goes first.
    backend_.reset();
}

void WebView::loadHTMLString(const QString& html, const URL& baseURL)
{
    TS_ASSERT_MAIN_THREAD();
    backend_->loadHTML(html, baseURL);
}

void WebView::loadRequest(const URL& url)
{
    TS_ASSERT_MAIN_THREAD();
    backend_->loadURL(url);
}

void WebView::stopLoading()
{
    TS_ASSERT_MAIN_THREAD();
    backend_->stopLoading();
}

void WebView::evaluateJavaScript(const QString& script, ScriptCompletion completion)
{
    TS_ASSERT_MAIN_THREAD();
    std::weak_ptr<WebView> weak = sharedFrom(this);
    backend_->evaluateScript(script, [weak, completion = std::move(completion)](const Value& result) {
        auto self = weak.lock();
        if (self && completion)
            completion(result);
    });
}

void WebView::playFirstMedia(std::function<void(bool started)> completion)
{
    // A refused start (a page that wants a real gesture) is the page's business, not an error.
    static const QString script = QStringLiteral(
        "(function(){var m=document.querySelector('video')||document.querySelector('audio');"
        "if(!m)return false;var p=m.play();if(p&&p.catch)p.catch(function(){});return true;})()");
    evaluateJavaScript(script, [completion = std::move(completion)](const Value& result) {
        if (completion)
            completion(result.isBool() && result.toBool());
    });
}

void WebView::setMediaPlaybackRequiresUserAction(bool required)
{
    mediaPlaybackRequiresUserAction_ = required;
    backend_->setMediaPlaybackRequiresUserAction(required);
}

std::shared_ptr<Image> WebView::renderedImage()
{
    TS_ASSERT_MAIN_THREAD();
    auto image = backend_->renderImage();
    if (image)
        showImage(image);
    return image;
}

void WebView::renderImageAfterScript(const QString& script, SnapshotCompletion completion)
{
    TS_ASSERT_MAIN_THREAD();
    std::weak_ptr<WebView> weak = sharedFrom(this);
    backend_->evaluateScript(script, [weak, completion = std::move(completion)](const Value&) mutable {
        auto self = weak.lock();
        if (!self)
            return;
        self->backend_->whenFrameRendered([weak, completion = std::move(completion)] {
            auto self = weak.lock();
            if (!self)
                return;
            auto image = self->renderedImage();
            if (completion)
                completion(std::move(image));
        });
    });
}

void WebView::showImage(std::shared_ptr<Image> image)
{
    if (image)
        layer()->setContentsScale(image->scale());
    layer()->setContents(std::move(image));
}

void WebView::syncScrollEnabled()
{
    if (scrollView_->isScrollEnabled() == scrollEnabled_)
        return;
    scrollEnabled_ = scrollView_->isScrollEnabled();
    backend_->setScrollEnabled(scrollEnabled_);
}

void WebView::layoutSubviews()
{
    syncScrollEnabled();
    const Size size = bounds().size;
    if (size == viewportSize_)
        return;
    viewportSize_ = size;
    backend_->setViewportSize(size);
}

bool WebView::backendShouldStartNavigation(const URL& url, WebViewNavigationType type)
{
    auto self = sharedFrom(this);
    if (auto delegate = delegate_.lock())
        return delegate->webViewShouldStartLoad(*this, url, type);
    return true;
}

void WebView::backendDidStartLoad()
{
    // A switch turned since the last layout still reaches the page it applies to.
    syncScrollEnabled();
    loading_ = true;
    auto self = sharedFrom(this);
    if (auto delegate = delegate_.lock())
        delegate->webViewDidStartLoad(*this);
}

void WebView::backendDidCommitURL(const URL& url)
{
    url_ = url;
}

void WebView::backendDidFinishLoad()
{
    loading_ = false;
    auto self = sharedFrom(this);
    if (auto delegate = delegate_.lock())
        delegate->webViewDidFinishLoad(*this);
}

void WebView::backendDidFailLoad(const ErrorPtr& error)
{
    loading_ = false;
    auto self = sharedFrom(this);
    if (auto delegate = delegate_.lock())
        delegate->webViewDidFailLoad(*this, error);
}

void WebView::backendDidChangeContentSize(Size size)
{
    scrollView_->setContentSize(size);
}

void WebView::backendDidScroll(Point offset)
{
    scrollView_->setContentOffset(offset);
}

void WebView::backendDidRenderFrame()
{
    showImage(backend_->renderImage());
}

std::optional<Rect> WebView::backendDisplayRect() const
{
    Window* win = window();
    if (!win || win->isHidden())
        return std::nullopt;
    const auto windows = Application::shared().windows();
    if (std::none_of(windows.begin(), windows.end(), [win](const auto& w) { return w.get() == win; }))
        return std::nullopt;
    // The widget can neither be translucent nor follow an animation frame by frame: while the view
    // or an ancestor is animated the composited frame shows, and the widget comes back where the
    // animation ends.
    float alpha = 1;
    for (const View* v = this; v; v = v->superview()) {
        if (v->isHidden() || v->layer()->hasAnimations())
            return std::nullopt;
        alpha *= v->alpha();
    }
    if (alpha < kOpaqueAlpha)
        return std::nullopt;
    const Rect b = bounds();
    if (b.isEmpty())
        return std::nullopt;
    const QTransform toDisplay = ScreenRenderer::screenToDisplay(
        Application::shared().statusBarOrientation(), Screen::mainScreen().bounds().size);
    const std::array<Point, 4> corners { Point { b.minX(), b.minY() }, Point { b.maxX(), b.minY() },
        Point { b.minX(), b.maxY() }, Point { b.maxX(), b.maxY() } };
    QPolygonF mapped;
    for (Point corner : corners) {
        const Point inScreen = win->convertPointToScreen(convertPointToView(corner, nullptr));
        mapped << toDisplay.map(inScreen.toQPointF());
    }
    // Quarter turns leave rounding dust in the corners; the widget sits on whole pixels anyway.
    const QRectF box = mapped.boundingRect();
    const auto snap = [](qreal v) { return float(std::round(v * 64) / 64); };
    return Rect(snap(box.left()), snap(box.top()), snap(box.right()) - snap(box.left()),
        snap(box.bottom()) - snap(box.top()));
}

} // namespace platform
