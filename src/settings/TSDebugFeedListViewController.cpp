/*
 * Lists the default item source's feeds, latest fetch first, and pushes a feed inspector for the
 * tapped one. The list is taken anew each time the screen is about to appear, then kept unchanged,
 * so a row number means the same feed to the cell and selection methods until the next appearance.
 */
#include "settings/TSDebugFeedListViewController.h"

#include "settings/TSDebugFeedViewController.h"
#include "settings/TSRemoteImageTableViewCell.h"

#include "model/TSFeed.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "net/TSItemSource.h"
#include "platform/base/Format.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

#include <algorithm>

void TSDebugFeedListViewController::viewWillAppear(bool animated)
{
    TSCustomNavTableViewController::viewWillAppear(animated);
    tableView()->setRowHeight(60);
    const auto source = TSItemSource::defaultSource();
    // Without an item source the list is empty and the table has no rows.
    feeds_ = source ? source->allFeeds() : std::vector<std::shared_ptr<TSFeed>>();
    // Later start times come first: 100, 300, 200 become 300, 200, 100. Feeds with equal times
    // keep the source's order.
    std::stable_sort(feeds_.begin(), feeds_.end(),
        [](const auto& a, const auto& b) { return a->lastFetchStartTime() > b->lastFetchStartTime(); });
    // The rows index into feeds_, so the table must reload whenever that list is replaced.
    tableView()->reloadData();
}

std::int32_t TSDebugFeedListViewController::numberOfRowsInSection(platform::TableView&, std::int32_t)
{
    return static_cast<std::int32_t>(feeds_.size());
}

std::shared_ptr<platform::TableViewCell> TSDebugFeedListViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<TSRemoteImageTableViewCell>(
        tableView.dequeueReusableCellWithIdentifier(QStringLiteral("default")));
    if (!cell) {
        cell = std::make_shared<TSRemoteImageTableViewCell>(
            platform::TableViewCellStyle::Subtitle, QStringLiteral("default"));
        cell->setCustomStyle(1);
        cell->setImageWidthHeight(36);
        cell->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
    }
    const auto& feed = feeds_.at(std::size_t(indexPath.row()));
    // A feed may have no section; its row then has an empty title and no image but still shows the
    // identifier and item count.
    const auto section = feed->section();
    cell->textLabel()->setText(section ? section->displayName() : QString());
    cell->detailTextLabel()->setText(platform::format(
        "%@, %u items", feed->identifier(), static_cast<std::uint32_t>(feed->items().size())));
    cell->setRemoteImage(
        section ? std::dynamic_pointer_cast<TSRemoteImage>(section->sectionImage()) : nullptr);
    return cell;
}

void TSDebugFeedListViewController::didSelectRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath)
{
    auto inspector = std::make_shared<TSDebugFeedViewController>();
    inspector->setFeed(feeds_.at(std::size_t(indexPath.row())));
    currentNavStackPushViewController(inspector, true);
}
