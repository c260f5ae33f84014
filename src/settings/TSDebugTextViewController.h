#pragma once

#include "settings/TSSettingsSearchBar.h"

#include "platform/ui/WebViewDelegate.h"
#include "ui/TSCustomNavViewController.h"

namespace platform {
class WebView;
}

// The internal tools' screen for one long plain text (a JSON dump, a log, a description): the text
// in a web view, a search bar that marks every match in the page (the shipped in-page search) and
// puts their number in the title, a button that copies the raw text, and web links in the text that
// open in a pushed web screen. The text is always shown literally: it is escaped before it goes into
// the page. Main thread.
class TSDebugTextViewController : public TSCustomNavViewController,
                                  public platform::WebViewDelegate,
                                  public TSSettingsSearchBarDelegate {
public:
    TSDebugTextViewController();
    ~TSDebugTextViewController() override;
    QString className() const override { return QStringLiteral("TSDebugTextViewController"); }

    const QString& text() const { return text_; }
    // Renders at once when the text differs from the one held.
    void setText(const QString& text);
    bool enableHyperlinkDataDetector() const { return enableHyperlinkDataDetector_; }
    void setEnableHyperlinkDataDetector(bool enable);

    // Made on first use, so a text set before the screen's view exists already loads.
    const std::shared_ptr<platform::WebView>& webView();
    const std::shared_ptr<TSSettingsSearchBar>& searchBar() const { return searchBar_; }
    // A bar of controls between the search bar and the text (a subclass's choice of what to show).
    const std::shared_ptr<platform::View>& accessoryView() const { return accessoryView_; }
    void setAccessoryView(std::shared_ptr<platform::View> view);
    // The page last loaded into the web view, and the number of matches the page counted for the
    // last search (0 until it answers).
    const QString& renderedHTML() const { return renderedHTML_; }
    std::int32_t numberOfMatchesForLastString() const { return matchCount_; }

    void updateWebView();
    void copyButtonTapped();

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    // The page: the escaped text, with its web links made links when they are detected.
    static QString pageForText(const QString& text, bool detectLinks, bool largeText);

    bool webViewShouldStartLoad(
        platform::WebView& webView, const platform::URL& url, platform::WebViewNavigationType type) override;
    void webViewDidFinishLoad(platform::WebView& webView) override;
    void searchBarTextDidChange(TSSettingsSearchBar& bar, const QString& text) override;

private:
    void render();

    QString text_;
    bool hasText_ = false;
    bool enableHyperlinkDataDetector_ = true;
    std::shared_ptr<platform::WebView> webView_;
    std::shared_ptr<TSSettingsSearchBar> searchBar_;
    std::shared_ptr<platform::View> accessoryView_;
    QString renderedHTML_;
    std::int32_t matchCount_ = 0;
    std::uint64_t searchGeneration_ = 0;
};
