/*
 * Wraps a TSTOCView as a page the root can use and translates both ways. Calls from the root go
 * down to the inner view; the inner view's questions and taps arrive here, as its delegate, and go
 * on to the root's delegate with this page standing in for the inner view. The inner view deals in
 * section buttons and the root in tiles, so tiles_ pairs each button with a lasting tile. Without
 * a root delegate, questions get a fallback answer and taps are dropped.
 */
#include "pad/root/TSPadRootTOCViewPage.h"

#include "pad/root/TSPadRootTOCPageViewDelegate.h"
#include "pad/root/TSPadRootTOCViewTile.h"
#include "toc/TSRibbonButton.h"
#include "toc/TSTOCPageControls.h"
#include "toc/TSTOCSectionButton.h"
#include "toc/TSTOCView.h"

// Pages have to be made here: the inner view's delegate is a shared pointer to the page, which
// does not exist yet while the constructor runs.
std::shared_ptr<TSPadRootTOCViewPage> TSPadRootTOCViewPage::create(const platform::Rect& frame)
{
    auto page = std::make_shared<TSPadRootTOCViewPage>(frame);
    page->tocView_->setDelegate(page);
    return page;
}

TSPadRootTOCViewPage::TSPadRootTOCViewPage(const platform::Rect& frame)
    : TSPadRootTOCPageView(frame)
    , tocView_(TSTOCView::create(platform::Rect(platform::Point(), frame.size)))
{
    // The inner view starts at the page's origin with the page's size, and follows it as it
    // resizes.
    tocView_->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    addSubview(tocView_);
}

TSPadRootTOCViewPage::~TSPadRootTOCViewPage()
{
    // If something else still holds the inner view, it is left without a delegate rather than tied
    // to a page that is gone.
    tocView_->setDelegate({});
}

void TSPadRootTOCViewPage::install()
{
    // Affects pages made from now on; those already made stay as they are.
    TSPadRootTOCPageView::setMaker(
        [](const platform::Rect& frame) -> std::shared_ptr<TSPadRootTOCPageView> { return create(frame); });
}

void TSPadRootTOCViewPage::uninstall()
{
    TSPadRootTOCPageView::setMaker({});
}

// The base class setters for these two values are not virtual, so the inner view is not told when
// the root changes them. They are copied here before the work that depends on them, and only when
// they differ.
void TSPadRootTOCViewPage::syncTOCView()
{
    if (tocView_->tocPageIndex() != tocPageIndex())
        tocView_->setTocPageIndex(tocPageIndex());
    if (tocView_->showsLiveContent() != showsLiveContent())
        tocView_->setShowsLiveContent(showsLiveContent());
}

std::shared_ptr<TSPadRootTOCViewTile> TSPadRootTOCViewPage::tileForButton(
    const std::shared_ptr<TSTOCSectionButton>& button) const
{
    if (!button)
        return nullptr;
    // Asking twice for one button gives the same tile, so a dragging mark set by the root is still
    // there the next time. The key is a bare address, hence the check that the tile found really
    // belongs to this button.
    auto& tile = tiles_[button.get()];
    if (!tile || tile->button() != button)
        tile = std::make_shared<TSPadRootTOCViewTile>(button);
    // The root reads where the tile stands before lifting it: where the button stands on the page.
    if (!tile->isDragging() && button->superview() == tocView_.get())
        tile->setFrame(tocView_->convertRectToView(button->frame(), const_cast<TSPadRootTOCViewPage*>(this)));
    return tile;
}

void TSPadRootTOCViewPage::updateSections()
{
    // The inner view must know its page index before it asks which sections to show. The sweep
    // comes after the update, because the update is what may release buttons.
    syncTOCView();
    tocView_->updateSections();
    // Forget the tiles of buttons the page let go of, unless the root is still carrying them.
    for (auto it = tiles_.begin(); it != tiles_.end();) {
        const auto& tile = it.value();
        if (!tile->isDragging() && tile->button()->superview() != tocView_.get())
            it = tiles_.erase(it);
        else
            ++it;
    }
}

