#include "platform/base/QuitSignals.h"

#include "platform/base/Logger.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace platform {

namespace {

// The pipe from the handler to the main loop: a signal handler may only write to it.
int signalPipe[2] = { -1, -1 };

void noteSignal(int signal)
{
    const int saved = errno;
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

} // namespace

void QuitSignals::install(std::function<void()> quit)
{
    if (signalPipe[0] >= 0 || !QCoreApplication::instance())
        return;
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        TS_LOG_ERROR(QStringLiteral("No pipe for the quit signals: %1")
                         .arg(QString::fromLocal8Bit(std::strerror(errno))));
        return;
    }
    // Owned by the application: it reads the pipe on the main loop for as long as there is one.
    auto* notifier = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read).release();
    notifier->setParent(QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [quit = std::move(quit)] {
        char byte = 0;
        bool signalled = false;
        while (::read(signalPipe[0], &byte, 1) == 1)
            signalled = true;
        if (!signalled)
            return;
        TS_LOG_INFO(QStringLiteral("Quitting on signal %1").arg(static_cast<int>(byte)));
        if (quit)
            quit();
    });
    struct sigaction action { };
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    // Caught once: the next one is not, so a quit that does not end can still be ended.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int signal : { SIGTERM, SIGINT })
        sigaction(signal, &action, nullptr);
}

} // namespace platform
