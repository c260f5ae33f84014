/*
 * Finds a view's grid behaviour by a dynamic cast across to the hooks interface, falling back to
 * one shared default object.
 */
#include "pad/items/TSGridItemViewHooks.h"

#include "pad/items/TSItemView.h"

namespace {

TSGridItemViewHooks& defaults()
{
    // Shared by all views without hooks of their own, so the base class must hold no per-view
    // state.
    static TSGridItemViewHooks hooks;
    return hooks;
}

} // namespace

TSGridItemViewHooks::~TSGridItemViewHooks() = default;

TSGridItemViewHooks& TSGridItemViewHooks::of(TSItemView& view)
{
    if (auto* hooks = dynamic_cast<TSGridItemViewHooks*>(&view))
        return *hooks;
    return defaults();
}

const TSGridItemViewHooks& TSGridItemViewHooks::of(const TSItemView& view)
{
    if (const auto* hooks = dynamic_cast<const TSGridItemViewHooks*>(&view))
        return *hooks;
    return defaults();
}

bool TSGridItemViewIsKind(const TSItemView& view, TSGridItemViewKind kind)
{
    // A view without hooks has no kinds and gives false. Post and Media together are 1 | 8 = 9,
    // which lacks Picture's 4.
    return TSGridItemViewHooks::of(view).gridItemViewKinds().testFlag(kind);
}
