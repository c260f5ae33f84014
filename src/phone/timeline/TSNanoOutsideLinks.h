#pragma once

#include "platform/base/URL.h"

#include <QtCore/QString>

class TSNanoTimelineItemView;

// Where a tap on an ad or a promoted action in the timeline leads: a web address to the root's web
// view (timelineItemView:didNavigateToURL: up the chain from the item view), one of the reader's own
// screens that outside links may show through the application as a link from outside, and nothing
// else (refused and logged with what the address came from, "an ad's"). False when refused.
bool TSNanoOpenOutsideLink(TSNanoTimelineItemView& from, const platform::URL& url, const QString& what);
