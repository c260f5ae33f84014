#include "items/TSFeedFailureText.h"

#include "foundation/StringFormatting.h"
#include "model/TSFeed.h"
#include "net/TSReachability.h"

QString TSFeedFailureText(const TSFeed& feed)
{
    if (!feed.failedToLoad() || feed.isLoading() || !feed.items().empty())
        return QString();
    if (TSReachability::isOffline())
        return TSLocalizedStringForKey(QStringLiteral("TOC_NO_INTERNET"));
    // Only a service never heard from is called unreachable; one that answered with an error did not
    // give the stories.
    return TSLocalizedStringForKey(feed.failedUnreachable() ? QStringLiteral("FEED_LOAD_FAILED_MSG")
                                                            : QStringLiteral("FEED_LOAD_REFUSED_MSG"));
}
