/*
 * Keeps the installed grid maker in a slot chosen by its pointer type, which setShared fills and
 * shared reads back.
 */
#include "profiles/TSProfileContentsGrids.h"

#include "platform/base/InstalledSlot.h"

namespace {
using TSProfileContentsGridsSlot = std::shared_ptr<TSProfileContentsGrids>;
}

std::shared_ptr<TSProfileContentsGrids> TSProfileContentsGrids::shared()
{
    return platform::installedSlot<TSProfileContentsGridsSlot>().get();
}

void TSProfileContentsGrids::setShared(std::shared_ptr<TSProfileContentsGrids> grids)
{
    platform::installedSlot<TSProfileContentsGridsSlot>().set(std::move(grids));
}
