#include "platform/ui/WebView.h"

#include "platform/base/InstalledSlot.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"
#include "platform/layers/Layer.h"
#include "platform/layers/TransformLayer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Touch.h"
#include "platform/ui/WebPageScrollView.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <typeinfo>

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
    pageScrollView_ = WebPageScrollView::create(Rect(Point(), frame.size));
    scrollView_ = pageScrollView_;
    scrollView_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    // A person's drags, the wheel and the page keys move the scroll view, and the page follows it.
    pageScrollView_->setMoveHandler([this](Point offset) { scrollPageTo(offset); });
    addSubview(scrollView_);
    layer()->setContentsGravity(ContentsGravity::TopLeft);
    if (auto factory = backendFactory())
        backend_ = factory(*this);
    engineAvailable_ = backend_ != nullptr;
    if (!backend_)
        backend_ = std::make_unique<UnavailableBackend>(*this);
    viewportSize_ = frame.size;
    backend_->setViewportSize(viewportSize_);
    liveWebViews().push_back(this);
}

WebView::~WebView()
{
    auto& views = liveWebViews();
    views.erase(std::remove(views.begin(), views.end(), this), views.end());
    // Whoever still holds the scroll view moves nothing of ours.
    pageScrollView_->setMoveHandler({});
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

void WebView::loadRequest(const URL& url, const WebViewHeaders& headers)
{
    TS_ASSERT_MAIN_THREAD();
    backend_->loadURL(url, headers);
}

void WebView::reload()
{
    TS_ASSERT_MAIN_THREAD();
    backend_->reload();
}

bool WebView::canGoBack() const
{
    return backend_->canGoBack();
}

bool WebView::canGoForward() const
{
    return backend_->canGoForward();
}

void WebView::goBack()
{
    TS_ASSERT_MAIN_THREAD();
    backend_->goBack();
}

void WebView::goForward()
{
    TS_ASSERT_MAIN_THREAD();
    backend_->goForward();
}

void WebView::setDocumentRequestHeaders(const WebViewHeaders& headers)
{
    TS_ASSERT_MAIN_THREAD();
    backend_->setDocumentRequestHeaders(headers);
}

QString WebView::defaultUserAgent() const
{
    return backend_->userAgent();
}

void WebView::setDocumentStartScript(const QString& script)
{
    TS_ASSERT_MAIN_THREAD();
    backend_->setDocumentStartScript(script);
}

QString WebView::title() const
{
    return backend_->title();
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

void WebView::clickAt(Point point)
{
    backend_->click(point);
}

void WebView::touchesEnded(const TouchSet& touches, const Event& event)
{
    for (const auto& touch : touches) {
        if (touch->tapCount() > 0)
            backend_->click(touch->locationInView(this));
    }
    View::touchesEnded(touches, event);
}

void WebView::scrollPageTo(Point offset)
{
    if (!scrollEnabled_)
        return;
    evaluateJavaScript(
        QStringLiteral("window.scrollTo(%1, %2);").arg(double(offset.x)).arg(double(offset.y)));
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
    pageScrollView_->followPage(offset);
}

void WebView::backendDidRenderFrame()
{
    showImage(backend_->renderImage());
}

void WebView::backendDidRequestFullScreen(bool enter)
{
    auto self = sharedFrom(this);
    if (auto delegate = delegate_.lock())
        delegate->webViewDidRequestFullScreen(*this, enter);
}

std::optional<WebViewDisplayArea> WebView::backendDisplayArea() const
{
    auto area = unobscuredDisplayArea();
    if (!area)
        return std::nullopt;
    // One live page at a time: the largest of those that could be, the first made on a tie.
    const auto sizeOf = [](const WebViewDisplayArea& a) { return a.rect.size.width * a.rect.size.height; };
    const float size = sizeOf(*area);
    for (const WebView* other : liveWebViews()) {
        if (other == this)
            break;
        if (const auto theirs = other->unobscuredDisplayArea(); theirs && sizeOf(*theirs) >= size)
            return std::nullopt;
    }
    for (const WebView* other : liveWebViews()) {
        if (other == this)
            continue;
        if (const auto theirs = other->unobscuredDisplayArea(); theirs && sizeOf(*theirs) > size)
            return std::nullopt;
    }
    return area;
}

std::optional<WebViewDisplayArea> WebView::unobscuredDisplayArea() const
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
    const Layer* windowLayer = win->layer().get();
    for (const Layer* l = layer().get(); l && l != windowLayer; l = l->superlayer()) {
        if (l->isHidden() || l->hasAnimations())
            return std::nullopt;
    }
    const QTransform toDisplay = ScreenRenderer::screenToDisplay(
        Application::shared().statusBarOrientation(), Screen::mainScreen().bounds().size);
    const std::array<Point, 4> corners { Point { b.minX(), b.minY() }, Point { b.maxX(), b.minY() },
        Point { b.minX(), b.maxY() }, Point { b.maxX(), b.maxY() } };
    std::array<QPointF, 4> mapped;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Point inScreen = win->convertPointToScreen(convertPointToView(corners[i], nullptr));
        mapped[i] = toDisplay.map(inScreen.toQPointF());
    }
    // Quarter turns leave rounding dust in the corners; the widget sits on whole pixels anyway.
    const auto snap = [](qreal v) { return float(std::round(v * 64) / 64); };
    const auto near = [](qreal a, qreal b) { return std::abs(a - b) < 0.5; };
    // The widget stands upright at the page's own size: a page turned, scaled or folded with its
    // item shows the composited frame.
    if (!near(mapped[0].y(), mapped[1].y()) || !near(mapped[0].x(), mapped[2].x())
        || !near(mapped[1].x(), mapped[3].x()) || !near(mapped[2].y(), mapped[3].y())
        || !near(mapped[1].x() - mapped[0].x(), b.width())
        || !near(mapped[2].y() - mapped[0].y(), b.height()))
        return std::nullopt;
    const Rect shown(snap(mapped[0].x()), snap(mapped[0].y()), snap(mapped[3].x()) - snap(mapped[0].x()),
        snap(mapped[3].y()) - snap(mapped[0].y()));
    // Wholly on the display and not cut by an ancestor that clips: the widget cannot be cut.
    const Size display = ScreenRenderer::displaySize(
        Application::shared().statusBarOrientation(), Screen::mainScreen().bounds().size);
    if (shown.minX() < -0.5f || shown.minY() < -0.5f || shown.maxX() > display.width + 0.5f
        || shown.maxY() > display.height + 0.5f)
        return std::nullopt;
    const Rect inWindow = convertRectToView(b, nullptr);
    for (const View* v = superview(); v; v = v->superview()) {
        if (!v->clipsToBounds())
            continue;
        const Rect clip = v->convertRectToView(v->bounds(), nullptr);
        if (inWindow.minX() < clip.minX() - 0.5f || inWindow.minY() < clip.minY() - 0.5f
            || inWindow.maxX() > clip.maxX() + 0.5f || inWindow.maxY() > clip.maxY() + 0.5f)
            return std::nullopt;
    }
    const auto covered = coveredOnScreen(*win, win->convertRectToScreen(inWindow));
    if (!covered)
        return std::nullopt;
    WebViewDisplayArea area { shown, {} };
    float coveredSize = 0;
    for (const Rect& cover : *covered) {
        const QRectF mappedCover = toDisplay.mapRect(cover.toQRectF());
        const Rect onDisplay = Rect(snap(mappedCover.x()), snap(mappedCover.y()), snap(mappedCover.width()),
            snap(mappedCover.height()))
                                   .intersection(shown);
        if (onDisplay.isNull() || onDisplay.isEmpty())
            continue;
        coveredSize += onDisplay.size.width * onDisplay.size.height;
        area.covered.push_back(onDisplay);
    }
    // A page mostly hidden is better shown as its frame, under what hides it.
    if (coveredSize * 2 > shown.size.width * shown.size.height)
        return std::nullopt;
    return area;
}

