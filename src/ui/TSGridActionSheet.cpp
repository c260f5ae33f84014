/*
 * Builds an action sheet as a table whose sections are each a grid of icon buttons, a list of rows
 * or one custom view. The sections_ vector is the single source for row counts, heights and cells,
 * so it has to change before the table is told. A grid tap goes from the section view through its
 * weak delegate to the sheet and meets list taps in itemTapped(), which runs the item's block and
 * may dismiss. Measuring the sheet also switches the table's scrolling. The host controller lays
 * the sheet over its view and sizes the popover from it.
 */
#include "ui/TSGridActionSheet.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "foundation/ViewUtility.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "platform/base/Logger.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "ui/TSCustomNavBar.h"
#include "ui/TSDeviceIdiom.h"
#include "ui/TSPaperButton.h"

#include <cmath>

using platform::Rect;
using platform::Size;

namespace {

constexpr platform::ControlAction kGridButtonPressed { "buttonPressed:" };
constexpr platform::ControlAction kGridCancelPressed { "cancelButtonPressed" };
constexpr float kIcon = TSGridActionSheetButton::kIconSize;
constexpr float kRowGap = 10;
constexpr float kTopInset = 10;
// heightForSection() adds its own 30 for a title on top of kTopInset; change this inset and that
// sum together, or the last row of buttons may not fit its table row.
constexpr float kTitledTopInset = 30;
constexpr float kGridMargin = 10;

// Shared by the three switches over the section style; after the report they fall back to zero
// height, no rows or a null cell.
void logUnknownStyle()
{
    TS_ASSERTION_FAILURE(QStringLiteral("Encountered unknown grid action sheet section type"));
}

} // namespace

// --- The grid section view ---

TSGridActionSheetGridSectionView::TSGridActionSheetGridSectionView(const Rect& frame)
    : View(frame)
{
    // The handler is registered before any button exists; layoutSubviews() later points each
    // button at it by the same action name. With the delegate gone, a tap is dropped.
    handle(kGridButtonPressed, [this](platform::Control* sender) {
        auto* button = dynamic_cast<TSGridActionSheetButton*>(sender);
        if (!button)
            return;
        if (auto delegate = delegate_.lock())
            delegate->gridActionSheetGridSectionViewDidTapButton(*this, *button);
    });
}

TSGridActionSheetGridSectionView::~TSGridActionSheetGridSectionView() = default;

// A section that compares equal to the present one changes nothing and asks for no layout.
void TSGridActionSheetGridSectionView::setSection(std::shared_ptr<TSGridActionSheetSection> section)
{
    if (platform::objectsEqual(section.get(), section_.get()))
        return;
    section_ = std::move(section);
    setNeedsLayout();
}

// Gives null until layoutSubviews() has made the item's button. Items are matched by address, not
// by content, and the view keeps ownership of the button it returns.
TSGridActionSheetButton* TSGridActionSheetGridSectionView::buttonForItem(
    const TSGridActionSheetButtonItem* item) const
{
    const auto found = buttons_.find(item);
    return found == buttons_.end() ? nullptr : found->second.get();
}

