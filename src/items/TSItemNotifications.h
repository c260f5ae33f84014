#pragma once

#include <QtCore/QString>

// What is announced about an item, on both forms; the pages that show it lay themselves out again.
// Posted with the item as sender when the person marks it inappropriate.
inline const QString kTSItemMarkedInappropriateNotification
    = QStringLiteral("TSItemMarkedInappropriateNotification");
// Posted by whoever took an item out of its feed, with the item under "item" (and the feed under
// "feed") in the user info.
inline const QString kTSItemRemovedFromFeedNotification = QStringLiteral("TSItemRemovedFromFeedNotification");
