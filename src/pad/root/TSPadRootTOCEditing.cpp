/*
 * Runs the edit mode of the table of contents and the drag of one section tile across its pages.
 * In handleLongPress, Began lifts the tile into the container, Changed moves it and may schedule a
 * flip at an edge, and the end of the press drops it and has the host move the section.
 * dragSectionButton_ links these steps: it is set while a tile is lifted and cleared by
 * reallyEndDraggingSectionButton. A finger lifted during a flip only sets a flag, so flipDidEnd
 * must be called after a flip or the tile stays lifted.
 */
#include "pad/root/TSPadRootTOCEditing.h"

#include "model/TSSection.h"
#include "pad/root/TSPadPageSequence.h"
#include "pad/root/TSPadRootTOCFlowHost.h"
#include "pad/root/TSPadRootTOCPageView.h"
#include "pad/root/TSPadRootTOCPages.h"
#include "pad/root/TSPadRootTOCTile.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"
#include "platform/device/ScreenReader.h"
#include "platform/ui/Application.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"

#include <cmath>

namespace {

const QString kEditingFavoritesTOCIdentifier = QStringLiteral("favorites");

} // namespace

TSPadRootTOCEditing::TSPadRootTOCEditing(TSPadRootTOCFlowHost& host, TSPadRootTOCPages& pages)
    : host_(host)
    , pages_(pages)
{
}

TSPadRootTOCEditing::~TSPadRootTOCEditing() = default;

void TSPadRootTOCEditing::setTOCEditing(bool editing)
{
    TS_ASSERT_MAIN_THREAD();
    // Only a real change of mode touches the pages and the long press. The usage event and the
    // screen reader post below also run when the mode is set again.
    if (editing != editing_) {
        editing_ = editing;
        const auto selected = pages_.selectedTOCPageView();
        for (const auto& [index, page] : pages_.tocPageViewsForIndexes()) {
            // Only the selected page animates; the others just pick up the new mode at their next
            // layout.
            if (page == selected)
                page->relayoutAnimatedWithDuration(kRelayoutDuration);
            else
                page->setNeedsLayout();
        }
        if (const auto press = host_.longPressRecognizer())
            press->setMinimumPressDuration(editing ? kEditingLongPressDuration : kLongPressDuration);
        // Snapshots taken in the former mode no longer match the pages, so each page is marked for
        // a new one.
        for (const auto& [index, page] : pages_.tocPageViewsForIndexes())
            page->setNeedsSnapshot();
    }
    // The event reads trigger_, so a caller that turns editing on sets it first, as
    // beginEditingTOCWithDraggingSectionButton does.
    if (editing)
        host_.addUsageEvent(TSUsageFactoryV1::tocEditEventByTriggerNamed(trigger_));
    platform::ScreenReader::shared().post(platform::AccessibilityNotification::LayoutChanged);
}

bool TSPadRootTOCEditing::canReorderSectionIdentifier(const QString& identifier) const
{
    // The cover-stories tile is none of the user's sections, and only the favorites table of
    // contents has an order the user can change.
    return identifier != host_.coverStoriesFeedIdentifier()
        && host_.tocIdentifier() == kEditingFavoritesTOCIdentifier;
}

bool TSPadRootTOCEditing::canDragSectionButton(const TSPadRootTOCTile* tile) const
{
    return tile && canReorderSectionIdentifier(tile->sectionIdentifier());
}

bool TSPadRootTOCEditing::canRemoveSectionButton(const TSPadRootTOCTile* tile) const
{
    // Removal follows the same rule as reordering.
    return canDragSectionButton(tile);
}

std::shared_ptr<TSPadRootTOCTile> TSPadRootTOCEditing::tileForTouchedView(platform::View* view)
{
    // The touched view may be deep inside a tile, so its ancestors are searched first. Only when
    // none is a tile is the selected page asked, and then only for a view that lies within it.
    for (platform::View* at = view; at; at = at->superview()) {
        if (auto* tile = dynamic_cast<TSPadRootTOCTile*>(at))
            return platform::Object::sharedFrom(tile);
    }
    const auto page = pages_.selectedTOCPageView();
    return page && view && view->isDescendantOfView(page.get()) ? page->tileForTouchedView(view) : nullptr;
}

