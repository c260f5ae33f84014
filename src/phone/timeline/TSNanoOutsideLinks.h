#pragma once

#include "platform/base/URL.h"

#include <QtCore/QString>

class TSNanoTimelineItemView;
namespace platform {
class View;
}

// Where a tap on an ad or a promoted action in the timeline leads: a web address to the root's web
// view (timelineItemView:didNavigateToURL: up the chain from the item view), one of the reader's own
// screens that outside links may show through the application as a link from outside, and nothing
// else (refused and logged with what the address came from, "an ad's"). False when refused.
bool TSNanoOpenOutsideLink(TSNanoTimelineItemView& from, const platform::URL& url, const QString& what);
// The same from a view of the timeline that is not an item view (a web item's page): the web address
// goes up the chain from it with no item view.
bool TSNanoOpenOutsideLinkFromView(
    platform::View& from, TSNanoTimelineItemView* itemView, const platform::URL& url, const QString& what);
