/*
 * Lists one feed's parts as table sections and opens a deeper screen for a tapped row. setFeed
 * copies the feed's groups, cover and items into members and builds the list of section
 * identifiers from what it found; the table methods turn a section number into an identifier and
 * branch on that. Parts without content are left out, so a section's number varies from feed to
 * feed while its identifier does not. Pages are given separately and only add page numbers and
 * dimming to item rows.
 */
#include "settings/TSDebugFeedViewController.h"

#include "settings/TSDebugItemViewController.h"
#include "settings/TSDebugSectionGroupViewController.h"
#include "settings/TSDebugSectionViewController.h"
#include "settings/TSRemoteImageTableViewCell.h"

#include "foundation/StringUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSDateFormatter.h"
#include "layout/TSPage.h"
#include "model/TSFeed.h"
#include "model/TSGroup.h"
#include "model/TSItem.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "model/TSSectionCover.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupList.h"
#include "platform/base/Format.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

#include <algorithm>

namespace {

const QString& debugFeedHeaderTitle(const QString& identifier)
{
    static const std::map<QString, QString> titles {
        { TSDebugFeedViewController::kFeedInfoIdentifier, QStringLiteral("Feed") },
        { TSDebugFeedViewController::kSectionInfoIdentifier, QStringLiteral("Section") },
        { TSDebugFeedViewController::kContextItemsIdentifier, QStringLiteral("Context") },
        { TSDebugFeedViewController::kSectionCoverIdentifier, QStringLiteral("Section Cover") },
        { TSDebugFeedViewController::kContentItemsIdentifier, QStringLiteral("Items") },
    };
    // The function returns a reference, so the empty fallback has to outlive the call just as the
    // map does.
    static const QString none;
    const auto it = titles.find(identifier);
    return it != titles.end() ? it->second : none;
}

std::shared_ptr<TSRemoteImage> debugFeedImage(const std::shared_ptr<TSImageReference>& image)
{
    // A null reference, or one that is not a remote image, gives null, and the cell is then given
    // no image.
    return std::dynamic_pointer_cast<TSRemoteImage>(image);
}

} // namespace

void TSDebugFeedViewController::setFeed(std::shared_ptr<TSFeed> feed)
{
    // Null given to a screen that has no feed also ends here, so the identifier list stays empty
    // and the table has no sections.
    if (feed == feed_ || (feed && feed_ && feed->isEqual(*feed_)))
        return;
    feed_ = std::move(feed);
    // Emptied before the new feed is read, so that a null feed, or one without a sidebar list,
    // leaves nothing behind from the feed before.
    contextItems_.clear();
    sectionCover_.reset();
    contentItems_.clear();
    if (feed_) {
        if (const auto list = feed_->sidebarSectionGroupList())
            contextItems_ = list->groups();
        sectionCover_ = feed_->sectionCover();
        contentItems_ = feed_->items();
    }
    // The order of this list is the order on screen. The first two are present for every feed
    // taken; with items but no groups or cover, Items is section 2, and with all parts present it
    // is section 4.
    sectionIdentifiers_ = { kFeedInfoIdentifier, kSectionInfoIdentifier };
    if (!contextItems_.empty())
        sectionIdentifiers_ << kContextItemsIdentifier;
    if (sectionCover_)
        sectionIdentifiers_ << kSectionCoverIdentifier;
    if (!contentItems_.empty())
        sectionIdentifiers_ << kContentItemsIdentifier;
    // The feed can be set before there is a table, in which case there is nothing to reload yet.
    if (tableView())
        tableView()->reloadData();
}

void TSDebugFeedViewController::viewDidLoad()
{
    TSCustomNavTableViewController::viewDidLoad();
    // The title is read here and not in setFeed, so the feed must be set before the view loads for
    // its section name to appear.
    if (feed_ && feed_->section())
        setTitle(feed_->section()->displayName());
    tableView()->setRowHeight(60);
}

