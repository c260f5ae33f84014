#pragma once

#include "platform/base/URL.h"
#include "platform/base/Value.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/Image.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

class WebViewBackendClient;

// Request header fields, in order (name, value).
using WebViewHeaders = std::vector<std::pair<QString, QString>>;

// The engine behind a WebView: the real one (platform/web, on Qt WebEngine) is installed by the
// application at start; tests install a scriptable fake. A backend serves exactly one web view, its
// client, which outlives it. Every call is made on the main thread, and every answer (callbacks of
// the client, script results) comes back on the main thread, never from inside the call that
// caused it.
class WebViewBackend {
public:
    virtual ~WebViewBackend() = default;

    // Loads HTML text; relative references in it resolve against baseURL, which is also the
    // document's origin (invalid: an empty, unique origin).
    virtual void loadHTML(const QString& html, const URL& baseURL) = 0;
    virtual void loadURL(const URL& url) = 0;
    // The same, with header fields for this one request (a Referer): they do not follow the page
    // to the documents it goes on to.
    virtual void loadURL(const URL& url, const WebViewHeaders& /*headers*/) { loadURL(url); }
    // Stops the load in progress, if any; the client hears that it was cancelled.
    virtual void stopLoading() = 0;

    // Runs script in the main frame of the current document; the answer is the value of its last
    // statement as a JSON-like Value (invalid for undefined, a function, or when the script threw),
    // delivered later exactly once, unless the backend is destroyed first.
    using ScriptAnswer = std::function<void(const Value& result)>;
    virtual void evaluateScript(const QString& script, ScriptAnswer answer) = 0;

    // The size the page is laid out at, in points (the web view's bounds size).
    virtual void setViewportSize(Size size) = 0;
    // Whether the page scrolls itself; off makes its scroll position stay where it is.
    virtual void setScrollEnabled(bool /*enabled*/) { }
    virtual void setMediaPlaybackRequiresUserAction(bool /*required*/) { }
    // The main frame's history.
    virtual bool canGoBack() const { return false; }
    virtual bool canGoForward() const { return false; }
    virtual void goBack() { }
    virtual void goForward() { }
    virtual void reload() { }
    // Header fields every document of the main frame is requested with from now on, the page's own
    // navigations included; a User-Agent among them replaces userAgent().
    virtual void setDocumentRequestHeaders(const WebViewHeaders& /*headers*/) { }
    // Script run at the start of every document of the main frame from now on, before the page's
    // own scripts (empty: none). Frames never run it.
    virtual void setDocumentStartScript(const QString& /*script*/) { }
    // The User-Agent the engine sends by itself.
    virtual QString userAgent() const { return {}; }
    // The title of the document shown (empty when it has none).
    virtual QString title() const { return {}; }

    // A click of the person's at a point of the page (points of the view), for a page shown by its
    // frame rather than live; an engine that cannot take one ignores it.
    virtual void click(Point /*point*/) { }

    // The page's last rendered frame, at its own scale; null before anything was rendered. Taken
    // now, synchronously: what snapshots and the flip engine draw.
    virtual std::shared_ptr<Image> renderImage() = 0;
    // Calls done once, later, when the page has rendered the changes made so far (a script's
    // changes, a resize), unless the backend is destroyed first.
    virtual void whenFrameRendered(std::function<void()> done) = 0;
};

// A factory the application installs: a backend for a client, or null when the engine cannot run
// in this process (the web view then shows nothing and fails its loads).
using WebViewBackendFactory = std::function<std::unique_ptr<WebViewBackend>(WebViewBackendClient& client)>;

} // namespace platform
