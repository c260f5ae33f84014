#pragma once

#include "platform/base/NotificationCenter.h"
#include "ui/TSButton.h"

// The base of every table-of-contents tile. It casts a shadow while its page's owner drags it, keeps
// its pressed overlay out of drags and page snapshots, and gives up a touch that wanders more than
// 30 points, so that a finger sliding across the page turns the page instead of pressing a tile.
// Main thread only; made with std::make_shared.
class TSTOCButton : public TSButton {
public:
    static constexpr float kTrackingSlop = 30;

    explicit TSTOCButton(const platform::Rect& frame = platform::Rect());
    ~TSTOCButton() override;

    bool isDragging() const { return dragging_; }
    void setDragging(bool dragging);
    bool isSnapshotting() const { return snapshotting_; }

    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;
    bool beginTracking(const platform::Touch& touch, const platform::Event* event) override;
    bool continueTracking(const platform::Touch& touch, const platform::Event* event) override;

protected:
    bool shouldShowHighlightView() const override;

private:
    void snapshotStateChanged(const platform::Notification& notification, bool snapshotting);

    bool snapshotting_ = false;
    platform::Point beginTrackingLocation_;
    bool dragging_ = false;
    platform::ObservationToken willSnapshotToken_;
    platform::ObservationToken didSnapshotToken_;
};
