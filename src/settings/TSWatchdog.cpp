/*
 * Turns long awake stretches of the main run loop into TSWatchdogHang records. A wake stamps the
 * time and arms the sampler thread, whose SIGUSR1 makes the handler add stacks to a static store.
 * The next sleep disarms the sampler, compares the elapsed time with the threshold, copies the
 * samples into a hang if it was exceeded, and empties the store. One state object ties this
 * together, and its hangs list doubles as the running flag. That state has no lock, so starting,
 * wakes, sleeps and reads of the list belong on the main thread.
 */
#include "settings/TSWatchdog.h"

#include "settings/TSWatchdogThreadManager.h"

#include "foundation/ApplicationUtility.h"
#include "foundation/TSPreferences.h"
#include "platform/base/Clock.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UserDefaults.h"

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QMetaObject>
#include <QtCore/QThread>

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <pthread.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// The samples the handler writes: made before the handler is installed, never allocated in it.
struct TSWatchdogSampleStore {
    void* frames[kTSWatchdogMaximumSamples][kTSWatchdogMaximumFrames];
    // How many entries of the matching row in frames are valid; the rest of the row may be left
    // over from an earlier sample.
    int counts[kTSWatchdogMaximumSamples];
    // Both the next free slot and the number of finished samples. A sig_atomic_t is written whole
    // even in a signal handler, and volatile makes the interrupted code read it afresh.
    volatile sig_atomic_t filled = 0;
};
TSWatchdogSampleStore watchdogSamples;

class TSWatchdogWakeFilter;

struct TSWatchdogState {
    // Null when the sampler option is off, so wakes and sleeps test it before use.
    std::unique_ptr<TSWatchdogThreadManager> thread;
    std::unique_ptr<TSWatchdogWakeFilter> wakeFilter;
    pthread_t mainThread {};
    double threshold = kTSWatchdogDefaultInterval;
    // Infinite until the first wake, so that a sleep reported before any wake is never a hang.
    double wakeTime = std::numeric_limits<double>::infinity();
    // Has a value from the start on, even with no hang recorded; nullopt means the watchdog is not
    // running.
    std::optional<std::vector<std::shared_ptr<TSWatchdogHang>>> hangs;
    QMetaObject::Connection awake;
    QMetaObject::Connection aboutToBlock;
    TSWatchdogTestingOptions options;
};

TSWatchdogState& watchdogState()
{
    // Built on first use. The signal handler keeps away from it, because entering a function with
    // a static local may take a lock.
    static TSWatchdogState state;
    return state;
}

double watchdogNow()
{
    return platform::Clock::current()->mediaTime();
}

// The main loop woke when the dispatcher says so or when the first event after its last sleep is
// delivered, whichever comes first: the glib dispatcher reports "awake" only once it has handled
// what woke it, just before it sleeps again.
class TSWatchdogWakeFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Installed on the application object, this sees events before their receivers do. The
        // base filter returns false, so the event still goes on to its receiver.
        noteWake();
        return QObject::eventFilter(watched, event);
    }
    void noteWake()
    {
        // Only the first report after a sleep counts. If an event arrives at 0 ms and "awake"
        // follows at 40 ms, the wake time stays at 0; stamping it again would hide those 40 ms.
        if (!asleep_)
            return;
        asleep_ = false;
        TSWatchdogRunLoopDidWake();
    }
    void noteSleep()
    {
        asleep_ = true;
        TSWatchdogRunLoopWillSleep();
    }

private:
    // Starts as asleep, so the first event after installation counts as a wake although no sleep
    // was seen.
    bool asleep_ = true;
};

