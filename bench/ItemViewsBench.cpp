// The attribution block and the status update view lay themselves out on every layout pass of their
// page, and a page is laid out far more often than its boxes change size. A pass at an unchanged size
// must cost next to nothing next to a full one: measured as ratios of interleaved samples in the
// same run (medians, so a stray slow sample on a shared machine does not move them).
#include "BenchStatistics.h"

#include "foundation/TSPreferences.h"
#include "layout/text/TSAttributedText.h"
#include "model/TSAuthor.h"
#include "model/TSFeed.h"
#include "model/TSPost.h"
#include "model/TSSection.h"
#include "model/TSStatusUpdate.h"
#include "pad/items/TSPrimarySourceView.h"
#include "pad/items/TSStatusUpdateView.h"

#include <QtGui/QGuiApplication>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

using benchstats::nanosecondsPerCall;

namespace {

// Gives the author an identifier made by lowercasing the display name, so "Ana" becomes "ana" and
// "Bo" becomes "bo". The two updates therefore have distinct authors as long as their names differ
// by more than case.
std::shared_ptr<TSStatusUpdate> makeUpdate(const QString& remoteID, const QString& name, const QString& text)
{
    auto update = std::make_shared<TSStatusUpdate>();
    update->setRemoteID(remoteID);
    update->setServiceName(QStringLiteral("twitter"));
    auto author = std::make_shared<TSAuthor>();
    author->setIdentifier(name.toLower());
    author->setDisplayName(name);
    update->setAuthor(author);
    update->setText(text);
    update->setVisibilityDisplayName(QStringLiteral("Public"));
    return update;
}

std::shared_ptr<TSFeed> makeFeed()
{
    // The feed and its section carry the same identifier, "news"; keep the two strings in step
    // when changing either.
    auto feed = std::make_shared<TSFeed>(QStringLiteral("news"));
    auto section = std::make_shared<TSSection>();
    section->setIdentifier(QStringLiteral("news"));
    feed->setSection(section);
    return feed;
}

// Both views keep the frames they get in the constructor, and no pass resizes them. What separates
// a cheap pass from a full one is therefore only the explicit force call.
struct Fixture {
    std::shared_ptr<TSPost> story;
    std::shared_ptr<TSStatusUpdate> share;
    std::shared_ptr<TSStatusUpdate> tweet;
    std::shared_ptr<TSPrimarySourceView> source;
    std::shared_ptr<TSStatusUpdateView> status;

    Fixture()
    {
        story = std::make_shared<TSPost>();
        story->setRemoteID(QStringLiteral("story"));
        story->setTitle(QStringLiteral("The long road home"));
        story->setReason(QStringLiteral("Popular in Science"));
        share = makeUpdate(QStringLiteral("share"), QStringLiteral("Ana"), QStringLiteral("Worth a read"));
        story->addReferredByItems({ share }, false);
        tweet = makeUpdate(QStringLiteral("tweet"), QStringLiteral("Bo"),
            QStringLiteral("Morning swim before work. Cold, clear and worth it; the river was quiet and the "
                           "light came up over the bridge just as we got out."));
        const auto feed = makeFeed();
        source = TSPrimarySourceView::create(platform::Rect(0, 0, 400, 60));
        source->setFeed(feed);
        source->setItem(story);
        // Laying out here, after the feed and item are set, means the first timed pass at
        // unchanged size already has an earlier layout behind it. The status view gets the same
        // treatment below.
        source->layoutIfNeeded();
        status = std::make_shared<TSStatusUpdateView>(platform::Rect(0, 0, 400, 320));
        status->setFeed(feed);
        status->setItem(tweet);
        status->layoutIfNeeded();
    }
    // Undoes the constructor's addReferredByItems with the same share and flag. It runs at process
    // exit, because the one Fixture is a static.
    ~Fixture() { story->removeReferredByItems({ share }, false); }

    void sourcePassAtUnchangedSize()
    {
        // The view has to be marked before each pass, since layoutIfNeeded on an unmarked view has
        // nothing to do and the sample would time an empty call.
        source->setNeedsLayout();
        source->layoutIfNeeded();
    }
    void sourceFullPass()
    {
        source->forceRelayoutAndUpdateAttributedStrings();
        source->layoutIfNeeded();
    }
    void statusPassAtUnchangedSize()
    {
        status->setNeedsLayout();
        status->layoutIfNeeded();
    }
    void statusFullPass()
    {
        // Requested again on every call and ahead of layoutIfNeeded, because it concerns the next
        // layout only; without it this would be the same pass as statusPassAtUnchangedSize.
        status->forceUpdateOnNextLayout();
        status->setNeedsLayout();
        status->layoutIfNeeded();
    }
};

Fixture& fixture()
{
    // Built on the first call, which comes from a benchmark or from main, and so after the
    // application object, preferences and text support are set up. A namespace-scope object would
    // be constructed before main, too early for its views.
    static Fixture shared;
    return shared;
}

void BM_PrimarySourcePassAtUnchangedSize(benchmark::State& state)
{
    for (auto _ : state)
        fixture().sourcePassAtUnchangedSize();
}
BENCHMARK(BM_PrimarySourcePassAtUnchangedSize);

void BM_PrimarySourceFullPass(benchmark::State& state)
{
    for (auto _ : state)
        fixture().sourceFullPass();
}
BENCHMARK(BM_PrimarySourceFullPass);

void BM_StatusUpdatePassAtUnchangedSize(benchmark::State& state)
{
    for (auto _ : state)
        fixture().statusPassAtUnchangedSize();
}
BENCHMARK(BM_StatusUpdatePassAtUnchangedSize);

void BM_StatusUpdateFullPass(benchmark::State& state)
{
    for (auto _ : state)
        fixture().statusFullPass();
}
BENCHMARK(BM_StatusUpdateFullPass);

// The median ratio of cheap to full over interleaved samples.
double medianRatio(const std::function<void()>& cheap, const std::function<void()>& full)
{
    // Each ratio divides per-call times, so the differing call counts cancel out: 200 cheap calls
    // in 100,000 ns give 500 ns, 20 full calls in 200,000 ns give 10,000 ns, and the ratio is
    // 0.05. The cheap side gets more calls because each is expected to be short.
    std::vector<double> ratios;
    for (int sample = 0; sample < 31; ++sample)
        ratios.push_back(nanosecondsPerCall(cheap, 200) / nanosecondsPerCall(full, 20));
    return benchstats::median(ratios);
}

} // namespace

int main(int argc, char** argv)
{
    // Must precede the QGuiApplication, which picks its platform plugin when constructed. This
    // replaces any value from the environment, whereas the resource path below is only filled in
    // when unset or empty.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("TESSARY_RESOURCES"))
        qputenv("TESSARY_RESOURCES", TESSARY_BENCH_RESOURCES);
    QGuiApplication app(argc, argv);
    TSPreferences::sharedInstance()->registerStandardUserDefaults();
    TSAttributedText::install();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The same views the benchmarks used, or freshly built ones if a filter kept every benchmark
    // from running.
    auto& f = fixture();
    const double source = medianRatio([&] { f.sourcePassAtUnchangedSize(); }, [&] { f.sourceFullPass(); });
    const double status = medianRatio([&] { f.statusPassAtUnchangedSize(); }, [&] { f.statusFullPass(); });
    // The goal is only printed: the exit status is 0 whatever the ratios are.
    std::printf(
        "attribution block pass: unchanged size / full, median ratio %.3f (goal below 0.1)\n", source);
    std::printf(
        "status update view pass: unchanged size / full, median ratio %.3f (goal below 0.1)\n", status);
    return 0;
}
