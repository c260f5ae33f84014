#pragma once

#include "model/TSModelObject.h"
#include "platform/base/Value.h"
#include "usage/TSUsageSharedFields.h"

#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class TSItem;

// What every usage event carries, whichever upload format it goes out in: its name in logs, the
// session it was logged in, the hint it counts for, the user's A/B groups, and its timing with pauses
// for events that measure how long something stays on screen. A screen creates the event, pauses and
// resumes it while covered, finishes it and hands it to the usage logger; from then on it is pending
// upload and no longer changes with the application's state. Main thread.
class TSUsageEvent : public TSModelObject {
public:
    TSUsageEvent();
    ~TSUsageEvent() override;

    // An event of class T that follows the application into the background and out of it and logs
    // itself when the application ends while it is still open. Plain construction (events read back
    // from disk) skips that.
    template <typename T> static std::shared_ptr<T> create()
    {
        auto event = std::make_shared<T>();
        event->followApplicationState();
        return event;
    }

    QString className() const override { return QStringLiteral("TSUsageEvent"); }
    QString description() const override;

    // --- Fields -------------------------------------------------------------------------------------
    const QString& debugIdentifier() const { return fields_->debugIdentifier; }
    void setDebugIdentifier(const QString& value);
    const QString& sessionIdentifier() const { return fields_->sessionIdentifier; }
    void setSessionIdentifier(const QString& value);
    double startTime() const { return fields_->startTime; }
    void setStartTime(double value);
    double duration() const { return fields_->duration; }
    void setDuration(double value);
    double durationOffset() const { return fields_->durationOffset; }
    void setDurationOffset(double value);
    const QString& hintIdentifier() const { return fields_->hintIdentifier; }
    void setHintIdentifier(const QString& value);
    bool shouldSendImmediately() const { return shouldSendImmediately_; }
    void setShouldSendImmediately(bool value) { shouldSendImmediately_ = value; }
    bool appWasTerminated() const { return appWasTerminated_; }
    void setAppWasTerminated(bool value);
    bool isPendingUpload() const { return fields_->pendingUpload; }
    void setPendingUpload(bool value);
    double pauseTime() const { return pauseTime_; }
    // Scratch space of the screen that holds the event; never stored or sent.
    platform::Value::Dictionary& eventInfoNotStoredToDisk() { return eventInfoNotStoredToDisk_; }

    // The A/B test identifiers in the order they were added, without duplicates.
    const QStringList& abTestIdentifierList() const { return fields_->abTestIdentifiers; }
    QSet<QString> abTestIdentifiers() const;
    void addABTestIdentifier(const QString& identifier);
    void addABTestIdentifiers(const QStringList& identifiers);

    // --- Timing -------------------------------------------------------------------------------------
    void start();
    virtual void finish();
    // duration = finishTime - startTime + durationOffset for a positive finish time, else 0.
    void updateDurationWithFinishTime(double finishTime);
    void tryPause();
    void tryUnpause();
    bool isPaused() const { return pauseTime_ > 0; }

    // Copies the item's extra usage data into the event's own data; each generation does its own.
    virtual void tryAddAdditionalUsageFromItem(const std::shared_ptr<TSItem>& item);

    // --- Disk form ------------------------------------------------------------------------------------
    void updateWithDictionary(const platform::Value& dictionary) override;
    platform::Value dictionaryValue() const override;
    // The disk form as a function that holds the fields as they are now (a reference to them, which a
    // later change does not touch), so that it can be written on another thread while this thread
    // goes on changing the event.
    virtual std::function<platform::Value()> diskDictionaryMaker() const;

    // --- The upload service's bookkeeping (main thread) ---------------------------------------------
    // Grows with every change of what the disk form holds.
    std::uint64_t revision() const { return revision_; }
    struct UploadState {
        // The base name of the event's file once it has one; unique among the generation's files.
        QString diskName;
        // The revision that the event's file holds; 0 when it has none.
        std::uint64_t savedRevision = 0;
        // Part of the batch being uploaded.
        bool inFlight = false;
        // Delivered or dropped from the queue: its file is to be deleted and it is never sent again.
        bool removed = false;
    };
    UploadState& uploadState() { return uploadState_; }
    const UploadState& uploadState() const { return uploadState_; }

    // --- Application state ----------------------------------------------------------------------------
    void applicationDidEnterBackground() { tryPause(); }
    void applicationWillEnterForeground() { tryUnpause(); }
    // An open event marks itself terminated and hands itself to the usage logger.
    void applicationWillTerminate();
    // Sends applicationWillTerminate to every open event made with create(); the logger calls it
    // before its last save, whichever of them hears of the termination first.
    static void terminateOpenEvents();

protected:
    struct Fields {
        QString debugIdentifier;
        QString sessionIdentifier;
        double startTime = 0;
        double duration = 0;
        double durationOffset = 0;
        QString hintIdentifier;
        QStringList abTestIdentifiers;
        bool pendingUpload = false;
    };
    static void writeFields(const Fields& fields, platform::Value::Dictionary& dictionary);
    const Fields& fields() const { return *fields_; }
    std::shared_ptr<const Fields> fieldsSnapshot() const { return fields_.snapshot(); }
    // Records a change of the disk form.
    void touch() { ++revision_; }
    // The generations' assertion for the abstract hook.
    void reportAbstract(const char* selector) const;

private:
    void followApplicationState();

    TSUsageSharedFields<Fields> fields_;
    bool shouldSendImmediately_ = false;
    bool appWasTerminated_ = false;
    double pauseTime_ = 0;
    platform::Value::Dictionary eventInfoNotStoredToDisk_;
    std::uint64_t revision_ = 1;
    UploadState uploadState_;
};
