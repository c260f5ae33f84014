/*
 * Turns each social method into an HTTP route by wrapping a small action in one common handler. A
 * request passes the refusal switch, has its user id read, then runs its action on a
 * DemoSocialActions built for that call, and the result or the request's problem is written as
 * JSON. The routes share the context, which is held by reference and so must outlive the server,
 * and one refusal flag, which a separate demo route sets.
 */
#include "DemoSocialEndpoints.h"

#include "DemoSocialActions.h"

#include <QtCore/QJsonDocument>

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

using Action = std::function<QJsonObject(DemoSocialActions&)>;

// The words the service refuses a like, an unlike, a follow or an unfollow with, once asked to.
const QString kRefusal = QStringLiteral("The demo service turned this down, as asked.");

// withUserPath: the method's path ends with the user id. refuseNext: when set, the next call of a
// method that may be refused is answered with the service's refusal (and clears it). posts: the
// method carries a person's text, which the service's log shows.
httplib::Server::Handler handler(DemoContext& context, bool withUserPath, Action action,
    std::shared_ptr<std::atomic<bool>> refuseNext, bool posts = false)
{
    // The shared pointer is captured by value, so the flag lives as long as the handlers that use
    // it, well past the end of install. A null pointer marks a method that is not refused.
    return [&context, withUserPath, action, refuseNext, posts](
               const httplib::Request& request, httplib::Response& response) {
        // A refusal comes as the service's answers do, in a successful reply that says it failed.
        if (refuseNext && refuseNext->exchange(false)) {
            // The exchange above reads and clears the flag in one step, so of two simultaneous
            // calls just one is refused. It comes before any parsing, so even a malformed request
            // uses the refusal up, and the action never runs.
            const QJsonObject refusal { { QStringLiteral("success"), false },
                { QStringLiteral("errorcode"), 1000 }, { QStringLiteral("errormessage"), kRefusal },
                { QStringLiteral("displaymessage"), kRefusal } };
            return DemoRequest::answerJSON(
                response, QJsonDocument(refusal).toJson(QJsonDocument::Compact).toStdString());
        }
        DemoRequest in(request);
        // Group 1 of the route's pattern is the path's id. An id that is absent or unreadable
        // becomes 0 here.
        const quint32 userId
            = withUserPath ? in.pathUnsigned(1).value_or(0) : in.unsignedValue("userid").value_or(0);
        // The actions object keeps references to the context and the request, so both have to
        // outlive it.
        DemoSocialActions actions(context, in, userId);
        // The problem is checked twice: here, so that an action does not run on a request already
        // found bad, and again afterwards, because an action reports its own failure through the
        // request and not through its return value.
        const QJsonObject answer = in.bad() ? QJsonObject() : action(actions);
        if (in.bad())
            return DemoRequest::answerBad(response, in.problem());
        // What a post carried, for a walk in a window to check: the route and the person's text.
        if (posts)
            std::fprintf(stderr, "post %s text=%s\n", request.path.c_str(),
                qPrintable(in.has("message") ? in.value("message") : in.value("text")));
        DemoRequest::answerJSON(response, QJsonDocument(answer).toJson(QJsonDocument::Compact).toStdString());
    };
}

} // namespace

void DemoSocialEndpoints::install(httplib::Server& server, DemoContext& context)
{
    struct Route {
        const char* name;
        bool withUserPath;
        Action action;
    };
    // One flag serves all the refusable routes, so the next call to any of them takes the refusal,
    // whichever it is.
    const auto refuseNext = std::make_shared<std::atomic<bool>>(false);
    // Wrapping the name in a string_view compares the characters; a plain == on two char pointers
    // would compare addresses.
    const auto mayBeRefused = [](const char* name) {
        return std::string_view(name) == "like" || std::string_view(name) == "unlike"
            || std::string_view(name) == "follow" || std::string_view(name) == "unfollow";
    };
    const auto posts = [](const char* name) {
        return std::string_view(name) == "reply" || std::string_view(name) == "shareWithComment"
            || std::string_view(name) == "compose";
    };
    // Several names share an action: share and shareWithComment differ only in that the second is
    // logged. The boolean must agree with where callers put the user id, since it decides both the
    // pattern and where the id is read from.
    const Route routes[] = {
        { "like", false, [](DemoSocialActions& a) { return a.like(true); } },
        { "unlike", false, [](DemoSocialActions& a) { return a.like(false); } },
        { "reply", false, [](DemoSocialActions& a) { return a.reply(); } },
        { "replyRemove", false, [](DemoSocialActions& a) { return a.removeReply(); } },
        { "share", false, [](DemoSocialActions& a) { return a.share(); } },
        { "shareWithComment", false, [](DemoSocialActions& a) { return a.share(); } },
        { "commentary", false, [](DemoSocialActions& a) { return a.commentary(); } },
        { "compose", true, [](DemoSocialActions& a) { return a.compose(); } },
        { "activity", true, [](DemoSocialActions& a) { return a.commentary(); } },
        { "follow", true, [](DemoSocialActions& a) { return a.follow(true); } },
        { "followUsername", true, [](DemoSocialActions& a) { return a.follow(true); } },
        { "unfollow", true, [](DemoSocialActions& a) { return a.follow(false); } },
        { "follows", true,
            [](DemoSocialActions& a) { return a.followList(DemoSocialActions::PeopleList::Following); } },
        { "followers", true,
            [](DemoSocialActions& a) { return a.followList(DemoSocialActions::PeopleList::Followers); } },
        { "suggestedFollows", true,
            [](DemoSocialActions& a) { return a.followList(DemoSocialActions::PeopleList::Suggested); } },
        { "suggestedFollowsFromEmail", true,
            [](DemoSocialActions& a) { return a.followList(DemoSocialActions::PeopleList::Suggested); } },
        { "read", true, [](DemoSocialActions& a) { return a.read(true); } },
        { "unread", true, [](DemoSocialActions& a) { return a.read(false); } },
        { "readAll", true, [](DemoSocialActions& a) { return a.readAll(); } },
        { "unreadCount", true, [](DemoSocialActions& a) { return a.unreadCount(); } },
    };
    for (const Route& route : routes) {
        // For example, "follow" becomes "/v1/social/follow/([^/]+)" and "like" becomes
        // "/v1/social/like". The server matches the whole path, so "follow" does not catch calls
        // to "followers".
        const std::string pattern
            = std::string("/v1/social/") + route.name + (route.withUserPath ? "/([^/]+)" : "");
        const auto h = handler(context, route.withUserPath, route.action,
            mayBeRefused(route.name) ? refuseNext : nullptr, posts(route.name));
        server.Get(pattern, h);
        server.Post(pattern, h);
    }
    // Posting this twice before a like still refuses just one call, because the flag holds yes or
    // no and not a count.
    server.Post("/demo/failNextSocialAction", [refuseNext](const httplib::Request&, httplib::Response& rs) {
        refuseNext->store(true);
        DemoRequest::answerJSON(rs, R"({"success":true})");
    });
}
