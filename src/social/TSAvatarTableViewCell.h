#pragma once

#include "platform/ui/TableViewCell.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

class TSAvatarView;
class TSItem;
class TSLabel;
namespace platform {
class Label;
}

// A titled strip of small avatars of the people behind a list of items (likers, sharers, people
// mentioned or shared with), with an optional summary line under them that may be one link. It sizes
// itself for a width, and tells which person a tap hit. Main thread.
class TSAvatarTableViewCell : public platform::TableViewCell {
public:
    static constexpr float kAvatarSize = 36;
    static constexpr float kAvatarGap = 6;
    static constexpr std::int32_t kNotFound = 0x7FFFFFFF;

    explicit TSAvatarTableViewCell(platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        const QString& reuseIdentifier = QString());
    ~TSAvatarTableViewCell() override;
    QString className() const override { return QStringLiteral("TSAvatarTableViewCell"); }

    const std::vector<std::shared_ptr<TSItem>>& items() const { return items_; }
    // Another list drops every avatar view before the next layout; the same list keeps them.
    void setItems(const std::vector<std::shared_ptr<TSItem>>& items);
    const QString& title() const { return title_; }
    void setTitle(const QString& title);
    const QString& subtitle() const { return subtitle_; }
    void setSubtitle(const QString& subtitle);
    // Not empty: the whole subtitle links there.
    const QString& subtitleURLString() const { return subtitleURLString_; }
    void setSubtitleURLString(const QString& url);
    platform::EdgeInsets insets() const { return insets_; }
    void setInsets(const platform::EdgeInsets& insets) { insets_ = insets; }
    bool showDividerLine() const { return showDividerLine_; }
    void setShowDividerLine(bool show) { showDividerLine_ = show; }

    bool shouldShowTitle() const { return !title_.isEmpty(); }
    bool shouldShowDividerLine() const { return shouldShowTitle() && showDividerLine_; }
    bool shouldShowAvatars() const { return !items_.empty(); }
    bool shouldShowSubtitle() const { return !subtitle_.isEmpty(); }

    platform::Rect contentFrame() const;
    // The index of the avatar holding the view, or kNotFound; and that person's item.
    std::int32_t avatarIndexForTappedSubview(const platform::View* view) const;
    std::shared_ptr<TSItem> authoredItemToDisplayForTapOnSubview(const platform::View* view) const;

    const std::vector<std::shared_ptr<TSAvatarView>>& avatarViews() const { return avatarViews_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::View>& dividerLineView() const { return dividerLineView_; }
    const std::shared_ptr<TSLabel>& subtitleLabel() const { return subtitleLabel_; }

    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;

private:
    std::vector<std::shared_ptr<TSItem>> items_;
    QString title_;
    QString subtitle_;
    QString subtitleURLString_;
    platform::EdgeInsets insets_;
    bool showDividerLine_ = false;
    std::vector<std::shared_ptr<TSAvatarView>> avatarViews_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::View> dividerLineView_;
    std::shared_ptr<TSLabel> subtitleLabel_;
};
