#include "platform/web/WebEngineBackend.h"

#include "platform/base/Error.h"
#include "platform/host/HostWindow.h"
#include "platform/web/VariantValue.h"
#include "platform/web/WebEnginePage.h"

#include <QtCore/QEvent>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPixmap>
#include <QtGui/QRegion>
#include <QtGui/QWheelEvent>
#include <QtWebEngineCore/QWebEngineFullScreenRequest>
#include <QtWebEngineCore/QWebEngineHistory>
#include <QtWebEngineCore/QWebEngineHttpRequest>
#include <QtWebEngineCore/QWebEngineLoadingInfo>
#include <QtWebEngineCore/QWebEngineProfile>
#include <QtWebEngineCore/QWebEngineScript>
#include <QtWebEngineCore/QWebEngineScriptCollection>
#include <QtWebEngineCore/QWebEngineSettings>
#include <QtWebEngineCore/QWebEngineUrlRequestInterceptor>
#include <QtWebEngineWidgets/QWebEngineView>
#include <QtWidgets/QApplication>

#include <cmath>

namespace platform {

namespace {

// How deep the main thread is inside the page's own callbacks. A client may let its web view go
// from inside one (a sign-in screen that closes on the address it was waiting for); the engine goes
// on using the page once the callback returns, so a backend destroyed then lets its view and page
// go when the event loop next turns instead of at once.
int pageCallbackDepth = 0;

struct PageCallbackScope {
    PageCallbackScope() { ++pageCallbackDepth; }
    ~PageCallbackScope() { --pageCallbackDepth; }
    PageCallbackScope(const PageCallbackScope&) = delete;
    PageCallbackScope& operator=(const PageCallbackScope&) = delete;
};

// How often the live widget follows its view, and how soon after a change the frame is taken.
constexpr int kPlacementIntervalMs = 16;
constexpr int kFrameDelayMs = 50;
// How long whenFrameRendered waits for a page that does not say it painted.
constexpr int kFrameWaitLimitMs = 1000;

// Chromium's network error numbers that have a counterpart in the URL-loading domain.
std::int64_t urlErrorCode(const QWebEngineLoadingInfo& info)
{
    switch (info.errorDomain()) {
    case QWebEngineLoadingInfo::DnsErrorDomain:
        return NSURLErrorCannotFindHost;
    case QWebEngineLoadingInfo::CertificateErrorDomain:
        return NSURLErrorServerCertificateUntrusted;
    case QWebEngineLoadingInfo::HttpErrorDomain:
    case QWebEngineLoadingInfo::HttpStatusCodeDomain:
        return NSURLErrorBadServerResponse;
    default:
        break;
    }
    switch (info.errorCode()) {
    case -3: // ERR_ABORTED
        return NSURLErrorCancelled;
    case -7: // ERR_TIMED_OUT
    case -118: // ERR_CONNECTION_TIMED_OUT
        return NSURLErrorTimedOut;
    case -100: // ERR_CONNECTION_CLOSED
    case -101: // ERR_CONNECTION_RESET
        return NSURLErrorNetworkConnectionLost;
    case -102: // ERR_CONNECTION_REFUSED
    case -104: // ERR_CONNECTION_FAILED
        return NSURLErrorCannotConnectToHost;
    case -105: // ERR_NAME_NOT_RESOLVED
        return NSURLErrorCannotFindHost;
    case -106: // ERR_INTERNET_DISCONNECTED
        return NSURLErrorNotConnectedToInternet;
    case -300: // ERR_INVALID_URL
        return NSURLErrorBadURL;
    case -301: // ERR_DISALLOWED_URL_SCHEME
    case -302: // ERR_UNKNOWN_URL_SCHEME
        return NSURLErrorUnsupportedURL;
    default:
        return NSURLErrorUnknown;
    }
}

ErrorPtr loadError(std::int64_t code, const QString& description, const QUrl& url)
{
    Value::Dictionary info;
    if (!description.isEmpty())
        info.set(NSLocalizedDescriptionKey, description);
    if (url.isValid())
        info.set(NSURLErrorFailingURLStringErrorKey, URL::fromQUrl(url).absoluteString());
    return Error::create(NSURLErrorDomain, code, std::move(info).build());
}

const QString kDocumentStartScriptName = QStringLiteral("tessaryDocumentStart");

// Adds the page's header fields to every document its main frame requests.
class DocumentHeaderInterceptor final : public QWebEngineUrlRequestInterceptor {
public:
    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        if (info.resourceType() != QWebEngineUrlRequestInfo::ResourceTypeMainFrame)
            return;
        for (const auto& [name, value] : headers)
            info.setHttpHeader(name.toUtf8(), value.toUtf8());
    }
    WebViewHeaders headers;
};

// Watches what reaches the engine's widgets. The mouse over the live page (its buttons, drags, the
// wheel, the context menu) belongs to the host window, which turns it into touches for the view
// tree as anywhere else on the display: the page's scroll view scrolls the page, a page that does
// not scroll turns with its item, and a tap comes back to the engine as a click. Left to the
// engine, a drag selected text, or carried a selection or a picture off in a drag and drop whose
// picture stayed on the screen after the button was let go. What the engine still takes itself
// (keys, a touch screen's fingers) is noted as the person's input, so that a navigation the page
// makes right after counts as theirs and one it makes by itself does not.
class PageInputFilter final : public QObject {
public:
    PageInputFilter(WebEnginePage& page, QWidget& view)
        : page_(page)
        , view_(view)
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            if (auto* widget = qobject_cast<QWidget*>(watched); widget && handToHost(*widget, event))
                return true;
            if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)
                page_.notePersonInput();
            break;
        case QEvent::KeyPress:
        case QEvent::TouchBegin:
        case QEvent::TouchEnd:
            page_.notePersonInput();
            break;
        case QEvent::ChildAdded:
            // The engine's render widget comes later than the view.
            if (auto* child = static_cast<QChildEvent*>(event)->child(); child && child->isWidgetType())
                child->installEventFilter(this);
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

