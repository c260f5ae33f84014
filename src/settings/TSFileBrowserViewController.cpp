/*
 * Shows one folder as a table and opens a chosen row in a further screen: another browser, a web
 * page or a text view. A controller gets its path and starts loading its rows in createWithPath,
 * before it is shown. The total size is measured on demand: asking for the section header's title
 * starts a TSFileSizeOperation, whose finish reloads the table so that the title is built again
 * with the number. Leaving the screen drops an unfinished measurement, and the next request for
 * the title starts a new one.
 */
#include "settings/TSFileBrowserViewController.h"

#include "settings/TSDebugTextViewController.h"

#include "foundation/DataUtility.h"
#include "foundation/SharedOperationQueues.h"
#include "foundation/StringFormatting.h"
#include "foundation/StringUtility.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/FileIO.h"
#include "platform/base/Format.h"
#include "platform/base/OperationQueue.h"
#include "platform/base/Paths.h"
#include "platform/base/PropertyList.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "web/TSWebViewController.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFileInfo>
#include <QtCore/QStringDecoder>

std::shared_ptr<TSFileBrowserViewController> TSFileBrowserViewController::create()
{
    return createWithPath(platform::Paths::home());
}

std::shared_ptr<TSFileBrowserViewController> TSFileBrowserViewController::createWithPath(const QString& path)
{
    // The path must be set before the rows are loaded, and loading may need a weak pointer to the
    // controller, so it runs here, once a shared pointer owns the object, and not in the
    // constructor.
    auto controller = std::make_shared<TSFileBrowserViewController>();
    controller->path_ = path;
    controller->loadChildPaths();
    return controller;
}

TSFileBrowserViewController::TSFileBrowserViewController() = default;

TSFileBrowserViewController::~TSFileBrowserViewController()
{
    // Cancelling is enough here: the operation holds its delegate weakly, so it cannot call back
    // into a destroyed controller, and the cancel stops a long walk early.
    if (sizeOperation_)
        sizeOperation_->cancel();
}

const QSet<QString>& TSFileBrowserViewController::imagePathExtensions()
{
    static const QSet<QString> extensions { QStringLiteral("jpg"), QStringLiteral("png") };
    return extensions;
}

