#pragma once

#include "platform/ui/EventResponder.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class GestureRecognizerBase;
class View;
class Window;

// Key modifiers, as bits.
enum KeyModifier : std::uint32_t {
    KeyModifierNone = 0,
    KeyModifierShift = 1u << 17,
    KeyModifierControl = 1u << 18,
    KeyModifierAlternate = 1u << 19,
    KeyModifierCommand = 1u << 20,
};

// Special key values of key events (the platform's function-key characters), beside ordinary text.
inline constexpr char16_t kKeyInputEscape = 27;
inline constexpr char16_t kKeyInputUpArrow = 0xF700;
inline constexpr char16_t kKeyInputDownArrow = 0xF701;
inline constexpr char16_t kKeyInputLeftArrow = 0xF702;
inline constexpr char16_t kKeyInputRightArrow = 0xF703;
inline constexpr char16_t kKeyInputBackspace = 8;
inline constexpr char16_t kKeyInputTab = 9;
inline constexpr char16_t kKeyInputReturn = 13;
inline constexpr char16_t kKeyInputDelete = 0xF728;
inline constexpr char16_t kKeyInputHome = 0xF729;
inline constexpr char16_t kKeyInputEnd = 0xF72B;
inline constexpr char16_t kKeyInputPageUp = 0xF72C;
inline constexpr char16_t kKeyInputPageDown = 0xF72D;

// One input event: the set of touches that are on the screen at that moment (several at once, the
// changed ones with their new phase, the others Stationary), or a key press or release.
class Event {
public:
    enum class Type : std::uint8_t { Touches, Key, Motion, RemoteControl };

    explicit Event(Type type, double timestamp);

    Type type() const { return type_; }
    double timestamp() const { return timestamp_; }

    // Touches.
    const TouchSet& allTouches() const { return touches_; }
    TouchSet touchesForView(const View* view) const; // touches whose view is this view
    TouchSet touchesForWindow(const Window* window) const;
    TouchSet touchesForGestureRecognizer(const GestureRecognizerBase* recognizer) const;
    void setTouches(TouchSet touches) { touches_ = std::move(touches); }

    // Keys: the text the key produces (one of the kKeyInput characters for special keys), the
    // modifiers held and whether this is a press (else a release).
    const QString& keyText() const { return keyText_; }
    std::uint32_t modifierFlags() const { return modifiers_; }
    bool isKeyDown() const { return keyDown_; }
    static Event keyEvent(const QString& text, std::uint32_t modifiers, bool down, double timestamp);

    // Remote control and motion: the platform's subtype number.
    std::int32_t subtype() const { return subtype_; }
    void setSubtype(std::int32_t subtype) { subtype_ = subtype; }

private:
    Type type_;
    double timestamp_;
    TouchSet touches_;
    QString keyText_;
    std::uint32_t modifiers_ = 0;
    bool keyDown_ = true;
    std::int32_t subtype_ = 0;
};

} // namespace platform
