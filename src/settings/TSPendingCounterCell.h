#pragma once

#include "settings/TSSettingsTableViewCell.h"

class TSUnreadCountBubbleLabel;

// A settings row with the number of unread support messages as a badge at its right; no badge for
// a count of 0 or less.
class TSPendingCounterCell : public TSSettingsTableViewCell {
public:
    using TSSettingsTableViewCell::TSSettingsTableViewCell;
    ~TSPendingCounterCell() override;

    std::int32_t unreadMessageCount() const { return unreadMessageCount_; }
    void setUnreadMessageCount(std::int32_t count);
    const std::shared_ptr<TSUnreadCountBubbleLabel>& unreadCountView() const { return unreadCountView_; }

    void layoutSubviews() override;

private:
    std::int32_t unreadMessageCount_ = 0;
    std::shared_ptr<TSUnreadCountBubbleLabel> unreadCountView_;
};
