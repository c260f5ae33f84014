#include "DemoUserEndpoints.h"

#include "DemoRequest.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QUrl>

namespace {

std::string compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

QJsonObject userRecord(DemoContext& context, quint32 userId)
{
    const std::optional<DemoAccount> account = context.users->account(userId);
    QJsonArray services = context.users->linkedServices(userId, false);
    if (account)
        services.prepend(DemoUserEndpoints::ownAccount(context, userId, false));
    QJsonArray magazines;
    // The demo account has the service's own magazines; a new person has made none yet.
    if (userId == DemoUserStore::kDemoUserId)
        for (const DemoSection& section : context.content->sections())
            if (section.magazine)
                magazines.append(context.items->section(section));
    return QJsonObject {
        { QStringLiteral("userid"), static_cast<qint64>(userId) },
        { QStringLiteral("name"), account ? account->fullName : QString() },
        { QStringLiteral("experiments"), QJsonObject() },
        { QStringLiteral("myServices"), services },
        { QStringLiteral("myReadLaterServices"), context.users->linkedServices(userId, true) },
        { QStringLiteral("magazines"), magazines },
        { QStringLiteral("contributorMagazines"), QJsonArray() },
        { QStringLiteral("states"),
            context.users->hasState(userId)
                ? QJsonArray { QJsonObject { { QStringLiteral("type"), QStringLiteral("user") },
                    { QStringLiteral("revision"), context.users->revision(userId) },
                    { QStringLiteral("data"), context.users->state(userId) } } }
                : QJsonArray() },
    };
}

void pull(DemoContext& context, const httplib::Request& request, httplib::Response& response)
{
    DemoRequest in(request);
    const auto userId = in.pathUnsigned(1);
    if (in.bad())
        return DemoRequest::answerBad(response, in.problem());
    DemoRequest::answerJSON(response,
        compact(QJsonObject { { QStringLiteral("success"), true },
            { QStringLiteral("userInfo"), userRecord(context, *userId) } }));
}

// The reader leaves "%" unescaped in form values, so an identifier such as "tessary/topic%2Fnews"
// arrives as "tessary/topic/news"; sections of the content get their own spelling back, so that the
// next pull names them as the reader does.
QJsonObject withContentSpelling(const DemoContent& content, QJsonObject data)
{
    QJsonArray sections = data.value(QLatin1String("tocSections")).toArray();
    for (qsizetype i = 0; i < sections.size(); ++i) {
        QJsonObject section = sections.at(i).toObject();
        if (const DemoSection* known = content.section(section.value(QLatin1String("remoteid")).toString())) {
            section.insert(QStringLiteral("remoteid"), known->identifier);
            sections.replace(i, section);
        }
    }
    if (data.contains(QLatin1String("tocSections")))
        data.insert(QStringLiteral("tocSections"), sections);
    return data;
}

// A user's state is larger than the server reads as a form body (8 KiB), so the endpoint reads the
// inflated body itself, up to this much.
constexpr std::size_t kMaxStateBodySize = 4 * 1024 * 1024;

void push(DemoContext& context, const httplib::Request& request, httplib::Response& response,
    const httplib::ContentReader& reader)
{
    std::optional<std::string> body = DemoRequest::readBody(reader, kMaxStateBodySize);
    if (!body)
        return DemoRequest::answerBad(response, QStringLiteral("the state could not be read"));
    DemoRequest in(request, std::move(*body));
    const auto userId = in.pathUnsigned(1);
    // The body is a form with "state=<encoded JSON>" whatever content type the request names.
    QString text;
    for (const QByteArray& pair : QByteArray::fromStdString(in.body()).split('&')) {
        if (pair.startsWith("state="))
            text = QUrl::fromPercentEncoding(pair.mid(6).replace('+', ' '));
    }
    if (text.isNull())
        text = in.value("state");
    const QJsonObject state = QJsonDocument::fromJson(text.toUtf8()).object();
    if (state.value(QLatin1String("type")).toString() != QLatin1String("user")
        || !state.value(QLatin1String("data")).isObject())
        in.setProblem(QStringLiteral("\"state\" is not a user state"));
    if (in.bad())
        return DemoRequest::answerBad(response, in.problem());
    const QJsonValue revision = state.value(QLatin1String("revision"));
    const QString revisionText
        = revision.isDouble() ? QString::number(revision.toInteger()) : revision.toString();
    const DemoStatePush result = context.users->push(*userId,
        withContentSpelling(*context.content, state.value(QLatin1String("data")).toObject()), revisionText,
        !revision.isUndefined());
    QJsonObject answer { { QStringLiteral("type"), QStringLiteral("user") },
        { QStringLiteral("success"), result.success }, { QStringLiteral("revision"), result.revision } };
    if (!result.success)
        answer.insert(QStringLiteral("errormessage"), QStringLiteral("The state changed on another device."));
    DemoRequest::answerJSON(response,
        compact(QJsonObject {
            { QStringLiteral("success"), true }, { QStringLiteral("states"), QJsonArray { answer } } }));
}

void signIn(DemoContext& context, const httplib::Request& request, httplib::Response& response)
{
    DemoRequest in(request);
    in.pathUnsigned(1);
    const QString userName = in.required("username");
    const QString password = in.required("password");
    const std::size_t query = request.target.find('?');
    if (query != std::string::npos && request.target.find("password=", query) != std::string::npos)
        in.setProblem(QStringLiteral("the password belongs in the posted form, not in the address"));
    if (in.bad())
        return DemoRequest::answerBad(response, in.problem());
    const quint32 userId = context.users->signIn(userName, password);
    if (userId == 0)
        return DemoRequest::answerJSON(response,
            compact(QJsonObject { { QStringLiteral("success"), false }, { QStringLiteral("errorcode"), 1101 },
                { QStringLiteral("displaymessage"),
                    QStringLiteral("The user name or password is not right.") } }));
    QJsonObject answer = userRecord(context, userId);
    answer.insert(
        QStringLiteral("myServices"), QJsonArray { DemoUserEndpoints::ownAccount(context, userId, true) });
    answer.insert(QStringLiteral("success"), true);
    DemoRequest::answerJSON(response, compact(answer));
}

} // namespace

