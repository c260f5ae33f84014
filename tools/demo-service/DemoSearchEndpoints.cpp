/*
 * Turns a query into the search answer and sends it. The route hands the request's "q" to
 * answer(), which goes through the content's sections once, weighs each match and lets the
 * context's item writer describe it. The whole body is built in memory before it is sent, and
 * nothing is kept from one request to the next.
 */
#include "DemoSearchEndpoints.h"

#include "DemoContent.h"
#include "DemoItemWriter.h"
#include "DemoRequest.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

std::string DemoSearchEndpoints::answer(const DemoContext& context, const QString& query)
{
    // Without the trim and the test below, a blank query would match the sections, since an empty
    // string begins every title.
    const QString text = query.trimmed();
    std::string body;
    if (!text.isEmpty()) {
        for (const DemoSection& section : context.content->sections()) {
            if (section.identifier.endsWith(QLatin1String("/coverstories")))
                continue;
            // A title that begins with the query weighs more than one that only holds it.
            int weight = 0;
            // The strongest test comes first, as a title that begins with the query also contains
            // it: "art" gives 3 for "Art Today", 2 for "Modern Art" and 1 when only the
            // description has it.
            if (section.title.startsWith(text, Qt::CaseInsensitive))
                weight = 3;
            else if (section.title.contains(text, Qt::CaseInsensitive))
                weight = 2;
            else if (section.description.contains(text, Qt::CaseInsensitive))
                weight = 1;
            if (weight == 0)
                continue;
            QJsonObject result = context.items->section(section);
            // A line with a list title but no kind would be taken for a list's own entry.
            result.insert(QStringLiteral("category"),
                section.magazine ? QStringLiteral("magazine") : QStringLiteral("topic"));
            result.insert(QStringLiteral("categoryList"), QStringLiteral("Sections"));
            result.insert(QStringLiteral("categoryListWeight"), 1);
            result.insert(QStringLiteral("categoryTitle"),
                section.magazine ? QStringLiteral("Magazines") : QStringLiteral("Topics"));
            result.insert(QStringLiteral("categoryWeight"), section.magazine ? 1 : 2);
            result.insert(QStringLiteral("weight"), weight);
            body += QJsonDocument(result).toJson(QJsonDocument::Compact).toStdString() + "\n";
        }
    }
    return body + "{}\n";
}

void DemoSearchEndpoints::install(httplib::Server& server, DemoContext& context)
{
    server.Get(R"(/v1/social/sectionSearch/([^/]+))",
        [&context](const httplib::Request& request, httplib::Response& response) {
            DemoRequest in(request);
            const QString query = in.value("q");
            response.set_content(answer(context, query), "application/json");
        });
}
