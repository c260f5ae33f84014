#pragma once

#include "platform/graphics/Geometry.h"
#include "platform/ui/Touch.h"

#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

class Window;

// The desktop window that shows the screen: it paints the composited windows of the application,
// turned upright for the status bar's orientation and scaled to fit the window (never above one
// widget pixel per point, centred), and turns the mouse (as touch 0), touch screens (several
// fingers), keys and input methods into the application's events. The wheel, the arrow and page
// keys turn pages, the wheel with Ctrl held pinches, Escape, Alt+Left and the mouse's back button
// step back (Application); Ctrl+Q closes the window, which quits. The desktop's keyboard is taken to be in
// use from the start and whenever a key arrives, so text inputs bring up no on-screen keys (Keyboard); a
// touch screen's fingers bring them back.
//
// The window's shape picks the orientation: wider than high is landscape. Ctrl+T and the entry of
// the context menu turn it. Its size and orientation are kept in the user defaults for the next start
// (showAtKeptSize). It composes a frame each display frame while anything changes or moves, and
// nothing at all while the display is at rest. Needs a QApplication.
//
// Child widgets (the engines' live web pages) are placed at their views' frames by whoever owns
// them (widgetRectForDisplayRect); they find the window through current(). Escape pressed in one
// still reaches the application.
class HostWindow : public QWidget {
    friend class HostWindowProbe;

public:
    explicit HostWindow(QWidget* parent = nullptr);
    ~HostWindow() override;

    // The host window made last and still alive, or null (headless runs have none).
    static HostWindow* current();

    // The user-default keys of the kept size (points of the widget, "width,height") and orientation.
    inline static const QString kSizeKey = QStringLiteral("TSHostWindowSize");
    inline static const QString kOrientationKey = QStringLiteral("TSHostWindowOrientation");
    // The size a first start asks for: the tablet's landscape display, scaled down to fit `available`
    // (the desktop's free area) when it is smaller.
    static QSize firstSize(Size display, QSize available);
    // Shows the window at the size and orientation of the last run, else at firstSize for the
    // desktop it is on, in landscape.
    void showAtKeptSize();
    // Turns between portrait and landscape, keeping the scale.
    void turn();

    // Widget pixels per display point, and where the display's top left lies in the widget.
    float displayScale() const { return displayScale_; }
    QPointF displayOrigin() const { return displayOrigin_; }
    // Maps a widget position to the screen's portrait points, undoing the display's rotation.
    Point screenPointForWidgetPosition(const QPointF& position) const;
    // Maps a rectangle of the upright display (points) to the widget.
    QRectF widgetRectForDisplayRect(const Rect& rect) const;
    // The topmost visible window at a screen point, or null.
    static Window* windowAtScreenPoint(Point point);
    // Whether the frame timer runs: it stops while the display is at rest and nothing animates, and
    // starts again on the next change of a layer.
    bool isComposing() const { return frameTimer_.isActive(); }
    // One tick of the frame timer: composes and shows the display when it changed, else stops the
    // timer until the next change.
    void showNextFrame();
    // Whoever lays child widgets over the display (a live web page) places them again before each
    // frame is composed, so that a frame and the widgets over it show the same moment: the first
    // frame of an alert has no page left over it. The number ends it (removeFramePlacer).
    int addFramePlacer(std::function<void()> place);
    void removeFramePlacer(int placer);
    // What input methods ask of the text input that is the first responder.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // Input methods compose into the text input that is the first responder: the composition is
    // its marked text, the commit replaces it; the caret rectangle places the candidate window.
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void sendTouch(std::int64_t identifier, TouchPhase phase, const QPointF& widgetPosition);
    void sendKey(QKeyEvent* event, bool down);
    // Picks the orientation from the window's shape and the scale and place of the display in it.
    void updateDisplayGeometry();
    void keep() const;
    QPointF widgetPositionForScreenPoint(Point point) const;

    // Draws the display into frame_; whether its pixels changed.
    bool renderFrame();
    void resumeFrames();

    QTimer frameTimer_;
    float displayScale_ = 1;
    QPointF displayOrigin_;
    QImage frame_; // the last frame drawn, its pixels drawn over by the next
    Window* touchWindow_ = nullptr; // the window of the touches now on the screen
    std::vector<std::pair<int, std::function<void()>>> framePlacers_;
    int nextFramePlacer_ = 1;
};

} // namespace platform