namespace {

// Whether a layer puts anything on the screen of its own (its sublayers aside). Layers of their own
// kind (gradients, text, the fold's pieces) are taken to draw.
bool layerDraws(const Layer& layer)
{
    return layer.contents() || layer.backgroundColor().alpha() > 0.01f
        || (layer.borderWidth() > 0 && layer.borderColor().alpha() > 0.01f)
        || (layer.shadowOpacity() > 0.01f && layer.shadowColor().alpha() > 0.01f) || layer.drawsDirectly()
        || layer.needsDisplay() || layer.hasAnimations()
        || (typeid(layer) != typeid(Layer) && typeid(layer) != typeid(TransformLayer));
}

// The parts of `area` (screen points) that a layer's tree draws over, added to `covered`; `toScreen`
// maps the tree's root layer's coordinates to the screen's.
void collectDrawnOver(const Layer& layer, const Layer& root, const std::function<Rect(const Rect&)>& toScreen,
    const Rect& area, std::vector<Rect>& covered)
{
    if (layer.isHidden() || layer.opacity() < 0.01f)
        return;
    const Rect where = toScreen(layer.convertRectToLayer(layer.bounds(), &root));
    const Rect overlap = where.intersection(area);
    const bool overlaps = !overlap.isNull() && overlap.size.width > 0.5f && overlap.size.height > 0.5f;
    if (overlaps && layerDraws(layer))
        covered.push_back(overlap);
    // What a clipping layer holds stays inside it.
    if (!overlaps && layer.masksToBounds() && !layer.hasAnimations())
        return;
    for (const auto& sublayer : layer.sublayers())
        collectDrawnOver(*sublayer, root, toScreen, area, covered);
}

// Whether `a` is drawn after `b`, both sublayers of one layer.
bool drawnAfter(const Layer& a, std::size_t aIndex, const Layer& b, std::size_t bIndex)
{
    if (a.zPosition() != b.zPosition())
        return a.zPosition() > b.zPosition();
    return aIndex > bIndex;
}

} // namespace

