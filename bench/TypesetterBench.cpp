// Typesetting mixed Latin and CJK paragraphs into lines whose width changes from line to line, as
// a column flowing around a picture does. Reports lines per second; the Latin-only run of the same
// length is the baseline.
#include "platform/graphics/Font.h"
#include "platform/graphics/Typesetter.h"

#include <QtGui/QGuiApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace platform;

namespace {

// Builds a text of 100 numbered paragraphs and breaks it into lines again and again, with or
// without Japanese sentences among the English ones. Both benchmarks go through typeset, which
// sets up the text, font and typesetter once and times the line breaking and line creation. The
// English sentences are the same in both runs; the Japanese ones are added to them.
QString paragraph(int i, bool withCJK)
{
    QString text
        = QStringLiteral("Paragraph %1 tells of the harbour town where the ferries meet the trains. ").arg(i);
    if (withCJK)
        text += QStringLiteral("港町では朝早くから市場が開き、人々は新鮮な魚を求めて集まります。");
    text += QStringLiteral(
        "Visitors arrive on the early boat, walk the narrow streets and stay for the evening lights. ");
    if (withCJK)
        text += QStringLiteral("夜になると灯りがともり、海沿いの道はにぎやかになります。");
    text += QStringLiteral("The last train leaves at midnight.\n");
    return text;
}

void typeset(benchmark::State& state, bool withCJK)
{
    QString text;
    for (int i = 0; i < 100; ++i)
        text += paragraph(i, withCJK);
    const auto font = Font::withName(QStringLiteral("HelveticaNeue"), 16);
    // A single attribute run covers the whole text, so the Japanese characters are requested in
    // the same font as the Latin ones.
    const Typesetter typesetter(text, { { { 0, int(text.size()) }, { .font = font } } });
    const float widths[] = { 180, 260, 320, 220 };
    int64_t lines = 0;
    for (auto _ : state) {
        int start = 0;
        int n = 0;
        while (start < typesetter.length()) {
            // The widths repeat every four lines: 180, 260, 320, 220, then 180 again. The index
            // also counts the lines of this pass.
            const float width = widths[n++ % 4];
            const int count = typesetter.suggestLineBreak(start, width);
            const auto line = typesetter.line(start, count);
            benchmark::DoNotOptimize(line->width());
            // The next line starts where this one ended. The loop relies on a count of at least 1;
            // with 0 it would stay at the same place.
            start += count;
        }
        lines += n;
    }
    // The library divides a rate counter by the measured time: 2,000 lines in half a second are
    // reported as 4,000 per second.
    state.counters["lines/s"] = benchmark::Counter(double(lines), benchmark::Counter::kIsRate);
}

void BM_TypesetLatin(benchmark::State& state)
{
    typeset(state, false);
}
BENCHMARK(BM_TypesetLatin)->Unit(benchmark::kMillisecond);

void BM_TypesetLatinAndCJK(benchmark::State& state)
{
    typeset(state, true);
}
BENCHMARK(BM_TypesetLatinAndCJK)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