    // While set, the engine gets the mouse events it is sent: the clicks passed on to it.
    bool passingClick = false;

private:
    // Sends the event to the host window the page lies on, at the same place; false when the page
    // is on none (headless) or the event is the engine's own.
    bool handToHost(QWidget& from, QEvent* event)
    {
        auto* host = dynamic_cast<HostWindow*>(view_.parentWidget());
        if (!host || passingClick)
            return false;
        switch (event->type()) {
        case QEvent::Wheel: {
            const auto* wheel = static_cast<QWheelEvent*>(event);
            QWheelEvent mapped(from.mapTo(host, wheel->position()), wheel->globalPosition(),
                wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(), wheel->modifiers(),
                wheel->phase(), wheel->inverted());
            QCoreApplication::sendEvent(host, &mapped);
            return true;
        }
        case QEvent::ContextMenu: {
            const auto* menu = static_cast<QContextMenuEvent*>(event);
            QContextMenuEvent mapped(
                menu->reason(), from.mapTo(host, menu->pos()), menu->globalPos(), menu->modifiers());
            QCoreApplication::sendEvent(host, &mapped);
            return true;
        }
        default:
            break;
        }
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Hovering stays with the page: its links still show their pointer.
        if (event->type() == QEvent::MouseMove && mouse->buttons() == Qt::NoButton)
            return false;
        // The keys go to the window, unless the press turns out to be a click on the page.
        if (event->type() == QEvent::MouseButtonPress)
            host->setFocus(Qt::MouseFocusReason);
        QMouseEvent mapped(event->type(), from.mapTo(host, mouse->position()), mouse->globalPosition(),
            mouse->button(), mouse->buttons(), mouse->modifiers());
        QCoreApplication::sendEvent(host, &mapped);
        return true;
    }

