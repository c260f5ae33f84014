/*
 * Compares the formatter's output with fixed strings and with the C library, and checks the issues
 * it reports for directives it cannot fill. The fixture swaps the global issue handler for one
 * that collects, so each test can demand no issues or an exact one. A directive that fails is
 * printed as it was written, without stopping the rest of the text. The last two tests go wide
 * instead of deep: malformed and random formats, then every combination of listed flags, widths,
 * precisions and numbers.
 */
#include "platform/base/Format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <locale.h>

using platform::FormatIssue;
using platform::Value;

namespace {

// The literals hold UTF-8 text such as accents and emoji, which fromLatin1 would turn into wrong
// characters.
QString u(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Collects issues instead of logging them, for the length of a test.
class FormatIssues : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The handler captures this fixture, so it must not stay installed after the fixture is
        // gone. Setting it returns the one that was there before, which is kept for TearDown.
        previous_
            = platform::setFormatIssueHandler([this](const FormatIssue& issue) { issues.push_back(issue); });
    }
    void TearDown() override { platform::setFormatIssueHandler(std::move(previous_)); }
    std::vector<FormatIssue> issues;

private:
    platform::FormatIssueHandler previous_;
};

// Any object can be an argument for "%@"; this one shows that its description() supplies the text.
class Described : public platform::Object {
public:
    QString description() const override { return QStringLiteral("<Described>"); }
};

} // namespace

