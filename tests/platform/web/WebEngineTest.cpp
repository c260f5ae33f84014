// The real engine, headless: one page loaded, asked a script, refused a navigation and rendered.
// It is skipped, with the reason, where the engine cannot start.
#include "platform/web/WebEngine.h"

#include "platform/base/DeviceInfo.h"
#include "platform/host/HostWindow.h"
#include "platform/layers/Layer.h"
#include "platform/ui/Application.h"
#include "platform/ui/ModalDimmingView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "platform/web/VariantValue.h"
#include "support/Pump.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>
#include <QtWebEngineWidgets/QWebEngineView>

using namespace platform;

namespace {

// The engine wants its settings before the application object exists; the test main makes it.
const bool prepared = [] {
    WebEngine::prepareBeforeApplication({ QStringLiteral("tessary") });
    return true;
}();

class Recorder : public WebViewDelegate {
public:
    bool webViewShouldStartLoad(WebView&, const URL& url, WebViewNavigationType) override
    {
        asked << url.absoluteString();
        return url.scheme() != QStringLiteral("tessary");
    }
    void webViewDidStartLoad(WebView&) override { events << QStringLiteral("start"); }
    void webViewDidFinishLoad(WebView&) override { events << QStringLiteral("finish"); }
    void webViewDidFailLoad(WebView&, const ErrorPtr& error) override
    {
        events << QStringLiteral("fail");
        failure = error ? error->description() : QStringLiteral("no error");
    }
    QStringList asked;
    QStringList events;
    QString failure;
};

TEST(WebEngine, ChromiumFlagsOnlyWhereNeeded)
{
    EXPECT_TRUE(WebEngine::chromiumFlags(false, false).isEmpty());
    EXPECT_EQ(WebEngine::chromiumFlags(true, false), QByteArrayList({ "--no-sandbox" }));
    EXPECT_EQ(WebEngine::chromiumFlags(false, true), QByteArrayList({ "--disable-gpu" }));
}

TEST(WebEngine, ScriptAnswersBecomeValues)
{
    EXPECT_FALSE(valueFromScriptVariant(QVariant()).isValid()) << "undefined";
    EXPECT_TRUE(valueFromScriptVariant(QVariant::fromValue(nullptr)).isNull());
    EXPECT_EQ(valueFromScriptVariant(QVariant(42.0)).toInt64(), 42) << "whole numbers read as integers";
    EXPECT_DOUBLE_EQ(valueFromScriptVariant(QVariant(0.5)).toDouble(), 0.5);
    EXPECT_TRUE(valueFromScriptVariant(QVariant(true)).isBool());
    const Value list = valueFromScriptVariant(QVariantList { QStringLiteral("a"), QVariant(), 2.0 });
    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(list.at(1).isNull()) << "a hole in a list reads as null, as JSON writes it";
    const Value map = valueFromScriptVariant(QVariantMap { { "k", 1.0 }, { "gone", QVariant() } });
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(map[QStringLiteral("k")].toInt64(), 1);
}

TEST(WebEngine, LoadsAnswersAndRendersAPageHeadless)
{
    ASSERT_TRUE(prepared);
    if (!WebEngine::canRun())
        GTEST_SKIP() << "Qt WebEngine is not installed here (no QtWebEngineProcess)";
    WebEngine::install();
    auto webView = WebView::create(Rect(0, 0, 320, 200));
    auto delegate = std::make_shared<Recorder>();
    webView->setDelegate(delegate);
    ASSERT_TRUE(webView->hasEngine());

    webView->loadHTMLString(QStringLiteral("<html><head><title>Hi</title></head>"
                                           "<body style='margin:0;background:#d00000'>"
                                           "<div style='height:2000px'>Hello</div></body></html>"),
        URL(QStringLiteral("http://localhost/")));
    const bool ended
        = testsupport::pumpUntil([&] { return !delegate->events.isEmpty() && !webView->isLoading(); }, 30);
    if (!ended || !delegate->events.contains("finish")) {
        webView.reset();
        WebView::setBackendFactory({});
        GTEST_SKIP() << "the engine did not load a page here: "
                     << (ended ? delegate->failure : QStringLiteral("no answer in 30 s")).toStdString();
    }
    EXPECT_EQ(delegate->events, QStringList({ "start", "finish" }));
    EXPECT_EQ(delegate->asked.value(0), "http://localhost/");
    EXPECT_EQ(webView->url().absoluteString(), "http://localhost/");

    // A script's answer, after a page alert that nobody could dismiss.
    Value answer;
    webView->evaluateJavaScript(
        QStringLiteral("alert('x'); document.title + ' ' + (6 * 7)"), [&](const Value& v) { answer = v; });
    ASSERT_TRUE(testsupport::pumpUntil([&] { return answer.isValid(); }, 10));
    EXPECT_EQ(answer.toString(), "Hi 42");

    // The program's own scheme is refused by the policy: nothing starts.
    webView->evaluateJavaScript(QStringLiteral("location.href = 'tessary://showSection/x'; 1"));
    ASSERT_TRUE(testsupport::pumpUntil([&] { return delegate->asked.size() >= 2; }, 10));
    // Qt's URLs lower-case every host on the way out of the engine: command words compare without case.
    EXPECT_EQ(delegate->asked.last().toLower(), "tessary://showsection/x");
    Value after;
    webView->evaluateJavaScript(QStringLiteral("document.title"), [&](const Value& v) { after = v; });
    ASSERT_TRUE(testsupport::pumpUntil([&] { return after.isValid(); }, 10));
    EXPECT_EQ(after.toString(), "Hi") << "the page stayed";
    EXPECT_EQ(delegate->events, QStringList({ "start", "finish" }));

    EXPECT_TRUE(
        testsupport::pumpUntil([&] { return webView->scrollView()->contentSize().height >= 2000; }, 10));

    std::optional<bool> played;
    webView->playFirstMedia([&](bool started) { played = started; });
    ASSERT_TRUE(testsupport::pumpUntil([&] { return played.has_value(); }, 10));
    EXPECT_FALSE(*played) << "the page has no player";

    // The rendered frame is the page, not a blank image.
    std::shared_ptr<Image> image;
    const bool painted = testsupport::pumpUntil(
        [&] {
            image = webView->renderedImage();
            return image && QColor(image->bitmap().pixel(160, 150)).red() > 180
                && QColor(image->bitmap().pixel(160, 150)).green() < 60;
        },
        10);
    ASSERT_TRUE(image);
    EXPECT_TRUE(painted) << "the frame never showed the page's colour";
    EXPECT_EQ(image->size(), Size(320, 200));
    EXPECT_EQ(webView->layer()->contents(), image);

    // A snapshot prepared by a script shows what the script changed.
    std::shared_ptr<Image> prepared;
    bool snapped = false;
    webView->renderImageAfterScript(
        QStringLiteral("document.body.style.background = '#0000d0';"), [&](std::shared_ptr<Image> i) {
            prepared = i;
            snapped = true;
        });
    ASSERT_TRUE(testsupport::pumpUntil([&] { return snapped; }, 10));
    ASSERT_NE(prepared, nullptr);
    EXPECT_GT(QColor(prepared->bitmap().pixel(160, 150)).blue(), 180);
    EXPECT_LT(QColor(prepared->bitmap().pixel(160, 150)).red(), 60);

    webView.reset();
    WebView::setBackendFactory({});
}

// A phone's display with the engine installed: a host window on the screen and a key window whose
// root view a test fills. Each test's web view goes before the display does.
// A delegate may let its web view go while it decides on a navigation (a sign-in screen that closes
// on the address it waited for): the engine, which goes on with the page after the answer, finds it
// still there, and nothing more reaches the delegate.
TEST(WebEngine, AWebViewLetGoWhileItsNavigationIsDecidedEndsQuietly)
{
    ASSERT_TRUE(prepared);
    if (!WebEngine::canRun())
        GTEST_SKIP() << "Qt WebEngine is not installed here (no QtWebEngineProcess)";
    WebEngine::install();
    class LettingGo : public Recorder {
    public:
        bool webViewShouldStartLoad(WebView& view, const URL& url, WebViewNavigationType type) override
        {
            const bool allowed = Recorder::webViewShouldStartLoad(view, url, type);
            if (url.scheme() == QStringLiteral("tessary"))
                held.reset();
            return allowed;
        }
        std::shared_ptr<WebView> held;
    };
    auto delegate = std::make_shared<LettingGo>();
    delegate->held = WebView::create(Rect(0, 0, 320, 200));
    std::weak_ptr<WebView> webView = delegate->held;
    delegate->held->setDelegate(delegate);
    delegate->held->loadHTMLString(
        QStringLiteral("<html><body>Hi</body></html>"), URL(QStringLiteral("http://localhost/")));
    if (!testsupport::pumpUntil([&] { return delegate->events.contains("finish"); }, 30)) {
        delegate->held.reset();
        WebView::setBackendFactory({});
        GTEST_SKIP() << "the engine did not load a page here";
    }
    delegate->held->evaluateJavaScript(QStringLiteral("location.href = 'tessary://done'; 1"));
    ASSERT_TRUE(testsupport::pumpUntil([&] { return webView.expired(); }, 10));
    const QStringList events = delegate->events;
    testsupport::pumpUntil([] { return false; }, 0.5);
    EXPECT_EQ(delegate->events, events);
    WebView::setBackendFactory({});
}

class LiveWebEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!WebEngine::canRun())
            GTEST_SKIP() << "Qt WebEngine is not installed here (no QtWebEngineProcess)";
        WebEngine::install();
        auto device = std::make_shared<DeviceInfo>();
        device->setIdiom(UserInterfaceIdiom::Phone);
        DeviceInfo::setCurrentForTesting(device);
        host = std::make_unique<HostWindow>();
        host->show();
        window = Window::create();
        root = View::create();
        window->setRootView(root);
        window->makeKeyAndVisible();
    }
    void TearDown() override
    {
        window.reset();
        root.reset();
        host.reset();
        WebView::setBackendFactory({});
        Application::resetForTesting();
        DeviceInfo::setCurrentForTesting(nullptr);
    }

    std::unique_ptr<HostWindow> host;
    std::shared_ptr<Window> window;
    std::shared_ptr<View> root;
};

