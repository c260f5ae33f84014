// TSNanoTOCViewController: the edit mode and dragging tiles to another place.
#include "TSNanoTOCViewController.h"

#include "flip/TSFlipViewController.h"
#include "foundation/SnapshotUtility.h"
#include "model/TSSection.h"
#include "platform/base/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/Touch.h"
#include "toc/TSTOCSectionButton.h"
#include "toc/TSTOCView.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageLogger.h"
#include "user/TSUser.h"

#include <cmath>

namespace {

// Turns a long press on a contents tile into edit mode and, where the tile may be moved, into a
// drag that ends in a new section order. shouldReceiveTouch admits the touch, and handleLongPress
// takes it through lifting, moving and dropping. draggingSectionButton_ ties the steps together:
// it is set when a tile is lifted, cleared when it is dropped, and the move, flip and drop steps
// do nothing while it is null. A lifted tile is a subview of the controller's view rather than of
// its page, so it stays under the finger while pages turn.
TSTOCSectionButton* nanoTOCSectionButtonAround(platform::View* view)
{
    // The walk starts at the view itself, so a touch on the tile or on anything nested in it finds
    // the tile; a null view skips the loop.
    for (; view; view = view->superview())
        if (auto* button = dynamic_cast<TSTOCSectionButton*>(view))
            return button;
    return nullptr;
}

} // namespace

void TSNanoTOCViewController::setEditing(bool editing)
{
    // A repeated call with the same value leaves layout, press duration and snapshots alone; only
    // the usage event at the end doesn't depend on a change.
    if (editing != editing_) {
        editing_ = editing;
        for (const auto& [index, page] : viewsForPageIndexes_)
            page->setNeedsLayout();
        if (auto page = selectedTOCView())
            page->relayoutAnimatedWithDuration(kRelayoutDuration);
        if (longPressRecognizer_)
            longPressRecognizer_->setMinimumPressDuration(
                editing ? kEditingLongPressDuration : kLongPressDuration);
        for (const auto& [index, page] : viewsForPageIndexes_)
            setNeedsSnapshot(page.get());
    }
    if (editing)
        if (auto logger = TSUsageLogger::sharedLoggerIfCreated())
            logger->tryAddUsageEvent(TSUsageFactoryV1::tocEditEventByTriggerNamed(QStringLiteral("button")));
}

bool TSNanoTOCViewController::canDragSectionButton(const TSTOCSectionButton* button)
{
    // The cover stories tile is refused before the delegate is asked, so the delegate can't make
    // it movable.
    if (!button || isCoverStoriesFeedIdentifier(button->sectionIdentifier()))
        return false;
    const auto d = delegate();
    // No delegate and an empty answer both arrive as nullopt, which counts as yes: only an
    // explicit false from the delegate keeps the tile in place.
    const auto answer = d ? d->tocViewControllerCanDragSection(*this, button->section()) : std::nullopt;
    return answer.value_or(true);
}

// Follows the same rules as canDragSectionButton with the delegate's other question.
// handleLongPress uses it to let a tile that can't be moved still start edit mode.
bool TSNanoTOCViewController::canRemoveSectionButton(const TSTOCSectionButton* button)
{
    if (!button || isCoverStoriesFeedIdentifier(button->sectionIdentifier()))
        return false;
    const auto d = delegate();
    const auto answer = d ? d->tocViewControllerCanRemoveSection(*this, button->section()) : std::nullopt;
    return answer.value_or(true);
}

bool TSNanoTOCViewController::shouldReceiveTouch(
    platform::GestureRecognizer& recognizer, const platform::Touch& touch)
{
    if (&recognizer != longPressRecognizer_.get())
        return false;
    if (flipViewController_ && flipViewController_->isCurrentlyFlipping())
        return false;
    // Off a tile the button is null and both checks below answer false, so the long press ignores
    // the touch.
    auto* button = nanoTOCSectionButtonAround(touch.view().get());
    return canDragSectionButton(button) || canRemoveSectionButton(button);
}

