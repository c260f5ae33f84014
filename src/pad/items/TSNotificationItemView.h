#pragma once

#include "pad/items/TSItemView.h"

#include <memory>

class TSLabel;
class TSNotification;

// An activity notification on a tablet page: its text, large and centred in the view. The title
// shows only while the view is on the page, not in full-page detail. Main thread.
class TSNotificationItemView : public TSItemView {
public:
    explicit TSNotificationItemView(const platform::Rect& frame = platform::Rect());
    ~TSNotificationItemView() override;

    static constexpr float kTextFontSize = 24;

    // Makes the factory build this view for notifications.
    static void registerItemViewClass();

    std::shared_ptr<TSNotification> notification() const;
    const std::shared_ptr<TSLabel>& textLabel() const { return textLabel_; }

    bool shouldShowTitle() const override { return !isSelected(); }
    // The notification's text says who did what: the title block names no author beside it.
    bool shouldShowAuthorAttributionForTitleView(TSItemTitleBlock&) override { return false; }

    void layoutContentViews() override;

private:
    std::shared_ptr<TSLabel> textLabel_;
};
