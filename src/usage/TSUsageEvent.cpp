/*
 * Holds the state common to usage events: identifiers, timing with pauses, and the dictionary that
 * goes to disk. Events made with create() are entered in a main-thread registry of weak
 * references, which passes background, foreground and termination notices on to those not yet
 * pending upload. Those notices end in tryPause, tryUnpause and a handoff to the usage logger.
 * Changes go through fields_.edit() and are followed by touch(), so the revision number tells
 * whether a saved file is out of date. Saving works from a snapshot of the fields, so it can run
 * apart from the live event.
 */
#include "usage/TSUsageEvent.h"

#include "foundation/DictionaryUtility.h"
#include "platform/base/Date.h"
#include "platform/base/Format.h"
#include "platform/base/JSON.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "usage/TSUsageLogger.h"

#include <vector>

using platform::Value;

namespace {

// Start, pause and finish times all come from this one clock, in seconds since 1970, so they can
// be subtracted from each other.
double now()
{
    return platform::Date::now().timeIntervalSince1970();
}

// The open events made with create(), told of the application's state through one set of observers
// rather than three per event: screens make thousands of events. Main thread.
struct OpenEvents {
    // Weak references, so the registry does not keep an event alive once its screen lets go of it.
    std::vector<std::weak_ptr<TSUsageEvent>> events;
    std::size_t sizeAtLastPrune = 0;
    std::vector<platform::ObservationToken> tokens;

    static OpenEvents& shared()
    {
        static OpenEvents registry;
        return registry;
    }

    void add(const std::shared_ptr<TSUsageEvent>& event)
    {
        // The observers are registered with the first event; the tokens stay in the static
        // registry afterwards, so this runs once.
        if (tokens.empty())
            observe();
        events.push_back(event);
        // Pending and released events leave the list now and then, so it stays near the open count.
        if (events.size() >= 2 * sizeAtLastPrune + 64)
            prune();
    }

    void prune()
    {
        std::erase_if(events, [](const std::weak_ptr<TSUsageEvent>& weak) {
            const auto event = weak.lock();
            return !event || event->isPendingUpload();
        });
        sizeAtLastPrune = events.size();
    }

    // Returns strong references in a list of its own. The callers' loops can then run handlers
    // that release events or add new ones to the registry without upsetting the iteration.
    std::vector<std::shared_ptr<TSUsageEvent>> openEvents()
    {
        prune();
        std::vector<std::shared_ptr<TSUsageEvent>> open;
        open.reserve(events.size());
        for (const auto& weak : events)
            if (auto event = weak.lock())
                open.push_back(std::move(event));
        return open;
    }

    void observe()
    {
        auto& center = platform::NotificationCenter::defaultCenter();
        tokens.push_back(center.addObserver(
            platform::kApplicationDidEnterBackgroundNotification, {}, [](const platform::Notification&) {
                for (const auto& event : shared().openEvents())
                    event->applicationDidEnterBackground();
            }));
        tokens.push_back(center.addObserver(
            platform::kApplicationWillEnterForegroundNotification, {}, [](const platform::Notification&) {
                for (const auto& event : shared().openEvents())
                    event->applicationWillEnterForeground();
            }));
        tokens.push_back(center.addObserver(platform::kApplicationWillTerminateNotification, {},
            [](const platform::Notification&) { TSUsageEvent::terminateOpenEvents(); }));
    }
};

} // namespace

// The start time is set even for an event about to be read from disk; updateWithDictionary then
// replaces it if the dictionary holds a positive one.
TSUsageEvent::TSUsageEvent()
{
    start();
}

TSUsageEvent::~TSUsageEvent() = default;

// Needs a shared_ptr that already owns the event, which is why create() calls it after make_shared
// and the constructor does not.
void TSUsageEvent::followApplicationState()
{
    TS_ASSERT_MAIN_THREAD();
    OpenEvents::shared().add(sharedFrom(this));
}

void TSUsageEvent::terminateOpenEvents()
{
    TS_ASSERT_MAIN_THREAD();
    for (const auto& event : OpenEvents::shared().openEvents())
        event->applicationWillTerminate();
}

