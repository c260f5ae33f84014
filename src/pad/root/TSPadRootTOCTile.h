#pragma once

#include "platform/ui/View.h"

#include <QtCore/QString>

#include <memory>

class TSFeed;
class TSSection;

// What the tablet root needs of one section tile on a table-of-contents page: which section and feed
// it shows, and the dragging and live-content marks the root sets while the tile is lifted. The
// table-of-contents pages supply the concrete tiles; the root only moves them between a page and its
// container while they are dragged. Main thread.
class TSPadRootTOCTile : public platform::View {
public:
    using View::View;
    ~TSPadRootTOCTile() override;

    virtual std::shared_ptr<TSSection> section() const = 0;
    virtual std::shared_ptr<TSFeed> feed() const = 0;
    // The section's identifier, or a null string without a section.
    virtual QString sectionIdentifier() const;

    bool isDragging() const { return dragging_; }
    virtual void setDragging(bool dragging) { dragging_ = dragging; }
    bool showsLiveContent() const { return showsLiveContent_; }
    virtual void setShowsLiveContent(bool shows) { showsLiveContent_ = shows; }

private:
    bool dragging_ = false;
    bool showsLiveContent_ = true;
};
