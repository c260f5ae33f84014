/*
 * Answers one-line questions about what the window shows, such as where a text lies on the desktop
 * and whether something covers it, over a local socket whose path comes from an environment
 * variable. startIfAsked makes the probe, whose constructor listens and then reports readiness;
 * from there the event loop drives it through the sockets' signals and one timer. A plain question
 * is answered as soon as its line is read, while an awaited one is kept in awaited_ and asked
 * again at each tick until its reply fits or its time runs out. Questions about views walk the
 * live view tree afresh, so no view pointer outlives an answer.
 */
#include "platform/host/HostWindowProbe.h"

#include "platform/base/Logger.h"
#include "platform/host/HostWindow.h"
#include "platform/layers/Layer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>

#include <functional>

#include <unistd.h>

namespace platform {

namespace {

// Views at least this opaque count as seen.
constexpr float kProbeShownAlpha = 0.02f;

// Looks at the view alone, not its ancestors: the walks below stop at a view that fails this,
// which leaves out its whole subtree.
bool probeIsShown(const View& view)
{
    return !view.isHidden() && view.alpha() >= kProbeShownAlpha;
}

// Whether the view puts anything of its own on the screen: a colour, a picture or text.
bool probeDraws(const View& view)
{
    return view.backgroundColor().alpha() >= kProbeShownAlpha || view.layer()->contents()
        || !view.shownText().isEmpty();
}

// The front-most view that draws at a point of `view` (in its coordinates), or null.
const View* probeDrawnAt(const View& view, Point point)
{
    if (!probeIsShown(view))
        return nullptr;
    const bool inside = view.bounds().contains(point);
    // Subviews may reach outside a view that does not clip, so a point outside its bounds ends the
    // search only when it clips.
    if (view.clipsToBounds() && !inside)
        return nullptr;
    const auto& subviews = view.subviews();
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it)
        if (const View* found = probeDrawnAt(**it, (*it)->convertPointFromView(point, &view)))
            return found;
    // A container that draws nothing yields null, so the caller's loop goes on to the sibling
    // behind it.
    return inside && probeDraws(view) ? &view : nullptr;
}

// A view counts as within itself, and a null view is within nothing, so find takes a point where
// nothing is drawn as covered.
bool probeIsWithin(const View* view, const View& ancestor)
{
    for (; view; view = view->superview())
        if (view == &ancestor)
            return true;
    return false;
}

// Shown views of a window, front-most first.
void probeCollect(const View& view, std::vector<const View*>& into)
{
    if (!probeIsShown(view))
        return;
    const auto& subviews = view.subviews();
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it)
        probeCollect(**it, into);
    // The view comes after its subviews because they lie in front of it: a parent with subviews A
    // and B, B last, gives B, A, parent.
    into.push_back(&view);
}

// A view's own text, else the first text inside it (a button's title is its label's).
QString probeTextWithin(const View& view)
{
    if (const QString own = view.shownText(); !own.isEmpty())
        return own;
    for (const auto& subview : view.subviews()) {
        if (const QString inner = probeTextWithin(*subview); !inner.isEmpty())
            return inner;
    }
    return QString();
}

QString probeRectText(const QRect& rect)
{
    return QStringLiteral("%1 %2 %3 %4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

} // namespace

// The test waits for this line rather than trying to connect until the socket is there; a probe that
// cannot listen closes the descriptor with nothing written.
void HostWindowProbe::tellReady(bool listening)
{
    bool hasReadyDescriptor = false;
    // A value that is no number reads as 0, so the test below drops it together with the standard
    // streams 0 to 2, which must stay open.
    const int ready = qEnvironmentVariableIntValue(kReadyVariable, &hasReadyDescriptor);
    if (!hasReadyDescriptor || ready <= 2)
        return;
    if (listening) {
        const char line[] = "ready\n";
        // One less than the array's size leaves out the terminating null, so six bytes go out.
        [[maybe_unused]] const auto written = ::write(ready, line, sizeof line - 1);
    }
    ::close(ready);
}

void HostWindowProbe::startIfAsked(HostWindow& window)
{
    const QString path = qEnvironmentVariable(kPathVariable);
    if (!path.isEmpty())
        new HostWindowProbe(window, path); // the window, its parent, deletes it
}

HostWindowProbe::HostWindowProbe(HostWindow& window, const QString& path)
    : QObject(&window)
    , window_(window)
    , server_(new QLocalServer(this))
{
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket file left behind by a run that crashed would make listen fail.
    QLocalServer::removeServer(path);
    if (!server_->listen(path)) {
        TS_LOG_WARNING(QStringLiteral("The window's probe cannot listen: %1").arg(server_->errorString()));
        tellReady(false);
        // Returning here leaves awaitTimer_ unmade; the code that uses it is reached only through
        // the connections made below.
        return;
    }
    QObject::connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            QObject::connect(
                socket, &QLocalSocket::readyRead, this, [this, socket] { readQuestions(socket); });
            QObject::connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
                // Waiting questions hold the bare socket pointer, so they must go before the
                // socket does, or the next tick would write to a deleted one.
                std::erase_if(awaited_, [socket](const Awaited& a) { return a.socket == socket; });
                socket->deleteLater();
            });
        }
    });
    // Awaited answers are looked at as the program runs, between its own events.
    awaitTimer_ = new QTimer(this);
    awaitTimer_->setInterval(20);
    QObject::connect(awaitTimer_, &QTimer::timeout, this, [this] {
        if (!answerAwaited())
            awaitTimer_->stop();
    });
    tellReady(true);
}