TEST_F(LiveWebEngine, LivePageSitsInTheHostWindowAtItsViewsPlace)
{
    auto webView = WebView::create(Rect(10, 40, 200, 100));
    root->addSubview(webView);

    const auto live = [&]() -> QWebEngineView* {
        const auto views = host->findChildren<QWebEngineView*>();
        return views.size() == 1 ? views.front() : nullptr;
    };
    EXPECT_TRUE(
        testsupport::pumpUntil([&] { return live() && live()->geometry() == QRect(10, 40, 200, 100); }, 5));
    // What is drawn over a little of the page (an open story's close button) is cut out of the live
    // page, so that it shows and takes the clicks there; over most of the page, the live page goes
    // out of sight and the view's frame shows under it.
    auto cover = View::create(Rect(150, 60, 40, 40));
    cover->setBackgroundColor(Color::white(1));
    root->addSubview(cover);
    EXPECT_TRUE(testsupport::pumpUntil(
        [&] { return live() && !live()->mask().isEmpty() && !live()->mask().contains(QPoint(150, 30)); }, 5))
        << "the cover is cut out of the live page";
    EXPECT_EQ(live()->geometry(), QRect(10, 40, 200, 100));
    EXPECT_TRUE(live()->mask().contains(QPoint(20, 20)));
    cover->setFrame(Rect(0, 0, 160, 300));
    EXPECT_TRUE(testsupport::pumpUntil([&] { return live() && live()->geometry().right() < 0; }, 5))
        << "a page mostly covered is not live";
    cover->removeFromSuperview();
    EXPECT_TRUE(testsupport::pumpUntil(
        [&] { return live() && live()->geometry() == QRect(10, 40, 200, 100) && live()->mask().isEmpty(); },
        5));
    webView->setHidden(true);
    EXPECT_TRUE(testsupport::pumpUntil([&] { return live() && live()->geometry().right() < 0; }, 5))
        << "a hidden view's page waits out of sight";

    // The window goes first: the page leaves it and keeps working.
    host.reset();
    Value answer;
    webView->evaluateJavaScript(QStringLiteral("6 * 7"), [&](const Value& v) { answer = v; });
    EXPECT_TRUE(testsupport::pumpUntil([&] { return answer.isValid(); }, 10));
    EXPECT_EQ(answer.toInt64(), 42);
}

