/*
 * Lists the files of a cloud folder in a settings table, writes the user's sections there as a
 * JSON file and replaces them from a file the person picks. A request goes out through
 * restClient(), and the answer arrives in a delegate method, which closes the progress view that a
 * save or restore opened. The listing in metadata_ decides the rows of the second section, so the
 * table is reloaded after each new listing. Both transfers pass through a file in the temporary
 * folder, which uploadedFile() and loadedFile() delete.
 */
#include "settings/TSSaveStateViewController.h"

#include "settings/TSCloudStorageSession.h"

#include "foundation/DataUtility.h"
#include "foundation/StringFormatting.h"
#include "model/TSSection.h"
#include "net/TSSectionManager.h"
#include "platform/base/FileIO.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Paths.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "ui/TSAlertView.h"
#include "ui/TSProgressView.h"
#include "user/TSAccount.h"
#include "user/TSUser.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLocale>

#include <set>

using platform::Value;

namespace {

// Joins the Refresh button to its handler: create() registers the handler under this action and
// viewDidLoad() gives the button the same one.
constexpr platform::ControlAction kSaveStateRefresh { "refreshDirectoryContentsFromDropbox" };

Value saveStateItem(const QString& title, const QString& buttonText)
{
    Value::Dictionary item;
    item.set(QStringLiteral("type"), QStringLiteral("buttonaction"));
    item.set(QStringLiteral("title"), title);
    // File rows pass an empty text and so carry no "buttontext" key at all, rather than an empty
    // one.
    if (!buttonText.isEmpty())
        item.set(QStringLiteral("buttontext"), buttonText);
    return item.build();
}

} // namespace

TSSaveStateViewController::TSSaveStateViewController() = default;

TSSaveStateViewController::~TSSaveStateViewController() = default;

std::shared_ptr<TSSaveStateViewController> TSSaveStateViewController::create()
{
    auto controller = std::shared_ptr<TSSaveStateViewController>(new TSSaveStateViewController());
    // The controller holds the observer's token, so a strong pointer in the callback would keep
    // the controller alive and the observation would never end.
    std::weak_ptr<TSSaveStateViewController> weak = controller;
    controller->becameActive_ = platform::NotificationCenter::defaultCenter().addObserver(
        platform::kApplicationDidBecomeActiveNotification, {}, [weak](const platform::Notification&) {
            if (auto self = weak.lock())
                self->refreshDirectoryContentsFromDropbox();
        });
    // The handler is registered on the very controller it points to, so a shared pointer captured
    // here would make the controller hold itself.
    controller->handle(kSaveStateRefresh,
        [raw = controller.get()](platform::Control*) { raw->refreshDirectoryContentsFromDropbox(); });
    return controller;
}

// Made on first use and not in the constructor, because sharedFrom() needs an object that a shared
// pointer already owns. The client is given the session that is shared at that moment; a session
// set later does not reach it through here.
const std::shared_ptr<TSCloudStorageClient>& TSSaveStateViewController::restClient()
{
    if (!restClient_) {
        restClient_ = std::make_shared<TSCloudStorageClient>(TSCloudStorageSession::sharedSession());
        // The cast goes down from the platform object to this class and then up to the delegate,
        // which is a second base of the class.
        restClient_->setDelegate(std::static_pointer_cast<TSCloudStorageClientDelegate>(
            std::static_pointer_cast<TSSaveStateViewController>(
                sharedFrom(static_cast<platform::Object*>(this)))));
    }
    return restClient_;
}

bool TSSaveStateViewController::isLinked() const
{
    const auto session = TSCloudStorageSession::sharedSession();
    return session && session->isLinked();
}

void TSSaveStateViewController::viewDidLoad()
{
    TSSettingsViewController::viewDidLoad();
    auto refresh = platform::BarButtonItem::withTitle(
        QStringLiteral("Refresh"), platform::BarButtonItemStyle::Bordered);
    refresh->setTarget(sharedFrom(static_cast<platform::Object*>(this)));
    refresh->setAction(kSaveStateRefresh);
    navigationItem()->setRightBarButtonItem(refresh);
}

void TSSaveStateViewController::viewDidAppear(bool animated)
{
    TSSettingsViewController::viewDidAppear(animated);
    // A session that is already shared is kept. It has to be in place before the next step, which
    // calls link() on it directly.
    if (!TSCloudStorageSession::sharedSession())
        TSCloudStorageSession::setSharedSession(TSCloudStorageSession::sessionFromSettings());
    if (!isLinked())
        TSCloudStorageSession::sharedSession()->link();
    // The number of sections depends on the link, 0 without it and 2 with it, so the table is
    // reloaded once linking was tried. The file rows follow when loadedMetadata() brings the
    // listing.
    reloadTable();
    refreshDirectoryContentsFromDropbox();
}

