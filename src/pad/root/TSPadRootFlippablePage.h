#pragma once

#include <optional>

// What a page of the tablet root that is not a section page (the cover, a table-of-contents page)
// hears and answers around a turn. Section pages (TSGridView) answer through their own methods.
class TSPadRootFlippablePage {
public:
    virtual ~TSPadRootFlippablePage();

    virtual void willBeginFlipping() = 0;
    virtual void didEndFlippingOnTop(bool onTop) = 0;
    // Whether a picture taken earlier may stand in for the page in a turn; none: it may.
    virtual std::optional<bool> allowsPreloadedSnapshotView() const = 0;
};