    WebEnginePage& page_;
    QWidget& view_;
};

} // namespace

WebEngineBackend::WebEngineBackend(WebViewBackendClient& client)
    : client_(client)
{
    view_ = std::make_unique<QWebEngineView>();
    page_ = new WebEnginePage(
        [this, alive = std::weak_ptr<bool>(alive_)](const URL& url, WebViewNavigationType type) {
            const PageCallbackScope scope;
            const bool allowed = client_.backendShouldStartNavigation(url, type);
            // The client may have let this backend go while it decided.
            if (!allowed && !alive.expired())
                refused_.insert(url.absoluteString());
            return allowed;
        },
        view_.get());
    view_->setPage(page_);
    view_->setFocusPolicy(Qt::StrongFocus);
    interceptor_ = std::make_unique<DocumentHeaderInterceptor>();
    page_->setUrlRequestInterceptor(static_cast<DocumentHeaderInterceptor*>(interceptor_.get()));
    inputWatcher_ = std::make_unique<PageInputFilter>(*page_, *view_);
    view_->installEventFilter(inputWatcher_.get());
    for (QObject* child : view_->children()) {
        if (child->isWidgetType())
            child->installEventFilter(inputWatcher_.get());
    }

    QObject::connect(
        page_, &QWebEnginePage::loadingChanged, view_.get(), [this](const QWebEngineLoadingInfo& info) {
            const PageCallbackScope scope;
            loadingChanged(info);
        });
    QObject::connect(page_, &QWebEnginePage::urlChanged, view_.get(), [this](const QUrl& url) {
        const PageCallbackScope scope;
        // The HTML we load ourselves travels as a data: URL; its document keeps its base address.
        if (url.scheme() != QStringLiteral("data"))
            client_.backendDidCommitURL(URL::fromQUrl(url));
    });
    // The page's title names its widget, for whoever asks what the window shows.
    QObject::connect(page_, &QWebEnginePage::titleChanged, view_.get(),
        [this](const QString& title) { view_->setWindowTitle(title); });
    QObject::connect(page_, &QWebEnginePage::contentsSizeChanged, view_.get(), [this](const QSizeF& size) {
        client_.backendDidChangeContentSize(Size::fromQSizeF(size));
        scheduleFrame();
    });
    QObject::connect(
        page_, &QWebEnginePage::scrollPositionChanged, view_.get(), [this](const QPointF& offset) {
            client_.backendDidScroll(Point::fromQPointF(offset));
            scheduleFrame();
        });

    // A player's full-screen control: granted, and the web view's owner moves the view where the
    // whole screen is (the page then fills the view it is in).
    page_->settings()->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
    QObject::connect(page_, &QWebEnginePage::fullScreenRequested, view_.get(),
        [this](QWebEngineFullScreenRequest request) {
            const bool enter = request.toggleOn();
            request.accept();
            client_.backendDidRequestFullScreen(enter);
        });

    frameTimer_.setSingleShot(true);
    frameTimer_.setInterval(kFrameDelayMs);
    QObject::connect(&frameTimer_, &QTimer::timeout, [this] { client_.backendDidRenderFrame(); });
    placementTimer_.setInterval(kPlacementIntervalMs);
    QObject::connect(&placementTimer_, &QTimer::timeout, [this] { place(); });
    placementTimer_.start();
    place();
}

WebEngineBackend::~WebEngineBackend()
{
    *alive_ = false;
    if (placingHost_)
        placingHost_->removeFramePlacer(framePlacer_);
    page_->setUrlRequestInterceptor(nullptr);
    placementTimer_.stop();
    frameTimer_.stop();
    // The page goes before its profile does; both before the application ends.
    QObject::disconnect(page_, nullptr, view_.get(), nullptr);
    if (pageCallbackDepth > 0)
        view_.release()->deleteLater();
    else
        view_.reset();
}

