/*
 * Combines a settings row and a text view delegate in one object, so the editing callbacks arrive
 * as overrides on the cell itself. The cell shares ownership of its text view and placeholder
 * label, but refers to its own delegate weakly and has to look it up again for each use.
 */
#pragma once

#include "platform/ui/TextViewDelegate.h"
#include "settings/TSSettingsTableViewCell.h"

#include <limits>

namespace platform {
class Label;
class TextView;
} // namespace platform
class TSSettingsCellDelegate;

// A settings row with a multi-line text view after its title and a placeholder shown while the
// text is empty; it tells the delegate when editing begins, changes and ends.
class TSTextViewCell : public TSSettingsTableViewCell, public platform::TextViewDelegate {
public:
    explicit TSTextViewCell(platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        const QString& reuseIdentifier = QString());
    ~TSTextViewCell() override;

    const std::shared_ptr<platform::TextView>& textView();
    const std::shared_ptr<platform::Label>& placeholderTextLabel();
    float textViewLeftMargin() const { return textViewLeftMargin_; }
    void setTextViewLeftMargin(float margin);
    std::uint32_t maximumLength() const { return maximumLength_; }
    // Stores the limit and nothing more; text already in the view is not shortened by this call.
    void setMaximumLength(std::uint32_t length) { maximumLength_ = length; }
    const QString& placeholderText() const { return placeholderText_; }
    void setPlaceholderText(const QString& text);
    // Null when no delegate was set or when it has since been destroyed, so test the result before
    // using it.
    std::shared_ptr<TSSettingsCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSSettingsCellDelegate> delegate) { delegate_ = std::move(delegate); }

    void layoutSubviews() override;

    void textViewDidBeginEditing(platform::TextView& view) override;
    void textViewDidEndEditing(platform::TextView& view) override;
    void textViewDidChange(platform::TextView& view) override;
    bool shouldChangeTextInRange(
        platform::TextView& view, platform::Range range, const QString& replacement) override;

private:
    void updatePlaceholder();

    std::shared_ptr<platform::TextView> textView_;
    std::shared_ptr<platform::Label> placeholder_;
    // Weak, so that a delegate which owns this cell does not form an ownership cycle with it.
    std::weak_ptr<TSSettingsCellDelegate> delegate_;
    QString placeholderText_;
    float textViewLeftMargin_ = 0;
    // The largest 32-bit value means no practical limit. Adding 1 to it in 32 bits wraps to 0, so
    // compare lengths without adding to it.
    std::uint32_t maximumLength_ = std::numeric_limits<std::uint32_t>::max();
};
