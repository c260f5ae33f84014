#pragma once

#include "settings/TSCloudStorageClient.h"
#include "settings/TSSettingsViewController.h"

#include "platform/base/ObservationToken.h"

class TSProgressView;
class TSSection;

// Saves the person's contents (their sections, in order, as JSON) to the cloud folder and restores
// a saved file: a Save row, then one row per file of the folder. A restore that would leave no
// section changes nothing and says so. Main thread.
class TSSaveStateViewController : public TSSettingsViewController, public TSCloudStorageClientDelegate {
public:
    static std::shared_ptr<TSSaveStateViewController> create();
    ~TSSaveStateViewController() override;
    QString className() const override { return QStringLiteral("TSSaveStateViewController"); }

    const std::shared_ptr<TSCloudStorageClient>& restClient();
    const std::optional<std::vector<TSCloudStorageEntry>>& metadata() const { return metadata_; }
    const std::shared_ptr<TSProgressView>& progressView() const { return progressView_; }
    // What the progress said last, and whether it ended well.
    const QString& lastProgressText() const { return lastProgressText_; }

    // The file name of a save at the date: the screen name first when there is one, without ":",
    // "/" or ",".
    static QString fileNameForSave(const QString& screenName, const QString& formattedDate);
    // The sections a saved file holds that the contents can take (an identifier, not the cover
    // stories, each once).
    static std::vector<std::shared_ptr<TSSection>> sectionsFromSavedData(const QByteArray& data);

    void refreshDirectoryContentsFromDropbox();
    void saveStateToDropbox();
    void restoreEntryAtIndex(std::size_t index);
    void showProgressViewWithText(const QString& text);
    void stopShowingProgressViewWithText(const QString& text, bool success);

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    platform::Value itemsForSection(std::int32_t index) const override;
    std::int32_t numberOfSectionsInTableView(platform::TableView& tableView) override;
    std::int32_t numberOfRowsInSection(platform::TableView& tableView, std::int32_t section) override;
    QString titleForHeaderInSection(platform::TableView& tableView, std::int32_t section) override;
    QString titleForFooterInSection(platform::TableView& tableView, std::int32_t section) override;
    platform::IndexPath willSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;

    void loadedMetadata(const std::vector<TSCloudStorageEntry>& contents) override;
    void uploadedFile(const QString& destinationPath, const QString& sourcePath) override;
    void uploadFileFailedWithError(const platform::ErrorPtr& error) override;
    void loadedFile(const QString& destinationPath) override;
    void loadFileFailedWithError(const platform::ErrorPtr& error) override;

protected:
    TSSaveStateViewController();

private:
    bool isLinked() const;
    void reloadTable();

    std::shared_ptr<TSCloudStorageClient> restClient_;
    std::optional<std::vector<TSCloudStorageEntry>> metadata_;
    std::shared_ptr<TSProgressView> progressView_;
    QString lastProgressText_;
    platform::ObservationToken becameActive_;
};
