/*
 * Supplies the shares list with its data, its rows and the outcome of a tap, on top of a base
 * class for lists of people. Entries, count and page key are read from the social item, while
 * fetches are asked of the social controller for the item itself. Each entry shows as a magazine
 * if it has a magazine link, else as a person if it has an author link, else as a progress row.
 * Cell, height and selection test the links the same way and must be changed together.
 */
#include "social/TSSharesViewController.h"

#include "foundation/StringUtility.h"
#include "foundation/TSStringManager.h"
#include "model/TSItem.h"
#include "model/TSSectionLink.h"
#include "platform/base/Format.h"
#include "platform/ui/TableView.h"
#include "profiles/TSProfileTableViewCell.h"
#include "social/TSMagazineRows.h"
#include "social/TSSocialPersonTableViewCell.h"
#include "ui/TSDeviceIdiom.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"

namespace {

constexpr float kSharesProgressRowHeight = 60;

} // namespace

void TSSharesViewController::closeButtonTapped()
{
    // Keeps this screen alive until the call returns, as the delegate may release it on finish.
    auto self = sharedFrom(this);
    if (const auto delegate = delegate_.lock())
        delegate->sharesViewControllerDidFinish(*this);
}

QString TSSharesViewController::sharesTitle() const
{
    const auto social = socialItem();
    const std::uint32_t count = social ? social->shareCount() : 0;
    const auto service = social ? std::dynamic_pointer_cast<TSService>(
                             TSServiceManager::defaultManager()->serviceWithId(social->serviceName()))
                                : nullptr;
    // One share takes the singular and any other count the plural, zero included. With no service,
    // or a service with an empty word, the localized default is used: a count of 3 then gives "3
    // Shares" in English.
    QString word = service
        ? (count == 1 ? service->singularShareItemString() : service->pluralShareItemString())
        : QString();
    if (word.isEmpty())
        word = TSLocString(count == 1 ? QStringLiteral("SHARES_LIST_TITLE_SHARE")
                                      : QStringLiteral("SHARES_LIST_TITLE_SHARES"));
    return platform::format(QStringLiteral("%u %@"), count, ts_capitalizedString(word));
}

TSSocialPeopleListViewController::Items TSSharesViewController::modelEntries() const
{
    const auto social = socialItem();
    return social ? social->shares() : Items();
}

QString TSSharesViewController::pageKey() const
{
    const auto social = socialItem();
    return social ? social->sharesPageKey() : QString();
}

bool TSSharesViewController::controllerShouldFetch(const QString& pageKey) const
{
    return socialController()->shouldFetchSharesForItem(item(), pageKey);
}

TSSocialPeopleListViewController::RequestPtr TSSharesViewController::startFetch(const QString& pageKey)
{
    return socialController()->tryFetchSharesForItem(item(), feed(), pageKey);
}

std::shared_ptr<platform::TableViewCell> TSSharesViewController::cellForEntry(
    platform::TableView& tableView, const ItemPtr& entry)
{
    // The magazine link is tested before the author link, so an entry with both shows as the
    // magazine. A registered row maker takes precedence over the person-style cell below.
    if (const auto magazine = entry->magazineSectionLink();
        magazine && TSMagazineRows::makers().magazineRow) {
        auto cell = tableView.dequeueReusableCellWithIdentifier(kMagazineCellIdentifier);
        if (!cell) {
            cell = TSMagazineRows::makers().magazineRow(kMagazineCellIdentifier);
            prepareNewRow(*cell);
        }
        if (auto* row = dynamic_cast<TSMagazineRow*>(cell.get()))
            row->showMagazine(magazine);
        return cell;
    }
    if (const auto magazine = entry->magazineSectionLink()) {
        // Both kinds of magazine row share one reuse identifier. The cast turns a reused cell of
        // another class into null, and a new cell is made instead of filling the wrong type.
        auto cell = std::dynamic_pointer_cast<TSSocialPersonTableViewCell>(
            tableView.dequeueReusableCellWithIdentifier(kMagazineCellIdentifier));
        if (!cell) {
            cell = std::make_shared<TSSocialPersonTableViewCell>(
                platform::TableViewCellStyle::Default, kMagazineCellIdentifier);
            prepareNewRow(*cell);
        }
        cell->setSection(magazine);
        return cell;
    }
    const auto person = entry->authorSectionLink();
    if (!person)
        return nullptr; // neither: shown as a progress row
    auto cell = std::dynamic_pointer_cast<TSProfileTableViewCell>(
        tableView.dequeueReusableCellWithIdentifier(kProfileCellIdentifier));
    if (!cell) {
        cell = std::make_shared<TSProfileTableViewCell>(
            platform::TableViewCellStyle::Default, kProfileCellIdentifier);
        prepareNewRow(*cell);
    }
    cell->setProfileSection(person);
    return cell;
}

float TSSharesViewController::heightForEntry(platform::TableView& tableView, const ItemPtr& entry)
{
    if (!entry || (!entry->magazineSectionLink() && !entry->authorSectionLink()))
        return kSharesProgressRowHeight;
    // Text is measured at the width left inside a grouped table's margins: a 320 wide table leaves
    // 300 on a phone, and 768 leaves 708 elsewhere. A plain table uses its full width.
    const float width = tableView.bounds().size.width
        - (tableView.style() == platform::TableViewStyle::Grouped ? (TSIsPhoneIdiom() ? 20 : 60) : 0);
    // The height maker is tested apart from the row maker used for the cell, so the two have to be
    // registered together for the height to suit the row.
    if (const auto magazine = entry->magazineSectionLink())
        return TSMagazineRows::makers().magazineRowHeight
            ? TSMagazineRows::makers().magazineRowHeight()
            : TSSocialPersonTableViewCell::heightForSection(magazine, width);
    return TSProfileTableViewCell::heightForProfileSection(entry->authorSectionLink(), width, false);
}

bool TSSharesViewController::canSelectEntry(const ItemPtr& entry) const
{
    return entry && (entry->magazineSectionLink() || entry->authorSectionLink());
}

void TSSharesViewController::didSelectEntry(const ItemPtr& entry)
{
    auto self = sharedFrom(this);
    // The magazine wins here too, so the tap opens what the row shows. An entry that passes
    // canSelectEntry has at least one link, which keeps the picked section from being null.
    const std::shared_ptr<TSSection> picked = entry->magazineSectionLink()
        ? std::shared_ptr<TSSection>(entry->magazineSectionLink())
        : std::shared_ptr<TSSection>(entry->authorSectionLink());
    if (const auto delegate = delegate_.lock())
        delegate->sharesViewControllerDidSelectSection(*this, picked);
}