std::uint32_t TSDebugFeedViewController::pageIndexForItem(const std::shared_ptr<TSItem>& item) const
{
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        // The conditional yields a temporary list, which the reference keeps alive for the rest of
        // this loop pass. A null page counts as an empty one and still takes up an index.
        const auto& items = pages_[i] ? pages_[i]->items() : TSItemList();
        // Items are matched by pointer, so an equal but separate item object is not found. The
        // first page holding the item wins.
        if (std::find(items.begin(), items.end(), item) != items.end())
            return static_cast<std::uint32_t>(i);
    }
    return kNotFound;
}

QString TSDebugFeedViewController::titleTextForItem(const std::shared_ptr<TSItem>& item) const
{
    if (!item)
        return QString();
    // Built from up to three parts: with the capitalized type Photo, the title Sunset and page
    // index 2 the result is "Photo - Sunset - page 3". An empty title or an unknown page drops its
    // part together with the dash.
    QString title = ts_capitalizedString(item->itemTypeString());
    if (!item->contentTitle().isEmpty())
        title += platform::format(" - %@", item->contentTitle());
    const std::uint32_t page = pageIndexForItem(item);
    if (page != kNotFound)
        title += platform::format(" - page %d", static_cast<std::int32_t>(page + 1));
    return title;
}

QString TSDebugFeedViewController::subtitleTextForItem(const std::shared_ptr<TSItem>& item)
{
    if (!item)
        return QString();
    // A group is an item too, so it has to be picked out before the date and ID line that other
    // items get.
    if (const auto group = std::dynamic_pointer_cast<TSGroup>(item))
        return platform::format("%d items", static_cast<std::int32_t>(group->items().size()));
    const QString date
        = TSDateFormatter::sharedDateFormatter()->shortRelativeStringFromDate(item->postedDate());
    // Without a date the ID stands alone, so no dash is left at the front.
    return date.isEmpty() ? item->remoteID() : platform::format("%@ - %@", date, item->remoteID());
}

QString TSDebugFeedViewController::identifierOfSection(std::int32_t section) const
{
    // A number out of range gives an empty identifier, which matches no branch: the section then
    // has no rows and no header text.
    return section >= 0 && section < sectionIdentifiers_.size() ? sectionIdentifiers_.at(section) : QString();
}

std::int32_t TSDebugFeedViewController::numberOfSectionsInTableView(platform::TableView&)
{
    return static_cast<std::int32_t>(sectionIdentifiers_.size());
}

std::int32_t TSDebugFeedViewController::numberOfRowsInSection(platform::TableView&, std::int32_t section)
{
    const QString identifier = identifierOfSection(section);
    if (identifier == kContextItemsIdentifier)
        return static_cast<std::int32_t>(contextItems_.size());
    if (identifier == kContentItemsIdentifier)
        return static_cast<std::int32_t>(contentItems_.size());
    // The feed, section and cover sections have one row each.
    return identifier.isEmpty() ? 0 : 1;
}

QString TSDebugFeedViewController::titleForHeaderInSection(platform::TableView&, std::int32_t section)
{
    return debugFeedHeaderTitle(identifierOfSection(section));
}

