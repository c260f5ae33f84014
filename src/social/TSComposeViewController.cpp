/*
 * Runs a compose screen as a table of one-row sections: a To field of pills, a spacer, a growing
 * body and a preview of the item. The list from visibleTypes turns a section index into a row
 * type, and heights, cells and taps go through it. Typing in the To field feeds a picker laid over
 * the table; a picked section becomes a pill, and a change of pills updates what the picker hides
 * and the send button. Observers set up in viewDidLoad report when the To field or the body wants
 * another height, and the table is then made to ask for its heights again.
 */
#include "social/TSComposeViewController.h"

#include "social/TSContentPreviewTableViewCell.h"
#include "social/TSSocialFonts.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "model/TSSection.h"
#include "model/TSSectionGroupList.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/Logger.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "ui/TSDeviceIdiom.h"
#include "ui/TSTextView.h"

#include <algorithm>

using platform::Rect;

namespace {

constexpr platform::ControlAction kComposeCancelTapped { "cancelButtonTapped:" };
constexpr platform::ControlAction kComposeDoneTapped { "doneButtonTapped:" };

// One device pixel in points: a scale of 2 gives 0.5. With no device, or a scale of zero or less,
// it falls back to 1, so the division can't go wrong.
float composeHairline()
{
    const auto device = platform::DeviceInfo::current();
    const float scale = device ? device->screenScale() : 1;
    return scale > 0 ? 1 / scale : 1;
}

// A row with an optional hairline along its bottom edge.
class TSComposeHairlineCell : public platform::TableViewCell {
public:
    explicit TSComposeHairlineCell(const QString& identifier)
        : platform::TableViewCell(platform::TableViewCellStyle::Default, identifier)
    {
    }
    QString className() const override { return QStringLiteral("TSHairlineDividerTableViewCell"); }
    // The line view is made the first time it is wanted and then kept, so a reused cell hides or
    // shows the same one. Asking a cell without a line to hide it creates nothing.
    void setShowBottomLine(bool show)
    {
        if (show && !line_) {
            line_ = platform::View::create(Rect());
            line_->setBackgroundColor(platform::Color::white(0.8f));
            addSubview(line_);
        }
        if (line_)
            line_->setHidden(!show);
        setNeedsLayout();
    }
    void setLineLeftInset(float inset)
    {
        leftInset_ = inset;
        setNeedsLayout();
    }
    void layoutSubviews() override
    {
        platform::TableViewCell::layoutSubviews();
        if (line_) {
            const float h = composeHairline();
            line_->setFrame(Rect(leftInset_, bounds().size.height - h, bounds().size.width - leftInset_, h));
            // The To and From fields are added to the cell after the line and fill its bounds, so
            // without this they would cover it. A cell 44 points high at scale 2 has its line at y
            // 43.5, 0.5 high.
            bringSubviewToFront(line_.get());
        }
    }

private:
    std::shared_ptr<platform::View> line_;
    float leftInset_ = 0;
};

// The order here is the order on screen: To is section 0, the spacer 1, the body 2, the preview 3.
// To has to stay first, because the picker's frame is measured from the row in section 0.
const std::vector<std::int32_t>& composeBaseTypes()
{
    static const std::vector<std::int32_t> types { TSComposeViewController::RowTo,
        TSComposeViewController::RowSpacer, TSComposeViewController::RowBody,
        TSComposeViewController::RowPreview };
    return types;
}

} // namespace

TSComposeViewController::TSComposeViewController()
{
    // The bar buttons made in viewDidLoad carry these same action names, which is what ties a tap
    // to its handler.
    handle(kComposeCancelTapped, [this](platform::Control*) { cancelButtonTapped(); });
    handle(kComposeDoneTapped, [this](platform::Control*) { doneButtonTapped(); });
}

TSComposeViewController::~TSComposeViewController()
{
    // The table is null when the view was not loaded. Otherwise it is detached here, since it can
    // outlive this controller if something else still holds it.
    if (table_) {
        table_->setDataSource(nullptr);
        table_->setDelegate(nullptr);
    }
}

