#pragma once

#include "DemoContext.h"

#include <httplib.h>

// What the diagnostics screen asks of the service: its name, version and configuration
// ("v1/users/version/<user>").
class DemoDiagnosticsEndpoints {
public:
    static void install(httplib::Server& server, DemoContext& context);
};
