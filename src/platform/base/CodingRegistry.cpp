/*
 * Maps archived class names to factories and C++ types back to names, so that records can be
 * written under a name and made again from it. Registration fills three tables under one mutex,
 * and removal must clear all three together. To read an old name, canonicalName() first turns an
 * alias into the current name, which instantiate() needs.
 */
#include "platform/base/CodingRegistry.h"

#include "platform/base/Logger.h"

#include <QtCore/QHash>

#include <mutex>
#include <unordered_map>

namespace platform {

namespace {

struct Entry {
    std::type_index type;
    CodingRegistry::Factory factory;
    QStringList aliases;
};

struct Registry {
    std::mutex mutex;
    QHash<QString, Entry> classes;
    QHash<QString, QString> aliases; // alias to name
    // Holds the latest name a type was registered under.
    std::unordered_map<std::type_index, QString> names;
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

// The caller holds the mutex.
void removeLocked(Registry& r, const QString& name)
{
    const auto it = r.classes.find(name);
    if (it == r.classes.end())
        return;
    for (const QString& alias : it->aliases)
        r.aliases.remove(alias);
    const auto named = r.names.find(it->type);
    // The type may since have been registered under another name: after "A" and then "B", removing
    // "A" must leave the type named "B".
    if (named != r.names.end() && named->second == name)
        r.names.erase(named);
    r.classes.erase(it);
}

} // namespace

void CodingRegistry::registerClass(
    const QString& name, const std::type_info& type, Factory factory, const QStringList& aliases)
{
    if (name.isEmpty() || !factory)
        return;
    QStringList refused;
    {
        Registry& r = registry();
        std::lock_guard lock(r.mutex);
        // Registering a name again replaces its entry, old aliases included.
        removeLocked(r, name);
        if (r.aliases.contains(name))
            refused << name;
        Entry entry { std::type_index(type), std::move(factory), {} };
        for (const QString& alias : aliases) {
            // An alias goes to whoever claimed it first, so an old name leads to one class only.
            if (alias.isEmpty() || alias == name || r.classes.contains(alias) || r.aliases.contains(alias)) {
                refused << alias;
                continue;
            }
            r.aliases.insert(alias, name);
            entry.aliases << alias;
        }
        r.names[entry.type] = name;
        r.classes.insert(name, std::move(entry));
    }
    // Logged once the lock is released.
    for (const QString& alias : refused)
        TS_LOG_WARNING(
            QStringLiteral("Coding registry: \"%1\" is already taken; not an alias of %2").arg(alias, name));
}

void CodingRegistry::unregisterClass(const QString& name)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    removeLocked(r, name);
}

QString CodingRegistry::canonicalName(const QString& nameOrAlias)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // A registered name wins over an alias with the same text; an unknown name gives a null
    // string.
    if (r.classes.contains(nameOrAlias))
        return nameOrAlias;
    return r.aliases.value(nameOrAlias);
}

QStringList CodingRegistry::namesOf(const QString& name)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    const auto it = r.classes.constFind(name);
    if (it == r.classes.cend())
        return {};
    return QStringList { name } + it->aliases;
}

std::shared_ptr<Coding> CodingRegistry::instantiate(const QString& name)
{
    Factory factory;
    {
        Registry& r = registry();
        std::lock_guard lock(r.mutex);
        const auto it = r.classes.constFind(name);
        if (it == r.classes.cend())
            return nullptr;
        // The factory is copied and called after unlocking, so it may use the registry itself
        // without a deadlock.
        factory = it->factory;
    }
    return factory();
}

QString CodingRegistry::nameForType(const std::type_info& type)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // Only the exact type matches: an unregistered subclass gets a null name, not its base's.
    const auto it = r.names.find(std::type_index(type));
    return it == r.names.end() ? QString() : it->second;
}

} // namespace platform
