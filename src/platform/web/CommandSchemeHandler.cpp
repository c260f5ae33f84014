/*
 * Fails each request made under the program's own URL schemes, and hooks that handler into the
 * default profile.
 */
#include "platform/web/CommandSchemeHandler.h"

#include "platform/web/WebEngine.h"

#include <QtCore/QCoreApplication>
#include <QtWebEngineCore/QWebEngineProfile>
#include <QtWebEngineCore/QWebEngineUrlRequestJob>

namespace platform {

void CommandSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job)
{
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
}

void CommandSchemeHandler::installOnDefaultProfile()
{
    static bool installed = false;
    if (installed)
        return;
    // Later calls do nothing, so schemes must be registered before the first one. The application
    // object owns the handler.
    installed = true;
    auto* handler = new CommandSchemeHandler(QCoreApplication::instance());
    for (const QString& scheme : WebEngine::commandSchemes())
        QWebEngineProfile::defaultProfile()->installUrlSchemeHandler(scheme.toLatin1(), handler);
}

} // namespace platform
