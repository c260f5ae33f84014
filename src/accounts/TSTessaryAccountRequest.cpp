/*
 * Builds the requests of the account service and turns a failed one into a text for the person.
 * Each public builder collects named parameters, leaves out null strings, and hands them to
 * queryRequest or formRequest, which append the user id to the path and set the type tag. Requests
 * with a password go through formRequest, which posts the fields and turns off caching and retry.
 * Nothing is sent here: the caller gets a request that is ready to begin, and may later pass it to
 * errorMessageForFailedAccountUpdateRequest.
 */
#include "accounts/TSTessaryAccountRequest.h"

#include "foundation/ErrorUtility.h"
#include "foundation/TSStringManager.h"
#include "net/TSReachability.h"
#include "user/TSAccount.h"

#include "platform/base/Error.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageDestination.h"
#include "platform/graphics/ImageSource.h"

using platform::Value;

namespace {

constexpr float kAccountAvatarJPEGQuality = 0.8f;

// The built-in parameters with the caller's extra ones added last (replacing any of the same name).
Value accountRequestParametersWithExtras(Value::Dictionary parameters, const Value& extraParameters)
{
    // A value that is not a dictionary, such as the default argument of the two builders that take
    // extras, adds nothing and is no error.
    if (extraParameters.isDictionary()) {
        // These come after the built-in ones, so a caller's "states" entry is sent in place of the
        // "user" that the builders below put in.
        for (const auto& [key, value] : extraParameters.entries())
            parameters.set(key, value);
    }
    return std::move(parameters).build();
}

// Null and empty differ here. A null string becomes a nil value, which setIfValid leaves out,
// while an empty but non-null string stays a value and is sent as "".
Value accountRequestStringOrNil(const QString& text)
{
    return text.isNull() ? Value() : Value(text);
}

} // namespace

std::shared_ptr<TSTessaryAccountRequest> TSTessaryAccountRequest::queryRequest(
    const QString& path, const Value& parameters, std::int32_t type)
{
    // The user id is appended now, not at sending time, so a request should be built for the user
    // who is current when it begins.
    auto request
        = requestWithMethodName<TSTessaryAccountRequest>(methodNameWithUserIdAppended(path), parameters);
    request->setAccountRequestType(type);
    return request;
}

// The way for requests that carry a password or profile fields: the parameters travel in the POST
// body instead of the query.
std::shared_ptr<TSTessaryAccountRequest> TSTessaryAccountRequest::formRequest(
    const QString& path, const Value& parameters, std::int32_t type)
{
    auto request = requestWithMethodNamePostParameters<TSTessaryAccountRequest>(
        methodNameWithUserIdAppended(path), parameters);
    request->setAccountRequestType(type);
    // An answer is a session or a person's record: no cache keeps it, and a request carrying a
    // password is never queued to be sent again later.
    request->setCachePolicy(kTSURLRequestReloadIgnoringLocalCacheData);
    request->setCanQueueForRetry(false);
    return request;
}

// The values go out as given. Checking the name, password and e-mail is the caller's part, as
// canSaveUser does for the setup form.
std::shared_ptr<TSTessaryAccountRequest> TSTessaryAccountRequest::requestToCreateTessaryAccountWithFullName(
    const QString& fullName, const QString& password, const QString& email)
{
    Value::Dictionary parameters;
    parameters.setIfValid(QStringLiteral("email"), accountRequestStringOrNil(email));
    parameters.setIfValid(QStringLiteral("password"), accountRequestStringOrNil(password));
    parameters.setIfValid(QStringLiteral("realName"), accountRequestStringOrNil(fullName));
    return formRequest(kCreatePath, std::move(parameters).build(), Create);
}

// The setup form reads the "available" entry of the answer to this request.
std::shared_ptr<TSTessaryAccountRequest> TSTessaryAccountRequest::requestToCheckForValidUserName(
    const QString& userName)
{
    Value::Dictionary parameters;
    parameters.setIfValid(QStringLiteral("username"), accountRequestStringOrNil(userName));
    return queryRequest(kCheckUsernamePath, std::move(parameters).build(), CheckUserName);
}

std::shared_ptr<TSTessaryAccountRequest> TSTessaryAccountRequest::loginToAccountWithUserName(
    const QString& userName, const QString& password, const Value& extraParameters)
{
    Value::Dictionary parameters;
    parameters.setIfValid(QStringLiteral("username"), accountRequestStringOrNil(userName));
    parameters.setIfValid(QStringLiteral("password"), accountRequestStringOrNil(password));
    parameters.set(QStringLiteral("states"), Value(QStringLiteral("user")));
    return formRequest(
        kLoginPath, accountRequestParametersWithExtras(std::move(parameters), extraParameters), Login);
}

std::shared_ptr<TSTessaryAccountRequest>
TSTessaryAccountRequest::requestToCreateTessaryAccountBoundToThirdPartyAccount(
    const std::shared_ptr<TSAccount>& account, const Value& extraParameters)
{
    Value::Dictionary parameters;
    // Without an account the request is still built, but has neither "service" nor "serviceId";
    // "states" and the extras are sent all the same.
    if (account) {
        parameters.setIfValid(QStringLiteral("service"), accountRequestStringOrNil(account->serviceName()));
        parameters.setIfValid(QStringLiteral("serviceId"), accountRequestStringOrNil(account->userID()));
    }
    parameters.set(QStringLiteral("states"), Value(QStringLiteral("user")));
    return queryRequest(kCreateWithSSOPath,
        accountRequestParametersWithExtras(std::move(parameters), extraParameters), Login);
}