void watchdogInstallRunLoopObserver(TSWatchdogState& state)
{
    auto* application = QCoreApplication::instance();
    auto* dispatcher
        = QAbstractEventDispatcher::instance(application ? application->thread() : QThread::currentThread());
    if (!dispatcher || !application) {
        TS_LOG_WARNING(QStringLiteral("Watchdog found no run loop to observe."));
        return;
    }
    state.wakeFilter = std::make_unique<TSWatchdogWakeFilter>();
    auto* filter = state.wakeFilter.get();
    application->installEventFilter(filter);
    // Direct connections run inside the dispatcher's emit. A queued call would arrive as a later
    // event, after the moment it is meant to time.
    state.awake = QObject::connect(
        dispatcher, &QAbstractEventDispatcher::awake, filter, [filter] { filter->noteWake(); },
        Qt::DirectConnection);
    state.aboutToBlock = QObject::connect(
        dispatcher, &QAbstractEventDispatcher::aboutToBlock, filter, [filter] { filter->noteSleep(); },
        Qt::DirectConnection);
}

QString watchdogDemangled(const char* name)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    // Names that are not mangled C++, such as plain C functions, give a nonzero status and are
    // returned unchanged.
    if (status != 0 || !demangled)
        return QString::fromUtf8(name);
    QString result = QString::fromUtf8(demangled);
    // Given no buffer, __cxa_demangle() allocates with malloc, so the result must go to free() and
    // not to delete.
    std::free(demangled);
    return result;
}

// The kernel returns from a signal handler through the C library's trampoline, which is the frame
// right above the handler's; its code is the rt_sigreturn call, the same on every Linux.
bool watchdogIsSignalTrampoline(std::uintptr_t address)
{
#if defined(__x86_64__)
    static const unsigned char code[] = { 0x48, 0xc7, 0xc0, 0x0f, 0x00, 0x00, 0x00, 0x0f, 0x05 };
#elif defined(__aarch64__)
    static const unsigned char code[] = { 0x68, 0x11, 0x80, 0xd2, 0x01, 0x00, 0x00, 0xd4 };
#else
    (void)address;
    return false;
#endif
#if defined(__x86_64__) || defined(__aarch64__)
    Dl_info info {};
    // Only code of a loaded image is read.
    if (address == 0 || dladdr(reinterpret_cast<void*>(address), &info) == 0)
        return false;
    // The handler returns to the first byte of the trampoline, so the captured address is where
    // its code begins and can be compared without an offset.
    return std::memcmp(reinterpret_cast<const void*>(address), code, sizeof code) == 0;
#endif
}

} // namespace

void TSWatchdogSignalHandler(int)
{
    // Only preallocated storage and two integers: nothing here may allocate or lock.
    const int slot = watchdogSamples.filled;
    // Once the slots are full, later samples are dropped and the earliest are kept. With the
    // default threshold of 0.03 s, 10 slots cover about the first 0.3 s of a hang.
    if (slot >= kTSWatchdogMaximumSamples)
        return;
    watchdogSamples.counts[slot] = backtrace(watchdogSamples.frames[slot], kTSWatchdogMaximumFrames);
    // Raised last, so that the number covers only slots whose frames and count have been written.
    watchdogSamples.filled = slot + 1;
}

