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

// What the own-account endpoints change of the demo account for this run.
struct DemoAccountProfile {
    std::mutex mutex;
    QString userName = DemoUserStore::kDemoUserName;
    QString password = DemoUserStore::kDemoPassword;
    QString fullName = DemoUserStore::kDemoDisplayName;
    QString email = QStringLiteral("demo@example.org");
    QString bio;
    QString image;
    // Pictures posted for the profile, served back under their own address.
    std::vector<std::string> avatars;
};

std::string demoAccountJSON(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

void demoAccountRefuse(httplib::Response& response, int code, const QString& message)
{
    DemoRequest::answerJSON(response,
        demoAccountJSON(QJsonObject { { QStringLiteral("success"), false },
            { QStringLiteral("errorcode"), code }, { QStringLiteral("errormessage"), message } }));
}

// A password in the address is refused before anything else is looked at.
bool demoAccountPasswordInAddress(const httplib::Request& request)
{
    const std::size_t query = request.target.find('?');
    return query != std::string::npos && request.target.find("assword=", query) != std::string::npos;
}

QJsonObject demoAccountRecord(DemoContext& context, DemoAccountProfile& profile, quint32 userId, bool isNew)
{
    QJsonObject answer = DemoUserEndpoints::userRecord(context, userId);
    QJsonObject account = DemoUserEndpoints::demoAccount(isNew);
    account.insert(QStringLiteral("username"), profile.userName);
    account.insert(QStringLiteral("screenname"), profile.userName);
    account.insert(QStringLiteral("name"), profile.fullName);
    account.insert(QStringLiteral("email"), profile.email);
    account.insert(QStringLiteral("description"), profile.bio);
    if (!profile.image.isEmpty())
        account.insert(QStringLiteral("image"), profile.image);
    account.insert(
        QStringLiteral("profileSection"), DemoUserEndpoints::profileSection(profile.fullName, profile.bio));
    answer.insert(QStringLiteral("myServices"), QJsonArray { account });
    answer.insert(QStringLiteral("name"), profile.fullName);
    answer.insert(QStringLiteral("success"), true);
    return answer;
}

void demoAccountLogin(DemoContext& context, DemoAccountProfile& profile, const httplib::Request& request,
    httplib::Response& response)
{
    DemoRequest in(request);
    in.pathUnsigned(1);
    const QString userName = in.required("username");
    const QString password = in.required("password");
    if (demoAccountPasswordInAddress(request))
        in.setProblem(QStringLiteral("the password belongs in the posted form, not in the address"));
    if (in.bad())
        return DemoRequest::answerBad(response, in.problem());
    std::lock_guard lock(profile.mutex);
    if (userName != profile.userName && userName != profile.email)
        return demoAccountRefuse(response, 1107, QStringLiteral("No account has that user name."));
    if (password != profile.password)
        return demoAccountRefuse(response, 1102, QStringLiteral("The password is not right."));
    const quint32 userId = context.users->signIn(DemoUserStore::kDemoUserName, DemoUserStore::kDemoPassword);
    QJsonObject answer = demoAccountRecord(context, profile, userId, true);
    answer.insert(
        QStringLiteral("successAlertMessage"), QStringLiteral("Welcome back, %1").arg(profile.fullName));
    answer.insert(QStringLiteral("successAlertDuration"), 2);
    DemoRequest::answerJSON(response, demoAccountJSON(answer));
}

void demoAccountCheckUserName(
    DemoAccountProfile& profile, const httplib::Request& request, httplib::Response& response)
{
    DemoRequest in(request);
    const QString userName = in.required("username");
    if (in.bad())
        return DemoRequest::answerBad(response, in.problem());
    std::lock_guard lock(profile.mutex);
    const bool available = userName.compare(profile.userName, Qt::CaseInsensitive) != 0;
    DemoRequest::answerJSON(response,
        demoAccountJSON(
            QJsonObject { { QStringLiteral("success"), true }, { QStringLiteral("available"), available } }));
}

// Changes of the signed-in account: the password must be the account's where the change asks for it.
void demoAccountChange(DemoContext& context, DemoAccountProfile& profile, const httplib::Request& request,
    httplib::Response& response, const char* kind)
{
    DemoRequest in(request);
    const std::optional<quint32> userId = in.pathUnsigned(1);
    if (demoAccountPasswordInAddress(request))
        in.setProblem(QStringLiteral("the password belongs in the posted form, not in the address"));
    if (in.bad() || !userId)
        return DemoRequest::answerBad(response, in.bad() ? in.problem() : QStringLiteral("no user id"));
    std::lock_guard lock(profile.mutex);
    if (!context.users->isSignedIn(*userId))
        return demoAccountRefuse(response, 1108, QStringLiteral("Sign in first."));
    const QString kindName = QString::fromLatin1(kind);
    if (kindName == QStringLiteral("password")) {
        if (in.value("password") != profile.password)
            return demoAccountRefuse(response, 1102, QStringLiteral("The current password is not right."));
        const QString next = in.required("newPassword");
        if (in.bad() || next.size() < 6)
            return demoAccountRefuse(response, 1104, QStringLiteral("The new password is too short."));
        profile.password = next;
        return DemoRequest::answerJSON(
            response, demoAccountJSON(QJsonObject { { QStringLiteral("success"), true } }));
    }
    if (kindName == QStringLiteral("email")) {
        if (in.value("password") != profile.password)
            return demoAccountRefuse(response, 1102, QStringLiteral("The password is not right."));
        const QString email = in.required("email");
        if (in.bad())
            return DemoRequest::answerBad(response, in.problem());
        profile.email = email;
    } else {
        if (in.has("realName"))
            profile.fullName = in.value("realName");
        if (in.has("description"))
            profile.bio = in.value("description");
        if (in.has("email") && !in.value("email").isEmpty())
            profile.email = in.value("email");
        if (in.has("username") && !in.value("username").isEmpty())
            profile.userName = in.value("username");
        if (!in.value("image").isEmpty())
            profile.image = in.value("image");
    }
    DemoRequest::answerJSON(response, demoAccountJSON(demoAccountRecord(context, profile, *userId, false)));
}

// A new account takes over the demo account's place for this run: its name, address and password.
void demoAccountCreate(DemoContext& context, DemoAccountProfile& profile, const httplib::Request& request,
    httplib::Response& response)
{
    DemoRequest in(request);
    in.pathUnsigned(1);
    const QString email = in.required("email");
    const QString password = in.required("password");
    const QString realName = in.required("realName");
    if (demoAccountPasswordInAddress(request))
        in.setProblem(QStringLiteral("the password belongs in the posted form, not in the address"));
    if (in.bad())
        return DemoRequest::answerBad(response, in.problem());
    std::lock_guard lock(profile.mutex);
    if (email.compare(profile.email, Qt::CaseInsensitive) == 0)
        return demoAccountRefuse(
            response, 1101, QStringLiteral("That e-mail address has an account already."));
    if (password.size() < 6)
        return demoAccountRefuse(response, 1104, QStringLiteral("The password is too short."));
    profile.email = email;
    profile.password = password;
    profile.fullName = realName;
    profile.userName = email.section(QLatin1Char('@'), 0, 0);
    const quint32 userId = context.users->signIn(DemoUserStore::kDemoUserName, DemoUserStore::kDemoPassword);
    QJsonObject answer = demoAccountRecord(context, profile, userId, true);
    // A new account has made no magazines yet.
    answer.insert(QStringLiteral("magazines"), QJsonArray());
    DemoRequest::answerJSON(response, demoAccountJSON(answer));
}

void demoAccountUploadImage(
    DemoAccountProfile& profile, const httplib::Request& request, httplib::Response& response)
{
    if (request.body.empty() || static_cast<unsigned char>(request.body[0]) != 0xFF)
        return demoAccountRefuse(response, 1105, QStringLiteral("That is no JPEG picture."));
    std::lock_guard lock(profile.mutex);
    profile.avatars.push_back(request.body);
    const std::string host = request.get_header_value("Host");
    const QString address = QStringLiteral("http://%1/v1/tessary/avatar/%2.jpg")
                                .arg(QString::fromStdString(host))
                                .arg(profile.avatars.size() - 1);
    DemoRequest::answerJSON(response,
        demoAccountJSON(
            QJsonObject { { QStringLiteral("success"), true }, { QStringLiteral("result"), address } }));
}

} // namespace

