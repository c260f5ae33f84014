/*
 * Turns a page's preview items into two cached lists, table sections for the right column and
 * pictures for the quilt on the left, and lays both out beside the labels. previewItemsDidChange
 * builds the sections and drops the picture list, which quiltItems rebuilds when layout next asks
 * for it. The table methods index into the sections, with one extra row past the end of the last
 * section standing for loading. Subviews are made in the first layout pass, so code that can run
 * earlier checks them for null. Taps on rows, headings and pictures meet in
 * requestNavigationToItem, which passes them to the grid view's delegate.
 */
#include "pad/pages/TSSectionPreviewPageView.h"

#include "foundation/GeometryUtility.h"
#include "foundation/StringFormatting.h"
#include "foundation/StringUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSDateFormatter.h"
#include "foundation/ViewUtility.h"
#include "layout/TSSectionPreviewPage.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSCurrentUser.h"
#include "model/TSFeed.h"
#include "model/TSFranchise.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "pad/items/TSGridViewDelegate.h"
#include "pad/items/TSPrimarySourceView.h"
#include "pad/pages/TSSectionPreviewTableViewCell.h"
#include "platform/base/Date.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/graphics/Font.h"
#include "platform/ui/TableView.h"
#include "ui/TSButton.h"
#include "ui/TSMediaGradientView.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr platform::ControlAction kSectionHeaderButtonTapped { "sectionHeaderButtonTapped:" };
const QString kPreviewItemCell = QStringLiteral("previewItemCell");
const QString kTruncationItemCell = QStringLiteral("truncationItemCell");
constexpr std::size_t kFranchiseRowsBeforeTruncation = 3;
// A franchise of exactly four members is listed whole, since a truncation row would take the place
// of just one story. With five titled members the table shows three and then the truncation row.
constexpr std::size_t kFranchiseSizeListedWhole = 4;

// Falls back to a system font when defaultFontOfSize gives none. The fallback has just two faces:
// weights of 2 and up become bold, so 3 looks the same as 2.
std::shared_ptr<const platform::Font> previewFont(float size, int weight)
{
    if (auto font = defaultFontOfSize(size, weight))
        return font;
    return weight >= 2 ? platform::Font::boldSystemFont(size) : platform::Font::systemFont(size);
}

std::shared_ptr<const platform::Font> leftHeaderFont()
{
    return previewFont(40, 2);
}

std::shared_ptr<const platform::Font> headerFont()
{
    return previewFont(12, 3);
}

// The section index a heading button stands for.
class SectionIndexBox : public platform::Object {
public:
    explicit SectionIndexBox(std::int32_t index)
        : index(index)
    {
    }
    std::int32_t index;
};

std::shared_ptr<TSLabel> makeLeftLabel(
    const std::shared_ptr<const platform::Font>& font, const platform::Color& colour)
{
    auto label = std::make_shared<TSLabel>();
    label->setFont(font);
    label->setTextColor(colour);
    label->setMaxNumberOfLines(1);
    label->setUserInteractionEnabled(false);
    return label;
}

} // namespace

TSSectionPreviewPageView::TSSectionPreviewPageView(Key key, const platform::Rect& frame)
    : TSGridView(key, frame)
{
    handle(kSectionHeaderButtonTapped, [this](platform::Control* sender) {
        auto* button = dynamic_cast<TSButton*>(sender);
        const auto box = button ? std::dynamic_pointer_cast<SectionIndexBox>(button->context()) : nullptr;
        if (box)
            sectionHeaderButtonTapped(box->index);
    });
    // The callback holds a bare this, so it must not outlive the view, and the token is kept as a
    // member. Relative times age while the page sits still, so the text is renewed here without
    // waiting for a layout pass.
    timeToken_ = platform::NotificationCenter::defaultCenter().addObserver(
        kTSSignificantTimeChangeNotification, {}, [this](const platform::Notification&) {
            if (lastUpdatedLabel_)
                lastUpdatedLabel_->setText(lastUpdatedText());
        });
}

TSSectionPreviewPageView::~TSSectionPreviewPageView() = default;

float TSSectionPreviewPageView::sectionTitleTopInset() const
{
    return TSSizeIsPortrait(bounds()) ? 15 : 5;
}