HostWindowProbe::~HostWindowProbe()
{
    // The server is a child object and still exists here, since QObject deletes children after
    // this body. A probe that failed to listen removes no file.
    if (server_->isListening())
        QFile::remove(server_->fullServerName());
}

void HostWindowProbe::readQuestions(QLocalSocket* socket)
{
    // A line that has only partly arrived stays in the socket's buffer until a later readyRead
    // completes it.
    while (socket->canReadLine()) {
        const QString question = QString::fromUtf8(socket->readLine()).trimmed();
        const bool untilNot = question.startsWith(QLatin1String("awaitnot "));
        if (untilNot || question.startsWith(QLatin1String("await "))) {
            // "await MS PREFIX|QUESTION": the prefix may end in a blank, so it runs to the bar.
            const QString rest = question.mid(untilNot ? 9 : 6);
            // For "await 500 top |find OK" the rest is "500 top |find OK": the blank is at 3 and
            // the bar at 8, so the time is 500, the prefix "top " with its blank, and the question
            // "find OK". A missing bar is -1 and fails the test below too.
            const qsizetype space = rest.indexOf(QLatin1Char(' '));
            const qsizetype bar = rest.indexOf(QLatin1Char('|'));
            if (space < 0 || bar < space) {
                socket->write("unknown question\n");
                continue;
            }
            const qint64 ms = rest.left(space).toLongLong();
            awaited_.push_back(Awaited { socket, rest.mid(bar + 1), rest.mid(space + 1, bar - space - 1),
                untilNot, QDateTime::currentMSecsSinceEpoch() + ms });
            // Asking at once answers a question that already holds without waiting for a tick; the
            // timer starts only if something is still waiting.
            if (answerAwaited() && !awaitTimer_->isActive())
                awaitTimer_->start();
            continue;
        }
        socket->write(answer(question).toUtf8() + '\n');
    }
}

bool HostWindowProbe::answerAwaited()
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    std::erase_if(awaited_, [&](const Awaited& a) {
        const QString reply = answer(a.question);
        // With untilNot the test turns round: the wait ends at the first reply that does not start
        // with the prefix.
        const bool came = reply.startsWith(a.prefix) != a.untilNot;
        // The reply is tested before the deadline, so one that fits on the last look still counts,
        // and a wait of 0 ms is settled on the first.
        if (!came && now < a.deadline)
            return false;
        a.socket->write((came ? reply : QStringLiteral("timeout ") + reply).toUtf8() + '\n');
        return true;
    });
    return !awaited_.empty();
}

QString HostWindowProbe::answer(const QString& question) const
{
    if (question == QLatin1String("ping"))
        return QStringLiteral("pong");
    if (question == QLatin1String("window"))
        return probeRectText(QRect(window_.mapToGlobal(QPoint(0, 0)), window_.size()));
    if (question == QLatin1String("composing"))
        return window_.isComposing() ? QStringLiteral("yes") : QStringLiteral("no");
    if (question.startsWith(QLatin1String("findexact ")))
        return find(question.mid(10), true);
    if (question.startsWith(QLatin1String("find ")))
        return find(question.mid(5));
    if (question.startsWith(QLatin1String("at ")))
        return at(question.mid(3));
    if (question == QLatin1String("unanswered"))
        return unanswered();
    return QStringLiteral("unknown question");
}

