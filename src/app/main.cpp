// The process entry of the reader.
#include "ServiceLayers.h"

#include "platform/web/WebEngine.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

#include <cstdio>
#include <cstring>

namespace {

void printHelp()
{
    std::printf("Usage: tessary [--version] [--help]\n"
                "\n"
                "  --version   print the version and exit\n"
                "  --help      print this help and exit\n");
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Tessary %s\n", TESSARY_VERSION);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            printHelp();
            return 0;
        }
        std::fprintf(stderr, "tessary: unknown option '%s'\n", argv[i]);
        printHelp();
        return 2;
    }
    // The web engine's settings and the program's own scheme must be in place before the
    // application object exists.
    platform::WebEngine::prepareBeforeApplication({ QStringLiteral("tessary") });
    QCoreApplication application(argc, argv);
    installServiceLayers();
    // The application shell does not exist yet: without options, say what the build can do.
    std::printf("Tessary %s: the application shell is not built yet; try --help.\n", TESSARY_VERSION);
    return 0;
}