float TSSectionPreviewPageView::dateToImageQuiltPadding() const
{
    // The last updated label sits inside this gap, so the gap must stay taller than that label
    // plus dateToLastUpdatedPadding.
    return TSSizeIsPortrait(bounds()) ? 143 : 43;
}

float TSSectionPreviewPageView::tableHeaderHeight() const
{
    // Rounded up to whole points: a line height of 14.3 with the default margins gives 14.3 + 3 +
    // 4 + 1 = 22.3, so 23.
    return std::ceil(headerFont()->lineHeight() + tableHeaderTopMargin() + tableHeaderInnerMargin()
        + tableHeaderSeparatorHeight());
}

std::shared_ptr<TSSectionPreviewPage> TSSectionPreviewPageView::sectionPreviewPage() const
{
    return std::dynamic_pointer_cast<TSSectionPreviewPage>(page());
}

void TSSectionPreviewPageView::setPage(const std::shared_ptr<TSPage>& page)
{
    if (page && !std::dynamic_pointer_cast<TSSectionPreviewPage>(page))
        TS_ASSERTION_FAILURE(
            platform::format("TSSectionPreviewPageView shown with a page of class %@", page->className()));
    // Setting the same page again stops here, so a page whose items changed in place needs its own
    // call to previewItemsDidChange. The test must come before the base class stores the new page.
    if (page == this->page())
        return;
    TSGridView::setPage(page);
    previewItemsDidChange();
}

bool TSSectionPreviewPageView::canShowContentPreviewForItem(const std::shared_ptr<TSItem>& item) const
{
    const auto user = TSCurrentUser::current();
    // A null item is refused in every case. Without a feed, or without a current user, there is
    // nothing to filter by and the item is accepted; otherwise the user's filter for this feed
    // decides.
    if (!item || !feed())
        return item != nullptr;
    return !user || user->shouldShowItem(item, *feed());
}

bool TSSectionPreviewPageView::shouldShowContentPreviewTitleForItem(const std::shared_ptr<TSItem>& item) const
{
    return canShowContentPreviewForItem(item) && !item->contentTitle().isEmpty();
}

bool TSSectionPreviewPageView::shouldShowContentPreviewImageForItem(const std::shared_ptr<TSItem>& item) const
{
    if (!canShowContentPreviewForItem(item))
        return false;
    const auto image = item->contentImage();
    // An item whose image reports isGraphic gets no place in the quilt, though its title may still
    // be listed in the table.
    return image && !image->isGraphic();
}

void TSSectionPreviewPageView::previewItemsDidChange()
{
    const auto page = sectionPreviewPage();
    const TSItemList items = page ? page->previewItems() : TSItemList();
    if (items.empty()) {
        // No value means the page has no items; an empty list means it has items but none to show.
        // The table gets zero sections either way.
        tableViewSections_.reset();
    } else {
        std::vector<Section> sections;
        for (const auto& item : items) {
            const auto franchise = std::dynamic_pointer_cast<TSFranchise>(item);
            if (!franchise)
                continue;
            Section section;
            // Counts all members, before the title check below, so a franchise of four with one
            // untitled member shows three rows and no truncation row.
            const bool listWhole = franchise->items().size() == kFranchiseSizeListedWhole;
            for (const auto& member : franchise->items()) {
                if (!shouldShowContentPreviewTitleForItem(member))
                    continue;
                if (section.rows.size() < kFranchiseRowsBeforeTruncation || listWhole) {
                    section.rows.push_back({ member->contentTitle(), member, false });
                } else {
                    // The row links to the first story left out, so a tap continues where the list
                    // stops. The break keeps it to one such row per franchise.
                    section.rows.push_back(
                        { TSLocalizedStringForKey(QStringLiteral("SECTION_COVER_TEASER_AND_MORE")), member,
                            true });
                    break;
                }
            }
            if (section.rows.empty())
                continue;
            section.title = franchise->title();
            // The heading links to the franchise's first member even if that one was not listed
            // for want of a title.
            section.linkedItem = franchise->items().empty() ? nullptr : franchise->items().front();
            sections.push_back(std::move(section));
        }
        // Items that are not franchises are gathered into one last section, wherever they stood on
        // the page. Its title is chosen after the franchise loop because it depends on whether
        // other sections precede it. Unlike a franchise, this section is not truncated.
        Section others;
        for (const auto& item : items) {
            if (!std::dynamic_pointer_cast<TSFranchise>(item) && shouldShowContentPreviewTitleForItem(item))
                others.rows.push_back({ item->contentTitle(), item, false });
        }
        if (!others.rows.empty()) {
            others.title
                = TSLocalizedStringForKey(sections.empty() ? QStringLiteral("SECTION_COVER_INSIDE_PAD")
                                                           : QStringLiteral("FSS_MORE_SECTION_TITLE"));
            others.linkedItem = others.rows.front().linkedItem;
            sections.push_back(std::move(others));
        }
        tableViewSections_ = std::move(sections);
    }
    // Dropped, not rebuilt: the layout requested next asks quiltItems for a fresh list. The table
    // is reloaded at once, as its row counts must match the new sections.
    quiltItems_.reset();
    setNeedsLayout();
    if (tableView_)
        tableView_->reloadData();
}

