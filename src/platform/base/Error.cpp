#include "platform/base/Error.h"

#include "platform/base/Object.h"
#include "platform/base/URLConnection.h"

#include <QtCore/QFileInfo>

#include <cstring>

namespace platform {

namespace {

QString urlDescription(std::int64_t code)
{
    switch (code) {
    case NSURLErrorUnknown:
        return QStringLiteral("An unknown error occurred.");
    case NSURLErrorCancelled:
        return QStringLiteral("cancelled");
    case NSURLErrorBadURL:
        return QStringLiteral("bad URL");
    case NSURLErrorTimedOut:
        return QStringLiteral("The request timed out.");
    case NSURLErrorUnsupportedURL:
        return QStringLiteral("unsupported URL");
    case NSURLErrorCannotFindHost:
        return QStringLiteral("A server with the specified hostname could not be found.");
    case NSURLErrorCannotConnectToHost:
        return QStringLiteral("Could not connect to the server.");
    case NSURLErrorNetworkConnectionLost:
        return QStringLiteral("The network connection was lost.");
    case NSURLErrorDNSLookupFailed:
        return QStringLiteral("The DNS lookup failed.");
    case NSURLErrorHTTPTooManyRedirects:
        return QStringLiteral("too many HTTP redirects");
    case NSURLErrorResourceUnavailable:
        return QStringLiteral("resource unavailable");
    case NSURLErrorNotConnectedToInternet:
        return QStringLiteral("The Internet connection appears to be offline.");
    case NSURLErrorBadServerResponse:
        return QStringLiteral("bad server response");
    case NSURLErrorUserCancelledAuthentication:
        return QStringLiteral("The user cancelled authentication.");
    case NSURLErrorCannotDecodeContentData:
        return QStringLiteral("cannot decode raw data");
    case NSURLErrorDataLengthExceedsMaximum:
        return QStringLiteral("resource exceeds maximum size");
    case NSURLErrorSecureConnectionFailed:
        return QStringLiteral(
            "An SSL error has occurred and a secure connection to the server cannot be made.");
    case NSURLErrorServerCertificateUntrusted:
        return QStringLiteral("The certificate for this server is invalid.");
    default:
        return QString();
    }
}

// File texts name the file by its last path component only, never the whole path: descriptions
// end up in logs and alerts.
QString cocoaDescription(std::int64_t code, const QString& filePath)
{
    const QString name = filePath.isEmpty() ? QString() : QFileInfo(filePath).fileName();
    const QString file
        = name.isEmpty() ? QStringLiteral("The file") : QStringLiteral("The file \u201C%1\u201D").arg(name);
    switch (code) {
    case NSFileNoSuchFileError:
        return file + QStringLiteral(" doesn\u2019t exist.");
    case NSFileReadUnknownError:
        return file + QStringLiteral(" couldn\u2019t be opened.");
    case NSFileReadNoPermissionError:
        return file
            + QStringLiteral(" couldn\u2019t be opened because you don\u2019t have permission to view it.");
    case NSFileReadCorruptFileError:
        return file + QStringLiteral(" couldn\u2019t be opened because it isn\u2019t in the correct format.");
    case NSFileReadNoSuchFileError:
        return name.isEmpty()
            ? QStringLiteral("The file couldn\u2019t be opened because it doesn\u2019t exist.")
            : file + QStringLiteral(" couldn\u2019t be opened because there is no such file.");
    case NSFileWriteUnknownError:
        return file + QStringLiteral(" couldn\u2019t be saved.");
    case NSFileWriteNoPermissionError:
        return name.isEmpty()
            ? QStringLiteral("You don\u2019t have permission to save the file.")
            : QStringLiteral("You don\u2019t have permission to save the file \u201C%1\u201D.").arg(name);
    case NSFileWriteFileExistsError:
        return file
            + QStringLiteral(" couldn\u2019t be saved because a file with the same name already exists.");
    case NSFileWriteOutOfSpaceError:
        return file + QStringLiteral(" couldn\u2019t be saved because there isn\u2019t enough space.");
    case NSPropertyListReadCorruptError:
    case NSCoderReadCorruptError:
        return QStringLiteral("The data couldn\u2019t be read because it isn\u2019t in the correct format.");
    case NSCoderValueNotFoundError:
        return QStringLiteral("The data couldn\u2019t be read because it is missing.");
    case NSPropertyListWriteInvalidError:
    case NSCoderInvalidValueError:
        return QStringLiteral(
            "The data couldn\u2019t be written because it isn\u2019t in the correct format.");
    default:
        return QString();
    }
}

QString genericDescription(const QString& domain, std::int64_t code)
{
    return QStringLiteral("The operation couldn\u2019t be completed. (%1 error %2.)").arg(domain).arg(code);
}

} // namespace

Error::Error(const QString& domain, std::int64_t code, const Value& userInfo, Pointer underlyingError)
    : domain_(domain)
    , code_(code)
    , userInfo_(userInfo.isDictionary() ? userInfo : Value(Value::Dictionary()))
    , underlying_(std::move(underlyingError))
{
}

Error::Pointer Error::create(
    const QString& domain, std::int64_t code, const Value& userInfo, Pointer underlyingError)
{
    return std::make_shared<const Error>(domain, code, userInfo, std::move(underlyingError));
}

Error::Pointer Error::create(const QString& domain, std::int64_t code, const QString& localizedDescription)
{
    Value::Dictionary info;
    if (!localizedDescription.isNull())
        info.set(NSLocalizedDescriptionKey, localizedDescription);
    return create(domain, code, info.build());
}

Error::Pointer Error::fromErrno(int errnoValue, const QString& filePath)
{
    Value::Dictionary info;
    if (!filePath.isEmpty())
        info.set(NSFilePathErrorKey, filePath);
    return create(NSPOSIXErrorDomain, errnoValue, info.build());
}

QString Error::defaultDescription(const QString& domain, std::int64_t code, const QString& filePath)
{
    if (domain == NSURLErrorDomain)
        return urlDescription(code);
    if (domain == NSCocoaErrorDomain)
        return cocoaDescription(code, filePath);
    if (domain == NSPOSIXErrorDomain && code > 0 && code < 4096) {
        char buffer[256] = {};
        // The GNU strerror_r may return a static text instead of filling the buffer.
        const char* text = strerror_r(static_cast<int>(code), buffer, sizeof buffer);
        return QStringLiteral("The operation couldn\u2019t be completed. %1")
            .arg(QString::fromLocal8Bit(text));
    }
    return QString();
}

QString Error::localizedDescription() const
{
    const Value given = userInfo_.value(NSLocalizedDescriptionKey);
    if (given.isString())
        return given.toString();
    const QString text = defaultDescription(domain_, code_, userInfo_.value(NSFilePathErrorKey).toString());
    return text.isNull() ? genericDescription(domain_, code_) : text;
}

QString Error::localizedFailureReason() const
{
    return userInfo_.value(NSLocalizedFailureReasonErrorKey).toString();
}

QString Error::failingURLString() const
{
    const Value url = userInfo_.value(NSURLErrorFailingURLStringErrorKey);
    if (url.isString())
        return url.toString();
    if (const auto object = url.toObject())
        return object->description();
    return QString();
}

QString Error::description() const
{
    return QStringLiteral("Error Domain=%1 Code=%2 \"%3\"")
        .arg(domain_)
        .arg(code_)
        .arg(localizedDescription());
}

} // namespace platform
