#pragma once

#include "platform/ui/TableViewCell.h"
#include "social/TSMagazineRows.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

namespace platform {
class Control;
class Label;
} // namespace platform
class TSLabel;
class TSMagazineTableViewCell;
class TSMagazineThumbnailButton;
class TSSection;

// What a row of magazine covers tells its owner: a cover was tapped.
class TSMagazineTableViewCellDelegate {
public:
    virtual ~TSMagazineTableViewCellDelegate() = default;
    virtual void magazineTableViewCellMagazineButtonTapped(
        TSMagazineTableViewCell& cell, TSMagazineThumbnailButton& button)
        = 0;
};

// A row of magazine covers under an optional title and divider, with an optional subtitle that may
// be a link: the magazines an item was flipped into, who flipped it. As many covers as fit in the
// row, the first always. Main thread.
class TSMagazineTableViewCell : public platform::TableViewCell, public TSMagazinesRow {
public:
    TSMagazineTableViewCell(platform::TableViewCellStyle style, const QString& reuseIdentifier);
    QString className() const override { return QStringLiteral("TSMagazineTableViewCell"); }

    void setDelegate(std::weak_ptr<TSMagazineTableViewCellDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    const std::vector<std::shared_ptr<TSSection>>& magazines() const { return magazines_; }
    void setMagazines(std::vector<std::shared_ptr<TSSection>> magazines);
    void setTitle(const QString& title) { title_ = title; }
    void setSubtitle(const QString& subtitle) { subtitle_ = subtitle; }
    void setSubtitleURLString(const QString& url) { subtitleURLString_ = url; }
    void setInsets(const platform::EdgeInsets& insets) { insets_ = insets; }
    void setShowDividerLine(bool show) { showDividerLine_ = show; }

    platform::Rect contentFrame() const;
    bool shouldShowTitle() const { return !title_.isEmpty(); }
    bool shouldShowDividerLine() const { return shouldShowTitle() && showDividerLine_; }
    bool shouldShowMagazines() const { return !magazines_.empty(); }
    bool shouldShowSubtitle() const { return !subtitle_.isEmpty(); }
    const std::vector<std::shared_ptr<TSMagazineThumbnailButton>>& magazineViews() const
    {
        return magazineViews_;
    }
    const std::shared_ptr<TSLabel>& subtitleLabel() const { return subtitleLabel_; }

    void magazineButtonTapped(platform::Control* sender);

    // As a row of the social lists: its magazines and texts, no divider; a tapped cover goes to the
    // list as well as to the delegate.
    void showMagazines(const std::vector<std::shared_ptr<TSSectionLink>>& magazines, const QString& title,
        const QString& subtitle, const QString& subtitleURLString,
        const platform::EdgeInsets& insets) override;
    void setMagazineTapped(Tapped tapped) override { tapped_ = std::move(tapped); }
    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;

private:
    std::weak_ptr<TSMagazineTableViewCellDelegate> delegate_;
    Tapped tapped_;
    std::vector<std::shared_ptr<TSSection>> magazines_;
    QString title_;
    QString subtitle_;
    QString subtitleURLString_;
    platform::EdgeInsets insets_;
    bool showDividerLine_ = false;
    std::shared_ptr<platform::Label> titleLabel_;
    std::vector<std::shared_ptr<TSMagazineThumbnailButton>> magazineViews_;
    std::shared_ptr<platform::View> dividerLineView_;
    std::shared_ptr<TSLabel> subtitleLabel_;
};
