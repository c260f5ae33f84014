#pragma once

#include "platform/base/ObservationToken.h"
#include "platform/ui/View.h"

class TSWatchdogHang;

// A 2-point strip across the top of the screen: each hang of the watchdog is an orange bar as long as
// the hang lasted, entering at the right edge as the hang ends and sliding off to the left over the
// strip's window of time (3 s on a tablet, 2 s on a phone). Entering a window it shows again the hangs
// still young enough, at their age. Main thread.
class TSWatchdogTimelineView : public platform::View {
public:
    static std::shared_ptr<TSWatchdogTimelineView> create(const platform::Rect& frame = platform::Rect());
    explicit TSWatchdogTimelineView(const platform::Rect& frame = platform::Rect());
    ~TSWatchdogTimelineView() override;
    QString className() const override { return QStringLiteral("TSWatchdogTimelineView"); }

    // The seconds the strip's width stands for.
    static double windowLength();

    platform::Size sizeThatFits(platform::Size size) const override;
    void didMoveToWindow() override;
    void startAnimatingHang(const std::shared_ptr<TSWatchdogHang>& hang);

private:
    platform::ObservationToken hangObservation_;
};
