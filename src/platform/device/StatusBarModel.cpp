/*
 * The shared model keeps a height and a count of running activities, and tells observers only when
 * what they can see changes. Both setters of state end in changed().
 */
#include "platform/device/StatusBarModel.h"

#include "platform/base/NotificationCenter.h"

#include <algorithm>

namespace platform {

StatusBarModel& StatusBarModel::shared()
{
    static StatusBarModel model;
    return model;
}

void StatusBarModel::resetForTesting()
{
    shared().height_ = kDefaultHeight;
    shared().activityCount_ = 0;
}

void StatusBarModel::setHeight(float height)
{
    // A negative height becomes 0, so -5 on a bar already at 0 posts nothing.
    height = std::max(0.0f, height);
    if (height == height_)
        return;
    height_ = height;
    changed();
}

void StatusBarModel::beginNetworkActivity()
{
    // Two begins and two ends post twice in all, at 0 to 1 and at 1 to 0.
    if (++activityCount_ == 1)
        changed();
}

void StatusBarModel::endNetworkActivity()
{
    if (activityCount_ == 0)
        return;
    if (--activityCount_ == 0)
        changed();
}

void StatusBarModel::changed()
{
    NotificationCenter::defaultCenter().post(
        kStatusBarModelDidChangeNotification, SenderIdentity::ofAddress(this));
}

} // namespace platform
