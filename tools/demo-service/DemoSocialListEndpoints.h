#pragma once

#include "DemoContext.h"

#include <QtCore/QJsonArray>
#include <QtCore/QString>

#include <httplib.h>

// The paged people lists of an item (its likes, shares and comments, ten a page, "pageKey" the next
// page), the short links of addresses and sections, and saves for later reading. The likers and
// sharers of the demo content are made up from its counts, the same every run.
class DemoSocialListEndpoints {
public:
    static constexpr int kPageSize = 10;

    static void install(httplib::Server& server, DemoContext& context);
    // One page of an item's likers ("likes") or sharers ("shares"); pageKey the key asked for (empty for
    // the first page), nextPageKey the next one or empty.
    static QJsonArray page(DemoContext& context, const QString& item, const char* kind, int count,
        const QString& pageKey, QString& nextPageKey);
};