std::optional<std::vector<Rect>> WebView::coveredOnScreen(const Window& win, const Rect& area) const
{
    const Layer& windowLayer = *win.layer();
    const auto windowToScreen
        = [](const Window& w) { return [&w](const Rect& r) { return w.convertRectToScreen(r); }; };
    std::vector<Rect> covered;
    // The page's own sublayers and, at each level up to the window, what is drawn after the branch
    // that holds it.
    for (const auto& sublayer : layer()->sublayers())
        collectDrawnOver(*sublayer, windowLayer, windowToScreen(win), area, covered);
    for (const Layer* branch = layer().get(); branch && branch != &windowLayer;
         branch = branch->superlayer()) {
        const Layer* parent = branch->superlayer();
        if (!parent)
            break;
        const auto& siblings = parent->sublayers();
        std::size_t branchIndex = 0;
        while (branchIndex < siblings.size() && siblings[branchIndex].get() != branch)
            ++branchIndex;
        for (std::size_t i = 0; i < siblings.size(); ++i) {
            if (i != branchIndex && drawnAfter(*siblings[i], i, *branch, branchIndex))
                collectDrawnOver(*siblings[i], windowLayer, windowToScreen(win), area, covered);
        }
    }
    // A window drawn after this one (an alert, a sheet) takes the page's place entirely.
    auto windows = Application::shared().windows();
    std::stable_sort(windows.begin(), windows.end(),
        [](const auto& a, const auto& b) { return a->windowLevel() < b->windowLevel(); });
    auto it = std::find_if(windows.begin(), windows.end(), [&win](const auto& w) { return w.get() == &win; });
    if (it == windows.end())
        return covered;
    for (++it; it != windows.end(); ++it) {
        const Window& above = **it;
        std::vector<Rect> byWindow;
        if (!above.isHidden())
            collectDrawnOver(*above.layer(), *above.layer(), windowToScreen(above), area, byWindow);
        if (!byWindow.empty())
            return std::nullopt;
    }
    return covered;
}

std::vector<const WebView*>& WebView::liveWebViews()
{
    static std::vector<const WebView*> views;
    return views;
}

} // namespace platform
