#pragma once

#include "platform/ui/TextInputTraits.h"
#include "platform/ui/View.h"

#include <QtCore/QString>

#include <vector>

namespace platform {

// The drawing and the keys of the virtual keyboard: three rows of letters with backspace, and a
// bottom row with the space bar and the return key (titled by the return key type); an e-mail
// layout adds "@" and "." beside the space bar. A tap on a key types through the Keyboard.
class KeyboardView : public View {
public:
    explicit KeyboardView(const Rect& frame = Rect());
    ~KeyboardView() override;

    enum class KeyKind : std::uint8_t { Character, Backspace, Space, Return };
    struct Key {
        KeyKind kind;
        QString label;
        Rect frame;
    };

    void setTraits(const TextInputTraits& traits);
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
};

} // namespace platform
