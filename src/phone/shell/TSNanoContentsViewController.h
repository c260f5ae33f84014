#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "ui/TSCustomNavViewController.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

class TSSection;

namespace platform {
class TableView;
}

// Told which section the person picked from the contents.
class TSNanoContentsViewControllerDelegate {
public:
    virtual ~TSNanoContentsViewControllerDelegate() = default;
    virtual void contentsViewControllerDidSelectSection(const std::shared_ptr<TSSection>& section) = 0;
};

// The phone's contents: the reader's sections (the cover stories first) as a list under the
// system's navigation bar, whose menu button opens the drawer and whose search button the quick
// search. A row opens its section. The bottom of the phone's stack; main thread only.
class TSNanoContentsViewController : public TSCustomNavViewController,
                                     public platform::TableViewDataSource,
                                     public platform::TableViewDelegate {
public:
    using SectionList = std::vector<std::shared_ptr<TSSection>>;
    static constexpr float kRowHeight = 56;

    TSNanoContentsViewController();
    ~TSNanoContentsViewController() override;
    QString className() const override { return QStringLiteral("TSNanoContentsViewController"); }

    void setDelegate(std::weak_ptr<TSNanoContentsViewControllerDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    const SectionList& sections() const { return sections_; }
    void setSections(SectionList sections);
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }
    // A contents screen shows in the history too.
    bool canShowInHistoryStack() const override { return true; }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    std::int32_t numberOfRowsInSection(platform::TableView& tableView, std::int32_t section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;

private:
    std::weak_ptr<TSNanoContentsViewControllerDelegate> delegate_;
    SectionList sections_;
    std::shared_ptr<platform::TableView> tableView_;
};
