/*
 * Does the layout before asking for the snapshot, since the picture depends on current geometry.
 */
#include "foundation/TSSnapshotHooks.h"

#include "foundation/SnapshotUtility.h"
#include "foundation/ViewUtility.h"

TSSnapshotHooks::~TSSnapshotHooks() = default;

void TSSnapshotHooks::forceRelayoutAndResnapshot(platform::View& self)
{
    forceLayoutImmediately(&self);
    setNeedsSnapshotImmediately(&self);
}