void TSWatchdogStartWithInterval(double interval)
{
    auto& state = watchdogState();
    // The calling thread is stored below as the one to sample, so a start from another thread
    // would record the wrong stacks.
    if (!platform::RunLoop::isMainThread()) {
        TS_LOG_ERROR(QStringLiteral("Watchdog must be started from main thread."));
        return;
    }
    if (state.hangs) {
        TS_LOG_ERROR(QStringLiteral("Watchdog is already started."));
        return;
    }
    if (!TSPreferences::sharedInstance()->isInternalTesting()) {
        TS_LOG_ERROR(QStringLiteral("Watchdog requires internal testing mode."));
        return;
    }
    if (!platform::UserDefaults::standard()->boolForKey(QStringLiteral("DebugWatchdogEnabled"))) {
        TS_LOG_ERROR(QStringLiteral("Watchdog can't run while disabled."));
        return;
    }

    // An interval of 0.01 is raised to 0.02, while 0.5 is kept as it is.
    state.threshold = std::max(interval, kTSWatchdogMinimumInterval);
    state.wakeTime = std::numeric_limits<double>::infinity();
    state.mainThread = pthread_self();
    // The first backtrace() loads the unwinder, which allocates: do it here, outside any handler.
    void* prime[4];
    (void)backtrace(prime, 4);
    watchdogSamples.filled = 0;
    struct sigaction action { };
    action.sa_handler = TSWatchdogSignalHandler;
    // No other signals are held back while the handler runs. SIGUSR1 itself is, since SA_NODEFER
    // is not set, so two samples cannot nest and write to the same slot.
    sigemptyset(&action.sa_mask);
    // System calls the sample interrupts go on as if nothing happened.
    action.sa_flags = SA_RESTART;
    // Has to precede the start of the sampler thread: the default action of SIGUSR1 ends the
    // process.
    sigaction(SIGUSR1, &action, nullptr);

    // From here on the watchdog counts as running. Wakes and sleeps are ignored without this list,
    // so it is made before the observer is installed.
    state.hangs.emplace();
    if (state.options.runsSampler) {
        state.thread = std::make_unique<TSWatchdogThreadManager>(state.mainThread, SIGUSR1, state.threshold);
        state.thread->start(bundleIdentifier() + QStringLiteral(".watchdog"));
    }
    if (state.options.installsRunLoopObserver)
        watchdogInstallRunLoopObserver(state);
    TS_LOG_WARNING(QStringLiteral("Watchdog started."));
}

void TSWatchdogStart()
{
    TSWatchdogStartWithInterval(kTSWatchdogDefaultInterval);
}

bool TSWatchdogIsRunning()
{
    return watchdogState().hangs.has_value();
}

double TSWatchdogThreshold()
{
    return watchdogState().threshold;
}

std::optional<std::vector<std::shared_ptr<TSWatchdogHang>>> TSWatchdogHangs()
{
    // Returns a copy of the list that shares the hang objects, so a caller can go through it while
    // new hangs are being recorded.
    return watchdogState().hangs;
}

void TSWatchdogRunLoopDidWake()
{
    auto& state = watchdogState();
    if (!state.hangs)
        return;
    state.wakeTime = watchdogNow();
    if (state.thread)
        state.thread->runLoopDidStart();
}

void TSWatchdogRunLoopWillSleep()
{
    auto& state = watchdogState();
    if (!state.hangs)
        return;
    // Read before any other work, so that recording a hang does not lengthen the measured stretch.
    const double now = watchdogNow();
    if (state.thread)
        state.thread->runLoopDidFinish();
    // Before the first wake this is a finite time minus infinity, which is minus infinity and
    // never exceeds the threshold.
    const double duration = now - state.wakeTime;
    const int filled = watchdogSamples.filled;
    // A stretch exactly as long as the threshold is not a hang. Waking at 12.25 and sleeping at
    // 12.5 gives 0.25 s, logged as 250 ms.
    if (duration > state.threshold) {
        TS_LOG_INFO(platform::format("Watchdog detected %dms hang (%d stack trace%@)",
            static_cast<std::int32_t>(duration * 1000), filled,
            filled == 1 ? QStringLiteral("") : QStringLiteral("s")));
        std::vector<TSWatchdogHang::Backtrace> backtraces;
        for (int slot = 0; slot < filled; ++slot) {
            TSWatchdogHang::Backtrace frames;
            for (int i = 0; i < watchdogSamples.counts[slot]; ++i)
                frames.push_back(reinterpret_cast<std::uintptr_t>(watchdogSamples.frames[slot][i]));
            backtraces.push_back(std::move(frames));
        }
        auto hang = std::make_shared<TSWatchdogHang>(state.wakeTime, duration, std::move(backtraces));
        auto& hangs = *state.hangs;
        // The newest goes in front, so the resize below drops the oldest: the 31st hang pushes out
        // the first.
        hangs.insert(hangs.begin(), hang);
        if (hangs.size() > kTSWatchdogMaximumHangs)
            hangs.resize(kTSWatchdogMaximumHangs);
        // Posted once the hang is in the list, so an observer that calls TSWatchdogHangs() already
        // finds it there.
        platform::NotificationCenter::defaultCenter().post(TSWatchdogDidObserveHangNotification, hang);
    }
    // Done after short stretches too; otherwise their samples would appear in the next hang and
    // take up its slots.
    watchdogSamples.filled = 0;
}

