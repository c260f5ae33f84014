/*
 * Expands printf-style format strings over a vector of Value and gives the plain text of a single
 * Value. format copies literal runs, parses each directive into a Spec, takes its arguments in
 * order or by position, and hands them to the integer, floating-point or text helpers, which apply
 * precision first and padding last. A directive that cannot be carried out is copied to the output
 * as written and passed to report, and formatting goes on. The issue handler is the only state
 * shared between calls, and a mutex guards it.
 */
#include "platform/base/Format.h"

#include "platform/base/Text.h"

#include <QtCore/QDateTime>
#include <QtCore/QtGlobal>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <mutex>
#include <optional>

namespace platform {

namespace {

// Guards gHandler; hold it only to copy or swap the handler, not while calling it.
std::mutex gHandlerMutex;
FormatIssueHandler gHandler;

const char* kindName(FormatIssue::Kind kind)
{
    switch (kind) {
    case FormatIssue::Kind::MissingArgument:
        return "missing argument";
    case FormatIssue::Kind::ArgumentMismatch:
        return "argument does not match";
    case FormatIssue::Kind::UnknownDirective:
        return "unknown directive";
    case FormatIssue::Kind::MalformedDirective:
        return "malformed directive";
    }
    return "?";
}

// The handler is copied under the lock and called outside it, so it may itself call format or
// setFormatIssueHandler without deadlocking on this non-recursive mutex.
void report(FormatIssue issue)
{
    FormatIssueHandler handler;
    {
        std::lock_guard lock(gHandlerMutex);
        handler = gHandler;
    }
    if (handler) {
        handler(issue);
        return;
    }
    qWarning("format: %s %s at %lld in \"%s\"", kindName(issue.kind), qUtf8Printable(issue.directive),
        static_cast<long long>(issue.position), qUtf8Printable(issue.format));
}

// How many bits of an integer argument count: Default 32, Char 8, Short 16, Long64 all 64.
enum class Length : std::uint8_t { Default, Char, Short, Long64 };

// One parsed directive. A width of 0 asks for no padding, and a negative width from an argument is
// stored as its magnitude with left set. conversion stays 0 until the letter is read, except that
// "lc" sets it to 'C' early.
struct Spec {
    bool left = false, plus = false, space = false, zero = false, alternate = false;
    int width = 0;
    int precision = -1; // none
    Length length = Length::Default;
    char16_t conversion = 0;
};

// Accepts ASCII digits only. QChar::isDigit would also take digits of other scripts, for which
// subtracting '0' gives a wrong number.
bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Reads a decimal number at i; nullopt (and i past the digits) when it exceeds `limit`.
std::optional<int> readNumber(const QString& f, qsizetype& i, int limit)
{
    // With no digits at all the result is 0, not nullopt, which is how "%.f" comes to mean
    // precision 0.
    long long n = 0;
    bool tooBig = false;
    while (i < f.size() && isDigit(f.at(i))) {
        n = n * 10 + (f.at(i).unicode() - u'0');
        // Holding n at the limit keeps a long run of digits from overflowing while the loop still
        // moves i past all of them.
        if (n > limit) {
            tooBig = true;
            n = limit;
        }
        ++i;
    }
    if (tooBig)
        return std::nullopt;
    return static_cast<int>(n);
}

// The bits a signed integer directive sees, as the C calling convention would pass them.
std::int64_t signedBits(const Value& v)
{
    switch (v.type()) {
    case Value::Type::UInt:
        // A value above the signed range wraps: 18446744073709551615 becomes -1.
        return static_cast<std::int64_t>(v.toUInt64());
    default:
        return v.toInt64();
    }
}

// The counterpart for unsigned directives: a negative number keeps its two's complement bits, so
// -1 becomes all ones. A negative double takes the signed conversion first, because converting it
// straight to an unsigned type is undefined in C++.
std::uint64_t unsignedBits(const Value& v)
{
    switch (v.type()) {
    case Value::Type::Int:
        return static_cast<std::uint64_t>(v.toInt64());
    case Value::Type::Double: {
        const double d = v.toDouble();
        return d < 0 ? static_cast<std::uint64_t>(v.toInt64()) : v.toUInt64();
    }
    default:
        return v.toUInt64();
    }
}

// Strings do not count as numbers even when they hold digits, so "%d" with the string "5" is a
// mismatch.
bool isNumeric(const Value& v)
{
    return v.isNumber() || v.isBool();
}

// Pads with spaces only; the zero flag has no effect here. The width is a minimum, so a longer
// body is returned whole. Sizes count UTF-16 units, not visible characters.
QString pad(QString body, const Spec& spec)
{
    const qsizetype missing = spec.width - body.size();
    if (missing <= 0)
        return body;
    const QString fill(missing, u' ');
    return spec.left ? body + fill : fill + body;
}

// Pads a number: zeros go between the sign or 0x prefix and the digits.
QString padNumber(const QString& prefix, const QString& digits, const Spec& spec, bool zeroAllowed)
{
    // For "%06d" and -42 the prefix is "-" and the digits are "42", so 3 places are missing and
    // the result is "-00042".
    const qsizetype missing = spec.width - prefix.size() - digits.size();
    if (missing <= 0)
        return prefix + digits;
    // Left alignment is tested before the zero flag and so wins over it: zeros after the digits
    // would change the number.
    if (spec.left)
        return prefix + digits + QString(missing, u' ');
    if (spec.zero && zeroAllowed)
        return prefix + QString(missing, u'0') + digits;
    return QString(missing, u' ') + prefix + digits;
}

// Here precision is the least number of digits: 42 with precision 5 gives "00042". A negative
// precision changes nothing. The sign and the 0x prefix are left to the callers.
QString integerText(std::uint64_t magnitude, int base, bool upper, int precision)
{
    std::array<char, 72> buf {};
    // 72 characters hold any 64-bit number in base 8 or more: the conversion cannot run out of room.
    const char* end = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude, base).ptr;
    QString digits = QString::fromLatin1(buf.data(), end - buf.data());
    if (upper)
        digits = digits.toUpper();
    if (precision == 0 && magnitude == 0)
        digits.clear(); // C prints nothing for a zero with precision 0
    if (precision > digits.size())
        digits.prepend(QString(precision - digits.size(), u'0'));
    return digits;
}

// The value is first cut to the directive's length, as C does: 4294967297 under "%d" prints 1, and
// 200 under "%hhd" prints -56.
QString formatSigned(std::int64_t n, const Spec& spec)
{
    switch (spec.length) {
    case Length::Char:
        n = static_cast<std::int8_t>(n);
        break;
    case Length::Short:
        n = static_cast<std::int16_t>(n);
        break;
    case Length::Default:
        n = static_cast<std::int32_t>(n);
        break;
    case Length::Long64:
        break;
    }
    const bool negative = n < 0;
    // Negating in unsigned arithmetic avoids signed overflow for the smallest 64-bit number, whose
    // magnitude, 9223372036854775808, does not fit in int64_t.
    const std::uint64_t magnitude
        = negative ? (~static_cast<std::uint64_t>(n) + 1) : static_cast<std::uint64_t>(n);
    const QString sign = negative ? QStringLiteral("-")
        : spec.plus               ? QStringLiteral("+")
        : spec.space              ? QStringLiteral(" ")
                                  : QString();
    // An explicit precision switches zero padding off: "%08.3d" with 5 gives five spaces and
    // "005".
    return padNumber(sign, integerText(magnitude, 10, false, spec.precision), spec, spec.precision < 0);
}

// The plus and space flags have no effect on unsigned output. With the default length, -1 under
// "%u" prints 4294967295.
QString formatUnsigned(std::uint64_t n, const Spec& spec)
{
    switch (spec.length) {
    case Length::Char:
        n = static_cast<std::uint8_t>(n);
        break;
    case Length::Short:
        n = static_cast<std::uint16_t>(n);
        break;
    case Length::Default:
        n = static_cast<std::uint32_t>(n);
        break;
    case Length::Long64:
        break;
    }
    const char16_t c = spec.conversion;
    const int base = (c == u'x' || c == u'X') ? 16 : c == u'o' ? 8 : 10;
    QString digits = integerText(n, base, c == u'X', spec.precision);
    QString prefix;
    // Zero gets no 0x prefix, as in C.
    if (spec.alternate && n != 0 && base == 16)
        prefix = c == u'X' ? QStringLiteral("0X") : QStringLiteral("0x");
    // The octal mark is a leading digit rather than a prefix: 8 under "%#o" gives "010". A zero
    // with precision 0 has no digits left at this point, so it becomes "0".
    if (spec.alternate && base == 8 && !digits.startsWith(u'0'))
        digits.prepend(u'0');
    return padNumber(prefix, digits, spec, spec.precision < 0);
}

// Returns nullopt when the text does not fit the buffer; format then reports the directive as
// malformed.
std::optional<QString> formatDouble(double d, const Spec& spec)
{
    const char16_t c = spec.conversion;
    const bool upper = c == u'F' || c == u'E' || c == u'G';
    // signbit also sees the sign of negative zero, so -0.0 prints as "-0.000000".
    const bool negative = std::signbit(d);
    const QString sign = negative ? QStringLiteral("-")
        : spec.plus               ? QStringLiteral("+")
        : spec.space              ? QStringLiteral(" ")
                                  : QString();
    // Non-finite values ignore precision and are padded with spaces even under the zero flag:
    // "%05f" with infinity gives "  inf". A NaN loses its sign.
    if (std::isnan(d) || std::isinf(d)) {
        QString text = std::isnan(d) ? QStringLiteral("nan") : QStringLiteral("inf");
        if (upper)
            text = text.toUpper();
        return padNumber(std::isnan(d) ? QString() : sign, text, spec, false);
    }
    const int precision = spec.precision < 0 ? 6 : spec.precision;
    const std::chars_format style = (c == u'f' || c == u'F') ? std::chars_format::fixed
        : (c == u'e' || c == u'E')                           ? std::chars_format::scientific
                                                             : std::chars_format::general;
    // 309 integer digits, the point, the largest precision, an exponent: all fit.
    std::array<char, 320 + kMaxFormatWidth> buf {};
    // Only the magnitude is converted; the sign goes to padNumber separately so that zeros can
    // stand between it and the digits.
    const double magnitude = std::fabs(d);
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude, style, precision);
    if (ec != std::errc())
        return std::nullopt;
    if (spec.alternate && style == std::chars_format::general) {
        // '#' keeps the zeros that %g drops: the value in the style %g picks, with every significant
        // digit of the precision.
        const int significant = precision == 0 ? 1 : precision;
        // The scientific form has one digit before the point, hence significant - 1 after it. The
        // exponent is read from this rounded text because rounding can raise it: 999999.9 with 6
        // digits becomes 1.00000e+06, exponent 6.
        auto [sciEnd, sciError] = std::to_chars(
            buf.data(), buf.data() + buf.size(), magnitude, std::chars_format::scientific, significant - 1);
        if (sciError != std::errc())
            return std::nullopt;
        const char* mark = std::find(buf.data(), sciEnd, 'e');
        int exponent = 0;
        if (mark != sciEnd) {
            // from_chars accepts a minus sign but not a plus, so the plus is skipped.
            const char* digitsStart = mark + 1 < sciEnd && mark[1] == '+' ? mark + 2 : mark + 1;
            std::from_chars(digitsStart, sciEnd, exponent);
        }
        end = sciEnd;
        // The rule %g uses to choose fixed style. For 1.5 with 6 digits the exponent is 0, so 5
        // decimals are written: "1.50000". For 1000000 the exponent 6 is not below 6, and the
        // scientific text stays.
        if (exponent < significant && exponent >= -4) {
            auto fixed = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude,
                std::chars_format::fixed, significant - 1 - exponent);
            if (fixed.ec != std::errc())
                return std::nullopt;
            end = fixed.ptr;
        }
    }
    QString digits = QString::fromLatin1(buf.data(), end - buf.data());
    if (spec.alternate && !digits.contains(u'.')) {
        // '#' always writes the point, before any exponent.
        const qsizetype exponentAt = digits.indexOf(u'e');
        // 3 under "%#.0f" becomes "3." and under "%#.0e" becomes "3.e+00". The search is for a
        // lowercase 'e', so this has to come before the change to upper case.
        digits.insert(exponentAt < 0 ? digits.size() : exponentAt, u'.');
    }
    if (upper)
        digits = digits.toUpper();
    return padNumber(sign, digits, spec, true);
}

