#include "platform/host/HostWindow.h"
#include "platform/host/HostWindowProbe.h"

#include "platform/base/Clock.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/Logger.h"
#include "platform/base/UserDefaults.h"
#include "platform/base/Value.h"
#include "platform/layers/LayerChanges.h"
#include "platform/ui/Application.h"
#include "platform/ui/Event.h"
#include "platform/ui/EventResponder.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Window.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QGuiApplication>
#include <QtGui/QInputMethodEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QKeySequence>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtGui/QTouchEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr std::int64_t kMouseTouch = 0;
// Fingers of a touch screen get identifiers after the mouse's.
constexpr std::int64_t kFirstFingerTouch = 1;
// How far a wheel's notch scrolls a scroll view, in points.
constexpr qreal kWheelNotchPoints = 48;
// Room for the title bar and the frame the window manager adds around the window.
const QSize kWindowFrame(16, 48);

HostWindow* currentHostWindow = nullptr;
} // namespace

HostWindow* HostWindow::current()
{
    return currentHostWindow;
}

HostWindow::HostWindow(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_AcceptTouchEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled);
    setFocusPolicy(Qt::StrongFocus);
    setWindowTitle(QStringLiteral("Tessary"));
    setMinimumSize(160, 160);
    frameTimer_.setInterval(16);
    QObject::connect(&frameTimer_, &QTimer::timeout, this, [this] { showNextFrame(); });
    frameTimer_.start();
    // Made at one pixel per point for the orientation of the moment; showAtKeptSize picks the size.
    const Size display = ScreenRenderer::displaySize(
        Application::shared().statusBarOrientation(), Screen::mainScreen().bounds().size);
    resize(int(display.width), int(display.height));
    updateDisplayGeometry();
    // Escape and Alt+Left pressed in a child (a live web page with the keyboard) are the application's.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
    currentHostWindow = this;
    // A desktop has its keyboard: text inputs bring up no on-screen keys until a touch screen is used.
    Keyboard::shared().setPhysicalKeyboardInUse(true);
    // A test that drives the window from outside asks it what it shows.
    HostWindowProbe::startIfAsked(*this);
}

HostWindow::~HostWindow()
{
    wakeOnLayerDrawingChange(layerDrawingGeneration(), nullptr);
    if (currentHostWindow == this)
        currentHostWindow = nullptr;
    if (isVisible())
        keep();
    if (!UserDefaults::standard()->synchronize())
        TS_LOG_WARNING("The window's size could not be kept.");
    // Child widgets belong to whoever placed them here (a web view owns its engine's widget): they
    // leave rather than being deleted with the window.
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        child->hide();
        child->setParent(nullptr);
    }
}

QSize HostWindow::firstSize(Size display, QSize available)
{
    float scale = 1;
    if (available.width() > 0 && available.height() > 0)
        scale = std::min(
            { 1.0f, float(available.width()) / display.width, float(available.height()) / display.height });
    return QSize(int(std::floor(display.width * scale)), int(std::floor(display.height * scale)));
}

void HostWindow::showAtKeptSize()
{
    const auto defaults = UserDefaults::standard();
    const QStringList kept = defaults->stringForKey(kSizeKey).split(QLatin1Char(','));
    QSize size;
    if (kept.size() == 2)
        size = QSize(kept[0].toInt(), kept[1].toInt());
    if (size.width() < minimumWidth() || size.height() < minimumHeight()) {
        // A phone's screens stand upright; a tablet opens on its side.
        const Size display = ScreenRenderer::displaySize(DeviceInfo::current()->isPhone()
                ? InterfaceOrientation::Portrait
                : InterfaceOrientation::LandscapeLeft,
            Screen::mainScreen().bounds().size);
        QSize available;
        if (const QScreen* desktop = screen() ? screen() : QGuiApplication::primaryScreen()) {
            available = desktop->availableGeometry().size() - kWindowFrame;
        }
        size = firstSize(display, available);
    }
    const auto orientation = InterfaceOrientation(defaults->integerForKey(kOrientationKey));
    // The shape decides between portrait and landscape; the kept one says which way up.
    if (isLandscape(orientation) == (size.width() > size.height()))
        Application::shared().setStatusBarOrientation(orientation);
    resize(size);
    show();
    updateDisplayGeometry();
}

