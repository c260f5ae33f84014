/*
 * Carries out Pocket's OAuth login in two posts with a browser visit between them. login() obtains
 * a request token and opens the authorization page, then the flow rests until handleOpenURL()
 * receives the return address and exchanges the token for an access token. state_ and code_ mark a
 * login that awaits its return, and handleOpenURL() refuses addresses unless both are set.
 * Failures and success alike end in finish(), which hands the result to the stored completion.
 */
#include "user/TSPocketLoginClient.h"

#include "user/TSWebAuthenticationBrowser.h"

#include "foundation/ErrorUtility.h"
#include "net/TSHTTPRequest.h"

#include "platform/base/JSON.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>

namespace {

// The reply of a request that reached the service, or invalid.
platform::Value replyOf(const TSHTTPRequest::Pointer& request)
{
    // An error reply is not parsed, so a "code" field in its body cannot be mistaken for a request
    // token.
    if (request->error() || request->hasErrorStatusCode())
        return platform::Value();
    return platform::JSON::parse(request->result().toData(), platform::JSON::Fragments::Refused);
}

constexpr std::uint32_t kTSReadLaterLoginErrorCode = 1302;

platform::ErrorPtr pocketLoginError(const QString& message)
{
    return errorWithCode(kTSReadLaterLoginErrorCode, message, platform::URL());
}

// Four 32-bit words make 16 bytes, written as 32 hex digits. Hex needs no escaping inside the
// redirect address.
QString pocketUnguessableState()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(words), sizeof(words)).toHex());
}

} // namespace

TSPocketLoginClient::TSPocketLoginClient(QString baseURL, QString consumerKey, QString redirectScheme)
    : baseURL_(std::move(baseURL))
    , consumerKey_(std::move(consumerKey))
    , redirectScheme_(std::move(redirectScheme))
{
}

TSPocketLoginClient::~TSPocketLoginClient()
{
    if (request_)
        request_->cancel();
}

// Clearing state_ and code_ makes handleOpenURL() turn down a late return from an earlier page.
void TSPocketLoginClient::logout()
{
    token_.clear();
    state_.clear();
    code_.clear();
    if (request_)
        request_->cancel();
    request_.reset();
}

QString TSPocketLoginClient::redirectURI() const
{
    return redirectScheme_ + QStringLiteral("://authorize?state=") + state_;
}

// The request comes back unstarted: the caller attaches its completion block, then calls begin().
// It is also stored in request_, so logout() and the destructor can cancel it.
std::shared_ptr<TSHTTPRequest> TSPocketLoginClient::postJSON(const QString& path, const platform::Value& body)
{
    // A plain request: the service's replies carry a "code" of their own, which is no error code.
    auto request = TSHTTPRequest::requestWithURL(platform::URL(baseURL_ + path));
    request->setHTTPMethod(QStringLiteral("POST"));
    request->setContentType(QStringLiteral("application/json; charset=UTF-8"));
    request->setValueForHTTPHeaderField(QStringLiteral("application/json"), QStringLiteral("X-Accept"));
    request->setCachePolicy(kTSURLRequestReloadIgnoringLocalCacheData);
    request->setPostBodyData(platform::JSON::write(body));
    request_ = request;
    return request;
}

void TSPocketLoginClient::login(Completion completion)
{
    logout();
    completion_ = std::move(completion);
    // Must be drawn before the body is built, since redirectURI() puts it into the address.
    state_ = pocketUnguessableState();
    auto request = postJSON(QStringLiteral("/v3/oauth/request"),
        platform::Value::Dictionary { { QStringLiteral("consumer_key"), consumerKey_ },
            { QStringLiteral("redirect_uri"), redirectURI() } }
            .build());
    // The block captures a raw this; the weak lifetime_ tells it whether the client still exists.
    const std::weak_ptr<int> alive = lifetime_;
    request->setCompletionBlock([this, alive](const TSHTTPRequest::Pointer& finished) {
        if (!alive.lock())
            return;
        const platform::Value code = replyOf(finished).value(QStringLiteral("code"));
        if (!code.isString() || code.toString().isEmpty())
            finish(finished->error() ? finished->error()
                                     : pocketLoginError(QStringLiteral("Pocket gave no request token.")));
        else
            requestTokenDidArrive(code.toString());
    });
    request->begin();
}

void TSPocketLoginClient::requestTokenDidArrive(const QString& code)
{
    code_ = code;
    QUrl page(baseURL_ + QStringLiteral("/auth/authorize"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("request_token"), QString::fromLatin1(QUrl::toPercentEncoding(code)));
    query.addQueryItem(
        QStringLiteral("redirect_uri"), QString::fromLatin1(QUrl::toPercentEncoding(redirectURI())));
    page.setQuery(query);
    // If the page opens, the completion stays pending until handleOpenURL() gets the return.
    const auto browser = TSWebAuthenticationBrowser::shared();
    if (!browser || !browser->openAuthorizationURL(platform::URL(page.toString(QUrl::FullyEncoded))))
        finish(pocketLoginError(QStringLiteral("The sign-in page could not be opened.")));
}

// True means the address was taken, not that the login succeeded; that is told through the
// completion.
bool TSPocketLoginClient::handleOpenURL(const platform::URL& url)
{
    if (code_.isEmpty() || state_.isEmpty() || url.scheme() != redirectScheme_)
        return false;
    const QUrlQuery answer(QUrl(url.absoluteString()).query(QUrl::FullyEncoded));
    // Only the return from the page this client opened counts.
    if (answer.queryItemValue(QStringLiteral("state")) != state_)
        return false;
    // Taking the code out lets it be used once: the same address opened again finds code_ empty
    // and is refused.
    const QString code = std::exchange(code_, QString());
    auto request = postJSON(QStringLiteral("/v3/oauth/authorize"),
        platform::Value::Dictionary {
            { QStringLiteral("consumer_key"), consumerKey_ }, { QStringLiteral("code"), code } }
            .build());
    const std::weak_ptr<int> alive = lifetime_;
    request->setCompletionBlock([this, alive](const TSHTTPRequest::Pointer& finished) {
        if (!alive.lock())
            return;
        const platform::Value token = replyOf(finished).value(QStringLiteral("access_token"));
        if (token.isString())
            token_ = token.toString();
        // login() emptied token_ at the start, so a non-empty one here came from this reply.
        finish(token_.isEmpty()
                ? (finished->error() ? finished->error()
                                     : pocketLoginError(QStringLiteral("Pocket gave no access token.")))
                : nullptr);
    });
    request->begin();
    return true;
}

void TSPocketLoginClient::finish(const platform::ErrorPtr& error)
{
    request_.reset();
    state_.clear();
    // The completion is moved out and the request and state are cleared before the call, so it
    // runs once and may itself start a new login.
    if (auto completion = std::exchange(completion_, {}))
        completion(error);
}