std::shared_ptr<platform::TableViewCell> TSDebugFeedViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<TSRemoteImageTableViewCell>(
        tableView.dequeueReusableCellWithIdentifier(QStringLiteral("Cell")));
    if (!cell) {
        cell = std::make_shared<TSRemoteImageTableViewCell>(
            platform::TableViewCellStyle::Subtitle, QStringLiteral("Cell"));
        cell->setCustomStyle(1);
        cell->setImageWidthHeight(36);
    }
    const QString identifier = identifierOfSection(indexPath.section());
    const auto section = feed_ ? feed_->section() : nullptr;
    QString title;
    QString subtitle;
    std::shared_ptr<TSRemoteImage> image;
    bool disclosure = true;
    // Colour, image and accessory are set on each pass because a reused cell may come from a
    // dimmed row or one with other content.
    platform::Color color = TSColorPalette::textColor();
    if (identifier == kFeedInfoIdentifier) {
        title = feed_ ? feed_->identifier() : QString();
        subtitle = feed_ ? feed_->description() : QString();
        image = section ? debugFeedImage(section->sectionImage()) : nullptr;
    } else if (identifier == kSectionInfoIdentifier) {
        title = section ? section->displayName() : QString();
        subtitle = section ? section->identifier() : QString();
        image = section ? debugFeedImage(section->sectionImage()) : nullptr;
        // Without a section didSelectRowAtIndexPath opens nothing, so the arrow is left off as
        // well.
        disclosure = section != nullptr;
    } else if (identifier == kContextItemsIdentifier) {
        const auto& group = contextItems_.at(std::size_t(indexPath.row()));
        title = group->displayName().isEmpty() ? QStringLiteral("(Untitled)") : group->displayName();
        QStringList names;
        for (const auto& member : group->sections())
            if (member)
                names << member->displayName();
        subtitle = names.join(QStringLiteral(", "));
    } else if (identifier == kSectionCoverIdentifier) {
        title = titleTextForItem(sectionCover_);
        // The cover needs no null check here: setFeed lists this identifier only when there is a
        // cover.
        subtitle = sectionCover_->contentTitle();
        image = sectionCover_->contentImage();
    } else if (identifier == kContentItemsIdentifier) {
        const auto& item = contentItems_.at(std::size_t(indexPath.row()));
        title = titleTextForItem(item);
        subtitle = subtitleTextForItem(item);
        image = item->contentImage();
        // Items on none of the pages are dimmed. The test for pages comes first, as otherwise each
        // item would be dimmed when no pages were given.
        if (!pages_.empty() && pageIndexForItem(item) == kNotFound)
            color = TSColorPalette::veryLightTextColor();
    }
    cell->textLabel()->setText(title);
    cell->detailTextLabel()->setText(subtitle);
    cell->textLabel()->setTextColor(color);
    cell->detailTextLabel()->setTextColor(color);
    cell->setRemoteImage(image);
    cell->setAccessoryType(disclosure ? platform::TableViewCellAccessoryType::DisclosureIndicator
                                      : platform::TableViewCellAccessoryType::None);
    return cell;
}

void TSDebugFeedViewController::didSelectRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath)
{
    const QString identifier = identifierOfSection(indexPath.section());
    std::shared_ptr<platform::ViewController> next;
    if (identifier == kFeedInfoIdentifier && feed_) {
        // Read from the feed at the time of the tap, not from contentItems_. Null entries are
        // written out as "(null)" so the list keeps its length.
        QStringList items;
        for (const auto& item : feed_->items())
            items << (item ? item->description() : QStringLiteral("(null)"));
        auto text = std::make_shared<TSDebugTextViewController>();
        // The feed's description, a blank line, then the items in parentheses, one to a line,
        // indented by four spaces and separated by commas.
        text->setText(platform::format("%@\n\n%@", feed_->description(),
            QStringLiteral("(\n    ") + items.join(QStringLiteral(",\n    ")) + QStringLiteral("\n)")));
        next = text;
    } else if (identifier == kSectionInfoIdentifier && feed_ && feed_->section()) {
        auto screen = std::make_shared<TSDebugSectionViewController>();
        screen->setSection(feed_->section());
        next = screen;
    } else if (identifier == kContextItemsIdentifier) {
        auto screen = std::make_shared<TSDebugSectionGroupViewController>();
        screen->setSectionGroup(contextItems_.at(std::size_t(indexPath.row())));
        next = screen;
    } else if (identifier == kSectionCoverIdentifier || identifier == kContentItemsIdentifier) {
        auto screen = std::make_shared<TSDebugItemViewController>();
        // Both choices end up as a plain item pointer, so one item screen serves the cover and the
        // items.
        screen->setItem(identifier == kSectionCoverIdentifier
                ? sectionCover_
                : contentItems_.at(std::size_t(indexPath.row())));
        next = screen;
    }
    // A feed row without a feed, or a section row without a section, leaves this null and the tap
    // does nothing.
    if (next)
        currentNavStackPushViewController(next, true);
}
