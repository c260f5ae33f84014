#include "platform/web/WebEngine.h"

#include "platform/base/Logger.h"
#include "platform/ui/WebView.h"
#include "platform/web/CommandSchemeHandler.h"
#include "platform/web/WebEngineBackend.h"
#include "platform/web/WebEngineCookieJar.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QLibraryInfo>
#include <QtGui/QGuiApplication>
#include <QtWebEngineCore/QWebEngineUrlScheme>
#include <QtWidgets/QApplication>

#include <unistd.h>

namespace platform {

namespace {

constexpr const char* kFlagsVariable = "QTWEBENGINE_CHROMIUM_FLAGS";

bool isOffscreen()
{
    if (qApp && QGuiApplication::platformName() == QStringLiteral("offscreen"))
        return true;
    return qgetenv("QT_QPA_PLATFORM") == "offscreen";
}

// Adds our flags to those already in the environment, each once; a developer's own flags stay.
void addChromiumFlags()
{
    QByteArray flags = qgetenv(kFlagsVariable);
    const QList<QByteArray> present = flags.split(' ');
    bool changed = false;
    for (const QByteArray& flag : WebEngine::chromiumFlags(::geteuid() == 0, isOffscreen())) {
        if (present.contains(flag))
            continue;
        if (!flags.isEmpty())
            flags += ' ';
        flags += flag;
        changed = true;
    }
    if (changed)
        qputenv(kFlagsVariable, flags);
}

QStringList& registeredSchemes()
{
    static QStringList schemes;
    return schemes;
}

} // namespace

QByteArrayList WebEngine::chromiumFlags(bool runningAsRoot, bool offscreen)
{
    QByteArrayList flags;
    // Chromium refuses to start its sandbox as root; only then does it run without one.
    if (runningAsRoot)
        flags << "--no-sandbox";
    // Without a display there is no GPU to composite with; pages render in software.
    if (offscreen)
        flags << "--disable-gpu";
    return flags;
}

void WebEngine::prepareBeforeApplication(const QStringList& commandSchemes)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    addChromiumFlags();
    for (const QString& name : commandSchemes) {
        if (registeredSchemes().contains(name))
            continue;
        QWebEngineUrlScheme scheme(name.toLatin1());
        // Path syntax keeps the command words as written; a host would be lower-cased.
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        QWebEngineUrlScheme::registerScheme(scheme);
        registeredSchemes().append(name);
    }
}

QStringList WebEngine::commandSchemes()
{
    return registeredSchemes();
}

bool WebEngine::canRun()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    // Without its helper process the engine would end this one at the first page.
    const QByteArray configured = qgetenv("QTWEBENGINEPROCESS_PATH");
    const QString helper = !configured.isEmpty()
        ? QString::fromLocal8Bit(configured)
        : QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + QStringLiteral("/QtWebEngineProcess");
    return QFileInfo(helper).isExecutable();
}

void WebEngine::install()
{
    WebViewCookieJar::setShared(std::make_shared<WebEngineCookieJar>());
    WebView::setBackendFactory([](WebViewBackendClient& client) -> std::unique_ptr<WebViewBackend> {
        if (!canRun()) {
            static bool told = false;
            if (!told)
                TS_LOG_WARNING(
                    "Web views stay empty: no widget application, or the engine is not installed.");
            told = true;
            return nullptr;
        }
        // The flags are read when the engine starts, with the first page: the application may
        // have been made without prepareBeforeApplication.
        addChromiumFlags();
        CommandSchemeHandler::installOnDefaultProfile();
        return std::make_unique<WebEngineBackend>(client);
    });
}

} // namespace platform
