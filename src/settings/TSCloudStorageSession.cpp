/*
 * Holds the process's storage session and works out the local folder behind it. The key, secret
 * and root are stored as given, but linking and the folder path do not depend on them. The client
 * asks folderPath() for each request.
 */
#include "settings/TSCloudStorageSession.h"

#include "foundation/ApplicationUtility.h"
#include "platform/base/Logger.h"
#include "platform/base/UserDefaults.h"

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>

namespace {

// A static inside a function is made at first use, so it does not depend on the order in which
// other globals are set up.
std::shared_ptr<TSCloudStorageSession>& cloudSharedSession()
{
    static std::shared_ptr<TSCloudStorageSession> session;
    return session;
}

} // namespace

TSCloudStorageSession::TSCloudStorageSession(QString appKey, QString appSecret, QString root)
    : appKey_(std::move(appKey))
    , appSecret_(std::move(appSecret))
    , root_(std::move(root))
{
}

std::shared_ptr<TSCloudStorageSession> TSCloudStorageSession::sharedSession()
{
    return cloudSharedSession();
}

void TSCloudStorageSession::setSharedSession(std::shared_ptr<TSCloudStorageSession> session)
{
    cloudSharedSession() = std::move(session);
}

std::shared_ptr<TSCloudStorageSession> TSCloudStorageSession::sessionFromSettings()
{
    const auto defaults = platform::UserDefaults::standard();
    return std::make_shared<TSCloudStorageSession>(
        defaults->stringForKey(QStringLiteral("CloudStorageAppKey")),
        defaults->stringForKey(QStringLiteral("CloudStorageAppSecret")), QStringLiteral("sandbox"));
}

// mkpath also succeeds for a folder that already exists, so linking again keeps the session
// linked; a failure clears an earlier link.
bool TSCloudStorageSession::link()
{
    // The storage here is a folder on this computer: it needs no application key, and links as soon
    // as the folder is there.
    linked_ = QDir().mkpath(folderPath());
    if (!linked_)
        TS_LOG_WARNING(QStringLiteral("Could not make the saved-state folder %1").arg(folderPath()));
    return linked_;
}

// Worked out anew on each call, so a changed setting counts from the next request. On Linux, with
// neither the setting nor a bundle identifier, the usual result is
// ~/.local/share/tessary-cloud/tessary.
QString TSCloudStorageSession::folderPath() const
{
    QString base = platform::UserDefaults::standard()->stringForKey(QStringLiteral("CloudStorageFolder"));
    if (base.isEmpty())
        base = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                   .filePath(QStringLiteral("tessary-cloud"));
    // The application folder: one per application, nothing of the person's outside it.
    return QDir(base).filePath(bundleIdentifier().isEmpty() ? QStringLiteral("tessary") : bundleIdentifier());
}