void WebEngineBackend::place()
{
    HostWindow* host = HostWindow::current();
    const QSize viewport(int(std::ceil(viewportSize_.width)), int(std::ceil(viewportSize_.height)));
    if (!host) {
        // No screen to show on: a top-level widget that is never put on one still renders.
        if (hosted_ || !view_->isVisible()) {
            view_->setParent(nullptr);
            view_->setAttribute(Qt::WA_DontShowOnScreen);
            hosted_ = false;
            view_->resize(viewport);
            view_->show();
        }
        if (view_->size() != viewport)
            view_->resize(viewport);
        return;
    }
    if (placingHost_ != host) {
        if (placingHost_)
            placingHost_->removeFramePlacer(framePlacer_);
        placingHost_ = host;
        framePlacer_ = host->addFramePlacer([this] { place(); });
    }
    if (!hosted_ || view_->parentWidget() != host) {
        view_->setAttribute(Qt::WA_DontShowOnScreen, false);
        view_->setParent(host);
        hosted_ = true;
    }
    // The page is laid out at its view's size in points whatever the host's scale.
    const qreal zoom = host->displayScale();
    if (!qFuzzyCompare(view_->zoomFactor(), zoom))
        view_->setZoomFactor(zoom);
    const QSize scaled(int(std::ceil(viewport.width() * zoom)), int(std::ceil(viewport.height() * zoom)));
    const auto area = client_.backendDisplayArea();
    if (!area && live_) {
        // What the person saw last is what the view's layer shows from now on.
        client_.backendDidRenderFrame();
        if (view_->hasFocus() || view_->isAncestorOf(QApplication::focusWidget()))
            host->setFocus();
    }
    const bool wasLive = live_;
    live_ = area.has_value();
    if (area) {
        const QRect where = host->widgetRectForDisplayRect(area->rect).toAlignedRect();
        if (view_->geometry() != where)
            view_->setGeometry(where);
        // What is drawn over the page (its close button, a header's shade) shows through holes in
        // the widget, and takes the clicks there.
        QRegion shown(QRect(QPoint(0, 0), where.size()));
        for (const Rect& cover : area->covered)
            shown -= host->widgetRectForDisplayRect(cover).toAlignedRect().translated(-where.topLeft());
        const QRegion before = view_->mask();
        if (area->covered.empty()) {
            if (!view_->mask().isEmpty())
                view_->clearMask();
        } else if (view_->mask() != shown) {
            view_->setMask(shown);
        }
        // The engine's own widget inside paints only what the page changed: the part a hole gave
        // back (a toast gone from over the page) kept showing what was drawn there while it was
        // cut out, until the page itself changed there. It is painted anew where the mask moves.
        if (view_->mask() != before) {
            for (QWidget* child : view_->findChildren<QWidget*>())
                child->update();
        }
        if (!wasLive)
            view_->raise();
    } else {
        // Off the screen the page keeps rendering out of sight, so its frame stays fresh.
        const QRect away(-scaled.width() - 64, -scaled.height() - 64, scaled.width(), scaled.height());
        if (view_->geometry() != away)
            view_->setGeometry(away);
    }
    if (!view_->isVisible())
        view_->show();
}

void WebEngineBackend::loadHTML(const QString& html, const URL& baseURL)
{
    std::weak_ptr<bool> alive = alive_;
    QTimer::singleShot(0, view_.get(), [this, alive, html, baseURL] {
        const auto token = alive.lock();
        if (!token || !*token)
            return;
        page_->expectOwnHTML(baseURL.isValid() ? baseURL : URL(QStringLiteral("about:blank")));
        page_->setHtml(html, baseURL.isValid() ? baseURL.toQUrl() : QUrl());
    });
}

void WebEngineBackend::loadURL(const URL& url)
{
    std::weak_ptr<bool> alive = alive_;
    QTimer::singleShot(0, view_.get(), [this, alive, url] {
        const auto token = alive.lock();
        if (!token || !*token)
            return;
        page_->load(url.toQUrl());
    });
}