void TSPadRootTOCEditing::handleLongPress(platform::GestureRecognizer& recognizer)
{
    TS_ASSERT_MAIN_THREAD();
    if (platform::Application::shared().isIgnoringInteractionEvents())
        return;
    const auto container = host_.containerView();
    if (!container)
        return;
    const platform::Point location = recognizer.locationInView(container.get());
    switch (recognizer.state()) {
    case platform::GestureRecognizerState::Began: {
        const auto tile = tileForTouchedView(container->hitTest(location, nullptr));
        const bool canDrag = canDragSectionButton(tile.get());
        if (canDrag || canRemoveSectionButton(tile.get())) {
            beginEditingTOCWithDraggingSectionButton(canDrag ? tile : nullptr, location);
        } else if (recognizer.isEnabled()) {
            // Nothing here may be lifted: let the press go so that other gestures can have the touch.
            recognizer.setEnabled(false);
            recognizer.setEnabled(true);
        }
        break;
    }
    case platform::GestureRecognizerState::Changed: {
        // A press that lifted no tile still sends its moves here, and they are ignored.
        if (!dragSectionButton_)
            break;
        // The left and top edges are rounded down to whole values. With the finger at x 100.4, an
        // offset of 3 and a width of 51, the edge falls at 77.9, becomes 77, and the centre is set
        // to 102.5.
        const platform::Size size = dragSectionButton_->frame().size;
        const float x = std::floor(location.x + dragCenterOffset_.width - size.width / 2);
        const float y = std::floor(location.y + dragCenterOffset_.height - size.height / 2);
        // The centre is set rather than the frame: the lifted tile carries a scale.
        platform::View::performWithoutAnimation(
            [&] { dragSectionButton_->setCenter(platform::Point(x + size.width / 2, y + size.height / 2)); });
        // Both the flip check and the proposed slot depend on where the tile is, so they follow
        // the move.
        tryTriggerDragFlip();
        if (const auto page = pages_.selectedTOCPageView())
            page->updateDragProposedIndex();
        break;
    }
    case platform::GestureRecognizerState::Ended:
    case platform::GestureRecognizerState::Cancelled:
        if (!dragSectionButton_)
            break;
        // The selected page may be changing during a flip, so the drop is only noted; flipDidEnd
        // completes it on the page then selected.
        if (host_.isFlipping())
            needsEndDraggingSectionButton_ = true;
        else
            endDraggingSectionButton();
        break;
    default:
        break;
    }
}

void TSPadRootTOCEditing::beginEditingTOCWithDraggingSectionButton(
    const std::shared_ptr<TSPadRootTOCTile>& tile, platform::Point location)
{
    trigger_ = QStringLiteral("tapAndHold");
    setTOCEditing(true);
    const auto container = host_.containerView();
    const auto page = pages_.selectedTOCPageView();
    // Without a tile the call has done its work by switching edit mode on.
    if (!tile || !container || !page)
        return;
    const platform::Point center = tile->superview()
        ? tile->superview()->convertPointToView(tile->center(), container.get())
        : tile->center();
    // The offset keeps the tile from jumping under the finger. A tile centred at (120, 200) and
    // touched at (110, 190) gives (10, 10), so a finger at (150, 250) later puts the centre at
    // (160, 260).
    dragCenterOffset_ = platform::Size(center.x - location.x, center.y - location.y);
    dragSectionButton_ = tile;
    tile->setDragging(true);
    // Keep the tile where it is on screen while it changes parents.
    container->addSubview(tile);
    page->removeSectionButton(tile);
    tile->setCenter(center);
    // The pages take no touches while a tile is lifted; both ways of ending the drag switch them
    // on again.
    setAllPagesInteractive(false);
    platform::View::animate(kLiftDuration, 0, platform::ViewAnimationOptionBeginFromCurrentState,
        [tile] { tile->setTransform(platform::AffineTransform::makeScale(kLiftScale, kLiftScale)); });
    page->updateDragProposedIndex();
}

