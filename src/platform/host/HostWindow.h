#pragma once

#include "platform/graphics/Geometry.h"
#include "platform/ui/Touch.h"

#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <cstdint>
#include <vector>

namespace platform {

class Window;

// The desktop window that shows the screen: it paints the composited windows of the application,
// turned upright for the status bar's orientation, at one widget pixel per point, and turns the
// mouse (as touch 0), touch screens (several fingers), keys and input methods into the application's
// events.
// It repaints every display frame while shown. Needs a QApplication.
//
// Child widgets (the engines' live web pages) are placed at their views' frames by whoever owns
// them; they find the window through current().
class HostWindow : public QWidget {
public:
    explicit HostWindow(QWidget* parent = nullptr);
    ~HostWindow() override;

    // The host window made last and still alive, or null (headless runs have none).
    static HostWindow* current();

    // Maps a widget position to the screen's portrait points, undoing the display's rotation.
    Point screenPointForWidgetPosition(const QPointF& position) const;
    // The topmost visible window at a screen point, or null.
    static Window* windowAtScreenPoint(Point point);
    // What input methods ask of the text input that is the first responder.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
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
    void updateSize();
    QPointF widgetPositionForScreenPoint(Point point) const;

    // Draws the display into frame_; whether its pixels changed.
    bool renderFrame();

    QTimer frameTimer_;
    QImage frame_; // the last frame drawn, its pixels drawn over by the next
    Window* touchWindow_ = nullptr; // the window of the touches now on the screen
};

} // namespace platform
