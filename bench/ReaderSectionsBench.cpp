// The reader's start from the cache and its memory as the followed sections grow: 10, 50 and 200
// sections (the shipped ones and copies of them), headless at scale 2, the demo service in a
// program of its own so that the memory counted is the reader's. For each count, one start with an
// empty cache leaves the stories on disk, then starts from the cache open on the first section, each
// in a program of its own, as bench_reader_start's do; the time is from making the reader's objects
// to the first frame that shows the section's first page with its pictures, and the memory the
// resident size at that frame. Prints the medians, and each count against 10 sections beside the
// ratio of the counts: flat or linear growth keeps the figure at or below the counts' ratio.
#include "ReaderBenchSession.h"

#include "BenchStatistics.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtNetwork/QTcpServer>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

using namespace readerbench;

namespace {

constexpr int kSectionCounts[] = { 10, 50, 200 };
constexpr int kStartsFromCache = 5;

// One start in this program: prints "start <ms> <resident MB>" and leaves the stories on disk.
int startOnce(int argc, char** argv, int sections, bool emptyCache)
{
    QGuiApplication app(argc, argv);
    ReaderEnvironment environment(ReaderEnvironment::Service::OwnProgram);
    environment.setFollowedSectionCount(sections);
    QString error;
    if (!environment.start(&error)) {
        std::fprintf(stderr, "bench_reader_sections: %s\n", qPrintable(error));
        return 1;
    }
    if (emptyCache)
        environment.clearCaches();
    const auto begin = std::chrono::steady_clock::now();
    ReaderLaunch launch(environment, true, environment.sections().front());
    if (!launch.openSectionAndDrawFirstPage(environment.sections().front())) {
        std::fprintf(stderr, "bench_reader_sections: the first page was not drawn in time\n");
        return 1;
    }
    const double elapsed = benchstats::millisecondsSince(begin);
    const double resident = residentMegabytes();
    environment.step(1.0);
    launch.quit();
    std::printf("start %.3f %.3f\n", elapsed, resident);
    return 0;
}

struct Start {
    double ms = 0;
    double megabytes = 0;
};

// One start in a program of its own, in the given home; false when it failed.
bool startInOwnProgram(const QString& home, int sections, bool emptyCache, Start& start)
{
    QProcess process;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TESSARY_HOME"), home);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--sections=%1").arg(sections),
            emptyCache ? QStringLiteral("--start=empty") : QStringLiteral("--start=cache") });
    if (!process.waitForFinished(300000) || process.exitCode() != 0)
        return false;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() == 3 && fields[0] == "start") {
            start = { fields[1].toDouble(), fields[2].toDouble() };
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strncmp(argv[1], "--sections=", 11) == 0) {
        prepareProcess();
        return startOnce(argc, argv, std::atoi(argv[1] + 11), std::strcmp(argv[2], "--start=empty") == 0);
    }
    prepareProcess();
    QGuiApplication app(argc, argv);
    {
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, 0))
            return 1;
        qputenv("TESSARY_BENCH_PORT", QByteArray::number(probe.serverPort()));
    }
    std::map<int, std::vector<double>> times, memory;
    for (const int sections : kSectionCounts) {
        // A home of its own for each count: its cache holds that many sections' stories.
        QTemporaryDir home(QDir::tempPath() + QStringLiteral("/tessary-bench-XXXXXX"));
        Start start;
        if (!startInOwnProgram(home.path(), sections, true, start)) {
            std::printf("%d sections: the start with an empty cache failed\n", sections);
            return 1;
        }
        for (int run = 0; run < kStartsFromCache; ++run) {
            if (!startInOwnProgram(home.path(), sections, false, start)) {
                std::printf("%d sections: a start from the cache failed\n", sections);
                return 1;
            }
            times[sections].push_back(start.ms);
            memory[sections].push_back(start.megabytes);
        }
    }
    const int base = kSectionCounts[0];
    const double baseTime = benchstats::median(times[base]), baseMemory = benchstats::median(memory[base]);
    std::printf("start from the cache to the first page, medians of %d starts:\n", kStartsFromCache);
    for (const int sections : kSectionCounts) {
        const double time = benchstats::median(times[sections]),
                     megabytes = benchstats::median(memory[sections]);
        std::printf("  %3d followed sections: %.1f ms, %.1f MB resident; against %d sections: time %.2f, "
                    "memory %.2f (the sections' ratio %.0f; at most that is linear)\n",
            sections, time, megabytes, base, time / baseTime, megabytes / baseMemory,
            double(sections) / base);
    }
    return 0;
}
