// Laying out and measuring 1,000 item summaries (Latin, Japanese and Chinese, emoji, links) in
// labels, four lines at most in a 300-point column, as item views do: the HTML-lite text read,
// the font cascade applied, lines broken, justified or truncated, and the label's size measured.
// The baseline breaks the same plain texts in the same column with the platform typesetter alone.
// Prints the time per summary of both and their ratio.
#include "foundation/TSPreferences.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Typesetter.h"

#include "BenchStatistics.h"
#include <QtGui/QGuiApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using benchstats::median;
using benchstats::percentile;

constexpr int kSummaries = 1000;
constexpr float kWidth = 300;
constexpr int kLines = 4;

struct Summary {
    QString html;
    QString plain;
};

const std::vector<Summary>& summaries()
{
    static const std::vector<Summary> all = [] {
        const QString latin[] = {
            QStringLiteral("The council approved the new harbour plan after a long night of debate, "),
            QStringLiteral("Researchers found that the river's fish return earlier every spring, "),
            QStringLiteral("A small bakery on the corner now sells bread made from grain grown nearby, "),
        };
        const QString cjk[] = {
            QStringLiteral("東京の港では朝早くから市場が開き、人々が集まります。"),
            QStringLiteral("这座城市的夜景非常美丽，吸引了很多游客。"),
            QStringLiteral("新しい展示が始まりました。"),
        };
        const QString emoji[] = { QString::fromUtf8("🎉"), QString::fromUtf8("😁👍"), QString() };
        std::vector<Summary> out;
        for (int i = 0; i < kSummaries; ++i) {
            const QString head = latin[i % 3];
            const QString middle = (i % 4 == 0) ? QString() : cjk[i % 3];
            const QString link = QStringLiteral("read more %1").arg(i);
            const QString tail
                = QStringLiteral(" and what comes next is %1 %2 still to be seen.").arg(emoji[i % 3]).arg(i);
            Summary s;
            s.html = head + middle + QStringLiteral("<a href=\"https://news.example/%1\">").arg(i) + link
                + QStringLiteral("</a><br>") + tail;
            s.plain = head + middle + link + QStringLiteral("\n") + tail;
            out.push_back(s);
        }
        return out;
    }();
    return all;
}

// Each run's CPU time per summary, by benchmark.
std::map<std::string, std::vector<double>>& secondsPerSummary()
{
    static std::map<std::string, std::vector<double>> times;
    return times;
}

void BM_PlatformTypesetterAlone(benchmark::State& state)
{
    const auto font = platform::Font::withName(QStringLiteral("HelveticaNeue"), 16);
    for (auto _ : state) {
        for (const Summary& s : summaries()) {
            const platform::Typesetter typesetter(
                s.plain, { { { 0, int(s.plain.size()) }, { .font = font } } });
            float width = 0;
            int start = 0;
            for (int n = 0; n < kLines && start < typesetter.length(); ++n) {
                const int count = typesetter.suggestLineBreak(start, kWidth);
                width = std::max(width, typesetter.line(start, count)->width());
                start += count;
            }
            benchmark::DoNotOptimize(width);
        }
    }
    state.counters["us/summary"] = benchmark::Counter(double(kSummaries) * 1e-6,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlatformTypesetterAlone)->Unit(benchmark::kMillisecond);

void BM_SummariesInLabels(benchmark::State& state)
{
    const auto font = excerptFontOfSize(16);
    const auto textColor = platform::Color::rgb(0.1f, 0.1f, 0.1f);
    const auto linkColor = platform::Color::rgb(0, 0.3f, 0.8f);
    for (auto _ : state) {
        for (const Summary& s : summaries()) {
            auto string = TSAttributedText::attributedStringWithHTMLText(s.html, textColor, linkColor);
            string->setFont(font);
            // As an item view does: measure, size the label to fit, then lay out its lines to draw.
            auto label = std::make_shared<TSLabel>(platform::Rect(0, 0, kWidth, 400));
            label->setAttributedString(string);
            label->setMaxNumberOfLines(kLines);
            const platform::Size size = label->sizeThatFits(platform::Size(kWidth, 0));
            label->setFrame(platform::Rect(0, 0, kWidth, size.height));
            benchmark::DoNotOptimize(label->lines().size());
        }
    }
    state.counters["us/summary"] = benchmark::Counter(double(kSummaries) * 1e-6,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SummariesInLabels)->Unit(benchmark::kMillisecond);

// Keeps each run's CPU time per summary for the closing ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                secondsPerSummary()[run.run_name.function_name].push_back(
                    run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) / kSummaries);
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    TSPreferences::sharedInstance()->registerStandardUserDefaults();
    // On a shared machine the load changes from one benchmark to the next: by default both run
    // five times, interleaved at random, and the ratio compares medians of CPU time.
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    const auto given = [&](const char* flag) {
        return std::any_of(
            args.begin() + 1, args.end(), [&](const char* a) { return std::string(a).rfind(flag, 0) == 0; });
    };
    if (!given("--benchmark_repetitions"))
        args.push_back(repetitions.data());
    if (!given("--benchmark_enable_random_interleaving"))
        args.push_back(interleaving.data());
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Medians over the repetitions (--benchmark_repetitions), the load of a shared machine being what it is.
    const double base = median(secondsPerSummary()["BM_PlatformTypesetterAlone"]);
    const double ours = median(secondsPerSummary()["BM_SummariesInLabels"]);
    if (base > 0 && ours > 0)
        std::printf("per summary: labels %.1f us, typesetter alone %.1f us, ratio %.2f (goal at most 2)\n",
            ours * 1e6, base * 1e6, ours / base);
    return 0;
}
