#pragma once

#include "platform/graphics/Geometry.h"
#include "platform/ui/Touch.h"

#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

#include <cstdint>
#include <vector>

namespace platform {

class Window;

// The desktop window that shows the screen: it paints the composited windows of the application,
// turned upright for the status bar's orientation, at one widget pixel per point, and turns the
// mouse (as touch 0), touch screens (several fingers) and keys into the application's events.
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

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void sendTouch(std::int64_t identifier, TouchPhase phase, const QPointF& widgetPosition);
    void sendKey(QKeyEvent* event, bool down);
    void updateSize();

    QTimer frameTimer_;
    Window* touchWindow_ = nullptr; // the window of the touches now on the screen
};

} // namespace platform
