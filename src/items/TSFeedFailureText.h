#pragma once

#include <QtCore/QString>

class TSFeed;

// What a view shows in place of the stories of a feed whose last load failed and left it empty: that
// the device is offline, that the service could not be reached, or (when it answered with an error)
// that the stories could not be loaded. Null when the feed holds items,
// is loading, or did not fail: an empty feed that loaded says so with its own no-items text.
QString TSFeedFailureText(const TSFeed& feed);
