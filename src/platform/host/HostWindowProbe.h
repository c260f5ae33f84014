#pragma once

#include <QtCore/QObject>
#include <QtCore/QRect>
#include <QtCore/QString>

#include <vector>

class QLocalServer;
class QLocalSocket;
class QTimer;

namespace platform {

class HostWindow;
class View;

// What a test that drives the window from outside asks the program about its screen, one line a
// question and one line an answer, over a local socket only the user can open. It exists only when
// the environment names the socket (kPathVariable); the program that runs for a person has none.
//
//   ping                 pong
//   window               X Y W H        (the window on the desktop, in pixels)
//   composing            yes | no       (whether the window composes frames: no while at rest)
//   find TEXT            top X Y W H | covered X Y W H BY | absent
//   findexact TEXT       the same, for a view whose whole text is TEXT (a button among longer texts)
//   at X Y               what a person sees at that desktop pixel: a view's class, "web page"
//                        and the page's title, or "nothing"
//   await MS WANTED|Q    the answer to question Q once it starts with WANTED (asked again as the
//                        program runs), or "timeout " and the last answer after MS milliseconds
//   awaitnot MS NOT|Q    the same, once the answer no longer starts with NOT
//   unanswered           none | the shown controls that send an action nobody on their responder
//                        chain answers, each as CLASS "TEXT" ACTION[,ACTION] at X Y W H, "; " between
//
// When the environment also names a file descriptor (kReadyVariable), the probe writes "ready" and
// a line break to it once it listens, so that the test waits for that instead of trying to connect.
//
// find looks for a shown view (not hidden, not transparent, in a shown window) whose text (what
// View::shownText answers) contains TEXT, front-most first, and says where it is on the desktop in
// pixels and whether it is what a person sees at its middle: neither a window above it, a view
// drawn above it (BY names its class), nor a page of the web engine laid over the window (BY is
// "web page") hides that point.
class HostWindowProbe : public QObject {
public:
    inline static const char* const kPathVariable = "TESSARY_WINDOW_PROBE";
    inline static const char* const kReadyVariable = "TESSARY_WINDOW_PROBE_READY_FD";

    // Listens at the path the environment names, if it names one.
    static void startIfAsked(HostWindow& window);

    HostWindowProbe(HostWindow& window, const QString& path);
    ~HostWindowProbe() override;

    QString answer(const QString& question) const;

private:
    QString find(const QString& text, bool exact = false) const;
    QString at(const QString& place) const;
    QString unanswered() const;
    QRect desktopRect(const View& view) const;
    void readQuestions(QLocalSocket* socket);
    // Answers the awaited questions whose answers came or whose time ran out; true when one is left.
    bool answerAwaited();
    static void tellReady(bool listening);

    struct Awaited {
        QLocalSocket* socket = nullptr;
        QString question;
        QString prefix;
        bool untilNot = false;
        qint64 deadline = 0; // ms since the epoch
    };

    HostWindow& window_;
    QLocalServer* server_ = nullptr;
    QTimer* awaitTimer_ = nullptr;
    std::vector<Awaited> awaited_;
};

} // namespace platform
