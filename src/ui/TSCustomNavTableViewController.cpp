/*
 * Runs a table inside the content view of a screen that has a custom navigation bar. Loading the
 * view creates the table and makes this object its delegate and data source, and the table then
 * asks here for header and footer views and their heights. The first request builds the views for
 * every section at once from the overridable title methods, and later requests read the two caches
 * until a reload drops them. Headers keep the size they were built with, while footers are fitted
 * to the table's width on each request.
 */
#include "ui/TSCustomNavTableViewController.h"

#include "foundation/DeviceUtility.h"
#include "foundation/StringUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/ViewUtility.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "ui/TSDeviceIdiom.h"

using platform::Rect;
using platform::Size;

TSCustomNavTableViewController::TSCustomNavTableViewController(platform::TableViewStyle style)
    : tableViewStyle_(style)
{
    // With no view loaded during construction, this only records the flag; the bar itself appears
    // with the first layout.
    setShowCustomNavBar(true);
}

TSCustomNavTableViewController::~TSCustomNavTableViewController() = default;

bool TSCustomNavTableViewController::shouldUseSevenStyling() const
{
    return ts_systemVersionIs7_0OrGreater();
}

std::shared_ptr<const platform::Font> TSCustomNavTableViewController::headerLabelFont() const
{
    return defaultFontOfSize(shouldUseSevenStyling() ? 14 : 20, 2);
}

float TSCustomNavTableViewController::headerLableHorizonalInset() const
{
    // A non-zero separator inset on the table wins, so the header margin follows the separators.
    // Before the table exists, or with a zero inset, the fixed margins below apply.
    if (shouldUseSevenStyling() && tableView_ && tableView_->separatorInset() != platform::EdgeInsets::zero())
        return tableView_->separatorInset().left;
    return TSIsPhoneIdiom() ? 20 : 41;
}

