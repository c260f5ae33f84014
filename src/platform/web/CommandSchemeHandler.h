#pragma once

#include <QtWebEngineCore/QWebEngineUrlSchemeHandler>

namespace platform {

// Serves the program's own URL schemes in the engine: nothing. Their navigations are commands that
// the page's policy takes; a request the policy let through, or a resource a page asks for under
// such a scheme, fails.
class CommandSchemeHandler final : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob* job) override;

    // Installs one handler for every scheme WebEngine registered, on the default profile, once.
    static void installOnDefaultProfile();
};

} // namespace platform