void WebEngineBackend::loadURL(const URL& url, const WebViewHeaders& headers)
{
    std::weak_ptr<bool> alive = alive_;
    QTimer::singleShot(0, view_.get(), [this, alive, url, headers] {
        const auto token = alive.lock();
        if (!token || !*token)
            return;
        QWebEngineHttpRequest request(url.toQUrl());
        for (const auto& [name, value] : headers)
            request.setHeader(name.toUtf8(), value.toUtf8());
        page_->load(request);
    });
}

bool WebEngineBackend::canGoBack() const
{
    return page_->history()->canGoBack();
}

bool WebEngineBackend::canGoForward() const
{
    return page_->history()->canGoForward();
}

void WebEngineBackend::goBack()
{
    page_->triggerAction(QWebEnginePage::Back);
}

void WebEngineBackend::goForward()
{
    page_->triggerAction(QWebEnginePage::Forward);
}

void WebEngineBackend::reload()
{
    page_->triggerAction(QWebEnginePage::Reload);
}

void WebEngineBackend::setDocumentRequestHeaders(const WebViewHeaders& headers)
{
    static_cast<DocumentHeaderInterceptor*>(interceptor_.get())->headers = headers;
}

void WebEngineBackend::setDocumentStartScript(const QString& script)
{
    QWebEngineScriptCollection& scripts = page_->scripts();
    for (const QWebEngineScript& old : scripts.find(kDocumentStartScriptName))
        scripts.remove(old);
    if (script.isEmpty())
        return;
    QWebEngineScript start;
    start.setName(kDocumentStartScriptName);
    start.setSourceCode(script);
    start.setInjectionPoint(QWebEngineScript::DocumentCreation);
    start.setWorldId(QWebEngineScript::MainWorld);
    start.setRunsOnSubFrames(false);
    scripts.insert(start);
}

QString WebEngineBackend::userAgent() const
{
    return page_->profile()->httpUserAgent();
}

QString WebEngineBackend::title() const
{
    return page_->title();
}

void WebEngineBackend::stopLoading()
{
    page_->triggerAction(QWebEnginePage::Stop);
}

void WebEngineBackend::evaluateScript(const QString& script, ScriptAnswer answer)
{
    std::weak_ptr<bool> alive = alive_;
    page_->runJavaScript(script, [this, alive, answer = std::move(answer)](const QVariant& result) {
        const auto token = alive.lock();
        if (!token || !*token)
            return;
        scheduleFrame();
        if (answer)
            answer(valueFromScriptVariant(result));
    });
}

void WebEngineBackend::setViewportSize(Size size)
{
    if (size == viewportSize_)
        return;
    viewportSize_ = size;
    place();
    scheduleFrame();
}

void WebEngineBackend::setScrollEnabled(bool enabled)
{
    scrollEnabled_ = enabled;
    applyScrollEnabled();
}

void WebEngineBackend::applyScrollEnabled()
{
    page_->runJavaScript(scrollEnabled_
            ? QStringLiteral("document.documentElement.style.overflow = '';")
            : QStringLiteral("document.documentElement.style.overflow = 'hidden';"));
}

void WebEngineBackend::setMediaPlaybackRequiresUserAction(bool required)
{
    page_->settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, required);
}

