/*
 * Serves two small fixed web pages, each built by the same helper and linking to the other. Their
 * paths are also the click paths in the ad table, so a path changed here must change there too.
 */
#include "DemoAdPageEndpoints.h"

#include <httplib.h>

#include <string>

namespace {

// The strings go into the markup as they stand, so they must already be valid HTML; the title is
// used twice, in the head and as the heading.
std::string demoAdPage(const char* title, const char* text, const char* otherPath, const char* otherTitle)
{
    return std::string("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>") + title
        + "</title><style>body{font-family:sans-serif;margin:24px;line-height:1.5}h1{font-size:28px}"
          "a{color:#0a6ad0}</style></head><body><h1>"
        + title + "</h1><p>" + text + "</p><p><a href=\"" + otherPath + "\">" + otherTitle
        + "</a></p></body></html>";
}

} // namespace

void DemoAdPageEndpoints::install(httplib::Server& server)
{
    // The last two arguments must name the other page's route, or the link leads nowhere.
    server.Get("/articles/lantern-coffee", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(
            demoAdPage("Lantern Coffee shops",
                "Roasted on Tuesdays, poured all week: find us by the harbour steps and on Mill Lane.",
                "/articles/harbour-line", "Take the ferry over"),
            "text/html; charset=utf-8");
    });
    server.Get("/articles/harbour-line", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(demoAdPage("Harbour Line timetables",
                                 "Boats leave every half hour from seven until late, calling at both quays.",
                                 "/articles/lantern-coffee", "Coffee on the far side"),
            "text/html; charset=utf-8");
    });
}
