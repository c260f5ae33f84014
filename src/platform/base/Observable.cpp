#include "platform/base/Observable.h"

#include <QtCore/QtDebug>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

struct Observable::Registration {
    QString key;
    Options options = None;
    Callback callback;
    std::atomic<bool> removed { false };
};

struct Observable::State {
    struct Pending {
        int depth = 0;
        Value oldValue;
    };

    mutable std::mutex mutex;
    std::vector<std::shared_ptr<Registration>> registrations;
    std::unordered_map<QString, Pending> pending;
    ValueGetter getter;

    std::vector<std::shared_ptr<Registration>> observersOf(const QString& key, Options* wanted) const
    {
        std::vector<std::shared_ptr<Registration>> result;
        Options all = None;
        std::scoped_lock lock(mutex);
        for (const auto& r : registrations) {
            if (r->key == key) {
                result.push_back(r);
                all |= r->options;
            }
        }
        if (wanted)
            *wanted = all;
        return result;
    }

    void remove(const Registration* registration)
    {
        std::shared_ptr<Registration> doomed;
        std::scoped_lock lock(mutex);
        const auto it = std::find_if(registrations.begin(), registrations.end(),
            [&](const auto& r) { return r.get() == registration; });
        if (it == registrations.end())
            return;
        (*it)->removed.store(true);
        doomed = std::move(*it);
        registrations.erase(it);
    }
};

Observable::Observable()
    : state_(std::make_shared<State>())
{
}

Observable::Observable(const Observable&)
    : state_(std::make_shared<State>())
{
}

Observable::~Observable() = default;

ObservationToken Observable::addObserver(const QString& key, Callback callback, Options options)
{
    if (!callback)
        return ObservationToken();
    auto registration = std::make_shared<Registration>();
    registration->key = key;
    registration->options = options;
    registration->callback = std::move(callback);
    const Registration* handle = registration.get();
    {
        std::scoped_lock lock(state_->mutex);
        state_->registrations.push_back(registration);
    }
    ObservationToken token([weakState = std::weak_ptr<State>(state_), handle] {
        if (auto state = weakState.lock())
            state->remove(handle);
    });
    if (options & Initial) {
        KeyValueChange change;
        change.key = key;
        change.isInitial = true;
        if (options & New)
            change.newValue = observedValue(key);
        registration->callback(change);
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
        if (++state->pending[key].depth > 1)
            return;
    }
    Value oldValue;
    if (wanted & Old)
        oldValue = observedValue(key);
    {
        std::scoped_lock lock(state->mutex);
        state->pending[key].oldValue = oldValue;
    }
    if (!(wanted & Prior))
        return;
    for (const auto& r : observers) {
        if (r->removed.load() || !(r->options & Prior))
            continue;
        KeyValueChange change;
        change.key = key;
        change.isPrior = true;
        if (r->options & Old)
            change.oldValue = oldValue;
        r->callback(change);
    }
}

void Observable::didChange(const QString& key)
{
    const auto state = state_;
    Value oldValue;
    {
        std::scoped_lock lock(state->mutex);
        const auto it = state->pending.find(key);
        if (it == state->pending.end()) {
            // Announced without a willChange: observers still hear of it, without an old value.
            qWarning("didChange(%s) without willChange", qUtf8Printable(key));
        } else {
            if (--it->second.depth > 0)
                return;
            oldValue = std::move(it->second.oldValue);
            state->pending.erase(it);
        }
    }
    Options wanted = None;
    const auto observers = state->observersOf(key, &wanted);
    Value newValue;
    if (wanted & New)
        newValue = observedValue(key);
    for (const auto& r : observers) {
        if (r->removed.load())
            continue;
        KeyValueChange change;
        change.key = key;
        if (r->options & Old)
            change.oldValue = oldValue;
        if (r->options & New)
            change.newValue = newValue;
        r->callback(change);
    }
}

bool Observable::hasObservers(const QString& key) const
{
    std::scoped_lock lock(state_->mutex);
    return std::any_of(state_->registrations.begin(), state_->registrations.end(),
        [&](const auto& r) { return r->key == key; });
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
        getter = state_->getter;
    }
    return getter ? getter(key) : Value();
}

} // namespace platform
