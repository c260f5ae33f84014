/*
 * Answers the lists of who liked, shared or commented on an item, and makes short links, accepts
 * saves and names friends. Likers and sharers are computed on request from the item's count and a
 * hash of its id, while comments come from the social store. Each handler reads its parameters
 * first and answers a bad request before building anything, and the handlers keep no state of
 * their own between requests.
 */
#include "DemoSocialListEndpoints.h"

#include "DemoPeople.h"
#include "DemoRequest.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QUrl>

#include <algorithm>

namespace {

// The most likers or sharers that can be paged through, however high the item's count is.
constexpr int kDemoListCap = 40;

std::string demoListJSON(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

// One of the service's readers who liked or shared the item, whose profile holds what they flipped:
// the same people in the same order every run.
QJsonObject demoListEntry(DemoContext& context, const QString& item, const char* kind, int index)
{
    // The item's hash picks the starting person and the index steps on from there, wrapping at the
    // end of the list. Neighbouring entries are therefore different people until the list has been
    // used up, and the list must not be empty because its size is the divisor.
    const auto& people = DemoPeople::everyone();
    const DemoPerson& person = people[(qHash(item) + uint(index)) % people.size()];
    const QString& name = person.name;
    // Going through the comment builder gives the entry the same shape as a real comment; the
    // fields that only a written comment has are then taken out. The identifier joins item, kind
    // and index, so the fourth liker of "abc" is "abc-likes3".
    QJsonObject entry = context.items->comment(DemoComment {
        QStringLiteral("%1-%2%3").arg(item, QLatin1String(kind)).arg(index), 0, name, QString(), 0 });
    entry.remove(QStringLiteral("text"));
    entry.remove(QStringLiteral("dateCreated"));
    entry.insert(QStringLiteral("type"),
        qstrcmp(kind, "likes") == 0 ? QStringLiteral("like") : QStringLiteral("share"));
    // Inserting replaces any section links the builder may have set. The slash in the remote id is
    // already written as %2F, so the id holds just one real slash, after the service's name.
    entry.insert(QStringLiteral("sectionLinks"),
        QJsonArray { QJsonObject { { QStringLiteral("type"), QStringLiteral("author") },
            { QStringLiteral("remoteid"), QStringLiteral("tessary/user%2F") + person.username },
            { QStringLiteral("title"), name }, { QStringLiteral("username"), person.username },
            { QStringLiteral("service"), QStringLiteral("tessary") },
            { QStringLiteral("feedType"), QStringLiteral("profile") } } });
    return entry;
}

// The link is "s" and the first eight hex digits of the text's SHA-1. It is worked out from the
// text alone and not recorded here, so repeated requests agree without a table.
QString demoShortLink(const QString& text)
{
    return QStringLiteral("https://tsry.co/s")
        + QString::fromLatin1(
            QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
}

} // namespace

QJsonArray DemoSocialListEndpoints::page(DemoContext& context, const QString& item, const char* kind,
    int count, const QString& pageKey, QString& nextPageKey)
{
    // With a count of 25 and the key "p2", first is 20 and the page holds indexes 20 to 24. With a
    // count of 137 the total is cut to 40, so "p3" is the last page.
    const int total = std::min(count, kDemoListCap);
    // A key without the leading "p", including an empty one, starts at the first page, and so does
    // a "p" followed by something that is not a number, since toInt then gives 0.
    const int first = pageKey.startsWith(QLatin1Char('p')) ? pageKey.mid(1).toInt() * kPageSize : 0;
    QJsonArray entries;
    for (int index = first; index < total && index < first + kPageSize; ++index)
        entries.append(demoListEntry(context, item, kind, index));
    const int next = first / kPageSize + 1;
    // A next key is given only when that page would have at least one entry. For a total of 20,
    // page 1 looks ahead to 2 * 10 < 20, which is false, so the key is empty and the reader stops.
    nextPageKey = next * kPageSize < total ? QStringLiteral("p%1").arg(next) : QString();
    return entries;
}

void DemoSocialListEndpoints::install(httplib::Server& server, DemoContext& context)
{
    // The lists, one page a request, about the item named by "oid".
    for (const char* kind : { "likes", "shares", "comments" }) {
        // The kind is captured by value as a pointer to a string literal, which stays valid after
        // the loop has ended.
        const auto handler = [&context, kind](const httplib::Request& request, httplib::Response& response) {
            DemoRequest in(request);
            const QString id = in.required("oid");
            // The lookup is skipped when the id is missing, so the reply can tell a missing "oid"
            // from one that names no item.
            const auto item = id.isEmpty() ? std::optional<QJsonObject>() : context.content->item(id);
            if (in.bad() || !item)
                return DemoRequest::answerBad(
                    response, in.bad() ? in.problem() : QStringLiteral("\"oid\" names no item"));
            // The count is taken from the item as built for the user in the path, not from the
            // stored content, so the list's length follows the figure in that built item.
            const QJsonObject wire = context.items->item(*item, in.pathUnsigned(1).value_or(0));
            QString next;
            QJsonArray entries;
            if (qstrcmp(kind, "comments") == 0) {
                // Comments go out in one piece, in the order the store holds them, so their next
                // key stays empty.
                for (const DemoComment& comment : context.social->comments(id))
                    entries.append(context.items->comment(comment));
            } else {
                const int count
                    = wire.value(QLatin1String(qstrcmp(kind, "likes") == 0 ? "likeCount" : "shareCount"))
                          .toInt();
                entries = page(context, id, kind, count, in.value("pageKey"), next);
            }
            // The key's field is named after the list, for example "likesPageKey". It is sent even
            // when empty, which marks the last page.
            const QString keyName = QLatin1String(kind) + QStringLiteral("PageKey");
            DemoRequest::answerJSON(response,
                demoListJSON({ { QStringLiteral("success"), true },
                    { QStringLiteral("items"),
                        QJsonArray { QJsonObject { { QStringLiteral("id"), id },
                            { QStringLiteral("commentary"), entries }, { keyName, next } } } } }));
        };
        const std::string pattern = std::string("/v1/social/") + kind + "/([^/]+)";
        server.Get(pattern, handler);
        server.Post(pattern, handler);
    }

    // Short links: the same address gets the same link.
    const auto shortenURL = [](const httplib::Request& request, httplib::Response& response) {
        DemoRequest in(request);
        const QString url = in.required("url");
        if (in.bad())
            return DemoRequest::answerBad(response, in.problem());
        DemoRequest::answerJSON(response,
            demoListJSON({ { QStringLiteral("success"), true },
                { QStringLiteral("meta"),
                    QJsonObject { { QStringLiteral("short"), demoShortLink(url) },
                        { QStringLiteral("permalink"), url } } } }));
    };
    server.Get("/v1/social/shortenURL/([^/]+)", shortenURL);
    const auto shortenSection = [](const httplib::Request& request, httplib::Response& response) {
        DemoRequest in(request);
        const QString section = in.required("sectionid");
        if (in.bad())
            return DemoRequest::answerBad(response, in.problem());
        // The marker is added only to the text that is hashed. An invitation therefore gets a
        // different short link from the plain section, while both carry the same permalink.
        const bool invite = in.value("createAction") == QLatin1String("inviteToContribute");
        DemoRequest::answerJSON(response,
            demoListJSON({ { QStringLiteral("success"), true },
                { QStringLiteral("meta"),
                    QJsonObject {
                        { QStringLiteral("short"),
                            demoShortLink(section + (invite ? QStringLiteral("#invite") : QString())) },
                        { QStringLiteral("permalink"),
                            QStringLiteral("https://tsry.co/section/")
                                + QString::fromLatin1(QUrl::toPercentEncoding(section)) } } } }));
    };
    server.Get("/v1/social/shortenSection/([^/]+)", shortenSection);

    // Saving for later: the read-later service and the address are needed.
    server.Get("/v1/social/save/([^/]+)", [](const httplib::Request& request, httplib::Response& response) {
        // The two calls below are made for their check alone: each records a problem when its
        // parameter is missing, and the values are dropped. Nothing is stored, so a save leaves no
        // trace to read back.
        DemoRequest in(request);
        in.required("service");
        in.required("url");
        if (in.bad())
            return DemoRequest::answerBad(response, in.problem());
        DemoRequest::answerJSON(response, demoListJSON({ { QStringLiteral("success"), true } }));
    });

    // The person's friends on the service, for the e-mail share's type-ahead: made-up people, one of
    // them known only by the service's user id and the hash of an address the reader does not hold.
    server.Get(
        "/v1/social/getFriends/([^/]+)", [](const httplib::Request& request, httplib::Response& response) {
            // The user id in the path is not read, so every user gets the same list.
            DemoRequest in(request);
            if (in.value("service") != QLatin1String("tessary"))
                return DemoRequest::answerBad(response, QStringLiteral("\"service\" must be \"tessary\""));
            const QJsonArray friends {
                QJsonObject { { QStringLiteral("id"), QStringLiteral("101") },
                    { QStringLiteral("email"), QStringLiteral("ann.lee@example.com") },
                    { QStringLiteral("username"), QStringLiteral("annlee") },
                    { QStringLiteral("realname"), QStringLiteral("Ann Lee") } },
                QJsonObject { { QStringLiteral("id"), QStringLiteral("102") },
                    { QStringLiteral("email"), QStringLiteral("bo.carr@example.com") },
                    { QStringLiteral("username"), QStringLiteral("bocarr") },
                    { QStringLiteral("realname"), QStringLiteral("Bo Carr") } },
                QJsonObject { { QStringLiteral("id"), QStringLiteral("103") },
                    { QStringLiteral("emhash"), QStringLiteral("7f3a9c2e1") },
                    { QStringLiteral("username"), QStringLiteral("cydunn") },
                    { QStringLiteral("realname"), QStringLiteral("Cy Dunn") } },
            };
            DemoRequest::answerJSON(response,
                demoListJSON(
                    { { QStringLiteral("success"), true }, { QStringLiteral("friends"), friends } }));
        });
}
