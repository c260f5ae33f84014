#pragma once

#include "settings/TSFileSizeOperation.h"

#include "ui/TSCustomNavTableViewController.h"

#include <QtCore/QSet>
#include <QtCore/QStringList>

// One folder of the application's home: its entries as rows (a folder's number of entries, a file's
// size and date), its total size in the header (measured on the shared disk queue while the screen
// shows), folders drilling in, pictures opening as web pages and other files as text. The folder
// "CachedImages" lists its pictures from every depth, read off the main thread. Main thread.
class TSFileBrowserViewController : public TSCustomNavTableViewController,
                                    public TSFileSizeOperationDelegate {
public:
    static constexpr std::uint64_t kUnknownSize = 2147483647;

    static std::shared_ptr<TSFileBrowserViewController> create();
    static std::shared_ptr<TSFileBrowserViewController> createWithPath(const QString& path);
    TSFileBrowserViewController();
    ~TSFileBrowserViewController() override;
    QString className() const override { return QStringLiteral("TSFileBrowserViewController"); }

    const QString& path() const { return path_; }
    const QStringList& childPaths() const { return childPaths_; }
    std::uint64_t recursiveSize() const { return recursiveSize_; }
    const std::shared_ptr<TSFileSizeOperation>& sizeOperation() const { return sizeOperation_; }
    bool isListingChildPaths() const { return listing_; }

    static const QSet<QString>& imagePathExtensions();
    // The rows of a folder (its sub-paths relative to it).
    static QStringList childPathsOfFolder(const QString& path);
    QString subtitleForChildPath(const QString& childPath) const;
    // What a file shows as text; null when it cannot be read.
    static QString textOfFile(const QString& path);

    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void fileSizeOperationDidFinish(TSFileSizeOperation& operation) override;
    std::int32_t numberOfRowsInSection(platform::TableView& tableView, std::int32_t section) override;
    QString titleForHeaderInSection(platform::TableView& tableView, std::int32_t section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;

private:
    void loadChildPaths();
    void cancelSizeOperation();

    QString path_;
    QStringList childPaths_;
    std::shared_ptr<TSFileSizeOperation> sizeOperation_;
    std::uint64_t recursiveSize_ = kUnknownSize;
    bool listing_ = false;
};