void TSUsageEvent::applicationWillTerminate()
{
    // Checked again although openEvents() has filtered the list, because handing over an earlier
    // event in the same loop may have changed this one.
    if (isPendingUpload())
        return;
    // Marked before the handoff, so the logger receives the event with the flag already set.
    setAppWasTerminated(true);
    if (const auto logger = TSUsageLogger::sharedLoggerIfCreated())
        logger->tryAddUsageEvent(sharedFrom(this));
}

QString TSUsageEvent::description() const
{
    return QString::fromUtf8(platform::JSON::write(dictionaryValue(), { .prettyPrinted = true }));
}

void TSUsageEvent::setDebugIdentifier(const QString& value)
{
    fields_.edit().debugIdentifier = value;
    touch();
}

void TSUsageEvent::setSessionIdentifier(const QString& value)
{
    fields_.edit().sessionIdentifier = value;
    touch();
}

void TSUsageEvent::setStartTime(double value)
{
    fields_.edit().startTime = value;
    touch();
}

void TSUsageEvent::setDuration(double value)
{
    fields_.edit().duration = value;
    touch();
}

void TSUsageEvent::setDurationOffset(double value)
{
    fields_.edit().durationOffset = value;
    touch();
}

void TSUsageEvent::setHintIdentifier(const QString& value)
{
    fields_.edit().hintIdentifier = value;
    touch();
}

void TSUsageEvent::setAppWasTerminated(bool value)
{
    appWasTerminated_ = value;
    touch();
}

void TSUsageEvent::setPendingUpload(bool value)
{
    fields_.edit().pendingUpload = value;
    touch();
}

QSet<QString> TSUsageEvent::abTestIdentifiers() const
{
    return QSet<QString>(fields_->abTestIdentifiers.begin(), fields_->abTestIdentifiers.end());
}

void TSUsageEvent::addABTestIdentifier(const QString& identifier)
{
    if (identifier.isNull())
        return;
    addABTestIdentifiers(QStringList { identifier });
}

// Each identifier is checked against the list as it grows, so a repeat within the argument is
// dropped too: adding a, b, a to an empty list gives a, b. The fields are opened for editing and
// the revision raised just when something is new.
void TSUsageEvent::addABTestIdentifiers(const QStringList& identifiers)
{
    if (identifiers.isEmpty())
        return;
    bool changed = false;
    for (const QString& identifier : identifiers) {
        if (fields_->abTestIdentifiers.contains(identifier))
            continue;
        fields_.edit().abTestIdentifiers.append(identifier);
        changed = true;
    }
    if (changed)
        touch();
}

void TSUsageEvent::start()
{
    setStartTime(now());
}

// A running pause has to be closed first, so that its length is in durationOffset when the
// duration is computed. Start 100, pause 110, resume 130, finish 150: the offset becomes -20 and
// the duration 150 - 100 - 20 = 30.
void TSUsageEvent::finish()
{
    tryUnpause();
    updateDurationWithFinishTime(now());
}

void TSUsageEvent::updateDurationWithFinishTime(double finishTime)
{
    setDuration(finishTime > 0 ? finishTime - fields_->startTime + fields_->durationOffset : 0);
}

// Pauses do not nest: a second call keeps the first pause time, and one tryUnpause ends the pause.
// The duration is brought up to date here, so an event saved while paused holds the time up to the
// pause.
void TSUsageEvent::tryPause()
{
    if (pauseTime_ != 0 || isPendingUpload())
        return;
    const double time = now();
    updateDurationWithFinishTime(time);
    pauseTime_ = time;
}

void TSUsageEvent::tryUnpause()
{
    if (!isPaused() || isPendingUpload())
        return;
    // The pause is subtracted from the offset and startTime stays as it was. pauseTime_ is cleared
    // afterwards because the subtraction still needs it.
    setDurationOffset(fields_->durationOffset - (now() - pauseTime_));
    pauseTime_ = 0;
}

void TSUsageEvent::reportAbstract(const char* selector) const
{
    TS_ASSERTION_FAILURE(
        platform::format("Subclasses of %@ must implement %@.", className(), QString::fromUtf8(selector)));
}

