#pragma once

#include "platform/base/ConstructionKey.h"
#include "platform/base/URL.h"
#include "platform/ui/ViewController.h"

#include <functional>
#include <memory>

class TSButton;

namespace platform {
class Label;
class WebView;
} // namespace platform

// A modal hint: a web page under a bar with its title and a Done button, presented as a form sheet.
// Only web addresses load.
class TSHintModalViewController : public platform::ViewController {
    using Key = platform::ConstructionKey<TSHintModalViewController>;

public:
    static constexpr float kBarHeight = 44;

    static std::shared_ptr<TSHintModalViewController> create(const platform::URL& url);
    TSHintModalViewController(Key, platform::URL url);
    ~TSHintModalViewController() override;
    QString className() const override { return QStringLiteral("TSHintModalViewController"); }

    const platform::URL& url() const { return url_; }
    void setTitle(const QString& title) override;
    // Runs once when the controller is done.
    void setDismissBlock(std::function<void()> block) { dismissBlock_ = std::move(block); }
    void done();

    void loadView() override;
    void viewDidLayoutSubviews() override;
    platform::WebView* webView() const { return webView_.get(); }
    TSButton* doneButton() const { return doneButton_.get(); }

private:
    platform::URL url_;
    std::shared_ptr<platform::View> bar_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<TSButton> doneButton_;
    std::shared_ptr<platform::WebView> webView_;
    std::function<void()> dismissBlock_;
};
