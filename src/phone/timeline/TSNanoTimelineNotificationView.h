#pragma once

#include "phone/timeline/TSNanoTimelineItemView.h"

#include <memory>

class TSLabel;

// A notification without an item of its own: its text, centred in the view.
class TSNanoTimelineNotificationView : public TSNanoTimelineItemView {
public:
    TSNanoTimelineNotificationView();
    ~TSNanoTimelineNotificationView() override;

    QString className() const override { return QStringLiteral("TSNanoTimelineNotificationView"); }

    TSLabel* textLabel() const { return textLabel_.get(); }

protected:
    void layoutLowDensityStyle() override;

private:
    std::shared_ptr<TSLabel> textLabel_;
};
