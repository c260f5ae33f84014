/*
 * Keeps a touch's position as a current and previous pair in window coordinates and converts them
 * to a view's coordinates only when asked. The window and the recognizers are held weakly, so a
 * touch doesn't keep them alive, and the readers cope with their having gone.
 */
#include "platform/ui/Touch.h"

#include "platform/ui/GestureRecognizerBase.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace platform {

Touch::Touch(std::int64_t identifier, Window* window, Point locationInWindow, double timestamp)
    : identifier_(identifier)
    , timestamp_(timestamp)
    , location_(locationInWindow)
    , previousLocation_(locationInWindow)
{
    setWindow(window);
}

void Touch::setWindow(Window* window)
{
    window_.reset();
    // A window that no shared_ptr owns locks to null here, so the touch then reports no window and
    // the locationInView calls give plain window coordinates.
    if (window)
        window_ = std::static_pointer_cast<Window>(window->weak_from_this().lock());
}

Touch::~Touch() = default;

Point Touch::locationInView(const View* view) const
{
    Window* window = this->window();
    if (!view || !window)
        return location_;
    return view->convertPointFromView(location_, window);
}

Point Touch::previousLocationInView(const View* view) const
{
    Window* window = this->window();
    if (!view || !window)
        return previousLocation_;
    return view->convertPointFromView(previousLocation_, window);
}

void Touch::moveTo(Point locationInWindow)
{
    previousLocation_ = location_;
    location_ = locationInWindow;
}

void Touch::addGestureRecognizer(const std::shared_ptr<GestureRecognizerBase>& recognizer)
{
    // A recognizer is listed once however often it is added; its first position is the one that
    // counts.
    for (const auto& r : recognizers_) {
        if (r.lock() == recognizer)
            return;
    }
    recognizers_.push_back(recognizer);
}

void Touch::removeGestureRecognizer(const GestureRecognizerBase* recognizer)
{
    recognizers_.erase(std::remove_if(recognizers_.begin(), recognizers_.end(),
                           [&](const auto& r) {
                               auto locked = r.lock();
                               // Expired entries are swept out along with the one asked for.
                               return !locked || locked.get() == recognizer;
                           }),
        recognizers_.end());
}

QString Touch::description() const
{
    // Indexed by the phase's numeric value, so the order must match TouchPhase.
    static const char* const phases[] = { "began", "moved", "stationary", "ended", "cancelled" };
    return QStringLiteral("<Touch %1 %2 at %3 taps %4>")
        .arg(identifier_)
        .arg(QLatin1String(phases[int(phase_)]))
        .arg(location_.description())
        .arg(tapCount_);
}

} // namespace platform