void TSGridActionSheetGridSectionView::layoutSubviews()
{
    View::layoutSubviews();
    if (!titleLabel_) {
        titleLabel_ = std::make_shared<TSLabel>();
        titleLabel_->setFont(defaultFontOfSize(14, 2));
        titleLabel_->setTextColor(TSColorPalette::secondaryTextColor());
        addSubview(titleLabel_);
    }
    if (!section_)
        return;
    const Rect b = bounds();
    titleLabel_->setBackgroundColor(backgroundColor());
    titleLabel_->setText(section_->title);
    const Size titleSize = titleLabel_->sizeThatFits(b.size, 1);
    // The title is centred in the 30 points above the buttons, then floored to a whole point: a
    // height of 17 leaves 13, half of that is 6.5, and the label sits at 6.
    titleLabel_->setFrame(
        Rect(b.minX(), std::floor(TSRoundToPixelGrid((kTitledTopInset - titleSize.height) / 2)),
            titleSize.width, titleSize.height));
    titleLabel_->setAlpha(section_->title.isEmpty() ? 0 : 1);

    // The section refuses fewer than two columns; a single column would leave no gap to divide.
    const std::uint32_t columns = std::max<std::uint32_t>(section_->buttonsPerRow(), 2);
    // What remains beside the icons is shared among the gaps between columns, one fewer than the
    // columns, so the first button touches the left edge. Flooring leaves less than one point per
    // gap unused at the right: under 3 points with four columns.
    const float gap
        = std::floor((b.size.width - static_cast<float>(columns) * kIcon) / static_cast<float>(columns - 1));
    const float top = section_->title.isEmpty() ? kTopInset : kTitledTopInset;
    std::uint32_t column = 0;
    std::uint32_t row = 0;
    for (const auto& item : section_->buttonItems()) {
        // The lookup adds an empty slot for an item not met before, and the reference lets the new
        // button be stored straight into it. Image, title and target are set just this once; later
        // passes only move the button.
        auto& button = buttons_[item.get()];
        if (!button) {
            button = std::make_shared<TSGridActionSheetButton>(Rect());
            button->setImage(item->image);
            if (!section_->shouldHideLabels())
                button->setTitle(item->title);
            // A button whose title is hidden is still named for the screen reader by it.
            button->setAccessibilityLabel(
                item->accessibilityLabel.isEmpty() ? item->title : item->accessibilityLabel);
            // Keeps a second button from being pressed while a finger is still on this one.
            button->setExclusiveTouch(true);
            button->setButtonItem(item);
            button->addTarget(sharedFrom(static_cast<platform::Responder*>(this)), kGridButtonPressed,
                platform::ControlEventTouchUpInside);
            addSubview(button);
        }
        // With three columns the fifth item has column 1 and row 1, so it lands at x = gap + kIcon
        // and y = top + kIcon + 10.
        button->setFrame(Rect(static_cast<float>(column) * (gap + kIcon),
            top + static_cast<float>(row) * (kIcon + kRowGap), kIcon, kIcon));
        if (++column == columns) {
            column = 0;
            ++row;
        }
    }
}

// --- The sheet ---

TSGridActionSheet::TSGridActionSheet(const Rect& frame)
    : TSView(frame)
{
    setBackgroundColor(TSColorPalette::pageColor());
    handle(kGridCancelPressed, [this](platform::Control*) { dismiss(); });
}

TSGridActionSheet::~TSGridActionSheet() = default;

// The flag is kept even while there is no table; layoutSubviews() hands it over once the table is
// made.
void TSGridActionSheet::setScrollEnabled(bool enabled)
{
    if (enabled == scrollEnabled_)
        return;
    scrollEnabled_ = enabled;
    if (tableView_)
        tableView_->setScrollEnabled(enabled);
}

// Runs the dismiss block at most once per setting. The member is emptied before the call, so a
// block that leads back here finds nothing to run, and a block that releases the sheet is not
// destroyed while it runs. The explicit null is needed because a moved-from object need not be
// empty.
void TSGridActionSheet::dismiss()
{
    auto block = std::move(dismissBlock_);
    dismissBlock_ = nullptr;
    if (block)
        block();
}

// Sections are matched by pointer, and one that is not in the sheet is ignored.
void TSGridActionSheet::removeRowsRelatedToSection(const std::shared_ptr<TSGridActionSheetSection>& section)
{
    const auto found = std::find(sections_.begin(), sections_.end(), section);
    if (found == sections_.end())
        return;
    const auto index = static_cast<std::int32_t>(found - sections_.begin());
    // The index is taken before this erase and the table told after it:
    // numberOfSectionsInTableView() answers from this vector and must already give the smaller
    // count when the table asks. Before the first layout there is no table, and the erase is
    // enough.
    sections_.erase(found);
    if (!tableView_)
        return;
    tableView_->beginUpdates();
    tableView_->deleteSections({ index }, platform::TableViewRowAnimation::Top);
    tableView_->endUpdates();
}

// Makes the section's grid view on first use and returns the same one from then on, so its buttons
// outlast the cells that show it. The section must not be null.
std::shared_ptr<TSGridActionSheetGridSectionView> TSGridActionSheet::viewForGridSection(
    const std::shared_ptr<TSGridActionSheetSection>& section)
{
    if (section->style != TSGridActionSheetSectionStyleFixedGrid)
        TS_ASSERTION_FAILURE(
            QStringLiteral("-viewForGridSection: is being invoked on a section of the wrong style"));
    auto& view = viewsForSections_[section.get()];
    if (!view) {
        view = std::make_shared<TSGridActionSheetGridSectionView>();
        view->setBackgroundColor(tableView_ ? tableView_->backgroundColor() : backgroundColor());
        view->setSection(section);
        view->setTag(kGridViewTag);
        // The sheet owns the grid view through viewsForSections_, so the way back is weak; a
        // strong one would keep both alive for good.
        view->setDelegate(std::weak_ptr<TSGridActionSheetGridSectionViewDelegate>(
            std::static_pointer_cast<TSGridActionSheet>(sharedFrom(static_cast<platform::Object*>(this)))));
    }
    return view;
}