std::shared_ptr<TSTessaryAccountRequest> TSTessaryAccountRequest::requestToUploadAvatarImage(
    const std::shared_ptr<platform::Image>& image)
{
    // The body is taken up by the JPEG bytes, so the kind of picture has to go as a query
    // parameter. That is why this starts from queryRequest and then changes the method to POST by
    // hand.
    auto request = queryRequest(kUploadImagePath,
        Value::Dictionary { { QStringLiteral("type"), Value(QStringLiteral("avatar")) } }.build(),
        UploadAvatar);
    request->setHTTPMethod(QStringLiteral("POST"));
    request->setContentType(QStringLiteral("image/jpeg"));
    // Set here because queryRequest, unlike formRequest, leaves the retry setting alone.
    request->setCanQueueForRetry(false);
    // The block holds its own reference to the image, so the picture lives as long as the block
    // does even if the form that picked it is gone. Encoding happens when the block runs.
    request->setPostBodyBlock([image]() {
        QByteArray data;
        // No image, a null bitmap, no destination and a failed encoding all give the same result,
        // an empty body.
        if (!image || image->bitmap().isNull())
            return data;
        // The destination writes through a pointer to data, so data is declared first and outlives
        // it.
        auto destination = platform::ImageDestination::createWithData(&data, platform::ImageType::JPEG, 1);
        if (!destination)
            return data;
        platform::ImageDestination::Properties properties;
        properties.lossyCompressionQuality = kAccountAvatarJPEGQuality;
        destination->addImage(image->bitmap(), properties);
        // A failed finalize may leave part of a picture in data. Clearing it keeps a cut-off JPEG
        // from being sent.
        if (!destination->finalize())
            data.clear();
        return data;
    });
    return request;
}

std::shared_ptr<TSTessaryAccountRequest> TSTessaryAccountRequest::requestToUpdateProfileWithFullName(
    const QString& fullName, const QString& bio, const QString& email, const QString& pictureURLString,
    const QString& userName)
{
    Value::Dictionary parameters;
    parameters.setIfValid(QStringLiteral("realName"), accountRequestStringOrNil(fullName));
    // An emptied bio that is non-null is sent as an empty "description", so clearing the field
    // reaches the server; a null one is not mentioned at all.
    parameters.setIfValid(QStringLiteral("description"), accountRequestStringOrNil(bio));
    parameters.setIfValid(QStringLiteral("email"), accountRequestStringOrNil(email));
    // The server keeps the current picture for an empty address, so it is always sent.
    parameters.set(
        QStringLiteral("image"), Value(pictureURLString.isNull() ? QStringLiteral("") : pictureURLString));
    parameters.setIfValid(QStringLiteral("username"), accountRequestStringOrNil(userName));
    return formRequest(kUpdateAccountProfilePath, std::move(parameters).build(), UpdateProfile);
}

std::shared_ptr<TSTessaryAccountRequest> TSTessaryAccountRequest::requestToChangeToEmail(
    const QString& email, const QString& password)
{
    Value::Dictionary parameters;
    parameters.setIfValid(QStringLiteral("email"), accountRequestStringOrNil(email));
    parameters.setIfValid(QStringLiteral("password"), accountRequestStringOrNil(password));
    return formRequest(kUpdateAccountPath, std::move(parameters).build(), ChangeEmail);
}

// The new password comes first and the existing one second. Both are plain strings, so the
// compiler won't notice a swap. The existing one travels under the key "password".
std::shared_ptr<TSTessaryAccountRequest> TSTessaryAccountRequest::requestToChangeToPassword(
    const QString& newPassword, const QString& existingPassword)
{
    Value::Dictionary parameters;
    parameters.setIfValid(QStringLiteral("newPassword"), accountRequestStringOrNil(newPassword));
    parameters.setIfValid(QStringLiteral("password"), accountRequestStringOrNil(existingPassword));
    return formRequest(kChangePasswordPath, std::move(parameters).build(), ChangePassword);
}

// Picks the first text that applies: offline, service under construction, the error's own
// description, then a general message. The result therefore doesn't depend on the request having
// an error, or on there being a request.
QString TSTessaryAccountRequest::errorMessageForFailedAccountUpdateRequest(
    const std::shared_ptr<TSHTTPRequest>& request)
{
    const auto reachability = TSReachability::reachabilityForInternetConnection();
    // The network is judged at the time of this call, not when the request failed. If no
    // reachability object is to be had, the person is taken to be online.
    if (reachability && !reachability->isReachable())
        return TSLocString(QStringLiteral("TS_ACCOUNT_LOGIN_FAILED_OFFLINE_MESSAGE"));
    const auto error = request ? request->error() : nullptr;
    // error may be null here, as for a null request, so this check has to accept a null pointer.
    if (isTessaryServiceUnderConstructionError(error))
        return TSLocString(QStringLiteral("UNDER_CONSTRUCTION_MSG"));
    // Only a description the error carries (the server's message); the platform's generic text for a
    // code says nothing to the person.
    if (error) {
        const Value description = error->userInfo().value(platform::NSLocalizedDescriptionKey);
        // A description of another type or an empty one falls through to the general message, so
        // the person doesn't get a blank alert.
        if (description.isString() && !description.toString().isEmpty())
            return description.toString();
    }
    return TSLocString(QStringLiteral("TS_ACCOUNT_LOGIN_FAILED_ONLINE_MESSAGE"));
}
