// JSON numbers against a correct reading: the number text is built from the fuzzer's bytes (digits,
// a fraction, an exponent, in the grammar's shape) and what the reader makes of it, alone and inside
// an array, is compared with strtod's correctly rounded reading of the same text, or with the exact
// integer where the text is one that fits.
#include "FuzzSupport.h"

#include "platform/base/JSON.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

using platform::Value;
namespace JSON = platform::JSON;

namespace {

struct NumberText {
    std::string text;
    int significantDigits = 0;
    bool integer = true;
};

NumberText makeNumber(FuzzedDataProvider& input)
{
    NumberText number;
    const auto digits = [&](std::size_t most, bool first) {
        std::string run;
        const std::size_t count = input.ConsumeIntegralInRange<std::size_t>(1, most);
        for (std::size_t i = 0; i < count; ++i)
            run += char('0' + input.ConsumeIntegralInRange<int>(first && i == 0 && count > 1 ? 1 : 0, 9));
        return run;
    };
    if (input.ConsumeBool())
        number.text += '-';
    const std::string whole = input.ConsumeBool() ? std::string("0") : digits(40, true);
    number.text += whole;
    std::string fraction;
    if (input.ConsumeBool()) {
        fraction = digits(40, false);
        number.text += '.' + fraction;
        number.integer = false;
    }
    if (input.ConsumeBool()) {
        number.text += input.PickValueInArray({ "e", "E" });
        number.text += input.PickValueInArray({ "", "+", "-" });
        number.text += std::to_string(input.ConsumeIntegralInRange<int>(0, input.ConsumeBool() ? 400 : 30));
        number.integer = false;
    }
    // Leading zeros of the fraction are no significant digits; a whole part of "0" has none.
    std::string all = (whole == "0" ? std::string() : whole) + fraction;
    const std::size_t firstSignificant = all.find_first_not_of('0');
    number.significantDigits = firstSignificant == std::string::npos ? 0 : int(all.size() - firstSignificant);
    return number;
}

void checkReading(const Value& value, const NumberText& number, const char* where)
{
    const QString detail = QString::fromLatin1(where) + QStringLiteral(": ")
        + QString::fromStdString(number.text) + QStringLiteral(" read as ") + fuzzsupport::describe(value);
    errno = 0;
    const double expected = std::strtod(number.text.c_str(), nullptr);
    if (!std::isfinite(expected)) {
        // Beyond a double: refused, or read as the largest magnitude it may hold.
        return;
    }
    fuzzsupport::check(value.isValid(), "a well-formed number within a double's range is read", detail);
    if (number.integer && value.isInteger()) {
        // Read as an integer: exactly the integer written.
        const QString written = QString::fromStdString(number.text);
        const QString read = value.type() == Value::Type::Int ? QString::number(value.toInt64())
                                                              : QString::number(value.toUInt64());
        fuzzsupport::check(
            read == written || (written == QStringLiteral("-0") && read == QStringLiteral("0")),
            "an integer is read exactly", detail);
        return;
    }
    fuzzsupport::check(value.isNumber(), "a number reads as a number", detail);
    const double read = value.toDouble();
    fuzzsupport::check(read == expected || (std::isnan(read) && std::isnan(expected)),
        "a number reads as the nearest double, as strtod reads it",
        detail + QStringLiteral(" (strtod: ") + QString::number(expected, 'g', 17) + QLatin1Char(')'));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzsupport::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const NumberText number = makeNumber(input);
    const QByteArray text = QByteArray::fromStdString(number.text);
    checkReading(JSON::parse(text, JSON::Fragments::Allowed), number, "alone");
    const Value array = JSON::parse("[" + text + "]", JSON::Fragments::Refused);
    checkReading(array.size() == 1 ? array.at(0) : Value(), number, "in an array");
    const Value object = JSON::parse("{\"n\":" + text + "}", JSON::Fragments::Refused);
    checkReading(object.value(QStringLiteral("n")), number, "in an object");
    return 0;
}