// The height of a whole section, used both to size the sheet and, for grid and custom sections, as
// the height of their single row.
float TSGridActionSheet::heightForSection(const TSGridActionSheetSection& section) const
{
    switch (section.style) {
    case TSGridActionSheetSectionStyleFixedGrid: {
        const auto count = static_cast<std::uint32_t>(section.buttonItems().size());
        const std::uint32_t perRow = std::max<std::uint32_t>(section.buttonsPerRow(), 1);
        // Rounds up to full rows: 5 items at 3 per row give 7 / 3 = 2, and no items give 0. Each
        // row counts its gap, the last one too, which leaves 10 points under an untitled grid.
        const std::uint32_t rows = (count + perRow - 1) / perRow;
        return static_cast<float>(rows) * (kIcon + kRowGap) + kTopInset + (section.title.isEmpty() ? 0 : 30);
    }
    case TSGridActionSheetSectionStyleList:
        return kListRowHeight * static_cast<float>(section.buttonItems().size());
    case TSGridActionSheetSectionStyleCustom:
        // The huge height puts no practical limit on the view, so it can report what it needs at
        // the sheet's present width.
        return section.customView ? section.customView->sizeThatFits(Size(bounds().size.width, 1e6f)).height
                                  : 0;
    default:
        logUnknownStyle();
        return 0;
    }
}

// Adds up the header and the sections and caps the sum. With 480 offered and a status bar of 20
// the cap is 440: content of 500 gives 440 and a scrolling table, content of 300 gives 300 and a
// fixed one.
Size TSGridActionSheet::sizeThatFits(Size size) const
{
    float height = showHeader_ ? kHeaderHeight : 0;
    for (const auto& section : sections_)
        height += heightForSection(*section);
    const float cap = size.height - 20 - TSStatusBarHeight();
    // Scrolling is decided here because only here are the full and the allowed height both known.
    // A call to this const method therefore changes the sheet.
    auto* self = const_cast<TSGridActionSheet*>(this);
    self->setScrollEnabled(cap <= height);
    return Size(size.width, std::min(height, cap));
}

void TSGridActionSheet::layoutSubviews()
{
    const Size size = bounds().size;
    // Work is done only for a size that differs from the last one laid out; a repeated pass at the
    // same size stops here.
    if (size == lastLayoutSize_)
        return;
    lastLayoutSize_ = size;
    TSView::layoutSubviews();
    float headerHeight = 0;
    if (showHeader_) {
        headerHeight = kHeaderHeight;
        if (!headerDividerLine_) {
            headerDividerLine_ = std::make_shared<platform::View>();
            headerDividerLine_->setBackgroundColor(TSColorPalette::sectionTableLightDividerColor());
            addSubview(headerDividerLine_);
        }
        headerDividerLine_->setFrame(
            Rect(kGridMargin, 56, size.width - 2 * kGridMargin, TSHairlineThickness()));
        const bool phone = TSIsPhoneIdiom();
        // Only the phone form makes a cancel button.
        if (phone && !cancelButton_) {
            cancelButton_ = std::make_shared<TSPaperButton>();
            cancelButton_->setBordered(TSCustomNavBar::shouldUseBorderedButtons());
            cancelButton_->setTitle(
                TSStringManager::defaultManager()->locStringForKey(QStringLiteral("CANCEL_BUTTON")));
            cancelButton_->removeTarget(nullptr, {}, platform::ControlEventTouchUpInside);
            cancelButton_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)), kGridCancelPressed,
                platform::ControlEventTouchUpInside);
            cancelButton_->setTintColor(TSColorPalette::tessaryLinkColor());
            addSubview(cancelButton_);
        }
        float allowed = size.width - 2 * kGridMargin;
        if (cancelButton_) {
            cancelButton_->sizeToFit();
            setRightEdge(cancelButton_.get(), size.width - kGridMargin);
            setFrameOriginY(
                cancelButton_.get(), TSRoundToPixelGrid((56 - frameHeight(cancelButton_.get())) / 2));
            cancelButton_->setHidden(!phone);
            // The button's width is taken off twice because the title is centred and needs the
            // same room on its left. At width 300 with a button of 60, the title gets 300 - 20 -
            // 120 = 160.
            if (phone)
                allowed -= 2 * frameWidth(cancelButton_.get());
        }
        if (!title_.isEmpty()) {
            if (!titleLabel_) {
                titleLabel_ = std::make_shared<TSLabel>();
                titleLabel_->setBackgroundColor(platform::Color::clear());
                addSubview(titleLabel_);
            }
            auto string = TSAttributedText::attributedStringWithText(title_, defaultFontOfSize(18, 2));
            string->setColor(TSColorPalette::textColor());
            string->setLineBreakMode(platform::LineBreakMode::CharWrap);
            titleLabel_->setAttributedString(string);
            // Measured within the height of one line, so the title does not grow downwards into
            // the divider at 56.
            const Size titleSize = TSLabel::sizeWithAttributedString(
                string.get(), Size(allowed, string->calculatedLineHeight()));
            titleLabel_->setFrame(
                Rect(0, std::floor((56 - titleSize.height) / 2), titleSize.width, titleSize.height));
            centerHorizontally(titleLabel_.get());
            titleLabel_->setHidden(false);
        } else if (titleLabel_) {
            titleLabel_->setHidden(true);
            setFrameSize(titleLabel_.get(), Size());
        }
    }
    if (!tableView_) {
        tableView_ = std::make_shared<platform::TableView>(Rect(), platform::TableViewStyle::Plain);
        auto self
            = std::static_pointer_cast<TSGridActionSheet>(sharedFrom(static_cast<platform::Object*>(this)));
        tableView_->setDataSource(self);
        tableView_->setDelegate(self);
        tableView_->setBackgroundColor(backgroundColor());
        tableView_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
        addSubview(tableView_);
    }
    tableView_->setScrollEnabled(scrollEnabled_);
    tableView_->setFrame(Rect(0, headerHeight, size.width, size.height - headerHeight));
}