void TSSaveStateViewController::reloadTable()
{
    if (tableView())
        tableView()->reloadData();
}

// Runs from the Refresh button, after an upload, when the screen appears and when the application
// becomes active. The last can happen before the screen has set up a session, hence the test for a
// link.
void TSSaveStateViewController::refreshDirectoryContentsFromDropbox()
{
    if (isLinked())
        restClient()->loadMetadata(QStringLiteral("/"));
}

// Has to agree with numberOfRowsInSection(): one row in section 0, one per entry of metadata_ in
// section 1. An unset metadata_ means that no listing has come yet and gives no rows, just as an
// empty folder does.
Value TSSaveStateViewController::itemsForSection(std::int32_t index) const
{
    Value::Array items;
    if (index == 0)
        items.append(saveStateItem(QStringLiteral("Save to Dropbox"), QStringLiteral("Save")));
    else if (index == 1 && metadata_)
        for (const auto& entry : *metadata_)
            items.append(saveStateItem(entry.filename, QString()));
    return items.build();
}

std::int32_t TSSaveStateViewController::numberOfSectionsInTableView(platform::TableView&)
{
    return isLinked() ? 2 : 0;
}

std::int32_t TSSaveStateViewController::numberOfRowsInSection(platform::TableView&, std::int32_t section)
{
    if (section == 0)
        return 1;
    return section == 1 && metadata_ ? static_cast<std::int32_t>(metadata_->size()) : 0;
}

QString TSSaveStateViewController::titleForHeaderInSection(platform::TableView&, std::int32_t)
{
    return QString();
}

QString TSSaveStateViewController::titleForFooterInSection(platform::TableView&, std::int32_t section)
{
    // The cloud storage is a folder on this computer: the screen says where.
    const auto session = TSCloudStorageSession::sharedSession();
    if (section != 0 || !session)
        return QString();
    return QStringLiteral("Saved in the folder %1 on this computer.").arg(session->folderPath());
}

platform::IndexPath TSSaveStateViewController::willSelectRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath)
{
    return indexPath;
}

// The rows of section 1 stand in the order of metadata_, so the row number serves directly as the
// index of the file to restore.
void TSSaveStateViewController::didSelectRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.section() == 0)
        saveStateToDropbox();
    else if (indexPath.section() == 1)
        restoreEntryAtIndex(std::size_t(indexPath.row()));
}

// The replacements run over the whole name, screen name included, since a "/" would turn part of
// it into a folder. For example "ann" with "3/4/24, 10:05:06" first gives "ann - 3/4/24,
// 10:05:06.json" and ends as "ann - 3-4-24 10-05-06.json".
QString TSSaveStateViewController::fileNameForSave(const QString& screenName, const QString& formattedDate)
{
    const QString prefix = screenName.isEmpty() ? QStringLiteral("") : screenName + QStringLiteral(" - ");
    QString name = platform::format("%@%@.json", prefix, formattedDate);
    name.replace(QLatin1Char(':'), QLatin1Char('-'));
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    name.remove(QLatin1Char(','));
    return name;
}

void TSSaveStateViewController::saveStateToDropbox()
{
    const auto user = TSUser::currentUserIfLoaded();
    if (!user)
        return;
    const auto account = user->tessaryAccount();
    // The " t" is Qt's field for the time zone. It is cut from the format before the date is
    // formatted, so "h:mm:ss AP t" becomes "h:mm:ss AP" and the file name carries no zone.
    const QLocale locale;
    const QString date = locale.toString(QDateTime::currentDateTime(),
        locale.dateFormat(QLocale::ShortFormat) + QLatin1Char(' ')
            + locale.timeFormat(QLocale::LongFormat).remove(QStringLiteral(" t")));
    const QString name = fileNameForSave(account ? account->screenName() : QString(), date);
    Value::Array sections;
    for (const auto& section : user->tocSections())
        if (section)
            sections.append(section->dictionaryValue());
    const QString local = QDir(platform::Paths::tmp()).filePath(name);
    QDir().mkpath(platform::Paths::tmp());
    // The upload reads this local file, so a failed write ends the save here, before any request
    // is sent or progress shown.
    if (!platform::writeFileAtomically(local, ts_jsonStringPrettyPrinted(sections.build()).toUtf8())) {
        TSAlertView::create(
            QStringLiteral("Error"), QStringLiteral("The file could not be written."), QStringLiteral("OK"))
            ->show();
        return;
    }
    restClient()->uploadFile(name, QStringLiteral("/"), local);
    showProgressViewWithText(QStringLiteral("Uploading\u2026"));
}

