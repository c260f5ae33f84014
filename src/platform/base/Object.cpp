#include "platform/base/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <typeinfo>

namespace platform {

Object::~Object() = default;

QString Object::className() const
{
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    QString name = QString::fromLatin1(status == 0 && demangled ? demangled : mangled);
    std::free(demangled);
    const qsizetype colons = name.lastIndexOf(QLatin1String("::"));
    return colons >= 0 ? name.mid(colons + 2) : name;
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
