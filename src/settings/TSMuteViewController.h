#pragma once

#include "platform/base/Value.h"
#include "ui/TSCustomNavTableViewController.h"

#include <vector>

// The hidden contributors: those hidden everywhere and those hidden in the cover stories, each with a
// check mark. A tap clears or restores the mark; leaving the screen un-hides the unmarked ones, in the
// current user's own state (which saves itself and is synced later).
class TSMuteViewController : public TSCustomNavTableViewController {
public:
    static std::shared_ptr<TSMuteViewController> create();
    QString className() const override { return QStringLiteral("TSMuteViewController"); }

    const std::vector<platform::Value>& existingMutedAuthors();
    const std::vector<platform::Value>& coverStoriesExistingMutedAuthors();
    platform::Value authorDictionaryForIndexPath(const platform::IndexPath& indexPath);
    bool isMarkedToUnmute(const platform::IndexPath& indexPath);

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    std::int32_t numberOfSectionsInTableView(platform::TableView& tableView) override;
    std::int32_t numberOfRowsInSection(platform::TableView& tableView, std::int32_t section) override;
    QString titleForHeaderInSection(platform::TableView& tableView, std::int32_t section) override;
    QString titleForFooterInSection(platform::TableView& tableView, std::int32_t section) override;
    std::optional<float> heightForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;

private:
    // Which list a section shows: the everywhere list first when it has anyone.
    bool sectionShowsCoverStories(std::int32_t section);
    std::vector<platform::Value>& setForSection(std::int32_t section);
    QString coverStoriesIdentifier() const;

    std::optional<std::vector<platform::Value>> existing_;
    std::optional<std::vector<platform::Value>> coverStoriesExisting_;
    std::vector<platform::Value> authorsToUnmute_;
    std::vector<platform::Value> coverStoriesAuthorsToUnmute_;
};
