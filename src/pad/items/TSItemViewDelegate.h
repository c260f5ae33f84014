#pragma once

#include "platform/graphics/Geometry.h"

#include <optional>

class TSItemView;

// What an item view asks of its owner, the grid page view. The owner is held weakly. Questions that
// an owner may leave unanswered return std::nullopt by default: the view then keeps its own answer.
class TSItemViewDelegate {
public:
    virtual ~TSItemViewDelegate() = default;

    virtual void itemViewDidPressClose(TSItemView&) { }
    // Full bleed to the top: a veto of a box that qualifies, and a way to force one that does not.
    virtual std::optional<bool> allowFullBleedLayoutForItemView(TSItemView&) { return std::nullopt; }
    virtual std::optional<bool> forceFullBleedLayoutForItemView(TSItemView&) { return std::nullopt; }
    virtual bool itemViewShouldUseDarkStyle(TSItemView&) { return false; }
    virtual bool itemViewShouldUseFullPage(TSItemView&) { return false; }
    virtual platform::Rect itemViewHeaderFrame(TSItemView&) { return {}; }
    // The page footer's frame: its height is kept clear below an unselected view that bleeds to the
    // page's bottom edge.
    virtual platform::Rect itemViewFooterFrame(TSItemView&) { return {}; }
    virtual bool itemViewIsRemovedFromFeed(TSItemView&) { return false; }
    virtual bool itemViewShouldBeAccessible(TSItemView&) { return true; }
};
