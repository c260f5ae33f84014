#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <functional>

namespace platform {
class WebView;
}

// In-page search on any web view, with the shipped script resources/searchWebView.js (evaluated
// before every search; evaluating it twice is harmless). The engine answers scripts later, so the
// count comes through a completion. The search text enters the script as a JSON string literal: a
// quote or a backslash in it is searched for like any other letter. Main thread.

// Marks every occurrence of the text; the completion (when given) hears how many there are.
void highlightAllOccurencesOfString(platform::WebView& webView, const QString& text,
    std::function<void(std::uint32_t count)> completion = {});
// How many the last search marked (0 before any search, or when the page has no count).
void numberOfMatchesForLastString(
    platform::WebView& webView, std::function<void(std::uint32_t count)> completion);
void removeAllHighlights(platform::WebView& webView);
