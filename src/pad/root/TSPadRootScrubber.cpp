#include "pad/root/TSPadRootScrubber.h"

#include "flip/TSFlipViewController.h"
#include "pad/items/TSGridView.h"
#include "pad/root/TSPadContainerView.h"
#include "pad/root/TSPadRootViewController.h"
#include "platform/base/RunLoop.h"
#include "toc/TSScrubberView.h"
#include "ui/TSHinting.h"

std::shared_ptr<TSPadRootScrubber> TSPadRootScrubber::create(std::weak_ptr<TSPadRootViewController> root)
{
    auto scrubber = std::make_shared<TSPadRootScrubber>(std::move(root));
    scrubber->scrubberView_->setDelegate(scrubber);
    return scrubber;
}

TSPadRootScrubber::TSPadRootScrubber(std::weak_ptr<TSPadRootViewController> root)
    : TSGridScrubber(platform::Rect())
    , root_(std::move(root))
    , scrubberView_(TSScrubberView::create())
{
    addSubview(scrubberView_);
    setHidden(true);
}

TSPadRootScrubber::~TSPadRootScrubber()
{
    scrubberView_->setDelegate({});
}

void TSPadRootScrubber::moveIntoGridView(const std::shared_ptr<TSGridView>& grid)
{
    // While the finger is on it the scrubber stays above the pages it turns.
    if (scrubbing_)
        return;
    if (!grid) {
        followTimer_.reset();
        removeFromSuperview();
        return;
    }
    if (superview() != grid.get()) {
        grid->addSubview(sharedFrom(this));
        grid->setNeedsLayout();
    }
}

void TSPadRootScrubber::lendToGridViewForSnapshot(TSGridView& grid)
{
    if (superview() == &grid)
        return;
    if (scrubbing_)
        frameInContainer_ = frame();
    grid.addSubview(sharedFrom(this));
    grid.setupScrubber();
}

void TSPadRootScrubber::returnAfterSnapshot()
{
    auto root = root_.lock();
    if (!root)
        return;
    if (scrubbing_) {
        if (const auto& container = root->containerView()) {
            container->addSubview(sharedFrom(this));
            if (frameInContainer_)
                setFrame(*frameInContainer_);
        }
        frameInContainer_.reset();
        return;
    }
    moveIntoGridView(root->selectedGridView());
}

void TSPadRootScrubber::setSelectedIndex(std::uint32_t index)
{
    // The finger decides while it tracks; the page catches up with it.
    if (!scrubberView_->isTrackingSelection())
        scrubberView_->setSelectedIndex(index);
}

void TSPadRootScrubber::setCount(std::uint32_t count)
{
    scrubberView_->setCount(count);
}

void TSPadRootScrubber::setStyle(std::uint32_t style)
{
    scrubberView_->setStyle(style);
}

void TSPadRootScrubber::display()
{
    // Above the page's footer, which lies under it (its buttons at either end): the dots take their
    // own touches, which the footer would otherwise hand to the page, whose drag turns it.
    if (auto* parent = superview())
        parent->bringSubviewToFront(this);
    scrubberView_->setNeedsDisplay();
    scrubberView_->setNeedsLayout();
}

void TSPadRootScrubber::tryShowHintWithTag(const QString& tag)
{
    TSHinting::tryShowHintWithTag(scrubberView_.get(), tag);
}

void TSPadRootScrubber::layoutSubviews()
{
    TSGridScrubber::layoutSubviews();
    scrubberView_->setFrame(bounds());
}

void TSPadRootScrubber::selectContentPage(std::uint32_t index)
{
    auto root = root_.lock();
    if (!root || index >= root->contentPages().size())
        return;
    const auto absolute = root->pageSequence().pageIndexForItemPageIndex(index);
    if (root->selectedPageIndex() == absolute)
        return;
    root->setSelectedPageIndex(absolute);
    // The page engine shows the page the scrubber chose, without a turn: it would otherwise keep
    // the page it had, now hidden as no longer selected, and the window would show neither.
    if (const auto& engine = root->flipViewController())
        engine->forceReloadDataImmediatelyWithSelectedIndex(std::int32_t(absolute));
}

void TSPadRootScrubber::scrubberViewWillBeginScrubbing(TSScrubberView&)
{
    followTimer_.reset();
    auto root = root_.lock();
    auto container = root ? root->containerView() : nullptr;
    if (!container)
        return;
    // The pages under the scrubber change while it tracks: it moves up into the container, where it
    // stands on screen.
    scrubbing_ = true;
    const platform::Rect frame
        = superview() ? superview()->convertRectToView(this->frame(), container.get()) : this->frame();
    container->addSubview(sharedFrom(this));
    setFrame(frame);
}

void TSPadRootScrubber::didScrubToIndex(TSScrubberView&, std::uint32_t index)
{
    std::weak_ptr<TSPadRootScrubber> weak = weakFrom(this);
    followTimer_ = platform::RunLoop::main().scheduleTimer(kFollowDelay, false, [weak, index] {
        if (auto self = weak.lock())
            self->selectContentPage(index);
    });
}

void TSPadRootScrubber::didFinishScrubbingToIndex(TSScrubberView&, std::uint32_t index, std::uint32_t)
{
    followTimer_.reset();
    scrubbing_ = false;
    selectContentPage(index);
    // Back onto the page it ended on.
    if (auto root = root_.lock())
        moveIntoGridView(root->selectedGridView());
}

void TSPadRootScrubber::flipToPage(TSScrubberView&, std::uint32_t index)
{
    auto root = root_.lock();
    if (!root || index >= root->contentPages().size())
        return;
    root->showPageAtIndex(root->pageSequence().pageIndexForItemPageIndex(index), true);
}

std::optional<bool> TSPadRootScrubber::shouldScrubberViewAnimate(TSScrubberView&)
{
    // An open item covers the page: its dots jump to their new places.
    auto root = root_.lock();
    auto grid = root ? root->selectedGridView() : nullptr;
    return !(grid && grid->selectedView());
}

std::optional<QString> TSPadRootScrubber::leftButtonTextForScrubberView(TSScrubberView&)
{
    auto root = root_.lock();
    auto grid = root ? root->selectedGridView() : nullptr;
    if (!grid)
        return std::nullopt;
    const QString text = root->scrubberLeftTextForGridView(*grid);
    return text.isNull() ? std::nullopt : std::optional<QString>(text);
}

std::optional<QString> TSPadRootScrubber::rightButtonTextForScrubberView(TSScrubberView&)
{
    auto root = root_.lock();
    auto grid = root ? root->selectedGridView() : nullptr;
    if (!grid)
        return std::nullopt;
    const QString text = root->scrubberRightTextForGridView(*grid);
    return text.isNull() ? std::nullopt : std::optional<QString>(text);
}
