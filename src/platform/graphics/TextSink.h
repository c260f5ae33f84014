#pragma once

#include <memory>

namespace platform {

class TextPiece;

// Where a context drawing through someone else's painter may leave its text, to be drawn later in
// order with the rest of what the sink gathers (the compositor draws it with its frame's rows, on
// several threads).
class TextSink {
public:
    virtual ~TextSink() = default;
    // Takes text recorded with its drawing state set; false leaves it to the caller to draw now.
    virtual bool addText(std::shared_ptr<const TextPiece> piece) = 0;
    // Draws what was left: the painter draws next, over it.
    virtual void drawLeftText() = 0;
};

} // namespace platform
