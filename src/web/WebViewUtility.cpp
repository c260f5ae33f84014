/*
 * Searches a page by evaluating script text in its web view: the search call loads the bundled
 * script into the page, calls its marking function, then reads the count from a page global. No
 * state is kept here, so the count and removal calls work on what an earlier search left in the
 * page.
 */
#include "web/WebViewUtility.h"

#include "items/TSLeafbookPageCalls.h"
#include "platform/base/Bundle.h"
#include "platform/base/Logger.h"
#include "platform/ui/WebView.h"

#include <QtCore/QFile>

namespace {

QString searchScript()
{
    const QString path = platform::Bundle::mainBundle()->pathForResource(
        QStringLiteral("searchWebView"), QStringLiteral("js"));
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        TS_LOG_WARNING("Error parsing searchWebView.js");
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

std::uint32_t countFromAnswer(const platform::Value& answer)
{
    // Tested before the cast, since converting a negative double to an unsigned type is undefined:
    // 3.0 gives 3, while -1 or a string gives 0.
    return answer.isNumber() && answer.toDouble() > 0 ? std::uint32_t(answer.toDouble()) : 0;
}

} // namespace

void highlightAllOccurencesOfString(
    platform::WebView& webView, const QString& text, std::function<void(std::uint32_t count)> completion)
{
    const QString script = searchScript();
    if (!script.isEmpty())
        webView.evaluateJavaScript(script);
    // The typeof test turns the call into nothing where the script could not be read or evaluated,
    // instead of a script error.
    webView.evaluateJavaScript(QStringLiteral("if (typeof TS_HighlightAllOccurencesOfString == 'function') "
                                              "TS_HighlightAllOccurencesOfString(%1);")
                                   .arg(TSLeafbookPageCalls::stringLiteral(text)));
    if (completion)
        numberOfMatchesForLastString(webView, std::move(completion));
}

void numberOfMatchesForLastString(
    platform::WebView& webView, std::function<void(std::uint32_t count)> completion)
{
    webView.evaluateJavaScript(
        QStringLiteral("(typeof TS_SearchResultCount == 'number') ? TS_SearchResultCount : 0"),
        [completion = std::move(completion)](const platform::Value& answer) {
            if (completion)
                completion(countFromAnswer(answer));
        });
}

void removeAllHighlights(platform::WebView& webView)
{
    webView.evaluateJavaScript(
        QStringLiteral("if (typeof TS_RemoveAllHighlights == 'function') TS_RemoveAllHighlights();"));
}
