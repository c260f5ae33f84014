/*
 * Keeps finished downloads on disk, one folder per session identifier, and hands them to a
 * delegate once the session is resumed. A stored download is a pair of files: the data under a
 * random name, and beside it a JSON note with the original address. Resuming lists the complete
 * pairs once, then delivers one per call posted to the main run loop and deletes each pair after
 * its turn. When the list runs out, the delegate is told that the events are finished.
 */
#include "platform/device/BackgroundTransfers.h"

#include "platform/base/FileIO.h"
#include "platform/base/JSON.h"
#include "platform/base/Logger.h"
#include "platform/base/Paths.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/Value.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QUuid>

namespace platform {

namespace {

const QString kTransferNoteSuffix = QStringLiteral(".json");

QString sessionFolder(const QString& identifier)
{
    return QDir(BackgroundTransferSession::folder()).filePath(identifier);
}

// The downloads of a folder, oldest first: the files that have their note.
QStringList finishedDownloads(const QString& folder)
{
    QDir dir(folder);
    QStringList downloads;
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files, QDir::Time | QDir::Reversed)) {
        if (info.fileName().endsWith(kTransferNoteSuffix))
            continue;
        // Data without a note is a download whose storing did not complete, so it is passed over.
        if (QFileInfo::exists(info.filePath() + kTransferNoteSuffix))
            downloads << info.filePath();
    }
    return downloads;
}

} // namespace

BackgroundTransferSessionDelegate::~BackgroundTransferSessionDelegate() = default;

BackgroundTransferSession::BackgroundTransferSession(
    QString identifier, std::weak_ptr<BackgroundTransferSessionDelegate> delegate)
    : identifier_(std::move(identifier))
    , delegate_(std::move(delegate))
{
}

QString BackgroundTransferSession::folder()
{
    return QDir(Paths::library()).filePath(QStringLiteral("BackgroundTransfers"));
}

bool BackgroundTransferSession::isValidIdentifier(const QString& identifier)
{
    // The identifier becomes a folder name, so separators and a leading dot are refused. A name
    // such as "a..b" fits the pattern and is turned away by the second test.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]{0,127}$"));
    return plain.match(identifier).hasMatch() && !identifier.contains(QStringLiteral(".."));
}

QStringList BackgroundTransferSession::sessionsWithEvents()
{
    QStringList sessions;
    for (const QString& name : QDir(folder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (isValidIdentifier(name) && !finishedDownloads(sessionFolder(name)).isEmpty())
            sessions << name;
    }
    return sessions;
}

bool BackgroundTransferSession::storeFinishedDownload(
    const QString& identifier, const QByteArray& data, const URL& originalURL)
{
    if (!isValidIdentifier(identifier))
        return false;
    const QString path
        = QDir(sessionFolder(identifier)).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
    const QByteArray note = JSON::write(
        Value::Dictionary({ { QStringLiteral("originalURL"), Value(originalURL.absoluteString()) } })
            .build());
    // The note last: a download is delivered only once both are there.
    return writeFileAtomically(path, data) && writeFileAtomically(path + kTransferNoteSuffix, note);
}

void BackgroundTransferSession::resume()
{
    TS_ASSERT_MAIN_THREAD();
    if (resumed_)
        return;
    resumed_ = true;
    const QString folder = sessionFolder(identifier_);
    QStringList pending;
    // An invalid identifier leaves the list empty here; deliverNext reports the error, so the
    // delegate hears of it after resume has returned.
    if (isValidIdentifier(identifier_) && QFileInfo(folder).isDir())
        pending = finishedDownloads(folder);
    auto self = sharedFrom(this);
    RunLoop::main().post([self, pending] { self->deliverNext(pending); });
}

void BackgroundTransferSession::deliverNext(QStringList pending)
{
    // With the delegate gone, delivery stops and the remaining files stay on disk for a later
    // session to list.
    const auto delegate = delegate_.lock();
    if (!delegate)
        return;
    if (!isValidIdentifier(identifier_)) {
        delegate->didBecomeInvalid(
            *this, Error::create(QStringLiteral("TSBackgroundTransferErrorDomain"), 1));
        return;
    }
    if (pending.isEmpty()) {
        delegate->didFinishEvents(*this);
        return;
    }
    const QString location = pending.takeFirst();
    QByteArray noteData;
    readFile(location + kTransferNoteSuffix, &noteData);
    const Value note = JSON::parse(noteData, JSON::Fragments::Refused);
    const URL originalURL(note[QStringLiteral("originalURL")].toString());
    if (originalURL.isValid())
        delegate->didFinishDownloading(*this, location, originalURL);
    else
        TS_LOG_WARNING(QStringLiteral("A background transfer without its address was dropped"));
    // Both files go as soon as the callback returns, so a delegate that wants the data must move
    // or copy it during the call. A dropped download is removed too, or it would be listed again
    // next time.
    QFile::remove(location);
    QFile::remove(location + kTransferNoteSuffix);
    auto self = sharedFrom(this);
    RunLoop::main().post([self, pending] { self->deliverNext(pending); });
}

} // namespace platform
