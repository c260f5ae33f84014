#include "platform/ui/Touch.h"

#include "platform/ui/GestureRecognizerBase.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace platform {

Touch::Touch(std::int64_t identifier, Window* window, Point locationInWindow, double timestamp)
    : identifier_(identifier)
    , timestamp_(timestamp)
    , window_(window)
    , location_(locationInWindow)
    , previousLocation_(locationInWindow)
{
}

Touch::~Touch() = default;

Point Touch::locationInView(const View* view) const
{
    if (!view || !window_)
        return location_;
    return view->convertPointFromView(location_, window_);
}

Point Touch::previousLocationInView(const View* view) const
{
    if (!view || !window_)
        return previousLocation_;
    return view->convertPointFromView(previousLocation_, window_);
}

void Touch::moveTo(Point locationInWindow)
{
    previousLocation_ = location_;
    location_ = locationInWindow;
}

void Touch::addGestureRecognizer(const std::shared_ptr<GestureRecognizerBase>& recognizer)
{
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
                               return !locked || locked.get() == recognizer;
                           }),
        recognizers_.end());
}

QString Touch::description() const
{
    static const char* const phases[] = { "began", "moved", "stationary", "ended", "cancelled" };
    return QStringLiteral("<Touch %1 %2 at %3 taps %4>")
        .arg(identifier_)
        .arg(QLatin1String(phases[int(phase_)]))
        .arg(location_.description())
        .arg(tapCount_);
}

} // namespace platform
