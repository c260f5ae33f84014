#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

class TSAttributedText;
class TSLabel;

// A row that shows one piece of formatted text within fixed margins (the explanations and read-only
// values of the account forms); it answers the height the text needs at a width, which the owning
// table gives the row. Main thread.
class TSAttributedLabelTableViewCell : public platform::TableViewCell {
public:
    static std::shared_ptr<TSAttributedLabelTableViewCell> create();
    explicit TSAttributedLabelTableViewCell(
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        const QString& reuseIdentifier = QString());
    QString className() const override { return QStringLiteral("TSAttributedLabelTableViewCell"); }

    const std::shared_ptr<TSAttributedText>& attributedString() const { return attributedString_; }
    void setAttributedString(std::shared_ptr<TSAttributedText> string)
    {
        attributedString_ = std::move(string);
    }
    float horizontalMargin() const { return horizontalMargin_; }
    void setHorizontalMargin(float margin) { horizontalMargin_ = margin; }
    float verticalMargin() const { return verticalMargin_; }
    void setVerticalMargin(float margin) { verticalMargin_ = margin; }
    const std::shared_ptr<TSLabel>& attributedLabel() const { return attributedLabel_; }

    float cellHeightInWidth(float width) const;
    static float cellHeightWithAttributedString(
        const TSAttributedText* string, float horizontalMargin, float verticalMargin, float width);

    void layoutSubviews() override;

private:
    std::shared_ptr<TSAttributedText> attributedString_;
    float horizontalMargin_ = 0;
    float verticalMargin_ = 0;
    std::shared_ptr<TSLabel> attributedLabel_;
};
