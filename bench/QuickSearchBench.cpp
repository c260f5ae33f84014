// Quick search as the person types: each keystroke ranks the 5,000 sections the person knows
// against the text so far, as the engine's background job does, against a plain case-folded
// substring scan of the same titles (titles folded once for both). Goal: at most 2x the scan. The
// "Ratio" benchmark times both in one run and reports engine time / scan time.
#include "guide/TSQuickSearchController.h"

#include "model/TSSection.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

constexpr int kSections = 5000;

const char* const kQuickSearchBenchWords[]
    = { "Photography", "Science", "Sport", "Travel", "Design", "Food", "Garden", "Culture", "Technology",
          "News", "Music", "Film", "Books", "Health", "Money", "Cars", "Space", "History", "Style", "Games" };
// What a person types, one keystroke at a time.
const char* const kQuickSearchBenchTyped[] = { "photography", "space travel", "garden design", "news" };

struct QuickSearchBenchFixture {
    std::vector<TSQuickSearchController::Candidate> candidates;
    std::vector<QString> foldedTitles;
    std::vector<QString> keystrokes;

    QuickSearchBenchFixture()
    {
        std::vector<TSQuickSearchController::Candidate> made;
        constexpr int words = int(std::size(kQuickSearchBenchWords));
        for (int i = 0; i < kSections; ++i) {
            const QString title = QStringLiteral("%1 %2 %3")
                                      .arg(QString::fromLatin1(kQuickSearchBenchWords[i % words]),
                                          QString::fromLatin1(kQuickSearchBenchWords[(i / words) % words]))
                                      .arg(i);
            auto section = TSSection::sectionWithIdentifier(QStringLiteral("bench/%1").arg(i), title);
            if (i % 10 == 0)
                section->mutableSectionInfo().set(QStringLiteral("keywords"),
                    QStringLiteral("%1, weekly")
                        .arg(QString::fromLatin1(kQuickSearchBenchWords[(i + 3) % words])));
            made.push_back(TSQuickSearchController::candidateForSection(*section));
            made.back().index = std::size_t(i);
            foldedTitles.push_back(title.toCaseFolded());
        }
        candidates = TSQuickSearchController::uniqueCandidates(std::move(made));
        for (const char* typed : kQuickSearchBenchTyped) {
            const QString text = QString::fromLatin1(typed);
            for (qsizetype n = 1; n <= text.size(); ++n)
                keystrokes.push_back(text.left(n));
        }
    }
};

QuickSearchBenchFixture& quickSearchBenchFixture()
{
    static QuickSearchBenchFixture fixture;
    return fixture;
}

// The engine as quick search uses it (matches at the start only), or with matches inside words too.
std::size_t engineKeystrokes(const QuickSearchBenchFixture& f, bool substrings = false)
{
    std::size_t found = 0;
    for (const auto& text : f.keystrokes)
        found += TSQuickSearchController::rankCandidates(f.candidates, text, substrings).size();
    return found;
}

std::size_t scanKeystrokes(const QuickSearchBenchFixture& f)
{
    std::size_t found = 0;
    for (const auto& text : f.keystrokes) {
        const QString query = text.toCaseFolded();
        std::vector<std::size_t> matches;
        for (std::size_t i = 0; i < f.foldedTitles.size(); ++i)
            if (f.foldedTitles[i].contains(query))
                matches.push_back(i);
        found += matches.size();
    }
    return found;
}

void QuickSearchEngine(benchmark::State& state)
{
    auto& f = quickSearchBenchFixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(engineKeystrokes(f));
    state.SetItemsProcessed(state.iterations() * std::int64_t(f.keystrokes.size()));
}
BENCHMARK(QuickSearchEngine)->Unit(benchmark::kMillisecond);

void CaseFoldedScan(benchmark::State& state)
{
    auto& f = quickSearchBenchFixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(scanKeystrokes(f));
    state.SetItemsProcessed(state.iterations() * std::int64_t(f.keystrokes.size()));
}
BENCHMARK(CaseFoldedScan)->Unit(benchmark::kMillisecond);

// Both in one run, alternating, best of each: the ratio the goal is about, per keystroke.
void Ratio(benchmark::State& state)
{
    auto& f = quickSearchBenchFixture();
    using Clock = std::chrono::steady_clock;
    double bestEngine = 1e300;
    double bestSubstrings = 1e300;
    double bestScan = 1e300;
    for (auto _ : state) {
        auto start = Clock::now();
        benchmark::DoNotOptimize(engineKeystrokes(f));
        bestEngine = std::min(bestEngine, std::chrono::duration<double>(Clock::now() - start).count());
        start = Clock::now();
        benchmark::DoNotOptimize(engineKeystrokes(f, true));
        bestSubstrings
            = std::min(bestSubstrings, std::chrono::duration<double>(Clock::now() - start).count());
        start = Clock::now();
        benchmark::DoNotOptimize(scanKeystrokes(f));
        bestScan = std::min(bestScan, std::chrono::duration<double>(Clock::now() - start).count());
    }
    const double keystrokes = double(f.keystrokes.size());
    state.counters["engine_us_per_key"] = bestEngine * 1e6 / keystrokes;
    state.counters["scan_us_per_key"] = bestScan * 1e6 / keystrokes;
    state.counters["ratio"] = bestEngine / bestScan;
    state.counters["substrings_ratio"] = bestSubstrings / bestScan;
}
BENCHMARK(Ratio)->Iterations(30)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    quickSearchBenchFixture();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
