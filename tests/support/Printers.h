#pragma once

// Failure messages show Qt's strings and the platform's values as text rather than as bytes. Every
// test program gets this file ahead of its own code (tessary_test puts it into the programs'
// precompiled headers), so every file of a program prints these types the same way.
#include "platform/base/Value.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '[' << list.join(QStringLiteral(", ")).toStdString() << ']';
}

namespace platform {

inline void PrintTo(const Value& value, std::ostream* os)
{
    *os << value.debugDescription().toStdString();
}

} // namespace platform
