#include "platform/base/Date.h"

#include "platform/base/Clock.h"

namespace platform {

Date Date::now()
{
    return Date(Clock::current()->now());
}

double Date::timeIntervalSinceNow() const
{
    return seconds_ - Clock::current()->now();
}

} // namespace platform
