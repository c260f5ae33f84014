#include "usage/TSUsageSaveToDiskOperation.h"

#include "platform/base/FileIO.h"
#include "platform/base/JSON.h"
#include "platform/base/RunLoop.h"
#include "usage/TSUsageDiskPreferences.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

TSUsageSaveToDiskOperation::TSUsageSaveToDiskOperation(bool isUsageV2, std::vector<Entry> entries,
    std::shared_ptr<QSet<QString>> namesInUse, Completion completion)
    : isUsageV2_(isUsageV2)
    , entries_(std::move(entries))
    , namesInUse_(std::move(namesInUse))
    , completion_(std::move(completion))
{
}

bool TSUsageSaveToDiskOperation::createUsageDirectoryIfNecessary()
{
    return QDir().mkpath(TSUsageDiskPreferences::eventsDirectory(isUsageV2_));
}

QString TSUsageSaveToDiskOperation::freeNameFor(double startTime)
{
    const QString base = TSUsageDiskPreferences::baseNameForStartTime(startTime);
    QString name = base;
    for (int suffix = 1; namesInUse_->contains(name)
         || QFileInfo::exists(TSUsageDiskPreferences::eventFilePath(isUsageV2_, name));
         ++suffix)
        name = base + QLatin1Char('-') + QString::number(suffix);
    namesInUse_->insert(name);
    return name;
}

bool TSUsageSaveToDiskOperation::saveOnlyNewUsageEventsToDisk()
{
    result_.saved.reserve(entries_.size());
    // Names go oldest first, so that events of one start time read back in the order they came.
    std::vector<bool> namedHere(entries_.size(), false);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].diskName.isEmpty()) {
            entries_[i].diskName = freeNameFor(entries_[i].startTime);
            namedHere[i] = true;
        }
    }
    // A name given here to an event a cancel or a failure left unwritten goes back, so that the next
    // save gives it the same name (and the order) again. A written entry's name has moved on.
    const auto giveBackUnwrittenNames = [&] {
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (namedHere[i] && !entries_[i].diskName.isEmpty())
                namesInUse_->remove(entries_[i].diskName);
        return false;
    };
    for (std::size_t i = entries_.size(); i-- > 0;) {
        if (isCancelled())
            return giveBackUnwrittenNames();
        Entry& entry = entries_[i];
        QString message;
        const QByteArray json = platform::JSON::write(entry.makeDictionary());
        if (json.isEmpty()
            || !platform::writeFileAtomically(
                TSUsageDiskPreferences::eventFilePath(isUsageV2_, entry.diskName), json, &message)) {
            result_.error = platform::Error::create(QStringLiteral("TSErrorDomain"), 0,
                platform::Value(platform::Value::Dictionary { { platform::NSLocalizedDescriptionKey,
                    QStringLiteral("Could not write a usage event: ") + message } }));
            return giveBackUnwrittenNames();
        }
        entry.makeDictionary = nullptr;
        result_.saved.push_back({ std::move(entry.event), std::move(entry.diskName), entry.revision });
    }
    return true;
}

void TSUsageSaveToDiskOperation::main()
{
    // Even a cancelled save reports the files it wrote, so that they are neither written again under
    // another name nor forgotten.
    const bool directory = !isCancelled() && createUsageDirectoryIfNecessary();
    result_.completed = directory && saveOnlyNewUsageEventsToDisk();
    if (!directory && !isCancelled())
        result_.error = platform::Error::create(QStringLiteral("TSErrorDomain"), 0,
            platform::Value(platform::Value::Dictionary { { platform::NSLocalizedDescriptionKey,
                QStringLiteral("Could not create the usage folder") } }));
    // The copied disk forms of events a cancel or a failure left unwritten go here, not with the
    // operation, whose last owner may be the main thread.
    std::vector<Entry>().swap(entries_);
    {
        std::lock_guard lock(resultMutex_);
        finishedResult_ = std::move(result_);
    }
    const std::weak_ptr<TSUsageSaveToDiskOperation> weak = sharedFrom(this);
    platform::RunLoop::main().post([weak, completion = completion_] {
        const auto operation = weak.lock();
        if (!operation)
            return;
        if (auto result = operation->takeResult())
            completion(std::move(*result));
    });
}

std::optional<TSUsageSaveToDiskOperation::Result> TSUsageSaveToDiskOperation::takeResult()
{
    std::lock_guard lock(resultMutex_);
    return std::exchange(finishedResult_, std::nullopt);
}
