/*
 * Signs in to Facebook through a browser page and takes the answer back through the application's
 * URL scheme. Both kinds of request go through beginDialog, which stores the request in pending_
 * under a fresh random state and opens the page. handleOpenURL later matches the answer to that
 * state, stores token and permissions, and ends in finish, which hands the result to the stored
 * completion. A page that cannot be opened reaches finish too, by a task posted to the main run
 * loop.
 */
#include "user/TSFacebookOAuthLoginClient.h"

#include "user/TSWebAuthenticationBrowser.h"

#include "foundation/ErrorUtility.h"
#include "foundation/TSPreferences.h"

#include "platform/base/Logger.h"

#include "platform/base/InstalledSlot.h"
#include "platform/base/RunLoop.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>

namespace {

using TSFacebookLoginClientSlot = std::shared_ptr<TSFacebookLoginClient>;

constexpr std::int64_t kTSFacebookLoginErrorCode = 1301;

// 128 bits from the system's generator, as hexadecimal text.
QString unguessableState()
{
    // Four 32-bit words are 16 bytes, which give 32 hexadecimal digits.
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(words), sizeof(words)).toHex());
}

// Compares without stopping at the first difference, so the time taken tells nothing of the state.
bool equalInConstantTime(const QString& one, const QString& other)
{
    // Equal lengths keep the loop within both texts. Two empty texts count as different, so an
    // answer without a state is not accepted.
    if (one.size() != other.size() || one.isEmpty())
        return false;
    // Differing bits gather here and are not cleared again: 'a' (0x61) against 'c' (0x63) leaves
    // 0x02, whatever the later characters are.
    char16_t difference = 0;
    for (qsizetype i = 0; i < one.size(); ++i)
        difference |= one.at(i).unicode() ^ other.at(i).unicode();
    return difference == 0;
}

platform::ErrorPtr loginError(const QString& message)
{
    return errorWithCode(std::uint32_t(kTSFacebookLoginErrorCode), message, platform::URL());
}

} // namespace

TSFacebookLoginClient::~TSFacebookLoginClient() = default;

std::shared_ptr<TSFacebookLoginClient> TSFacebookLoginClient::shared()
{
    return platform::installedSlot<TSFacebookLoginClientSlot>().get();
}

void TSFacebookLoginClient::setShared(std::shared_ptr<TSFacebookLoginClient> client)
{
    platform::installedSlot<TSFacebookLoginClientSlot>().set(std::move(client));
}

TSFacebookOAuthLoginClient::TSFacebookOAuthLoginClient(QString appIdentifier)
    : appIdentifier_(std::move(appIdentifier))
{
}

TSFacebookOAuthLoginClient::~TSFacebookOAuthLoginClient() = default;

bool TSFacebookOAuthLoginClient::isWellFormedAccessToken(const QString& token)
{
    // The anchors make the pattern cover the whole text, so a token of 15 characters or one with a
    // space inside is refused.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_.-]{16,1024}$"));
    return pattern.match(token).hasMatch();
}

void TSFacebookOAuthLoginClient::closeAndClearTokenInformation()
{
    state_ = SessionState::Closed;
    granted_.clear();
    token_.clear();
    // With no pending request, an answer that arrives late from the page is turned away by
    // handleOpenURL and cannot reopen the session.
    pending_.reset();
}

void TSFacebookOAuthLoginClient::renewSystemCredentials(ErrorCompletion completion)
{
    // No Facebook account is held by this device: there is nothing to renew.
    platform::RunLoop::main().post([completion = std::move(completion)] {
        // The completion still runs, with no error, so a caller that waits for the renewal can go
        // on.
        if (completion)
            completion(nullptr);
    });
}

platform::URL TSFacebookOAuthLoginClient::dialogURL(
    const QStringList& permissions, const QString& state, bool rerequest) const
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("client_id"), appIdentifier_);
    // The scheme here must be the one handleOpenURL compares with, or the answer would be ignored.
    query.addQueryItem(QStringLiteral("redirect_uri"), redirectScheme() + QStringLiteral("://authorize"));
    // Asks for the token and the granted permissions together; handleOpenURL reads both from the
    // same answer.
    query.addQueryItem(QStringLiteral("response_type"), QStringLiteral("token,granted_scopes"));
    query.addQueryItem(QStringLiteral("scope"), permissions.join(QLatin1Char(',')));
    query.addQueryItem(QStringLiteral("state"), state);
    // Facebook does not ask again for a permission the person once declined unless the request
    // says so.
    if (rerequest)
        query.addQueryItem(QStringLiteral("auth_type"), QStringLiteral("rerequest"));
    // A run given a service of its own keeps every request on it: Facebook's dialog is that
    // service's too.
    const auto preferences = TSPreferences::sharedInstance();
    QUrl url(TSPreferences::hasServiceForThisRun() ? preferences->scheme() + QStringLiteral("://")
                + preferences->host() + QStringLiteral("/dialog/oauth")
                                                   : QStringLiteral("https://www.facebook.com/dialog/oauth"));
    url.setQuery(query);
    return platform::URL(url.toString(QUrl::FullyEncoded));
}

