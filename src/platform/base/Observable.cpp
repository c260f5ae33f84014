/*
 * Tells observers of a key about changes that the owner brackets with willChange and didChange.
 * The first call captures the old value and serves observers wanting prior notice; the matching
 * last call reads the new value and notifies the rest of the way. Nested brackets on one key
 * collapse into a single change through a depth count. Values come from an installed getter, and
 * both it and the callbacks run without the state's mutex, so they may call back into the object.
 */
#include "platform/base/Observable.h"

#include <QtCore/QtDebug>

#include <mutex>
#include <utility>
#include <vector>

namespace platform {

struct Observable::Observer {
    QString key;
    Options options = None;
    Callback callback;
};

// The observers, and the changes in progress with the getter under a lock of their own.
struct Observable::State {
    struct Pending {
        int depth = 0;
        Value oldValue;
    };

    std::shared_ptr<ObserverList<Observer>> observers = ObserverList<Observer>::create();
    mutable std::mutex mutex;
    // The keys changing now: one or two at a time, so a short list searched in place costs less than
    // hashing the key and making a node for every change (a feed announces each item appended).
    std::vector<std::pair<QString, Pending>> pending;
    ValueGetter getter;

    // Where the key's change in progress stands in `pending`, or its size.
    std::size_t pendingAt(const QString& key) const
    {
        // Reads the list without locking; the caller must hold the mutex.
        std::size_t i = 0;
        while (i < pending.size() && pending[i].first != key)
            ++i;
        return i;
    }
    // Adds an entry of depth 0 when the key has none. The reference holds only until the list next
    // changes, so use it under the same lock.
    Pending& pendingFor(const QString& key)
    {
        const std::size_t i = pendingAt(key);
        return i < pending.size() ? pending[i].second : pending.emplace_back(key, Pending {}).second;
    }

    std::vector<ObserverList<Observer>::RegistrationPtr> observersOf(
        const QString& key, Options* wanted) const
    {
        auto result = observers->matching([&](const Observer& o) { return o.key == key; });
        // The union of what the matching observers ask for, so that callers can skip the getter
        // when nobody wants a value: Old on one and New | Prior on another gives all three.
        Options all = None;
        for (const auto& r : result)
            all |= r->payload().options;
        if (wanted)
            *wanted = all;
        return result;
    }
};

Observable::Observable()
    : state_(std::make_shared<State>())
{
}

// A copy starts with no observers, no changes in progress and no getter; the getter must be set
// again on it.
Observable::Observable(const Observable&)
    : state_(std::make_shared<State>())
{
}

Observable::~Observable() = default;

ObservationToken Observable::addObserver(const QString& key, Callback callback, Options options)
{
    if (!callback)
        return ObservationToken();
    ObserverList<Observer>::RegistrationPtr registration;
    ObservationToken token
        = state_->observers->add(Observer { key, options, std::move(callback) }, &registration);
    // Only the new observer gets this call, through its own registration. It runs before the token
    // is returned, so the callback cannot yet use that token to cancel itself.
    if (options & Initial) {
        KeyValueChange change;
        change.key = key;
        change.isInitial = true;
        if (options & New)
            change.newValue = observedValue(key);
        registration->payload().callback(change);
    }
    return token;
}

void Observable::willChange(const QString& key)
{
    // Held locally: an observer may release the last owner of this object.
    const auto state = state_;
    Options wanted = None;
    auto observers = state->observersOf(key, &wanted);
    {
        std::scoped_lock lock(state->mutex);
        // Only the outermost willChange goes on. Two nested pairs take the depth through 1, 2, 1,
        // 0, so the old value is read at the first step and observers are told at the last.
        if (++state->pendingFor(key).depth > 1)
            return;
    }
    Value oldValue;
    if (wanted & Old)
        oldValue = observedValue(key);
    {
        std::scoped_lock lock(state->mutex);
        // Looked up afresh because the getter ran unlocked and may have begun or ended other
        // changes, moving the entries.
        state->pendingFor(key).oldValue = oldValue;
    }
    if (!(wanted & Prior))
        return;
    for (const auto& r : observers) {
        const Observer& o = r->payload();
        // Checked right before each call, since an earlier callback in this loop may have removed
        // this observer.
        if (r->isRemoved() || !(o.options & Prior))
            continue;
        KeyValueChange change;
        change.key = key;
        change.isPrior = true;
        if (o.options & Old)
            change.oldValue = oldValue;
        o.callback(change);
    }
}

void Observable::didChange(const QString& key)
{
    const auto state = state_;
    Value oldValue;
    {
        std::scoped_lock lock(state->mutex);
        const std::size_t at = state->pendingAt(key);
        if (at == state->pending.size()) {
            // Announced without a willChange: observers still hear of it, without an old value.
            qWarning("didChange(%s) without willChange", qUtf8Printable(key));
        } else {
            auto& pending = state->pending;
            if (--pending[at].second.depth > 0)
                return;
            oldValue = std::move(pending[at].second.oldValue);
            // Fills the gap with the last entry, as order does not matter here: ending a in [a, b,
            // c] leaves [c, b]. The test avoids moving an entry onto itself.
            if (at + 1 != pending.size())
                pending[at] = std::move(pending.back());
            pending.pop_back();
        }
    }
    Options wanted = None;
    const auto observers = state->observersOf(key, &wanted);
    Value newValue;
    // Read once, before any callback: the loop below touches no member of this object, which a
    // callback may release.
    if (wanted & New)
        newValue = observedValue(key);
    for (const auto& r : observers) {
        if (r->isRemoved())
            continue;
        const Observer& o = r->payload();
        KeyValueChange change;
        change.key = key;
        if (o.options & Old)
            change.oldValue = oldValue;
        if (o.options & New)
            change.newValue = newValue;
        o.callback(change);
    }
}

bool Observable::hasObservers(const QString& key) const
{
    return state_->observers->any([&](const Observer& o) { return o.key == key; });
}

void Observable::setValueGetter(ValueGetter getter)
{
    std::scoped_lock lock(state_->mutex);
    state_->getter = std::move(getter);
}

Value Observable::observedValue(const QString& key) const
{
    ValueGetter getter;
    {
        std::scoped_lock lock(state_->mutex);
        // Copied under the lock and called after it is released, since a getter that came back to
        // this object would otherwise block on the mutex.
        getter = state_->getter;
    }
    return getter ? getter(key) : Value();
}

} // namespace platform
