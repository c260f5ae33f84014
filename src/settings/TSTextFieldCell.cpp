/*
 * Builds a settings row around an editable text field and turns the field's events into calls on
 * the row's delegate. Edits arrive as a control action, while beginning, ending, Return and the
 * length check arrive through the field's own delegate interface, which the cell implements. A
 * static helper moves editing from one visible text row to the next.
 */
#include "settings/TSTextFieldCell.h"

#include "settings/TSSettingsCellDelegate.h"

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

#include <algorithm>

namespace {

constexpr platform::ControlAction kTextFieldCellEdited { "textFieldCellEdited:" };
const platform::Color kTextFieldCellTextColor = platform::Color::rgb(0.216f, 0.325f, 0.522f);

} // namespace

TSTextFieldCell::TSTextFieldCell(platform::TableViewCellStyle style, const QString& reuseIdentifier)
    : TSSettingsTableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    handle(kTextFieldCellEdited, [this](platform::Control*) {
        if (const auto d = delegate())
            d->textFieldValueChanged(*this);
    });
}

TSTextFieldCell::~TSTextFieldCell()
{
    // The field is shared and may outlive the cell, so it must stop naming the cell as its
    // delegate.
    if (field_)
        field_->setDelegate(nullptr);
}

const std::shared_ptr<platform::TextField>& TSTextFieldCell::textField()
{
    // Making the field registers the cell as both delegate and action target, which takes a shared
    // owner and so cannot happen in the constructor.
    if (!field_) {
        field_ = platform::TextField::create();
        field_->setFont(customValueFont());
        field_->setTextColor(kTextFieldCellTextColor);
        field_->setClearButtonMode(platform::TextFieldViewMode::WhileEditing);
        field_->setDelegate(std::static_pointer_cast<platform::TextFieldDelegate>(sharedFrom(this)));
        field_->addTarget(sharedFrom(this), kTextFieldCellEdited, platform::ControlEventEditingChanged);
        contentView()->addSubview(field_);
    }
    return field_;
}

void TSTextFieldCell::setTextFieldLeftMargin(float margin)
{
    textFieldLeftMargin_ = margin;
    setNeedsLayout();
}

void TSTextFieldCell::layoutSubviews()
{
    TSSettingsTableViewCell::layoutSubviews();
    const auto& field = textField();
    field->setFont(customValueFont());
    field->sizeToFit();
    const auto& title = textLabel();
    // Without a title the field starts 10 past the margin.
    float x = textFieldLeftMargin_ + 10;
    if (!title->isHidden()) {
        title->sizeToFit();
        platform::Rect titleFrame = title->frame();
        titleFrame.origin.y = centredY(titleFrame.height());
        title->setFrame(titleFrame);
        // The margin is a minimum here: a title ending at 90 puts the field at 106 with a margin
        // of 0, but at 120 with a margin of 120.
        x = std::max(textFieldLeftMargin_, title->frame().maxX() + 16);
    }
    // Keeps the fitted height and takes the rest of the width up to 10 from the right edge; a
    // title that leaves no room gives width 0, not a negative one.
    const float height = field->frame().height();
    field->setFrame(platform::Rect(
        x, centredY(height), std::max(0.0f, contentView()->bounds().width() - 10 - x), height));
    field->setBackgroundColor(cellColor());
}

void TSTextFieldCell::textFieldDidBeginEditing(platform::TextField&)
{
    if (const auto d = delegate())
        d->textFieldCellDidBeginEditing(*this);
}

void TSTextFieldCell::textFieldDidEndEditing(platform::TextField&)
{
    if (const auto d = delegate())
        d->textFieldCellDidEndEditing(*this, false);
}

bool TSTextFieldCell::shouldChangeCharactersInRange(
    platform::TextField& field, platform::Range range, const QString& replacement)
{
    // The length the text would have after the edit, in UTF-16 units. With a maximum of 10 and 9
    // units present, replacing 2 by 3 gives 10 and is accepted, replacing 2 by 4 gives 11 and is
    // refused.
    const std::uint64_t length = std::uint64_t(field.text().size()) - std::uint64_t(range.length)
        + std::uint64_t(replacement.size());
    return length <= maximumLength_;
}

bool TSTextFieldCell::textFieldShouldReturn(platform::TextField&)
{
    // Reports true at the key press itself. If the field then stops editing,
    // textFieldDidEndEditing reports again with false, so a delegate must cope with both calls.
    if (const auto d = delegate())
        d->textFieldCellDidEndEditing(*this, true);
    return true;
}

void TSTextFieldCell::startEditingNextTextFieldCellAfter(platform::TableView& table, TSTextFieldCell& cell)
{
    const auto cells = table.visibleCells();
    bool found = false;
    for (const auto& visible : cells) {
        if (visible.get() == &cell) {
            found = true;
            continue;
        }
        if (!found)
            continue;
        // Rows of other kinds between two text rows are passed over.
        if (auto next = std::dynamic_pointer_cast<TSTextFieldCell>(visible)) {
            next->textField()->becomeFirstResponder();
            table.scrollToRowAtIndexPath(
                table.indexPathForCell(next.get()), platform::TableViewScrollPosition::Middle, true);
            return;
        }
    }
    // Also reached when the cell is not among the visible ones, since nothing after it can then be
    // found.
    cell.textField()->resignFirstResponder();
}
