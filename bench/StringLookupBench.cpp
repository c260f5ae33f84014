// Looking up a localized text by key after the first load: the string manager against a plain hash
// map holding the same table, 100,000 lookups each. The manager searches its per-key overrides, the
// server's table and the bundle's table, all kept in memory, so the ratio should stay small (goal:
// at most 2). The "Ratio" benchmark times both in one run and reports manager time / map time.
#include "foundation/TSStringManager.h"
#include "platform/base/Bundle.h"
#include "platform/base/FileIO.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

double lastRatio = 0;
double lastManagerMs = 0;
double lastPlainMs = 0;

constexpr int kLookups = 100000;
constexpr int kKeys = 600;

struct Fixture {
    QTemporaryDir folder;
    std::vector<QString> keys;
    QHash<QString, QString> plain;

    Fixture()
    {
        ::setenv("TESSARY_HOME", (folder.path() + QStringLiteral("/home")).toUtf8().constData(), 1);
        ::setenv("TESSARY_RESOURCES", (folder.path() + QStringLiteral("/resources")).toUtf8().constData(), 1);
        QByteArray strings;
        QByteArray dynamic = "{\"en\": {";
        for (int i = 0; i < kKeys; ++i) {
            const QString key = QStringLiteral("BENCH_KEY_%1_FORMAT").arg(i);
            const QString text = QStringLiteral("Text number %1 with %d things").arg(i);
            keys.push_back(key);
            plain.insert(key, text);
            // Every other key comes from the server's table, the rest from the bundle's.
            if (i % 2 == 0) {
                dynamic += (i ? ", \"" : "\"") + key.toUtf8() + "\": \"" + text.toUtf8() + "\"";
                strings += "\"" + key.toUtf8() + "\" = \"bundle text\";\n";
            } else {
                strings += "\"" + key.toUtf8() + "\" = \"" + text.toUtf8() + "\";\n";
            }
        }
        dynamic += "}}";
        const QString resources = folder.path() + QStringLiteral("/resources");
        // Without its tables the run would measure the misses, not the lookups.
        if (!platform::writeFileAtomically(resources + QStringLiteral("/Info.plist"),
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict></dict></plist>")
            || !platform::writeFileAtomically(
                resources + QStringLiteral("/en.lproj/Localizable.strings"), strings)
            || !platform::writeFileAtomically(resources + QStringLiteral("/dynamicStrings.json"), dynamic))
            std::abort();
        platform::Bundle::setPreferredLanguages({ QStringLiteral("en") });
        // The first load, outside the timing.
        auto manager = TSStringManager::defaultManager();
        for (const QString& key : keys)
            if (manager->locStringForKey(key) != plain.value(key))
                std::abort();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

std::size_t managerLookups(TSStringManager& manager, const std::vector<QString>& keys)
{
    std::size_t total = 0;
    for (int i = 0; i < kLookups; ++i)
        total += static_cast<std::size_t>(
            manager.locStringForKey(keys[static_cast<std::size_t>(i % kKeys)]).size());
    return total;
}

std::size_t plainLookups(const QHash<QString, QString>& table, const std::vector<QString>& keys)
{
    std::size_t total = 0;
    for (int i = 0; i < kLookups; ++i)
        total += static_cast<std::size_t>(table.value(keys[static_cast<std::size_t>(i % kKeys)]).size());
    return total;
}

void StringManagerLookups(benchmark::State& state)
{
    Fixture& f = fixture();
    auto manager = TSStringManager::defaultManager();
    for (auto _ : state)
        benchmark::DoNotOptimize(managerLookups(*manager, f.keys));
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(StringManagerLookups)->Unit(benchmark::kMillisecond);

void PlainHashLookups(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(plainLookups(f.plain, f.keys));
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(PlainHashLookups)->Unit(benchmark::kMillisecond);

// Both in one run, alternating, best of each: the ratio the goal is about.
void Ratio(benchmark::State& state)
{
    Fixture& f = fixture();
    auto manager = TSStringManager::defaultManager();
    using Clock = std::chrono::steady_clock;
    double bestManager = 1e300;
    double bestPlain = 1e300;
    for (auto _ : state) {
        auto start = Clock::now();
        benchmark::DoNotOptimize(managerLookups(*manager, f.keys));
        bestManager = std::min(bestManager, std::chrono::duration<double>(Clock::now() - start).count());
        start = Clock::now();
        benchmark::DoNotOptimize(plainLookups(f.plain, f.keys));
        bestPlain = std::min(bestPlain, std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.counters["manager_ms"] = bestManager * 1000.0;
    state.counters["plain_ms"] = bestPlain * 1000.0;
    state.counters["ratio"] = bestManager / bestPlain;
    lastRatio = bestManager / bestPlain;
    lastManagerMs = bestManager * 1000.0;
    lastPlainMs = bestPlain * 1000.0;
}
BENCHMARK(Ratio)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    fixture();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (lastRatio > 0)
        std::printf("%d lookups: string manager %.2f ms, plain hash %.2f ms, ratio %.2f (goal at most 2)\n",
            kLookups, lastManagerMs, lastPlainMs, lastRatio);
    return 0;
}
