/*
 * Counts memory warnings and passes them to the installed handler, with an optional repeating
 * timer that raises them from a pressure file. Each tick runs check(), which takes the file's
 * figure from someAverage10 and calls trigger() once it reaches the threshold. The timer callback
 * goes through shared(), the one instance.
 */
#include "platform/device/MemoryWarnings.h"

#include "platform/base/Clock.h"
#include "platform/base/FileIO.h"
#include "platform/base/RunLoop.h"
#include "platform/base/Timer.h"

#include <QtCore/QList>

namespace platform {

MemoryWarnings::MemoryWarnings() = default;
MemoryWarnings::~MemoryWarnings() = default;

MemoryWarnings& MemoryWarnings::shared()
{
    static MemoryWarnings warnings;
    return warnings;
}

void MemoryWarnings::resetForTesting()
{
    MemoryWarnings& w = shared();
    w.stopMonitoring();
    w.handler_ = nullptr;
    w.count_ = 0;
    w.quietUntil_ = -1;
}

bool MemoryWarnings::trigger()
{
    // Counted before the handler is looked for, so a warning that nobody takes still shows in
    // triggerCount().
    ++count_;
    if (!handler_)
        return false;
    auto handler = handler_; // the handler may replace itself
    handler();
    return true;
}

// "some avg10=12.50 avg60=3.00" gives 12.5; a figure that is not a number gives -1, which check()
// ignores.
double MemoryWarnings::someAverage10(const QByteArray& text)
{
    for (const QByteArray& line : text.split('\n')) {
        if (!line.startsWith("some "))
            continue;
        for (const QByteArray& field : line.split(' ')) {
            if (!field.startsWith("avg10="))
                continue;
            bool ok = false;
            const double value = field.mid(6).toDouble(&ok);
            return ok ? value : -1;
        }
    }
    return -1;
}

void MemoryWarnings::startMonitoring(
    const QString& pressureFile, double checkInterval, double threshold, double quietPeriod)
{
    // Ends an earlier timer first, so that two never run together.
    stopMonitoring();
    file_ = pressureFile;
    threshold_ = threshold;
    quietPeriod_ = quietPeriod;
    quietUntil_ = -1;
    timer_ = RunLoop::main().scheduleTimer(checkInterval, true, [] { shared().check(); });
}

void MemoryWarnings::stopMonitoring()
{
    if (timer_)
        timer_->invalidate();
    timer_.reset();
}

void MemoryWarnings::check()
{
    const double now = Clock::current()->mediaTime();
    if (now < quietUntil_)
        return;
    QByteArray text;
    if (!readFile(file_, &text))
        return;
    const double stalled = someAverage10(text);
    if (stalled < 0 || stalled < threshold_)
        return;
    // With now at 100 and a period of 60, checks return early until 160.
    quietUntil_ = now + quietPeriod_;
    trigger();
}

} // namespace platform
