#include "DemoComposeEndpoints.h"

#include "DemoRequest.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <atomic>
#include <cstdio>

namespace {

std::atomic<quint32> demoComposeNextLink { 1 };

std::string demoComposeJSON(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace

void DemoComposeEndpoints::install(httplib::Server& server, DemoContext& /*context*/)
{
    // A fresh short link per photo, as the service reserves them.
    const auto reserve = [](const httplib::Request& request, httplib::Response& response) {
        DemoRequest in(request);
        if (!in.pathUnsigned(1))
            return DemoRequest::answerBad(response, QStringLiteral("no user"));
        const QString link = QStringLiteral("https://tsry.co/p%1").arg(demoComposeNextLink.fetch_add(1));
        DemoRequest::answerJSON(response,
            demoComposeJSON(
                { { "success", true }, { "code", 200 }, { "meta", QJsonObject { { "short", link } } } }));
    };
    server.Get("/v1/social/reserveURL/([^/]+)", reserve);
    server.Post("/v1/social/reserveURL/([^/]+)", reserve);

    // The photo's bytes under the link reserved for it.
    server.Post(
        "/v1/social/imageURL/([^/]+)", [](const httplib::Request& request, httplib::Response& response) {
            DemoRequest in(request);
            if (request.body.empty())
                return DemoRequest::answerBad(response, QStringLiteral("no picture"));
            // That a picture arrived and how big, for a walk in a window to check.
            std::fprintf(stderr, "imageURL bytes=%zu reserved=%s\n", request.body.size(),
                in.has("reserved") ? "yes" : "no");
            // A picture flipped from the device has no reserved link: it gets one of its own.
            if (!in.has("reserved")) {
                const QString link
                    = QStringLiteral("https://tsry.co/p%1").arg(demoComposeNextLink.fetch_add(1));
                return DemoRequest::answerJSON(response,
                    demoComposeJSON({ { "success", true }, { "code", 200 },
                        { "meta", QJsonObject { { "short", link } } } }));
            }
            // The reader takes an upload only with the service's code 200.
            DemoRequest::answerJSON(response, demoComposeJSON({ { "success", true }, { "code", 200 } }));
        });

    // Sharing by e-mail: the recipients come in the form body; a GET is refused.
    server.Post("/v1/social/shareWithFriend/([^/]+)",
        [](const httplib::Request& request, httplib::Response& response) {
            DemoRequest in(request);
            if (in.values("emails").isEmpty() && in.values("uids").isEmpty())
                return DemoRequest::answerBad(response, QStringLiteral("no recipients"));
            // A person of the service goes by "uids"; anything else in "emails" must be an address.
            for (const QString& address : in.values("emails"))
                if (!address.contains(QLatin1Char('@')))
                    return DemoRequest::answerBad(response, QStringLiteral("not an address: ") + address);
            // Whom the mail went to, for a walk in a window to check: the service's people by id, and
            // only how many addresses (the addresses stay out of the log).
            std::fprintf(stderr, "shareWithFriend uids=%s addresses=%lld\n",
                qPrintable(in.values("uids").join(QLatin1Char(','))),
                static_cast<long long>(in.values("emails").size()));
            DemoRequest::answerJSON(response, demoComposeJSON({ { "success", true } }));
        });
    server.Get(
        "/v1/social/shareWithFriend/([^/]+)", [](const httplib::Request&, httplib::Response& response) {
            DemoRequest::answerJSON(
                response, demoComposeJSON({ { "success", false }, { "errormessage", "use POST" } }), 405);
        });
}