// Collects pictures only from franchises; loose items give none. The result is cached even when
// empty, and the returned reference holds until previewItemsDidChange drops the list.
const std::vector<std::shared_ptr<TSItem>>& TSSectionPreviewPageView::quiltItems()
{
    if (quiltItems_)
        return *quiltItems_;
    std::vector<std::shared_ptr<TSFranchise>> franchises;
    const auto page = sectionPreviewPage();
    if (page) {
        for (const auto& item : page->previewItems()) {
            if (auto franchise = std::dynamic_pointer_cast<TSFranchise>(item))
                franchises.push_back(franchise);
        }
    }
    std::size_t longest = 0;
    for (const auto& franchise : franchises)
        longest = std::max(longest, franchise->items().size());
    std::vector<std::shared_ptr<TSItem>> items;
    // Round robin over the franchises so that each leads with its first picture.
    for (std::size_t i = 0; i < longest; ++i) {
        // With franchises A of three members and B of one, all with pictures, the order is A1, B1,
        // A2, A3. A member without a usable picture is skipped, and its turn is not passed to the
        // next member.
        for (const auto& franchise : franchises) {
            if (i < franchise->items().size() && shouldShowContentPreviewImageForItem(franchise->items()[i]))
                items.push_back(franchise->items()[i]);
        }
    }
    quiltItems_ = std::move(items);
    return *quiltItems_;
}

QString TSSectionPreviewPageView::lastUpdatedText() const
{
    const double time = feed() ? feed()->lastFullFetchCompletionTime() : 0;
    // No feed, or a time of zero or less, gives a null string and so a blank label.
    if (time <= 0)
        return QString();
    const QString relative = TSDateFormatter::sharedDateFormatter()->shortRelativeStringFromDate(
        platform::Date::fromTimeIntervalSince1970(time));
    return ts_uppercaseString(
        platform::format(TSLocalizedStringForKey(QStringLiteral("LAST_UPDATED_FORMAT")), relative));
}

