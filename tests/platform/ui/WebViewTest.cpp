// The web view through a scripted engine: loads and their callbacks, the navigation policy, script
// answers, the page's scrolling, the rendered frame, and where the live page shows on the display.
#include "platform/ui/WebView.h"

#include "platform/base/DeviceInfo.h"
#include "platform/layers/Layer.h"
#include "platform/ui/Application.h"
#include "platform/ui/EventResponder.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "support/Pump.h"
#include "support/VirtualClockTest.h"
#include "support/ui/FakeWebEngine.h"
#include "support/ui/TouchDriver.h"

#include <gtest/gtest.h>

using namespace platform;
using testsupport::FakeWebEngine;
using testsupport::pumpEvents;

namespace {

// Records every call in order; refuses the schemes it is told to.
class WebViewRecordingDelegate : public WebViewDelegate {
public:
    bool webViewShouldStartLoad(WebView&, const URL& url, WebViewNavigationType type) override
    {
        calls.push_back(QStringLiteral("should %1 %2").arg(url.absoluteString()).arg(int(type)));
        return !refusedSchemes.contains(url.scheme());
    }
    void webViewDidStartLoad(WebView&) override { calls.push_back(QStringLiteral("start")); }
    void webViewDidFinishLoad(WebView&) override { calls.push_back(QStringLiteral("finish")); }
    void webViewDidFailLoad(WebView&, const ErrorPtr& error) override
    {
        // A missing error is recorded as "fail 0", so the call still shows in the list and cannot
        // pass for one with a real code.
        calls.push_back(QStringLiteral("fail %1").arg(error ? error->code() : 0));
    }
    QStringList calls;
    QStringList refusedSchemes;
};

// Holds one web view with its scripted page. The view starts outside any window; tests about the
// display call showInWindow() first.
class WebViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto info = std::make_shared<DeviceInfo>();
        info->setIdiom(UserInterfaceIdiom::Phone);
        DeviceInfo::setCurrentForTesting(info);
        webView = WebView::create(Rect(10, 20, 200, 100));
        delegate = std::make_shared<WebViewRecordingDelegate>();
        webView->setDelegate(delegate);
        // The page is a plain pointer to the last one the engine made, so it has to be fetched
        // right after the view is created. It belongs to the view's lifetime: once the view is
        // gone, it must not be used.
        page = engine.lastPage();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the page
        // without checking it.
        ASSERT_NE(page, nullptr);
    }
    void TearDown() override
    {
        webView.reset();
        Application::resetForTesting();
        DeviceInfo::setCurrentForTesting(nullptr);
    }
    // Root and window both start at the origin, so the view's frame (10, 20, 200, 100) is also its
    // place on the display. After this the root holds the view too, and resetting the fixture's
    // pointer alone no longer destroys it.
    void showInWindow()
    {
        window = Window::create();
        root = View::create();
        window->setRootView(root);
        window->makeKeyAndVisible();
        root->addSubview(webView);
    }

    // Declared first and so destroyed last: a view still held by the root or the window goes
    // before the engine that made its page.
    FakeWebEngine engine;
    std::shared_ptr<WebView> webView;
    std::shared_ptr<WebViewRecordingDelegate> delegate;
    testsupport::FakeWebPage* page = nullptr;
    std::shared_ptr<Window> window;
    std::shared_ptr<View> root;
};