void TSNanoTOCViewController::handleLongPress(platform::GestureRecognizer& recognizer)
{
    if (platform::Application::shared().isIgnoringInteractionEvents())
        return;
    // Measured in the controller's view, the space in which a lifted tile is placed; the hit test
    // below converts it to the page's own space.
    const platform::Point location = recognizer.locationInView(view().get());
    switch (recognizer.state()) {
    case platform::GestureRecognizerState::Began: {
        auto page = selectedTOCView();
        auto* hit = page ? page->hitTest(view()->convertPointToView(location, page.get()), nullptr) : nullptr;
        auto* button = nanoTOCSectionButtonAround(hit);
        const bool canDrag = canDragSectionButton(button);
        // A tile that can be removed but not dragged passes null: edit mode starts and nothing is
        // lifted.
        if (canDrag || canRemoveSectionButton(button))
            beginEditingTOCWithDraggingSectionButton(
                canDrag ? platform::Object::sharedFrom(button) : nullptr, location);
        if (!canDrag && recognizer.isEnabled()) {
            // Nothing to lift: the press lets go of the touch.
            recognizer.setEnabled(false);
            recognizer.setEnabled(true);
        }
        break;
    }
    case platform::GestureRecognizerState::Changed:
        updateDraggingSectionButtonWithLocation(location);
        break;
    case platform::GestureRecognizerState::Ended:
    case platform::GestureRecognizerState::Cancelled:
        // A press that lifted nothing has nothing to drop. Cancelled is treated like Ended, so an
        // interrupted drag still puts its tile back into a page.
        if (!draggingSectionButton_)
            break;
        // The drop needs a settled selected page, so during a flip it is only noted in the flag
        // and the tile stays lifted.
        if (flipViewController_ && flipViewController_->isCurrentlyFlipping())
            shouldEndDraggingAfterFlip_ = true;
        else
            endDraggingSectionButtonWithLocation(location);
        break;
    default:
        break;
    }
}

void TSNanoTOCViewController::beginEditingTOCWithDraggingSectionButton(
    const std::shared_ptr<TSTOCSectionButton>& button, platform::Point location)
{
    // Comes before the null check, since a press without a tile to lift must still enter edit
    // mode.
    setEditing(true);
    const auto page = selectedTOCView();
    if (!button || !page)
        return;
    draggingSectionButton_ = button;
    button->setDragging(true);
    // The centre is read in the controller's view before the tile changes parent, because a centre
    // is relative to its superview; it is set again after the move so the tile doesn't jump.
    const platform::Point center = button->superview()
        ? button->superview()->convertPointToView(button->center(), view().get())
        : button->center();
    // Keeps the grip point. A tile centred at (100, 200) and gripped at (90, 180) gives the offset
    // (10, 20); with the finger at (150, 300) its centre becomes (160, 320).
    draggingCenterOffset_ = platform::Size(center.x - location.x, center.y - location.y);
    view()->addSubview(button);
    page->removeSectionButton(button);
    button->setCenter(center);
    updateDraggingSectionButtonWithLocation(location);
    platform::View::animate(
        kRelayoutDuration, 0, platform::ViewAnimationOptionBeginFromCurrentState, [button] {
            button->setTransform(platform::AffineTransform::makeScale(kDraggedTileScale, kDraggedTileScale));
        });
    page->updateDragProposedIndex();
}

platform::Point TSNanoTOCViewController::draggingSectionButtonCenterWithLocation(
    platform::Point location) const
{
    return platform::Point(
        location.x + draggingCenterOffset_.width, location.y + draggingCenterOffset_.height);
}

void TSNanoTOCViewController::updateDraggingSectionButtonWithLocation(platform::Point location)
{
    if (!draggingSectionButton_)
        return;
    const platform::Point center = draggingSectionButtonCenterWithLocation(location);
    platform::View::performWithoutAnimation([&] { draggingSectionButton_->setCenter(center); });
    if (auto page = selectedTOCView())
        page->updateDragProposedIndex();
    tryTriggerDragFlip();
}

