#pragma once

#include <QtCore/QString>

#include <memory>

class TSItem;
class TSNanoTimelineItemView;

// Picks the view that shows an item on a timeline page by the item's exact class (a subclass of a
// listed class is not listed). Section groups are told apart by how the server asks them drawn. An
// item of a class without a view gets none, and that is reported. The table is built once.
class TSNanoTimelineItemViewFactory {
public:
    TSNanoTimelineItemViewFactory() = delete;

    // The class name of the view for the item: empty for a null item or an unlisted class.
    static QString itemViewClassNameForItem(const std::shared_ptr<TSItem>& item);
    // A new view of that class, or null.
    static std::shared_ptr<TSNanoTimelineItemView> itemViewForItem(const std::shared_ptr<TSItem>& item);
};
