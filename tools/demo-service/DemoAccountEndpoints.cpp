/*
 * Answers the account requests of the demo service: sign-in, sign-up, user name check, account
 * changes and profile pictures. The account handlers read their fields through DemoRequest, answer
 * a malformed request first, then refuse by JSON with an error code, and only after that touch the
 * people kept in the context. Full answers share one record builder, so signing in, signing up and
 * changing a profile return the same shape. Pictures live in memory, shared under a lock by the
 * upload route and the route that serves them. install() binds it all to the server.
 */
#include "DemoAccountEndpoints.h"

#include "DemoRequest.h"
#include "DemoUserEndpoints.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The pictures posted for people's profiles, served back under their own addresses.
struct DemoAccountAvatars {
    // The server may run handlers on several threads at once, so the list is read and changed only
    // with this held.
    std::mutex mutex;
    // A picture's position is the number in its address. Entries are only ever appended, so an
    // address once given keeps its picture for as long as the list lives.
    std::vector<std::string> pictures;
};

std::string demoAccountJSON(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

// Sets no HTTP status itself; the caller learns of the refusal from "success" being false and of
// its reason from the code. Callers return right after it, before anything is stored.
void demoAccountRefuse(httplib::Response& response, int code, const QString& message)
{
    DemoRequest::answerJSON(response,
        demoAccountJSON(QJsonObject { { QStringLiteral("success"), false },
            { QStringLiteral("errorcode"), code }, { QStringLiteral("errormessage"), message } }));
}

// A password in the address is refused before anything else is looked at.
bool demoAccountPasswordInAddress(const httplib::Request& request)
{
    // Only the part from the question mark on is searched. Leaving out the first letter lets one
    // search find both "password=" and "newPassword=".
    const std::size_t query = request.target.find('?');
    return query != std::string::npos && request.target.find("assword=", query) != std::string::npos;
}

// Adds the person's own account, as the one entry of "myServices", and the success mark to the
// user record. isNew is passed on to that entry: true after signing in or up, false after a
// change.
QJsonObject demoAccountRecord(DemoContext& context, quint32 userId, bool isNew)
{
    QJsonObject answer = DemoUserEndpoints::userRecord(context, userId);
    answer.insert(
        QStringLiteral("myServices"), QJsonArray { DemoUserEndpoints::ownAccount(context, userId, isNew) });
    answer.insert(QStringLiteral("success"), true);
    return answer;
}

void demoAccountLogin(DemoContext& context, const httplib::Request& request, httplib::Response& response)
{
    DemoRequest in(request);
    // The result is not used here; the account is found by name and password alone.
    in.pathUnsigned(1);
    const QString userName = in.required("username");
    const QString password = in.required("password");
    if (demoAccountPasswordInAddress(request))
        in.setProblem(QStringLiteral("the password belongs in the posted form, not in the address"));
    // The fields are all read before this, so one check covers a missing name, a missing password
    // and a password in the address.
    if (in.bad())
        return DemoRequest::answerBad(response, in.problem());
    // An id of 0 means nobody. Asking for the name first lets an unknown name and a wrong password
    // get different codes, 1107 and 1102.
    if (context.users->accountNamed(userName) == 0)
        return demoAccountRefuse(response, 1107, QStringLiteral("No account has that user name."));
    const quint32 userId = context.users->signIn(userName, password);
    if (userId == 0)
        return demoAccountRefuse(response, 1102, QStringLiteral("The password is not right."));
    QJsonObject answer = demoAccountRecord(context, userId, true);
    // Only sign-in adds these two fields to the common record.
    answer.insert(QStringLiteral("successAlertMessage"),
        QStringLiteral("Welcome back, %1").arg(context.users->displayName(userId)));
    answer.insert(QStringLiteral("successAlertDuration"), 2);
    DemoRequest::answerJSON(response, demoAccountJSON(answer));
}

void demoAccountCheckUserName(
    DemoContext& context, const httplib::Request& request, httplib::Response& response)
{
    DemoRequest in(request);
    const QString userName = in.required("username");
    if (in.bad())
        return DemoRequest::answerBad(response, in.problem());
    // The name is free when the lookup finds no holder. A taken name is still a successful answer,
    // with "available" false.
    const bool available = context.users->accountNamed(userName) == 0;
    DemoRequest::answerJSON(response,
        demoAccountJSON(
            QJsonObject { { QStringLiteral("success"), true }, { QStringLiteral("available"), available } }));
}

// Changes of the signed-in account: the password must be the account's where the change asks for it.
void demoAccountChange(
    DemoContext& context, const httplib::Request& request, httplib::Response& response, const char* kind)
{
    DemoRequest in(request);
    // The id in the path names the account to change.
    const std::optional<quint32> userId = in.pathUnsigned(1);
    if (demoAccountPasswordInAddress(request))
        in.setProblem(QStringLiteral("the password belongs in the posted form, not in the address"));
    // Two cases end here: a recorded problem, which brings its own text, and an id that could not
    // be read without one.
    if (in.bad() || !userId)
        return DemoRequest::answerBad(response, in.bad() ? in.problem() : QStringLiteral("no user id"));
    // This is a copy. Changes reach the stored account only through updateAccount() below.
    const std::optional<DemoAccount> account = context.users->account(*userId);
    if (!account)
        return demoAccountRefuse(response, 1108, QStringLiteral("Sign in first."));
    // The kind is fixed by the route and not by the request. Anything other than "password" or
    // "email" is handled as a profile change.
    const QString kindName = QString::fromLatin1(kind);
    if (kindName == QStringLiteral("password")) {
        if (in.value("password") != account->password)
            return demoAccountRefuse(response, 1102, QStringLiteral("The current password is not right."));
        const QString next = in.required("newPassword");
        // A missing new password and a short one get the same refusal: five characters are too
        // few, six are accepted.
        if (in.bad() || next.size() < 6)
            return demoAccountRefuse(response, 1104, QStringLiteral("The new password is too short."));
        // Changes that one field and answers with the success mark alone, without the user record.
        context.users->updateAccount(*userId, [&](DemoAccount& changed) { changed.password = next; });
        return DemoRequest::answerJSON(
            response, demoAccountJSON(QJsonObject { { QStringLiteral("success"), true } }));
    }
    // The edits collect in a second copy, so a refusal further down leaves the stored account as
    // it was.
    DemoAccount changed = *account;
    if (kindName == QStringLiteral("email")) {
        if (in.value("password") != account->password)
            return demoAccountRefuse(response, 1102, QStringLiteral("The password is not right."));
        changed.email = in.required("email");
        if (in.bad())
            return DemoRequest::answerBad(response, in.problem());
    } else {
        // The name and the description may be emptied: a description sent without text clears the
        // old one. An empty address, user name or picture is ignored instead and the present value
        // stays.
        if (in.has("realName"))
            changed.fullName = in.value("realName");
        if (in.has("description"))
            changed.bio = in.value("description");
        if (in.has("email") && !in.value("email").isEmpty())
            changed.email = in.value("email");
        if (in.has("username") && !in.value("username").isEmpty())
            changed.userName = in.value("username");
        if (!in.value("image").isEmpty())
            changed.image = in.value("image");
    }
    // A name or address another person has is not taken.
    for (const QString& name : { changed.userName, changed.email }) {
        // The lookup also finds the account itself when its name or address has not changed, so a
        // holder with the same id is no conflict.
        const quint32 holder = context.users->accountNamed(name);
        if (holder != 0 && holder != *userId)
            return demoAccountRefuse(
                response, 1101, QStringLiteral("Another account has that name or address."));
    }
    // Replaces the whole stored account with the edited copy, after both names have passed the
    // check.
    context.users->updateAccount(*userId, [&](DemoAccount& kept) { kept = changed; });
    DemoRequest::answerJSON(response, demoAccountJSON(demoAccountRecord(context, *userId, false)));
}

// A sign-up makes a person of their own: the typed name, address and password, and the contents the
// reader picked before (its state under the id it signs up from).
void demoAccountCreate(DemoContext& context, const httplib::Request& request, httplib::Response& response)
{
    DemoRequest in(request);
    // May be empty; the new account then starts from id 0 instead of from a reader's earlier
    // contents.
    const std::optional<quint32> fromUserId = in.pathUnsigned(1);
    const QString email = in.required("email");
    const QString password = in.required("password");
    const QString realName = in.required("realName");
    if (demoAccountPasswordInAddress(request))
        in.setProblem(QStringLiteral("the password belongs in the posted form, not in the address"));
    if (in.bad())
        return DemoRequest::answerBad(response, in.problem());
    // The address is checked before the user name is made, because a taken address is refused
    // while a taken user name is only numbered.
    if (context.users->accountNamed(email) != 0)
        return demoAccountRefuse(
            response, 1101, QStringLiteral("That e-mail address has an account already."));
    if (password.size() < 6)
        return demoAccountRefuse(response, 1104, QStringLiteral("The password is too short."));
    // The user name is the address's first part, made unique with a number where another has it.
    const QString base = email.section(QLatin1Char('@'), 0, 0);
    QString userName = base;
    for (int n = 2; context.users->accountNamed(userName) != 0; ++n)
        userName = base + QString::number(n);
    // The values are matched to the members of DemoAccount by position, so a change of their order
    // there must be followed here. The last two start empty.
    const quint32 userId = context.users->createAccount(
        fromUserId.value_or(0), DemoAccount { userName, password, realName, email, QString(), QString() });
    DemoRequest::answerJSON(response, demoAccountJSON(demoAccountRecord(context, userId, true)));
}

void demoAccountUploadImage(
    DemoAccountAvatars& profile, const httplib::Request& request, httplib::Response& response)
{
    // The test for an empty body must come first, as the first byte is read next. The cast matters
    // where char is signed: the byte would be -1 there and never equal 0xFF.
    if (request.body.empty() || static_cast<unsigned char>(request.body[0]) != 0xFF)
        return demoAccountRefuse(response, 1105, QStringLiteral("That is no JPEG picture."));
    // Held until the address is built, so the size still counts this picture as the last: the
    // first upload becomes 0.jpg.
    std::lock_guard lock(profile.mutex);
    profile.pictures.push_back(request.body);
    // The address uses the host the client itself called, so the picture is fetched under the same
    // name and port.
    const std::string host = request.get_header_value("Host");
    const QString address = QStringLiteral("http://%1/v1/tessary/avatar/%2.jpg")
                                .arg(QString::fromStdString(host))
                                .arg(profile.pictures.size() - 1);
    DemoRequest::answerJSON(response,
        demoAccountJSON(
            QJsonObject { { QStringLiteral("success"), true }, { QStringLiteral("result"), address } }));
}

} // namespace

