/*
 * Plays the sign-in side of the outside services. A page route or a token route checks the
 * request, looks the service up in the shared state and lets demoSignInResult() link the account
 * in the context's user store; the page packs that result into a return address behind a button,
 * while the token route answers it as JSON. The own account's routes use the same functions with a
 * flag, which decides whether the reader keeps their id or becomes another person. The Facebook
 * dialog stands apart and touches neither the state nor the store.
 */
#include "DemoServiceSignInEndpoints.h"

#include "DemoRequest.h"
#include "DemoUserEndpoints.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>

#include <atomic>
#include <memory>

namespace {

struct DemoSignInService {
    QString displayName;
    // Chooses the list in which a linked account is answered, "myReadLaterServices" or
    // "myServices".
    bool readLater = false;
};

// What the sign-in pages know: the services of the shipped list, by identifier, and whether the
// next page is to fail.
struct DemoSignInState {
    // Filled once in install() and only read by the handlers afterwards, which is why it has no
    // lock.
    QHash<QString, DemoSignInService> services;
    std::atomic<bool> failNext { false };
};

// The services of the shipped list and their English names.
void demoSignInLoadServices(DemoSignInState& state, const QString& resourcesFolder)
{
    // The names are a help only: without the strings file the services still load, under names
    // made from their ids.
    QHash<QString, QString> names;
    QFile strings(QDir(resourcesFolder).filePath(QStringLiteral("en.lproj/Localizable.strings")));
    if (strings.open(QIODevice::ReadOnly)) {
        // Matches a line such as "SERVICE_NAME_PHOTOS" = "Photos"; and keeps the key and the name.
        // The multiline option lets ^ match at the start of each line instead of only at the start
        // of the text.
        static const QRegularExpression line(
            QStringLiteral(R"re(^"(SERVICE_NAME_[A-Z0-9_]+)"\s*=\s*"([^"]*)";)re"),
            QRegularExpression::MultilineOption);
        const QString text = QString::fromUtf8(strings.readAll());
        for (auto match = line.globalMatch(text); match.hasNext();) {
            const auto found = match.next();
            names.insert(found.captured(1), found.captured(2));
        }
    }
    QFile list(QDir(resourcesFolder).filePath(QStringLiteral("services.json")));
    // Without the list no service is known, so a well-formed request for a sign-in page gets 404
    // and a posted token is refused.
    if (!list.open(QIODevice::ReadOnly))
        return;
    const QJsonObject root = QJsonDocument::fromJson(list.readAll()).object();
    // The read-later group comes second and insert() replaces, so an id found in both groups
    // counts as read-later.
    for (const char* group : { "services", "readLaterServices" }) {
        for (const QJsonValue& entry : root.value(QLatin1String(group)).toArray()) {
            const QJsonObject service = entry.toObject();
            const QString id = service.value(QLatin1String("id")).toString();
            if (id.isEmpty())
                continue;
            // A service without a key, or with one that has no name, falls back to its id with a
            // capital: "photos" becomes "Photos".
            QString name = names.value(service.value(QLatin1String("displayNameKey")).toString());
            if (name.isEmpty())
                name = id.left(1).toUpper() + id.mid(1);
            state.services.insert(id, { name, QLatin1String(group) == QLatin1String("readLaterServices") });
        }
    }
}

std::string demoSignInJSON(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

// The account a sign-in to the service brings, for the reader with that id.
QJsonObject demoSignInAccount(const QString& service, const DemoSignInService& known, quint32 userId)
{
    // Everything here follows from the service and the reader's id, so signing in again brings the
    // same account: reader 12 has the user id "700012" on each service.
    const QString userName = QStringLiteral("demo_") + service;
    return QJsonObject {
        { QStringLiteral("service"), service },
        { QStringLiteral("userid"), QString::number(700000 + userId) },
        { QStringLiteral("username"), userName },
        { QStringLiteral("screenname"), userName },
        { QStringLiteral("name"),
            QStringLiteral("%1 on %2").arg(DemoUserStore::kDemoDisplayName, known.displayName) },
        { QStringLiteral("isNew"), true },
    };
}

// The answer of a sign-in: the new account, kept with the reader's record for the run. By way of
// Facebook (or another service that signs in to the own account) the reader becomes a person of their
// own, found again when the same service account signs in later, and the service's account comes
// beside the own one.
QJsonObject demoSignInResult(DemoContext& context, const QString& service, const DemoSignInService& known,
    quint32 userId, bool ownAccount)
{
    QJsonObject account = demoSignInAccount(service, known, userId);
    // Linking a service leaves the reader's id as it is; the answer holds just the one account, in
    // the list its kind belongs to.
    if (!ownAccount) {
        context.users->linkService(userId, account, known.readLater);
        return QJsonObject { { QStringLiteral("success"), true }, { QStringLiteral("hasToc"), true },
            { known.readLater ? QStringLiteral("myReadLaterServices") : QStringLiteral("myServices"),
                QJsonArray { account } } };
    }
    // For reader 12 and a service "photos" shown as "Photos", the store is offered a person with
    // the user name "photos.700012" and the full name "Photos Reader 12".
    const QString serviceUserId = account.value(QLatin1String("userid")).toString();
    const QString fullName = QStringLiteral("%1 Reader %2").arg(known.displayName, QString::number(userId));
    const QString userName = service + QLatin1Char('.') + serviceUserId;
    const auto [person, isNew] = context.users->personForService(userId, service, serviceUserId,
        DemoAccount { userName, QString(), fullName, QString(), QString(), QString() });
    // The stored name replaces the one demoSignInAccount() made up, so the service's account bears
    // the name of the person it belongs to.
    if (const auto own = context.users->account(person))
        account.insert(QStringLiteral("name"), own->fullName);
    context.users->linkService(person, account, false);
    QJsonObject answer = DemoUserEndpoints::userRecord(context, person);
    QJsonObject own = DemoUserEndpoints::ownAccount(context, person, isNew);
    // The own entry says "isNew" as the store reported it; the service's entry beside it is set to
    // false, so it does not announce a second new account.
    QJsonObject other = account;
    other.insert(QStringLiteral("isNew"), false);
    answer.insert(QStringLiteral("myServices"), QJsonArray { own, other });
    answer.insert(QStringLiteral("success"), true);
    answer.insert(QStringLiteral("hasToc"), true);
    return answer;
}

QString demoSignInReturnAddress(const QString& state, const QJsonObject& result)
{
    // Encoding keeps a "&" or "=" inside the state or the JSON from splitting the address. Both
    // values go in with one arg() call, because encoded text holds pieces such as "%22" for a
    // quote, which a second, chained arg() would take for place markers.
    return QStringLiteral("tessary://authorize?state=%1&json=%2")
        .arg(QString::fromLatin1(QUrl::toPercentEncoding(state)),
            QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(demoSignInJSON(result)))));
}

// One button that fills the page; the whole of it is the link, so a tap anywhere signs in.
std::string demoSignInPage(const QString& title, const QString& button, const QString& address, bool atOnce)
{
    const QString href = address.toHtmlEscaped();
    QString body = QStringLiteral("<a class=\"allow\" href=\"%1\">%2</a>").arg(href, button.toHtmlEscaped());
    // The address becomes a script string by way of JSON: of {"a":"x"} the first five characters
    // and the last one are cut, which leaves "x" with its quotes and escapes. A "<" is written as
    // an escape, so the text cannot close the script element.
    if (atOnce) {
        // The service refuses the sign-in as its page loads.
        body += QStringLiteral("<script>location.replace(%1);</script>")
                    .arg(QString::fromStdString(
                        demoSignInJSON(QJsonObject { { QStringLiteral("a"), address } }))
                             .mid(5)
                             .chopped(1)
                             .replace(QLatin1Char('<'), QStringLiteral("\\u003c")));
    }
    // Title and body go in with one arg() call as well, because the body already holds
    // percent-encoded text.
    return QStringLiteral(
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
        "content=\"width=device-width\"><title>%1</title><style>html,body{margin:0;height:100%;"
        "font-family:sans-serif}a.allow{display:flex;align-items:center;justify-content:center;position:"
        "fixed;"
        "left:0;top:0;right:0;bottom:0;background:#2a6fc9;color:#fff;font-size:26px;text-decoration:none}"
        "</style></head><body>%2</body></html>")
        .arg(title.toHtmlEscaped(), body)
        .toStdString();
}

void demoSignInServePage(DemoContext& context, DemoSignInState& state, const httplib::Request& request,
    httplib::Response& response, bool ownAccount)
{
    DemoRequest in(request);
    const std::optional<quint32> userId = in.pathUnsigned(1);
    // value() leaves the request good when the name is missing, so it is the lookup below that
    // decides, with a 404 page rather than a 400.
    const QString service = in.value(ownAccount ? "service" : "loginService");
    const QString signInState = in.required("state");
    if (in.bad() || !userId)
        return DemoRequest::answerBad(response, in.bad() ? in.problem() : QStringLiteral("no user id"));
    const auto known = state.services.find(service);
    if (known == state.services.end()) {
        response.status = 404;
        response.set_content(demoSignInPage(QStringLiteral("Sign In"), QStringLiteral("No such service"),
                                 QStringLiteral("about:blank"), false),
            "text/html; charset=utf-8");
        return;
    }
    const QString title = QStringLiteral("Sign in to %1").arg(known->displayName);
    // Taking and clearing the flag is one step, so of two pages asked for at once only one fails.
    // It comes after the checks, so a bad request or an unknown service does not use it up, and
    // before the result is made, so a refused sign-in links no account.
    if (state.failNext.exchange(false)) {
        const QJsonObject refusal { { QStringLiteral("success"), false },
            { QStringLiteral("errorcode"), 1101 },
            { QStringLiteral("errormessage"), QStringLiteral("The service refused the sign-in.") } };
        response.set_content(
            demoSignInPage(title, title, demoSignInReturnAddress(signInState, refusal), true),
            "text/html; charset=utf-8");
        return;
    }
    // The account is linked while the page is made, not when the button is tapped; the tap only
    // carries the finished result back.
    const QJsonObject result = demoSignInResult(context, service, *known, *userId, ownAccount);
    response.set_content(demoSignInPage(title, QStringLiteral("Allow %1").arg(known->displayName),
                             demoSignInReturnAddress(signInState, result), false),
        "text/html; charset=utf-8");
}

void demoSignInWithToken(DemoContext& context, DemoSignInState& state, const httplib::Request& request,
    httplib::Response& response, bool ownAccount)
{
    DemoRequest in(request);
    const std::optional<quint32> userId = in.pathUnsigned(1);
    const QString token = in.required("access_token");
    const QString service = in.required("service");
    // The raw target is searched, since the parsed values do not tell a posted token from one in
    // the query.
    const std::size_t query = request.target.find('?');
    if (query != std::string::npos && request.target.find("access_token=", query) != std::string::npos)
        in.setProblem(QStringLiteral("the token belongs in the posted form, not in the address"));
    if (in.bad() || !userId)
        return DemoRequest::answerBad(response, in.bad() ? in.problem() : QStringLiteral("no user id"));
    const auto known = state.services.find(service);
    // Any token of eight or more characters is accepted for a known service. A refusal still has
    // status 200 and is told apart by "success" and its error code.
    if (known == state.services.end() || token.size() < 8)
        return DemoRequest::answerJSON(response,
            demoSignInJSON(
                QJsonObject { { QStringLiteral("success"), false }, { QStringLiteral("errorcode"), 1102 },
                    { QStringLiteral("errormessage"), QStringLiteral("That token signs in to nothing.") } }));
    DemoRequest::answerJSON(
        response, demoSignInJSON(demoSignInResult(context, service, *known, *userId, ownAccount)));
}

// Facebook's dialog: the redirect address of the reader's Facebook scheme, with a token, the
// permissions asked for and the state in its fragment.
void demoSignInFacebookDialog(const httplib::Request& request, httplib::Response& response)
{
    DemoRequest in(request);
    const QString redirect = in.required("redirect_uri");
    const QString state = in.required("state");
    // At least one digit must follow "fb", and the address has to end with "authorize", since the
    // fragment is appended right behind it.
    static const QRegularExpression facebookScheme(QStringLiteral("^fb[0-9]+://authorize$"));
    if (!in.bad() && !facebookScheme.match(redirect).hasMatch())
        in.setProblem(QStringLiteral("the redirect address is not the reader's Facebook scheme"));
    if (in.bad())
        return DemoRequest::answerBad(response, in.problem());
    // The scope may be missing: unlike the two required values, it is read without setting a
    // problem.
    const QString address = QStringLiteral("%1#access_token=%2&granted_scopes=%3&state=%4")
                                .arg(redirect, QStringLiteral("DemoFacebookToken0123456789"),
                                    QString::fromLatin1(QUrl::toPercentEncoding(in.value("scope"))),
                                    QString::fromLatin1(QUrl::toPercentEncoding(state)));
    response.set_content(demoSignInPage(QStringLiteral("Sign in to Facebook"),
                             QStringLiteral("Continue with Facebook"), address, false),
        "text/html; charset=utf-8");
}

} // namespace

void DemoServiceSignInEndpoints::install(httplib::Server& server, DemoContext& context)
{
    // Held by the handlers that capture it, so it lives as long as the server keeps them.
    auto state = std::make_shared<DemoSignInState>();
    // The files are read now and not per request, so context.resourcesFolder must be set before
    // install() is called.
    demoSignInLoadServices(*state, context.resourcesFolder);
    server.Get(R"(/v1/users/services/([^/]+))",
        [&context, state](const httplib::Request& rq, httplib::Response& rs) {
            demoSignInServePage(context, *state, rq, rs, false);
        });
    for (const char* page :
        { R"(/v1/tessary/loginWithSSO/([^/]+))", R"(/v1/tessary/connectWithSSO/([^/]+))" })
        server.Get(page, [&context, state](const httplib::Request& rq, httplib::Response& rs) {
            demoSignInServePage(context, *state, rq, rs, true);
        });
    server.Post(R"(/v1/users/loginWithToken/([^/]+))",
        [&context, state](const httplib::Request& rq, httplib::Response& rs) {
            demoSignInWithToken(context, *state, rq, rs, false);
        });
    for (const char* exchange :
        { R"(/v1/tessary/loginWithSSOWithToken/([^/]+))", R"(/v1/tessary/connectWithSSOWithToken/([^/]+))" })
        server.Post(exchange, [&context, state](const httplib::Request& rq, httplib::Response& rs) {
            demoSignInWithToken(context, *state, rq, rs, true);
        });
    server.Get(
        R"(/v1/users/removeService/([^/]+))", [&context](const httplib::Request& rq, httplib::Response& rs) {
            DemoRequest in(rq);
            const std::optional<quint32> userId = in.pathUnsigned(1);
            const QString service = in.required("service");
            if (in.bad() || !userId)
                return DemoRequest::answerBad(rs, in.bad() ? in.problem() : QStringLiteral("no user id"));
            // The service is not looked up in the shipped list, and the answer is the same whether
            // or not it was linked.
            context.users->unlinkService(*userId, service);
            DemoRequest::answerJSON(rs, R"({"success":true})");
        });
    server.Get("/dialog/oauth",
        [](const httplib::Request& rq, httplib::Response& rs) { demoSignInFacebookDialog(rq, rs); });
    server.Post("/demo/failNextSignIn", [state](const httplib::Request&, httplib::Response& rs) {
        // Stays set until a sign-in page takes it. Setting it twice before that still fails one
        // page, and token sign-ins do not look at it.
        state->failNext = true;
        DemoRequest::answerJSON(rs, R"({"success":true})");
    });
}
