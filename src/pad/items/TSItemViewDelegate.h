#pragma once

#include "platform/graphics/Geometry.h"

#include <memory>
#include <optional>

class TSItem;
class TSItemView;
class TSUsageEventV1;

namespace platform {
class View;
}

// What an item view asks of its owner, the grid page view. The owner is held weakly. Questions that
// an owner may leave unanswered return std::nullopt by default: the view then keeps its own answer.
class TSItemViewDelegate {
public:
    virtual ~TSItemViewDelegate() = default;

    virtual void itemViewDidPressClose(TSItemView&) { }
    // The partner's sign-in prompt under an excerpt was tapped.
    virtual void itemViewDidPressSignIn(TSItemView&, const QString& /*serviceName*/) { }
    // A status update's provenance line changed (its counts moved): the page lays out again.
    virtual void itemViewDidUpdateProvenance(TSItemView&) { }
    // The item of a post view became unread: a later page turn must not mark it read again.
    virtual void itemViewWasMarkedUnread(TSItemView&) { }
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
    virtual bool itemViewShouldDrawHeaderGradient(TSItemView&) { return false; }
    virtual platform::Rect itemViewHeaderGradientFrame(TSItemView&) { return {}; }
    // The section's running view event: its "from" context is handed on to the item's events.
    virtual std::shared_ptr<TSUsageEventV1> sectionViewEventV1ForItemView(TSItemView&) { return nullptr; }

    // What the user did inside the detail.
    virtual void selectedCoverItem(TSItemView&, const std::shared_ptr<TSItem>& /*item*/) { }
    virtual void didTapSocialAttributionView(
        TSItemView&, platform::View& /*anchor*/, const std::shared_ptr<TSItem>& /*item*/)
    {
    }
    virtual void didTapShowSectionForItem(TSItemView&, const std::shared_ptr<TSItem>& /*item*/) { }
    // The action button of a promoted-action item view.
    virtual void itemViewDidTapPromotedActionButtonForItem(
        TSItemView&, const std::shared_ptr<TSItem>& /*item*/)
    {
    }
    virtual void didTapShoppingButton(TSItemView&, platform::View& /*button*/) { }
    virtual void didTapCommentButton(
        TSItemView&, platform::View* /*button*/, const std::shared_ptr<TSItem>& /*item*/)
    {
    }
};