// The context is captured by reference and must outlive the server's use of these handlers. The
// picture list is shared by the two lambdas that hold it and lives as long as they do.
void DemoAccountEndpoints::install(httplib::Server& server, DemoContext& context)
{
    auto profile = std::make_shared<DemoAccountAvatars>();
    server.Post(
        R"(/v1/tessary/create/([^/]+))", [&context](const httplib::Request& rq, httplib::Response& rs) {
            demoAccountCreate(context, rq, rs);
        });
    server.Post(
        R"(/v1/tessary/uploadImage/([^/]+))", [profile](const httplib::Request& rq, httplib::Response& rs) {
            demoAccountUploadImage(*profile, rq, rs);
        });
    server.Get(
        R"(/v1/tessary/avatar/(\d+)\.jpg)", [profile](const httplib::Request& rq, httplib::Response& rs) {
            // Held until set_content has copied the picture, because an upload at the same time
            // could move the list's storage.
            std::lock_guard lock(profile->mutex);
            // Match 0 is the whole path and match 1 the digits; the pattern lets nothing but
            // digits through.
            const std::size_t index = std::stoul(rq.matches[1]);
            // With one picture stored, number 0 is served and number 1 is answered with 404.
            if (index >= profile->pictures.size()) {
                rs.status = 404;
                return;
            }
            rs.set_content(profile->pictures[index], "image/jpeg");
        });
    server.Post(R"(/v1/tessary/login/([^/]+))",
        [&context](const httplib::Request& rq, httplib::Response& rs) { demoAccountLogin(context, rq, rs); });
    server.Get(R"(/v1/tessary/checkUsername/([^/]+))",
        [&context](const httplib::Request& rq, httplib::Response& rs) {
            demoAccountCheckUserName(context, rq, rs);
        });
    // This route and the next two share one handler and differ only in the kind they pass.
    server.Post(R"(/v1/tessary/changePassword/([^/]+))",
        [&context](const httplib::Request& rq, httplib::Response& rs) {
            demoAccountChange(context, rq, rs, "password");
        });
    server.Post(R"(/v1/tessary/updateAccount/([^/]+))",
        [&context](const httplib::Request& rq, httplib::Response& rs) {
            demoAccountChange(context, rq, rs, "email");
        });
    server.Post(R"(/v1/tessary/updateAccountProfile/([^/]+))",
        [&context](const httplib::Request& rq, httplib::Response& rs) {
            demoAccountChange(context, rq, rs, "profile");
        });
}
