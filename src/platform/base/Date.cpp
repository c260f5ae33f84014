/*
 * Reads the installed Clock for the parts of Date that depend on the present moment.
 */
#include "platform/base/Date.h"

#include "platform/base/Clock.h"

namespace platform {

Date Date::now()
{
    return Date(Clock::currentNow());
}

Date Date::nowCoarse()
{
    return Date(Clock::currentNowCoarse());
}

double Date::timeIntervalSinceNow() const
{
    return seconds_ - Clock::currentNow();
}

} // namespace platform
