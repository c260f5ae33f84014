/*
 * Declares a table row that keeps its magazines, texts and insets as state, and the interface that
 * hears about a tapped cover. Views appear only during layout, while the row's height is computed
 * from the state alone, so the content and insets should be set before the row is measured.
 */
#pragma once

#include "platform/ui/TableViewCell.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

class TSButton;
class TSCommentsMagazinesTableViewCell;
class TSImageView;
class TSLabel;
class TSSectionLink;
namespace platform {
class Label;
}

class TSCommentsMagazinesTableViewCellDelegate {
public:
    virtual ~TSCommentsMagazinesTableViewCellDelegate() = default;
    // The magazine reference points into the cell's own list. A delegate that sets new magazines
    // during this call must copy the pointer first.
    virtual void magazineTableViewCellMagazineTapped(
        TSCommentsMagazinesTableViewCell& cell, const std::shared_ptr<TSSectionLink>& magazine)
        = 0;
};

// The magazines an item was flipped into, in its comments: a title, a row of magazine covers to tap,
// and a summary that may be one link. It stands in for the magazines' own row, which lives above this
// layer. Main thread.
class TSCommentsMagazinesTableViewCell : public platform::TableViewCell {
public:
    static constexpr float kThumbnailSize = 44;
    static constexpr float kThumbnailGap = 8;

    explicit TSCommentsMagazinesTableViewCell(
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        const QString& reuseIdentifier = QString());
    ~TSCommentsMagazinesTableViewCell() override;
    QString className() const override { return QStringLiteral("TSCommentsMagazinesTableViewCell"); }

    void setDelegate(std::weak_ptr<TSCommentsMagazinesTableViewCellDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    const std::vector<std::shared_ptr<TSSectionLink>>& magazines() const { return magazines_; }
    void setMagazines(const std::vector<std::shared_ptr<TSSectionLink>>& magazines);
    void setTitle(const QString& title);
    void setSubtitle(const QString& subtitle);
    // An empty string leaves the subtitle as plain text.
    void setSubtitleURLString(const QString& url);
    platform::EdgeInsets insets() const { return insets_; }
    // Only stores the value: unlike the text setters, it requests no layout.
    void setInsets(const platform::EdgeInsets& insets) { insets_ = insets; }
    // Empty until the first layout after the magazines change, and shorter than magazines() when
    // not all covers fit.
    const std::vector<std::shared_ptr<TSButton>>& magazineButtons() const { return buttons_; }
    void magazineButtonTapped(TSButton* button);

    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;

private:
    // Held weakly, so the cell does not keep its delegate alive.
    std::weak_ptr<TSCommentsMagazinesTableViewCellDelegate> delegate_;
    std::vector<std::shared_ptr<TSSectionLink>> magazines_;
    QString title_;
    QString subtitle_;
    QString subtitleURLString_;
    platform::EdgeInsets insets_;
    std::shared_ptr<platform::Label> titleLabel_;
    // Each button has the index of its magazine in magazines_, which taps rely on.
    std::vector<std::shared_ptr<TSButton>> buttons_;
    std::shared_ptr<TSLabel> subtitleLabel_;
};