void TSPadRootTOCEditing::setAllPagesInteractive(bool interactive)
{
    for (const auto& [index, page] : pages_.tocPageViewsForIndexes())
        page->setUserInteractionEnabled(interactive);
}

void TSPadRootTOCEditing::tryTriggerDragFlip()
{
    if (!dragSectionButton_ || host_.isFlipping())
        return;
    const auto container = host_.containerView();
    if (!container)
        return;
    const TSPadPageSequence& sequence = host_.pageSequence();
    const std::uint32_t selected = host_.selectedPageIndex();
    const platform::Rect frame = dragSectionButton_->frame();
    // The lifted tile is a child of the container, so its frame compares directly with the
    // container's edges. In a container 768 wide, a tile 100 wide at x 700 reaches 800 and asks
    // for the next page, if that page has sections. At x -5 it asks for the previous one, unless
    // the first page is selected.
    const bool backward = selected > TSPadPageSequence::firstTOCPageIndex && frame.minX() < 0;
    const auto* nextSections = sequence.tocSectionsForAbsolutePageIndex(selected + 1);
    const bool forward = selected < sequence.lastVisibleTOCPageIndex() && nextSections
        && !nextSections->empty() && frame.maxX() > container->bounds().width();
    if (backward)
        scheduleDragFlip(false);
    else if (forward)
        scheduleDragFlip(true);
    else
        cancelDelayedDragFlip();
}

void TSPadRootTOCEditing::scheduleDragFlip(bool forward)
{
    // The flip comes 0.8 s after the tile first reached the edge, however much it moves meanwhile.
    if (dragFlipTimer_ && dragFlipTimer_->isValid() && dragFlipForward_ == forward)
        return;
    // Reaching the opposite edge replaces the timer, so the delay starts anew for the new
    // direction.
    dragFlipForward_ = forward;
    dragFlipTimer_ = platform::RunLoop::main().scheduleTimer(kDragFlipDelay, false, [this, forward] {
        if (forward)
            dragFlipToNextPage();
        else
            dragFlipToPreviousPage();
    });
}

void TSPadRootTOCEditing::cancelDelayedDragFlip()
{
    dragFlipTimer_.reset();
}

bool TSPadRootTOCEditing::hasPendingDragFlip() const
{
    return dragFlipTimer_ && dragFlipTimer_->isValid();
}

void TSPadRootTOCEditing::dragFlipToPreviousPage()
{
    cancelDelayedDragFlip();
    // The limit is checked again when the timer fires, because the selected page may have changed
    // during the delay.
    if (host_.selectedPageIndex() > TSPadPageSequence::firstTOCPageIndex)
        host_.showPreviousPage();
}

void TSPadRootTOCEditing::dragFlipToNextPage()
{
    cancelDelayedDragFlip();
    if (host_.selectedPageIndex() < host_.pageSequence().lastVisibleTOCPageIndex())
        host_.showNextPage();
}

std::int64_t TSPadRootTOCEditing::tocSectionIndexForPageIndex(
    std::uint32_t relativePage, std::uint32_t indexWithinPage) const
{
    // Converts a slot on one page into an index among the user's sections by adding the capacity
    // of the pages before it. With 9 slots on the first page, one of them for cover stories, slot
    // 2 of the second page gives 2 + 9 - 1 = 10. Slot 0 of that first page gives -1, which the
    // caller clamps.
    const TSPadPageSequence& sequence = host_.pageSequence();
    std::int64_t index = indexWithinPage;
    for (std::uint32_t page = 0; page < relativePage; ++page)
        index += sequence.maxNumberOfSectionsAtPageIndex(page);
    // The cover-stories tile, when the first page shows one, takes its first slot but is none of the
    // user's sections; a page without it counts from the user's first section.
    if (sequence.pageHasCoverStories(0))
        index -= 1;
    return index;
}

