#pragma once

#include "ui/TSView.h"

#include <memory>

class TSAvatarView;
class TSFeed;
class TSItem;
class TSLabel;
namespace platform {
class Label;
}

// The item's source at the top of its comments (the status through which it was shared, else the item
// itself): the author's avatar and name over the whole text. It stands in for the phone timeline's
// attribution view, which lives above this layer. Main thread.
class TSCommentsSourceItemView : public TSView {
public:
    static constexpr float kAvatarSize = 36;

    TSCommentsSourceItemView();
    ~TSCommentsSourceItemView() override;
    QString className() const override { return QStringLiteral("TSCommentsSourceItemView"); }

    const std::shared_ptr<TSItem>& item() const { return item_; }
    void setItem(const std::shared_ptr<TSItem>& item);
    void setFeed(const std::shared_ptr<TSFeed>& feed) { feed_ = feed; }
    void setContentInsets(const platform::EdgeInsets& insets);
    void setMaxAllowedHeight(float height) { maxAllowedHeight_ = height; }
    // The item whose author is shown, when the view lies in the avatar or the name.
    std::shared_ptr<TSItem> authoredItemToDisplayForTapOnSubview(const platform::View* view) const;
    std::shared_ptr<TSItem> sourceItem() const;
    const std::shared_ptr<TSLabel>& textLabel() const { return textLabel_; }

    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;

private:
    std::shared_ptr<TSItem> item_;
    std::shared_ptr<TSFeed> feed_;
    platform::EdgeInsets insets_ { 15, 12, 15, 12 };
    float maxAllowedHeight_ = 1000;
    std::shared_ptr<TSAvatarView> avatarView_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<TSLabel> textLabel_;
};
