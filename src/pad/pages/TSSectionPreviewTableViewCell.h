#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

namespace platform {
class ActivityIndicatorView;
class Font;
} // namespace platform
class TSLabel;

// A story row of the section preview's table: the story's title in up to three lines, or a spinner
// and "fetching" while more of the section loads. Subclasses change the text style.
class TSSectionPreviewTableViewCell : public platform::TableViewCell {
public:
    static constexpr float kContentLeftInset = 4;

    explicit TSSectionPreviewTableViewCell(const QString& reuseIdentifier = QString());
    ~TSSectionPreviewTableViewCell() override;

    // The text style of the rows of this class.
    virtual std::shared_ptr<const platform::Font> contentTitleFont() const;
    virtual std::uint32_t contentTitleMaxLines() const { return 3; }
    virtual float verticalPadding() const { return 10; }
    virtual platform::Color contentTitleTextColor() const;
    virtual float contentTitleKern() const { return 0; }
    // The row height for a text at a table width.
    float cellHeightWithText(const QString& text, float width) const;

    const QString& contentTitle() const { return contentTitle_; }
    void setContentTitle(const QString& title);
    bool isLoadingCell() const { return loadingCell_; }
    void setLoadingCell(bool loading);

    const std::shared_ptr<TSLabel>& contentTitleLabel() const { return contentTitleLabel_; }
    const std::shared_ptr<platform::ActivityIndicatorView>& spinny() const { return spinny_; }

    void layoutSubviews() override;

private:
    QString contentTitle_;
    bool loadingCell_ = false;
    std::shared_ptr<TSLabel> contentTitleLabel_;
    std::shared_ptr<platform::ActivityIndicatorView> spinny_;
};

// The row that stands for the stories a franchise has beyond those listed.
class TSSectionPreviewTruncationTableViewCell : public TSSectionPreviewTableViewCell {
public:
    using TSSectionPreviewTableViewCell::TSSectionPreviewTableViewCell;
    std::shared_ptr<const platform::Font> contentTitleFont() const override;
    std::uint32_t contentTitleMaxLines() const override { return 1; }
    platform::Color contentTitleTextColor() const override;
    float contentTitleKern() const override { return 1; }
};
