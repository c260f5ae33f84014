/*
 * Answers a request for the lists of a linked account with the same three made-up entries, set
 * under the name of the service asked for. The one handler reads the service and the user id,
 * looks for the service among the user's linked accounts in the shared context, and builds the
 * lists last, so a request that fails either check gets a bad answer instead. The handler keeps a
 * reference to the context, which must outlive the server.
 */
#include "DemoAccountListsEndpoint.h"

#include "DemoRequest.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace {

// The lists of the service's demo account, as the page carries them.
QJsonArray demoAccountLists(const QString& service)
{
    static const char* const kLists[][2] = {
        { "close-friends", "Close Friends" },
        { "tech-reporters", "Tech Reporters" },
        { "local-news", "Local News" },
    };
    QJsonArray out;
    for (const auto& [slug, title] : kLists) {
        // For a service named abc the first remoteid is abc/list/demo_abc/close-friends: the
        // service fills both %1 places.
        out.append(QJsonObject {
            { QStringLiteral("remoteid"),
                QStringLiteral("%1/list/demo_%1/%2").arg(service, QLatin1String(slug)) },
            { QStringLiteral("title"), QLatin1String(title) },
            { QStringLiteral("service"), service },
            { QStringLiteral("feedType"), QStringLiteral("list") },
        });
    }
    return out;
}

} // namespace

void DemoAccountListsEndpoint::install(httplib::Server& server, DemoContext& context)
{
    server.Get("/v1/social/sectionList/([^/]+)",
        [&context](const httplib::Request& request, httplib::Response& response) {
            DemoRequest in(request);
            const QString service = in.required("service");
            const std::optional<quint32> userId = in.pathUnsigned(1);
            // The path pattern takes any text, so a missing user id is turned down here, before
            // the value is dereferenced below.
            if (in.bad() || !userId)
                return DemoRequest::answerBad(
                    response, in.bad() ? in.problem() : QStringLiteral("no user id"));
            bool signedIn = false;
            for (const QJsonValue& account : context.users->linkedServices(*userId, false))
                signedIn
                    = signedIn || account.toObject().value(QLatin1String("service")).toString() == service;
            if (!signedIn)
                return DemoRequest::answerBad(response, QStringLiteral("not signed in to ") + service);
            // Every list comes on the first page: the answer names no next page.
            const QJsonObject page { { QStringLiteral("success"), true },
                { QStringLiteral("items"), demoAccountLists(service) } };
            DemoRequest::answerJSON(
                response, QJsonDocument(page).toJson(QJsonDocument::Compact).toStdString());
        });
}
