#pragma once

#include "platform/base/Value.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

namespace platform {

// User-info keys with a meaning of their own.
inline const QString NSLocalizedDescriptionKey = QStringLiteral("NSLocalizedDescription");
inline const QString NSLocalizedFailureReasonErrorKey = QStringLiteral("NSLocalizedFailureReason");
inline const QString NSURLErrorFailingURLStringErrorKey = QStringLiteral("NSErrorFailingURLStringKey");
inline const QString NSFilePathErrorKey = QStringLiteral("NSFilePath");
// A developer's detail (never shown to the user), such as which class an archive named.
inline const QString NSDebugDescriptionErrorKey = QStringLiteral("NSDebugDescription");

// Domains.
inline const QString NSURLErrorDomain = QStringLiteral("NSURLErrorDomain");
inline const QString NSCocoaErrorDomain = QStringLiteral("NSCocoaErrorDomain");
inline const QString NSPOSIXErrorDomain = QStringLiteral("NSPOSIXErrorDomain");

// Codes of the URL-loading domain.
enum URLErrorCode : std::int64_t {
    NSURLErrorUnknown = -1,
    NSURLErrorCancelled = -999,
    NSURLErrorBadURL = -1000,
    NSURLErrorTimedOut = -1001,
    NSURLErrorUnsupportedURL = -1002,
    NSURLErrorCannotFindHost = -1003,
    NSURLErrorCannotConnectToHost = -1004,
    NSURLErrorNetworkConnectionLost = -1005,
    NSURLErrorDNSLookupFailed = -1006,
    NSURLErrorHTTPTooManyRedirects = -1007,
    NSURLErrorResourceUnavailable = -1008,
    NSURLErrorNotConnectedToInternet = -1009,
    NSURLErrorBadServerResponse = -1011,
    NSURLErrorUserCancelledAuthentication = -1012,
    NSURLErrorCannotDecodeContentData = -1016,
    NSURLErrorSecureConnectionFailed = -1200,
    NSURLErrorServerCertificateUntrusted = -1202,
};

// Codes of the Cocoa domain: files, property lists and keyed archives.
enum CocoaErrorCode : std::int64_t {
    NSFileNoSuchFileError = 4,
    NSFileReadUnknownError = 256,
    NSFileReadNoPermissionError = 257,
    NSFileReadCorruptFileError = 259,
    NSFileReadNoSuchFileError = 260,
    NSFileWriteUnknownError = 512,
    NSFileWriteNoPermissionError = 513,
    NSFileWriteFileExistsError = 516,
    NSFileWriteOutOfSpaceError = 640,
    NSPropertyListReadCorruptError = 3840,
    NSPropertyListWriteInvalidError = 3852,
    NSCoderReadCorruptError = 4864,
    NSCoderValueNotFoundError = 4865,
    NSCoderInvalidValueError = 4866,
};

// A failure as it travels through the system: a domain, an integer code and a user-info
// dictionary, optionally wrapping the lower-level error that caused it. Immutable, so one error
// can be handed to several completion blocks on several threads.
class Error {
public:
    using Pointer = std::shared_ptr<const Error>;

    // userInfo should be a dictionary; anything else is replaced by an empty one.
    static Pointer create(const QString& domain, std::int64_t code, const Value& userInfo = Value(),
        Pointer underlyingError = nullptr);
    // A shorthand for the common case of a domain, a code and a message.
    static Pointer create(const QString& domain, std::int64_t code, const QString& localizedDescription);
    static Pointer create(const QString& domain, std::int64_t code, const char* localizedDescription)
    {
        return create(domain, code, QString::fromUtf8(localizedDescription));
    }
    // An error of the POSIX domain for errno.
    static Pointer fromErrno(int errnoValue, const QString& filePath = QString());

    Error(const QString& domain, std::int64_t code, const Value& userInfo, Pointer underlyingError);

    const QString& domain() const { return domain_; }
    std::int64_t code() const { return code_; }
    // Always a dictionary (possibly empty).
    const Value& userInfo() const { return userInfo_; }
    const Pointer& underlyingError() const { return underlying_; }

    // The user info's description when it holds a string there, else the domain's default text
    // for the code, else "The operation couldn’t be completed. (<domain> error <code>.)".
    QString localizedDescription() const;
    // The user info's failure reason, or a null string.
    QString localizedFailureReason() const;
    // The user info's failing URL as text (a string or a URL's text), or a null string.
    QString failingURLString() const;

    bool matches(const QString& domain, std::int64_t code) const
    {
        return code_ == code && domain_ == domain;
    }

    // A one-line text for logs: "Error Domain=<domain> Code=<code> "<description>"". The user info
    // is left out on purpose: it may hold reply bodies, URLs with tokens or file paths.
    QString description() const;

    // The default text of a domain and code, or a null string when the domain has none for it.
    static QString defaultDescription(
        const QString& domain, std::int64_t code, const QString& filePath = QString());

private:
    QString domain_;
    std::int64_t code_;
    Value userInfo_;
    Pointer underlying_;
};

using ErrorPtr = std::shared_ptr<const Error>;

} // namespace platform
