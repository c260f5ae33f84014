#include "FuzzSupport.h"

#include "platform/base/Logger.h"
#include "platform/base/RunLoop.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QMutex>
#include <QtCore/QSet>
#include <QtGui/QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace fuzzsupport {

namespace {

// The place of each assertion seen so far, so that each is told once, however often the fuzzer
// reaches it.
void reportAssertion(const platform::AssertionFailure& failure)
{
    static QMutex mutex;
    static QSet<QString> seen;
    const QString place = failure.file + QLatin1Char(':') + QString::number(failure.line);
    {
        QMutexLocker lock(&mutex);
        if (seen.contains(place))
            return;
        seen.insert(place);
    }
    std::fprintf(stderr, "fuzz: assertion at %s (%s): %s\n", qPrintable(place), qPrintable(failure.function),
        qPrintable(failure.message.left(300)));
    if (qEnvironmentVariableIntValue("TESSARY_FUZZ_ASSERTIONS_ABORT") == 1)
        std::abort();
}

} // namespace

void startApplication(int* argc, char*** argv)
{
    // The application lives until the process ends and is never destroyed: libFuzzer ends the
    // process from wherever it stops, and an application taken down then would outlive the statics
    // it uses. The home goes at exit (a crash leaves it, beside its input).
    static QGuiApplication* application = nullptr;
    static std::string home;
    if (application)
        return;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::filesystem::path temporary = std::filesystem::temp_directory_path() / "tessary-fuzz-XXXXXX";
    home = temporary.string();
    if (!::mkdtemp(home.data())) {
        std::perror("fuzz: no home");
        std::abort();
    }
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(home, ignored);
    });
    ::setenv("TESSARY_HOME", home.c_str(), 1);
    // The shipped resources of the tree this target was built from, unless the run names others.
    ::setenv("TESSARY_RESOURCES", TESSARY_FUZZ_RESOURCES_DIR, 0);
    application = std::make_unique<QGuiApplication>(*argc, *argv).release();
    platform::RunLoop::main();
    platform::Logger::setLevel(0);
    platform::Logger::setConsoleEnabled(false);
    platform::Logger::setAssertionHook(reportAssertion);
}

QByteArray bytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
}

bool runUntil(const std::function<bool()>& done, double boundSeconds)
{
    return platform::RunLoop::main().runUntil(done, boundSeconds);
}

void drainMainThread()
{
    for (int turn = 0; turn < 4; ++turn)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void fail(const char* property, const QString& detail)
{
    std::fprintf(stderr, "fuzz: property broken: %s\n%s\n", property, qPrintable(detail.left(2000)));
    std::fflush(stderr);
    std::abort();
}

QString describe(const platform::Value& value)
{
    return value.debugDescription().left(600);
}

} // namespace fuzzsupport
