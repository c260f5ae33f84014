#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// What the command line asks of the process: the form and scale of the screen, whether to run in a
// window or headless (drawing the first screen to a PNG file and leaving), and the informational
// options. Unknown or malformed options are errors, never guesses.
struct TSCommandLine {
    enum class Action { Run, Help, Version, Error };
    enum class Form { Default, Tablet, Phone };

    Action action = Action::Run;
    Form form = Form::Default;
    int scale = 0; // 0: the device's own
    bool headless = false;
    QString outputPath; // the PNG of a headless run
    QStringList urls; // own-scheme URLs handed over by the desktop, opened after launch
    // The service to talk to for this run (--service URL), as scheme and host[:port]; empty: the
    // stored one. Plain http is accepted for a loopback address only (a service on this machine).
    QString serviceScheme;
    QString serviceHost;
    QString error;

    // `arguments` without the program name.
    static TSCommandLine parse(const QStringList& arguments);
    static QString helpText();
    // The headless picture when no --output is given.
    // The origin of the chosen service ("http://127.0.0.1:8080"), or empty.
    QString serviceOrigin() const;
    static QString defaultOutputPath() { return QStringLiteral("tessary-first-screen.png"); }
};
