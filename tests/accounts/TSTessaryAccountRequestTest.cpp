/*
 * Sends account requests to a test server and reads back what arrived: method, path, query or form
 * fields, and the result or error text made from the reply. The server's answer has to be in place
 * before run(), which each test therefore sets up first. Fields of a form body are parsed out of
 * the recorded body, while those of a query are read from the recorded parameters.
 */
#include "accounts/AccountTestSupport.h"

#include "accounts/TSTessaryAccountRequest.h"
#include "foundation/TSStringManager.h"
#include "user/TSAccount.h"

#include "platform/base/Error.h"
#include "platform/graphics/Image.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>

using platform::Value;

namespace {

// Turns a URL-encoded body back into fields, undoing the escapes, so a password sent as s3cret%21
// reads as s3cret! again. The parser comes from httplib's internal detail namespace, so an update
// of the library may change it.
httplib::Params accountFormFields(const testsupport::RecordedRequest& request)
{
    httplib::Params fields;
    httplib::detail::parse_query_text(request.body, fields);
    return fields;
}

// The marker tells a field that was not sent from one sent empty, which gives an empty string.
// Params is a multimap and find() gives just one entry, so a test that cares about duplicates has
// to use count().
std::string accountField(const httplib::Params& fields, const std::string& name)
{
    const auto found = fields.find(name);
    return found == fields.end() ? std::string("<absent>") : found->second;
}

} // namespace

class TSTessaryAccountRequestTest : public AccountRequestTest { };

// Every request that carries a password sends it in a POST body: the URL (which server logs keep)
// holds no secret, whatever the request.
TEST_F(TSTessaryAccountRequestTest, PasswordsTravelOnlyInPostBodies)
{
    answer(".*", R"({"success":true})");
    // The name labels a failure, the path is completed by userPath(), and the type is what the
    // factory must have set on the request.
    struct Row {
        const char* name;
        std::shared_ptr<TSTessaryAccountRequest> request;
        std::string path;
        std::int32_t type;
    };
    const Row rows[] = {
        { "login", TSTessaryAccountRequest::loginToAccountWithUserName("ann", "s3cret!"), "v1/tessary/login",
            TSTessaryAccountRequest::Login },
        { "create",
            TSTessaryAccountRequest::requestToCreateTessaryAccountWithFullName("Ann", "s3cret!", "a@b.org"),
            "v1/tessary/create", TSTessaryAccountRequest::Create },
        { "email", TSTessaryAccountRequest::requestToChangeToEmail("a@b.org", "s3cret!"),
            "v1/tessary/updateAccount", TSTessaryAccountRequest::ChangeEmail },
        { "password", TSTessaryAccountRequest::requestToChangeToPassword("n3wpass", "s3cret!"),
            "v1/tessary/changePassword", TSTessaryAccountRequest::ChangePassword },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.request->accountRequestType(), row.type);
        EXPECT_FALSE(row.request->canQueueForRetry());
        run(row.request);
        const auto sent = server.lastRequest();
        EXPECT_EQ(sent.method, "POST");
        EXPECT_EQ(sent.path, userPath(row.path));
        // The search leaves off the exclamation mark, so it finds the password whether that sign
        // travels plain or as %21. The description below is searched the same way.
        EXPECT_EQ(sent.target.find("s3cret"), std::string::npos);
        // For the change of password this field holds the second argument, not the new password
        // n3wpass.
        EXPECT_EQ(accountField(accountFormFields(sent), "password"), "s3cret!");
        EXPECT_EQ(row.request->description().indexOf(QStringLiteral("s3cret")), -1);
    }
}

TEST_F(TSTessaryAccountRequestTest, LoginAsksForTheUserStateAndTakesExtraParametersLast)
{
    answer(".*", R"({"success":true})");
    run(TSTessaryAccountRequest::loginToAccountWithUserName(
        "ann", "pw1234", Value::Dictionary { { "forgetCurrentAccount", Value("true") } }.build()));
    auto fields = accountFormFields(server.lastRequest());
    EXPECT_EQ(accountField(fields, "username"), "ann");
    EXPECT_EQ(accountField(fields, "states"), "user");
    EXPECT_EQ(accountField(fields, "forgetCurrentAccount"), "true");

    // The caller now gives states itself. Its value has to replace the default user and not stand
    // beside it; the count of 1 proves that, which a lookup alone could not.
    run(TSTessaryAccountRequest::loginToAccountWithUserName(
        "ann", "pw1234", Value::Dictionary { { "states", Value("none") } }.build()));
    fields = accountFormFields(server.lastRequest());
    EXPECT_EQ(fields.count("states"), 1u);
    EXPECT_EQ(accountField(fields, "states"), "none");
}

