#pragma once

#include "platform/base/Coding.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>

namespace platform {

// The process-wide table of classes that keyed archives may name: each archived name with a
// factory, the C++ type that writes it, and aliases (old names that read back as this class).
// Classes register at start-up; any thread.
class CodingRegistry {
public:
    using Factory = std::function<std::shared_ptr<Coding>()>;

    // Registers (or replaces) a class. An alias that is already a registered name or another
    // class's alias is refused with a warning.
    static void registerClass(const QString& name, const std::type_info& type, Factory factory,
        const QStringList& aliases = QStringList());
    template <typename T>
    static void registerClass(const QString& name, const QStringList& aliases = QStringList())
    {
        registerClass(
            name, typeid(T), [] { return std::static_pointer_cast<Coding>(std::make_shared<T>()); }, aliases);
    }
    static void unregisterClass(const QString& name);

    // The registered name for a name or an alias; a null string when unknown.
    static QString canonicalName(const QString& nameOrAlias);
    // The registered name and its aliases; empty when unknown.
    static QStringList namesOf(const QString& name);
    // A new instance of the class registered under the name (not an alias); nullptr when unknown.
    static std::shared_ptr<Coding> instantiate(const QString& name);
    // The name the type registered under; a null string when the type is not registered.
    static QString nameForType(const std::type_info& type);
};

} // namespace platform
