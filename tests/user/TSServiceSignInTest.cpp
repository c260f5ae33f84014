/*
 * Checks signing in to a service with a user name and password, from building the request to
 * taking in the server's answer. The first tests look at the request: credentials go into a posted
 * form, the service may name its own endpoint and keys, and some endpoints and hosts are refused
 * by returning no request. The others feed parsed answers to accountFromAuthResult, which returns
 * the new account or sets an error. They also follow the current user, which stays, takes on an
 * id, or is replaced through switchToUserFromAuthResult, depending on the id in the answer.
 */
#include "SocialTestSupport.h"

#include "user/TSService.h"

#include "foundation/ErrorUtility.h"
#include "net/TSJSONRequest.h"

#include "platform/base/JSON.h"

using namespace socialtest;
using platform::Value;

namespace {

// The extra text is placed just before the closing brace, so it must be empty or begin with a
// comma.
std::shared_ptr<TSService> service(const QString& extra = QString())
{
    const QString json
        = QStringLiteral(R"({"id":"instapaper","authenticationMode":"native")") + extra + QStringLiteral("}");
    return TSModelObject::createWithDictionary<TSService>(
        platform::JSON::parse(json.toUtf8(), platform::JSON::Fragments::Refused));
}

Value parse(const char* json)
{
    return platform::JSON::parse(QByteArray(json), platform::JSON::Fragments::Refused);
}

} // namespace

using ServiceSignInTest = SocialTest;

TEST_F(ServiceSignInTest, CredentialsTravelOnlyInAPostedForm)
{
    server.serve("/v1/users/xauthLogin/7", R"({"success":true})", "application/json");
    auto request
        = service()->authenticationRequestForUsername(QStringLiteral("ann"), QStringLiteral("p&ss=w0rd"));
    ASSERT_TRUE(request);
    bool ended = false;
    request->setCompletionBlock([&](const TSHTTPRequest::Pointer&) { ended = true; });
    request->begin();
    ASSERT_TRUE(testsupport::pumpUntil([&] { return ended; }));
    const auto received = server.lastRequest();
    EXPECT_EQ(received.method, "POST");
    // The password contains & and = on purpose: unescaped in the form, they would end the field
    // early. It must arrive as p%26ss%3Dw0rd in the body, and neither it nor the name may show in
    // the request target.
    EXPECT_EQ(received.target.find("p%26ss"), std::string::npos);
    EXPECT_EQ(received.target.find("ann"), std::string::npos);
    EXPECT_NE(received.body.find("password=p%26ss%3Dw0rd"), std::string::npos);
    EXPECT_NE(received.body.find("username=ann"), std::string::npos);
    EXPECT_NE(received.body.find("loginService=instapaper"), std::string::npos);
    EXPECT_FALSE(request->canQueueForRetry());
}

TEST_F(ServiceSignInTest, TheServicesOwnKeysAndEndpoint)
{
    server.serve("/v1/users/partnerLogin/7", R"({"success":true})", "application/json");
    auto request = service(
        QStringLiteral(
            R"(,"authenticationEndPoint":"v1/users/partnerLogin","authenticationUserNameKey":"u","authenticationPasswordKey":"p")"))
                       ->authenticationRequestForUsername(QStringLiteral("ann"), QStringLiteral("pw"));
    ASSERT_TRUE(request);
    // The service's path replaces the usual one, and the user id 7 is still added at the end.
    EXPECT_EQ(request->url().path(), QStringLiteral("/v1/users/partnerLogin/7"));

    // An endpoint that leaves the API host, or its path, is refused.
    testsupport::ExpectAssertions log(testing::_);
    // In order: a full URL, a URL without a scheme, a path from the root, a path that climbs
    // upwards, and paths that bring their own query or fragment.
    for (const char* endPoint : { "https://evil.example/steal", "//evil.example/x", "/etc/x", "v1/../../x",
             "v1/users/login?x=1", "v1/users/login#frag" }) {
        SCOPED_TRACE(endPoint);
        EXPECT_FALSE(TSService::isAcceptableAuthenticationEndPoint(QString::fromLatin1(endPoint)));
        // Asks through the request as well, which shows that building one applies the check and
        // does not leave it to the caller.
        EXPECT_FALSE(service(QStringLiteral(R"(,"authenticationEndPoint":")") + QString::fromLatin1(endPoint)
            + QStringLiteral("\""))
                         ->authenticationRequestForUsername(QStringLiteral("a"), QStringLiteral("b")));
    }
}