void HostWindow::turn()
{
    QSize turned(height(), width());
    // A turned window that no longer fits the desktop is scaled down to fit it.
    if (const QScreen* desktop = screen()) {
        const QSize available = desktop->availableGeometry().size() - kWindowFrame;
        if (available.width() > 0 && available.height() > 0
            && (turned.width() > available.width() || turned.height() > available.height()))
            turned = turned.scaled(available, Qt::KeepAspectRatio);
    }
    resize(turned);
    updateDisplayGeometry();
}

void HostWindow::updateDisplayGeometry()
{
    Application& app = Application::shared();
    const bool landscape = width() > height();
    if (isLandscape(app.statusBarOrientation()) != landscape)
        app.setStatusBarOrientation(
            landscape ? InterfaceOrientation::LandscapeLeft : InterfaceOrientation::Portrait);
    const Size display
        = ScreenRenderer::displaySize(app.statusBarOrientation(), Screen::mainScreen().bounds().size);
    displayScale_ = std::min(float(width()) / display.width, float(height()) / display.height);
    if (!(displayScale_ > 0))
        displayScale_ = 1;
    // The display is drawn anew at the new scale or turn.
    resumeFrames();
    displayOrigin_ = QPointF(
        (width() - display.width * displayScale_) / 2, (height() - display.height * displayScale_) / 2);
    // Only what the person saw is kept, not the size a window is made at.
    if (isVisible())
        keep();
}

void HostWindow::keep() const
{
    const auto defaults = UserDefaults::standard();
    defaults->setObject(kSizeKey, Value(QStringLiteral("%1,%2").arg(width()).arg(height())));
    defaults->setObject(kOrientationKey, Value(std::int64_t(Application::shared().statusBarOrientation())));
}

void HostWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateDisplayGeometry();
}

Point HostWindow::screenPointForWidgetPosition(const QPointF& position) const
{
    const QTransform toDisplay = ScreenRenderer::screenToDisplay(
        Application::shared().statusBarOrientation(), Screen::mainScreen().bounds().size);
    return Point::fromQPointF(toDisplay.inverted().map((position - displayOrigin_) / displayScale_));
}

QPointF HostWindow::widgetPositionForScreenPoint(Point point) const
{
    const QTransform toDisplay = ScreenRenderer::screenToDisplay(
        Application::shared().statusBarOrientation(), Screen::mainScreen().bounds().size);
    return displayOrigin_ + toDisplay.map(point.toQPointF()) * displayScale_;
}

QRectF HostWindow::widgetRectForDisplayRect(const Rect& rect) const
{
    return QRectF(displayOrigin_ + rect.origin.toQPointF() * displayScale_,
        QSizeF(rect.size.width * displayScale_, rect.size.height * displayScale_));
}

Window* HostWindow::windowAtScreenPoint(Point point)
{
    return Application::shared().windowAtScreenPoint(point);
}

int HostWindow::addFramePlacer(std::function<void()> place)
{
    const int placer = nextFramePlacer_++;
    framePlacers_.emplace_back(placer, std::move(place));
    return placer;
}

void HostWindow::removeFramePlacer(int placer)
{
    std::erase_if(framePlacers_, [placer](const auto& entry) { return entry.first == placer; });
}

void HostWindow::showNextFrame()
{
    // A copy: a placer may end itself or another while it places.
    const auto placers = framePlacers_;
    for (const auto& [placer, place] : placers) {
        if (std::any_of(framePlacers_.begin(), framePlacers_.end(),
                [placer = placer](const auto& entry) { return entry.first == placer; }))
            place();
    }
    const std::uint64_t seen = layerDrawingGeneration();
    // Shown again only when its pixels changed.
    if (renderFrame()) {
        update();
        return;
    }
    // At rest: nothing moves and nothing changed since the last frame. The timer stops until a
    // layer changes (a property, the tree, an animation added, drawing asked for), which restarts
    // it from the run loop, whatever thread made the change.
    frameTimer_.stop();
    wakeOnLayerDrawingChange(seen, [window = QPointer<HostWindow>(this)] {
        if (!window)
            return;
        QMetaObject::invokeMethod(
            window.data(),
            [window] {
                if (window)
                    window->resumeFrames();
            },
            Qt::QueuedConnection);
    });
}

void HostWindow::resumeFrames()
{
    if (!frameTimer_.isActive())
        frameTimer_.start();
}