// Directives that can be filled, with the exact text expected. None of them may report an issue,
// not even the one with an argument left over.
TEST_F(FormatIssues, Directives)
{
    struct Case {
        const char* format;
        std::vector<Value> args;
        const char* expected;
    };
    // Narrow sizes keep the low bits: 300 for "%hhd" leaves 300 - 256 = 44, and 70000 for "%hu"
    // leaves 70000 - 65536 = 4464. The double 1e10 for "%d" fits 64 bits and then loses two times
    // 4294967296, giving 1410065408. In "%2$.*1$f" the first argument is the precision and the
    // second the number. A negative width from an argument aligns to the left, so -3 with 9 gives
    // "9" and two spaces. The emoji takes two UTF-16 units, so a precision of 1 prints nothing of
    // it.
    const Case cases[] = {
        { "%@ and %@", { Value("a"), Value(42) }, "a and 42" },
        { "%@|%@|%@|%@", { Value(true), Value(0.5), Value(), Value::null() }, "1|0.5|(null)|<null>" },
        { "%@", { Value(QByteArray("\x01\x02\x03\x04\x05", 5)) }, "<01020304 05>" },
        { "%@", { Value(platform::Date::fromTimeIntervalSinceReferenceDate(0)) },
            "2001-01-01 00:00:00 +0000" },
        { "%d %i %u", { Value(-5), Value(7), Value(9u) }, "-5 7 9" },
        { "%d", { Value(true) }, "1" },
        { "%d", { Value(12.7) }, "12" },
        { "%d", { Value(std::int64_t(5000000000)) }, "705032704" }, // 32 bits, as the platform passes it
        { "%ld %lld %llu", { Value(std::int64_t(5000000000)), Value(INT64_MIN), Value(UINT64_MAX) },
            "5000000000 -9223372036854775808 18446744073709551615" },
        { "%u", { Value(-1) }, "4294967295" },
        { "%hhd %hu", { Value(300), Value(70000) }, "44 4464" },
        { "%02i:%02i", { Value(2), Value(5) }, "02:05" },
        { "%5d|%-5d|%+d|% d|%05d|%.3d|%+05d",
            { Value(42), Value(42), Value(42), Value(42), Value(-42), Value(7), Value(3) },
            "   42|42   |+42| 42|-0042|007|+0003" },
        { "%X %x %0.8X %#x %lX %o",
            { Value(255), Value(255), Value(48879), Value(255), Value(std::int64_t(-1)), Value(8) },
            "FF ff 0000BEEF 0xff FFFFFFFFFFFFFFFF 10" },
        { "%f %.2f %.0f %.1f", { Value(1.5), Value(2.0 / 3), Value(2.5), Value(9.96) },
            "1.500000 0.67 2 10.0" },
        { "%8.3f|%-8.1f|%+.1f|%08.2f", { Value(3.14159), Value(2.0), Value(1.0), Value(-1.5) },
            "   3.142|2.0     |+1.0|-0001.50" },
        { "%f %f %F", { Value(std::nan("")), Value(-HUGE_VAL), Value(HUGE_VAL) }, "nan -inf INF" },
        { "%e %g %g %G", { Value(12345.678), Value(0.0001), Value(1e20), Value(1e-10) },
            "1.234568e+04 0.0001 1e+20 1E-10" },
        { "%.1f GB", { Value(3) }, "3.0 GB" }, // an integer for %f is read as a number
        { "%9s|%-4s|%.2s|%s", { Value("abc"), Value("ab"), Value("abcdef"), Value() },
            "      abc|ab  |ab|(null)" },
        { "%.1@|%5@", { Value(u("😀x")), Value("ab") }, "|   ab" }, // a precision never splits a pair
        { "%c%C%lc", { Value(65), Value(0x263A), Value(0xE9) }, "A☺é" },
        { "100%% sure|%3%|%-3%|", {}, "100% sure|  %|%  |" },
        // Out-of-range doubles saturate to 64 bits, then narrow as the directive's size says.
        { "%d|%u|%lld|%lld|%d",
            { Value(std::nan("")), Value(1e300), Value(-HUGE_VAL), Value(1e300), Value(1e10) },
            "0|4294967295|-9223372036854775808|9223372036854775807|1410065408" },
        { "%2$@ %1$@", { Value("world"), Value("hello") }, "hello world" },
        { "%1$@ %1$@ %2$d", { Value("x"), Value(3) }, "x x 3" },
        { "%2$.*1$f", { Value(2), Value(3.14159) }, "3.14" },
        { "%*d|%-*d|%*d", { Value(4), Value(7), Value(3), Value(8), Value(-3), Value(9) }, "   7|8  |9  " },
        { "%p %p", { Value(255), Value() }, "0xff 0x0" },
        { "héllo %@ 😀", { Value(u("wörld")) }, "héllo wörld 😀" },
        { "%@ extra ignored", { Value(1), Value(2) }, "1 extra ignored" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(platform::format(u(c.format), c.args), u(c.expected)) << c.format;
    }
    // The first issue is read only when the check fails, and then the list is not empty.
    EXPECT_TRUE(issues.empty()) << issues.front().directive.toStdString();
}

TEST_F(FormatIssues, VariadicArgumentsBecomeValues)
{
    const auto object = std::make_shared<Described>();
    // A null object pointer must print as "(null)" and not be followed.
    const std::shared_ptr<platform::Object> none;
    EXPECT_EQ(
        platform::format(u("%@ %@ %@ %d %s %@"), QStringLiteral("q"), "c", std::string("s"), 3, "z", object),
        "q c s 3 z <Described>");
    // 0.25 lies exactly between 0.2 and 0.3 and is rounded to the even digit. The last argument is
    // 2 to the power of 40, too large for 32 bits, so it must arrive whole.
    EXPECT_EQ(platform::format(u("%@|%C|%c|%.1f|%llu"), none, u'é', 'x', 0.25f, std::uint64_t(1) << 40),
        "(null)|é|x|0.2|1099511627776");
    // Null and empty strings differ: the null one prints "(null)", the empty one on the next line
    // prints nothing.
    EXPECT_EQ(platform::format(u("%@%@"), QString(), QStringLiteral("x")), "(null)x");
    EXPECT_EQ(platform::format(u("[%@]"), QStringLiteral("")), "[]");
    // A date this far away has no calendar form, so a placeholder is printed in place of a year.
    EXPECT_TRUE(
        platform::format(u("%@"), platform::Date::fromTimeIntervalSince1970(1e300)).startsWith("<date"));
    int local = 0;
    // The address changes from run to run, so only the prefix can be compared.
    EXPECT_TRUE(platform::format(u("%p"), &local).startsWith("0x"));
    EXPECT_EQ(platform::format(u("no directives")), "no directives");
    EXPECT_TRUE(issues.empty());
}

// A directive that cannot be filled stays in the output as written, and the handler learns the
// kind of problem and the exact directive.
TEST_F(FormatIssues, MismatchesPrintTheDirectiveAndReport)
{
    struct Case {
        const char* format;
        std::vector<Value> args;
        const char* expected;
        FormatIssue::Kind kind;
        const char* directive;
    };
    using K = FormatIssue::Kind;
    // The kind tells whose fault it is. A value that cannot be converted is a mismatch, even null
    // for "%f", and too few arguments are a missing one. Positions start at 1, so "%0$@" is
    // malformed, while "%3$@" with one argument is well formed but has nothing to print. A width
    // or precision beyond the limit is malformed whether it is written out or comes from an
    // argument, and so is a width argument that is no number. For "%k!" the report stops at the
    // unknown letter.
    const Case cases[] = {
        { "%d items", { Value("five") }, "%d items", K::ArgumentMismatch, "%d" },
        { "%s", { Value(5) }, "%s", K::ArgumentMismatch, "%s" },
        { "%f", { Value() }, "%f", K::ArgumentMismatch, "%f" },
        { "%.2f", { Value::null() }, "%.2f", K::ArgumentMismatch, "%.2f" },
        { "%C", { Value("x") }, "%C", K::ArgumentMismatch, "%C" },
        { "%p", { Value("x") }, "%p", K::ArgumentMismatch, "%p" },
        { "%@ and %@", { Value("a") }, "a and %@", K::MissingArgument, "%@" },
        { "%d", {}, "%d", K::MissingArgument, "%d" },
        { "%3$@", { Value("a") }, "%3$@", K::MissingArgument, "%3$@" },
        { "%0$@", { Value("a") }, "%0$@", K::MalformedDirective, "%0$@" },
        { "%n", { Value(1) }, "%n", K::UnknownDirective, "%n" },
        { "%k!", {}, "%k!", K::UnknownDirective, "%k" },
        { "50%", {}, "50%", K::MalformedDirective, "%" },
        { "50% off", {}, "50% off", K::MissingArgument, "% o" }, // "% o" is an octal directive
        { "%99999d", { Value(1) }, "%99999d", K::MalformedDirective, "%99999d" },
        { "%.99999f", { Value(1.0) }, "%.99999f", K::MalformedDirective, "%.99999f" },
        { "%*d", { Value(100000), Value(1) }, "%*d", K::MalformedDirective, "%*d" },
        { "%*d", { Value("w"), Value(1) }, "%*d", K::MalformedDirective, "%*d" },
        { "%ll", {}, "%ll", K::MalformedDirective, "%ll" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // One fixture serves the whole loop, so the issues of the case before must be removed.
        issues.clear();
        EXPECT_EQ(platform::format(u(c.format), c.args), u(c.expected)) << c.format;
        // Exactly one issue per format, and a fatal check because the lines below index into the
        // list.
        ASSERT_EQ(issues.size(), 1u) << c.format;
        EXPECT_EQ(issues[0].kind, c.kind) << c.format;
        EXPECT_EQ(issues[0].directive, u(c.directive)) << c.format;
        EXPECT_EQ(issues[0].format, u(c.format));
    }
}

TEST_F(FormatIssues, HostileFormatsNeverReadPastTheArguments)
{
    // Formats an attacker might send: every one must come back as text, with no argument invented.
    const char* hostile[] = {
        "%s%s%s%s%s%s%s%s%s%s", "%n%n%n%n", "%x %x %x %x %p %p", "%2147483647$@", "%4294967297$d",
        "%1$*2147483647$d", "%.*d", "%-*.*s", "%*2$d", "%99999999999999999999d", "%.4294967296f",
        "%hhhhhhhhhhhhhhhhd", "%lllllllllllllllls", "%1$", "%$", "%'", "%#", "%-+ 0#", "%.",
        "%\xF0\x9F\x98\x80", "%%%", "%@%@%@%@%@%@%@%@%@",
        "\xED\xA0\x80%d", // a lone surrogate as it reaches us from bad UTF-8
    };
    // With a single argument, the first "%s" of ten can be filled and the other nine must stay as
    // they are.
    const std::vector<Value> one { Value("only") };
    for (const char* h : hostile) {
        issues.clear();
        const QString out = platform::format(u(h), one);
        EXPECT_FALSE(issues.empty()) << h;
        // For ten "%s" the input has 20 characters and the output 22, as "only" replaces two of
        // them; the limit there is 28.
        EXPECT_LE(out.size(), u(h).size() + 8) << h; // placeholders and one short argument, nothing more
    }
    // Random soup: whatever comes out, the formatter must not misbehave.
    std::uint32_t seed = 12345;
    // The letters are those that directives are made of, so random strings often come close to
    // valid ones. The fixed seed gives the same strings in every run.
    const char alphabet[] = "%@dDiuxXfFeEgGcCspn$*.-+ #0123456789lhqjztL'";
    for (int round = 0; round < 2000; ++round) {
        QString f;
        // Between 1 and 24 characters, taken from the seed as the round before left it.
        const int length = 1 + static_cast<int>(seed % 24);
        for (int k = 0; k < length; ++k) {
            // Unsigned arithmetic wraps around at 32 bits, which is well defined and part of how
            // the sequence is made.
            seed = seed * 1664525u + 1013904223u;
            // Uses the upper half of the seed, since the low bits of such a generator repeat
            // quickly. The size is reduced by one to leave out the terminating zero.
            f.append(QLatin1Char(alphabet[(seed >> 16) % (sizeof(alphabet) - 1)]));
        }
        const QString out = platform::format(f, { Value(1), Value("s"), Value(2.5) });
        // Leaves room for three fields of the largest width with 64 characters more for each, so a
        // width that got past the limit would show as text that is too long.
        EXPECT_LE(out.size(), f.size() + 3 * (platform::kMaxFormatWidth + 64)) << f.toStdString();
    }
}

// Numbers must come out exactly as the C library prints them in the C locale, for every
// combination of flags, width and precision the directives allow.
TEST_F(FormatIssues, NumbersMatchTheCLibrary)
{
    const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    // uselocale changes this thread only. It makes snprintf write a point as decimal separator
    // whatever locale the machine has.
    const locale_t previous = uselocale(cLocale);
    // Includes pairs in which one flag cancels the other, such as "-0", where left alignment wins
    // over zero padding.
    const char* flagSets[] = { "", "-", "+", " ", "0", "#", "-+", "+0", " 0", "-0", "#0" };
    const char* widths[] = { "", "1", "9", "24" };
    const char* precisions[] = { "", ".0", ".1", ".3", ".12" };
    // The values beyond 32 bits matter for the short directives, which must drop the upper half,
    // and the extremes for the sign.
    const long long integers[]
        = { 0, 1, -1, 42, -42, INT_MAX, INT_MIN, 4294967295LL, 5000000000LL, LLONG_MIN, LLONG_MAX };
    // 1e-4 and 9.9999e-5 lie on both sides of the point where "%g" changes notation. With
    // precision 3 the second rounds up to 1e-4 first and is printed as 0.0001. Negative zero must
    // keep its sign.
    const double doubles[] = { 0.0, -0.0, 0.5, 1.5, 2.5, -3.75, 1e-5, 123456.789, 1e20, 0.1, 2.0 / 3, 4171.0,
        1e-4, 9.9999e-5, DBL_MAX, DBL_MIN, HUGE_VAL, -HUGE_VAL };
    int compared = 0;
    // Large enough for the longest result: the largest double has 309 digits before the point,
    // with at most 12 after it.
    char expected[512];
    for (const char* flags : flagSets) {
        for (const char* width : widths) {
            for (const char* precision : precisions) {
                for (const char* conversion : { "d", "i", "u", "x", "X", "o", "lld", "llu", "llx" }) {
                    const bool isSigned
                        = conversion[0] == 'd' || conversion[0] == 'i' || std::string(conversion) == "lld";
                    if (std::string(flags).find('#') != std::string::npos
                        && (isSigned || conversion[std::strlen(conversion) - 1] == 'u'))
                        continue; // '#' means nothing for decimal conversions
                    const std::string directive = std::string("%") + flags + width + precision + conversion;
                    for (const long long n : integers) {
                        // The directives that begin with "l" read a long long. snprintf needs an
                        // argument of exactly the type its directive names, hence the three
                        // separate calls.
                        const bool wide = conversion[0] == 'l';
                        if (wide)
                            std::snprintf(expected, sizeof expected, directive.c_str(), n);
                        else if (isSigned)
                            std::snprintf(expected, sizeof expected, directive.c_str(), static_cast<int>(n));
                        else
                            std::snprintf(
                                expected, sizeof expected, directive.c_str(), static_cast<unsigned>(n));
                        // The formatter gets the full 64-bit value each time, while snprintf got
                        // one already cast, so its own narrowing is tested: 5000000000 with "%d"
                        // must give 705032704.
                        EXPECT_EQ(platform::format(QString::fromStdString(directive),
                                      { Value(static_cast<std::int64_t>(n)) }),
                            QString::fromLatin1(expected))
                            << directive << " of " << n;
                        ++compared;
                    }
                }
                // Doubles need no such cases, because all six conversions take the same type.
                for (const char* conversion : { "f", "F", "e", "E", "g", "G" }) {
                    const std::string directive = std::string("%") + flags + width + precision + conversion;
                    for (const double d : doubles) {
                        std::snprintf(expected, sizeof expected, directive.c_str(), d);
                        EXPECT_EQ(platform::format(QString::fromStdString(directive), { Value(d) }),
                            QString::fromLatin1(expected))
                            << directive << " of " << d;
                        ++compared;
                    }
                }
            }
        }
    }
    // The thread's old locale goes back first, as a locale still in use must not be freed.
    uselocale(previous);
    freelocale(cLocale);
    // Guards against loops that skip nearly everything and pass without comparing. The tables give
    // 19580 integer and 23760 double comparisons, 43340 together.
    EXPECT_GT(compared, 5000);
    EXPECT_TRUE(issues.empty());
}