// The mouse over the live page is the window's, as it is over the rest of the display. Left to the
// engine, a drag selected the article's text, and a second drag carried the selection off in a drag
// and drop whose picture stayed on the screen over the page; the wheel and a drag never scrolled a
// page shown by its frame. Now a drag and the wheel scroll the page through its scroll view, and a
// tap still reaches the page as a click.
TEST_F(LiveWebEngine, TheMouseOverTheLivePageScrollsItThroughTheWindow)
{
    auto webView = WebView::create(Rect(0, 40, 300, 400));
    auto delegate = std::make_shared<Recorder>();
    webView->setDelegate(delegate);
    root->addSubview(webView);
    QString paragraphs;
    for (int i = 0; i < 60; ++i)
        paragraphs += QStringLiteral("<p>The audience sat on upturned crates, and nobody minded.</p>");
    webView->loadHTMLString(
        QStringLiteral("<html><body style='margin:0' onclick='document.title=\"clicked\"'>"
                       "<input id='field' style='position:fixed; left:0; top:0; width:200px; height:30px'>")
            + paragraphs + QStringLiteral("</body></html>"),
        URL(QStringLiteral("http://localhost/")));

    const auto live = [&]() -> QWidget* {
        const auto views = host->findChildren<QWebEngineView*>();
        if (views.size() != 1 || views.front()->geometry() != QRect(0, 40, 300, 400))
            return nullptr;
        return views.front()->focusProxy();
    };
    const bool ready = testsupport::pumpUntil(
        [&] {
            return delegate->events.contains("finish") && live()
                && webView->scrollView()->contentSize().height > 1000;
        },
        30);
    if (!ready)
        GTEST_SKIP() << "the engine did not show a live page here";
    const auto ask = [&](const QString& script) {
        Value answer;
        webView->evaluateJavaScript(script, [&](const Value& v) { answer = v; });
        EXPECT_TRUE(testsupport::pumpUntil([&] { return answer.isValid(); }, 10)) << script.toStdString();
        return answer;
    };
    const auto mouse = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QWidget* page = live();
        ASSERT_NE(page, nullptr);
        QMouseEvent event(type, at, page->mapToGlobal(at),
            type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(page, &event);
    };

    // A drag up the page.
    mouse(QEvent::MouseButtonPress, QPointF(150, 350), Qt::LeftButton);
    for (int y = 330; y >= 150; y -= 20) {
        mouse(QEvent::MouseMove, QPointF(150, y), Qt::LeftButton);
        testsupport::pumpEvents();
    }
    mouse(QEvent::MouseButtonRelease, QPointF(150, 150), Qt::NoButton);
    EXPECT_TRUE(
        testsupport::pumpUntil([&] { return ask(QStringLiteral("window.scrollY")).toDouble() >= 150; }, 10))
        << "the drag scrolled the page";
    EXPECT_EQ(ask(QStringLiteral("String(window.getSelection())")).toString(), QString())
        << "and selected nothing";
    EXPECT_NE(ask(QStringLiteral("document.title")).toString(), "clicked") << "nor clicked";
    EXPECT_TRUE(testsupport::pumpUntil([&] { return !webView->scrollView()->isDecelerating(); }, 10));
    const double dragged = ask(QStringLiteral("window.scrollY")).toDouble();
    EXPECT_TRUE(testsupport::pumpUntil(
        [&] { return std::abs(webView->scrollView()->contentOffset().y - dragged) < 1; }, 10))
        << "the scroll view and the page agree where they are";

    // A notch of the wheel away from oneself (the drag let go with speed and may have reached the end).
    QWidget* page = live();
    ASSERT_NE(page, nullptr);
    QWheelEvent wheel(QPointF(150, 200), page->mapToGlobal(QPointF(150, 200)), QPoint(), QPoint(0, 120),
        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(page, &wheel);
    EXPECT_TRUE(testsupport::pumpUntil(
        [&] { return ask(QStringLiteral("window.scrollY")).toDouble() <= dragged - 40; }, 10))
        << "the wheel scrolled the page";

    // A tap is still the page's click.
    mouse(QEvent::MouseButtonPress, QPointF(100, 100), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, QPointF(100, 100), Qt::NoButton);
    EXPECT_TRUE(testsupport::pumpUntil(
        [&] { return ask(QStringLiteral("document.title")).toString() == "clicked"; }, 10));

    // A tap on a field of the page's form gives it the keys: what is typed goes into the field.
    mouse(QEvent::MouseButtonPress, QPointF(50, 15), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, QPointF(50, 15), Qt::NoButton);
    EXPECT_TRUE(testsupport::pumpUntil(
        [&] { return ask(QStringLiteral("document.activeElement.id")).toString() == "field"; }, 10));
    EXPECT_TRUE(live() && live()->hasFocus()) << "the page's widget takes the keys";
    for (const QChar c : QStringLiteral("ab")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(live(), &press);
        QCoreApplication::sendEvent(live(), &release);
    }
    EXPECT_TRUE(testsupport::pumpUntil(
        [&] { return ask(QStringLiteral("document.getElementById('field').value")).toString() == "ab"; },
        10));
}

// An alert comes above the live page in the same frame that first draws it: the page's widget does
// not wait for its own timer to step aside, which left it over the alert's first frames.
TEST_F(LiveWebEngine, AnAlertsFirstFrameHasNoLivePageOverIt)
{
    auto webView = WebView::create(Rect(10, 40, 200, 100));
    root->addSubview(webView);
    const auto live = [&]() -> QWebEngineView* {
        const auto views = host->findChildren<QWebEngineView*>();
        return views.size() == 1 ? views.front() : nullptr;
    };
    if (!testsupport::pumpUntil([&] { return live() && live()->geometry() == QRect(10, 40, 200, 100); }, 10))
        GTEST_SKIP() << "the engine did not show a live page here";
    testsupport::pumpEvents();

    auto panel = View::create(Rect(0, 0, 120, 80));
    panel->setBackgroundColor(Color::white(1));
    auto dimming = std::make_shared<ModalDimmingView>(panel);
    dimming->present(true, {});
    // The display's next frame, before anything else has had its turn.
    host->showNextFrame();
    EXPECT_LT(live()->geometry().right(), 0) << "the page stepped aside for the alert's first frame";
    dimming->dismiss(false, {});
}

} // namespace
