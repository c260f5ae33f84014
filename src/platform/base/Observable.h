#pragma once

#include "platform/base/ObservationToken.h"
#include "platform/base/ObserverList.h"
#include "platform/base/Value.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

// What an observer of a key learns about one change. The old and new values are present only when
// the observer asked for them and the observed object can read the key (Observable::observedValue).
struct KeyValueChange {
    QString key;
    Value oldValue;
    Value newValue;
    bool isPrior = false; // the call made before the change (Observable::Prior)
    bool isInitial = false; // the call made when the observer was added (Observable::Initial)
};

// Key-value observation for records and controllers, as a base class or a member.
//
// The owner announces each change of a key with willChange(key) before it and didChange(key) after
// it. Pairs of one key may nest (a setter that calls another setter of the same key): observers then
// hear of the change once, when the outermost pair ends, with the value from before the outermost
// willChange as the old value. Callbacks run synchronously on the announcing thread, in the order the
// observers were added, without any lock held: they may add and remove observers, and one removed
// during an announcement is not called afterwards in it. Registration is safe from any thread; the
// changes of one key are announced from one thread at a time (the owner's), or their nesting mixes.
class Observable {
public:
    enum Option : std::uint8_t {
        None = 0,
        New = 1 << 0, // pass the value after the change
        Old = 1 << 1, // pass the value before the change
        Initial = 1 << 2, // call once at once, with the current value when New is asked too
        Prior = 1 << 3, // call also before the change (with the old value when Old is asked)
    };
    using Options = std::uint8_t;
    using Callback = std::function<void(const KeyValueChange&)>;
    using ValueGetter = std::function<Value(const QString& key)>;

    Observable();
    // A copy starts without observers and without changes in progress; assignment keeps both.
    Observable(const Observable&);
    Observable& operator=(const Observable&) { return *this; }
    virtual ~Observable();

    ObservationToken addObserver(const QString& key, Callback callback, Options options = None);
    void willChange(const QString& key);
    void didChange(const QString& key);
    // A change announced in one step, for keys that name no stored value.
    void announceChange(const QString& key)
    {
        willChange(key);
        didChange(key);
    }
    bool hasObservers(const QString& key) const;

    // For an Observable used as a member: how to read a key's value for old and new values.
    void setValueGetter(ValueGetter getter);

protected:
    // The current value of a key, read only when an observer asked for old or new values. By
    // default the value getter's answer, or invalid without one.
    virtual Value observedValue(const QString& key) const;

private:
    struct Observer;
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace platform
