#pragma once

#include "platform/ui/TableViewCell.h"

#include <QtCore/QString>

#include <memory>

class TSAvatarView;
class TSButton;
class TSCommentTableViewCell;
class TSImageView;
class TSItem;
class TSLabel;
namespace platform {
class ActivityIndicatorView;
class Label;
} // namespace platform

class TSCommentTableViewCellDelegate {
public:
    virtual ~TSCommentTableViewCellDelegate() = default;
    virtual void commentTableViewCellDidTapCommentActionButton(TSCommentTableViewCell& cell, TSButton& button)
        = 0;
};

// One comment (or one status of a conversation) in a table: an optional header with a divider, the
// author's avatar, the name (or "sending" with a spinner while the comment is on its way), the service
// icon and the date, the text with its links, and an action button for comments one may act on. It
// sizes itself for a width, and lays out again only when its size, item or header changed. Main
// thread.
class TSCommentTableViewCell : public platform::TableViewCell {
public:
    static constexpr float kAvatarSize = 36;
    static constexpr float kActionButtonSize = 28;

    explicit TSCommentTableViewCell(
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        const QString& reuseIdentifier = QString());
    ~TSCommentTableViewCell() override;
    QString className() const override { return QStringLiteral("TSCommentTableViewCell"); }

    void setDelegate(std::weak_ptr<TSCommentTableViewCellDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    const std::shared_ptr<TSItem>& item() const { return item_; }
    void setItem(const std::shared_ptr<TSItem>& item);
    const QString& headerTitle() const { return headerTitle_; }
    void setHeaderTitle(const QString& title);
    bool showServiceImageView() const { return showServiceImageView_; }
    void setShowServiceImageView(bool show) { showServiceImageView_ = show; }
    bool showDividerLine() const { return showDividerLine_; }
    void setShowDividerLine(bool show) { showDividerLine_ = show; }
    bool hideCommentActionButton() const { return hideCommentActionButton_; }
    void setHideCommentActionButton(bool hide) { hideCommentActionButton_ = hide; }
    platform::EdgeInsets insets() const { return insets_; }
    void setInsets(const platform::EdgeInsets& insets) { insets_ = insets; }
    platform::Size lastLayoutSize() const { return lastLayoutSize_; }

    bool shouldShowHeader() const { return !headerTitle_.isEmpty(); }
    bool shouldShowDivider() const { return shouldShowHeader() && showDividerLine_; }
    bool shouldShowActionButton() const;
    QString authorNameText() const;
    QString commentText() const;

    // The comment when the view lies in the avatar or the name, else null.
    std::shared_ptr<TSItem> authoredItemToDisplayForTapOnSubview(const platform::View* view) const;
    void commentActionButtonTapped();
    QString accessibilityLabel() const;

    const std::shared_ptr<platform::Label>& headerLabel() const { return headerLabel_; }
    const std::shared_ptr<platform::View>& dividerLineView() const { return dividerLineView_; }
    const std::shared_ptr<TSAvatarView>& authorImageView() const { return authorImageView_; }
    const std::shared_ptr<TSButton>& commentActionButton() const { return commentActionButton_; }
    const std::shared_ptr<platform::ActivityIndicatorView>& spinny() const { return spinny_; }
    const std::shared_ptr<TSImageView>& serviceImageView() const { return serviceImageView_; }
    const std::shared_ptr<platform::Label>& dateLabel() const { return dateLabel_; }
    const std::shared_ptr<platform::Label>& authorNameLabel() const { return authorNameLabel_; }
    const std::shared_ptr<TSLabel>& commentLabel() const { return commentLabel_; }
    const std::shared_ptr<platform::View>& authorSuffixContainerView() const { return suffixContainer_; }

    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;

private:
    void layoutParts();

    std::weak_ptr<TSCommentTableViewCellDelegate> delegate_;
    std::shared_ptr<TSItem> item_;
    QString headerTitle_;
    bool showServiceImageView_ = false;
    bool showDividerLine_ = false;
    bool hideCommentActionButton_ = false;
    platform::EdgeInsets insets_;
    platform::Size lastLayoutSize_;

    std::shared_ptr<platform::Label> headerLabel_;
    std::shared_ptr<platform::View> dividerLineView_;
    std::shared_ptr<TSAvatarView> authorImageView_;
    std::shared_ptr<TSButton> commentActionButton_;
    std::shared_ptr<platform::View> suffixContainer_;
    std::shared_ptr<platform::ActivityIndicatorView> spinny_;
    std::shared_ptr<TSImageView> serviceImageView_;
    std::shared_ptr<platform::Label> dateLabel_;
    std::shared_ptr<platform::Label> authorNameLabel_;
    std::shared_ptr<TSLabel> commentLabel_;
};