std::int32_t TSGridActionSheet::numberOfSectionsInTableView(platform::TableView&)
{
    return static_cast<std::int32_t>(sections_.size());
}

std::int32_t TSGridActionSheet::numberOfRowsInSection(platform::TableView&, std::int32_t index)
{
    // An index out of range gives no rows here, whereas the methods below use at(), which throws
    // for it.
    if (index < 0 || static_cast<std::size_t>(index) >= sections_.size())
        return 0;
    const auto& section = *sections_[static_cast<std::size_t>(index)];
    switch (section.style) {
    case TSGridActionSheetSectionStyleFixedGrid:
    case TSGridActionSheetSectionStyleCustom:
        return 1;
    case TSGridActionSheetSectionStyleList:
        return static_cast<std::int32_t>(section.buttonItems().size());
    default:
        logUnknownStyle();
        return 0;
    }
}

// List rows share one fixed height, and heightForSection() multiplies that same constant by the
// item count, so the measured sheet and the table's rows agree.
std::optional<float> TSGridActionSheet::heightForRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& path)
{
    const auto& section = *sections_.at(static_cast<std::size_t>(path.section()));
    if (section.style == TSGridActionSheetSectionStyleList)
        return kListRowHeight;
    return heightForSection(section);
}

std::shared_ptr<platform::TableViewCell> TSGridActionSheet::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& path)
{
    const auto& section = sections_.at(static_cast<std::size_t>(path.section()));
    std::shared_ptr<platform::TableViewCell> cell;
    bool made = false;
    // Takes a used cell or makes a new one, noting in made which it was. Each style has its own
    // identifier, so a recycled cell comes with the subviews of its own style.
    auto reuse = [&](const QString& identifier) {
        cell = tableView.dequeueReusableCellWithIdentifier(identifier);
        if (!cell) {
            cell = std::make_shared<platform::TableViewCell>(
                platform::TableViewCellStyle::Default, identifier);
            made = true;
        }
        cell->setBackgroundColor(tableView.backgroundColor());
    };
    switch (section->style) {
    case TSGridActionSheetSectionStyleFixedGrid: {
        reuse(QStringLiteral("fixedGrid"));
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        // A recycled cell may still hold another section's grid. It has to go before the new one
        // is added, or the two would lie on top of each other.
        if (auto* old = cell->viewWithTag(kGridViewTag))
            old->removeFromSuperview();
        auto grid = viewForGridSection(section);
        // The cell may not have its row's size yet; the row's size is known here.
        grid->setFrame(Rect(
            kGridMargin, 0, tableView.bounds().size.width - 2 * kGridMargin, heightForSection(*section)));
        grid->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
        cell->addSubview(grid);
        break;
    }
    case TSGridActionSheetSectionStyleList: {
        reuse(QStringLiteral("list"));
        if (made) {
            cell->textLabel()->setFont(defaultFontOfSize(16, 1));
            cell->setSelectedBackgroundView(makeViewWithFrame(Rect(), platform::Color::white(0.8f)));
        }
        const auto item = section->buttonItems().at(static_cast<std::size_t>(path.row()));
        cell->textLabel()->setText(item->title);
        cell->textLabel()->setBackgroundColor(tableView.backgroundColor());
        // An image of another type casts to null, which also clears the picture left in a recycled
        // cell.
        cell->imageView()->setImage(std::dynamic_pointer_cast<platform::Image>(item->image));
        const platform::Color tint = item->titleTint.value_or(TSColorPalette::textColor());
        cell->textLabel()->setTextColor(tint);
        // The same colour for both states keeps the text unchanged while the row is pressed.
        cell->textLabel()->setHighlightedTextColor(tint);
        break;
    }
    case TSGridActionSheetSectionStyleCustom: {
        reuse(QStringLiteral("custom"));
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        if (auto* old = cell->viewWithTag(kCustomViewTag))
            old->removeFromSuperview();
        if (section->customView) {
            section->customView->setTag(kCustomViewTag);
            // The row's own bounds: the view then follows the row as it takes its final size.
            section->customView->setFrame(cell->bounds());
            section->customView->setAutoresizingMask(
                platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
            section->customView->setBackgroundColor(tableView.backgroundColor());
            cell->addSubview(section->customView);
        }
        // Leaves before the divider code, so hideDividerLine has no effect on a custom section.
        return cell;
    }
    default:
        logUnknownStyle();
        return nullptr;
    }
    // The divider is added once in a cell's life; recycled cells bring theirs along and only have
    // it shown or hidden below.
    if (made) {
        auto divider = makeViewWithFrame(
            Rect(kGridMargin, 0, cell->bounds().size.width - 2 * kGridMargin, TSHairlineThickness()),
            TSColorPalette::sectionTableLightDividerColor());
        divider->setAutoresizingMask(platform::AutoresizingFlexibleWidth);
        divider->setTag(kDividerTag);
        cell->addSubview(divider);
    }
    // The sheet's very first row has no line above it, whatever its section says.
    if (auto* divider = cell->viewWithTag(kDividerTag))
        divider->setHidden(section->hideDividerLine || (path.section() == 0 && path.row() == 0));
    return cell;
}

void TSGridActionSheet::didSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath& path)
{
    const auto& section = sections_.at(static_cast<std::size_t>(path.section()));
    if (section->style != TSGridActionSheetSectionStyleList)
        return;
    itemTapped(*section->buttonItems().at(static_cast<std::size_t>(path.row())));
}

