#pragma once

#include "accounts/TSTessaryAccountTableViewCell.h"

namespace platform {
class TextField;
}

// A form line with a one-line input. The field is made on first use; the cell follows its edits to
// hide the name label under it once it holds text (where the form asks for that). The form sets the
// field's delegate and adds its own targets. Main thread.
class TSTessaryAccountTextFieldCell : public TSTessaryAccountTableViewCell {
public:
    static std::shared_ptr<TSTessaryAccountTextFieldCell> create();
    explicit TSTessaryAccountTextFieldCell(
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        const QString& reuseIdentifier = QString());
    QString className() const override { return QStringLiteral("TSTessaryAccountTextFieldCell"); }

    const std::shared_ptr<platform::TextField>& textField();
    void textFieldTextChanged();
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::TextField> textField_;
};