// Follows one load through its two halves. The policy question and the start wait for the event
// queue, while the finish arrives inside the page's own finishLoad() call and needs no pump.
TEST_F(WebViewTest, LoadAsksPolicyStartsAndFinishesLater)
{
    EXPECT_TRUE(webView->hasEngine());
    EXPECT_EQ(page->viewportSize(), Size(200, 100));
    webView->loadRequest(URL(QStringLiteral("https://example.com/a")));
    EXPECT_TRUE(delegate->calls.isEmpty()) << "nothing is reported from inside the call";
    pumpEvents();
    EXPECT_EQ(delegate->calls, QStringList({ "should https://example.com/a 5", "start" }));
    EXPECT_TRUE(webView->isLoading());
    // The address is that of the page shown, not of the one asked for, so it stays invalid until
    // the load finishes.
    EXPECT_FALSE(webView->url().isValid());

    page->finishLoad(Size(200, 900));
    EXPECT_EQ(delegate->calls.last(), "finish");
    EXPECT_FALSE(webView->isLoading());
    EXPECT_EQ(webView->url().absoluteString(), "https://example.com/a");
    EXPECT_EQ(webView->scrollView()->contentSize(), Size(200, 900));
    // The frame is the layer's contents, so snapshots of the view show the page.
    ASSERT_NE(webView->layer()->contents(), nullptr);
    // The frame has the size of the viewport, 200 by 100, although the content is 900 high.
    EXPECT_EQ(webView->layer()->contents()->size(), Size(200, 100));
    const auto snapshot = webView->snapshotImage(1);
    ASSERT_NE(snapshot, nullptr);
    // The expected blue goes through the same conversion from fractions as the page's colour, 0.8
    // becoming 204, so rounding cannot make the two differ.
    EXPECT_EQ(QColor(snapshot->bitmap().pixel(50, 50)).blue(), QColor::fromRgbF(0.2f, 0.4f, 0.8f).blue());
}

// Two loads are queued before the events run, and both must reach the page in order; the second
// does not replace the first. An invalid base address is put to the policy as about:blank.
TEST_F(WebViewTest, HTMLLoadsUnderItsBaseAddress)
{
    webView->loadHTMLString(QStringLiteral("<p>hi</p>"), URL(QStringLiteral("http://localhost/")));
    webView->loadHTMLString(QStringLiteral("<p>again</p>"), URL());
    pumpEvents();
    ASSERT_EQ(page->loads().size(), 2u);
    EXPECT_EQ(page->loads()[0].html, "<p>hi</p>");
    EXPECT_EQ(page->loads()[0].url.absoluteString(), "http://localhost/");
    EXPECT_EQ(delegate->calls.first(), "should http://localhost/ 5");
    EXPECT_TRUE(delegate->calls.contains("should about:blank 5"));
}

// Here the page itself starts the navigation, as a followed link does. The delegate is asked
// during the call and its answer is what navigate() returns, so no pump is needed.
TEST_F(WebViewTest, RefusedNavigationReportsNothingMore)
{
    delegate->refusedSchemes << QStringLiteral("tessary");
    EXPECT_FALSE(
        page->navigate(URL(QStringLiteral("tessary://showSection/x")), WebViewNavigationType::LinkClicked));
    EXPECT_EQ(delegate->calls, QStringList({ "should tessary://showSection/x 0" }));
    EXPECT_FALSE(webView->isLoading());
    // An earlier refusal leaves nothing behind: the next permitted navigation starts as usual.
    EXPECT_TRUE(page->navigate(URL(QStringLiteral("https://example.com/b"))));
    EXPECT_EQ(delegate->calls.last(), "start");
}

// A load can end without finishing in two ways, and both come out as a failure: the engine's own
// error keeps its code, -1009 for no connection, and a stop is reported as -999, the code for a
// cancelled load.
TEST_F(WebViewTest, FailureAndStopReachTheDelegate)
{
    webView->loadRequest(URL(QStringLiteral("https://example.com/")));
    pumpEvents();
    page->failLoad(Error::create(NSURLErrorDomain, NSURLErrorNotConnectedToInternet, "offline"));
    EXPECT_EQ(delegate->calls.last(), "fail -1009");
    EXPECT_FALSE(webView->isLoading());

    webView->loadRequest(URL(QStringLiteral("https://example.com/slow")));
    pumpEvents();
    webView->stopLoading();
    pumpEvents();
    // One stop for two loads: the load that failed by itself did not cause another.
    EXPECT_EQ(page->stopCount(), 1);
    EXPECT_EQ(delegate->calls.last(), "fail -999");
    EXPECT_FALSE(webView->isLoading());
}

