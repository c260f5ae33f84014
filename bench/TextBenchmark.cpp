// Regular expression matching: our per-thread matcher reuse against a fresh ICU matcher per search
// (the baseline), on short texts like titles, where setting up the matcher is most of the cost.
#include "platform/base/Format.h"
#include "platform/base/Text.h"

#include <benchmark/benchmark.h>

#include <unicode/regex.h>

#include <memory>

namespace {

// Four benchmarks form two pairs: ICU matching with a new matcher per search against our own
// expression class, and a chain of QString::arg calls against the checked formatter. Each pair
// works on equal input, so its two times can be compared directly. Patterns are compiled before
// the loops, which leaves compilation out of the figures. In kText the search finds one match,
// "udid=1234567890&"; the lazy middle part stops at the first ampersand.
const QString kPattern = QStringLiteral("(uuid|tuuid|udid|password)(=|%3D|%253D).*?(&|%26|%2526|\\z)");
const QString kText = QStringLiteral("https://example.com/feed?lang=en&udid=1234567890&page=2");

void FreshMatcherPerSearch(benchmark::State& state)
{
    UParseError pe {};
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString pattern(
        reinterpret_cast<const UChar*>(kPattern.utf16()), int32_t(kPattern.size()));
    std::unique_ptr<icu::RegexPattern> compiled(
        icu::RegexPattern::compile(pattern, UREGEX_CASE_INSENSITIVE, pe, status));
    for (auto _ : state) {
        // The false argument makes this a read-only alias of kText's buffer, with no copy. The
        // matcher refers to the input, so it is declared first and destroyed last.
        const icu::UnicodeString input(
            false, reinterpret_cast<const UChar*>(kText.utf16()), int32_t(kText.size()));
        // ICU calls do nothing once their status holds an error, so each search starts with a
        // fresh one.
        UErrorCode s = U_ZERO_ERROR;
        std::unique_ptr<icu::RegexMatcher> m(compiled->matcher(input, s));
        int count = 0;
        while (m->find(s))
            ++count;
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(FreshMatcherPerSearch);

void CachedMatcherPerThread(benchmark::State& state)
{
    const platform::RegularExpression re(kPattern, platform::RegularExpression::CaseInsensitive);
    for (auto _ : state)
        benchmark::DoNotOptimize(re.numberOfMatches(kText));
}
BENCHMARK(CachedMatcherPerThread);

void FormatAgainstQStringArg(benchmark::State& state)
{
    // Each arg call fills the lowest marker left and returns a new string: "12 of %2 (%3%)", then
    // "12 of items (%3%)", then "12 of items (45.5%)". CheckedFormat is the counterpart.
    for (auto _ : state)
        benchmark::DoNotOptimize(
            QStringLiteral("%1 of %2 (%3%)").arg(12).arg(QStringLiteral("items")).arg(45.5, 0, 'f', 1));
}
BENCHMARK(FormatAgainstQStringArg);

void CheckedFormat(benchmark::State& state)
{
    const QString f = QStringLiteral("%d of %@ (%.1f%%)");
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::format(f, 12, QStringLiteral("items"), 45.5));
}
BENCHMARK(CheckedFormat);

} // namespace

BENCHMARK_MAIN();
