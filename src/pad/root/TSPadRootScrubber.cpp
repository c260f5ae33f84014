#include "pad/root/TSPadRootScrubber.h"

#include "pad/items/TSGridView.h"
#include "pad/root/TSPadRootViewController.h"
#include "platform/base/RunLoop.h"
#include "toc/TSScrubberView.h"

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
    scrubberView_->setNeedsDisplay();
    scrubberView_->setNeedsLayout();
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
    if (root->selectedPageIndex() != absolute)
        root->setSelectedPageIndex(absolute);
}

void TSPadRootScrubber::scrubberViewWillBeginScrubbing(TSScrubberView&)
{
    followTimer_.reset();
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
    selectContentPage(index);
}

void TSPadRootScrubber::flipToPage(TSScrubberView&, std::uint32_t index)
{
    auto root = root_.lock();
    if (!root || index >= root->contentPages().size())
        return;
    root->showPageAtIndex(root->pageSequence().pageIndexForItemPageIndex(index), true);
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
