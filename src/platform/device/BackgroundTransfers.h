#pragma once

#include "platform/base/Error.h"
#include "platform/base/Object.h"
#include "platform/base/URL.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

namespace platform {

class BackgroundTransferSession;

// Hears a session's events: each finished download in turn, then the end of the events (or that the
// session could not be read). Main thread.
class BackgroundTransferSessionDelegate {
public:
    virtual ~BackgroundTransferSessionDelegate();
    // The file is removed once this returns: take from it what is needed before.
    virtual void didFinishDownloading(
        BackgroundTransferSession& session, const QString& location, const URL& originalURL)
        = 0;
    virtual void didFinishEvents(BackgroundTransferSession& session) = 0;
    virtual void didBecomeInvalid(BackgroundTransferSession& session, const ErrorPtr& error) = 0;
};

// Transfers that go on while the application is not running: another program (a share helper) hands
// its downloads to a session, and the application takes their results when it next starts or comes
// back. Here a session is a folder under Library/BackgroundTransfers named after its identifier, and a
// finished download is a file there beside a note of the address it was fetched from.
class BackgroundTransferSession : public Object {
public:
    BackgroundTransferSession(QString identifier, std::weak_ptr<BackgroundTransferSessionDelegate> delegate);
    QString className() const override { return QStringLiteral("BackgroundTransferSession"); }

    const QString& identifier() const { return identifier_; }
    // Delivers the finished downloads, oldest first, on later turns of the main loop, then the end of
    // the events. Once.
    void resume();

    // The identifiers of the sessions that hold finished downloads, in name order.
    static QStringList sessionsWithEvents();
    // What a transfer does when it ends: keeps its bytes and where they came from in the session's
    // folder (an identifier that is not a plain name is refused).
    [[nodiscard]] static bool storeFinishedDownload(
        const QString& identifier, const QByteArray& data, const URL& originalURL);
    static QString folder();
    static bool isValidIdentifier(const QString& identifier);

private:
    void deliverNext(QStringList pending);

    QString identifier_;
    std::weak_ptr<BackgroundTransferSessionDelegate> delegate_;
    bool resumed_ = false;
};

} // namespace platform
