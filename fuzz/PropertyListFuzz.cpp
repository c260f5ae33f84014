// Property lists, XML and binary, as the reader reads its settings schemas, stored defaults and
// archives: a list read writes back in either format and reads as the same value, and every date
// read is the date the file holds (a date beyond what the reader can keep is refused, never turned
// into another).
#include "FuzzSupport.h"

#include "platform/base/PropertyList.h"

#include <QtCore/QDateTime>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimeZone>

#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

using platform::Value;
namespace PropertyList = platform::PropertyList;

namespace {

void collectDates(const Value& value, std::vector<double>& dates)
{
    if (value.isDate()) {
        dates.push_back(value.toDate().timeIntervalSinceReferenceDate());
    } else if (value.isArray()) {
        for (std::size_t i = 0; i < value.size(); ++i)
            collectDates(value.at(i), dates);
    } else if (value.isDictionary()) {
        for (const auto& [key, member] : value.entries())
            collectDates(member, dates);
    }
}

// The dates an XML list holds, as seconds since 2001; nullopt when one is not in the form read here.
std::optional<std::vector<double>> xmlDates(const QByteArray& data)
{
    static const QRegularExpression element(QStringLiteral("<date>([^<]*)</date>"));
    std::vector<double> dates;
    auto matches = element.globalMatch(QString::fromUtf8(data));
    while (matches.hasNext()) {
        const QString text = matches.next().captured(1).trimmed();
        static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ$"));
        if (!form.match(text).hasMatch())
            return std::nullopt;
        QDateTime date = QDateTime::fromString(text.chopped(1), Qt::ISODate);
        if (!date.isValid())
            return std::nullopt;
        date.setTimeZone(QTimeZone::utc());
        dates.push_back(double(date.toSecsSinceEpoch()) - platform::Date::kReferenceDateSince1970);
    }
    return dates;
}

// The dates in a binary list's object table, as seconds since 2001; nullopt when the table cannot be
// walked here.
std::optional<std::vector<double>> binaryDates(const QByteArray& data)
{
    if (data.size() < 40 || !data.startsWith("bplist"))
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    const std::size_t size = std::size_t(data.size());
    const unsigned char* trailer = bytes + size - 32;
    const unsigned offsetSize = trailer[6];
    auto readBig = [](const unsigned char* p, unsigned n) {
        std::uint64_t v = 0;
        for (unsigned i = 0; i < n; ++i)
            v = (v << 8) | p[i];
        return v;
    };
    const std::uint64_t count = readBig(trailer + 8, 8);
    const std::uint64_t table = readBig(trailer + 24, 8);
    if (offsetSize < 1 || offsetSize > 8 || count > size || table > size || count * offsetSize > size - table)
        return std::nullopt;
    std::vector<double> dates;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t offset = readBig(bytes + table + i * offsetSize, offsetSize);
        if (offset + 9 > size || bytes[offset] != 0x33)
            continue;
        const std::uint64_t bits = readBig(bytes + offset + 1, 8);
        double seconds;
        std::memcpy(&seconds, &bits, sizeof seconds);
        dates.push_back(seconds);
    }
    return dates;
}

QByteArray writeOrFail(const Value& value, PropertyList::Format format)
{
    QString error;
    const QByteArray written = PropertyList::write(value, format, &error);
    fuzzsupport::check(!written.isEmpty(), "what was read can be written",
        error + QLatin1Char('\n') + fuzzsupport::describe(value));
    return written;
}

