#pragma once

#include "platform/graphics/Geometry.h"

#include <memory>

class TSItem;
class TSNanoDetailItemView;

// Which view the phone's detail shows an item in: an article opens in the post view; any other item
// has none.
class TSNanoDetailViewFactory {
public:
    TSNanoDetailViewFactory() = delete;
    // Whether the item opens in the detail at all (the root asks before it opens a lone item); logs
    // when it does not.
    static bool hasDetailViewClassForItem(const std::shared_ptr<TSItem>& item);
    // A new view of the item's class, without its item (the caller sets delegate, feed and item);
    // null for an item that has none.
    static std::shared_ptr<TSNanoDetailItemView> detailViewWithItem(
        const std::shared_ptr<TSItem>& item, const platform::Rect& frame);
};
