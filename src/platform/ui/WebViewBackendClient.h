#pragma once

#include "platform/base/Error.h"
#include "platform/base/URL.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/Image.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

// Why a page navigates; the platform's numbers.
enum class WebViewNavigationType : std::int32_t {
    LinkClicked = 0,
    FormSubmitted = 1,
    BackForward = 2,
    Reload = 3,
    FormResubmitted = 4,
    Other = 5,
};

// Where a page shows live on the host's display (the host window's coordinates, one unit per
// point), and the parts of that rectangle that something drawn above the page hides (a button, a
// header's shade): a live widget leaves those parts out, so that what is drawn there shows.
struct WebViewDisplayArea {
    Rect rect;
    std::vector<Rect> covered;
    bool operator==(const WebViewDisplayArea&) const = default;
};

// What a WebViewBackend tells the web view it serves (WebView implements it). Calls arrive on the
// main thread.
class WebViewBackendClient {
public:
    virtual ~WebViewBackendClient() = default;

    // Asked before every navigation of the main frame, the first load included; no refuses it
    // (nothing is loaded and no start, finish or failure is reported for it).
    virtual bool backendShouldStartNavigation(const URL& url, WebViewNavigationType type) = 0;
    virtual void backendDidStartLoad() = 0;
    // The document changed to url (a load committed, or the page changed its own address).
    virtual void backendDidCommitURL(const URL& url) = 0;
    virtual void backendDidFinishLoad() = 0;
    // A load ended without its document: an error of NSURLErrorDomain (NSURLErrorCancelled when
    // stopped).
    virtual void backendDidFailLoad(const ErrorPtr& error) = 0;
    // The scrollable size of the page and its scroll position, in points.
    virtual void backendDidChangeContentSize(Size size) = 0;
    virtual void backendDidScroll(Point offset) = 0;
    // A new frame was rendered (renderImage() now gives it).
    virtual void backendDidRenderFrame() = 0;
    // The page asked to show an element over the whole screen (a video player's full-screen
    // control), or to leave full screen again; the backend has granted it.
    virtual void backendDidRequestFullScreen(bool enter) = 0;

    // Where the page shows live on the host's display, or none while it is not on the screen,
    // hidden, transparent, moving or mostly covered: a backend that shows a live widget keeps it
    // there, minus the covered parts, and hides it otherwise.
    virtual std::optional<WebViewDisplayArea> backendDisplayArea() const = 0;
};

} // namespace platform