TEST_F(TSTessaryAccountRequestTest, ProfileUpdateAlwaysSendsThePictureAndLeavesOutWhatIsNull)
{
    answer(".*", R"({"success":true})");
    // Two arguments are null and are treated differently: the picture still goes out as an empty
    // field, while the description is left out altogether.
    run(TSTessaryAccountRequest::requestToUpdateProfileWithFullName(
        "Ann Lee", QString(), "a@b.org", QString(), "annlee"));
    const auto fields = accountFormFields(server.lastRequest());
    EXPECT_EQ(accountField(fields, "image"), "");
    EXPECT_EQ(accountField(fields, "description"), "<absent>");
    EXPECT_EQ(accountField(fields, "realName"), "Ann Lee");
    EXPECT_EQ(accountField(fields, "username"), "annlee");
}

TEST_F(TSTessaryAccountRequestTest, TheUserNameCheckAndTheBoundSignUpAreQueries)
{
    answer(".*", R"({"success":true,"available":true})");
    const auto check = TSTessaryAccountRequest::requestToCheckForValidUserName("ann_1");
    run(check);
    EXPECT_EQ(server.lastRequest().method, "GET");
    EXPECT_EQ(server.lastRequest().params.find("username")->second, "ann_1");
    EXPECT_TRUE(check->result().value(QStringLiteral("available")).toBool());

    // The bound account's service and userid come back as the parameters service and serviceId.
    auto facebook = TSModelObject::createWithDictionary<TSAccount>(
        Value::Dictionary { { "service", Value("facebook") }, { "userid", Value("777") } }.build());
    run(TSTessaryAccountRequest::requestToCreateTessaryAccountBoundToThirdPartyAccount(facebook));
    const auto sent = server.lastRequest();
    EXPECT_EQ(sent.path, userPath("v1/tessary/createWithSSO"));
    EXPECT_EQ(sent.params.find("service")->second, "facebook");
    EXPECT_EQ(sent.params.find("serviceId")->second, "777");
    EXPECT_EQ(sent.params.find("states")->second, "user");
}

TEST_F(TSTessaryAccountRequestTest, TheAvatarIsAJPEGPost)
{
    answer(".*", R"({"success":true,"result":"http://img/1.jpg"})");
    QImage bitmap(8, 8, QImage::Format_RGB32);
    bitmap.fill(Qt::red);
    const auto request = TSTessaryAccountRequest::requestToUploadAvatarImage(platform::Image::create(bitmap));
    run(request);
    const auto sent = server.lastRequest();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.header("Content-Type"), "image/jpeg");
    EXPECT_EQ(sent.params.find("type")->second, "avatar");
    // A JPEG stream starts with the bytes FF D8, so this shows that the body is the bare picture
    // and not a form. The casts are needed because char may be signed, and FF would then compare
    // as -1.
    ASSERT_GE(sent.body.size(), 2u);
    EXPECT_EQ(static_cast<unsigned char>(sent.body[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(sent.body[1]), 0xD8);
    EXPECT_EQ(
        request->result().value(QStringLiteral("result")).toString(), QStringLiteral("http://img/1.jpg"));
}

TEST_F(TSTessaryAccountRequestTest, FailureTextsFollowTheConnectionThenTheServer)
{
    // The path picks the failure: a password change gets an error with a message, an account
    // update one without, and the sign-up an HTTP 418 with no body. The slash after updateAccount
    // keeps a longer name such as updateAccountProfile from matching.
    server.server().Post(".*", [](const httplib::Request& request, httplib::Response& response) {
        if (request.path.find("changePassword") != std::string::npos)
            response.set_content(
                R"({"success":false,"errorcode":7,"errormessage":"Too short"})", "application/json");
        else if (request.path.find("updateAccount/") != std::string::npos)
            response.set_content(R"({"success":false,"errorcode":7})", "application/json");
        else
            response.status = 418;
    });
    const auto withMessage = TSTessaryAccountRequest::requestToChangeToPassword("a", "b");
    run(withMessage);
    const auto withoutMessage = TSTessaryAccountRequest::requestToChangeToEmail("a@b.org", "b");
    run(withoutMessage);
    const auto underConstruction
        = TSTessaryAccountRequest::requestToCreateTessaryAccountWithFullName("A", "b", "c");
    run(underConstruction);

    // The server's own message wins; without one a general text is used, and status 418 has a text
    // of its own.
    EXPECT_EQ(TSTessaryAccountRequest::errorMessageForFailedAccountUpdateRequest(withMessage),
        QStringLiteral("Too short"));
    EXPECT_EQ(TSTessaryAccountRequest::errorMessageForFailedAccountUpdateRequest(withoutMessage),
        TSLocString(QStringLiteral("TS_ACCOUNT_LOGIN_FAILED_ONLINE_MESSAGE")));
    EXPECT_EQ(TSTessaryAccountRequest::errorMessageForFailedAccountUpdateRequest(underConstruction),
        TSLocString(QStringLiteral("UNDER_CONSTRUCTION_MSG")));
    // The request is long finished and still holds its server message, yet the text changes: the
    // connection is looked at when the text is asked for, and it comes first.
    setOnline(false);
    EXPECT_EQ(TSTessaryAccountRequest::errorMessageForFailedAccountUpdateRequest(withMessage),
        TSLocString(QStringLiteral("TS_ACCOUNT_LOGIN_FAILED_OFFLINE_MESSAGE")));
}