// Touches no member, so it can run on a background queue. The paths are relative to the folder:
// "ab/1.png" stands for a picture one level down, and joining it to the folder's path gives the
// full path again.
QStringList TSFileBrowserViewController::childPathsOfFolder(const QString& path)
{
    QStringList paths;
    const QDir folder(path);
    if (QFileInfo(path).fileName() == QLatin1String("CachedImages")) {
        QDirIterator walk(
            path, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (walk.hasNext()) {
            const QString entry = walk.next();
            if (imagePathExtensions().contains(QFileInfo(entry).suffix()))
                paths << folder.relativeFilePath(entry);
        }
        return paths;
    }
    // Unsorted: the rows keep the order in which the file system returns them. Hidden and system
    // entries are listed as well.
    return folder.entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
}

void TSFileBrowserViewController::loadChildPaths()
{
    if (QFileInfo(path_).fileName() != QLatin1String("CachedImages")) {
        childPaths_ = childPathsOfFolder(path_);
        return;
    }
    // The picture cache can hold many thousands of files at every depth: listed off the main thread.
    listing_ = true;
    // The blocks hold the controller weakly, so a slow listing doesn't keep a closed screen alive.
    // The pointer is locked only on the main queue, which also keeps the controller from being
    // released on the background one.
    std::weak_ptr<TSFileBrowserViewController> weak = std::static_pointer_cast<TSFileBrowserViewController>(
        sharedFrom(static_cast<platform::Object*>(this)));
    const QString path = path_;
    platform::DispatchQueue::global()->async([weak, path] {
        QStringList paths = childPathsOfFolder(path);
        platform::DispatchQueue::main()->async([weak, paths = std::move(paths)] {
            auto self = weak.lock();
            if (!self)
                return;
            // Until this point the table has no rows and the header counts 0 files, so both must
            // be refreshed once the list is in place. The table may not exist yet, hence the test.
            self->childPaths_ = paths;
            self->listing_ = false;
            if (self->tableView())
                self->tableView()->reloadData();
            self->reloadCustomHeaderAndFooterViews();
        });
    });
}

void TSFileBrowserViewController::viewWillAppear(bool animated)
{
    TSCustomNavTableViewController::viewWillAppear(animated);
    setTitle(QFileInfo(path_).fileName());
}

void TSFileBrowserViewController::viewDidDisappear(bool animated)
{
    TSCustomNavTableViewController::viewDidDisappear(animated);
    cancelSizeOperation();
}

void TSFileBrowserViewController::cancelSizeOperation()
{
    if (!sizeOperation_)
        return;
    sizeOperation_->cancel();
    // The operation may live on in its queue after this, so it is detached from the controller
    // before the pointer is dropped. That pointer must be empty for the header to start a new
    // measurement later.
    if (sizeOperation_->delegate().get() == this)
        sizeOperation_->setDelegate({});
    sizeOperation_.reset();
}

void TSFileBrowserViewController::fileSizeOperationDidFinish(TSFileSizeOperation& operation)
{
    // The size is stored before the reload. With the size still unknown and no operation set,
    // building the title would start a second measurement. Dropping the pointer here doesn't
    // destroy the operation during its own callback, because the block that calls the delegate
    // holds it too.
    recursiveSize_ = operation.fileSize();
    sizeOperation_.reset();
    if (tableView())
        tableView()->reloadData();
    reloadCustomHeaderAndFooterViews();
}

std::int32_t TSFileBrowserViewController::numberOfRowsInSection(platform::TableView&, std::int32_t)
{
    return static_cast<std::int32_t>(childPaths_.size());
}

// Has a side effect: while the size is unknown and nothing is running, it queues the measurement.
// Further calls find the operation set and only return the waiting text. Once known, the size is
// kept, so coming back to the screen doesn't measure again. The count is of the rows, while the
// size covers the whole tree, so in "CachedImages" it includes files that have no row.
QString TSFileBrowserViewController::titleForHeaderInSection(platform::TableView&, std::int32_t)
{
    QString title = platform::format("%u files", static_cast<std::uint32_t>(childPaths_.size()));
    if (recursiveSize_ != kUnknownSize)
        return title + platform::format(" (%@)", stringFromNumberOfBytes(recursiveSize_));
    if (!sizeOperation_) {
        sizeOperation_ = std::make_shared<TSFileSizeOperation>();
        // Path and delegate are set before queuing, since the operation may start on another
        // thread at once.
        sizeOperation_->setPath(path_);
        sizeOperation_->setDelegate(std::static_pointer_cast<TSFileSizeOperationDelegate>(
            std::static_pointer_cast<TSFileBrowserViewController>(
                sharedFrom(static_cast<platform::Object*>(this)))));
        diskOperationQueue()->addOperation(sizeOperation_);
    }
    return title + QStringLiteral(", Computing size\u2026");
}

QString TSFileBrowserViewController::subtitleForChildPath(const QString& childPath) const
{
    const QString full = QDir(path_).filePath(childPath);
    const QFileInfo info(full);
    // A link to a folder is not counted as a folder here: it falls through to the size and date
    // below, with the size of the link itself.
    if (info.isDir() && !info.isSymLink()) {
        const auto count = static_cast<std::int32_t>(
            QDir(full)
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                .size());
        // Only direct entries count: 0 gives "0 files", 1 gives "1 file".
        return platform::format("%d file%@", count, count == 1 ? QStringLiteral("") : QStringLiteral("s"));
    }
    // The "+0000" is fixed text, correct because the time is converted to UTC first.
    const QString date = info.lastModified().toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss +0000"));
    return platform::format("%@ - %@", stringFromNumberOfBytes(TSFileSizeOperation::entrySize(full)), date);
}

std::shared_ptr<platform::TableViewCell> TSFileBrowserViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(QStringLiteral("default"));
    if (!cell)
        cell = std::make_shared<platform::TableViewCell>(
            platform::TableViewCellStyle::Subtitle, QStringLiteral("default"));
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::Blue);
    cell->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
    const QString& child = childPaths_.at(indexPath.row());
    // Only the last part of the path is shown, so "ab/1.png" reads "1.png". Both labels are set on
    // each call because a reused cell still carries another row's text.
    cell->textLabel()->setText(stringTruncatedToLength(QFileInfo(child).fileName(), 30, true));
    cell->detailTextLabel()->setText(subtitleForChildPath(child));
    return cell;
}

// The extension picks the reader: archives and JSON are parsed and printed indented, anything else
// must decode as UTF-8. Content that fails its reader gives a null string, just as an unreadable
// file does, and the caller tests for null to show its message.
QString TSFileBrowserViewController::textOfFile(const QString& path)
{
    QByteArray data;
    if (!platform::readFile(path, &data))
        return QString();
    const QString extension = QFileInfo(path).suffix();
    if (extension == QLatin1String("archive")) {
        // The archive's own structure, read as a property list: nothing in it is made into objects.
        const platform::Value archive = platform::PropertyList::read(data);
        return archive.isValid() ? ts_jsonStringPrettyPrinted(archive) : QString();
    }
    if (extension == QLatin1String("json")) {
        const platform::Value object = ts_objectFromJSON(data);
        return object.isValid() ? ts_jsonStringPrettyPrinted(object) : QString();
    }
    auto decoder = QStringDecoder(QStringDecoder::Utf8);
    QString text = decoder.decode(data);
    return decoder.hasError() ? QString() : text;
}

void TSFileBrowserViewController::didSelectRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath)
{
    if (indexPath.row() < 0 || indexPath.row() >= childPaths_.size())
        return;
    const QString full = QDir(path_).filePath(childPaths_.at(indexPath.row()));
    const QFileInfo info(full);
    // Folders are tested first, so a folder named "x.png" still opens as a folder.
    if (info.isDir()) {
        currentNavStackPushViewController(createWithPath(full), true);
        return;
    }
    if (imagePathExtensions().contains(info.suffix())) {
        auto page = TSWebViewController::create(platform::URL::fileURL(full));
        page->setTitle(info.fileName());
        page->setShowCustomNavBar(true);
        currentNavStackPushViewController(page, true);
        return;
    }
    auto text = std::make_shared<TSDebugTextViewController>();
    text->setTitle(info.fileName());
    const QString content = textOfFile(full);
    text->setText(content.isNull() ? platform::format("Couldn't load file %@", info.fileName()) : content);
    currentNavStackPushViewController(text, true);
}
