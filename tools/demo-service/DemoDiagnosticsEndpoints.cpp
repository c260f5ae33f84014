/*
 * Answers a GET for any numeric user id with one fixed JSON text, using neither context nor
 * request.
 */
#include "DemoDiagnosticsEndpoints.h"

#include "DemoRequest.h"

void DemoDiagnosticsEndpoints::install(httplib::Server& server, DemoContext&)
{
    server.Get(R"(/v1/users/version/(\d+))", [](const httplib::Request&, httplib::Response& response) {
        DemoRequest::answerJSON(response, R"({"server":"demo","version":"1.0","config":"loopback"})");
    });
}
