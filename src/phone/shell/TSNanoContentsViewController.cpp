/*
 * Lists sections in a table and passes a picked one to a weakly held delegate. The sections may be
 * set before or after the view loads: they are kept here, and the table made in viewDidLoad reads
 * them through the data source methods. A row number is a place in that list, so replacing the
 * list reloads the table to keep the two in step.
 */
#include "TSNanoContentsViewController.h"

#include "foundation/TSStringManager.h"
#include "model/TSSection.h"
#include "platform/base/ThreadCheck.h"
#include "platform/graphics/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace {

const QString kContentsCellIdentifier = QStringLiteral("TSNanoContentsSection");

} // namespace

TSNanoContentsViewController::TSNanoContentsViewController()
{
    setShowCustomNavBar(true);
    setShowMenuButtonInCustomNavBar(true);
    setShowSearchButtonInCustomNavBar(true);
}

TSNanoContentsViewController::~TSNanoContentsViewController() = default;

void TSNanoContentsViewController::setSections(SectionList sections)
{
    TS_ASSERT_MAIN_THREAD();
    sections_ = std::move(sections);
    if (tableView_)
        tableView_->reloadData();
}

void TSNanoContentsViewController::viewDidLoad()
{
    TSCustomNavViewController::viewDidLoad();
    setTitle(TSLocString(QStringLiteral("TOC_GOTO_MSG")));
    tableView_ = platform::TableView::create(contentView()->bounds());
    tableView_->setAutoresizingMask(
        platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    tableView_->setRowHeight(kRowHeight);
    // sharedFrom needs an owning shared_ptr, which does not exist yet in the constructor; the
    // table is therefore wired up here.
    tableView_->setDataSource(std::static_pointer_cast<platform::TableViewDataSource>(sharedFrom(this)));
    tableView_->setDelegate(std::static_pointer_cast<platform::TableViewDelegate>(sharedFrom(this)));
    contentView()->addSubview(tableView_);
}

void TSNanoContentsViewController::viewDidLayoutSubviews()
{
    TSCustomNavViewController::viewDidLayoutSubviews();
    if (tableView_)
        tableView_->setFrame(contentView()->bounds());
}

std::int32_t TSNanoContentsViewController::numberOfRowsInSection(platform::TableView&, std::int32_t)
{
    return std::int32_t(sections_.size());
}

std::shared_ptr<platform::TableViewCell> TSNanoContentsViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(kContentsCellIdentifier);
    if (!cell)
        cell
            = platform::TableViewCell::create(platform::TableViewCellStyle::Default, kContentsCellIdentifier);
    const auto row = std::size_t(indexPath.row());
    const auto& section = row < sections_.size() ? sections_[row] : nullptr;
    // A reused cell still carries another row's text, so both texts are written each time, empty
    // when there is no section.
    cell->textLabel()->setText(section ? section->displayName() : QString());
    cell->setAccessibilityLabel(section ? section->displayName() : QString());
    return cell;
}

void TSNanoContentsViewController::didSelectRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    // The highlight is taken off first, so it also goes when the row turns out to have no section.
    tableView.deselectRowAtIndexPath(indexPath, true);
    // A negative row turns into a huge unsigned number and fails the same range check.
    const auto row = std::size_t(indexPath.row());
    if (row >= sections_.size())
        return;
    if (auto delegate = delegate_.lock())
        delegate->contentsViewControllerDidSelectSection(sections_[row]);
}
