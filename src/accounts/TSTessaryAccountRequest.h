#pragma once

#include "net/TSJSONRequest.h"

#include "platform/base/Value.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

namespace platform {
class Image;
}
class TSAccount;

// A request about the person's own account on our service: sign-up, the user-name check, sign-in,
// sign-up bound to another network's account, the picture upload, the profile, e-mail and password
// changes. Every builder picks the path (with the current user's id appended), the method and the
// parameters; the caller sets its target or completion block and begins it.
//
// Passwords never ride in a URL: every request that carries one sends it in a POST form body, so
// that neither the server's access logs nor our request logs (which redact what they show anyway)
// see it.
class TSTessaryAccountRequest : public TSJSONRequest {
public:
    QString className() const override { return QStringLiteral("TSTessaryAccountRequest"); }

    // The tag each builder sets; nothing branches on it but the log.
    enum Type : std::int32_t {
        Create = 0,
        CheckUserName = 1,
        UpdateProfile = 3,
        ChangePassword = 4,
        Login = 5,
        UploadAvatar = 7,
        ChangeEmail = 8,
    };
    std::int32_t accountRequestType() const { return accountRequestType_; }
    void setAccountRequestType(std::int32_t type) { accountRequestType_ = type; }

    // Server error codes of the sign-in.
    static constexpr std::int64_t kLoginConflictErrorCode = 2100;
    static constexpr std::int64_t kNoSuchUserNameErrorCode = 1107;
    static constexpr std::int64_t kWrongPasswordErrorCode = 1102;
    static constexpr std::int64_t kNonUniqueEmailErrorCode = 1101;

    static std::shared_ptr<TSTessaryAccountRequest> requestToCreateTessaryAccountWithFullName(
        const QString& fullName, const QString& password, const QString& email);
    static std::shared_ptr<TSTessaryAccountRequest> requestToCheckForValidUserName(const QString& userName);
    // `extraParameters` (a dictionary of strings, may be invalid) are added last and replace a
    // built-in parameter of the same name.
    static std::shared_ptr<TSTessaryAccountRequest> loginToAccountWithUserName(
        const QString& userName, const QString& password, const platform::Value& extraParameters = {});
    static std::shared_ptr<TSTessaryAccountRequest> requestToCreateTessaryAccountBoundToThirdPartyAccount(
        const std::shared_ptr<TSAccount>& account, const platform::Value& extraParameters = {});
    // A POST of the picture as JPEG (quality 0.8), made when the request is sent.
    static std::shared_ptr<TSTessaryAccountRequest> requestToUploadAvatarImage(
        const std::shared_ptr<platform::Image>& image);
    // A null picture address is sent as the empty string; other null arguments are left out.
    static std::shared_ptr<TSTessaryAccountRequest> requestToUpdateProfileWithFullName(
        const QString& fullName, const QString& bio, const QString& email, const QString& pictureURLString,
        const QString& userName);
    static std::shared_ptr<TSTessaryAccountRequest> requestToChangeToEmail(
        const QString& email, const QString& password);
    static std::shared_ptr<TSTessaryAccountRequest> requestToChangeToPassword(
        const QString& newPassword, const QString& existingPassword);

    // The text to show for a failed create, profile update, e-mail or password change.
    static QString errorMessageForFailedAccountUpdateRequest(const std::shared_ptr<TSHTTPRequest>& request);

    static inline const QString kCreatePath = QStringLiteral("v1/tessary/create");
    static inline const QString kCheckUsernamePath = QStringLiteral("v1/tessary/checkUsername");
    static inline const QString kLoginPath = QStringLiteral("v1/tessary/login");
    static inline const QString kCreateWithSSOPath = QStringLiteral("v1/tessary/createWithSSO");
    static inline const QString kUploadImagePath = QStringLiteral("v1/tessary/uploadImage");
    static inline const QString kUpdateAccountProfilePath = QStringLiteral("v1/tessary/updateAccountProfile");
    static inline const QString kUpdateAccountPath = QStringLiteral("v1/tessary/updateAccount");
    static inline const QString kChangePasswordPath = QStringLiteral("v1/tessary/changePassword");

private:
    static std::shared_ptr<TSTessaryAccountRequest> queryRequest(
        const QString& path, const platform::Value& parameters, std::int32_t type);
    static std::shared_ptr<TSTessaryAccountRequest> formRequest(
        const QString& path, const platform::Value& parameters, std::int32_t type);

    std::int32_t accountRequestType_ = 0;
};
