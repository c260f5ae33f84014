/*
 * Stores the count and leaves the badge to the next layout pass, which creates, sizes, places or
 * hides it.
 */
#include "settings/TSPendingCounterCell.h"

#include "ui/TSUnreadCountBubbleLabel.h"

TSPendingCounterCell::~TSPendingCounterCell() = default;

void TSPendingCounterCell::setUnreadMessageCount(std::int32_t count)
{
    // An unchanged count asks for no new layout.
    if (unreadMessageCount_ == count)
        return;
    unreadMessageCount_ = count;
    setNeedsLayout();
}

void TSPendingCounterCell::layoutSubviews()
{
    TSSettingsTableViewCell::layoutSubviews();
    if (unreadMessageCount_ > 0) {
        // The badge is created at the first positive count and reused afterwards.
        if (!unreadCountView_) {
            unreadCountView_ = std::make_shared<TSUnreadCountBubbleLabel>();
            unreadCountView_->setBackgroundColor(platform::Color::clear());
            contentView()->addSubview(unreadCountView_);
        }
        unreadCountView_->setUnreadCount(static_cast<std::uint32_t>(unreadMessageCount_));
        // The width depends on the digits, so sizing comes before the right-aligned position is
        // computed.
        unreadCountView_->sizeToFit();
        platform::Rect frame = unreadCountView_->frame();
        frame.origin = { contentView()->bounds().width() - frame.width(), centredY(frame.height()) };
        unreadCountView_->setFrame(frame);
    }
    // Falling from 3 to 0 hides the badge but keeps it.
    if (unreadCountView_)
        unreadCountView_->setHidden(unreadMessageCount_ <= 0);
}