void TSSectionPreviewPageView::layoutSubviews()
{
    TSGridView::layoutSubviews();
    const platform::Rect content = allItemsFrame();
    const platform::Color background = backgroundColor();
    // For a content width of 1000 the default share gives 330 on the right and 1000 - 330 - 16 =
    // 654 on the left, with the right column starting 670 in. Widths are clamped at zero for
    // content narrower than the margin.
    const float rightWidth = std::floor(rightContentWidthPortion() * content.width());
    const platform::Rect left(content.minX(), content.minY(),
        std::max(0.0f, content.width() - rightWidth - innerHorizontalMargin()), content.height());
    const platform::Rect right(left.maxX() + innerHorizontalMargin(), content.minY(),
        std::max(0.0f, content.width() - left.width() - innerHorizontalMargin()), content.height());

    // The order title, date, last updated label, quilt matters from here on, because each origin
    // is computed from a frame set further up in the same pass.
    if (!sectionTitleLabel_) {
        sectionTitleLabel_ = makeLeftLabel(leftHeaderFont(), TSColorPalette::textColor());
        addSubview(sectionTitleLabel_);
    }
    sectionTitleLabel_->setBackgroundColor(background);
    const auto section = feed() ? feed()->section() : nullptr;
    sectionTitleLabel_->setText(section ? section->displayName() : QString());
    sizeToFitInWidth(sectionTitleLabel_.get(), left.width());
    platform::Rect frame = sectionTitleLabel_->frame();
    frame.origin = { left.minX(), left.minY() + sectionTitleTopInset() };
    sectionTitleLabel_->setFrame(frame);

    if (!dateLabel_) {
        dateLabel_ = makeLeftLabel(leftHeaderFont(), TSColorPalette::secondaryTextColor());
        dateLabel_->setLineHeightMultiple(0.9f);
        addSubview(dateLabel_);
    }
    dateLabel_->setBackgroundColor(background);
    dateLabel_->setText(
        TSDateFormatter::sharedDateFormatter()->monthDayYearStringFromDate(platform::Date::now()));
    sizeToFitInWidth(dateLabel_.get(), left.width());
    frame = dateLabel_->frame();
    frame.origin = { left.minX(), sectionTitleLabel_->frame().maxY() };
    dateLabel_->setFrame(frame);

    if (!lastUpdatedLabel_) {
        lastUpdatedLabel_ = makeLeftLabel(previewFont(12, 2), TSColorPalette::secondaryTextColor());
        lastUpdatedLabel_->setKern(1);
        addSubview(lastUpdatedLabel_);
    }
    lastUpdatedLabel_->setBackgroundColor(background);
    lastUpdatedLabel_->setText(lastUpdatedText());
    sizeToFitInWidth(lastUpdatedLabel_.get(), left.width() - lastUpdatedLeftMargin());
    frame = lastUpdatedLabel_->frame();
    frame.origin
        = { left.minX() + lastUpdatedLeftMargin(), dateLabel_->frame().maxY() + dateToLastUpdatedPadding() };
    // Widened to the rest of the column because the time change handler sets new text without
    // refitting the frame.
    frame.size.width = std::max(0.0f, left.width() - lastUpdatedLeftMargin());
    lastUpdatedLabel_->setFrame(frame);

    if (!quiltView_) {
        quiltView_ = std::make_shared<TSQuiltView>();
        quiltView_->setInnerGridPadding(8);
        // Delegates are set here and not in the constructor, because sharedFrom needs a shared
        // pointer that already owns the view.
        quiltView_->setDelegate(std::weak_ptr<TSQuiltViewDelegate>(sharedFrom(this)));
        addSubview(quiltView_);
    }
    quiltView_->setBackgroundColor(background);
    quiltView_->setQuiltItems(quiltItems());
    // Measured from the date label, not the last updated label, so the quilt does not move when
    // that text is blank.
    const float quiltTop = dateLabel_->frame().maxY() - left.minY() + dateToImageQuiltPadding();
    quiltView_->setFrame(platform::Rect(
        left.minX(), left.minY() + quiltTop, left.width(), std::max(0.0f, left.height() - quiltTop)));
    const bool portrait = TSSizeIsPortrait(bounds());
    quiltView_->setGridRows(portrait ? 4 : 3);
    quiltView_->setGridColumns(portrait ? 3 : 4);

    if (!tableView_) {
        tableView_ = std::make_shared<platform::TableView>();
        tableView_->setShowsVerticalScrollIndicator(false);
        tableView_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
        tableView_->setDataSource(std::shared_ptr<platform::TableViewDataSource>(sharedFrom(this)));
        tableView_->setDelegate(std::shared_ptr<platform::TableViewDelegate>(sharedFrom(this)));
        addSubview(tableView_);
    }
    tableView_->setBackgroundColor(background);
    tableView_->setFrame(platform::Rect(right.minX(), right.minY() + tableViewTopMargin(), right.width(),
        std::max(0.0f, right.height() - tableViewTopMargin())));

    // Added after the table so that it lies over it; with user interaction off, touches go through
    // to the rows underneath.
    if (!whiteGradientView_) {
        whiteGradientView_ = std::make_shared<TSMediaGradientView>();
        whiteGradientView_->setWhite(true);
        whiteGradientView_->setUserInteractionEnabled(false);
        addSubview(whiteGradientView_);
    }
    const platform::Rect table = tableView_->platform::View::frame();
    // The fade covers the lowest tenth: 70 points of a table 700 high. The same height is added
    // below as bottom inset, so the last row can be scrolled clear of it.
    const float fade = std::floor(table.height() / 10);
    whiteGradientView_->setFrame(platform::Rect(table.minX(), table.maxY() - fade, table.width(), fade));
    tableView_->setContentInset({ 0, 0, fade, 0 });
}