bool TSFacebookOAuthLoginClient::beginDialog(Pending pending, bool rerequest)
{
    pending.state = unguessableState();
    const platform::URL url = dialogURL(pending.permissions, pending.state, rerequest);
    // Stored before anything can fail: finish does nothing without a pending request, so the
    // caller would not hear of the failure.
    pending_ = std::make_unique<Pending>(std::move(pending));
    // Without the application's identifier with Facebook nothing could answer the dialog.
    if (appIdentifier_.isEmpty()) {
        TS_LOG_WARNING(QStringLiteral("Facebook's sign-in needs the application's Facebook identifier"));
        return false;
    }
    const auto browser = TSWebAuthenticationBrowser::shared();
    return browser && browser->openAuthorizationURL(url);
}

bool TSFacebookOAuthLoginClient::openActiveSessionWithReadPermissions(
    const QStringList& permissions, OpenCompletion completion)
{
    state_ = SessionState::Opening;
    // The state is left empty here because beginDialog fills it in.
    if (!beginDialog({ {}, permissions, std::move(completion), {} }, false)) {
        // Reported on a later turn, as an answer from the page would be.
        platform::RunLoop::main().post([this, alive = std::weak_ptr<int>(lifetime_)] {
            if (alive.lock())
                finish(SessionState::ClosedLoginFailed,
                    loginError(QStringLiteral("The sign-in page could not be opened.")));
        });
    }
    // False even when the page opened, because the result comes later through the completion.
    return false;
}

void TSFacebookOAuthLoginClient::requestNewPublishPermissions(
    const QStringList& permissions, const QString& defaultAudience, ErrorCompletion completion)
{
    (void)defaultAudience;
    if (!beginDialog({ {}, permissions, {}, std::move(completion) }, true)) {
        // The task may run after this object is gone, so it holds only a weak pointer to lifetime_
        // and touches the object only while that still locks. Passing state_ back unchanged keeps
        // an already open session open when the wider permissions could not be requested.
        platform::RunLoop::main().post([this, alive = std::weak_ptr<int>(lifetime_)] {
            if (alive.lock())
                finish(state_, loginError(QStringLiteral("The sign-in page could not be opened.")));
        });
    }
}

bool TSFacebookOAuthLoginClient::handleOpenURL(const platform::URL& url)
{
    // A false answer here or at the state check leaves pending_ in place, so the awaited answer
    // can still arrive afterwards.
    if (!pending_ || url.scheme() != redirectScheme())
        return false;
    // The dialog answers in the fragment; an error may come in the query.
    const QUrl parsed(url.absoluteString());
    QUrlQuery answer(parsed.fragment(QUrl::FullyEncoded));
    if (answer.isEmpty())
        answer = QUrlQuery(parsed.query(QUrl::FullyEncoded));
    // Only the answer to our own dialog counts: any other page could send the user here.
    if (!equalInConstantTime(
            answer.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded), pending_->state))
        return false;
    if (answer.hasQueryItem(QStringLiteral("error"))) {
        // A refusal by the person is not treated as a failure: the completion gets a null error,
        // and an opening session ends as Closed rather than ClosedLoginFailed.
        const bool cancelled
            = answer.queryItemValue(QStringLiteral("error")) == QStringLiteral("access_denied");
        // A session that was already open stays open with its earlier token, since only the
        // request for more permissions failed.
        finish(isOpen() ? SessionState::Open : SessionState::Closed,
            cancelled ? nullptr : loginError(QStringLiteral("Facebook refused the sign-in.")));
        return true;
    }
    const QString token = answer.queryItemValue(QStringLiteral("access_token"), QUrl::FullyDecoded);
    if (!isWellFormedAccessToken(token)) {
        finish(isOpen() ? SessionState::Open : SessionState::ClosedLoginFailed,
            loginError(QStringLiteral("Facebook's answer held no usable access token.")));
        return true;
    }
    // Token and permissions are set before finish, so the completion already sees them. The
    // pending permissions must also be read before it, as finish empties pending_.
    token_ = token;
    const QString scopes = answer.queryItemValue(QStringLiteral("granted_scopes"), QUrl::FullyDecoded);
    // Without granted_scopes in the answer, the requested permissions are taken as granted. Empty
    // parts are dropped, so "email,,public_profile" gives two permissions.
    const QStringList granted
        = scopes.isNull() ? pending_->permissions : scopes.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Permissions are added to the earlier ones without duplicates: holding "email" and receiving
    // "email,publish_actions" leaves those two.
    for (const auto& permission : granted)
        if (!granted_.contains(permission))
            granted_ << permission;
    finish(SessionState::Open, nullptr);
    return true;
}

void TSFacebookOAuthLoginClient::finish(SessionState state, const platform::ErrorPtr& error)
{
    if (!pending_)
        return;
    // Moved out first, so the completion may start a new dialog without its request being
    // overwritten, and a second call to finish finds nothing to report.
    const auto pending = std::move(pending_);
    state_ = state;
    // A request carries one of the two completions, depending on which method began it; only the
    // opening one is told the state.
    if (pending->openCompletion)
        pending->openCompletion(state, error);
    else if (pending->errorCompletion)
        pending->errorCompletion(error);
}
