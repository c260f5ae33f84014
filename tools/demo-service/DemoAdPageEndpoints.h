#pragma once

namespace httplib {
class Server;
}

// The web pages the demo's ads lead to ("Find a shop", "See timetables"): small pages that link to
// each other, so that the reader's web view has a page to show, a link to follow and a history to
// go back and forward in. Installed before the articles of the items, whose addresses they share.
class DemoAdPageEndpoints {
public:
    static void install(httplib::Server& server);
};
