/*
 * Shows hangs as bars that slide left across a strip. Bars come from two sources: the observer set
 * up in create() adds each new hang, and didMoveToWindow() rebuilds them from the kept list. Both
 * go through startAnimatingHang(), which places a bar by the hang's age and has an animation carry
 * it out and remove it.
 */
#include "settings/TSWatchdogTimelineView.h"

#include "settings/TSWatchdog.h"

#include "platform/base/Clock.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/NotificationCenter.h"
#include "platform/graphics/Color.h"

std::shared_ptr<TSWatchdogTimelineView> TSWatchdogTimelineView::create(const platform::Rect& frame)
{
    auto view = std::make_shared<TSWatchdogTimelineView>(frame);
    std::weak_ptr<TSWatchdogTimelineView> weak = view;
    // Registered here and not in the constructor, because a weak pointer to the view exists only
    // after make_shared. Holding it weakly keeps the observer from keeping the view alive.
    view->hangObservation_ = platform::NotificationCenter::defaultCenter().addObserver(
        TSWatchdogDidObserveHangNotification, {}, [weak](const platform::Notification& notification) {
            auto self = weak.lock();
            auto hang = std::dynamic_pointer_cast<TSWatchdogHang>(notification.sender());
            if (self && hang)
                self->startAnimatingHang(hang);
        });
    return view;
}

TSWatchdogTimelineView::TSWatchdogTimelineView(const platform::Rect& frame)
    : View(frame)
{
    setBackgroundColor(platform::Color::white(0.2f, 1));
    setUserInteractionEnabled(false);
}

TSWatchdogTimelineView::~TSWatchdogTimelineView() = default;

double TSWatchdogTimelineView::windowLength()
{
    return platform::DeviceInfo::current()->isPhone() ? 2.0 : 3.0;
}

platform::Size TSWatchdogTimelineView::sizeThatFits(platform::Size size) const
{
    return platform::Size(size.width, 2.0f);
}

void TSWatchdogTimelineView::didMoveToWindow()
{
    if (!window())
        return;
    // Bars from an earlier stay in a window go first; otherwise hangs that are still young enough
    // would get a second bar.
    while (!subviews().empty())
        subviews().back()->removeFromSuperview();
    if (const auto hangs = TSWatchdogHangs())
        for (const auto& hang : *hangs)
            startAnimatingHang(hang);
}

void TSWatchdogTimelineView::startAnimatingHang(const std::shared_ptr<TSWatchdogHang>& hang)
{
    if (!hang)
        return;
    const double window = windowLength();
    const platform::Rect bounds = this->bounds();
    const float width = bounds.width();
    const float barWidth = float(hang->duration() / window) * width;
    const double age = platform::Clock::current()->mediaTime() - (hang->startInterval() + hang->duration());
    // On a strip 300 wide with a 3 s window, a 0.3 s hang that ended 1 s ago is 30 wide and starts
    // at 300 - 30 - 100 = 170.
    const float x = width - barWidth - float(age / window) * width;
    const platform::Rect frame(x, 0, barWidth, bounds.height());
    if (!frame.intersects(bounds))
        return;
    auto bar = platform::View::create(frame);
    bar->setBackgroundColor(platform::Color::rgb(1.0f, 149.0f / 255, 0));
    addSubview(bar);
    std::weak_ptr<platform::View> weakBar = bar;
    // The time left is what keeps bars at one speed: in the example above the right edge goes from
    // 200 to 0 in the remaining 2 s, 100 points a second like a new bar.
    platform::View::animate(
        window - age, 0, platform::ViewAnimationOptionCurveLinear,
        [bar, barWidth] {
            platform::Rect moved = bar->frame();
            moved.origin.x = -barWidth;
            bar->setFrame(moved);
        },
        [weakBar](bool) {
            if (auto gone = weakBar.lock())
                gone->removeFromSuperview();
        });
}
