#pragma once

#include <QtCore/QByteArrayList>
#include <QtCore/QStringList>

namespace platform {

// The process's set-up of Qt WebEngine, the engine behind every WebView.
class WebEngine {
public:
    // What the engine needs before the Qt application object exists: shared graphics contexts;
    // where the sandbox cannot run (as root) or there is no display (the offscreen platform), the
    // command-line flags that let Chromium start; and the program's own URL schemes, whose
    // navigations the engine would otherwise hand to the desktop without asking the page's policy
    // (they reach the policy and, when it lets one through, fail to load). Call first thing in main.
    static void prepareBeforeApplication(const QStringList& commandSchemes = {});
    // Creates the graphics context the engine's pages share, which prepareBeforeApplication left
    // empty; called before anything starts the engine. Once only; nothing to do where the engine
    // made its own.
    static void prepareGraphics();
    // Installs the engine as WebView's backend factory. Web views made afterwards run on it when the
    // process has a QApplication (the engine's views are widgets); otherwise they stay empty.
    static void install();
    // Whether web views made now would run on the engine.
    static bool canRun();
    // Chromium's extra command-line flags for this process; exposed for tests.
    static QByteArrayList chromiumFlags(bool runningAsRoot, bool offscreen);
    // The schemes registered by prepareBeforeApplication.
    static QStringList commandSchemes();
};

} // namespace platform
