#pragma once

#include "platform/base/Timer.h"
#include "platform/graphics/Geometry.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {
class GestureRecognizer;
class View;
} // namespace platform
class TSPadRootTOCFlowHost;
class TSPadRootTOCPages;
class TSPadRootTOCTile;

// Edit mode of the tablet's table of contents: a long press lifts a tile (scaled 1.1 over 0.3 s) out
// of its page into the root's container, the finger drags it, holding it past a page edge flips to the
// neighbouring table-of-contents page after 0.8 s (again and again while it stays there), and lifting
// the finger drops it, which moves the section in the user's table of contents. A drop during a
// flip waits for the flip's end. Main thread.
class TSPadRootTOCEditing {
public:
    static constexpr double kEditingLongPressDuration = 0.2;
    static constexpr double kLongPressDuration = 0.8;
    static constexpr double kLiftDuration = 0.3;
    static constexpr float kLiftScale = 1.1f;
    static constexpr double kDragFlipDelay = 0.8;
    static constexpr double kRelayoutDuration = 0.3;

    TSPadRootTOCEditing(TSPadRootTOCFlowHost& host, TSPadRootTOCPages& pages);
    ~TSPadRootTOCEditing();

    bool isTOCEditing() const { return editing_; }
    void setTOCEditing(bool editing);
    const QString& tocEditModeTriggeredByString() const { return trigger_; }
    void setTocEditModeTriggeredByString(const QString& trigger) { trigger_ = trigger; }

    // Whether a section may move or leave the table of contents: never the cover stories, and only in
    // the user's own table of contents.
    bool canReorderSectionIdentifier(const QString& identifier) const;
    bool canDragSectionButton(const TSPadRootTOCTile* tile) const;
    // The tile a touch on that view lands on: a tile at or above it (one already lifted), else the
    // one the selected page finds for it; null where there is none.
    std::shared_ptr<TSPadRootTOCTile> tileForTouchedView(platform::View* view);
    bool canRemoveSectionButton(const TSPadRootTOCTile* tile) const;

    // The root's long press: lifts, drags and drops a tile.
    void handleLongPress(platform::GestureRecognizer& recognizer);
    // Enters edit mode from a long press; with a tile, lifts it. location is in the container.
    void beginEditingTOCWithDraggingSectionButton(
        const std::shared_ptr<TSPadRootTOCTile>& tile, platform::Point location);
    const std::shared_ptr<TSPadRootTOCTile>& dragSectionButton() const { return dragSectionButton_; }
    platform::Size dragCenterOffset() const { return dragCenterOffset_; }

    void tryTriggerDragFlip();
    void dragFlipToPreviousPage();
    void dragFlipToNextPage();
    void cancelDelayedDragFlip();
    bool hasPendingDragFlip() const;

    void endDraggingSectionButton();
    void reallyEndDraggingSectionButton();
    // The index in the user's table-of-contents sections of slot indexWithinPage on a relative page.
    std::int64_t tocSectionIndexForPageIndex(std::uint32_t relativePage, std::uint32_t indexWithinPage) const;

    // A flip of the root's own ended: a drop that waited for it happens now; else a tile still held at
    // an edge may flip again; then a tile waiting to bounce bounces.
    void flipDidEnd();
    const QString& sectionIdentifierToBounce() const { return sectionIdentifierToBounce_; }
    void setSectionIdentifierToBounce(const QString& identifier) { sectionIdentifierToBounce_ = identifier; }
    bool needsEndDraggingSectionButton() const { return needsEndDraggingSectionButton_; }

    // Called after a reorder relayout: the user's sections changed under the lifted tile.
    using RelayoutForReorder = std::function<void()>;
    void setRelayoutForReorder(RelayoutForReorder relayout) { relayoutForReorder_ = std::move(relayout); }

private:
    void setAllPagesInteractive(bool interactive);
    void scheduleDragFlip(bool forward);

    TSPadRootTOCFlowHost& host_;
    TSPadRootTOCPages& pages_;
    bool editing_ = false;
    QString trigger_;
    std::shared_ptr<TSPadRootTOCTile> dragSectionButton_;
    platform::Size dragCenterOffset_;
    bool needsEndDraggingSectionButton_ = false;
    QString sectionIdentifierToBounce_;
    std::unique_ptr<platform::Timer> dragFlipTimer_;
    bool dragFlipForward_ = false;
    RelayoutForReorder relayoutForReorder_;
};