void TSGridActionSheet::gridActionSheetGridSectionViewDidTapButton(
    TSGridActionSheetGridSectionView&, TSGridActionSheetButton& button)
{
    if (button.buttonItem())
        itemTapped(*button.buttonItem());
}

void TSGridActionSheet::itemTapped(const TSGridActionSheetButtonItem& item)
{
    // Holds the sheet through both steps: the tap block may release its last owner, and dismiss()
    // still needs the object afterwards. The item's block runs before the dismiss block.
    auto self = sharedFrom(this);
    if (item.tapBlock)
        item.tapBlock();
    if (item.dismissActionSheetWhenTapped)
        dismiss();
}

// --- The host ---

void TSGridActionSheetViewController::loadView()
{
    ViewController::loadView();
    // The host paints nothing itself; the sheet laid over it brings the page colour.
    view()->setBackgroundColor(platform::Color::clear());
}

// Swaps the sheet shown by the host. Null is allowed: it takes the old sheet away and leaves a
// popover size of zero.
void TSGridActionSheetViewController::setGridActionSheet(std::shared_ptr<TSGridActionSheet> sheet)
{
    if (sheet == sheet_)
        return;
    if (sheet_)
        sheet_->removeFromSuperview();
    sheet_ = std::move(sheet);
    if (sheet_) {
        sheet_->setAutoresizingMask(
            platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
        // The frame is set before the popover is measured, because custom sections are measured at
        // the sheet's current width.
        sheet_->setFrame(view()->bounds());
        view()->addSubview(sheet_);
    }
    setContentSizeForViewInPopover(popoverContentSize());
}

Size TSGridActionSheetViewController::popoverContentSize()
{
    if (!sheet_)
        return Size();
    // Chosen on the first call that has a sheet and kept for the rest of the run.
    static const float width = TSIsPhoneIdiom() ? 300 : 332;
    return Size(width, sheet_->sizeThatFits(Size(width, view()->bounds().size.height)).height);
}

void TSGridActionSheetViewController::viewDidDisappear(bool animated)
{
    ViewController::viewDidDisappear(animated);
    // Covers a screen that goes away without dismiss(), which would have emptied the block
    // already.
    if (sheet_ && sheet_->dismissBlock())
        sheet_->dismissBlock()();
}
