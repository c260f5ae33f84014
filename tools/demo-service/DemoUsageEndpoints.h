#pragma once

#include "DemoContext.h"

#include <httplib.h>

// The usage uploads ("v1/usage/up", "usagemonitor" and "usage"), recorded to the usage file.
class DemoUsageEndpoints {
public:
    static void install(httplib::Server& server, DemoContext& context);
};
