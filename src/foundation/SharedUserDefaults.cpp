#include "foundation/SharedUserDefaults.h"

#include "platform/base/Bundle.h"
#include "platform/base/UserDefaults.h"

#include <mutex>
#include <optional>

namespace {

struct SharedState {
    std::mutex mutex;
    std::optional<QString> identifier;
    std::optional<std::shared_ptr<platform::UserDefaults>> store;
};

SharedState& state()
{
    static SharedState shared;
    return shared;
}

QString identifierLocked(SharedState& s)
{
    if (!s.identifier) {
        const platform::Value value
            = platform::Bundle::mainBundle()->infoValue(QStringLiteral("AppGroupIdentifier"));
        s.identifier = value.isString() ? value.toString() : QString();
    }
    return *s.identifier;
}

} // namespace

QString tessaryAppGroupIdentifier()
{
    SharedState& s = state();
    std::lock_guard lock(s.mutex);
    return identifierLocked(s);
}

std::shared_ptr<platform::UserDefaults> sharedUserDefaults()
{
    SharedState& s = state();
    std::lock_guard lock(s.mutex);
    if (!s.store) {
        const QString identifier = identifierLocked(s);
        std::shared_ptr<platform::UserDefaults> suite;
        if (!identifier.isEmpty()) {
            suite = platform::UserDefaults::suite(identifier);
            if (suite && !suite->isConfigured())
                suite.reset(); // a name the store refuses: as a system without named suites
        }
        s.store = std::move(suite);
    }
    return *s.store;
}

const QStringList& sharedUserDefaultsKeys()
{
    static const QStringList keys { QStringLiteral("UserID"), QStringLiteral("Host"),
        QStringLiteral("Scheme"), QStringLiteral("tenaciousUUID"), QStringLiteral("migratingUDID"),
        QStringLiteral("TSDeviceUDIDHash") };
    return keys;
}

void copySharedValuesFromStandardUserDefaults(platform::UserDefaults* receiver)
{
    if (!receiver)
        return;
    const auto standard = platform::UserDefaults::standard();
    for (const QString& key : sharedUserDefaultsKeys()) {
        const platform::Value value = standard->objectForKey(key);
        if (value.isValid()) {
            if (receiver->objectForKey(key) != value)
                receiver->setObject(key, value);
        } else if (receiver->objectForKey(key).isValid()) {
            receiver->removeObjectForKey(key);
        }
    }
}

void resetSharedUserDefaultsForTesting()
{
    SharedState& s = state();
    std::lock_guard lock(s.mutex);
    s.identifier.reset();
    s.store.reset();
}
