#pragma once

#include <QtCore/QString>

#include <memory>

namespace platform {
class View;
}

// First-run hints anchored on views. The layer that owns the hint rules installs the real one at
// start-up; until then (and in tests that install nothing) a do-nothing one answers, so a caller
// never checks. Main thread.
class TSHinting {
public:
    virtual ~TSHinting();

    // Never null.
    static std::shared_ptr<TSHinting> shared();
    // Null puts the do-nothing one back.
    static void setShared(std::shared_ptr<TSHinting> hinting);

    // Shows the hint the rules attach to the tag, anchored on the view, when they allow; nothing
    // for a null view.
    static void tryShowHintWithTag(platform::View* view, const QString& tag);
    // Takes away the hint on screen, if one is: what it points at is about to move (the interface
    // turns, a page turns).
    static void cancelPresentedHintView();

protected:
    virtual void showHintWithTag(platform::View& view, const QString& tag);
    virtual void cancelPresentedHint();
};