TEST_F(WebViewTest, ScriptAnswersComeLaterAndNotAfterTheViewWent)
{
    engine.setScriptHandler([](const QString& script) {
        // Any other script gets an invalid value, which stands for a script that returns nothing.
        return script == "document.title" ? Value(QStringLiteral("Title")) : Value();
    });
    std::vector<Value> answers;
    webView->evaluateJavaScript(
        QStringLiteral("document.title"), [&](const Value& v) { answers.push_back(v); });
    webView->evaluateJavaScript(QStringLiteral("TSWillSuspend();")); // no completion: fire and forget
    EXPECT_TRUE(answers.empty());
    pumpEvents();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].toString(), "Title");
    EXPECT_EQ(page->scripts(), QStringList({ "document.title", "TSWillSuspend();" }));

    // The view is dropped while this answer is still pending. The completion must then never run,
    // since it writes through references into its caller, who may be gone as well; the count
    // staying at one proves it.
    webView->evaluateJavaScript(
        QStringLiteral("document.title"), [&](const Value& v) { answers.push_back(v); });
    webView.reset();
    pumpEvents();
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(WebViewTest, PlayFirstMediaAnswersWhetherThePageHadSome)
{
    bool pageHasVideo = true;
    // The flag is captured by reference, so changing it below changes what the same script answers
    // the next time. The pump between the two calls completes the first question before the flag
    // is turned.
    engine.setScriptHandler(
        [&](const QString& script) { return script.contains("play()") ? Value(pageHasVideo) : Value(); });
    std::vector<bool> answers;
    webView->playFirstMedia([&](bool started) { answers.push_back(started); });
    pumpEvents();
    pageHasVideo = false;
    webView->playFirstMedia([&](bool started) { answers.push_back(started); });
    pumpEvents();
    EXPECT_EQ(answers, std::vector<bool>({ true, false }));
}

// Covers both directions: size and position go from the page to the scroll view, while the
// switches and the viewport go from the view to the page.
TEST_F(WebViewTest, ScrollViewFollowsThePageAndPassesOnItsSwitches)
{
    page->setContentSize(Size(200, 2400));
    page->scrollTo(Point(0, 300));
    EXPECT_EQ(webView->scrollView()->contentSize(), Size(200, 2400));
    EXPECT_EQ(webView->scrollView()->contentOffset(), Point(0, 300));
    // The frame is in the web view's own coordinates, hence the origin at 0, 0 while the web view
    // sits at 10, 20.
    EXPECT_EQ(static_cast<View&>(*webView->scrollView()).frame(), Rect(0, 0, 200, 100))
        << "the scroll view covers the web view";

    webView->scrollView()->setScrollEnabled(false);
    webView->setMediaPlaybackRequiresUserAction(false);
    webView->setFrame(Rect(0, 0, 300, 150));
    // The page is read only after a layout pass, because the new frame has to be laid out before
    // the viewport can follow it.
    webView->layoutIfNeeded();
    EXPECT_FALSE(page->scrollEnabled());
    EXPECT_FALSE(page->mediaPlaybackRequiresUserAction());
    EXPECT_EQ(page->viewportSize(), Size(300, 150));
}

// Each condition is set and then undone, so that every missing rectangle has a single cause. Alpha
// and hiding are set on the root, which shows that ancestors count as well as the view itself.
TEST_F(WebViewTest, DisplayRectOnlyWhileShownOpaque)
{
    EXPECT_EQ(page->displayRect(), std::nullopt) << "not in a window";
    showInWindow();
    EXPECT_EQ(page->displayRect(), Rect(10, 20, 200, 100));

    root->setAlpha(0.5f);
    EXPECT_EQ(page->displayRect(), std::nullopt) << "a translucent page shows its frame instead";
    root->setAlpha(1);
    root->setHidden(true);
    EXPECT_EQ(page->displayRect(), std::nullopt);
    root->setHidden(false);
    // The view's frame takes its new value at once, but the picture is still on its way there. The
    // rectangle is therefore withheld until the animation is gone, and only then reads 10, 0.
    View::animate(0.4, [&] { webView->setFrame(Rect(10, 0, 200, 100)); });
    EXPECT_EQ(page->displayRect(), std::nullopt) << "while it moves, the composited frame shows";
    webView->layer()->removeAllAnimations();
    EXPECT_EQ(page->displayRect(), Rect(10, 0, 200, 100));
    // Set outside an animation, so the turn below begins with a page that is live at a known
    // place.
    webView->setFrame(Rect(10, 20, 200, 100));

    // Turned to landscape the root view is rotated and so is the display: the page stays where
    // the interface put it.
    Application::shared().setStatusBarOrientation(InterfaceOrientation::LandscapeLeft);
    EXPECT_EQ(page->displayRect(), Rect(10, 20, 200, 100));
    Application::shared().setStatusBarOrientation(InterfaceOrientation::Portrait);
}