void TSCustomNavTableViewController::viewDidLoad()
{
    TSCustomNavViewController::viewDidLoad();
    const auto& content = contentView();
    content->setBackgroundColor(TSColorPalette::pageColor());
    tableView_ = std::make_shared<platform::TableView>(content->bounds(), tableViewStyle_);
    tableView_->setAutoresizingMask(
        platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    // One shared pointer of the concrete class serves for both roles, as it converts to the
    // delegate and to the data-source interface.
    auto self = std::static_pointer_cast<TSCustomNavTableViewController>(
        sharedFrom(static_cast<platform::Object*>(this)));
    tableView_->setDelegate(self);
    tableView_->setDataSource(self);
    tableView_->setBackgroundColor(TSColorPalette::pageColor());
    if (shouldUseSevenStyling())
        tableView_->setRowHeight(TSIsPhoneIdiom() ? 44 : 48);
    content->addSubview(tableView_);
}

void TSCustomNavTableViewController::viewWillAppear(bool animated)
{
    // Done on each appearance rather than once at load, because another screen on the same
    // navigation stack may have shown the system bar again.
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden(true, false);
    TSCustomNavViewController::viewWillAppear(animated);
    if (tableView_) {
        // A row still selected from before is released as the screen comes back, animated only if
        // the appearance is.
        const auto selected = tableView_->indexPathForSelectedRow();
        if (!selected.isNull())
            tableView_->deselectRowAtIndexPath(selected, animated);
        tableView_->setBackgroundView(nullptr);
    }
}

void TSCustomNavTableViewController::viewDidAppear(bool animated)
{
    TSCustomNavViewController::viewDidAppear(animated);
    // A hint that the list scrolls.
    if (tableView_)
        tableView_->flashScrollIndicators();
}

void TSCustomNavTableViewController::setTableViewBackgroundColor(const platform::Color& color)
{
    // An empty optional never equals a color, so the first call always gets past this test.
    if (tableViewBackgroundColor_ == color)
        return;
    tableViewBackgroundColor_ = color;
    if (tableView_)
        tableView_->setBackgroundColor(color);
    // Headers and footers take the table's background when they are built, so they have to be
    // rebuilt, and only after the table has its new color.
    reloadCustomHeaderAndFooterViews();
}

void TSCustomNavTableViewController::reloadCustomHeaderAndFooterViews()
{
    // Both caches must be empty before reloadData, or the requests that the reload causes would be
    // answered with the old views.
    headerViews_.reset();
    footerViews_.reset();
    if (tableView_)
        tableView_->reloadData();
}

void TSCustomNavTableViewController::buildHeaders()
{
    // Engaging the optional is what marks the cache as built, even if it ends up with no entries.
    headerViews_.emplace();
    if (!tableView_)
        return;
    const platform::Color background = tableView_->backgroundColor();
    const std::int32_t count = numberOfSectionsInTableView(*tableView_);
    for (std::int32_t section = 0; section < count; ++section) {
        const QString title = titleForHeaderInSection(*tableView_, section);
        if (title.isEmpty()) {
            // The null entry keeps the index equal to the section number. With the titles "A", ""
            // and "B" the list is view, null, view, so section 2 still finds "B".
            headerViews_->push_back(nullptr);
            continue;
        }
        auto label = std::make_shared<platform::Label>();
        label->setText(shouldUseSevenStyling() ? ts_uppercaseString(title) : title);
        label->setFont(headerLabelFont());
        label->setTextColor(TSColorPalette::secondaryTextColor());
        label->setBackgroundColor(background);
        label->sizeToFit();
        const Size labelSize = label->frame().size;
        // The label is centred in a box with the inset on both sides and 14 extra points of
        // height. With an inset of 20, a label of 100 by 17 gets a box of 140 by 31, which leaves
        // 7 above and below.
        auto container = std::make_shared<platform::View>(
            Rect(0, 0, 2 * headerLableHorizonalInset() + labelSize.width, labelSize.height + 14));
        container->setBackgroundColor(background);
        container->addSubview(label);
        centerInSuperview(label.get());
        headerViews_->push_back(container);
    }
}

void TSCustomNavTableViewController::buildFooters()
{
    footerViews_.emplace();
    if (!tableView_)
        return;
    const platform::Color background = tableView_->backgroundColor();
    const std::int32_t count = numberOfSectionsInTableView(*tableView_);
    for (std::int32_t section = 0; section < count; ++section) {
        const QString html = htmlTextForFooterInSection(section);
        const QString title = titleForFooterInSection(*tableView_, section);
        if (html.isEmpty() && title.isEmpty()) {
            footerViews_->push_back(nullptr);
            continue;
        }
        // The color hook applies to plain footer titles as well as to HTML ones.
        const platform::Color color
            = htmlTextColorForFooterInSection(section).value_or(TSColorPalette::secondaryTextColor());
        std::shared_ptr<TSAttributedText> string;
        // HTML wins when a section has both texts; the plain title is used only when there is no
        // HTML.
        if (!html.isEmpty()) {
            string = TSAttributedText::attributedStringWithHTMLText(html, color, std::nullopt, true);
        } else {
            string = TSAttributedText::attributedStringWithText(title);
            string->setColor(color);
        }
        string->setTextAlignment(TSTextAlignment::Center);
        string->setFont(defaultFontOfSize(TSIsPhoneIdiom() ? 16 : 18, 1));
        auto label = std::make_shared<TSLabel>();
        label->setAttributedString(string);
        label->setMaxNumberOfLines(0);
        label->setBackgroundColor(background);
        // The container gets no size here, since its height depends on the table's width.
        // viewForFooterInSection sets both.
        auto container = std::make_shared<platform::View>();
        container->setBackgroundColor(background);
        container->addSubview(label);
        footerViews_->push_back(container);
    }
}

std::shared_ptr<platform::View> TSCustomNavTableViewController::viewForHeaderInSection(
    platform::TableView&, std::int32_t section)
{
    if (!headerViews_)
        buildHeaders();
    // The negative test comes first, so the cast only sees values from 0 up. A section beyond
    // those counted at build time has no view.
    if (section < 0 || static_cast<std::size_t>(section) >= headerViews_->size())
        return nullptr;
    return (*headerViews_)[static_cast<std::size_t>(section)];
}

std::optional<float> TSCustomNavTableViewController::heightForHeaderInSection(
    platform::TableView& tableView, std::int32_t section)
{
    const auto view = viewForHeaderInSection(tableView, section);
    // A section without a header reports an explicit height of 0, not an empty optional.
    return view ? view->frame().size.height : 0;
}

std::shared_ptr<platform::View> TSCustomNavTableViewController::viewForFooterInSection(
    platform::TableView& tableView, std::int32_t section)
{
    if (!footerViews_)
        buildFooters();
    if (section < 0 || static_cast<std::size_t>(section) >= footerViews_->size())
        return nullptr;
    auto container = (*footerViews_)[static_cast<std::size_t>(section)];
    // A section without footer text has a null entry, which is passed on as it is.
    if (!container || container->subviews().empty())
        return container;
    auto* label = container->subviews().front().get();
    // The order matters: the width decides how the label wraps, its height then sets the
    // container's, and centring needs both final sizes. On a phone with a table 320 wide, the
    // label is fitted into 294; if it comes out 40 high, the container becomes 60 high, with 10
    // above and below the label.
    const float width = tableView.bounds().size.width;
    setFrameWidth(container.get(), width);
    sizeToFitInWidth(label, width - (TSIsPhoneIdiom() ? 26 : 62));
    setFrameHeight(container.get(), frameHeight(label) + 20);
    centerInSuperview(label);
    return container;
}

std::optional<float> TSCustomNavTableViewController::heightForFooterInSection(
    platform::TableView& tableView, std::int32_t section)
{
    // The height is read from the fitted view, so asking for it also resizes the cached container
    // to the current width.
    const auto view = viewForFooterInSection(tableView, section);
    return view ? view->frame().size.height : 0;
}

void TSCustomNavTableViewController::willDisplayCell(
    platform::TableView&, platform::TableViewCell& cell, const platform::IndexPath& indexPath)
{
    // Set each time a cell is about to show, because a reused cell may carry the position of
    // another row.
    updatePositionForCell(cell, indexPath);
}

void TSCustomNavTableViewController::updatePositionForCell(
    platform::TableViewCell& cell, const platform::IndexPath& indexPath)
{
    // Cells that do not implement the interface are left alone.
    auto* positioned = dynamic_cast<TSGroupPositionedCell*>(&cell);
    if (!positioned || !tableView_)
        return;
    const std::int32_t rows = numberOfRowsInSection(*tableView_, indexPath.section());
    std::uint32_t position = 0;
    if (indexPath.row() == 0)
        position |= 1;
    // A separate test, not an else: in a section of one row, row 0 passes both and the bits join
    // to 3.
    if (indexPath.row() == rows - 1)
        position |= 2;
    positioned->setPosition(position);
}