void TSUsageEvent::tryAddAdditionalUsageFromItem(const std::shared_ptr<TSItem>&)
{
    reportAbstract("tryAddAdditionalUsageFromItem:");
}

// Static and given the fields, so that disk makers can call it without the event. Empty strings
// and an empty list are left out, while pendingUpload is written even when false.
void TSUsageEvent::writeFields(const Fields& fields, Value::Dictionary& dictionary)
{
    if (!fields.debugIdentifier.isEmpty())
        dictionary.set(QStringLiteral("debugIdentifier"), fields.debugIdentifier);
    if (!fields.sessionIdentifier.isEmpty())
        dictionary.set(QStringLiteral("sessionIdentifier"), fields.sessionIdentifier);
    if (fields.startTime > 0)
        dictionary.set(QStringLiteral("startTime"), fields.startTime);
    if (fields.duration > 0)
        dictionary.set(QStringLiteral("duration"), fields.duration);
    if (fields.durationOffset > 0)
        dictionary.set(QStringLiteral("durationOffset"), fields.durationOffset);
    if (!fields.hintIdentifier.isEmpty())
        dictionary.set(QStringLiteral("hintIdentifier"), fields.hintIdentifier);
    if (!fields.abTestIdentifiers.isEmpty()) {
        Value::Array list;
        list.reserve(std::size_t(fields.abTestIdentifiers.size()));
        for (const QString& identifier : fields.abTestIdentifiers)
            list.append(identifier);
        dictionary.set(QStringLiteral("abTestIdentifiers"), std::move(list).build());
    }
    dictionary.set(QStringLiteral("pendingUpload"), fields.pendingUpload);
}

// Goes through the virtual maker, so a subclass that overrides diskDictionaryMaker gets its own
// fields in here and in description() as well.
platform::Value TSUsageEvent::dictionaryValue() const
{
    return diskDictionaryMaker()();
}

std::function<platform::Value()> TSUsageEvent::diskDictionaryMaker() const
{
    // Captures the snapshot and not this, so the function stays usable after the event has changed
    // or gone.
    return [fields = fields_.snapshot()] {
        Value::Dictionary dictionary;
        writeFields(*fields, dictionary);
        return std::move(dictionary).build();
    };
}

// Merges into the event: a key that is absent leaves its field alone. Fields are written directly
// and not through the setters, so the revision rises once, at the end.
void TSUsageEvent::updateWithDictionary(const platform::Value& dictionary)
{
    const auto has = [&](const char* key) { return dictionary.contains(QString::fromUtf8(key)); };
    if (has("debugIdentifier"))
        fields_.edit().debugIdentifier = stringForKey(dictionary, QStringLiteral("debugIdentifier"));
    if (has("sessionIdentifier"))
        fields_.edit().sessionIdentifier = stringForKey(dictionary, QStringLiteral("sessionIdentifier"));
    if (has("hintIdentifier"))
        fields_.edit().hintIdentifier = stringForKey(dictionary, QStringLiteral("hintIdentifier"));
    if (has("startTime")) {
        // A start time that is not a positive number is none: the event keeps the one it was made
        // with, as it does for a dictionary without one, so that what it saves reads back the same.
        const double start = doubleForKey(dictionary, QStringLiteral("startTime"));
        if (start > 0)
            fields_.edit().startTime = start;
    }
    if (has("duration"))
        fields_.edit().duration = doubleForKey(dictionary, QStringLiteral("duration"));
    if (has("durationOffset"))
        fields_.edit().durationOffset = doubleForKey(dictionary, QStringLiteral("durationOffset"));
    const Value list = dictionary.value(QStringLiteral("abTestIdentifiers"));
    // A stored array replaces the present list instead of adding to it, and elements that are not
    // strings are skipped. Without an array the list stays as it is.
    if (list.isArray()) {
        fields_.edit().abTestIdentifiers.clear();
        for (const Value& element : list.elements())
            if (element.isString())
                fields_.edit().abTestIdentifiers.append(element.toString());
    }
    if (has("pendingUpload"))
        fields_.edit().pendingUpload = boolForKey(dictionary, QStringLiteral("pendingUpload"));
    touch();
}
