/*
 * Fills the shared people list with an item's likes: the base class asks for entries, page key,
 * fetches, title and rows, and the overrides here answer from the social item or pass the request
 * to the social controller. Rows show each liker's author section. Closing and picking are handed
 * to the delegate, which is held weakly and may be gone.
 */
#include "social/TSLikesViewController.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "model/TSItem.h"
#include "model/TSSectionLink.h"
#include "platform/base/Format.h"
#include "platform/ui/TableView.h"
#include "profiles/TSProfileTableViewCell.h"
#include "ui/TSCustomNavBar.h"
#include "ui/TSDeviceIdiom.h"

namespace {

// A grouped table insets its rows, so the text has less room than the table is wide: 320 becomes
// 300 on a phone, 768 becomes 708 elsewhere. Heights measured at the full width would not fit the
// wrapped text.
float likesRowWidth(platform::TableView& tableView)
{
    const float width = tableView.bounds().size.width;
    if (tableView.style() != platform::TableViewStyle::Grouped)
        return width;
    return width - (TSIsPhoneIdiom() ? 20 : 60);
}

} // namespace

void TSLikesViewController::viewDidLoad()
{
    TSSocialPeopleListViewController::viewDidLoad();
    if (const auto& table = tableView()) {
        table->setRowHeight(kRowHeight);
        table->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
        table->setBackgroundColor(TSColorPalette::customNavBarLightBackgroundColor());
    }
}

void TSLikesViewController::closeButtonTapped()
{
    // The delegate may let go of this controller during the call; the local reference keeps it
    // alive until the method returns. didSelectEntry does the same.
    auto self = sharedFrom(this);
    if (const auto delegate = delegate_.lock())
        delegate->likesViewControllerDidFinish(*this);
}

TSSocialPeopleListViewController::Items TSLikesViewController::modelEntries() const
{
    // Without a social item there are no entries, no page key and a count of zero, so the list can
    // be asked before it has one.
    const auto social = socialItem();
    return social ? social->likes() : Items();
}

QString TSLikesViewController::pageKey() const
{
    const auto social = socialItem();
    return social ? social->likesPageKey() : QString();
}

bool TSLikesViewController::controllerShouldFetch(const QString& pageKey) const
{
    return socialController()->shouldFetchLikesForItem(item(), pageKey);
}

TSSocialPeopleListViewController::RequestPtr TSLikesViewController::startFetch(const QString& pageKey)
{
    return socialController()->tryFetchLikesForItem(item(), feed(), pageKey);
}

QString TSLikesViewController::listTitle() const
{
    const auto social = socialItem();
    // The number is the item's like count, not the number of rows loaded so far. The cast gives
    // the format call a 32-bit integer whatever type the count has.
    return platform::format(TSLocString(QStringLiteral("LIKED_THIS_INLINE_N_PEOPLE_FORMAT")),
        std::int32_t(social ? social->likeCount() : 0));
}

std::shared_ptr<platform::TableViewCell> TSLikesViewController::cellForEntry(
    platform::TableView& tableView, const ItemPtr& entry)
{
    auto cell = std::dynamic_pointer_cast<TSProfileTableViewCell>(
        tableView.dequeueReusableCellWithIdentifier(kLikeCellIdentifier));
    // A row is made when none can be reused or the reused one is of another class. prepareNewRow
    // runs once for each new row, while the section is set every time, since a reused row still
    // shows its last liker.
    if (!cell) {
        cell = std::make_shared<TSProfileTableViewCell>(
            platform::TableViewCellStyle::Default, kLikeCellIdentifier);
        prepareNewRow(*cell);
    }
    cell->setProfileSection(entry->authorSectionLink());
    return cell;
}

float TSLikesViewController::heightForEntry(platform::TableView& tableView, const ItemPtr& entry)
{
    return TSProfileTableViewCell::heightForProfileSection(
        entry ? entry->authorSectionLink() : nullptr, likesRowWidth(tableView), false);
}

// The entry must not be null here; canSelectEntry answers false for a null one.
void TSLikesViewController::didSelectEntry(const ItemPtr& entry)
{
    auto self = sharedFrom(this);
    if (const auto delegate = delegate_.lock())
        delegate->likesViewControllerDidSelectSectionLink(*this, entry->authorSectionLink());
}
