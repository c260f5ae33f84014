// TSPadRootFlipping: the item view kept laid out under an open item, ready to be turned to.
#include "pad/root/TSPadRootFlipping.h"

#include "foundation/SystemInformation.h"
#include "pad/items/TSEmbeddedWebItemView.h"
#include "pad/items/TSGridView.h"
#include "platform/base/Clock.h"
#include "platform/base/Logger.h"
#include "platform/base/RunLoop.h"

using namespace platform;

namespace {

// Null when the sequence gives no next index, and also when the page there is not a section page,
// because the cast then fails. Asking for the view may create the page.
std::shared_ptr<TSGridView> nextGridPage(TSPadRootFlippingHost& host)
{
    const auto index = host.pageSequence().nextPageIndexAfterIndex(host.selectedPageIndex());
    return index ? std::dynamic_pointer_cast<TSGridView>(host.viewAtPageIndex(*index)) : nullptr;
}

} // namespace

// The selected page is asked first and wins if both pages hold a view. The page after it matters
// when the open item is the last on its own page. A view held by a page further away is not found
// here.
std::shared_ptr<TSGridView> TSPadRootFlipping::gridViewForCurrentOnDeckView()
{
    if (auto grid = host_.selectedGridView(); grid && grid->onDeckView())
        return grid;
    if (auto next = nextGridPage(host_); next && next->onDeckView())
        return next;
    return nullptr;
}

std::shared_ptr<TSItemView> TSPadRootFlipping::currentOnDeckView()
{
    auto grid = gridViewForCurrentOnDeckView();
    return grid ? grid->onDeckView() : nullptr;
}

void TSPadRootFlipping::clearExistingOnDeckView()
{
    // A pending timer goes first, or it could attach a view again after this one was cleared.
    cancelDeferredAttachOnDeckView();
    if (auto grid = gridViewForCurrentOnDeckView())
        grid->setOnDeckView(nullptr);
}

void TSPadRootFlipping::detachOnDeckView()
{
    clearExistingOnDeckView();
}

void TSPadRootFlipping::attachOnDeckView()
{
    auto grid = host_.selectedGridView();
    if (!grid)
        return;
    auto open = grid->selectedView();
    if (!open)
        return;
    // Not while the open article still loads, not soon after memory ran short, never on the
    // smallest devices.
    if (auto* article = dynamic_cast<TSEmbeddedWebItemView*>(open.get());
        article && !article->allowAttachingOnDeckViewWhileSelected())
        return;
    if (Clock::current()->mediaTime() - lastMemoryWarningTimeInterval_ <= kNoOnDeckAfterMemoryWarning)
        return;
    if (TSDeviceMemoryClass() == 1)
        return;
    TS_LOG_VERBOSE(QStringLiteral("attachOnDeckView attaching next view"));
    auto candidate = grid->nextView();
    if (!candidate) {
        // The open item is the last on its page, so the candidate is the first item of the next
        // page. The grid variable moves along with it, because the view has to be set on the page
        // it belongs to.
        if (auto next = nextGridPage(host_)) {
            grid = next;
            candidate = grid->firstView();
        }
    }
    if (!candidate || candidate == currentOnDeckView())
        return;
    // The old view goes before the candidate is asked, so a candidate that refuses leaves nothing
    // on deck.
    clearExistingOnDeckView();
    if (candidate->canStayOnDeck()) {
        grid->setOnDeckView(candidate);
        clearSnapshotForItemView(*candidate);
    }
}

void TSPadRootFlipping::deferredAttachOnDeckView()
{
    // Each call restarts the delay, so several calls in quick succession end in one attach.
    cancelDeferredAttachOnDeckView();
    onDeckTimer_ = RunLoop::main().scheduleTimer(kDeferredOnDeckAttachDelay, false, [weak = weakFrom(this)] {
        if (auto self = weak.lock())
            self->attachOnDeckView();
    });
}

void TSPadRootFlipping::cancelDeferredAttachOnDeckView()
{
    onDeckTimer_.reset();
}

void TSPadRootFlipping::tryAttachingOnDeckViewForItemView(const TSItemView& itemView)
{
    // Compared by address, so a message from an item view other than the open one starts no timer.
    if (&itemView == openItemView().get())
        deferredAttachOnDeckView();
}

void TSPadRootFlipping::gridViewDidRemoveOnDeckView()
{
    cancelDeferredAttachOnDeckView();
}