// Returns null for anything outside the built sections, and callers take null in the last section
// to mean the loading row. The pointer goes into tableViewSections_ and is good only until the
// sections are rebuilt.
const TSSectionPreviewPageView::Row* TSSectionPreviewPageView::rowAtIndexPath(
    const platform::IndexPath& indexPath) const
{
    if (!tableViewSections_ || indexPath.section() < 0
        || std::size_t(indexPath.section()) >= tableViewSections_->size())
        return nullptr;
    const auto& rows = (*tableViewSections_)[std::size_t(indexPath.section())].rows;
    if (indexPath.row() < 0 || std::size_t(indexPath.row()) >= rows.size())
        return nullptr;
    return &rows[std::size_t(indexPath.row())];
}

bool TSSectionPreviewPageView::showsLoadingRow() const
{
    // After a failed load the row is withheld, so displaying it cannot set off another request by
    // itself.
    return feed() && feed()->canLoadMoreItems() && !feed()->failedToLoad();
}

bool TSSectionPreviewPageView::isLoadingCellIndexPath(const platform::IndexPath& indexPath) const
{
    return tableViewSections_ && indexPath.section() == std::int32_t(tableViewSections_->size()) - 1
        && !rowAtIndexPath(indexPath);
}

std::int32_t TSSectionPreviewPageView::numberOfSectionsInTableView(platform::TableView&)
{
    return tableViewSections_ ? std::int32_t(tableViewSections_->size()) : 0;
}

std::int32_t TSSectionPreviewPageView::numberOfRowsInSection(platform::TableView&, std::int32_t section)
{
    if (!tableViewSections_ || section < 0 || std::size_t(section) >= tableViewSections_->size())
        return 0;
    const bool last = section == std::int32_t(tableViewSections_->size()) - 1;
    // The loading row's index is one past the stored rows: with three stories in the last section
    // the count is 4, and row 3 has no Row behind it.
    return std::int32_t((*tableViewSections_)[std::size_t(section)].rows.size())
        + (last && showsLoadingRow() ? 1 : 0);
}

std::shared_ptr<platform::TableViewCell> TSSectionPreviewPageView::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    const Row* row = rowAtIndexPath(indexPath);
    std::shared_ptr<TSSectionPreviewTableViewCell> cell;
    // The two cell classes differ in font and colour and so need separate reuse identifiers, or a
    // truncation row could come back as a plain cell. The loading row shares the plain kind.
    if (row && row->isTruncationItem) {
        cell = std::dynamic_pointer_cast<TSSectionPreviewTableViewCell>(
            tableView.dequeueReusableCellWithIdentifier(kTruncationItemCell));
        if (!cell)
            cell = std::make_shared<TSSectionPreviewTruncationTableViewCell>(kTruncationItemCell);
    } else {
        cell = std::dynamic_pointer_cast<TSSectionPreviewTableViewCell>(
            tableView.dequeueReusableCellWithIdentifier(kPreviewItemCell));
        if (!cell)
            cell = std::make_shared<TSSectionPreviewTableViewCell>(kPreviewItemCell);
    }
    // A reused cell still has its earlier state, so title, loading flag and selection style are
    // set on both branches.
    if (row) {
        cell->setContentTitle(row->title);
        cell->setLoadingCell(false);
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::Gray);
    } else {
        cell->setContentTitle(TSLocalizedStringForKey(QStringLiteral("FETCHING_ITEMS")));
        cell->setLoadingCell(true);
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    }
    cell->setBackgroundColor(backgroundColor());
    return cell;
}

QString TSSectionPreviewPageView::titleForHeaderInSection(platform::TableView&, std::int32_t section)
{
    if (!tableViewSections_ || section < 0 || std::size_t(section) >= tableViewSections_->size())
        return QString();
    return (*tableViewSections_)[std::size_t(section)].title;
}

std::optional<float> TSSectionPreviewPageView::heightForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    const Row* row = rowAtIndexPath(indexPath);
    // Cells that only measure, made once per page view.
    if (!measuringCell_) {
        measuringCell_ = std::make_shared<TSSectionPreviewTableViewCell>();
        measuringTruncationCell_ = std::make_shared<TSSectionPreviewTruncationTableViewCell>();
    }
    const TSSectionPreviewTableViewCell& cell
        = row && row->isTruncationItem ? *measuringTruncationCell_ : *measuringCell_;
    float height = cell.cellHeightWithText(row ? row->title : QString(), tableView.bounds().width());
    // The last row of a section carries the gap before the next heading. The loading row counts as
    // last when present, so the story above it gets no gap.
    if (indexPath.row() == numberOfRowsInSection(tableView, indexPath.section()) - 1)
        height += 25;
    return height;
}

