#include "settings/TSDebugImageLoadingViewController.h"

#include "settings/TSDebugFormatting.h"
#include "settings/TSFileSizeOperation.h"

#include "foundation/StringFormatting.h"
#include "images/TSImageCache.h"
#include "platform/base/Format.h"
#include "platform/graphics/Font.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "web/TSWebViewController.h"

namespace {

constexpr platform::ControlAction kImageLoadingRefresh { "refresh:" };

} // namespace

TSDebugImageLoadingViewController::TSDebugImageLoadingViewController()
{
    handle(kImageLoadingRefresh, [this](platform::Control*) { refresh(); });
}

void TSDebugImageLoadingViewController::viewDidLoad()
{
    TSCustomNavTableViewController::viewDidLoad();
    auto button = platform::BarButtonItem::withSystemItem(platform::BarButtonSystemItem::Refresh);
    button->setTarget(sharedFrom(static_cast<platform::Object*>(this)));
    button->setAction(kImageLoadingRefresh);
    navigationItem()->setRightBarButtonItem(button);
}

void TSDebugImageLoadingViewController::viewWillAppear(bool animated)
{
    TSCustomNavTableViewController::viewWillAppear(animated);
    refresh();
}

void TSDebugImageLoadingViewController::refresh()
{
    const auto cache = TSImageCache::sharedCache();
    const auto& loader = cache ? cache->imageLoader() : nullptr;
    history_ = loader ? loader->debugHistory() : std::vector<TSImageLoader::DebugEntry>();
    if (tableView())
        tableView()->reloadData();
}

QString TSDebugImageLoadingViewController::titleForEntry(const TSImageLoader::DebugEntry& entry)
{
    return entry.url.isFileURL() ? entry.url.lastPathComponent() : entry.url.absoluteString();
}

QString TSDebugImageLoadingViewController::subtitleForEntry(const TSImageLoader::DebugEntry& entry)
{
    // A file's size is what it takes on disk now.
    const QString size = entry.url.isFileURL()
        ? stringFromNumberOfBytes(TSFileSizeOperation::entrySize(entry.url.path()))
        : entry.size;
    return platform::format("%@ - %@ - %@ - %@", size, entry.dimensions, entry.duration,
        TSDebugMediumTimeString(entry.completionDate.timeIntervalSince1970()));
}

std::int32_t TSDebugImageLoadingViewController::numberOfRowsInSection(platform::TableView&, std::int32_t)
{
    return static_cast<std::int32_t>(history_.size());
}

std::shared_ptr<platform::TableViewCell> TSDebugImageLoadingViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(QStringLiteral("default"));
    if (!cell) {
        cell = std::make_shared<platform::TableViewCell>(
            platform::TableViewCellStyle::Subtitle, QStringLiteral("default"));
        cell->textLabel()->setFont(platform::Font::systemFont(15));
        cell->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
    }
    const auto& entry = history_.at(std::size_t(indexPath.row()));
    cell->textLabel()->setText(titleForEntry(entry));
    cell->detailTextLabel()->setText(subtitleForEntry(entry));
    return cell;
}

void TSDebugImageLoadingViewController::didSelectRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath)
{
    const auto& entry = history_.at(std::size_t(indexPath.row()));
    auto page = TSWebViewController::create(entry.url);
    page->setTitle(entry.url.lastPathComponent());
    page->setShowCustomNavBar(true);
    currentNavStackPushViewController(page, true);
}
