#include "items/TSFeedFailureText.h"

#include "foundation/StringFormatting.h"
#include "model/TSFeed.h"
#include "net/TSReachability.h"

QString TSFeedFailureText(const TSFeed& feed)
{
    if (!feed.failedToLoad() || feed.isLoading() || !feed.items().empty())
        return QString();
    return TSLocalizedStringForKey(TSReachability::isOffline() ? QStringLiteral("TOC_NO_INTERNET")
                                                               : QStringLiteral("FEED_LOAD_FAILED_MSG"));
}
