#include "TSDebugKeyCommands.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>

#include <memory>

namespace {

std::unique_ptr<TSDebugKeyCommands>& debugKeyCommands()
{
    static std::unique_ptr<TSDebugKeyCommands> commands;
    return commands;
}

QString debugKeyText(const QKeyEvent& key)
{
    const int code = key.key();
    if (code >= Qt::Key_A && code <= Qt::Key_Z)
        return QString(QChar(u'a' + (code - Qt::Key_A)));
    if (code >= Qt::Key_0 && code <= Qt::Key_9)
        return QString(QChar(u'0' + (code - Qt::Key_0)));
    switch (code) {
    case Qt::Key_Comma:
        return QStringLiteral(",");
    case Qt::Key_Question:
    case Qt::Key_Slash:
        return QStringLiteral("?");
    case Qt::Key_NumberSign:
        return QStringLiteral("#");
    default:
        return QString();
    }
}

} // namespace

TSDebugKeyCommands::TSDebugKeyCommands(Handler handler)
    : handler_(std::move(handler))
{
}

void TSDebugKeyCommands::install(Handler handler)
{
    auto& commands = debugKeyCommands();
    if (commands) {
        commands->handler_ = std::move(handler);
        return;
    }
    auto* application = QCoreApplication::instance();
    if (!application)
        return;
    commands.reset(new TSDebugKeyCommands(std::move(handler)));
    application->installEventFilter(commands.get());
}

void TSDebugKeyCommands::uninstallForTesting()
{
    auto& commands = debugKeyCommands();
    if (commands && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(commands.get());
    commands.reset();
}

bool TSDebugKeyCommands::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !handler_)
        return QObject::eventFilter(watched, event);
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (!(key.modifiers() & Qt::ControlModifier) || key.isAutoRepeat())
        return false;
    // A key the widgets pass on to their parents reaches the filter again: once is enough.
    if (key.timestamp() == lastTimestamp_ && key.key() == lastKey_)
        return true;
    const QString text = debugKeyText(key);
    if (text.isEmpty())
        return false;
    std::uint32_t modifiers = kControl;
    if (key.modifiers() & Qt::ShiftModifier)
        modifiers |= kShift;
    if (key.modifiers() & Qt::AltModifier)
        modifiers |= kAlternate;
    if (!handler_(text, modifiers))
        return false;
    lastTimestamp_ = key.timestamp();
    lastKey_ = key.key();
    return true;
}
