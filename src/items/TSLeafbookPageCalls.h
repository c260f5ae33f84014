#pragma once

#include "platform/base/Value.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <map>

namespace platform {
class WebView;
}

// The scripts the program runs in a leafbook page. The page defines the functions and reads the
// window values; we ignore what they answer. Every text that comes from outside (addresses, paths,
// stored data) enters the script as a JSON string literal, never pasted between quotes: a quote,
// a backslash or a line separator in it cannot end the literal and run as script.
class TSLeafbookPageCalls {
public:
    TSLeafbookPageCalls() = delete;

    // All bits set: the last page.
    static constexpr std::uint32_t kLastPageIndex = 0xFFFFFFFFu;

    // A JavaScript string literal (double-quoted) that reads back exactly as the text.
    static QString stringLiteral(const QString& text);
    // A dictionary or array as a JavaScript expression: its JSON text with U+2028 and U+2029
    // escaped (JSON allows them raw in strings, older script engines end the line there). Null
    // when the value cannot be written as JSON.
    static QString objectLiteral(const platform::Value& value);

    static QString willFlipToPageAtIndex(std::uint32_t index);
    static QString didFlipToPageAtIndex(std::uint32_t index);
    static QString willSnapshotAtPageIndex(std::uint32_t index);
    static QString didFinishSnapshotAtPageIndex(std::uint32_t index);
    static QString preloadArticle(const QString& url, const QString& templatePath);
    static QString willSnapshotPreloadPage() { return QStringLiteral("TSWillSnapshotPreloadPage();"); }
    static QString didFinishPreloadPageSnapshot()
    {
        return QStringLiteral("TSDidFinishPreloadPageSnapshot();");
    }
    static QString willSuspend() { return QStringLiteral("TSWillSuspend();"); }
    static QString resumeFromSuspension()
    {
        return QStringLiteral("window.tessaryResumeFromSuspension = true;");
    }
    static QString pageIndexToSelect(std::uint32_t index);
    // Null when the data cannot be written as JSON.
    static QString magnetData(const platform::Value& data);
    static QString socialBarStyleForPageIndex(std::uint32_t index);
    // Asks the page for the social bar style of each of its pages (0 card, 1 buttons, 2 hidden; an
    // unknown answer keeps the previous page's style, page 0 the card); the answer comes when the
    // page has answered for every page (at once for none), not at all when the web view went first.
    using SocialBarStyles = std::map<std::uint32_t, int>;
    static void askSocialBarStyles(platform::WebView& webView, std::uint32_t count,
        std::function<void(const SocialBarStyles&)> completion);
};
