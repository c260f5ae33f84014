// The process entry of the reader.
#include "app/ServiceLayers.h"
#include "app/TSAppDelegate.h"
#include "app/TSCommandLine.h"
#include "app/TSFormParts.h"
#include "app/TSServiceAddresses.h"

#include "foundation/SharedOperationQueues.h"
#include "foundation/TSPreferences.h"
#include "model/TSSectionManaging.h"
#include "net/TSConfigUpdater.h"
#include "net/TSHTTPRequest.h"
#include "net/TSHTTPRequestQueue.h"
#include "net/TSItemSource.h"
#include "notifications/TSHintPresentationController.h"
#include "pad/parts/TSPadParts.h"
#include "phone/parts/TSNanoParts.h"
#include "platform/base/Allocator.h"
#include "platform/base/Clock.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/OperationQueue.h"
#include "platform/base/QuitSignals.h"
#include "platform/base/RunLoop.h"
#include "platform/base/URL.h"
#include "platform/base/URLConnection.h"
#include "platform/device/URLOpener.h"
#include "platform/host/HostWindow.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/web/WebEngine.h"
#include "user/TSUser.h"
#include "user/TSUserSyncManager.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <memory>

namespace {

void chooseDevice(const TSCommandLine& line)
{
    // The device facts are read from the environment when first asked for, which is after this.
    if (line.form != TSCommandLine::Form::Default)
        qputenv("TESSARY_IDIOM", line.form == TSCommandLine::Form::Phone ? "phone" : "pad");
    if (line.scale != 0)
        qputenv("TESSARY_SCALE", QByteArray::number(line.scale));
    if (line.headless && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// A service named on the command line is used for this run only and is trusted like the stored one
// (its configuration files and the signed-in user's requests); nothing of it is stored.
void chooseService(const TSCommandLine& line)
{
    if (line.serviceHost.isEmpty())
        return;
    TSPreferences::setServiceForThisRun(line.serviceScheme, line.serviceHost);
    TSConfigUpdater::setTrustedTestOriginForTesting(line.serviceOrigin());
    TSServiceAddresses::setServiceOrigin(line.serviceOrigin());
    std::fprintf(stderr, "tessary: using the service at %s\n", qPrintable(line.serviceOrigin()));
}

// The form the device asks for: its parts above the shell and the way to make its root.
std::shared_ptr<const TSFormParts> deviceFormParts()
{
    if (platform::DeviceInfo::current()->isPhone()) {
        platform::DeviceInfo::current()->setScreenSize(QSizeF(375, 667));
        return std::make_shared<TSNanoParts>();
    }
    return std::make_shared<TSPadParts>();
}

std::shared_ptr<TSAppDelegate> launch(const TSCommandLine& line)
{
    chooseService(line);
    TSAppDelegate::prepareProcessState();
    installServiceLayers();
    const auto parts = deviceFormParts();
    installFormParts(*parts);
    installSharedURLCache();
    auto services = TSAppDelegate::Services::standard();
    // Other schemes go where the device's stand-in sends them (the desktop's handlers).
    services.openExternalURL
        = [](const platform::URL& url) { return platform::URLOpener::shared()->openURL(url); };
    auto delegate = TSAppDelegate::create(std::move(services), formRootFactory(parts));
    TSAppDelegate::setShared(delegate);
    delegate->didFinishLaunching();
    platform::Application::shared().finishLaunching();
    for (const QString& text : line.urls)
        delegate->openURL(platform::URL(text), TSAppDelegate::URLOrigin::Outside);
    return delegate;
}

// The screens go while the main loop is still there: a view that leaves its window schedules work on
// the loop, and windows kept among the statics would go only after it.
void closeWindows()
{
    // A hint's balloon lies over a window, and its presenter is kept among the statics: it leaves
    // with the windows, not after the application it would tell.
    TSHintPresentationController::sharedPresentationController()->cancelPresentedHints();
    auto& application = platform::Application::shared();
    for (const auto& window : application.windows())
        application.removeWindow(window.get());
}

// Requests still on the way end now, while the network layer and the main loop still exist; those
// that qualify go to the retry queue for the next run.
void endRequests()
{
    TSHTTPRequestQueue::sharedQueue()->shutDown();
    // The sync manager made at launch cancels its delayed sends as it goes: it must go while they
    // still exist, not among the statics at exit.
    TSUserSyncManager::releaseSyncManager();
    // What the last moments asked to be written (the loaded stories, the user's files) is on the disk
    // before the program goes. A page turn cut short by the quit may still hold the queues back;
    // nothing is drawn any more, so they run.
    diskOperationQueue()->setSuspended(false);
    cpuOperationQueue()->setSuspended(false);
    diskOperationQueue()->waitUntilAllOperationsAreFinished();
    // The network goes while the application does not: what it leaves to be deleted later is
    // deleted now, when everything it may reach (the web engine's views among them) still exists.
    platform::URLConnection::closeMainThreadConnections();
}

} // namespace

int main(int argc, char** argv)
{
    TSAppDelegate::setProcessStartTime(platform::Clock::current()->mediaTime());
    platform::configureAllocator();
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const TSCommandLine line = TSCommandLine::parse(arguments);
    switch (line.action) {
    case TSCommandLine::Action::Help:
        std::fputs(qPrintable(TSCommandLine::helpText()), stdout);
        return 0;
    case TSCommandLine::Action::Version:
        std::printf("Tessary %s\n", TESSARY_VERSION);
        return 0;
    case TSCommandLine::Action::Error:
        std::fprintf(
            stderr, "tessary: %s\n\n%s", qPrintable(line.error), qPrintable(TSCommandLine::helpText()));
        return 2;
    case TSCommandLine::Action::Run:
        break;
    }
    chooseDevice(line);
    QCoreApplication::setApplicationName(QStringLiteral("tessary"));
    // The web engine's settings and the program's own scheme must be in place before the
    // application object exists.
    platform::WebEngine::prepareBeforeApplication({ QStringLiteral("tessary"), QStringLiteral("leafbook") });

    if (line.headless) {
        QGuiApplication application(argc, argv);
        platform::QuitSignals::install([] { QCoreApplication::quit(); });
        auto delegate = launch(line);
        int status = 0;
        // Drawn once the main loop has turned, after what launch queued for it.
        platform::RunLoop::main().post([&status, &line] {
            if (!platform::ScreenRenderer::writePNG(line.outputPath)) {
                std::fprintf(stderr, "tessary: cannot write %s\n", qPrintable(line.outputPath));
                status = 1;
            }
            platform::Application::shared().terminate();
            QCoreApplication::exit(status);
        });
        application.exec();
        closeWindows();
        endRequests();
        TSAppDelegate::setShared(nullptr);
        platform::Transaction::discardPending();
        return status;
    }

    QApplication application(argc, argv);
    // A desktop's log-out (SIGTERM) or Ctrl-C (SIGINT) is a quit: what a quit saves is saved.
    platform::QuitSignals::install([] { QCoreApplication::quit(); });
    auto delegate = launch(line);
    platform::HostWindow host;
    host.setWindowTitle(QStringLiteral("Tessary"));
    // At the size and orientation of the last run; the first in landscape, fitted to the desktop.
    host.showAtKeptSize();
    QObject::connect(
        &application, &QCoreApplication::aboutToQuit, [] { platform::Application::shared().terminate(); });
    const int status = application.exec();
    closeWindows();
    endRequests();
    TSAppDelegate::setShared(nullptr);
    // An animation cut short by the quit may hold a screen, and the root above it, through its
    // completion: they go now, while the application exists, not among the statics at exit.
    platform::Transaction::discardPending();
    return status;
}