bool HostWindow::renderFrame()
{
    const float ratio = float(devicePixelRatioF());
    // The frame's pixels are kept from one frame to the next and drawn over.
    const bool changed = ScreenRenderer::renderDisplayInto(
        frame_, Application::shared().statusBarOrientation(), ratio * displayScale_);
    frame_.setDevicePixelRatio(ratio);
    return changed;
}

void HostWindow::paintEvent(QPaintEvent* /*event*/)
{
    // The frame timer draws the frame; a paint asked for by the window system shows the last one.
    if (frame_.isNull())
        renderFrame();
    const float ratio = float(devicePixelRatioF());
    QPainter painter(this);
    const QRectF shown(displayOrigin_, QSizeF(frame_.size()) / ratio);
    // The bands beside a display that does not fill the window's shape.
    const QRegion bands = QRegion(rect()).subtracted(QRegion(shown.toAlignedRect()));
    for (const QRect& band : bands)
        painter.fillRect(band, Qt::black);
    painter.drawImage(shown.topLeft(), frame_);
}

void HostWindow::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    const bool landscape = isLandscape(Application::shared().statusBarOrientation());
    QAction* turnAction = menu.addAction(
        landscape ? QStringLiteral("Turn to Portrait") : QStringLiteral("Turn to Landscape"));
    turnAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    if (menu.exec(event->globalPos()) == turnAction)
        turn();
}

void HostWindow::wheelEvent(QWheelEvent* event)
{
    // A notch is 120 units; a touchpad gives pixels as well, which scroll by as much.
    const QPointF notches = QPointF(event->angleDelta()) / 120.0;
    // With Ctrl held the wheel zooms, as two fingers would.
    if (event->modifiers() & Qt::ControlModifier) {
        Application::shared().handleWheelPinch(
            screenPointForWidgetPosition(event->position()), static_cast<float>(notches.y()));
        event->accept();
        return;
    }
    const QPointF points = !event->pixelDelta().isNull() ? QPointF(event->pixelDelta()) / displayScale_
                                                         : notches * kWheelNotchPoints;
    Application::shared().handleWheel(screenPointForWidgetPosition(event->position()),
        Point::fromQPointF(points), Point::fromQPointF(notches));
    event->accept();
}

bool HostWindow::eventFilter(QObject* watched, QEvent* event)
{
    const bool press = event->type() == QEvent::KeyPress;
    if (!press && event->type() != QEvent::ShortcutOverride)
        return false;
    // Escape and Alt+Left (back) are the application's wherever the keyboard is, a live web page
    // included, whose engine would take Alt+Left as the shortcut of its own history's back (from
    // anywhere in the window).
    auto* key = static_cast<QKeyEvent*>(event);
    const bool back = key->key() == Qt::Key_Left && key->modifiers() == Qt::AltModifier;
    if (key->key() != Qt::Key_Escape && !back)
        return false;
    // The watched object is only compared with this window's widgets, never called: a web page's own
    // objects, built without type information, would not bear a checked call.
    QWidget* widget = nullptr;
    if (watched == static_cast<QObject*>(this)) {
        widget = this;
    } else {
        const auto children = findChildren<QWidget*>();
        const auto found = std::find_if(children.begin(), children.end(),
            [watched](QWidget* child) { return static_cast<QObject*>(child) == watched; });
        if (found != children.end())
            widget = *found;
    }
    if (!widget || widget->window() != this)
        return false;
    if (!press) {
        // Claimed as a key, so that no shortcut takes it and the press comes as a key.
        event->accept();
        return true;
    }
    if (watched == this)
        return false;
    sendKey(key, true);
    return true;
}

void HostWindow::sendTouch(std::int64_t identifier, TouchPhase phase, const QPointF& widgetPosition)
{
    const Point screenPoint = screenPointForWidgetPosition(widgetPosition);
    Application& app = Application::shared();
    if (phase == TouchPhase::Began && app.activeTouches().empty()) {
        // The status bar sits above every window and keeps its taps.
        if (app.statusBarFrame().contains(screenPoint) && app.statusBarTapped())
            return;
        touchWindow_ = windowAtScreenPoint(screenPoint);
    }
    if (!touchWindow_)
        return;
    Application::shared().handleTouchInput(
        *touchWindow_, { { identifier, phase, touchWindow_->convertPointFromScreen(screenPoint) } });
    if (Application::shared().activeTouches().empty())
        touchWindow_ = nullptr;
}

void HostWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::BackButton) {
        Application::shared().performEscape();
        return;
    }
    if (event->button() == Qt::LeftButton)
        sendTouch(kMouseTouch, TouchPhase::Began, event->position());
}

void HostWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        sendTouch(kMouseTouch, TouchPhase::Moved, event->position());
}

void HostWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        sendTouch(kMouseTouch, TouchPhase::Ended, event->position());
}

bool HostWindow::event(QEvent* event)
{
    switch (event->type()) {
    // The person going to another window (a browser that signs them in) and coming back is the
    // application resigning and regaining the active state; the background is only ever left for.
    case QEvent::WindowDeactivate:
        if (Application::shared().applicationState() == ApplicationState::Active)
            Application::shared().setApplicationState(ApplicationState::Inactive);
        return QWidget::event(event);
    case QEvent::WindowActivate:
        if (Application::shared().applicationState() == ApplicationState::Inactive)
            Application::shared().setApplicationState(ApplicationState::Active);
        return QWidget::event(event);
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        auto* touchEvent = static_cast<QTouchEvent*>(event);
        // Fingers on the screen call for the on-screen keys.
        if (event->type() == QEvent::TouchBegin)
            Keyboard::shared().setPhysicalKeyboardInUse(false);
        for (const QEventPoint& point : touchEvent->points()) {
            TouchPhase phase = TouchPhase::Moved;
            switch (point.state()) {
            case QEventPoint::Pressed:
                phase = TouchPhase::Began;
                break;
            case QEventPoint::Released:
                phase = TouchPhase::Ended;
                break;
            case QEventPoint::Stationary:
                continue;
            default:
                phase = TouchPhase::Moved;
            }
            if (event->type() == QEvent::TouchCancel)
                phase = TouchPhase::Cancelled;
            sendTouch(kFirstFingerTouch + point.id(), phase, point.position());
        }
        event->accept();
        return true;
    }
    default:
        return QWidget::event(event);
    }
}

void HostWindow::sendKey(QKeyEvent* event, bool down)
{
    if (down)
        Keyboard::shared().setPhysicalKeyboardInUse(true);
    QString text = event->text();
    switch (event->key()) {
    case Qt::Key_Escape:
        text = QString(QChar(kKeyInputEscape));
        break;
    case Qt::Key_Up:
        text = QString(QChar(kKeyInputUpArrow));
        break;
    case Qt::Key_Down:
        text = QString(QChar(kKeyInputDownArrow));
        break;
    case Qt::Key_Left:
        text = QString(QChar(kKeyInputLeftArrow));
        break;
    case Qt::Key_Right:
        text = QString(QChar(kKeyInputRightArrow));
        break;
    case Qt::Key_Backspace:
        text = QString(QChar(kKeyInputBackspace));
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        text = QString(QChar(kKeyInputReturn));
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: // Shift+Tab
        text = QString(QChar(kKeyInputTab));
        break;
    case Qt::Key_Delete:
        text = QString(QChar(kKeyInputDelete));
        break;
    case Qt::Key_Home:
        text = QString(QChar(kKeyInputHome));
        break;
    case Qt::Key_End:
        text = QString(QChar(kKeyInputEnd));
        break;
    case Qt::Key_PageUp:
        text = QString(QChar(kKeyInputPageUp));
        break;
    case Qt::Key_PageDown:
        text = QString(QChar(kKeyInputPageDown));
        break;
    default:
        break;
    }
    std::uint32_t modifiers = 0;
    const Qt::KeyboardModifiers qt = event->modifiers();
    if (qt & Qt::ShiftModifier)
        modifiers |= KeyModifierShift;
    if (qt & Qt::ControlModifier)
        modifiers |= KeyModifierControl;
    if (qt & Qt::AltModifier)
        modifiers |= KeyModifierAlternate;
    if (qt & Qt::MetaModifier)
        modifiers |= KeyModifierCommand;
    // The desktop's edit shortcuts (Ctrl+C, Ctrl+Insert, Shift+Delete, …) arrive as the letter with
    // Control, whatever text the key produced, so that text inputs read one form.
    static const std::pair<QKeySequence::StandardKey, const char*> kEditKeys[]
        = { { QKeySequence::Copy, "c" }, { QKeySequence::Cut, "x" }, { QKeySequence::Paste, "v" },
              { QKeySequence::SelectAll, "a" } };
    for (const auto& [sequence, letter] : kEditKeys) {
        if (event->matches(sequence)) {
            text = QString::fromLatin1(letter);
            modifiers = KeyModifierControl;
            break;
        }
    }
    Event key = Event::keyEvent(text, modifiers, down, Clock::current()->mediaTime());
    Application::shared().sendEvent(key);
}

void HostWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_T && event->modifiers() == Qt::ControlModifier) {
        turn();
        return;
    }
    // Ctrl+Q quits, as closing the window does.
    if (event->key() == Qt::Key_Q && event->modifiers() == Qt::ControlModifier) {
        close();
        return;
    }
    sendKey(event, true);
}
void HostWindow::keyReleaseEvent(QKeyEvent* event)
{
    sendKey(event, false);
}

namespace {

TextInput* textInputForInputMethod()
{
    if (Application::shared().isIgnoringInteractionEvents())
        return nullptr;
    return dynamic_cast<TextInput*>(EventResponder::currentFirstResponder());
}

} // namespace

void HostWindow::inputMethodEvent(QInputMethodEvent* event)
{
    TextInput* input = textInputForInputMethod();
    if (!input) {
        event->ignore();
        return;
    }
    // A replacement range, relative to the caret, is selected first so that the commit replaces it.
    if (event->replacementLength() > 0 && input->markedTextRange().isNotFound()) {
        const Range selection = input->selectedTextRange();
        const qsizetype start = std::max<qsizetype>(0, selection.location + event->replacementStart());
        input->setSelectedTextRange(Range(start, event->replacementLength()));
    }
    if (!event->commitString().isEmpty() || event->preeditString().isEmpty()) {
        if (!event->commitString().isEmpty())
            input->insertText(event->commitString());
        else if (input->markedTextRange().isFound())
            input->setMarkedText(QString(), Range(0, 0));
    }
    if (!event->preeditString().isEmpty()) {
        qsizetype caret = event->preeditString().size();
        for (const auto& attribute : event->attributes()) {
            if (attribute.type == QInputMethodEvent::Cursor)
                caret = attribute.start;
        }
        input->setMarkedText(event->preeditString(), Range(caret, 0));
    }
    event->accept();
}

QVariant HostWindow::inputMethodQuery(Qt::InputMethodQuery query) const
{
    TextInput* input = textInputForInputMethod();
    switch (query) {
    case Qt::ImEnabled:
        return input != nullptr;
    case Qt::ImCursorRectangle: {
        if (!input)
            return QRectF();
        View& view = input->textInputView();
        const Rect inWindow = view.convertRectToView(input->caretRect(), nullptr);
        Window* window = view.window();
        const Point topLeft = window ? window->convertPointToScreen(inWindow.origin) : inWindow.origin;
        const Point bottomRight = window
            ? window->convertPointToScreen(Point(inWindow.maxX(), inWindow.maxY()))
            : Point(inWindow.maxX(), inWindow.maxY());
        return QRectF(widgetPositionForScreenPoint(topLeft), widgetPositionForScreenPoint(bottomRight))
            .normalized();
    }
    case Qt::ImCursorPosition:
        return input ? QVariant(static_cast<int>(input->selectedTextRange().location)) : QVariant();
    case Qt::ImAnchorPosition:
        return input ? QVariant(static_cast<int>(input->selectedTextRange().location)) : QVariant();
    case Qt::ImSurroundingText:
        return input ? QVariant(input->textInRange(Range(0, 1 << 20))) : QVariant();
    case Qt::ImCurrentSelection: {
        if (!input)
            return QVariant();
        return input->textInRange(input->selectedTextRange());
    }
    case Qt::ImHints: {
        if (!input)
            return QVariant();
        Qt::InputMethodHints hints = Qt::ImhNone;
        const TextInputTraits& traits = input->textInputTraits();
        if (traits.secureTextEntry)
            hints |= Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText;
        if (traits.keyboardType == KeyboardType::EmailAddress)
            hints |= Qt::ImhEmailCharactersOnly;
        if (traits.keyboardType == KeyboardType::URL)
            hints |= Qt::ImhUrlCharactersOnly;
        if (traits.autocorrectionType == TextAutocorrectionType::No)
            hints |= Qt::ImhNoPredictiveText;
        if (traits.autocapitalizationType == TextAutocapitalizationType::None)
            hints |= Qt::ImhNoAutoUppercase;
        return static_cast<int>(hints);
    }
    default:
        return QWidget::inputMethodQuery(query);
    }
}

} // namespace platform
