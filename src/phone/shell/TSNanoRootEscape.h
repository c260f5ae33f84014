#pragma once

#include "platform/base/ConstructionKey.h"
#include "platform/base/Object.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class TSNanoRootEscapeHost;

// Escape on the phone: one layer at a time over the stack (the history card stack, the quick search,
// the root's lightbox, a popover, a presented screen, the zoomed item, the timeline's drawer, the
// contents drawer, the search drawer), then an opened story's linked page back to the story, then
// the stack one screen back (in the simple interface, at
// its bottom, back to the cover stories); and the hardware keyboard's keys, which turn the pages, go
// back, open or close the drawer, redraw the page and show the new-stories banner. Made with
// create(); the root owns it. Main thread.
class TSNanoRootEscape : public platform::Object {
public:
    using Key = platform::ConstructionKey<TSNanoRootEscape>;

    static std::shared_ptr<TSNanoRootEscape> create(TSNanoRootEscapeHost& host);
    TSNanoRootEscape(Key, TSNanoRootEscapeHost& host);
    ~TSNanoRootEscape() override;
    QString className() const override { return QStringLiteral("TSNanoRootEscape"); }

    // Closes the topmost layer above the stack; false when there is none.
    bool escapeLayerAboveStack(bool animated);
    // When the common root had nothing to close: a layer above the stack, else one screen back.
    bool escapeCurrentView();
    // Every layer above the stack, without animation.
    void escapeToTopNavigationView();
    void escapeCurrentFeed();
    // The top timeline's zoomed item back in its page; false when none is zoomed.
    bool tryZoomingOutSelectedTimelineItemViewAnimated(bool animated);
    void debugKeyPressed(const QString& key, std::uint32_t modifiers);

private:
    TSNanoRootEscapeHost& host_;
};
