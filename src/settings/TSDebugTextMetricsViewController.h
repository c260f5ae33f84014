#pragma once

#include "platform/base/Value.h"
#include "ui/TSViewController.h"

namespace platform {
class ScrollView;
}

// The shipped samples of "debugTextMetrics.json" drawn with the text engine's label, each under its
// own line settings and captioned with them, one under the other. Main thread.
class TSDebugTextMetricsViewController : public TSViewController {
public:
    QString className() const override { return QStringLiteral("TSDebugTextMetricsViewController"); }

    static platform::Value samples();
    // "(constantLineHeight=…, maxNumberOfLines=…[, maxWidth=…][, lineHeightMultiple=…])".
    static QString captionForSample(const platform::Value& sample);
    const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }

    void viewDidLoad() override;

private:
    std::shared_ptr<platform::ScrollView> scrollView_;
};