void TSPadRootTOCEditing::endDraggingSectionButton()
{
    needsEndDraggingSectionButton_ = false;
    // The local copy keeps the tile at hand, since the field may be cleared while the move below
    // is being handled.
    const auto tile = dragSectionButton_;
    if (!tile)
        return;
    const auto page = pages_.selectedTOCPageView();
    // The proposal is worked out afresh because a flip may have brought another page under the
    // tile since the last move.
    if (page)
        page->updateDragProposedIndex();
    setAllPagesInteractive(true);
    const auto sections = host_.userTOCSections();
    const auto section = tile->section();
    std::optional<std::int64_t> current;
    // The search does not stop at a match, so among equal sections the last one counts.
    for (std::size_t i = 0; i < sections.size(); ++i)
        if (section && sections[i] && sections[i]->isEqual(*section))
            current = std::int64_t(i);
    std::optional<std::int64_t> proposed;
    if (page && page->dragProposedIndex() && host_.pageSequence().isTOCPageIndex(host_.selectedPageIndex())) {
        const std::uint32_t relative = host_.selectedPageIndex() - TSPadPageSequence::firstTOCPageIndex;
        // A drop on the cover-stories slot lands first among the user's sections, never before them.
        proposed = std::clamp<std::int64_t>(tocSectionIndexForPageIndex(relative, *page->dragProposedIndex()),
            0, sections.empty() ? 0 : std::int64_t(sections.size()) - 1);
    }
    // A section that is not in the user's list, a missing proposal or a drop on its own place
    // moves nothing. As no reorder is then requested, the drag has to be closed from here.
    if (!current || !proposed || *proposed == *current) {
        if (relayoutForReorder_)
            relayoutForReorder_();
        else
            reallyEndDraggingSectionButton();
        return;
    }
    // The user posts the reorder, whose relayout puts the tile down.
    host_.moveUserSection(section, std::uint32_t(*proposed));
    // If the reorder notification was handled during the move, the tile is already down and the
    // field no longer matches. Otherwise it is put down now, so no tile stays lifted.
    if (dragSectionButton_ == tile)
        reallyEndDraggingSectionButton();
}

void TSPadRootTOCEditing::reallyEndDraggingSectionButton()
{
    // The field is emptied before anything else runs, so a repeated call finds no tile and returns
    // early.
    const auto tile = std::move(dragSectionButton_);
    dragSectionButton_.reset();
    needsEndDraggingSectionButton_ = false;
    cancelDelayedDragFlip();
    if (!tile)
        return;
    tile->setDragging(false);
    platform::View::animate(kLiftDuration, 0, platform::ViewAnimationOptionBeginFromCurrentState,
        [tile] { tile->setTransform(platform::AffineTransform::identity()); });
    const auto page = pages_.selectedTOCPageView();
    if (page) {
        page->setDragProposedIndex(std::nullopt);
        // The centre is converted while the tile still has its old parent, then set again under
        // the page, so the tile does not jump when it changes parents.
        const platform::Point center = tile->superview()
            ? tile->superview()->convertPointToView(tile->center(), page.get())
            : tile->center();
        page->addSectionButton(tile);
        tile->setCenter(center);
        tile->setShowsLiveContent(page->showsLiveContent());
        host_.tryReloadingSectionsForTOCPageIndex(page->tocPageIndex());
    } else {
        // With no page to take it, the tile would otherwise stay in the container above
        // everything.
        tile->removeFromSuperview();
    }
    setAllPagesInteractive(true);
    // Snapshots made earlier may still show the tiles as they were before the drag.
    host_.clearAllPreloadedSnapshots();
}

void TSPadRootTOCEditing::flipDidEnd()
{
    // A drop made during the flip is finished now. If the finger still holds the tile, the edges
    // are checked again, so a tile kept at an edge goes on turning pages, one delay after another.
    if (needsEndDraggingSectionButton_)
        endDraggingSectionButton();
    else if (dragSectionButton_)
        tryTriggerDragFlip();
    if (!sectionIdentifierToBounce_.isEmpty()) {
        if (const auto page = pages_.selectedTOCPageView())
            page->bounceButtonForSectionIdentifier(sectionIdentifierToBounce_);
        // The identifier is cleared even when no page could show the bounce, so a later flip does
        // not replay it.
        sectionIdentifierToBounce_.clear();
    }
}
