#include "TSNanoTimelineStyle.h"

#include "foundation/TSStringManager.h"
#include "platform/ui/Screen.h"

#include <algorithm>

QString TSNanoLocString(const char* key)
{
    return TSStringManager::defaultManager()->locStringForKey(QString::fromLatin1(key));
}

float TSNanoHairlineHeight()
{
    return 1 / std::max(1.f, platform::Screen::mainScreen().scale());
}