QString TSComposeViewController::doneActionTitle() const
{
    return TSLocString(QStringLiteral("DONE_BUTTON"));
}

std::vector<std::int32_t> TSComposeViewController::visibleTypes() const
{
    return composeBaseTypes();
}

// The base list has no RowFrom, so with that list the answer is false. The To row's line inset and
// the body's minimum height both depend on it.
bool TSComposeViewController::shouldShowFromField() const
{
    const auto types = visibleTypes();
    return std::find(types.begin(), types.end(), RowFrom) != types.end();
}

QString TSComposeViewController::bodyText() const
{
    return bodyTextView_ ? bodyTextView_->text() : storedBodyText_;
}

void TSComposeViewController::setBodyText(const QString& text)
{
    // Setting the text that is already there leaves the text view untouched.
    if (text == bodyText())
        return;
    if (bodyTextView_)
        bodyTextView_->setText(text);
    else
        storedBodyText_ = text;
}

// --- Loading --------------------------------------------------------------------------------------------

void TSComposeViewController::viewDidLoad()
{
    TSCustomNavViewController::viewDidLoad();
    TS_ASSERT_MAIN_THREAD();
    view()->setBackgroundColor(TSColorPalette::pageColor());
    setShowCustomNavBar(true);
    auto cancel = platform::BarButtonItem::withTitle(
        TSLocString(QStringLiteral("CANCEL_BUTTON")), platform::BarButtonItemStyle::Plain);
    cancel->setAction(kComposeCancelTapped);
    navigationItem()->setLeftBarButtonItem(cancel);
    auto done = platform::BarButtonItem::withTitle(doneActionTitle(), platform::BarButtonItemStyle::Done);
    done->setAction(kComposeDoneTapped);
    navigationItem()->setRightBarButtonItem(done);

    const auto& content = contentView();
    const auto self
        = std::static_pointer_cast<TSComposeViewController>(sharedFrom(static_cast<platform::Object*>(this)));

    pillContainerView_ = std::make_shared<TSPillContainerView>();
    pillContainerView_->setBackgroundColor(platform::Color::white(1));
    pillContainerView_->setToFieldPlaceholderText(toFieldPlaceholderText());
    pillContainerView_->setDelegate(std::static_pointer_cast<TSPillContainerViewDelegate>(self));
    pillContainerView_->setToFieldTitle(TSLocString(QStringLiteral("EMAIL_TO_FIELD")));
    content->addSubview(pillContainerView_);
    // The observer can fire before the table exists; toFieldDesiredHeightChanged then returns at
    // its null check.
    desiredHeightToken_ = pillContainerView_->addObserver(
        QStringLiteral("desiredHeight"),
        [this](const platform::KeyValueChange&) { toFieldDesiredHeightChanged(); },
        platform::Observable::New);
    // Focus can start editing at once, before table_ and picker_ are made. The null checks in
    // updateMentionSectionPickerViewControllerFrame and defaultListHasSections are what let the
    // editing callback run this early.
    if (shouldInitiallyShowKeyboard())
        pillContainerView_->becomeFirstResponder();

    fromField_ = std::make_shared<TSPillContainerView>();
    // With interaction off, a tap passes through the field to its row, and didSelectRowAtIndexPath
    // handles it.
    fromField_->setUserInteractionEnabled(false);
    fromField_->setToFieldTitle(TSLocString(QStringLiteral("EMAIL_FROM_FIELD")));

    table_ = platform::TableView::create(content->bounds(), platform::TableViewStyle::Plain);
    table_->setBackgroundColor(TSColorPalette::settingsTableViewBackgroundColor());
    table_->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    table_->setDataSource(self);
    table_->setDelegate(self);
    table_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    content->addSubview(table_);

    picker_ = TSMentionSectionPickerViewController::create();
    picker_->setMentionDelegate(std::static_pointer_cast<TSMentionSectionPickerViewControllerDelegate>(self));
    picker_->setServerSearchEnabled(false);
    picker_->setSubstringMatchingAllowed(true);
    picker_->setMinimumCharacterCount(1);
    picker_->setCanShowSectionTypes(false);
    picker_->setAlwaysShowSectionHeaderView(true);
    addChildViewController(picker_);
    const auto pickerView = picker_->view();
    // The picker starts at exactly 0 because showMentionSectionPickerViewControllerAnimated acts
    // at that value alone.
    pickerView->setAlpha(0);
    // A provisional frame, until the table has a To cell to measure. With content 600 high and a
    // field that wants 44, the picker starts at y 44 and is 556 high; the clamp covers content
    // shorter than the field.
    pickerView->setFrame(Rect(0, pillContainerView_->desiredHeight(), content->bounds().size.width,
        std::max(0.0f, content->bounds().size.height - pillContainerView_->desiredHeight())));
    // Added after the table, so the picker lies over the rows below the To field.
    content->addSubview(pickerView);
    picker_->didMoveToParentViewController(this);

    bodyTextView_ = std::make_shared<TSTextView>();
    // A drag that starts on the body goes to the table first, so the whole screen scrolls and the
    // text does not move inside its own row.
    if (const auto pan = bodyTextView_->panGestureRecognizer())
        pan->requireGestureRecognizerToFail(table_->panGestureRecognizer());
    const auto font = socialFont(TSIsPhoneIdiom() ? 16 : 20, 1);
    bodyTextView_->setFont(font);
    bodyTextView_->setPlaceholderText(TSLocString(QStringLiteral("EMAIL_BODY_TEXT_PLACEHOLDER")));
    bodyTextView_->setPlaceholderTextFont(font);
    bodyTextView_->setPlaceholderBackgroundColor(platform::Color::clear());
    bodyTextView_->setPlaceholderTextInset(platform::Point(5, 8));
    bodyTextView_->setTintColor(TSColorPalette::tessaryLinkColor());
    contentSizeToken_ = bodyTextView_->addObserver(
        QStringLiteral("contentSize"), [this](const platform::KeyValueChange&) { bodyContentSizeChanged(); },
        platform::Observable::New);
}