void WebEngineBackend::click(Point point)
{
    page_->notePersonInput();
    // The engine's widget takes input through its focus proxy, shown or not.
    QWidget* target = view_->focusProxy() ? view_->focusProxy() : view_.get();
    auto& filter = static_cast<PageInputFilter&>(*inputWatcher_);
    filter.passingClick = true;
    const QPointF at = point.toQPointF() * view_->zoomFactor();
    const QPointF global = target->mapToGlobal(at);
    QMouseEvent move(QEvent::MouseMove, at, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
    filter.passingClick = false;
    // A click on the live page gives it the keys, as it would a field of a form in it.
    if (live_)
        view_->setFocus(Qt::MouseFocusReason);
    scheduleFrame();
}

std::shared_ptr<Image> WebEngineBackend::renderImage()
{
    if (view_->width() <= 0 || view_->height() <= 0)
        return nullptr;
    const QPixmap pixmap = view_->grab();
    if (pixmap.isNull())
        return nullptr;
    QImage image = pixmap.toImage();
    // A page zoomed to the host's scale has as many pixels per point more or fewer.
    const float scale = float(pixmap.devicePixelRatio() * view_->zoomFactor());
    image.setDevicePixelRatio(1);
    return Image::create(std::move(image), scale > 0 ? scale : 1);
}

void WebEngineBackend::whenFrameRendered(std::function<void()> done)
{
    // The engine tells nobody when a frame reaches the widget. The page itself knows when it has
    // produced one: two animation frames after the mark below, what was changed before it is on
    // its way to the screen. The mark is polled for, one display frame apart, and given up on
    // after a second (a page that navigated away, or one that never paints).
    const int mark = ++frameMarks_;
    page_->runJavaScript(
        QStringLiteral("(function(){var m=window.__tessaryFrameMarks=window.__tessaryFrameMarks||{};"
                       "m[%1]=false;requestAnimationFrame(function(){requestAnimationFrame("
                       "function(){m[%1]=true;});});})();")
            .arg(mark));
    pollFrameMark(mark, 0, std::move(done));
}

void WebEngineBackend::pollFrameMark(int mark, int attempt, std::function<void()> done)
{
    std::weak_ptr<bool> alive = alive_;
    QTimer::singleShot(
        kPlacementIntervalMs, view_.get(), [this, alive, mark, attempt, done = std::move(done)]() mutable {
            const auto token = alive.lock();
            if (!token || !*token)
                return;
            if (attempt * kPlacementIntervalMs >= kFrameWaitLimitMs) {
                if (done)
                    done();
                return;
            }
            page_->runJavaScript(QStringLiteral("(function(){var m=window.__tessaryFrameMarks;"
                                                "if(!m||!m[%1])return false;delete m[%1];return true;})();")
                                     .arg(mark),
                [this, alive, mark, attempt, done = std::move(done)](const QVariant& reached) mutable {
                    const auto token = alive.lock();
                    if (!token || !*token)
                        return;
                    if (reached.toBool()) {
                        // One more display frame for the frame to reach the widget.
                        QTimer::singleShot(
                            kPlacementIntervalMs, view_.get(), [alive, done = std::move(done)] {
                                const auto token = alive.lock();
                                if (token && *token && done)
                                    done();
                            });
                        return;
                    }
                    pollFrameMark(mark, attempt + 1, std::move(done));
                });
        });
}

void WebEngineBackend::scheduleFrame()
{
    if (!frameTimer_.isActive())
        frameTimer_.start();
}

void WebEngineBackend::loadingChanged(const QWebEngineLoadingInfo& info)
{
    const QString address = URL::fromQUrl(info.url()).absoluteString();
    if (refused_.contains(address)) {
        if (info.status() != QWebEngineLoadingInfo::LoadStartedStatus)
            refused_.remove(address);
        return;
    }
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        client_.backendDidStartLoad();
        break;
    case QWebEngineLoadingInfo::LoadSucceededStatus: {
        if (!scrollEnabled_)
            applyScrollEnabled();
        // The client may let this backend go when the page has loaded.
        const std::weak_ptr<bool> alive = alive_;
        client_.backendDidFinishLoad();
        if (!alive.expired())
            scheduleFrame();
        break;
    }
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        client_.backendDidFailLoad(loadError(NSURLErrorCancelled, QStringLiteral("cancelled"), info.url()));
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus: {
        const std::weak_ptr<bool> alive = alive_;
        client_.backendDidFailLoad(loadError(urlErrorCode(info), info.errorString(), info.url()));
        if (!alive.expired())
            scheduleFrame();
        break;
    }
    }
}

} // namespace platform
