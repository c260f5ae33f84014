#pragma once

#include <QtCore/QString>

#include <functional>
#include <memory>

class TSItem;
class TSNanoTimelineItemView;

// Picks the view that shows an item on a timeline page, by the item's class. Classes without a view
// of their own are shown by the plain post view. Main thread.
class TSNanoTimelineItemViewFactory {
public:
    TSNanoTimelineItemViewFactory() = delete;

    using Maker = std::function<std::shared_ptr<TSNanoTimelineItemView>()>;

    // A new view for the item (null for a null item).
    static std::shared_ptr<TSNanoTimelineItemView> itemViewForItem(const std::shared_ptr<TSItem>& item);
    // Installs the view of an item class (by its class name); a null maker removes it.
    static void setMakerForItemClass(const QString& itemClassName, Maker maker);
    static void removeAllMakers();
};
