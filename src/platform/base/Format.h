#pragma once

#include "platform/base/Object.h"
#include "platform/base/Value.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {

// A directive that could not be filled. Format strings come from string tables and the server, so a
// bad one must never read memory or stop the program: the directive prints a placeholder (its own
// text, "%d") and the issue goes to the installed handler.
struct FormatIssue {
    enum class Kind : std::uint8_t {
        MissingArgument, // fewer arguments than directives, or a position past the last
        ArgumentMismatch, // e.g. a string for %d, a number for %s
        UnknownDirective, // %k, %n (never writes anywhere)
        MalformedDirective, // a lone % at the end, %0$@, a width or precision beyond the limit
    };
    Kind kind = Kind::MalformedDirective;
    QString directive; // as written, "%1$@"
    qsizetype position = 0; // of the directive's %, in UTF-16 units of the format
    QString format;
};
using FormatIssueHandler = std::function<void(const FormatIssue&)>;

// Replaces the handler for the whole process and returns the previous one; an empty handler
// restores the default, which logs a warning (the format and directive only: arguments may hold
// secrets).
FormatIssueHandler setFormatIssueHandler(FormatIssueHandler handler);

// The largest width or precision a directive may ask for, so a hostile "%999999999d" cannot make us
// allocate without bound.
inline constexpr int kMaxFormatWidth = 4096;

// The text %@ prints for a value: a string as it is, a number's text, a boolean as 1 or 0, an object's
// description(), "(null)" for nil, "<null>" for JSON null, data as grouped hexadecimal, a date as
// "2001-01-01 00:00:00 +0000".
QString descriptionOf(const Value& value);

// printf in the C locale, checked against the arguments' kinds. Directives:
//   %@ any value (as descriptionOf)      %s a string ("(null)" for nil)
//   %d %i signed, %u %x %X %o unsigned   with hh, h, l, ll, q, j, z, t (no modifier: 32 bits, wrapped
//                                        as the platform would; l and longer: 64 bits)
//   %f %F %e %E %g %G floating point     %c an 8-bit character, %C (%lc) a UTF-16 unit
//   %p an object's address or a number   %% a percent sign
// with flags - + space 0 #, widths and precisions (also * and *N$), and positions (%2$@, %1$.2f).
// Numeric directives take any number or boolean (a double for %d truncates toward zero); a string,
// nil or other value there is a mismatch. %@ and %s widths and precisions count UTF-16 units;
// a precision never splits a surrogate pair. Surplus arguments are ignored.
QString format(const QString& fmt, const std::vector<Value>& args);

// How a C++ argument becomes a Value for format: strings (QString, C strings, std::string) as text
// (a null QString or C string as nil),
// numbers and booleans as numbers, shared pointers to objects as objects, other pointers as their
// address (for %p), characters as their code.
template <typename T> Value formatArgument(const T& arg)
{
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, Value>)
        return arg;
    else if constexpr (std::is_same_v<D, QString>)
        return arg.isNull() ? Value() : Value(arg); // a null string is nil: "(null)"
    else if constexpr (std::is_array_v<T>)
        return Value(static_cast<const char*>(arg));
    else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>)
        return arg ? Value(arg) : Value();
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>)
        return Value(QString::fromUtf8(arg.data(), static_cast<qsizetype>(arg.size())));
    else if constexpr (std::is_same_v<D, QChar>)
        return Value(static_cast<std::uint32_t>(arg.unicode()));
    else if constexpr (std::is_same_v<D, char> || std::is_same_v<D, char16_t>)
        return Value(static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<D>>(arg)));
    else if constexpr (std::is_same_v<D, std::nullptr_t>)
        return Value();
    else if constexpr (std::is_pointer_v<D>)
        return Value(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(arg)));
    else if constexpr (std::is_convertible_v<D,
                           std::shared_ptr<Object>>) // not weak_ptr: locking one may throw
        return Value(std::shared_ptr<Object>(arg));
    else
        return Value(arg);
}

template <typename... Args> QString format(const QString& fmt, const Args&... args)
{
    return format(fmt, std::vector<Value> { formatArgument(args)... });
}

} // namespace platform
