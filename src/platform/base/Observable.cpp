#include "platform/base/Observable.h"

#include <QtCore/QtDebug>

#include <mutex>
#include <unordered_map>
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
    std::unordered_map<QString, Pending> pending;
    ValueGetter getter;

    std::vector<ObserverList<Observer>::RegistrationPtr> observersOf(
        const QString& key, Options* wanted) const
    {
        auto result = observers->matching([&](const Observer& o) { return o.key == key; });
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
        const Observer& o = r->payload();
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
        getter = state_->getter;
    }
    return getter ? getter(key) : Value();
}

} // namespace platform
