#pragma once

#include "platform/base/URL.h"
#include "platform/base/Value.h"
#include "platform/ui/View.h"
#include "platform/ui/WebViewBackend.h"
#include "platform/ui/WebViewBackendClient.h"
#include "platform/ui/WebViewDelegate.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class ScrollView;
class WebPageScrollView;

// A view that shows a web page. The page runs in a WebViewBackend made by the installed factory
// (the application installs the real engine at start; tests install a fake); without one, or when
// the engine cannot run, the view shows nothing and every load fails.
//
// The page is part of the view tree: the view's layer holds the page's last rendered frame, so it is
// clipped, covered, turned and hidden with its view like any other content, and snapshots, the flip
// engine and headless screenshots see it. On the desktop the engine's live widget (which shows the page
// as it moves and takes the keyboard once the page is clicked) is laid over the host window for one web view
// only: the largest whose page shows whole, upright, opaque and still, and is not mostly covered by what is
// drawn above it (backendDisplayArea); the widget leaves out the parts that are covered (a close
// button, a header's shade), so they show over the page. Every other page shows its frame. Grabbing the
// engine's frames for every display frame cost several times what the live widget does, and answered input
// later.
//
// scrollView() stands for the page's scrolling: its content size and offset follow the page's,
// its content inset is the caller's, and turning its scrolling off stops the page from scrolling.
// It takes the person's drags, the wheel and the page keys as any scroll view does, and the page
// scrolls to where it moves, whether the page shows live or by its frame (the live page hands the
// mouse to the window, so that both are driven alike); a tap goes on to the page as a click.
// Main thread only.
class WebView : public View, public WebViewBackendClient {
public:
    static std::shared_ptr<WebView> create(const Rect& frame = Rect());
    explicit WebView(const Rect& frame = Rect());
    ~WebView() override;

    // The engine every web view made afterwards gets; an empty factory removes it.
    static void setBackendFactory(WebViewBackendFactory factory);
    static WebViewBackendFactory backendFactory();

    std::shared_ptr<WebViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<WebViewDelegate>& delegate) { delegate_ = delegate; }

    // Loads: the delegate's policy is asked first (as for every navigation), then start, then
    // finish or failure follow, later, on the run loop.
    void loadHTMLString(const QString& html, const URL& baseURL);
    void loadRequest(const URL& url);
    // With header fields for this one request (a Referer).
    void loadRequest(const URL& url, const WebViewHeaders& headers);
    void stopLoading();
    void reload();
    // The main frame's history.
    bool canGoBack() const;
    bool canGoForward() const;
    void goBack();
    void goForward();
    // Header fields every document of the main frame is requested with from now on (the page's own
    // navigations included); a User-Agent among them replaces defaultUserAgent().
    void setDocumentRequestHeaders(const WebViewHeaders& headers);
    QString defaultUserAgent() const;
    // Script run at the start of every document of the main frame from now on, before the page's
    // own (empty: none); frames never run it.
    void setDocumentStartScript(const QString& script);
    // The document's title (empty when it has none).
    QString title() const;
    bool isLoading() const { return loading_; }
    // The address of the document shown (invalid before the first commit).
    const URL& url() const { return url_; }

    // Runs script in the page; the answer (invalid for undefined or an error) comes later on the
    // main thread, and not at all when the web view has gone by then.
    using ScriptCompletion = std::function<void(const Value& result)>;
    void evaluateJavaScript(const QString& script, ScriptCompletion completion = {});

    // Presses the page's media player's play button: its first video (else audio) element starts
    // playing. The answer says whether the page had one to play.
    void playFirstMedia(std::function<void(bool started)> completion = {});

    const std::shared_ptr<ScrollView>& scrollView() const { return scrollView_; }
    bool mediaPlaybackRequiresUserAction() const { return mediaPlaybackRequiresUserAction_; }
    void setMediaPlaybackRequiresUserAction(bool required);

    // The page's last frame, rendered now; null when the page has rendered nothing yet. The view's
    // layer shows the same image afterwards.
    std::shared_ptr<Image> renderedImage();

    // A snapshot that a page prepares for: runs script (the page gets ready, "will snapshot"), waits
    // until the page has rendered what the script changed, then hands over the rendered frame (null
    // when nothing rendered) and shows it in the layer. The completion does not run when the view
    // has gone by then.
    using SnapshotCompletion = std::function<void(std::shared_ptr<Image> image)>;
    void renderImageAfterScript(const QString& script, SnapshotCompletion completion);

    // Whether a backend engine serves this view (false: nothing will ever load).
    bool hasEngine() const { return engineAvailable_; }

    // A click of the person's at a point of the view, as a tap there gives: what presses a control
    // of the page on the person's behalf (a player's play button after the person asked to play).
    void clickAt(Point point);

    void layoutSubviews() override;
    // A tap on a page shown by its frame is a click on the page (a live page takes its clicks itself).
    void touchesEnded(const TouchSet& touches, const Event& event) override;

    // WebViewBackendClient.
    bool backendShouldStartNavigation(const URL& url, WebViewNavigationType type) override;
    void backendDidStartLoad() override;
    void backendDidCommitURL(const URL& url) override;
    void backendDidFinishLoad() override;
    void backendDidFailLoad(const ErrorPtr& error) override;
    void backendDidChangeContentSize(Size size) override;
    void backendDidScroll(Point offset) override;
    void backendDidRenderFrame() override;
    void backendDidRequestFullScreen(bool enter) override;
    std::optional<WebViewDisplayArea> backendDisplayArea() const override;

private:
    // Where the page would show live, ignoring the other web views.
    std::optional<WebViewDisplayArea> unobscuredDisplayArea() const;
    // The parts of `area` (screen points) that layers drawn after this view's in its window draw
    // over; none when a window above draws over it.
    std::optional<std::vector<Rect>> coveredOnScreen(const Window& window, const Rect& area) const;
    // Every web view, in the order made.
    static std::vector<const WebView*>& liveWebViews();
    void showImage(std::shared_ptr<Image> image);
    void syncScrollEnabled();
    // Sends the page to the scroll view's offset.
    void scrollPageTo(Point offset);

    std::unique_ptr<WebViewBackend> backend_;
    bool engineAvailable_ = false;
    std::shared_ptr<WebPageScrollView> pageScrollView_;
    std::shared_ptr<ScrollView> scrollView_; // the same view
    std::weak_ptr<WebViewDelegate> delegate_;
    URL url_;
    bool loading_ = false;
    bool scrollEnabled_ = true;
    bool mediaPlaybackRequiresUserAction_ = true;
    Size viewportSize_;
};

} // namespace platform