// The live page must never sit over what is drawn above its view: the next story's page once
// covered an open story's close button and swallowed every click. What covers a little of the
// page is cut out of the live page; what covers most of it, or a window above, leaves the frame.
TEST_F(WebViewTest, WhatIsDrawnAboveThePageIsCutOutOfItOrKeepsItFramed)
{
    showInWindow();
    ASSERT_EQ(page->displayRect(), Rect(10, 20, 200, 100));

    const auto opaque = [](Rect frame) {
        auto v = View::create(frame);
        v->setBackgroundColor(Color::white(1));
        return v;
    };
    // One thing laid over the page. "live" tells whether the page keeps its place on the display,
    // and "covered" lists the exact pieces cut out of it, already limited to the page's own area.
    struct Cover {
        const char* name;
        std::function<std::shared_ptr<View>()> make;
        bool live;
        std::vector<Rect> covered;
    };
    // The page spans 10 to 210 across and 20 to 120 down. The button lies wholly inside, so all of
    // it is cut out. The view from 0 to 160 takes 150 of the page's 200 points at full height,
    // three quarters, so the page is no longer live. The view beside it begins at 220 and touches
    // nothing.
    const std::vector<Cover> covers {
        { "an opaque button above", [&] { return opaque(Rect(150, 60, 40, 40)); }, true,
            { Rect(150, 60, 40, 40) } },
        { "a button's picture in a clear container above",
            [] {
                // The clear container spans the whole page but draws nothing, so only its picture
                // counts. That runs from 0 to 20 across and 10 to 30 down; the part over the page
                // is 10 to 20 by 20 to 30, the 10 by 10 piece expected.
                auto v = View::create(Rect(0, 0, 300, 300));
                auto picture = View::create(Rect(0, 10, 20, 20));
                picture->layer()->setContents(
                    Image::create(QImage(20, 20, QImage::Format_ARGB32_Premultiplied), 1));
                v->addSubview(picture);
                return v;
            },
            true, { Rect(10, 20, 10, 10) } },
        { "an opaque view over most of it", [&] { return opaque(Rect(0, 0, 160, 300)); }, false, {} },
        { "an empty clear container above", [] { return View::create(Rect(0, 0, 300, 300)); }, true, {} },
        { "an opaque view beside it", [&] { return opaque(Rect(220, 20, 40, 40)); }, true, {} },
        { "an opaque view that is hidden",
            [&] {
                // The same kind of opaque view would be cut out if it were shown, so the empty
                // list is due to the hiding alone.
                auto v = opaque(Rect(10, 20, 40, 40));
                v->setHidden(true);
                return v;
            },
            true, {} },
    };
    for (const Cover& cover : covers) {
        SCOPED_TRACE(cover.name);
        auto view = cover.make();
        root->addSubview(view);
        EXPECT_EQ(page->displayRect().has_value(), cover.live);
        EXPECT_EQ(page->displayCovers(), cover.covered);
        // Removed before the next case, or its piece would be added to that one's list.
        view->removeFromSuperview();
    }

    // Below the page a view covers nothing.
    auto below = View::create(Rect(0, 0, 300, 300));
    below->setBackgroundColor(Color::white(1));
    // Index 0 puts the view behind the web view. It is opaque and spans the whole page, so only
    // the order can explain that the page stays live.
    root->insertSubview(below, 0);
    EXPECT_TRUE(page->displayRect().has_value());

    // A window above covers it too.
    auto sheet = Window::create(Rect(0, 0, 100, 100));
    // The sheet is half transparent and lies over just 90 by 80 points of the page. Inside the
    // page's own window a small cover is cut out, but a window above takes the page off the
    // display altogether.
    sheet->setBackgroundColor(Color::white(0, 0.5f));
    sheet->setWindowLevel(Window::kLevelAlert);
    sheet->makeKeyAndVisible();
    EXPECT_EQ(page->displayRect(), std::nullopt);
    sheet->setHidden(true);
    EXPECT_TRUE(page->displayRect().has_value());
}

