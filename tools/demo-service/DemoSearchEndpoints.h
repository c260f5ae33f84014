#pragma once

#include "DemoContext.h"

#include <httplib.h>

// The section search under "v1/social/sectionSearch/<user>": the content's own sections whose
// title or description holds the query, streamed one JSON object a line and ended with an empty
// object, filed under the list and category titles the reader groups them by.
class DemoSearchEndpoints {
public:
    static void install(httplib::Server& server, DemoContext& context);
    // The answer's body for a query; empty queries find nothing.
    static std::string answer(const DemoContext& context, const QString& query);
};