void TSSaveStateViewController::restoreEntryAtIndex(std::size_t index)
{
    // The index comes from a table row, so it is checked against the listing held now.
    if (!metadata_ || index >= metadata_->size())
        return;
    // A fresh unique name keeps the download apart from other temporary files, whatever the file
    // is called in the folder.
    const QString local = QDir(platform::Paths::tmp()).filePath(uuidString());
    QDir().mkpath(platform::Paths::tmp());
    restClient()->loadFile(QLatin1Char('/') + metadata_->at(index).filename, local);
    showProgressViewWithText(QStringLiteral("Restoring\u2026"));
}

void TSSaveStateViewController::showProgressViewWithText(const QString& text)
{
    lastProgressText_ = text;
    progressView_ = TSProgressView::create(text);
    progressView_->startShowingInFullscreenOverlayView();
}

// The text is recorded even when no progress view was ever opened, so lastProgressText() tells the
// outcome either way.
void TSSaveStateViewController::stopShowingProgressViewWithText(const QString& text, bool success)
{
    lastProgressText_ = text;
    if (progressView_)
        progressView_->stopShowingWithSuccess(success, text);
}

// Keeps the file's order and lets the first of several equal identifiers win. An array holding
// section A, the number 5, A again and a section without an identifier gives just the first A.
// Data that is not a JSON array gives an empty list.
std::vector<std::shared_ptr<TSSection>> TSSaveStateViewController::sectionsFromSavedData(
    const QByteArray& data)
{
    std::vector<std::shared_ptr<TSSection>> sections;
    const Value parsed = ts_objectFromJSON(data);
    if (!parsed.isArray())
        return sections;
    const auto manager = TSSectionManager::defaultManager();
    const auto cover = manager ? manager->coverStoriesSection() : nullptr;
    std::set<QString> seen;
    for (const Value& element : parsed.elements()) {
        if (!element.isDictionary())
            continue;
        auto section = std::make_shared<TSSection>();
        section->initWithDictionary(element);
        const QString identifier = section->identifier();
        // The insertion into seen comes last in the test, so it is reached only by identifiers
        // that passed the other two. Without a cover section the middle test drops out.
        if (identifier.isEmpty() || (cover && identifier == cover->identifier())
            || !seen.insert(identifier).second)
            continue;
        sections.push_back(section);
    }
    return sections;
}

void TSSaveStateViewController::loadedMetadata(const std::vector<TSCloudStorageEntry>& contents)
{
    metadata_ = contents;
    reloadTable();
}

void TSSaveStateViewController::uploadedFile(const QString&, const QString& sourcePath)
{
    stopShowingProgressViewWithText(QStringLiteral("Uploaded"), true);
    refreshDirectoryContentsFromDropbox();
    if (!QFile::remove(sourcePath))
        TS_LOG_WARNING(platform::format("Error removing temporary upload file %@", sourcePath));
}

void TSSaveStateViewController::uploadFileFailedWithError(const platform::ErrorPtr&)
{
    stopShowingProgressViewWithText(QStringLiteral("Failed"), false);
}

void TSSaveStateViewController::loadedFile(const QString& destinationPath)
{
    QByteArray data;
    const bool read = platform::readFile(destinationPath, &data);
    // The file is parsed in full before the user's contents are touched, so an unreadable or
    // unusable one cannot leave them half replaced.
    const auto sections = read ? sectionsFromSavedData(data) : std::vector<std::shared_ptr<TSSection>>();
    const auto user = TSUser::currentUserIfLoaded();
    if (!sections.empty() && user) {
        // The present sections go out before the saved ones come in, so the result is the saved
        // set and not a mixture of both.
        user->removeTOCSections(user->tocSections());
        user->addTOCSections(sections, true);
        stopShowingProgressViewWithText(QStringLiteral("Restored"), true);
    } else {
        // Nothing the contents could take: they stay as they were.
        stopShowingProgressViewWithText(
            read ? QStringLiteral("Failed: no sections to restore") : QStringLiteral("Failed"), false);
    }
    // Reached after success and failure alike, since the download has served its purpose once it
    // was parsed.
    if (!QFile::remove(destinationPath))
        TS_LOG_WARNING(platform::format("Error removing temporary download file %@", destinationPath));
}

void TSSaveStateViewController::loadFileFailedWithError(const platform::ErrorPtr&)
{
    stopShowingProgressViewWithText(QStringLiteral("Failed"), false);
}
