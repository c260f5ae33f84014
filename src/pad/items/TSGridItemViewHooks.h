#pragma once

#include "platform/base/Flags.h"
#include "platform/graphics/Geometry.h"

#include <cstdint>
#include <memory>

class TSItem;
class TSItemView;

namespace platform {
class Object;
class View;
} // namespace platform

// The kinds of item view the grid page treats specially when it places views, draws grid lines and
// routes taps. A view class names its own kinds (and a subclass inherits them).
enum class TSGridItemViewKind : std::uint32_t {
    Post = 1u << 0,
    StatusUpdate = 1u << 1,
    Picture = 1u << 2,
    Media = 1u << 3,
    Profile = 1u << 4,
    SectionCover = 1u << 5,
    SectionGroup = 1u << 6,
};
using TSGridItemViewKinds = platform::Flags<TSGridItemViewKind>;
TS_DECLARE_FLAGS_OPERATORS(TSGridItemViewKind)

// What the grid page asks of its item views beyond the item view base: the views of each kind adopt
// it by also deriving from it and override what they need; the grid finds it with a dynamic cast,
// and a view that does not adopt it gets the answers below (an item view with no such behaviour).
class TSGridItemViewHooks {
public:
    virtual ~TSGridItemViewHooks();

    virtual TSGridItemViewKinds gridItemViewKinds() const { return {}; }

    // Selection and the detail.
    virtual bool canDeselect() const { return true; }
    // Whether the view may stay in its selected look beneath the detail of the next item.
    virtual bool canStayOnDeck() const { return false; }
    // The running item-view usage event handed back when the tablet root restores a selection.
    virtual void setSelectedViewEventV2(const std::shared_ptr<platform::Object>& /*event*/) { }
    virtual void startAnimatingImageViews() { }
    virtual void stopAnimatingImageViews() { }
    virtual void willBeginAnimatingLayout() { }
    virtual void didFinishAnimatingLayout() { }
    virtual void didEndFlippingOnTop(bool /*onTop*/) { }
    virtual void willHide() { }
    virtual void willShow() { }
    virtual void tryShowHint() { }
    virtual void updateUsageLoggingWithNewOrientation(std::int32_t /*orientation*/) { }
    // The authored item a tap on one of the view's subviews stands for (status updates), or null.
    virtual std::shared_ptr<TSItem> authoredItemToDisplayForTapOnSubview(
        platform::View* /*subview*/, platform::Point /*location*/)
    {
        return nullptr;
    }

    // Set up by the page when the view is made.
    virtual void setShouldShowPageSummaryNumber(bool) { }
    virtual void setPageSummaryNumber(std::uint32_t) { }
    virtual void setForceHideImage(bool) { }
    virtual void setForceHidePrimarySource(bool) { }
    // A post's number in a numbered list section; 0 when it has none.
    virtual std::uint32_t enumerationIndex() const { return 0; }
    virtual void setEnumerationIndex(std::uint32_t) { }
    // Page boxes: the section group their tiles show and their tile grid in portrait.
    virtual std::shared_ptr<platform::Object> pageboxSectionGroup() const { return nullptr; }
    virtual std::shared_ptr<platform::View> pageboxView() const { return nullptr; }
    virtual void setPageboxPortraitTiles(std::uint32_t /*columns*/, std::uint32_t /*rows*/) { }

    // Grid lines.
    virtual bool isMultiTweetView() const { return false; }
    virtual bool willShowTextBelowFullBleedPhoto() const { return false; }

    // The hooks of a view: its own when it adopts them, else the shared defaults.
    static TSGridItemViewHooks& of(TSItemView& view);
    static const TSGridItemViewHooks& of(const TSItemView& view);
};

// Whether the view is of the kind.
bool TSGridItemViewIsKind(const TSItemView& view, TSGridItemViewKind kind);
