#include "settings/TSDebugConsoleLogViewController.h"

#include "settings/TSDebugLogger.h"

#include "platform/ui/WebView.h"

TSDebugConsoleLogViewController::TSDebugConsoleLogViewController()
{
    setText(TSDebugLogger::sharedInstance()->recentLogString());
}

void TSDebugConsoleLogViewController::webViewDidFinishLoad(platform::WebView& webView)
{
    TSDebugTextViewController::webViewDidFinishLoad(webView);
    // The last line at the bottom edge, also when the log is shorter than the screen.
    webView.evaluateJavaScript(QStringLiteral("window.scrollTo(0, document.documentElement.scrollHeight);"));
}
