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

namespace {

QString leaf(const platform::Value& value)
{
    if (value.isDate())
        return QStringLiteral("date %1 s since 2001")
            .arg(value.toDate().timeIntervalSinceReferenceDate(), 0, 'f', 9);
    if (value.type() == platform::Value::Type::Double)
        return QStringLiteral("double %1").arg(value.toDouble(), 0, 'g', 17);
    return describe(value).left(200);
}

QString differenceAt(const platform::Value& a, const platform::Value& b, const QString& path)
{
    if (a.type() == b.type() && a.isArray() && a.size() == b.size()) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!(a.at(i) == b.at(i)))
                return differenceAt(a.at(i), b.at(i), path + QStringLiteral("[%1]").arg(i));
    } else if (a.type() == b.type() && a.isDictionary() && a.size() == b.size()) {
        const auto& first = a.entries();
        const auto& second = b.entries();
        for (std::size_t i = 0; i < first.size(); ++i) {
            if (first[i].first != second[i].first)
                return path + QStringLiteral(": key %1 against %2").arg(first[i].first, second[i].first);
            if (!(first[i].second == second[i].second))
                return differenceAt(
                    first[i].second, second[i].second, path + QLatin1Char('.') + first[i].first);
        }
    }
    return path + QStringLiteral(": ") + leaf(a) + QStringLiteral(" against ") + leaf(b);
}

} // namespace

QString difference(const platform::Value& a, const platform::Value& b)
{
    return differenceAt(a, b, QStringLiteral("(top)"));
}

} // namespace fuzzsupport
