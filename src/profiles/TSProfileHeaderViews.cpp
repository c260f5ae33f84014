/*
 * Keeps the installed header maker in a slot chosen by its pointer type, which setShared fills and
 * shared reads back.
 */
#include "profiles/TSProfileHeaderViews.h"

#include "platform/base/InstalledSlot.h"

namespace {
using TSProfileHeaderViewsSlot = std::shared_ptr<TSProfileHeaderViews>;
}

std::shared_ptr<TSProfileHeaderViews> TSProfileHeaderViews::shared()
{
    return platform::installedSlot<TSProfileHeaderViewsSlot>().get();
}

void TSProfileHeaderViews::setShared(std::shared_ptr<TSProfileHeaderViews> headers)
{
    platform::installedSlot<TSProfileHeaderViewsSlot>().set(std::move(headers));
}
