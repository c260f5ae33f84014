#include "accounts/TSTessaryAccountTextFieldCell.h"

#include "foundation/TSColorPalette.h"
#include "layout/text/TSLabel.h"

#include "platform/ui/TextField.h"

#include <algorithm>

namespace {

constexpr platform::ControlAction kAccountTextFieldCellChanged { "textFieldTextChanged:" };

} // namespace

std::shared_ptr<TSTessaryAccountTextFieldCell> TSTessaryAccountTextFieldCell::create()
{
    return std::make_shared<TSTessaryAccountTextFieldCell>();
}

TSTessaryAccountTextFieldCell::TSTessaryAccountTextFieldCell(
    platform::TableViewCellStyle style, const QString& reuseIdentifier)
    : TSTessaryAccountTableViewCell(style, reuseIdentifier)
{
    handle(kAccountTextFieldCellChanged, [this](platform::Control*) { textFieldTextChanged(); });
}

const std::shared_ptr<platform::TextField>& TSTessaryAccountTextFieldCell::textField()
{
    if (!textField_) {
        textField_ = platform::TextField::create();
        textField_->setTextColor(TSColorPalette::textColor());
        textField_->setFont(textInputFont());
        textField_->setClearButtonMode(platform::TextFieldViewMode::WhileEditing);
        textField_->addTarget(
            sharedFrom(this), kAccountTextFieldCellChanged, platform::ControlEventEditingChanged);
        contentView()->addSubview(textField_);
    }
    return textField_;
}

void TSTessaryAccountTextFieldCell::textFieldTextChanged()
{
    if (const auto& label = placeholderLabel())
        label->setHidden(placeholderHidesWhenEditing() && !textField()->text().isEmpty());
}

void TSTessaryAccountTextFieldCell::layoutSubviews()
{
    TSTessaryAccountTableViewCell::layoutSubviews();
    const auto& field = textField();
    field->setBackgroundColor(backgroundColor());
    field->sizeToFit();
    const float x = inputOriginX();
    const float width = std::max(0.0f, contentView()->bounds().size.width - horizontalMargin() - x);
    const float height = field->frame().size.height;
    const float bottom = placeholderLabel() ? placeholderLabel()->frame().maxY() : topMargin() + height;
    field->setFrame(platform::Rect(x, bottom - height, width, height));
    textFieldTextChanged();
}
