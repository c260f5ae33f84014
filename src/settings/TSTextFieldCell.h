#pragma once

#include "platform/ui/TextFieldDelegate.h"
#include "settings/TSSettingsTableViewCell.h"

#include <limits>

namespace platform {
class TableView;
class TextField;
} // namespace platform
class TSSettingsCellDelegate;

// A settings row with a text field after its title. It tells the delegate when editing begins, at
// every edit, and when editing ends (first with didReturn when the Return key ended it), and refuses
// edits that would make the text longer than maximumLength.
class TSTextFieldCell : public TSSettingsTableViewCell, public platform::TextFieldDelegate {
public:
    explicit TSTextFieldCell(platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        const QString& reuseIdentifier = QString());
    ~TSTextFieldCell() override;

    const std::shared_ptr<platform::TextField>& textField();
    float textFieldLeftMargin() const { return textFieldLeftMargin_; }
    void setTextFieldLeftMargin(float margin);
    std::uint32_t maximumLength() const { return maximumLength_; }
    void setMaximumLength(std::uint32_t length) { maximumLength_ = length; }
    std::shared_ptr<TSSettingsCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSSettingsCellDelegate> delegate) { delegate_ = std::move(delegate); }

    void layoutSubviews() override;

    // TextFieldDelegate.
    void textFieldDidBeginEditing(platform::TextField& field) override;
    void textFieldDidEndEditing(platform::TextField& field) override;
    bool shouldChangeCharactersInRange(
        platform::TextField& field, platform::Range range, const QString& replacement) override;
    bool textFieldShouldReturn(platform::TextField& field) override;

    // Moves the editing to the first text row after the cell among the table's visible cells, and
    // scrolls that row to the middle; without one, editing ends in the cell.
    static void startEditingNextTextFieldCellAfter(platform::TableView& table, TSTextFieldCell& cell);

private:
    std::shared_ptr<platform::TextField> field_;
    std::weak_ptr<TSSettingsCellDelegate> delegate_;
    float textFieldLeftMargin_ = 0;
    std::uint32_t maximumLength_ = std::numeric_limits<std::uint32_t>::max();
};