// The view must be in a window, which both callers check first. The result is cut to the host
// window, so a view wholly outside it gives an empty rectangle, which the callers skip.
QRect HostWindowProbe::desktopRect(const View& view) const
{
    const Window* window = view.window();
    const Rect screen = window->convertRectToScreen(view.convertRectToView(view.bounds(), window));
    const QPointF a = window_.widgetPositionForScreenPoint(screen.origin);
    const QPointF b = window_.widgetPositionForScreenPoint(Point(screen.maxX(), screen.maxY()));
    // The display's rotation can swap the corners: a at (200, 40) and b at (100, 90) span a width
    // of -100, which normalized turns into x 100, y 40, 100 wide and 50 high.
    const QRect widget = QRectF(a, b).normalized().toAlignedRect().intersected(window_.rect());
    return QRect(window_.mapToGlobal(widget.topLeft()), widget.size());
}

QString HostWindowProbe::at(const QString& place) const
{
    const QStringList xy = place.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (xy.size() != 2)
        return QStringLiteral("unknown question");
    const QPoint middle = window_.mapFromGlobal(QPoint(xy[0].toInt(), xy[1].toInt()));
    // Child widgets lie over the painted display, so they are asked before the views.
    if (QWidget* child = window_.childAt(middle); child && child != &window_) {
        // The engine's widget is ours; what lies inside it is the engine's own.
        while (child->parentWidget() && child->parentWidget() != &window_)
            child = child->parentWidget();
        return (QStringLiteral("web page ") + child->windowTitle()).trimmed();
    }
    const Point screenPoint = window_.screenPointForWidgetPosition(QPointF(middle));
    Window* top = HostWindow::windowAtScreenPoint(screenPoint);
    if (!top)
        return QStringLiteral("nothing");
    const View* drawn = probeDrawnAt(*top, top->convertPointFromScreen(screenPoint));
    return drawn ? drawn->className() : QStringLiteral("nothing");
}

QString HostWindowProbe::unanswered() const
{
    std::vector<const View*> views;
    const auto windows = Application::shared().windows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        probeCollect(**it, views);
    QStringList found;
    for (const View* view : views) {
        const auto* control = dynamic_cast<const Control*>(view);
        if (!control || !control->window())
            continue;
        const auto names = control->unansweredActions();
        const QRect rect = names.empty() ? QRect() : desktopRect(*view);
        // Checked after the names, so that the rectangle is worked out only for controls that have
        // something to report.
        if (rect.isEmpty())
            continue;
        QStringList actions;
        for (const auto name : names)
            actions << QString::fromLatin1(name.data(), qsizetype(name.size()));
        found << QStringLiteral("%1 \"%2\" %3 at %4")
                     .arg(control->className(), probeTextWithin(*control), actions.join(QLatin1Char(',')),
                         probeRectText(rect));
    }
    return found.isEmpty() ? QStringLiteral("none") : found.join(QStringLiteral("; "));
}

QString HostWindowProbe::find(const QString& text, bool exact) const
{
    // Every string contains the empty one, so an empty text would match the first view that comes
    // along.
    if (text.isEmpty())
        return QStringLiteral("absent");
    std::vector<const View*> views;
    const auto windows = Application::shared().windows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        probeCollect(**it, views);
    // Keeps only the front-most covered match, and is the answer only if no later match turns out
    // to be uncovered.
    QString covered;
    for (const View* view : views) {
        const QString shown = view->shownText();
        if (!(exact ? shown == text : shown.contains(text)) || !view->window())
            continue;
        const QRect rect = desktopRect(*view);
        if (rect.isEmpty())
            continue;
        // What a person sees at the middle of the view.
        const QPoint middle = window_.mapFromGlobal(rect.center());
        const Point screenPoint = window_.screenPointForWidgetPosition(QPointF(middle));
        QString by;
        // Goes from front to back: a child widget, then another window, then another view of the
        // same window. The last branch may dereference top, since it then equals the view's
        // window, which is not null. Something drawn by the view's own subview does not cover it.
        // An empty `by` means uncovered.
        if (QWidget* child = window_.childAt(middle); child && child != &window_)
            by = QStringLiteral("web page");
        else if (Window* top = HostWindow::windowAtScreenPoint(screenPoint); top != view->window())
            by = top ? top->className() : QStringLiteral("nothing");
        else if (const View* drawn = probeDrawnAt(*top, top->convertPointFromScreen(screenPoint));
                 !probeIsWithin(drawn, *view))
            by = drawn ? drawn->className() : QStringLiteral("nothing");
        if (by.isEmpty())
            return QStringLiteral("top ") + probeRectText(rect);
        if (covered.isEmpty())
            covered = QStringLiteral("covered ") + probeRectText(rect) + QLatin1Char(' ') + by;
    }
    return covered.isEmpty() ? QStringLiteral("absent") : covered;
}

} // namespace platform
