/*
 * Names a record by its dynamic type: typeid on *this gives the most derived class, which the
 * registry looks up.
 */
#include "platform/base/Coding.h"

#include "platform/base/CodingRegistry.h"

#include <typeinfo>

namespace platform {

Coding::~Coding() = default;

QString Coding::codingClassName() const
{
    return CodingRegistry::nameForType(typeid(*this));
}

} // namespace platform
