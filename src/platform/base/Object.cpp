#include "platform/base/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <mutex>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace platform {

Object::~Object() = default;

namespace {

QString demangledClassName(const char* mangled)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    QString name = QString::fromLatin1(status == 0 && demangled ? demangled : mangled);
    std::free(demangled);
    const qsizetype colons = name.lastIndexOf(QLatin1String("::"));
    return colons >= 0 ? name.mid(colons + 2) : name;
}

} // namespace

QString Object::className() const
{
    // Views ask their items' class names on every layout; demangling each time was a visible part
    // of it. A type's name never changes, and there are only as many entries as classes. Made
    // once and never destroyed, so that objects described while the process exits still find it.
    struct Names {
        std::mutex mutex;
        std::unordered_map<std::type_index, QString> byType;
    };
    static Names* const names = new Names();
    const std::type_index type(typeid(*this));
    std::lock_guard lock(names->mutex);
    auto found = names->byType.find(type);
    if (found == names->byType.end())
        found = names->byType.emplace(type, demangledClassName(type.name())).first;
    return found->second;
}

QString Object::description() const
{
    return QStringLiteral("<%1: 0x%2>").arg(className()).arg(reinterpret_cast<quintptr>(this), 0, 16);
}

std::size_t Object::hash() const
{
    return std::hash<const void*>()(this);
}

bool objectsEqual(const Object* a, const Object* b)
{
    if (a == b)
        return true;
    if (!a || !b)
        return false;
    return a->isEqual(*b);
}

} // namespace platform
