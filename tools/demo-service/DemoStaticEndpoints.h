#pragma once

#include "DemoContext.h"

#include <httplib.h>

// The files the reader downloads: the configuration files under "v1/static/" (answered
// conditionally, with validators), pictures at any size under "v1/images/<key>/<w>x<h>.jpg", the
// audio of audio items and a readable page for every item's own address.
class DemoStaticEndpoints {
public:
    static void install(httplib::Server& server, DemoContext& context);
};
