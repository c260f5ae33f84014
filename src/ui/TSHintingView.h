#pragma once

// Adopted by a view that has a first-run hint of its own; whoever brings such a view into sight
// (a popover that finished presenting it, say) asks it to try showing that hint. Views without one
// simply do not adopt it.
class TSHintingView {
public:
    virtual ~TSHintingView() = default;
    virtual void tryShowHint() { }

    // Asks the view when it adopts this; nothing otherwise (a null view included).
    template <typename V> static void tryShowHintOf(V* view)
    {
        if (auto* hinting = dynamic_cast<TSHintingView*>(view))
            hinting->tryShowHint();
    }
};
