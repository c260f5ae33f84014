#pragma once

#include "platform/base/Object.h"

#include <QtCore/QString>

// The cloud-storage session of the save-and-restore tool: made once per process, with the
// application's key and secret when the settings "CloudStorageAppKey" and "CloudStorageAppSecret"
// give them, and its root, the application's own folder. This reader has no cloud service client;
// the session stands on a folder of the person's own that their file synchronisation may carry from
// machine to machine: the setting "CloudStorageFolder", else "tessary-cloud" in the user's data
// folder. The folder needs no key: linking makes it and completes at once, out of the box. Main
// thread.
class TSCloudStorageSession : public platform::Object {
public:
    TSCloudStorageSession(QString appKey, QString appSecret, QString root);
    QString className() const override { return QStringLiteral("TSCloudStorageSession"); }

    static std::shared_ptr<TSCloudStorageSession> sharedSession();
    static void setSharedSession(std::shared_ptr<TSCloudStorageSession> session);
    // A session from the settings' key and secret, rooted in the application's folder.
    static std::shared_ptr<TSCloudStorageSession> sessionFromSettings();

    const QString& root() const { return root_; }
    bool isLinked() const { return linked_; }
    // Makes the folder; answers whether it is linked now.
    bool link();
    void unlink() { linked_ = false; }
    // The local folder that stands for the root.
    QString folderPath() const;

private:
    QString appKey_;
    QString appSecret_;
    QString root_;
    bool linked_ = false;
};