// The value with each date cut to its whole second, as an XML list holds it.
Value withDatesToTheSecond(const Value& value)
{
    if (value.isDate())
        // The writer first keeps the date to the microsecond, then the XML form drops the fraction,
        // toward zero: a date a hair before a whole second of 2000 is written as that second.
        return Value(platform::Date::fromTimeIntervalSinceReferenceDate(
            std::trunc(std::floor(value.toDate().timeIntervalSinceReferenceDate() * 1e6 + 0.5) / 1e6)));
    if (value.isArray()) {
        Value::Array array;
        for (std::size_t i = 0; i < value.size(); ++i)
            array.append(withDatesToTheSecond(value.at(i)));
        return std::move(array).build();
    }
    if (value.isDictionary()) {
        Value::Dictionary dictionary;
        for (const auto& [key, member] : value.entries())
            dictionary.set(key, withDatesToTheSecond(member));
        return std::move(dictionary).build();
    }
    return value;
}

// The same value, a date within a microsecond of the other (the writer keeps a date to the
// microsecond, and the library under it reckons from 1970, which costs up to half of one more).
bool sameToTheMicrosecond(const Value& a, const Value& b)
{
    if (a.isDate() && b.isDate())
        return std::abs(
                   a.toDate().timeIntervalSinceReferenceDate() - b.toDate().timeIntervalSinceReferenceDate())
            <= 1.5e-6;
    if (a.isArray() && b.isArray()) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!sameToTheMicrosecond(a.at(i), b.at(i)))
                return false;
        return true;
    }
    if (a.isDictionary() && b.isDictionary()) {
        if (a.size() != b.size())
            return false;
        for (const auto& [key, member] : a.entries())
            if (!b.contains(key) || !sameToTheMicrosecond(member, b.value(key)))
                return false;
        return true;
    }
    return a == b;
}

// The range the reader keeps a date in: whole seconds since 2001 in 32 bits.
bool keepable(double seconds)
{
    return std::isfinite(seconds) && seconds >= -2147483648.0 && seconds < 2147483648.0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzsupport::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = fuzzsupport::bytes(data, size);
    QString error;
    PropertyList::Format format;
    const Value value = PropertyList::read(bytes, &error, &format);
    const auto held = bytes.startsWith("bplist") ? binaryDates(bytes) : xmlDates(bytes);
    if (!value.isValid())
        return 0;

    std::vector<double> dates;
    collectDates(value, dates);
    if (held) {
        for (const double read : dates) {
            bool found = false;
            for (const double date : *held)
                found = found || std::abs(date - read) < 1e-6;
            fuzzsupport::check(found, "every date read is one the list holds",
                QStringLiteral("read %1 since 2001").arg(read, 0, 'f', 6));
        }
        if (!bytes.startsWith("bplist") && dates.size() == held->size()) {
            // Where every date of an XML list is read (the parser stops at the end of the first
            // element, so text after it, damaged or not, is no part of the list), one the reader cannot
            // keep refuses the list.
            for (const double date : *held)
                fuzzsupport::check(keepable(date), "a list with a date beyond the range kept is refused",
                    QStringLiteral("%1 since 2001").arg(date, 0, 'f', 0));
        }
    }

    // A string holding a NUL reads whole and is refused by the writer, which could only cut it short.
    if (!PropertyList::isValidPropertyList(value)) {
        QString refusal;
        fuzzsupport::check(PropertyList::write(value, PropertyList::Format::Binary, &refusal).isEmpty()
                && refusal.contains(QStringLiteral("NUL")),
            "a list the writer cannot keep whole is refused, not cut", fuzzsupport::describe(value));
        return 0;
    }

    // A binary list keeps a date to the microsecond, an XML list to the second.
    const QByteArray binary = writeOrFail(value, PropertyList::Format::Binary);
    const Value fromBinary = PropertyList::read(binary);
    fuzzsupport::check(sameToTheMicrosecond(fromBinary, value),
        "what was written as a binary list reads as the same value",
        fuzzsupport::difference(value, fromBinary));
    const Value toSeconds = withDatesToTheSecond(value);
    const Value fromXML = PropertyList::read(writeOrFail(value, PropertyList::Format::XML));
    fuzzsupport::check(fromXML == toSeconds, "what was written as an XML list reads as the same value",
        fuzzsupport::difference(toSeconds, fromXML));
    return 0;
}
