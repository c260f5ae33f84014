#pragma once

#include "platform/ui/TextInputTraits.h"
#include "platform/ui/View.h"

#include <QtCore/QString>

#include <vector>

namespace platform {

// The drawing and the keys of the virtual keyboard: three rows of letters with shift and backspace,
// and a bottom row with the "123" key, the space bar and the return key (titled by the return key
// type); an e-mail layout adds "@" and "." beside the space bar, a web address layout "/" and ".".
// A tap on a key types through the Keyboard.
//
// Shift makes the letters capitals for one letter: typing it (or tapping shift again) turns shift
// off. "123" shows the number layer (digits over a row of punctuation and one of marks), and its
// "ABC" key brings the letters back. Each text input that takes the keyboard starts on the letters.
class KeyboardView : public View {
public:
    explicit KeyboardView(const Rect& frame = Rect());
    ~KeyboardView() override;

    enum class KeyKind : std::uint8_t { Character, Backspace, Space, Return, Shift, Layer };
    struct Key {
        KeyKind kind;
        QString label;
        Rect frame;
    };

    void setTraits(const TextInputTraits& traits);
    bool isShifted() const { return shifted_; }
    bool showsNumbers() const { return numbers_; }
    // Back to the letters without shift.
    void showLetters();
    // What a tap on the key does.
    void tapKey(const Key& key);
    // The keys for the current bounds and traits.
    std::vector<Key> keys() const;
    // The key at a point in the view's coordinates, or null.
    const Key* keyAt(const std::vector<Key>& keys, Point point) const;

    void drawRect(GraphicsContext& context, const Rect& rect) override;
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;

private:
    TextInputTraits traits_;
    bool shifted_ = false;
    bool numbers_ = false;
};

} // namespace platform
