#include "DemoUsageEndpoints.h"

#include "DemoRequest.h"

void DemoUsageEndpoints::install(httplib::Server& server, DemoContext& context)
{
    const auto record = [&context](const httplib::Request& request, httplib::Response& response) {
        DemoRequest in(request);
        if (in.body().empty())
            return DemoRequest::answerBad(response, QStringLiteral("an upload needs a body"));
        if (!context.usage->record(
                QString::fromStdString(request.path), QByteArray::fromStdString(in.body())))
            return DemoRequest::answerJSON(
                response, R"({"success":false,"errormessage":"not recorded"})", 500);
        DemoRequest::answerJSON(response, R"({"success":true})");
    };
    for (const char* path : { "/v1/usage/up", "/usagemonitor", "/usage" })
        server.Post(path, record);
}