void TSPadRootTOCViewPage::relayoutAnimatedWithDuration(double duration)
{
    syncTOCView();
    tocView_->relayoutAnimatedWithDuration(duration);
}

void TSPadRootTOCViewPage::removeSectionButton(const std::shared_ptr<TSPadRootTOCTile>& tile)
{
    // Tiles of another kind, as another sort of page might make, are ignored.
    auto viewTile = std::dynamic_pointer_cast<TSPadRootTOCViewTile>(tile);
    if (!viewTile || !viewTile->button())
        return;
    // The tile stands where the button stood, then carries it away.
    const auto& button = viewTile->button();
    // The frame is read while the button is still on the page. A tile that already has a superview
    // has been placed by the root and keeps its position.
    if (button->superview() == tocView_.get()) {
        const platform::Rect frame = button->frame();
        if (!viewTile->superview())
            viewTile->setFrame(frame);
    }
    // The inner view lets go of the button before the tile takes it.
    tocView_->removeSectionButton(button);
    viewTile->carryButton();
}

void TSPadRootTOCViewPage::addSectionButton(const std::shared_ptr<TSPadRootTOCTile>& tile)
{
    auto viewTile = std::dynamic_pointer_cast<TSPadRootTOCViewTile>(tile);
    if (!viewTile || !viewTile->button())
        return;
    const auto button = viewTile->button();
    // The button leaves the tile where the tile is now, and glides to its slot from there.
    const platform::Rect bounds = viewTile->bounds();
    // Worked out before the tile is detached, since the conversion needs its superview. With the
    // inner view at (0, 20) in the tile's container and no scaling, a tile at (300, 200) gives the
    // button the origin (300, 180).
    const platform::Point origin = viewTile->superview()
        ? viewTile->superview()->convertPointToView(viewTile->frame().origin, tocView_.get())
        : viewTile->frame().origin;
    button->removeFromSuperview();
    viewTile->removeFromSuperview();
    button->setFrame(platform::Rect(origin, bounds.size));
    tocView_->addSectionButton(button);
    // The tile may have been lifted from another page, whose map held it; recording it here keeps
    // the same tile answering for the button on this page.
    tiles_[button.get()] = viewTile;
}

void TSPadRootTOCViewPage::updateDragProposedIndex()
{
    syncTOCView();
    tocView_->updateDragProposedIndex();
    const std::uint32_t proposal = tocView_->dragProposedIndex();
    // The base version only stores the value; the override below would write the proposal straight
    // back into the inner view it was just read from.
    TSPadRootTOCPageView::setDragProposedIndex(
        proposal == TSTOCView::kNotFound ? std::nullopt : std::optional<std::uint32_t>(proposal));
}

// Sets both copies, this page's and the inner view's, translating an empty index to kNotFound.
void TSPadRootTOCViewPage::setDragProposedIndex(std::optional<std::uint32_t> index)
{
    TSPadRootTOCPageView::setDragProposedIndex(index);
    tocView_->setDragProposedIndex(index.value_or(TSTOCView::kNotFound));
}

void TSPadRootTOCViewPage::displayTemporaryLoaderForAllSections()
{
    tocView_->displayTemporaryLoaderForAllSections();
}

void TSPadRootTOCViewPage::bounceButtonForSectionIdentifier(const QString& identifier)
{
    tocView_->bounceButtonForSectionIdentifier(identifier);
}

std::shared_ptr<TSPadRootTOCTile> TSPadRootTOCViewPage::sectionButtonForIdentifier(
    const QString& identifier) const
{
    // A section with no button on this page gives a null tile.
    return tileForButton(tocView_->sectionButtonForIdentifier(identifier));
}

// Replaces the base search, because the views standing on this page are buttons and not tiles. The
// first button met decides: one that is not directly on the inner view gives null, with no look
// further up.
std::shared_ptr<TSPadRootTOCTile> TSPadRootTOCViewPage::tileForTouchedView(platform::View* view) const
{
    for (; view && view != this; view = view->superview()) {
        if (auto* button = dynamic_cast<TSTOCSectionButton*>(view))
            return button->superview() == tocView_.get() ? tileForButton(platform::Object::sharedFrom(button))
                                                         : nullptr;
    }
    return nullptr;
}

