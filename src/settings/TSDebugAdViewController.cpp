/*
 * Shows one ad's debug data as a two-section table and opens the longer values on screens of their
 * own. rowAtIndexPath alone decides a row's texts and whether it can be tapped; the cell,
 * will-select and did-select methods ask it, so look and behaviour agree. Rows are worked out anew
 * from the ad on each call, with nothing kept between calls. A tap leads to a text screen for the
 * request or the response, or to a web page for a picture.
 */
#include "settings/TSDebugAdViewController.h"

#include "settings/TSDebugTextViewController.h"
#include "settings/TSSettingsTableViewCell.h"

#include "ads/TSAd.h"
#include "foundation/StringUtility.h"
#include "model/TSRemoteImage.h"
#include "platform/base/Format.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "web/TSWebViewController.h"

namespace {

constexpr platform::ControlAction kDebugAdClose { "closeButtonTapped:" };

QString debugAdImageURL(const std::shared_ptr<TSRemoteImage>& image)
{
    // An absent image gives an empty string, which rowAtIndexPath turns into "(no image)" and a
    // row that cannot be tapped.
    return image ? image->largestAvailableURLString() : QString();
}

} // namespace

TSDebugAdViewController::TSDebugAdViewController()
{
    // viewDidLoad gives the same action to the Close button, so a tap there ends up in
    // closeButtonTapped.
    handle(kDebugAdClose, [this](platform::Control*) { closeButtonTapped(); });
}

void TSDebugAdViewController::viewDidLoad()
{
    TSCustomNavTableViewController::viewDidLoad();
    setTitle(QStringLiteral("Ad Data"));
    tableView()->setRowHeight(60);
    // With other controllers on the stack there is a screen to go back to, so Close is added only
    // when the stack holds one controller at most.
    if (currentNavStackViewControllers().size() > 1)
        return;
    auto close
        = platform::BarButtonItem::withTitle(QStringLiteral("Close"), platform::BarButtonItemStyle::Plain);
    close->setTarget(sharedFrom(static_cast<platform::Object*>(this)));
    close->setAction(kDebugAdClose);
    navigationItem()->setRightBarButtonItem(close);
}

void TSDebugAdViewController::closeButtonTapped()
{
    auto* presenting = presentingViewController();
    // The screen may sit inside a parent that was presented in its place; the parent's presenter
    // is then the one to ask. With no presenter either way the tap does nothing.
    if (!presenting && parentViewController())
        presenting = parentViewController()->presentingViewController();
    if (presenting)
        presenting->dismissViewController(true);
}

TSDebugAdViewController::Row TSDebugAdViewController::rowAtIndexPath(
    const platform::IndexPath& indexPath) const
{
    Row row;
    // The section and row counts are fixed, so without an ad the six rows still exist; they come
    // out blank and not selectable.
    if (!ad_)
        return row;
    if (indexPath.section() == 0) {
        // The title stays empty, as the "Request" header already names this single row.
        row.detail = ad_->debugRequestString();
        row.selectable = true;
        return row;
    }
    switch (indexPath.row()) {
    case 0:
        // The reduced text is for the cell only; didSelectRowAtIndexPath hands the unchanged
        // response to the text screen.
        row = { QStringLiteral("Full Server Response"),
            stringByRemovingAllWhitespace(ad_->debugResponseString()), true };
        break;
    case 1:
        row = { QStringLiteral("Type"), ad_->type(), false };
        break;
    case 2:
        row = { QStringLiteral("Min Pages Before Shown"),
            platform::format("%d", static_cast<std::int32_t>(ad_->minPagesBeforeShown())), false };
        break;
    // Both pictures share this branch. An empty address makes the row unselectable, which keeps
    // didSelectRowAtIndexPath from opening a page on an empty URL.
    case 3:
    case 4: {
        const QString url = debugAdImageURL(
            indexPath.row() == 3 ? ad_->portraitRemoteImage() : ad_->landscapeRemoteImage());
        row = { indexPath.row() == 3 ? QStringLiteral("Portrait Image") : QStringLiteral("Landscape Image"),
            url.isEmpty() ? QStringLiteral("(no image)") : url, !url.isEmpty() };
        break;
    }
    default:
        break;
    }
    return row;
}

std::int32_t TSDebugAdViewController::numberOfSectionsInTableView(platform::TableView&)
{
    return 2;
}

std::int32_t TSDebugAdViewController::numberOfRowsInSection(platform::TableView&, std::int32_t section)
{
    // The five response rows are cases 0 to 4 of rowAtIndexPath; a sixth would show blank until it
    // gets a case there.
    return section == 0 ? 1 : 5;
}

QString TSDebugAdViewController::titleForHeaderInSection(platform::TableView&, std::int32_t section)
{
    return section == 0 ? QStringLiteral("Request") : QStringLiteral("Response");
}

std::shared_ptr<platform::TableViewCell> TSDebugAdViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<TSSettingsTableViewCell>(
        tableView.dequeueReusableCellWithIdentifier(QStringLiteral("Cell")));
    if (!cell) {
        cell = std::make_shared<TSSettingsTableViewCell>(
            platform::TableViewCellStyle::Value1, QStringLiteral("Cell"));
        cell->setCustomStyle(1);
    }
    // A reused cell may still show another row, so both texts, the accessory and the selection
    // style are set on every pass.
    const Row row = rowAtIndexPath(indexPath);
    cell->textLabel()->setText(row.title);
    cell->detailTextLabel()->setText(row.detail);
    cell->setAccessoryType(row.selectable ? platform::TableViewCellAccessoryType::DisclosureIndicator
                                          : platform::TableViewCellAccessoryType::None);
    cell->setSelectionStyle(row.selectable ? platform::TableViewCellSelectionStyle::Gray
                                           : platform::TableViewCellSelectionStyle::None);
    return cell;
}

platform::IndexPath TSDebugAdViewController::willSelectRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath)
{
    return rowAtIndexPath(indexPath).selectable ? indexPath : platform::IndexPath();
}

void TSDebugAdViewController::didSelectRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath)
{
    if (!ad_ || !rowAtIndexPath(indexPath).selectable)
        return;
    // Rows 1 and 2 are never selectable, so past this block only picture rows 3 and 4 remain.
    if (indexPath.section() == 0 || indexPath.row() == 0) {
        auto text = std::make_shared<TSDebugTextViewController>();
        text->setEnableHyperlinkDataDetector(false);
        text->setText(indexPath.section() == 0 ? ad_->debugRequestString() : ad_->debugResponseString());
        currentNavStackPushViewController(text, true);
        return;
    }
    const platform::URL url(
        debugAdImageURL(indexPath.row() == 3 ? ad_->portraitRemoteImage() : ad_->landscapeRemoteImage()));
    auto page = TSWebViewController::create(url);
    page->setTitle(url.lastPathComponent());
    page->setShowCustomNavBar(true);
    currentNavStackPushViewController(page, true);
}
