/*
 * Holds a list of uploads in memory, mirrors it to a JSON file and works through it with requests.
 * enqueue stores and saves an entry before sending it; the answer then either erases the entry and
 * rewrites the file, or marks it idle and arms one shared retry timer. Requests refer to entries
 * by id, because the list can change while they are out. Callbacks also hold a weak reference to
 * generation_, so replacing that object silences every answer and timer from before.
 */
#include "pad/items/TSMagnetDataUploader.h"

#include "net/TSJSONRequest.h"
#include "platform/base/FileIO.h"
#include "platform/base/JSON.h"
#include "platform/base/Logger.h"
#include "platform/base/Paths.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/Timer.h"

#include <QtCore/QFile>

#include <algorithm>
#include <utility>

TSMagnetDataUploader& TSMagnetDataUploader::shared()
{
    // Lives for the process: uploads may still be waiting when the views are long gone.
    static TSMagnetDataUploader* uploader = [] {
        static TSMagnetDataUploader instance;
        instance.load();
        return &instance;
    }();
    return *uploader;
}

TSMagnetDataUploader::TSMagnetDataUploader() = default;
TSMagnetDataUploader::~TSMagnetDataUploader() = default;

QString TSMagnetDataUploader::pendingFilePath()
{
    return platform::Paths::library() + QStringLiteral("/PendingCoverLayoutUploads.json");
}

void TSMagnetDataUploader::setSenderForTesting(Sender sender)
{
    sender_ = std::move(sender);
    entries_.clear();
    // Must go before the reload, whose load would otherwise bring the old entries back.
    QFile::remove(pendingFilePath());
    reloadForTesting();
}

void TSMagnetDataUploader::reloadForTesting()
{
    entries_.clear();
    // Reset before load, which may arm the timer with this delay.
    retryDelay_ = kFirstRetryDelay;
    retryTimer_.reset();
    // Answers to sends made before no longer count.
    generation_ = std::make_shared<bool>(true);
    load();
}

void TSMagnetDataUploader::enqueue(Upload upload)
{
    TS_ASSERT_MAIN_THREAD();
    // Ids live in memory only; load hands out new ones for the entries it reads.
    const std::uint64_t id = nextId_++;
    entries_.push_back({ id, std::move(upload) });
    // Saved before sending, so the upload is still on disk if the process ends while the request
    // is out.
    save();
    send(id);
}

void TSMagnetDataUploader::send(std::uint64_t id)
{
    const auto found
        = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (found == entries_.end())
        return;
    // Keeps retryPending from sending the entry a second time while its answer is outstanding.
    found->sending = true;
    std::weak_ptr<bool> generation = generation_;
    auto done = [this, generation, id](bool ok) {
        if (generation.expired())
            return;
        // Looked up again by id: by the time the answer comes the vector may have grown or shrunk,
        // and the iterator found above may no longer be valid.
        const auto entry
            = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
        if (entry == entries_.end())
            return;
        if (ok) {
            entries_.erase(entry);
            retryDelay_ = kFirstRetryDelay;
            save();
            return;
        }
        TS_LOG_INFO(QStringLiteral("Cover layout upload failed; it will be sent again"));
        // Cleared so that retryPending picks the entry up when the timer fires.
        entry->sending = false;
        scheduleRetry();
    };
    // A copy, because a sender may answer at once: done would then erase the entry while the
    // sender still reads the upload.
    const Upload upload = found->upload;
    if (sender_)
        sender_(upload, std::move(done));
    else
        sendToService(upload, std::move(done));
}

void TSMagnetDataUploader::scheduleRetry()
{
    // One timer serves all failed entries, so several failures during one wait lengthen the pause
    // only once.
    if (retryTimer_ && retryTimer_->isValid())
        return;
    std::weak_ptr<bool> generation = generation_;
    retryTimer_ = platform::RunLoop::main().scheduleTimer(retryDelay_, false, [this, generation] {
        if (!generation.expired())
            retryPending();
    });
    // Doubled after arming, so the member holds the next pause, not the running one. Repeated
    // failures wait 30, 60, 120, 240, 480, 960 and then 1800 seconds, as 1920 is over the limit. A
    // success goes back to 30.
    retryDelay_ = std::min(retryDelay_ * 2, kLongestRetryDelay);
}

void TSMagnetDataUploader::retryPending()
{
    // The ids are collected first because send can change entries_ when the answer comes at once.
    std::vector<std::uint64_t> waiting;
    for (const auto& entry : entries_)
        if (!entry.sending)
            waiting.push_back(entry.id);
    for (const auto id : waiting)
        send(id);
}

// Appends to entries_ without clearing it. A missing file leaves the list as it is, and an element
// without key or data is skipped, while an empty url is accepted.
void TSMagnetDataUploader::load()
{
    QByteArray bytes;
    if (!platform::readFile(pendingFilePath(), &bytes))
        return;
    const platform::Value list = platform::JSON::parse(bytes, platform::JSON::Fragments::Refused);
    for (const auto& element : list.elements()) {
        Upload upload { element.value(QStringLiteral("key")).toString(),
            element.value(QStringLiteral("data")).toString(),
            element.value(QStringLiteral("url")).toString() };
        if (!upload.key.isEmpty() && !upload.data.isEmpty())
            entries_.push_back({ nextId_++, std::move(upload) });
    }
    // Sent again a while after the launch, not in its busiest moments.
    if (!entries_.empty())
        scheduleRetry();
}

// Writes the whole list each time, without ids and sending flags, so after a reload every entry
// counts as idle. If writing fails the entries stay in memory and are still sent.
void TSMagnetDataUploader::save() const
{
    if (entries_.empty()) {
        QFile::remove(pendingFilePath());
        return;
    }
    platform::Value::Array list;
    for (const auto& entry : entries_) {
        platform::Value::Dictionary item;
        item.set(QStringLiteral("key"), entry.upload.key);
        item.set(QStringLiteral("data"), entry.upload.data);
        item.set(QStringLiteral("url"), entry.upload.url);
        list.append(item.build());
    }
    QString message;
    if (!platform::writeFileAtomically(pendingFilePath(), platform::JSON::write(list.build()), &message))
        TS_LOG_WARNING(
            QStringLiteral("Could not keep the cover layouts waiting for upload: %1").arg(message));
}

void TSMagnetDataUploader::sendToService(const Upload& upload, std::function<void(bool ok)> done)
{
    platform::Value::Dictionary parameters;
    parameters.set(QStringLiteral("key"), upload.key);
    parameters.set(QStringLiteral("data"), upload.data);
    parameters.set(QStringLiteral("url"), upload.url);
    auto request = TSHTTPRequest::requestWithMethodNamePostParameters<TSJSONRequest>(
        TSHTTPRequest::methodNameWithUserIdAppended(QStringLiteral("v1/social/uploadMagnetData")),
        parameters.build());
    // Both blocks share one function, and the exchange empties it before the call, so done runs at
    // most once, whichever block comes first.
    auto shared = std::make_shared<std::function<void(bool)>>(std::move(done));
    request->setDidFinishBlock([shared](const TSHTTPRequest::Pointer&) {
        if (*shared)
            std::exchange(*shared, {})(true);
    });
    request->setDidFailBlock([shared](const TSHTTPRequest::Pointer&) {
        if (*shared)
            std::exchange(*shared, {})(false);
    });
    request->begin();
}