platform::Rect TSPadRootTOCViewPage::frameForQuickSearchBar() const
{
    const platform::Rect frame = tocView_->frameForQuickSearchBar();
    // An empty frame means there is no search bar; it is returned unconverted so that it still
    // reads as empty.
    return frame.isEmpty() ? frame : tocView_->convertRectToView(frame, this);
}

void TSPadRootTOCViewPage::setSearching(bool searching)
{
    tocView_->setSearching(searching);
}

void TSPadRootTOCViewPage::fakeTapOnSearch()
{
    tocView_->fakeTapOnSearch();
}

std::shared_ptr<platform::View> TSPadRootTOCViewPage::ribbonButton() const
{
    return tocView_->controls().ribbonButton();
}

void TSPadRootTOCViewPage::layoutSubviews()
{
    TSPadRootTOCPageView::layoutSubviews();
    // Index and live mark are brought up to date before the new frame can cause the inner view to
    // lay itself out.
    syncTOCView();
    tocView_->setFrame(bounds());
}

void TSPadRootTOCViewPage::willBeginFlipping()
{
    // A tile page keeps nothing running that a turn away from it would have to stop.
}

void TSPadRootTOCViewPage::didEndFlippingOnTop(bool onTop)
{
    tocView_->didEndFlippingOnTop(onTop);
}

std::optional<bool> TSPadRootTOCViewPage::allowsPreloadedSnapshotView() const
{
    return tocView_->allowsPreloadedSnapshotView();
}

// --- The tile page's questions ------------------------------------------------------------------

void TSPadRootTOCViewPage::tableOfContentsViewWillUpdate(TSTOCView&)
{
    if (auto d = delegate())
        d->tableOfContentsViewWillUpdate(*this);
}

void TSPadRootTOCViewPage::tableOfContentsViewDidUpdate(TSTOCView&)
{
    if (auto d = delegate())
        d->tableOfContentsViewDidUpdate(*this);
}

bool TSPadRootTOCViewPage::isTOCViewShown(TSTOCView&)
{
    auto d = delegate();
    return d && d->isTOCViewShown(*this);
}

void TSPadRootTOCViewPage::didSelectFeed(
    TSTOCView&, const std::shared_ptr<TSFeed>& feed, platform::View* tile)
{
    auto d = delegate();
    if (!d)
        return;
    std::shared_ptr<TSPadRootTOCViewTile> rootTile;
    // The raw view is resolved through its section identifier to the button on this page, and from
    // there to its tile. A tap from any other kind of view still reports the feed, with a null
    // tile.
    if (auto* button = dynamic_cast<TSTOCSectionButton*>(tile))
        rootTile = tileForButton(tocView_->sectionButtonForIdentifier(button->sectionIdentifier()));
    d->didSelectFeed(*this, feed, rootTile);
}

bool TSPadRootTOCViewPage::isEditingForTableOfContentsView(TSTOCView&)
{
    auto d = delegate();
    return d && d->isEditingForTableOfContentsView(*this);
}

std::uint32_t TSPadRootTOCViewPage::numberOfPagesForTableOfContentsView(TSTOCView&)
{
    auto d = delegate();
    // With no delegate the page counts as the only one.
    return d ? d->numberOfPagesForTableOfContentsView(*this) : 1;
}

void TSPadRootTOCViewPage::tableOfContentsViewDidEndEditing(TSTOCView&)
{
    if (auto d = delegate())
        d->tableOfContentsViewDidEndEditing(*this);
}

void TSPadRootTOCViewPage::tableOfContentsViewDidToggleEditing(TSTOCView&)
{
    if (auto d = delegate())
        d->tableOfContentsViewDidToggleEditing(*this);
}

std::uint32_t TSPadRootTOCViewPage::overflowCountForTableOfContentsView(TSTOCView&)
{
    auto d = delegate();
    return d ? d->overflowCountForTableOfContentsView(*this) : 0;
}

void TSPadRootTOCViewPage::tableOfContentsViewDidTapShowOverflow(TSTOCView&)
{
    if (auto d = delegate())
        d->tableOfContentsViewDidTapShowOverflow(*this);
}

