/*
 * Reads and writes text and pictures straight through Qt's clipboard, keeping no copy of its own,
 * and counts the clipboard's change signals. Each access asks Qt for the clipboard again, and
 * without one reads come back empty and writes do nothing.
 */
#include "platform/device/ClipboardPasteboard.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

namespace platform {

bool ClipboardPasteboard::isAvailable()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    const QString platform = QGuiApplication::platformName();
    return platform != QStringLiteral("offscreen") && platform != QStringLiteral("minimal");
}

ClipboardPasteboard::ClipboardPasteboard()
    : context_(std::make_unique<QObject>())
{
    // The lambda uses this object, so it is tied to context_: destroying that QObject cuts the
    // connection. Without a clipboard at this point nothing is connected and the count stays at 0.
    if (QGuiApplication::clipboard())
        QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, context_.get(),
            [this] { ++changeCount_; });
}

ClipboardPasteboard::~ClipboardPasteboard() = default;

QString ClipboardPasteboard::string() const
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return QString();
    const QString text = clipboard->text();
    // No text and empty text both come back as a null string.
    return text.isEmpty() ? QString() : text;
}

void ClipboardPasteboard::setString(const QString& text)
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

std::shared_ptr<Image> ClipboardPasteboard::image() const
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return nullptr;
    QImage bitmap = clipboard->image();
    if (bitmap.isNull())
        return nullptr;
    return Image::create(std::move(bitmap));
}

void ClipboardPasteboard::setImage(std::shared_ptr<Image> image)
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setImage(image ? image->uprightBitmap() : QImage());
}

} // namespace platform