QString TSWatchdogSymbolForAddress(std::uintptr_t address, QString* imagePath)
{
    Dl_info info {};
    QString symbol;
    if (dladdr(reinterpret_cast<void*>(address), &info) != 0) {
        // The caller may pass null for imagePath, and its string is left untouched when no image
        // holds the address.
        if (imagePath && info.dli_fname && info.dli_fbase != reinterpret_cast<void*>(~std::uintptr_t(0)))
            *imagePath = QString::fromUtf8(info.dli_fname);
        if (info.dli_sname && info.dli_saddr != reinterpret_cast<void*>(~std::uintptr_t(0)))
            symbol = watchdogDemangled(info.dli_sname);
    }
    return symbol;
}

QString TSWatchdogBacktraceDescription(const TSWatchdogHang::Backtrace& backtrace)
{
    QStringList lines;
    std::int32_t number = 0;
    for (const std::uintptr_t address : backtrace) {
        // An address of all ones is treated as a boundary like the trampoline below: the lines so
        // far are dropped and numbering restarts.
        if (address == ~std::uintptr_t(0)) {
            lines.clear();
            number = 0;
            continue;
        }
        QString imagePath;
        const QString symbol = TSWatchdogSymbolForAddress(address, &imagePath);
        // The handler's frame and the signal trampoline come first: the text starts at the code the
        // signal interrupted.
        if (watchdogIsSignalTrampoline(address) || symbol == QLatin1String("_sigtramp")) {
            // For the frames handler, trampoline, f, main, the handler's line is thrown away here
            // and the text becomes 0 for f and 1 for main.
            lines.clear();
            number = 0;
            continue;
        }
        const QString image
            = imagePath.isEmpty() ? QStringLiteral("<Unknown>") : QFileInfo(imagePath).fileName();
        QString name = symbol;
        if (name.isEmpty()) {
            // The program's own functions are not in the dynamic symbol table; the offset into the
            // image is what a tester hands to the symbolizer.
            Dl_info info {};
            // A frame with neither symbol nor image is left out before the number is raised, so
            // the printed numbers have no gaps.
            if (imagePath.isEmpty() || dladdr(reinterpret_cast<void*>(address), &info) == 0)
                continue;
            // An address of 0x401a2c in an image loaded at 0x400000 gives the offset 0x1a2c, which
            // stays the same wherever the image is loaded.
            name = QStringLiteral("%1 + 0x%2")
                       .arg(image)
                       .arg(address - reinterpret_cast<std::uintptr_t>(info.dli_fbase), 0, 16);
        }
        lines << QString::asprintf("%-4d %-24s 0x%08llx ", number, image.toUtf8().constData(),
                     static_cast<unsigned long long>(address))
                + name;
        ++number;
    }
    return lines.join(QLatin1Char('\n'));
}

void TSWatchdogSetTestingOptions(TSWatchdogTestingOptions options)
{
    // Takes effect at the next start, which is where the options are read, so set them beforehand.
    watchdogState().options = options;
}

void TSWatchdogResetForTesting()
{
    auto& state = watchdogState();
    QObject::disconnect(state.awake);
    QObject::disconnect(state.aboutToBlock);
    // Destroying a QObject also takes it off the application's list of event filters, so no
    // separate removal is needed.
    state.wakeFilter.reset();
    // The manager's destructor joins its thread, so no signal is sent after this. It must come
    // before the default action is restored below, or a late SIGUSR1 would end the process.
    state.thread.reset();
    // The handler is in place only if the watchdog was started; otherwise the signal's setting is
    // left alone.
    if (state.hangs)
        signal(SIGUSR1, SIG_DFL);
    state.hangs.reset();
    state.wakeTime = std::numeric_limits<double>::infinity();
    state.threshold = kTSWatchdogDefaultInterval;
    state.options = {};
    watchdogSamples.filled = 0;
}