TEST_F(WebViewTest, ATurnedOrCutPageShowsItsFrame)
{
    showInWindow();
    const auto holder = View::create(Rect(0, 0, 300, 300));
    root->addSubview(holder);
    // Moves the web view from the root into the holder. The holder starts at the origin, so the
    // page's place does not change, and what follows is caused by the holder alone.
    holder->addSubview(webView);
    ASSERT_TRUE(page->displayRect().has_value());

    holder->setTransform(AffineTransform::makeRotation(0.3f));
    EXPECT_EQ(page->displayRect(), std::nullopt) << "turned with its page";
    holder->setTransform(AffineTransform::makeScale(0.5f, 0.5f));
    EXPECT_EQ(page->displayRect(), std::nullopt) << "scaled";
    holder->setTransform(AffineTransform());

    holder->setClipsToBounds(true);
    // The page reaches to 210, so a clipping holder 100 wide cuts it. At 300 wide the holder still
    // clips but the page fits inside, and it is live again: clipping matters only where it takes
    // something away.
    holder->setFrame(Rect(0, 0, 100, 300));
    EXPECT_EQ(page->displayRect(), std::nullopt) << "cut by an ancestor that clips";
    holder->setFrame(Rect(0, 0, 300, 300));
    EXPECT_TRUE(page->displayRect().has_value());
}

TEST_F(WebViewTest, OneLivePageAtATimeTheLargest)
{
    showInWindow();
    // Has to be read before the second view is created, since lastPage() then returns the new one.
    auto small = engine.lastPage();
    auto large = WebView::create(Rect(10, 200, 300, 200));
    root->addSubview(large);
    auto largePage = engine.lastPage();
    ASSERT_NE(largePage, small);
    // The two pages do not overlap, as the small one ends at 120 down and the large one begins at
    // 200. The small one gives way purely by size, 20000 square points against 60000.
    EXPECT_EQ(small->displayRect(), std::nullopt);
    EXPECT_EQ(largePage->displayRect(), Rect(10, 200, 300, 200));
    // A hidden page does not compete, so the small one becomes live again without being touched.
    large->setHidden(true);
    EXPECT_EQ(small->displayRect(), Rect(10, 20, 200, 100));
}

TEST_F(WebViewTest, SnapshotAfterScriptWaitsForTheScriptAndAFrame)
{
    webView->loadRequest(URL(QStringLiteral("https://example.com/leafbook")));
    pumpEvents();
    page->finishLoad();
    // The page's "will snapshot" call runs before the frame is taken; the changed page is what
    // the image shows.
    engine.setScriptHandler([this](const QString&) {
        // The script's effect is a new colour and a new frame. A picture taken before the script
        // ran would not be red, which is how the check below tells the order.
        page->setPageColor(Color::rgb(1, 0, 0));
        page->finishLoad();
        return Value();
    });
    std::shared_ptr<Image> image;
    int calls = 0;
    webView->renderImageAfterScript(
        QStringLiteral("TSWillSnapshotAtPageIndex(2);"), [&](std::shared_ptr<Image> i) {
            ++calls;
            image = std::move(i);
        });
    EXPECT_EQ(calls, 0);
    // There are two waits in a row, the script's answer and then a frame, so the pump is given 6
    // here instead of its default.
    pumpEvents(6);
    ASSERT_EQ(calls, 1);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(QColor(image->bitmap().pixel(5, 5)).red(), 255);
    EXPECT_EQ(page->scripts().last(), "TSWillSnapshotAtPageIndex(2);");

    // As with script answers, a snapshot still pending when the view goes is dropped and its
    // completion never runs.
    webView->renderImageAfterScript(QStringLiteral("x"), [&](std::shared_ptr<Image>) { ++calls; });
    webView.reset();
    pumpEvents(6);
    EXPECT_EQ(calls, 1) << "not after the view went";
}

