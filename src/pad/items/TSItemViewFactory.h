#pragma once

#include "platform/graphics/Geometry.h"

#include <QtCore/QString>

#include <memory>

class TSItem;
class TSItemView;

// Chooses and makes the tablet item view for an item: one TSItemView subclass per kind of item,
// by the item's exact class (a subclass of an item class that is not itself listed finds none). A
// section group asking for suggested follows in its page box gets the suggested-follows view
// whatever its class. Class functions only; main thread for making views, the table itself is
// built once per process on first use.
class TSItemViewFactory {
public:
    TSItemViewFactory() = delete;

    using Maker = std::shared_ptr<TSItemView> (*)(const platform::Rect& frame);

    // The name of the item view class that shows the item, or empty (a logged assertion for an
    // item of a kind that has no view).
    static QString itemViewClassForItem(const std::shared_ptr<TSItem>& item);
    // A new view of that class with the frame, showing the item; null when the item has no view
    // class or that class has not been registered. The caller sets delegate, feed and flags.
    static std::shared_ptr<TSItemView> itemViewWithItem(
        const std::shared_ptr<TSItem>& item, const platform::Rect& frame);

    // Each item view class registers how it is made, under its name, when the application starts
    // (and tests register what they need). A second registration of a name replaces the first.
    static void registerItemViewClass(const QString& name, Maker maker);
    static void unregisterAllItemViewClassesForTesting();
};
