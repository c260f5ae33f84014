#pragma once

#include "platform/graphics/Image.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

namespace platform {

// The general pasteboard: one string or one picture at a time, and a count that grows with every
// change, by this program or another, so that a reader can tell whether it has seen the contents.
// shared() is the desktop's clipboard (ClipboardPasteboard) where there is a display, else an
// in-memory one (MemoryPasteboard), which tests also install. Main thread.
class Pasteboard {
public:
    virtual ~Pasteboard() = default;

    static std::shared_ptr<Pasteboard> shared();
    static void setShared(std::shared_ptr<Pasteboard> pasteboard);

    // Null when the pasteboard holds no text.
    virtual QString string() const = 0;
    virtual void setString(const QString& text) = 0;
    // Null when it holds no picture.
    virtual std::shared_ptr<Image> image() const = 0;
    virtual void setImage(std::shared_ptr<Image> image) = 0;
    virtual std::int64_t changeCount() const = 0;
};

} // namespace platform