// A person scrolls the page through its scroll view, as anywhere else on the display: the live page
// hands the mouse to the window, so a drag, the wheel and the page keys reach the scroll view and
// the page is sent where it moved. The page's reports of where it is come late while the finger
// is on it and must not pull the scroll view back; a tap is a click on the page, a drag is not.
class WebViewInputTest : public testsupport::VirtualClockTest, protected testsupport::TouchDriver {
protected:
    void SetUp() override
    {
        // The base class comes first here and last in TearDown, so the virtual clock is in place
        // for as long as the window and its views exist.
        VirtualClockTest::SetUp();
        window = Window::create();
        root = View::create(window->bounds());
        window->setRootView(root);
        window->makeKeyAndVisible();
        setTouchedWindow(window);
        // The view begins 40 points down the window, so a touch at 300 in the window is at 260 in
        // the page. With 2000 points of content in 400 of height, the furthest offset is 1600.
        webView = WebView::create(Rect(0, 40, 300, 400));
        root->addSubview(webView);
        page = engine.lastPage();
        page->setContentSize(Size(300, 2000));
    }
    void TearDown() override
    {
        // The page goes with its view, before the engine that made it.
        webView->removeFromSuperview();
        webView.reset();
        root.reset();
        window.reset();
        Application::resetForTesting();
        VirtualClockTest::TearDown();
    }
    Point offset() const { return webView->scrollView()->contentOffset(); }
    // Where the page was last sent, as the script that sent it.
    QString lastScroll() const
    {
        // Searches from the newest script back and skips those that do not scroll. An empty result
        // means the page was never sent anywhere.
        for (auto it = page->scripts().rbegin(); it != page->scripts().rend(); ++it)
            if (it->startsWith(QStringLiteral("window.scrollTo(")))
                return *it;
        return {};
    }
    // Has to match the text of the web view's own script exactly, because the tests compare the
    // strings.
    static QString scrollTo(Point p) { return QStringLiteral("window.scrollTo(%1, %2);").arg(p.x).arg(p.y); }

    FakeWebEngine engine;
    std::shared_ptr<Window> window;
    std::shared_ptr<View> root;
    std::shared_ptr<WebView> webView;
    testsupport::FakeWebPage* page = nullptr;
};

