#pragma once

#include "settings/TSSettingsSearchBar.h"

#include "ui/TSCustomNavViewController.h"

#include <vector>

class TSLayoutGraphView;
namespace platform {
class ScrollView;
}

// Every page layout template of the device drawn twice, portrait left and landscape right, two
// graphs a row; the search keeps the templates with that many item boxes (a number) or whose name,
// types or box types hold the text. Done closes the debug menu. Main thread.
class TSLayoutGraphViewController : public TSCustomNavViewController, public TSSettingsSearchBarDelegate {
public:
    TSLayoutGraphViewController();
    QString className() const override { return QStringLiteral("TSLayoutGraphViewController"); }

    const std::vector<std::shared_ptr<TSLayoutGraphView>>& graphViews() const { return graphViews_; }
    const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<TSSettingsSearchBar>& searchBar() const { return searchBar_; }

    void updateGraphViews();
    void layoutGraphViews();
    void doneButtonPressed();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void searchBarTextDidChange(TSSettingsSearchBar& bar, const QString& text) override;

private:
    std::shared_ptr<TSSettingsSearchBar> searchBar_;
    std::shared_ptr<platform::ScrollView> scrollView_;
    std::vector<std::shared_ptr<TSLayoutGraphView>> graphViews_;
};
