#include "DemoFeedEndpoint.h"

#include "DemoRequest.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace {

void serveFeed(DemoContext& context, const httplib::Request& request, httplib::Response& response)
{
    DemoRequest in(request);
    DemoFeedQuery query;
    const auto userId = in.pathUnsigned(1);
    for (const char* name : { "sections", "services" })
        for (const QString& list : in.values(name))
            for (const QString& feed : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
                query.feeds << feed;
    if (query.feeds.isEmpty())
        in.setProblem(QStringLiteral("neither \"sections\" nor \"services\" names a feed"));
    query.limit = in.unsignedValue("limit", DemoFeedEndpoint::kMaxLimit).value_or(query.limit);
    query.topStoryCount
        = in.unsignedValue("topStoryCount", DemoFeedEndpoint::kMaxLimit).value_or(query.topStoryCount);
    if (in.has("pageKey")) {
        query.pageOffset = in.unsignedValue("pageKey").value_or(0);
        query.loadMore = true;
    }
    query.hideStatusUpdates = in.values("notTypes")
                                  .join(QLatin1Char(','))
                                  .split(QLatin1Char(','))
                                  .contains(QLatin1String("status"));
    // The held items: "item=<id><hash>" pairs of a form body.
    for (const QString& held : in.values("item"))
        query.heldItems.insert(held);
    if (in.bad())
        return DemoRequest::answerBad(response, in.problem());

    query.userId = *userId != 0 ? *userId : context.users->newUserId();
    query.stateRevision = context.users->revision(query.userId);
    std::string body;
    for (const std::string& line : context.feeds->lines(query))
        body += line;
    // The server gzips the stream for a client that accepts it, as the reader expects.
    auto shared = std::make_shared<std::string>(std::move(body));
    response.set_chunked_content_provider("application/json", [shared](std::size_t, httplib::DataSink& sink) {
        // Written in pieces, the way a real stream arrives.
        constexpr std::size_t kPiece = 4096;
        for (std::size_t at = 0; at < shared->size(); at += kPiece)
            if (!sink.write(shared->data() + at, std::min(kPiece, shared->size() - at)))
                return false;
        sink.done();
        return true;
    });
}

} // namespace

void DemoFeedEndpoint::install(httplib::Server& server, DemoContext& context)
{
    // How long the next feed answer waits before it starts, in milliseconds (a slow network); with a
    // section named, the next one that asks for that section (a reader sends its sections in batches
    // at once, and only one of them may be wanted slow).
    struct Slow {
        std::mutex mutex;
        int milliseconds = 0;
        QString section;
    };
    const auto slowNext = std::make_shared<Slow>();
    const auto handler = [&context, slowNext](const httplib::Request& request, httplib::Response& response) {
        int wait = 0;
        {
            std::lock_guard lock(slowNext->mutex);
            const QStringList asked
                = QString::fromStdString(request.get_param_value("sections")).split(QLatin1Char(','));
            if (slowNext->section.isEmpty() || asked.contains(slowNext->section)) {
                wait = std::exchange(slowNext->milliseconds, 0);
                slowNext->section.clear();
            }
        }
        if (wait > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(wait));
        serveFeed(context, request, response);
    };
    server.Get(R"(/v1/users/updateFeed/([^/]+))", handler);
    server.Post(R"(/v1/users/updateFeed/([^/]+))", handler);
    // A story comes in: the named section ("section", its identifier) gets one newer than the rest.
    server.Post(
        "/demo/addNewerStory", [&context](const httplib::Request& request, httplib::Response& response) {
            DemoRequest in(request);
            const QString section = in.values("section").value(0);
            const auto title = section.isEmpty() ? std::nullopt : context.feeds->addNewerStory(section);
            if (!title)
                return DemoRequest::answerBad(response, QStringLiteral("\"section\" names no section"));
            DemoRequest::answerJSON(response,
                QJsonDocument(
                    QJsonObject { { QStringLiteral("success"), true }, { QStringLiteral("title"), *title } })
                    .toJson(QJsonDocument::Compact)
                    .toStdString());
        });
    server.Post(
        "/demo/slowNextFeed", [slowNext](const httplib::Request& request, httplib::Response& response) {
            DemoRequest in(request);
            const auto seconds = in.unsignedValue("seconds", DemoFeedEndpoint::kMaxSlowSeconds);
            if (in.bad() || !seconds)
                return DemoRequest::answerBad(
                    response, in.bad() ? in.problem() : QStringLiteral("\"seconds\" is missing"));
            std::lock_guard lock(slowNext->mutex);
            slowNext->milliseconds = int(*seconds) * 1000;
            slowNext->section = in.value("section");
            DemoRequest::answerJSON(response, R"({"success":true})");
        });
}
