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
#include <QtGui/QOpenGLContext>
#include <QtGui/QSurfaceFormat>
#include <QtWebEngineCore/QWebEngineUrlScheme>
#include <QtWidgets/QApplication>

#include <memory>

#include <unistd.h>

// Qt's application-wide graphics context, the one every shared context is made beside.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
QT_END_NAMESPACE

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

// The engine's pages share their graphics with our windows through the application-wide context,
// and both the engine and the application would create it as the application object is made: that
// loads the GL driver (with software rendering, tens of megabytes that stay resident) on every start,
// though most starts show no page. So the context is put in place empty before the application
// object exists, and both leave it be; it is created when the engine is first used.
std::unique_ptr<QOpenGLContext>& deferredShareContext()
{
    static std::unique_ptr<QOpenGLContext> context;
    return context;
}

void releaseDeferredShareContext()
{
    auto& context = deferredShareContext();
    if (qt_gl_global_share_context() == context.get())
        qt_gl_set_global_share_context(nullptr);
    context.reset();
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
    if (!QCoreApplication::instance() && !qt_gl_global_share_context()) {
        deferredShareContext() = std::make_unique<QOpenGLContext>();
        qt_gl_set_global_share_context(deferredShareContext().get());
        // Gone with the application object, while the platform that made it still exists.
        qAddPostRoutine(releaseDeferredShareContext);
    }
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

void WebEngine::prepareGraphics()
{
    QOpenGLContext* context = deferredShareContext().get();
    static bool tried = false;
    if (!context || tried || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    tried = true;
    context->setScreen(QGuiApplication::primaryScreen());
    context->setFormat(QSurfaceFormat::defaultFormat());
    // Where it cannot be created (no display) the engine draws its pages in software, as it does
    // when the context it would have made itself fails.
    if (!context->create())
        TS_LOG_INFO("No shared graphics context for web pages; they are drawn in software.");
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
        prepareGraphics();
        CommandSchemeHandler::installOnDefaultProfile();
        return std::make_unique<WebEngineBackend>(client);
    });
}

} // namespace platform