std::optional<float> TSSectionPreviewPageView::heightForHeaderInSection(platform::TableView&, std::int32_t)
{
    return tableHeaderHeight();
}

std::shared_ptr<platform::View> TSSectionPreviewPageView::viewForHeaderInSection(
    platform::TableView& tableView, std::int32_t section)
{
    const float width = tableView.bounds().width();
    const float height = tableHeaderHeight();
    auto header = std::make_shared<platform::View>(platform::Rect(0, 0, width, height));
    header->setBackgroundColor(backgroundColor());

    auto label = std::make_shared<TSLabel>();
    label->setMaxNumberOfLines(1);
    label->setBackgroundColor(backgroundColor());
    label->setAutoresizingMask(
        platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleBottomMargin);
    auto text = TSAttributedText::attributedStringWithText(
        ts_uppercaseString(titleForHeaderInSection(tableView, section)), headerFont(),
        TSColorPalette::textColor());
    text->setKern(2);
    label->setAttributedString(text);
    sizeToFitInWidth(label.get(), width - 4);
    platform::Rect frame = label->frame();
    frame.origin = { 4, tableHeaderTopMargin() };
    label->setFrame(frame);
    header->addSubview(label);

    auto separator = std::make_shared<platform::View>(
        platform::Rect(4, height - tableHeaderSeparatorHeight(), width, tableHeaderSeparatorHeight()));
    separator->setBackgroundColor(TSColorPalette::textColor());
    separator->setAutoresizingMask(
        platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleTopMargin);
    header->addSubview(separator);

    auto button = std::make_shared<TSButton>(platform::Rect(4, 0, std::max(0.0f, width - 4), height));
    button->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    button->setUseHighlightView(true);
    // The action handler receives only the button, so the section index travels with it as its
    // context.
    button->setContext(std::make_shared<SectionIndexBox>(section));
    button->setHitOutset(20);
    button->addTarget(sharedFrom(static_cast<platform::Responder*>(this)), kSectionHeaderButtonTapped,
        platform::ControlEventTouchUpInside);
    header->addSubview(button);
    return header;
}

void TSSectionPreviewPageView::willDisplayCell(
    platform::TableView& tableView, platform::TableViewCell&, const platform::IndexPath& indexPath)
{
    if (!isLoadingCellIndexPath(indexPath) || !feed())
        return;
    if (feed()->canLoadMoreItems() && !feed()->isLoading()) {
        if (const auto d = delegate())
            d->gridViewDidRequestLoadMore(*this);
    }
    // Checked again because the delegate call may have changed the feed. With nothing left to
    // load, the reload drops the loading row through numberOfRowsInSection.
    if (!feed()->canLoadMoreItems())
        tableView.reloadData();
}

void TSSectionPreviewPageView::didSelectRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    if (const Row* row = rowAtIndexPath(indexPath); row && row->linkedItem)
        requestNavigationToItem(row->linkedItem);
    tableView.deselectRowAtIndexPath(indexPath, true);
}

void TSSectionPreviewPageView::sectionHeaderButtonTapped(std::int32_t section)
{
    // A button built before a rebuild may hold an index past the end of the new list, hence the
    // range check.
    if (tableViewSections_ && section >= 0 && std::size_t(section) < tableViewSections_->size())
        requestNavigationToItem((*tableViewSections_)[std::size_t(section)].linkedItem);
}

void TSSectionPreviewPageView::didTapImageForItem(TSQuiltView&, const std::shared_ptr<TSItem>& item)
{
    requestNavigationToItem(item);
}

void TSSectionPreviewPageView::requestNavigationToItem(const std::shared_ptr<TSItem>& item)
{
    // Keeps the view alive during the call, since the delegate may release it while changing
    // pages. A null item, or no delegate, makes this do nothing.
    auto self = sharedFrom(this);
    if (const auto d = delegate(); d && item)
        d->gridViewDidRequestNavigationToItem(*this, item);
}
