// The reader's resident memory after a session: the tablet reader at scale 2, headless, against the
// demo service, opens ten sections one after another and turns through fifty
// pages among them (five in each), then reports the process's resident size (goal: at most 300 MB),
// beside the size before the reader was made (the settings and the libraries). The service runs as
// a program of its own, so that its decoded photographs are not counted as the reader's.
#include "ReaderBenchSession.h"

#include "pad/root/TSPadRootViewController.h"

#include <QtGui/QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace readerbench;

namespace {

constexpr int kSections = 10;
constexpr int kPagesEach = 5;

std::unique_ptr<ReaderEnvironment> environment;
double beforeMb = 0, afterMb = 0, peakSectionMb = 0;
int sectionsOpened = 0, pagesTurned = 0;

void BM_ReaderMemoryAfterTenSectionsAndFiftyPages(benchmark::State& state)
{
    for (auto _ : state) {
        beforeMb = residentMegabytes();
        ReaderLaunch launch(*environment);
        const auto& sections = environment->sections();
        for (int i = 0; i < kSections; ++i) {
            // The service has fewer sections than ten: the first ones are opened again.
            if (!launch.openSectionAndDrawFirstPage(sections[std::size_t(i) % sections.size()])) {
                state.SkipWithError("a section's first page was not drawn in time");
                return;
            }
            ++sectionsOpened;
            for (int page = 0; page < kPagesEach; ++page) {
                const auto before = launch.root().selectedPageIndex();
                launch.root().flipToNextPage();
                environment->step(0.75);
                pagesTurned += launch.root().selectedPageIndex() != before;
            }
            peakSectionMb = std::max(peakSectionMb, residentMegabytes());
        }
        environment->step(1.0);
        afterMb = residentMegabytes();

        state.counters["resident_mb"] = afterMb;
    }
}

BENCHMARK(BM_ReaderMemoryAfterTenSectionsAndFiftyPages)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    prepareProcess();
    QGuiApplication app(argc, argv);
    environment = std::make_unique<ReaderEnvironment>(ReaderEnvironment::Service::OwnProgram);
    QString error;
    if (!environment->start(&error)) {
        std::fprintf(stderr, "bench_reader_memory: %s\n", qPrintable(error));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (afterMb > 0)
        std::printf("resident size at scale 2 after %d sections and %d pages turned: %.0f MB (goal at most "
                    "300 MB); %.0f MB before the reader was made, at most %.0f MB after a section\n",
            sectionsOpened, pagesTurned, afterMb, beforeMb, peakSectionMb);
    environment.reset();
    return 0;
}