void TSPadRootTOCViewPage::tableOfContentsViewDidTapAddSection(TSTOCView&)
{
    if (auto d = delegate())
        d->tableOfContentsViewDidTapAddSection(*this);
}

void TSPadRootTOCViewPage::tableOfContentsViewDidTapReload(TSTOCView&)
{
    if (auto d = delegate())
        d->tableOfContentsViewDidTapReload(*this);
}

void TSPadRootTOCViewPage::tableOfContentsViewDidTapShowSettings(TSTOCView&)
{
    if (auto d = delegate())
        d->tableOfContentsViewDidTapShowSettings(*this);
}

void TSPadRootTOCViewPage::tableOfContentsViewDidTapSocialLoginPrompt(TSTOCView&)
{
    if (auto d = delegate())
        d->tableOfContentsViewDidTapSocialLoginPrompt(*this);
}

void TSPadRootTOCViewPage::tableOfContentsViewDidTapTessaryAccountButton(TSTOCView&)
{
    if (auto d = delegate())
        d->tableOfContentsViewDidTapTessaryAccountButton(*this);
}

void TSPadRootTOCViewPage::tableOfContentsViewDidTapContentGuideButton(TSTOCView&)
{
    if (auto d = delegate())
        d->tableOfContentsViewDidTapContentGuideButton(*this);
}

void TSPadRootTOCViewPage::didTapSearchView(TSTOCView&, platform::View* searchView)
{
    // The root's delegate takes a reference, so a null search view has to be stopped here.
    if (auto d = delegate(); d && searchView)
        d->didTapSearchView(*this, *searchView);
}

QStringList TSPadRootTOCViewPage::sectionIdentifiersForTableOfContentsView(TSTOCView&)
{
    auto d = delegate();
    return d ? d->sectionIdentifiersForTableOfContentsView(*this) : QStringList();
}

std::shared_ptr<TSFeed> TSPadRootTOCViewPage::feedForSectionIdentifier(TSTOCView&, const QString& identifier)
{
    auto d = delegate();
    return d ? d->feedForSectionIdentifier(*this, identifier) : nullptr;
}

std::shared_ptr<TSTOCSectionButton> TSPadRootTOCViewPage::draggingSectionButtonForTableOfContentsView(
    TSTOCView* view)
{
    auto d = delegate();
    if (!d)
        return nullptr;
    // A null view asks about any page and is passed on as null; otherwise the question is about
    // this page. The root's tile is then unwrapped to the button the inner view understands.
    auto tile = std::dynamic_pointer_cast<TSPadRootTOCViewTile>(
        d->draggingSectionButtonForTableOfContentsView(view ? this : nullptr));
    return tile ? tile->button() : nullptr;
}

std::int32_t TSPadRootTOCViewPage::overflowDirectionForTableOfContentsView(TSTOCView&)
{
    auto d = delegate();
    // The fallback is the interface's answer for a drop that pushes nothing forward.
    return d ? d->overflowDirectionForTableOfContentsView(*this) : -1;
}

std::optional<bool> TSPadRootTOCViewPage::canReorderSectionIdentifier(TSTOCView&, const QString& identifier)
{
    auto d = delegate();
    // An empty answer tells the inner view that nobody decided, which differs from a refusal.
    return d ? std::optional<bool>(d->canReorderSectionIdentifier(*this, identifier)) : std::nullopt;
}

bool TSPadRootTOCViewPage::canRemoveSectionIdentifier(TSTOCView&, const QString& identifier)
{
    auto d = delegate();
    // With no delegate, no section may be removed.
    return d && d->canRemoveSectionIdentifier(*this, identifier);
}

std::optional<float> TSPadRootTOCViewPage::tableOfContentsViewFocusedSearchBarWidth(TSTOCView&)
{
    auto d = delegate();
    // A missing delegate counts as width 0, so it too ends as no answer; a width of 320 is passed
    // on as 320.
    const float width = d ? d->tableOfContentsViewFocusedSearchBarWidth(*this) : 0;
    // The root answers 0 when it has no width of its own to give.
    return width > 0 ? std::optional<float>(width) : std::nullopt;
}