TEST_F(ServiceSignInTest, NoCredentialsInTheClearToAnotherMachine)
{
    platform::UserDefaults::standard()->setObject(
        QStringLiteral("Host"), Value(QStringLiteral("api.example")));
    testsupport::ExpectAssertions log(testing::_);
    EXPECT_FALSE(service()->authenticationRequestForUsername(QStringLiteral("a"), QStringLiteral("b")));
    // Only the scheme changes and the host stays the same, so it is https that makes the request
    // possible.
    platform::UserDefaults::standard()->setObject(QStringLiteral("Scheme"), Value(QStringLiteral("https")));
    EXPECT_TRUE(service()->authenticationRequestForUsername(QStringLiteral("a"), QStringLiteral("b")));
}

TEST_F(ServiceSignInTest, TheAnswerBringsTheNewAccount)
{
    platform::ErrorPtr error;
    // flickr is marked new as well, yet the account returned is the one for instapaper, the
    // service that signed in, and it is found among the read-later services.
    auto account = service()->accountFromAuthResult(parse(R"({"success":true,"userid":7,
        "myServices":[{"service":"twitter","userid":"1"},{"service":"flickr","userid":"2","isNew":true}],
        "myReadLaterServices":[{"service":"instapaper","userid":"3","isNew":true}]})"),
        &error);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->serviceName(), QStringLiteral("instapaper"));
    EXPECT_FALSE(error);
    EXPECT_EQ(TSUser::currentUser()->userId(), 7u);

    // Success without a new account is no success.
    EXPECT_FALSE(service()->accountFromAuthResult(
        parse(R"({"success":true,"userid":7,"myServices":[{"service":"twitter","userid":"1"}]})"), &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), kTSSignInWithoutAccountErrorCode);

    // A refusal carries the server's error.
    error = nullptr;
    EXPECT_FALSE(service()->accountFromAuthResult(
        parse(R"({"success":false,"errorcode":1107,"errormessage":"bad password"})"), &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), 1107);
}

TEST_F(ServiceSignInTest, AnotherUsersAnswerChangesNothingUntilThePersonAgrees)
{
    const auto before = TSUser::currentUser();
    // Gives the current user, whose id is 7, a section and a muted author, so that any change made
    // by the answer for user 99 would show.
    before->addTOCSections({ section(QStringLiteral("mine")) });
    before->muteAuthorDictionaryGlobally(
        Value::Dictionary { { QStringLiteral("userid"), Value(5) } }.build());
    const Value answer = parse(R"({"success":true,"userid":99,
        "myServices":[{"service":"instapaper","userid":"3","isNew":true}]})");
    platform::ErrorPtr error;
    EXPECT_FALSE(service()->accountFromAuthResult(answer, &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), kTSSignInNamesAnotherUserErrorCode);
    // The error carries the other user's id, so the caller can say whom the answer belongs to
    // before asking.
    EXPECT_EQ(error->userInfo().value(kTSSignInAnotherUserIdKey).toUInt32(), 99u);
    EXPECT_EQ(TSUser::currentUser(), before);
    EXPECT_EQ(before->userId(), 7u);
    EXPECT_EQ(before->tocSections().size(), 1u);
    EXPECT_EQ(before->globallyMutedAuthors().size(), 1u);

    // The person said yes: the answer's user replaces the current one as a whole.
    error = nullptr;
    // The answer that was refused above is passed in again, so agreeing needs no second sign-in.
    auto account = service()->switchToUserFromAuthResult(answer, &error);
    ASSERT_TRUE(account);
    EXPECT_FALSE(error);
    EXPECT_EQ(before->userId(), 7u) << "the old user keeps its own id";
    EXPECT_EQ(TSUser::currentUser()->userId(), 99u);
    EXPECT_NE(TSUser::currentUser(), before);
}

TEST_F(ServiceSignInTest, AUserNotYetNumberedTakesTheAnswersIdAndKeepsItsContents)
{
    const auto before = TSUser::currentUser();
    // An id of 0 stands for a user without a number, so the 99 in the answer is no conflict: the
    // same user object takes it and keeps its section.
    before->setUserId(0);
    before->addTOCSections({ section(QStringLiteral("mine")) });
    platform::ErrorPtr error;
    ASSERT_TRUE(service()->accountFromAuthResult(parse(R"({"success":true,"userid":99,
        "myServices":[{"service":"instapaper","userid":"3","isNew":true}]})"),
        &error));
    EXPECT_EQ(TSUser::currentUser(), before);
    EXPECT_EQ(before->userId(), 99u);
    EXPECT_EQ(before->tocSections().size(), 1u);
}
