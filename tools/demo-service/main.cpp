// tessary-demo-service: serves the demo content on a loopback port for the reader to use.

#include "DemoService.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QDir>
#include <QtGui/QGuiApplication>

#include <csignal>
#include <cstdio>

namespace {

// Not owned: points at main's local service while it waits, and is null otherwise. A signal
// handler receives just the signal number, so it needs this to reach the service.
DemoService* running = nullptr;

void stopOnSignal(int)
{
    // The handlers stay installed after the wait ends, so a late signal can arrive when this is
    // already null; it is then ignored.
    if (running)
        running->requestStop();
}

} // namespace

// Exits with 0 after a requested stop, 1 if the service cannot start and 2 for a bad port.
int main(int argc, char** argv)
{
    // Pictures are drawn without a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Serves the demo content to the reader on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption port({ QStringLiteral("p"), QStringLiteral("port") },
        QStringLiteral("The port to listen on (0: any free port)."), QStringLiteral("port"),
        QStringLiteral("0"));
    const QCommandLineOption content(QStringLiteral("content"), QStringLiteral("The content folder."),
        QStringLiteral("folder"), QStringLiteral(TESSARY_DEMO_CONTENT_DIR));
    // The option wins over TESSARY_RESOURCES, which wins over the path relative to the content
    // folder.
    const QCommandLineOption resources(QStringLiteral("resources"),
        QStringLiteral("The reader's resources folder, for the configuration files."),
        QStringLiteral("folder"),
        qEnvironmentVariable(
            "TESSARY_RESOURCES", QStringLiteral(TESSARY_DEMO_CONTENT_DIR "/../../../resources")));
    const QCommandLineOption usage(QStringLiteral("usage-log"),
        QStringLiteral("Append usage uploads to this file."), QStringLiteral("file"));
    const QCommandLineOption photos(QStringLiteral("photos"),
        QStringLiteral("A folder of photographs (may be given more than once)."), QStringLiteral("folder"));
    const QCommandLineOption quiet(QStringLiteral("quiet"), QStringLiteral("Do not log each request."));
    parser.addOptions({ port, content, resources, usage, photos, quiet });
    // Handles --help and unknown options by ending the process itself.
    parser.process(app);

    // toInt gives 0 on failure, which is also a valid choice here, so the flag must be checked:
    // "abc" fails by the flag, 70000 by the range.
    bool portOK = false;
    const int portNumber = parser.value(port).toInt(&portOK);
    if (!portOK || portNumber < 0 || portNumber > 65535) {
        std::fprintf(stderr, "tessary-demo-service: the port must be a number from 0 to 65535\n");
        return 2;
    }
    DemoServiceOptions options;
    options.port = portNumber;
    options.contentFolder = parser.value(content);
    // Folds the ".." steps of the default: /x/a/b/c/../../../resources becomes /x/resources.
    options.resourcesFolder = QDir::cleanPath(parser.value(resources));
    options.usageLogPath = parser.value(usage);
    // Folders given on the command line replace the defaults rather than add to them.
    options.photoFolders = parser.isSet(photos) ? parser.values(photos) : DemoService::defaultPhotoFolders();
    options.logRequests = !parser.isSet(quiet);

    DemoService service(options);
    QString error;
    if (!service.start(&error)) {
        std::fprintf(stderr, "tessary-demo-service: %s\n", qPrintable(error));
        return 1;
    }
    std::fprintf(stderr, "tessary-demo-service: %lld sections, %lld photographs\n",
        static_cast<long long>(service.context().content->sections().size()),
        static_cast<long long>(service.context().images->photoCount()));
    // Printed only once the start has succeeded, and flushed because piped output is buffered: a
    // launching program would otherwise not see the line while the service runs.
    std::printf("%s\n", qPrintable(service.baseURL()));
    std::fflush(stdout);
    // Set before the handlers are installed, so the first signal they catch finds the service.
    running = &service;
    std::signal(SIGINT, stopOnSignal);
    std::signal(SIGTERM, stopOnSignal);
    service.wait();
    // Cleared before the return destroys the service.
    running = nullptr;
    return 0;
}