QJsonObject DemoUserEndpoints::userRecord(DemoContext& context, quint32 userId)
{
    return ::userRecord(context, userId);
}

QJsonObject DemoUserEndpoints::ownAccount(DemoContext& context, quint32 userId, bool isNew)
{
    const DemoAccount account = context.users->account(userId).value_or(DemoAccount {});
    QJsonObject answer {
        { QStringLiteral("service"), QStringLiteral("tessary") },
        { QStringLiteral("userid"), QString::number(userId) },
        { QStringLiteral("username"), account.userName },
        { QStringLiteral("screenname"), account.userName },
        { QStringLiteral("name"), account.fullName },
        { QStringLiteral("email"), account.email },
        { QStringLiteral("description"), account.bio },
        { QStringLiteral("isNew"), isNew },
        { QStringLiteral("profileSection"), profileSection(userId, account) },
    };
    if (!account.image.isEmpty())
        answer.insert(QStringLiteral("image"), account.image);
    return answer;
}

// The account's own profile, as the service names every person's: the reader puts it first among
// the person's magazines and opens it as a section.
QJsonObject DemoUserEndpoints::profileSection(quint32 userId, const DemoAccount& account)
{
    // The author names whose profile it is, so that the person's own shows as their own (no follow
    // button of their own).
    return QJsonObject {
        { QStringLiteral("remoteid"), QStringLiteral("tessary/user%2F") + QString::number(userId) },
        { QStringLiteral("title"), account.fullName },
        { QStringLiteral("description"), account.bio },
        { QStringLiteral("service"), QStringLiteral("tessary") },
        { QStringLiteral("feedType"), QStringLiteral("profile") },
        { QStringLiteral("author"),
            QJsonObject { { QStringLiteral("userid"), QString::number(userId) },
                { QStringLiteral("authorUsername"), account.userName },
                { QStringLiteral("authorDisplayName"), account.fullName },
                { QStringLiteral("authorDescription"), account.bio } } },
    };
}

void DemoUserEndpoints::install(httplib::Server& server, DemoContext& context)
{
    server.Get(R"(/v1/tessary/userInfo/([^/]+))",
        [&context](const httplib::Request& rq, httplib::Response& rs) { pull(context, rq, rs); });
    server.Post(R"(/v1/social/putStates/([^/]+))",
        [&context](const httplib::Request& rq, httplib::Response& rs, const httplib::ContentReader& reader) {
            push(context, rq, rs, reader);
        });
    // Sign-in takes its credentials from a posted form only, never from an address that logs keep.
    server.Post(R"(/v1/users/xauthLogin/([^/]+))",
        [&context](const httplib::Request& rq, httplib::Response& rs) { signIn(context, rq, rs); });
}