TEST_F(WebViewInputTest, DragWheelAndPageKeysScrollThePageAndATapClicksIt)
{
    // A bar drawn over the page's foot gives the scroll view an inset, which must not let it go
    // where the page cannot follow.
    webView->scrollView()->setContentInset(EdgeInsets(0, 0, 50, 0));
    // The last argument leaves the finger down; up() lifts it further on. The late report has to
    // arrive during that time.
    drag(Point(150, 400), Point(150, 200), 10, false);
    const Point dragged = offset();
    // The finger travels 200 points and the content may follow by a little less, but never by
    // more.
    EXPECT_GT(dragged.y, 150);
    EXPECT_LE(dragged.y, 200);
    EXPECT_EQ(lastScroll(), scrollTo(dragged));
    page->scrollTo(Point(0, 20));
    EXPECT_EQ(offset(), dragged) << "a late report of the page does not pull the finger's content back";
    up(Point(150, 200));
    // Lets the virtual clock run until the slide has ended. Only a scroll view at rest accepts the
    // page's reports again.
    advance(5);
    EXPECT_GT(offset().y, dragged.y) << "let go with speed, the page slides on";
    EXPECT_EQ(lastScroll(), scrollTo(offset()));
    EXPECT_TRUE(page->clicks().empty()) << "a drag clicks nothing";
    page->scrollTo(Point(0, 500));
    EXPECT_EQ(offset(), Point(0, 500)) << "at rest, the scroll view follows the page again";

    advance(1);
    tap(Point(100, 300));
    // The click is at 300 - 40 = 260 down. The offset of 500 is not added: the page takes clicks
    // as points in its viewport, not in its content.
    EXPECT_EQ(page->clicks(), std::vector<Point>({ Point(100, 260) }));

    auto& app = Application::shared();
    app.handleWheel(Point(150, 300), Point(0, -48), Point(0, -1));
    // A wheel movement of -48 adds 48 to the offset, 500 + 48 = 548.
    EXPECT_EQ(offset(), Point(0, 548));
    EXPECT_EQ(lastScroll(), scrollTo(Point(0, 548)));
    EXPECT_TRUE(app.performPageScroll(AccessibilityScrollDirection::Next, Point(150, 300)));
    // 908 - 548 = 360, which is 40 less than the view's height, so a strip of the old content
    // stays in sight.
    EXPECT_EQ(offset(), Point(0, 908)) << "a page key scrolls by nearly the page's height";
    EXPECT_TRUE(app.performPageScroll(AccessibilityScrollDirection::Previous, Point(150, 300)));
    EXPECT_EQ(offset(), Point(0, 548));
    page->scrollTo(Point(0, 1600));
    // False means the key was not used, so the caller can give it to something else.
    EXPECT_FALSE(app.performPageScroll(AccessibilityScrollDirection::Next, Point(150, 300)))
        << "at the end of the page a page key is left to what turns pages";
    app.handleWheel(Point(150, 300), Point(0, -48), Point(0, -1));
    drag(Point(150, 400), Point(150, 300));
    advance(5);
    // The bottom inset of 50 would let a scroll view on its own reach 1650. It stops at 1600, the
    // last place the page can scroll to.
    EXPECT_EQ(offset(), Point(0, 1600)) << "nor do the wheel and a drag go past the page's end";

    // A page that does not scroll (a magazine's inner pages, which turn) is never sent anywhere.
    webView->scrollView()->setScrollEnabled(false);
    webView->layoutIfNeeded();
    const QString before = lastScroll();
    drag(Point(150, 400), Point(150, 100));
    advance(5);
    // This wheel movement and the page key after it point back towards the start, where there are
    // 1600 points of room. That nothing moves is therefore due to the switch and not to the page's
    // end.
    app.handleWheel(Point(150, 300), Point(0, 48), Point(0, 1));
    EXPECT_FALSE(app.performPageScroll(AccessibilityScrollDirection::Previous, Point(150, 300)));
    EXPECT_EQ(offset(), Point(0, 1600));
    EXPECT_EQ(lastScroll(), before);
}

// Without an engine, callers still get an answer to everything, and still only after the call has
// returned. The load fails with -1, and the policy question and the start are both left out.
TEST(WebViewWithoutEngine, ShowsNothingAndFailsItsLoads)
{
    // The factory has to be emptied before the view is created, since the view gets its engine on
    // creation.
    WebView::setBackendFactory({});
    auto webView = WebView::create(Rect(0, 0, 100, 100));
    auto delegate = std::make_shared<WebViewRecordingDelegate>();
    webView->setDelegate(delegate);
    EXPECT_FALSE(webView->hasEngine());
    webView->loadRequest(URL(QStringLiteral("https://example.com/")));
    EXPECT_TRUE(delegate->calls.isEmpty());
    pumpEvents();
    EXPECT_EQ(delegate->calls, QStringList({ "fail -1" }));
    EXPECT_EQ(webView->renderedImage(), nullptr);
    bool answered = false;
    // The flag turns true only if the completion runs and its value is invalid, so a missing call
    // and a real value both fail the test.
    webView->evaluateJavaScript(QStringLiteral("1"), [&](const Value& v) { answered = !v.isValid(); });
    pumpEvents();
    EXPECT_TRUE(answered);
}

} // namespace
