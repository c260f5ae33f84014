/*
 * Hands out one shared pasteboard from an installed slot, with a plain in-memory string serving
 * where nothing has been set.
 */
#include "platform/ui/TextPasteboard.h"

#include "platform/base/InstalledSlot.h"

namespace platform {

namespace {

class MemoryTextPasteboard : public TextPasteboard {
public:
    QString string() const override { return text_; }
    void setString(const QString& text) override { text_ = text; }

private:
    // Starts as a null QString, so a pasteboard nobody has written to reports no text.
    QString text_;
};

using TextPasteboardSlot = std::shared_ptr<TextPasteboard>;

} // namespace

TextPasteboard::~TextPasteboard() = default;

std::shared_ptr<TextPasteboard> TextPasteboard::shared()
{
    return installedSlot<TextPasteboardSlot>().getOrInstall(
        [] { return std::make_shared<MemoryTextPasteboard>(); });
}

void TextPasteboard::setShared(std::shared_ptr<TextPasteboard> pasteboard)
{
    installedSlot<TextPasteboardSlot>().set(std::move(pasteboard));
}

} // namespace platform
