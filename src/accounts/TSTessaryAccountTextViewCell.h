#pragma once

#include "accounts/TSTessaryAccountTableViewCell.h"

namespace platform {
class TextView;
}

// A form line with an input that grows a line at a time (the profile's bio): the row is as tall as
// the text needs, and the rule follows the text's last line. The form is the text view's delegate.
// Main thread.
class TSTessaryAccountTextViewCell : public TSTessaryAccountTableViewCell {
public:
    static std::shared_ptr<TSTessaryAccountTextViewCell> create();
    explicit TSTessaryAccountTextViewCell(
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        const QString& reuseIdentifier = QString());
    QString className() const override { return QStringLiteral("TSTessaryAccountTextViewCell"); }

    // The text view's own insets, taken off its frame so that its text lines up with the other rows.
    static constexpr float kTextViewHorizontalInsetAdjustment = 5;
    static constexpr float kTextViewVerticalInsetAdjustment = 8;

    const std::shared_ptr<platform::TextView>& textView();
    bool hasTextView() const { return textView_ != nullptr; }

    float textViewFrameOriginX() const;
    float textViewWidthForBoundsWidth(float width) const;
    float textViewHeightInWidth(float width) const;
    float textViewWidth() const;
    float textViewHeight() const;
    float preferredHeightInWidth(float width) const;
    float preferredHeight() const override;

    void layoutSubviews() override;

protected:
    float separatorViewOriginY() const override;

private:
    std::shared_ptr<platform::TextView> textView_;
};
