#pragma once

#include <QtCore/QString>

#include <memory>

namespace platform {

// What the text field and the text view need of the general pasteboard for copy, cut and paste:
// one string. The device's pasteboard is installed at start-up; until then (and in tests that
// install nothing) an in-memory one serves, so that copy and paste work within the program.
// Main thread.
class TextPasteboard {
public:
    virtual ~TextPasteboard();

    static std::shared_ptr<TextPasteboard> shared();
    static void setShared(std::shared_ptr<TextPasteboard> pasteboard);

    // Null when the pasteboard holds no text.
    virtual QString string() const = 0;
    virtual void setString(const QString& text) = 0;
};

} // namespace platform