void TSComposeViewController::viewWillAppear(bool animated)
{
    TSCustomNavViewController::viewWillAppear(animated);
    updateSendButton();
}

void TSComposeViewController::viewDidAppear(bool animated)
{
    TSCustomNavViewController::viewDidAppear(animated);
    updateTypeaheadsFromSource();
}

void TSComposeViewController::viewDidLayoutSubviews()
{
    TSCustomNavViewController::viewDidLayoutSubviews();
    updateMentionSectionPickerViewControllerFrame();
}

void TSComposeViewController::setDoneButtonEnabled(bool enabled)
{
    if (const auto done = navigationItem()->rightBarButtonItem())
        done->setEnabled(enabled);
}

// False when there is no right button. The cast is there because the navigation item is reached
// through a non-const call.
bool TSComposeViewController::isDoneButtonEnabled() const
{
    const auto done = const_cast<TSComposeViewController*>(this)->navigationItem()->rightBarButtonItem();
    return done && done->isEnabled();
}

// --- The table ------------------------------------------------------------------------------------------

std::int32_t TSComposeViewController::sectionTypeForIndexPath(const platform::IndexPath& indexPath) const
{
    const auto types = visibleTypes();
    // A negative section turns into a huge unsigned number, so it fails the range check like an
    // index past the end. Both give -1, which gets height 0 and matches no row type in the
    // switches below.
    const auto section = std::size_t(indexPath.section());
    return section < types.size() ? types[section] : -1;
}

std::int32_t TSComposeViewController::numberOfSectionsInTableView(platform::TableView&)
{
    return std::int32_t(visibleTypes().size());
}

std::int32_t TSComposeViewController::numberOfRowsInSection(platform::TableView&, std::int32_t)
{
    // One row per section, so a section's index is the position of its type in visibleTypes and
    // the row is 0 throughout.
    return 1;
}

// The body fills a minimum height and grows with its text beyond that. On a tablet with a From
// field 44 high the minimum is 250 - 44 = 206: content of 120 gives 206, content of 300 gives 301.
// Before the text view exists the minimum applies.
float TSComposeViewController::bodyRowHeight()
{
    const bool phone = TSIsPhoneIdiom();
    float minimum = phone ? 95 : 250;
    if (!phone && shouldShowFromField() && fromField_)
        minimum -= fromField_->desiredHeight();
    const float content = bodyTextView_ ? bodyTextView_->contentSize().height + 1 : 0;
    return std::max(minimum, content);
}

