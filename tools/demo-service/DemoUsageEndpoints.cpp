#include "DemoUsageEndpoints.h"

#include "DemoRequest.h"

namespace {

// The reader sends a minute's events at once, a form larger than the server reads by itself.
constexpr std::size_t kMaxUploadSize = 4 * 1024 * 1024;

} // namespace

void DemoUsageEndpoints::install(httplib::Server& server, DemoContext& context)
{
    const auto record = [&context](const httplib::Request& request, httplib::Response& response,
                            const httplib::ContentReader& reader) {
        const std::optional<std::string> body = DemoRequest::readBody(reader, kMaxUploadSize);
        if (!body)
            return DemoRequest::answerBad(response, QStringLiteral("the upload could not be read"));
        if (body->empty())
            return DemoRequest::answerBad(response, QStringLiteral("an upload needs a body"));
        if (!context.usage->record(QString::fromStdString(request.path), QByteArray::fromStdString(*body)))
            return DemoRequest::answerJSON(
                response, R"({"success":false,"errormessage":"not recorded"})", 500);
        DemoRequest::answerJSON(response, R"({"success":true})");
    };
    for (const char* path : { "/v1/usage/up", "/usagemonitor", "/usage" })
        server.Post(path, record);
}
