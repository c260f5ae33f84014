#pragma once

#include "platform/ui/TableViewCell.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

namespace platform {
class Font;
}
class TSLabel;

// One line of the own-account forms: the field's name at the left (or under the input, hidden once
// the input holds text, where the form asks for that), a thin rule under the input coloured by the
// field's state, and an advisory line under the rule saying what is wrong or expected. The row's
// height keeps room for the advisory whether or not one shows, so rows never jump. Subclasses put
// the input in. Main thread.
class TSTessaryAccountTableViewCell : public platform::TableViewCell {
public:
    // The advisory's look: none, grey, yellow, red.
    enum AdvisoryType : std::uint32_t {
        AdvisoryNone = 0,
        AdvisoryGray = 1,
        AdvisoryYellow = 2,
        AdvisoryRed = 3
    };

    explicit TSTessaryAccountTableViewCell(
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        const QString& reuseIdentifier = QString());
    QString className() const override { return QStringLiteral("TSTessaryAccountTableViewCell"); }

    static float mainFontSize();
    static std::shared_ptr<const platform::Font> placeholderLabelFont();
    static std::shared_ptr<const platform::Font> textInputFont();
    static std::shared_ptr<const platform::Font> advisoryLabelFont();
    static constexpr float kTextToRuleVerticalPadding = 4;
    static constexpr float kMinimumPlaceholderToTextFieldPadding = 16;
    static float separatorHeight();

    float horizontalMargin() const { return horizontalMargin_; }
    void setHorizontalMargin(float margin) { horizontalMargin_ = margin; }
    float topMargin() const { return topMargin_; }
    void setTopMargin(float margin) { topMargin_ = margin; }
    const QString& placeholderText() const { return placeholderText_; }
    void setPlaceholderText(const QString& text) { placeholderText_ = text; }
    bool placeholderHidesWhenEditing() const { return placeholderHidesWhenEditing_; }
    void setPlaceholderHidesWhenEditing(bool hides) { placeholderHidesWhenEditing_ = hides; }
    // Where an input may start beside a fixed name label.
    float minimumTextInputOffset() const;
    float textInputOffset() const { return textInputOffset_; }
    void setTextInputOffset(float offset) { textInputOffset_ = offset; }
    // The x at which the input starts.
    float inputOriginX() const;

    const QString& advisoryText() const { return advisoryText_; }
    void setAdvisoryText(const QString& text);
    std::uint32_t advisoryType() const { return advisoryType_; }
    void setAdvisoryType(std::uint32_t type);
    void setAdvisory(std::uint32_t type, const QString& text);
    void setAdvisoryLabelAlignment(std::int32_t alignment) { advisoryLabelAlignment_ = alignment; }
    float advisoryTopMargin() const { return advisoryTopMargin_; }
    platform::Color advisoryColor() const;
    bool shouldShowAdvisoryLabel() const;

    virtual float preferredHeight() const;

    const std::shared_ptr<TSLabel>& placeholderLabel() const { return placeholderLabel_; }
    const std::shared_ptr<TSLabel>& advisoryLabel() const { return advisoryLabel_; }
    const std::shared_ptr<platform::View>& separatorView() const { return separatorView_; }

    void layoutSubviews() override;

protected:
    // Where the rule goes: under the name label by default.
    virtual float separatorViewOriginY() const;

private:
    float horizontalMargin_ = 0;
    float topMargin_ = 10;
    QString placeholderText_;
    bool placeholderHidesWhenEditing_ = false;
    float textInputOffset_ = 0;
    QString advisoryText_;
    std::uint32_t advisoryType_ = AdvisoryNone;
    std::int32_t advisoryLabelAlignment_ = 0;
    float advisoryTopMargin_ = 2;
    std::shared_ptr<TSLabel> placeholderLabel_;
    std::shared_ptr<TSLabel> advisoryLabel_;
    std::shared_ptr<platform::View> separatorView_;
};
