/*
 * Lists the editions and carries a tap through to a kept or undone choice. chooseEdition()
 * switches the shared section manager at once, remembers the edition left in previousEdition_ and
 * starts the download; the update notifications then end in editionDidArrive(), which keeps the
 * new edition or restores the old one. A valid previousEdition_ is the only mark that a choice is
 * still open.
 */
#include "guide/TSContentGuideEditionPickerViewController.h"

#include "foundation/TSStringManager.h"
#include "net/TSConfigUpdater.h"
#include "net/TSSectionManager.h"

#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

TSContentGuideEditionPickerViewController::TSContentGuideEditionPickerViewController(
    std::shared_ptr<TSSectionManager> sectionManager)
    : sectionManager_(sectionManager ? std::move(sectionManager) : TSSectionManager::defaultManager())
{
    setTitle(TSLocString(QStringLiteral("CONTENT_GUIDE_EDITION_TITLE")));
    // Read once, here: the rows do not follow later changes of the manager's list. Entries that
    // are not dictionaries are dropped, so a row number is an index into editions_ and not into
    // the manager's list.
    for (const auto& edition : sectionManager_->contentGuideEditions().elements())
        if (edition.isDictionary())
            editions_.push_back(edition);
    beginUpdatingSectionsJSON = [] { TSConfigUpdater::sharedUpdater()->beginUpdatingSectionsJSON(); };
    auto& center = platform::NotificationCenter::defaultCenter();
    // A "not modified" answer counts as an arrival too, so the choice is kept.
    for (const auto& name : { kTSSectionsJSONDidUpdateNotification, kTSSectionsJSONNotModifiedNotification })
        observations_.push_back(
            center.addObserver(name, {}, [this](const platform::Notification&) { editionDidArrive(true); }));
    observations_.push_back(center.addObserver(kTSSectionsJSONDidUpdateFailedNotification, {},
        [this](const platform::Notification&) { editionDidArrive(false); }));
}

TSContentGuideEditionPickerViewController::~TSContentGuideEditionPickerViewController() = default;

bool TSContentGuideEditionPickerViewController::isSameEdition(
    const platform::Value& a, const platform::Value& b)
{
    const QString language = QStringLiteral("language");
    const QString locale = QStringLiteral("locale");
    return a[language].toString() == b[language].toString() && a[locale].toString() == b[locale].toString();
}

void TSContentGuideEditionPickerViewController::chooseEdition(const platform::Value& edition)
{
    TS_ASSERT_MAIN_THREAD();
    const auto selected = sectionManager_->selectedContentGuideEdition();
    // An edition without a locale cannot be chosen, and tapping the one in use starts no download.
    // While a choice is open, the edition in use is the newly chosen one, so the earlier edition
    // can be tapped again.
    if (edition[QStringLiteral("locale")].toString().isEmpty() || isSameEdition(edition, selected))
        return;
    // The first edition left stays the one to go back to until a guide arrives.
    if (!previousEdition_.isValid())
        previousEdition_ = selected;
    // Going from A to B and then to C before a guide arrives leaves A in previousEdition_, so a
    // failure returns to A and not to B.
    sectionManager_->setSelectedContentGuideEdition(edition, true, fromContextString_);
    if (tableView())
        tableView()->reloadData();
    // Comes last, so that previousEdition_ is already set even if the answer were to come during
    // this call.
    if (beginUpdatingSectionsJSON)
        beginUpdatingSectionsJSON();
}

void TSContentGuideEditionPickerViewController::editionDidArrive(bool arrived)
{
    // Guide updates are also announced when no choice is open here; those must not touch the
    // edition.
    if (!previousEdition_.isValid())
        return;
    // Emptied before the edition is restored, so the choice is already closed while the manager
    // announces the change, and a further notification does nothing.
    const auto previous = std::exchange(previousEdition_, platform::Value());
    if (!arrived)
        sectionManager_->setSelectedContentGuideEdition(previous, true, kRestoredEditionContext);
    // Moves the checkmark back after a failure.
    if (tableView())
        tableView()->reloadData();
}

std::int32_t TSContentGuideEditionPickerViewController::numberOfRowsInSection(
    platform::TableView&, std::int32_t)
{
    return std::int32_t(editions_.size());
}

std::shared_ptr<platform::TableViewCell> TSContentGuideEditionPickerViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    // A reused cell still carries another row's content, so the text and the accessory are both
    // set for each row, including the explicit None.
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell)
        cell = platform::TableViewCell::create(platform::TableViewCellStyle::Value1, kCellIdentifier);
    const auto& edition = editions_[std::size_t(indexPath.row())];
    cell->textLabel()->setText(edition[QStringLiteral("displayName")].toString());
    cell->setAccessoryType(isSameEdition(edition, sectionManager_->selectedContentGuideEdition())
            ? platform::TableViewCellAccessoryType::Checkmark
            : platform::TableViewCellAccessoryType::None);
    return cell;
}

void TSContentGuideEditionPickerViewController::didSelectRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    if (std::size_t(indexPath.row()) < editions_.size())
        chooseEdition(editions_[std::size_t(indexPath.row())]);
    // The checkmark shows the choice, so the row does not stay highlighted.
    tableView.deselectRowAtIndexPath(indexPath, true);
}
