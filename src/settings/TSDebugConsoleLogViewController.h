#pragma once

#include "settings/TSDebugTextViewController.h"

// The console log as it was when the screen was made, scrolled to its last line.
class TSDebugConsoleLogViewController : public TSDebugTextViewController {
public:
    TSDebugConsoleLogViewController();
    QString className() const override { return QStringLiteral("TSDebugConsoleLogViewController"); }
    void webViewDidFinishLoad(platform::WebView& webView) override;
};
