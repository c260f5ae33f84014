#pragma once

#include "platform/device/Pasteboard.h"

#include <QtCore/QObject>

#include <memory>

namespace platform {

// The desktop's clipboard (Qt's), shared with every other program: the change count follows every
// change the clipboard reports, ours included.
class ClipboardPasteboard final : public Pasteboard {
public:
    ClipboardPasteboard();
    ~ClipboardPasteboard() override;

    // Whether there is a desktop clipboard: a GUI application on a platform with a display
    // (not the offscreen or minimal ones, whose clipboard is nobody's).
    static bool isAvailable();

    QString string() const override;
    void setString(const QString& text) override;
    std::shared_ptr<Image> image() const override;
    void setImage(std::shared_ptr<Image> image) override;
    std::int64_t changeCount() const override { return changeCount_; }

private:
    std::unique_ptr<QObject> context_; // ends the clipboard connection with this object
    std::int64_t changeCount_ = 0;
};

} // namespace platform