void DemoAccountEndpoints::install(httplib::Server& server, DemoContext& context)
{
    auto profile = std::make_shared<DemoAccountProfile>();
    server.Post(R"(/v1/tessary/create/([^/]+))",
        [&context, profile](const httplib::Request& rq, httplib::Response& rs) {
            demoAccountCreate(context, *profile, rq, rs);
        });
    server.Post(
        R"(/v1/tessary/uploadImage/([^/]+))", [profile](const httplib::Request& rq, httplib::Response& rs) {
            demoAccountUploadImage(*profile, rq, rs);
        });
    server.Get(
        R"(/v1/tessary/avatar/(\d+)\.jpg)", [profile](const httplib::Request& rq, httplib::Response& rs) {
            std::lock_guard lock(profile->mutex);
            const std::size_t index = std::stoul(rq.matches[1]);
            if (index >= profile->avatars.size()) {
                rs.status = 404;
                return;
            }
            rs.set_content(profile->avatars[index], "image/jpeg");
        });
    server.Post(R"(/v1/tessary/login/([^/]+))",
        [&context, profile](const httplib::Request& rq, httplib::Response& rs) {
            demoAccountLogin(context, *profile, rq, rs);
        });
    server.Get(
        R"(/v1/tessary/checkUsername/([^/]+))", [profile](const httplib::Request& rq, httplib::Response& rs) {
            demoAccountCheckUserName(*profile, rq, rs);
        });
    server.Post(R"(/v1/tessary/changePassword/([^/]+))",
        [&context, profile](const httplib::Request& rq, httplib::Response& rs) {
            demoAccountChange(context, *profile, rq, rs, "password");
        });
    server.Post(R"(/v1/tessary/updateAccount/([^/]+))",
        [&context, profile](const httplib::Request& rq, httplib::Response& rs) {
            demoAccountChange(context, *profile, rq, rs, "email");
        });
    server.Post(R"(/v1/tessary/updateAccountProfile/([^/]+))",
        [&context, profile](const httplib::Request& rq, httplib::Response& rs) {
            demoAccountChange(context, *profile, rq, rs, "profile");
        });
}
