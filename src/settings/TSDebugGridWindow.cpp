#include "settings/TSDebugGridWindow.h"

#include "foundation/TSPreferences.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"

#include <QtGui/QPainter>

#include <cmath>

std::shared_ptr<TSDebugGridWindow> TSDebugGridWindow::sharedGridWindow()
{
    static const std::shared_ptr<TSDebugGridWindow> window = [] {
        auto made = std::make_shared<TSDebugGridWindow>();
        std::weak_ptr<TSDebugGridWindow> weak = made;
        made->settingObservation_ = platform::NotificationCenter::defaultCenter().addObserver(
            TSUserDidChangeSettingNotification, {}, [weak](const platform::Notification& notification) {
                if (auto self = weak.lock())
                    self->settingDidChange(notification.userInfo());
            });
        // Listed with the application's windows, never key: it only draws over them.
        platform::Application::shared().addWindow(made);
        return made;
    }();
    return window;
}

TSDebugGridWindow::TSDebugGridWindow()
    : Window(platform::Screen::mainScreen().bounds())
{
    setWindowLevel(kLevelStatusBar);
    setUserInteractionEnabled(false);
    setBackgroundColor(platform::Color::clear());
    setOpaque(false);
    const auto defaults = platform::UserDefaults::standard();
    setMinorGridDivisions(float(defaults->doubleForKey(QStringLiteral("DebugMinorGridDivisions"))));
    setMajorGridSpacing(float(defaults->doubleForKey(QStringLiteral("DebugMajorGridSize"))));
    setHidden(!defaults->boolForKey(QStringLiteral("DebugShowGrid")));
}

TSDebugGridWindow::~TSDebugGridWindow() = default;

void TSDebugGridWindow::setMinorGridDivisions(float divisions)
{
    minorGridDivisions_ = std::round(divisions);
}

void TSDebugGridWindow::setMajorGridSpacing(float spacing)
{
    majorGridSpacing_ = std::round(spacing);
}

void TSDebugGridWindow::settingDidChange(const platform::Value& userInfo)
{
    const QString name = userInfo.value(QStringLiteral("settingName")).toString();
    const platform::Value value = userInfo.value(QStringLiteral("newValue"));
    if (name == QLatin1String("DebugShowGrid")) {
        setHidden(!value.toBool());
    } else if (name == QLatin1String("DebugMinorGridDivisions")) {
        setMinorGridDivisions(float(value.toDouble()));
        setNeedsDisplay();
    } else if (name == QLatin1String("DebugMajorGridSize")) {
        setMajorGridSpacing(float(value.toDouble()));
        setNeedsDisplay();
    }
}

std::vector<TSDebugGridWindow::GridLine> TSDebugGridWindow::gridLinesForLength(float length) const
{
    std::vector<GridLine> lines;
    if (majorGridSpacing_ <= 0)
        return lines;
    const float divisions = minorGridDivisions_ > 0 ? minorGridDivisions_ : 1;
    const float step = majorGridSpacing_ / divisions;
    const auto count = static_cast<std::int64_t>(std::ceil(length / majorGridSpacing_ * divisions));
    const auto every = static_cast<std::int64_t>(divisions);
    for (std::int64_t i = 0; i < count; ++i)
        lines.push_back({ step * float(i), i % every == 0 });
    return lines;
}

void TSDebugGridWindow::drawRect(platform::GraphicsContext& context, const platform::Rect& rect)
{
    context.clearRect(rect);
    const platform::Rect b = bounds();
    const auto horizontal = gridLinesForLength(b.height());
    const auto vertical = gridLinesForLength(b.width());
    const QColor major = majorColor().toQColor();
    const QColor minor = minorColor().toQColor();
    context.drawWith([&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        QPen solid(major, 0.5);
        QPen dashed(minor, 0.5);
        // One point on, one off, starting one point in; the pattern is in pen widths.
        dashed.setDashPattern({ 2.0, 2.0 });
        dashed.setDashOffset(2.0);
        for (const auto& line : horizontal) {
            painter.setPen(line.major ? solid : dashed);
            const qreal y = std::round(line.offset) + 0.5;
            painter.drawLine(QPointF(0, y), QPointF(b.width(), y));
        }
        for (const auto& line : vertical) {
            painter.setPen(line.major ? solid : dashed);
            const qreal x = std::round(line.offset);
            painter.drawLine(QPointF(x, 0), QPointF(x, b.height()));
        }
    });
}

platform::View* TSDebugGridWindow::hitTest(platform::Point, const platform::Event*)
{
    // Every touch goes to the windows below.
    return nullptr;
}