std::optional<float> TSComposeViewController::heightForRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath)
{
    // Every height query also puts the body back at its top: the row grows instead of scrolling.
    if (bodyTextView_)
        bodyTextView_->setContentOffset(platform::Point(0, 0), false);
    switch (sectionTypeForIndexPath(indexPath)) {
    case RowTo:
        return pillContainerView_ ? pillContainerView_->desiredHeight() : 0;
    case RowFrom:
        return fromField_ ? fromField_->desiredHeight() : 0;
    case RowSpacer:
        return kSpacerHeight;
    case RowBody:
        return bodyRowHeight();
    case RowPreview:
        return TSIsPhoneIdiom() ? 120.0f : 202.0f;
    default:
        return 0;
    }
}

std::shared_ptr<platform::TableViewCell> TSComposeViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    const std::int32_t type = sectionTypeForIndexPath(indexPath);
    // The type number is the reuse identifier, so a recycled cell has the class its row needs.
    // Sharing an identifier between the preview and the other rows would break the casts below.
    const QString identifier = QString::number(type);
    auto cell = tableView.dequeueReusableCellWithIdentifier(identifier);
    if (!cell) {
        if (type == RowPreview)
            cell = std::make_shared<TSContentPreviewTableViewCell>(
                platform::TableViewCellStyle::Default, identifier);
        else
            cell = std::make_shared<TSComposeHairlineCell>(identifier);
        cell->contentView()->setBackgroundColor(platform::Color::white(1));
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    }
    // Null for the preview cell, whose branch does not use it. The branches that do use it get a
    // TSComposeHairlineCell from the creation code above.
    auto* hairline = dynamic_cast<TSComposeHairlineCell*>(cell.get());
    // The cell may not have its final size yet. The fields are placed by these bounds and then
    // follow the cell through their flexible width and height.
    const Rect bounds = cell->bounds();
    switch (type) {
    case RowTo:
        hairline->setShowBottomLine(true);
        // With a From row below, the line starts at the field's left margin; otherwise it spans
        // the full width.
        hairline->setLineLeftInset(shouldShowFromField() ? TSPillContainerView::kLeftMargin : 0);
        pillContainerView_->setAutoresizingMask(
            platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
        cell->addSubview(pillContainerView_);
        pillContainerView_->setFrame(bounds);
        break;
    case RowFrom:
        hairline->setShowBottomLine(true);
        fromField_->setAutoresizingMask(
            platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
        cell->addSubview(fromField_);
        fromField_->setFrame(bounds);
        break;
    case RowSpacer:
        hairline->setShowBottomLine(true);
        // Undoes the white given to new cells, so the table's own background shows through the
        // gap.
        cell->setBackgroundColor(platform::Color::clear());
        cell->contentView()->setBackgroundColor(platform::Color::clear());
        break;
    case RowBody:
        hairline->setShowBottomLine(false);
        bodyTextView_->setAutoresizingMask(
            platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
        cell->addSubview(bodyTextView_);
        // A body cell of 320 by 95 leaves the text view 300 by 85.
        bodyTextView_->setFrame(bounds.insetBy(10, 5));
        break;
    case RowPreview:
        if (auto* preview = dynamic_cast<TSContentPreviewTableViewCell*>(cell.get())) {
            preview->setItem(item_);
            preview->setInsets(platform::EdgeInsets(15, 15, 15, 15));
            preview->setEnabled(false);
            preview->setShowFullBleedThumbnail(true);
            preview->setShouldRoundCorners(false);
            preview->setShowBottomDividerLine(true);
        }
        break;
    default:
        break;
    }
    return cell;
}

void TSComposeViewController::didSelectRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath)
{
    if (sectionTypeForIndexPath(indexPath) == RowFrom)
        placeholderFromFieldTapped();
}

// --- The To field ---------------------------------------------------------------------------------------

bool TSComposeViewController::defaultListHasSections() const
{
    const auto& list = picker_ ? picker_->sectionGroupListToShowWhenEmpty() : nullptr;
    return list && !list->allSections().empty();
}

// Text that is not blank shows the picker. With blank text it shows just when there are no pills
// yet and the default list has sections to offer, so "  " counts as empty and one pill is enough
// to keep the default list away.
bool TSComposeViewController::pickerShouldBeVisibleForTrimmedText(const QString& trimmed) const
{
    return !trimmed.isEmpty()
        || (pillContainerView_ && pillContainerView_->pillViews().empty() && defaultListHasSections());
}

// The result tells the field whether to take the new text. Any newline in it, pasted ones
// included, goes down the Return path and is refused.
bool TSComposeViewController::pillContainerViewShouldUpdateWithText(
    TSPillContainerView& view, const QString& text)
{
    const QString trimmed = text.trimmed();
    if (!text.contains(QLatin1Char('\n'))) {
        picker_->didUpdateWithText(text);
        if (pickerShouldBeVisibleForTrimmedText(trimmed))
            showMentionSectionPickerViewControllerAnimated(false);
        else
            hideMentionSectionPickerViewControllerAnimated(false);
        return true;
    }
    // Return: the first row is picked, or the keyboard moves on to the body. No newline stays.
    const bool picked = !trimmed.isEmpty() && picker_->pickFirstSectionAndFinish();
    if (!picked) {
        view.resignFirstResponder();
        bodyTextView_->becomeFirstResponder();
    }
    picker_->didUpdateWithText(QString());
    hideMentionSectionPickerViewControllerAnimated(false);
    return false;
}

void TSComposeViewController::pillContainerViewWillBeginEditing(TSPillContainerView& view)
{
    // The frame is brought up to date before the picker can appear, so it fades in at the right
    // place.
    updateMentionSectionPickerViewControllerFrame();
    if (defaultListHasSections() && view.pillViews().empty())
        showMentionSectionPickerViewControllerAnimated(true);
    updateSendButton();
}

void TSComposeViewController::pillContainerViewWillEndEditing(TSPillContainerView&)
{
    hideMentionSectionPickerViewControllerAnimated(false);
}

void TSComposeViewController::pillContainerViewContactsDidChange(TSPillContainerView& view)
{
    // Sections that already have a pill are taken out of the picker's offers; removing a pill
    // passes the shorter list and brings its section back.
    picker_->setSectionsToHide(view.sections());
    updateSendButton();
}

// Adds a section once: the same object, or another one that isEqual accepts, is ignored. A null
// section, or a call before the To field exists, does nothing.
void TSComposeViewController::addPillForSection(const SectionPtr& section)
{
    if (!section || !pillContainerView_)
        return;
    for (const auto& present : pillContainerView_->sections())
        if (present == section || (present && present->isEqual(*section)))
            return;
    pillContainerView_->addPillWithSection(section);
}

void TSComposeViewController::mentionSectionPickerDidFinishWithSection(
    TSMentionSectionPickerViewController& picker, const SectionPtr& section)
{
    addPillForSection(section);
    picker.didUpdateWithText(QString());
    hideMentionSectionPickerViewControllerAnimated(false);
}

// --- The picker -----------------------------------------------------------------------------------------

bool TSComposeViewController::isMentionPickerShown() const
{
    // Checking isViewLoaded first keeps this query from loading the picker's view just to read its
    // alpha.
    return picker_ && picker_->isViewLoaded() && picker_->view()->alpha() == 1;
}

void TSComposeViewController::setPickerAlpha(float alpha, bool animated)
{
    const auto pickerView = picker_->view();
    if (!animated) {
        pickerView->setAlpha(alpha);
        return;
    }
    // Starting from the current state lets a fade that is reversed halfway continue from what is
    // on screen instead of jumping. The block holds the view itself, so it does not depend on this
    // controller.
    platform::View::animate(kPickerAnimationDuration, 0, platform::ViewAnimationOptionBeginFromCurrentState,
        [pickerView, alpha] { pickerView->setAlpha(alpha); });
}

void TSComposeViewController::showMentionSectionPickerViewControllerAnimated(bool animated)
{
    // Acts when the picker is fully hidden, as its counterpart below acts when it is fully shown,
    // so repeated calls while typing start no new fade. Both rely on the alpha being set to
    // exactly 0 or 1.
    if (picker_ && picker_->view()->alpha() == 0)
        setPickerAlpha(1, animated);
}

void TSComposeViewController::hideMentionSectionPickerViewControllerAnimated(bool animated)
{
    if (picker_ && picker_->view()->alpha() == 1)
        setPickerAlpha(0, animated);
}

void TSComposeViewController::updateMentionSectionPickerViewControllerFrame()
{
    if (!table_ || !picker_)
        return;
    const auto toCell = table_->cellForRowAtIndexPath(platform::IndexPath::forRow(0, 0));
    // The table gives no cell for a row that is off screen; the picker then keeps the frame it
    // had.
    if (!toCell)
        return;
    const auto& content = contentView();
    // Converting from the table takes its scroll offset into account. For a To row 44 high at the
    // top of content 600 high, at scale 2, the height drops to 43.5, so the picker starts at y
    // 43.5 and is 556.5 high.
    Rect row = content->convertRectFromView(toCell->frame(), table_.get());
    row.size.height -= composeHairline();
    picker_->view()->setFrame(Rect(content->frame().origin.x, row.maxY(), content->bounds().size.width,
        std::max(0.0f, content->bounds().size.height - row.size.height)));
}

// --- Growth ---------------------------------------------------------------------------------------------

void TSComposeViewController::toFieldDesiredHeightChanged()
{
    // The cell sizes the field to its row, so equal heights mean the row already fits and no
    // update is needed.
    if (!table_ || !pillContainerView_
        || pillContainerView_->desiredHeight() == pillContainerView_->frame().size.height)
        return;
    // An empty update makes the table ask for row heights again without reloading cells, so the
    // field being typed in keeps the keyboard.
    table_->beginUpdates();
    table_->endUpdates();
    // Comes after the table update, because the picker's frame is read from the To cell's frame.
    platform::View::animate(kPickerAnimationDuration, 0, platform::ViewAnimationOptionBeginFromCurrentState,
        [this] { updateMentionSectionPickerViewControllerFrame(); });
}

void TSComposeViewController::bodyContentSizeChanged()
{
    // A burst of changes costs one update, on the next turn of the loop.
    const std::uint64_t generation = ++bodyUpdateGeneration_;
    bodyUpdatePending_ = true;
    platform::RunLoop::main().post([weak = weakFrom(this), generation] {
        const auto self = weak.lock();
        if (self && self->bodyUpdatePending_ && generation == self->bodyUpdateGeneration_)
            self->updateBodyTextHeight();
    });
}

void TSComposeViewController::updateBodyTextHeight()
{
    // Cleared first, so a block still queued finds nothing pending if this method was called
    // directly in the meantime.
    bodyUpdatePending_ = false;
    if (!table_ || !bodyTextView_)
        return;
    table_->beginUpdates();
    table_->endUpdates();
    // The caret stays in view while the person writes at the end of the body (and only then: a note
    // set before the screen shows does not scroll the To field away).
    const platform::Range selection = bodyTextView_->selectedRange();
    // The end of the selection is compared with the text length: in a text of 10 characters, a
    // caret at 10 or a selection from 4 of length 6 scrolls, while a caret at 7 leaves the table
    // where it is.
    if (bodyTextView_->isFirstResponder()
        && selection.location + selection.length == bodyTextView_->text().size()) {
        const auto types = visibleTypes();
        const auto body = std::find(types.begin(), types.end(), RowBody);
        // The body's section comes from its place in the current list, 2 in the base one, so a
        // list with other rows before it still scrolls to the right section.
        if (body != types.end())
            table_->scrollToRowAtIndexPath(platform::IndexPath::forRow(0, std::int32_t(body - types.begin())),
                platform::TableViewScrollPosition::Bottom, true);
    }
}