// Eight hex digits, that is four bytes, form a group: the bytes 1 to 5 give "<01020304 05>", and
// empty data gives "<>".
QString hexOfData(const QByteArray& data)
{
    QString out = QStringLiteral("<");
    const QByteArray hex = data.toHex();
    for (qsizetype i = 0; i < hex.size(); i += 8) {
        if (i > 0)
            out.append(u' ');
        out.append(QString::fromLatin1(hex.mid(i, 8)));
    }
    out.append(u'>');
    return out;
}

// For text, precision is an upper limit on length rather than a least number of digits; without
// one the text stays whole.
QString applyPrecision(const QString& text, const Spec& spec)
{
    return spec.precision >= 0 ? truncated(text, spec.precision) : text;
}

} // namespace

// Returns the previous handler so that a caller can put it back; an empty one restores the
// qWarning output. A report running on another thread may still call the old handler after this
// returns, since it works on its own copy.
FormatIssueHandler setFormatIssueHandler(FormatIssueHandler handler)
{
    std::lock_guard lock(gHandlerMutex);
    std::swap(gHandler, handler);
    return handler;
}

// This is the text "%@" inserts. An Invalid value and a null object pointer both read "(null)",
// while an explicit Null reads "<null>".
QString descriptionOf(const Value& value)
{
    switch (value.type()) {
    case Value::Type::Invalid:
        return QStringLiteral("(null)");
    case Value::Type::Null:
        return QStringLiteral("<null>");
    case Value::Type::Bool:
    case Value::Type::Int:
    case Value::Type::UInt:
    case Value::Type::Double:
        return value.numberString();
    case Value::Type::String:
        return value.toString();
    case Value::Type::Data:
        return hexOfData(value.toData());
    case Value::Type::Date: {
        // Rounding down keeps times before 1970 in the right second: -0.5 becomes -1, which is
        // 23:59:59 on the last day of 1969. The negated comparison that follows is also true for
        // NaN, which must not reach the integer cast.
        const double seconds = std::floor(value.toDate().timeIntervalSince1970());
        // Beyond the years QDateTime can write (and beyond what fits in 64 bits): the raw number.
        if (!(std::fabs(seconds) < 1e15))
            return value.debugDescription();
        // The time is built in UTC, which is what makes the fixed " +0000" suffix correct in any
        // local time zone.
        const QDateTime utc = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(seconds), Qt::UTC);
        return utc.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" +0000");
    }
    case Value::Type::Object: {
        const auto object = value.toObject();
        return object ? object->description() : QStringLiteral("(null)");
    }
    case Value::Type::Array:
    case Value::Type::Dictionary:
        return value.debugDescription();
    }
    return QString();
}