void TSNanoTOCViewController::tryTriggerDragFlip()
{
    if (!draggingSectionButton_ || (flipViewController_ && flipViewController_->isCurrentlyFlipping()))
        return;
    const platform::Rect frame = draggingSectionButton_->frame();
    const std::int32_t selected = selectedIndex();
    // In a view 600 high, a tile with its top at -5 asks for the previous page and one with its
    // bottom at 610 for the next, provided that page has sections. Anywhere between, a pending
    // flip is dropped.
    if (frame.minY() < 0) {
        scheduleDragFlip(false);
    } else if (frame.maxY() > view()->bounds().height()
        && !sectionsForPageIndex(std::uint32_t(selected + 1)).empty()) {
        scheduleDragFlip(true);
    } else {
        cancelDelayedDragFlip();
    }
}

// Runs on each finger move while the tile is at an edge, so a pending timer for the same direction
// is kept: restarting it would put off the flip for as long as the finger moves. A new direction
// replaces the timer.
void TSNanoTOCViewController::scheduleDragFlip(bool forward)
{
    // A tile held at an edge turns one page each time the delay runs out.
    if (dragFlipTimer_ && dragFlipTimer_->isValid() && dragFlipForward_ == forward)
        return;
    dragFlipForward_ = forward;
    dragFlipTimer_ = platform::RunLoop::main().scheduleTimer(kDragFlipDelay, false, [this, forward] {
        if (forward)
            dragFlipToNextPage();
        else
            dragFlipToPreviousPage();
    });
}

void TSNanoTOCViewController::cancelDelayedDragFlip()
{
    dragFlipTimer_.reset();
}

void TSNanoTOCViewController::dragFlipToPreviousPage()
{
    // With the timer cleared, the next move at the edge can schedule a further flip.
    cancelDelayedDragFlip();
    if (flipViewController_)
        flipViewController_->flipToPreviousView();
}

void TSNanoTOCViewController::dragFlipToNextPage()
{
    cancelDelayedDragFlip();
    if (flipViewController_)
        flipViewController_->flipToNextView();
}

void TSNanoTOCViewController::endDraggingSectionButtonWithLocation(platform::Point location)
{
    // This copy keeps the tile alive after it leaves its superview and after
    // draggingSectionButton_ is reset.
    auto button = draggingSectionButton_;
    if (!button)
        return;
    // Brings the proposed index up to the release point. It can also schedule an edge flip, which
    // is why the timer is cancelled further down.
    updateDraggingSectionButtonWithLocation(location);
    auto page = selectedTOCView();
    if (page) {
        const std::uint32_t proposed = page->dragProposedIndex();
        const std::uint32_t pageIndex = page->tocPageIndex();
        const auto section = button->section();
        // The proposed index counts within the page, so it is converted to a place in the whole
        // contents before the user's sections are reordered.
        if (proposed != TSTOCView::kNotFound && section)
            if (auto user = TSUser::currentUser())
                user->moveSection(section, absoluteTOCIndexForPageIndex(pageIndex, proposed));
        // A move between pages can shift tiles on others too, so each cached page takes up the new
        // order, not just the selected one.
        for (const auto& [index, cached] : viewsForPageIndexes_)
            cached->updateSections();
        // Converted while the tile is still in the controller's view, so it enters the page where
        // it was released and the closing relayout animates from there.
        const platform::Point center = view()->convertPointToView(button->center(), page.get());
        button->removeFromSuperview();
        button->setCenter(center);
        button->setShowsLiveContent(page->showsLiveContent());
        page->addSectionButton(button);
        loadSectionsIfNeededForPageAtIndex(pageIndex);
    } else {
        button->removeFromSuperview();
    }
    cancelDelayedDragFlip();
    button->setDragging(false);
    platform::View::animate(
        kRelayoutDuration, [button] { button->setTransform(platform::AffineTransform::identity()); });
    draggingSectionButton_.reset();
    if (page)
        page->relayoutAnimatedWithDuration(kRelayoutDuration);
}