// Throughout the loop, everything before literalStart is already in out or was replaced by a
// directive's result. Each path that consumes a directive must therefore move literalStart past
// it, or its source text would be copied again.
QString format(const QString& f, const std::vector<Value>& args)
{
    QString out;
    out.reserve(f.size() + 16);
    std::size_t nextArgument = 0;
    const qsizetype n = f.size();
    qsizetype literalStart = 0;
    qsizetype i = 0;

    while (i < n) {
        if (f.at(i) != u'%') {
            ++i;
            continue;
        }
        out.append(QStringView(f).mid(literalStart, i - literalStart));
        const qsizetype start = i;
        ++i;

        // Captures i by reference, so the text covers whatever has been parsed when it is called,
        // not when it is defined.
        auto directiveText = [&] { return f.mid(start, i - start); };
        // The directive stays visible in the result: "%d" without an argument yields "%d".
        auto fail = [&](FormatIssue::Kind kind) {
            const QString text = directiveText();
            out.append(text);
            report({ kind, text, start, f });
        };
        // An argument by 1-based position, or the next in order.
        auto takeArgument = [&](std::optional<int> position) -> const Value* {
            // A positional argument does not advance nextArgument: "%2$@ %@" with a and b gives "b
            // a". Positions are checked to be at least 1 before they get here, so the subtraction
            // cannot wrap. An index past the end gives null, which callers must test.
            const std::size_t index = position ? static_cast<std::size_t>(*position - 1) : nextArgument++;
            return index < args.size() ? &args[index] : nullptr;
        };

        // A bare "%%" takes no argument and is not padded.
        if (i < n && f.at(i) == u'%') {
            ++i;
            out.append(u'%');
            literalStart = i;
            continue;
        }

        Spec spec;
        bool malformed = false;
        std::optional<int> position;

        // %N$: a position, when digits are followed by '$'.
        {
            // Looks ahead without moving i, because digits not followed by '$' are flags or a
            // width: "%1$d" names argument 1, "%5d" asks for width 5.
            qsizetype j = i;
            while (j < n && isDigit(f.at(j)))
                ++j;
            if (j > i && j < n && f.at(j) == u'$') {
                const auto p = readNumber(f, i, 1 << 20);
                ++i; // '$'
                if (!p || *p == 0)
                    malformed = true;
                else
                    position = *p;
            }
        }
        // Flags may come in any order and repeat. A leading 0 is taken here, before the width, so
        // "%08d" means the zero flag and width 8.
        for (; i < n; ++i) {
            const char16_t c = f.at(i).unicode();
            if (c == u'-')
                spec.left = true;
            else if (c == u'+')
                spec.plus = true;
            else if (c == u' ')
                spec.space = true;
            else if (c == u'0')
                spec.zero = true;
            else if (c == u'#')
                spec.alternate = true;
            else if (c == u'\'')
                ; // thousands grouping: the C locale has none
            else
                break;
        }

        // A width or precision from '*' or '*N$' reads an integer argument.
        auto starArgument = [&](int& target, bool isWidth) {
            // A bad star argument only sets malformed and lets parsing continue, so that the whole
            // directive is consumed and echoed.
            std::optional<int> starPosition;
            qsizetype j = i;
            while (j < n && isDigit(f.at(j)))
                ++j;
            if (j > i && j < n && f.at(j) == u'$') {
                const auto p = readNumber(f, i, 1 << 20);
                ++i;
                if (!p || *p == 0) {
                    malformed = true;
                    return;
                }
                starPosition = *p;
            }
            // The star's argument comes before the value's: "%*d" with 5 and 42 gives "   42".
            const Value* v = takeArgument(starPosition);
            if (!v || !isNumeric(*v)) {
                malformed = true;
                return;
            }
            // Cut to 32 bits as a C int, then held in 64 so that negating the smallest int cannot
            // overflow. Clamping to one above the maximum fits an int and still trips the range
            // test at the end.
            const std::int64_t value = static_cast<std::int32_t>(signedBits(*v));
            if (isWidth && value < 0) {
                spec.left = true; // C's rule: a negative width means left-justified
                target = static_cast<int>(std::min<std::int64_t>(-value, kMaxFormatWidth + 1));
            } else {
                target
                    = value < 0 ? -1 : static_cast<int>(std::min<std::int64_t>(value, kMaxFormatWidth + 1));
            }
            if (target > kMaxFormatWidth)
                malformed = true;
        };

        if (i < n && f.at(i) == u'*') {
            ++i;
            starArgument(spec.width, true);
        } else if (i < n && isDigit(f.at(i))) {
            const auto w = readNumber(f, i, kMaxFormatWidth);
            if (!w)
                malformed = true;
            else
                spec.width = *w;
        }
        // A point without digits means precision 0, which differs from no point at all (-1).
        if (i < n && f.at(i) == u'.') {
            ++i;
            if (i < n && f.at(i) == u'*') {
                ++i;
                starArgument(spec.precision, false);
            } else {
                const auto p = readNumber(f, i, kMaxFormatWidth);
                if (!p)
                    malformed = true;
                else
                    spec.precision = *p;
            }
        }
        // Length modifiers: one of h, hh, l, ll, q, j, z, t, L; anything longer is malformed.
        {
            // Takes the whole run of modifier letters before judging it, so "hl" is rejected as
            // one unit.
            const qsizetype modifierStart = i;
            while (i < n && QStringView(u"hlqjztL").contains(f.at(i)))
                ++i;
            const QStringView modifier = QStringView(f).mid(modifierStart, i - modifierStart);
            if (modifier.isEmpty()) {
            } else if (modifier == u"h") {
                spec.length = Length::Short;
            } else if (modifier == u"hh") {
                spec.length = Length::Char;
            } else if (modifier.size() == 1 || modifier == u"ll") {
                spec.length = Length::Long64;
                if (modifier == u"l" && i < n && f.at(i) == u'c')
                    spec.conversion = u'C'; // %lc is a wide character
            } else {
                malformed = true;
            }
        }

        // The text ended inside a directive, as in "100%". The fragment is echoed, and
        // literalStart at the end keeps the final append from adding it twice.
        if (i >= n) {
            fail(FormatIssue::Kind::MalformedDirective);
            literalStart = i;
            continue;
        }
        const char16_t conversion = f.at(i).unicode();
        ++i;
        // Keeps the 'C' that "lc" set earlier; otherwise the letter just read is the conversion.
        if (spec.conversion == 0 || conversion != u'c')
            spec.conversion = conversion;
        literalStart = i;
        // Checked only after the conversion letter is consumed, so the echo holds the complete
        // directive. No value argument is taken, so the next directive in order receives it,
        // though arguments read for stars stay used.
        if (malformed) {
            fail(FormatIssue::Kind::MalformedDirective);
            continue;
        }

        switch (spec.conversion) {
        case u'%': // "%5%": flags and width around a percent sign
            out.append(pad(QStringLiteral("%"), spec));
            break;
        case u'@': {
            const Value* v = takeArgument(position);
            if (!v) {
                fail(FormatIssue::Kind::MissingArgument);
                break;
            }
            out.append(pad(applyPrecision(descriptionOf(*v), spec), spec));
            break;
        }
        // Unlike "%@", this does not describe other types: a number here is a mismatch.
        case u's': {
            const Value* v = takeArgument(position);
            if (!v) {
                fail(FormatIssue::Kind::MissingArgument);
            } else if (v->isString()) {
                out.append(pad(applyPrecision(v->toString(), spec), spec));
            } else if (!v->isValid()) {
                out.append(pad(applyPrecision(QStringLiteral("(null)"), spec), spec));
            } else {
                fail(FormatIssue::Kind::ArgumentMismatch);
            }
            break;
        }
        // The signed and unsigned groups differ in how the argument's bits are read; both are then
        // cut to the length modifier.
        case u'd':
        case u'i':
        case u'u':
        case u'x':
        case u'X':
        case u'o': {
            const Value* v = takeArgument(position);
            if (!v) {
                fail(FormatIssue::Kind::MissingArgument);
            } else if (!isNumeric(*v)) {
                fail(FormatIssue::Kind::ArgumentMismatch);
            } else if (spec.conversion == u'd' || spec.conversion == u'i') {
                out.append(formatSigned(signedBits(*v), spec));
            } else {
                out.append(formatUnsigned(unsignedBits(*v), spec));
            }
            break;
        }
        // Length modifiers are accepted but have no effect on floating-point output. Integers and
        // booleans are converted to double.
        case u'f':
        case u'F':
        case u'e':
        case u'E':
        case u'g':
        case u'G': {
            const Value* v = takeArgument(position);
            if (!v) {
                fail(FormatIssue::Kind::MissingArgument);
            } else if (!isNumeric(*v)) {
                fail(FormatIssue::Kind::ArgumentMismatch);
            } else if (auto text = formatDouble(v->toDouble(), spec)) {
                out.append(*text);
            } else {
                fail(FormatIssue::Kind::MalformedDirective);
            }
            break;
        }
        case u'c':
        case u'C': {
            const Value* v = takeArgument(position);
            if (!v) {
                fail(FormatIssue::Kind::MissingArgument);
            } else if (!isNumeric(*v)) {
                fail(FormatIssue::Kind::ArgumentMismatch);
            } else {
                // "%c" keeps the low 8 bits, so 321 prints "A"; "%C" keeps 16, one UTF-16 unit. A
                // zero unit still gets its padding.
                const std::uint64_t code = unsignedBits(*v);
                const char16_t unit = spec.conversion == u'c'
                    ? static_cast<char16_t>(static_cast<std::uint8_t>(code))
                    : static_cast<char16_t>(code);
                // A NUL would end the text for any C reader downstream: leave it out.
                out.append(pad(unit ? QString(QChar(unit)) : QString(), spec));
            }
            break;
        }
        case u'p': {
            const Value* v = takeArgument(position);
            if (!v) {
                fail(FormatIssue::Kind::MissingArgument);
                break;
            }
            // Stays 0 for an invalid or null value, which prints "0x0". An object prints the
            // address it is held at, and a number prints its own bits in hex.
            std::uint64_t address = 0;
            if (v->isObject())
                address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(v->toObject().get()));
            else if (isNumeric(*v))
                address = unsignedBits(*v);
            else if (v->isValid() && !v->isNull()) {
                fail(FormatIssue::Kind::ArgumentMismatch);
                break;
            }
            out.append(pad(QStringLiteral("0x") + QString::number(address, 16), spec));
            break;
        }
        default:
            // No argument is consumed, so the following directives keep their places in the order.
            fail(FormatIssue::Kind::UnknownDirective);
            break;
        }
    }
    // Copies the literal text after the last directive, or the whole string when it has none.
    out.append(QStringView(f).mid(literalStart));
    return out;
}

} // namespace platform
