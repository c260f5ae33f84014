#pragma once

#include "pad/items/TSGridScrubber.h"
#include "toc/TSScrubberViewDelegate.h"

#include "platform/graphics/Geometry.h"

#include <memory>
#include <optional>

class TSGridView;
class TSPadRootViewController;
class TSScrubberView;

namespace platform {
class Timer;
}

// The tablet root's one page scrubber: a page scrubber view the selected section page carries at its
// foot, kept in step with the page by the grid view, and turning the root's pages as the finger moves
// (the page follows 0.1 seconds after the last move, and exactly when the finger lifts). While the
// finger is on it, it stands in the root's container above the changing pages. Main thread.
class TSPadRootScrubber : public TSGridScrubber, public TSScrubberViewDelegate {
public:
    static constexpr double kFollowDelay = 0.1;

    static std::shared_ptr<TSPadRootScrubber> create(std::weak_ptr<TSPadRootViewController> root);
    explicit TSPadRootScrubber(std::weak_ptr<TSPadRootViewController> root);
    ~TSPadRootScrubber() override;

    const std::shared_ptr<TSScrubberView>& scrubberView() const { return scrubberView_; }
    // Moves into the selected grid page, or out of sight when the selected page is none; while the
    // finger scrubs it stays in the root's container.
    void moveIntoGridView(const std::shared_ptr<TSGridView>& grid);
    // A page's snapshot shows the scrubber at its foot: lent to the page for the snapshot, it goes
    // back afterwards, to the container while the finger scrubs and else to the selected page.
    void lendToGridViewForSnapshot(TSGridView& grid);
    void returnAfterSnapshot();
    bool isScrubbing() const { return scrubbing_; }

    // TSGridScrubber
    void setSelectedIndex(std::uint32_t index) override;
    void setCount(std::uint32_t count) override;
    void setStyle(std::uint32_t style) override;
    void display() override;
    void tryShowHintWithTag(const QString& tag) override;
    void layoutSubviews() override;

    // TSScrubberViewDelegate
    void scrubberViewWillBeginScrubbing(TSScrubberView& scrubber) override;
    void didScrubToIndex(TSScrubberView& scrubber, std::uint32_t index) override;
    void didFinishScrubbingToIndex(
        TSScrubberView& scrubber, std::uint32_t index, std::uint32_t fromIndex) override;
    void flipToPage(TSScrubberView& scrubber, std::uint32_t index) override;
    std::optional<bool> shouldScrubberViewAnimate(TSScrubberView& scrubber) override;
    std::optional<QString> leftButtonTextForScrubberView(TSScrubberView& scrubber) override;
    std::optional<QString> rightButtonTextForScrubberView(TSScrubberView& scrubber) override;

private:
    void selectContentPage(std::uint32_t index);

    std::weak_ptr<TSPadRootViewController> root_;
    std::shared_ptr<TSScrubberView> scrubberView_;
    std::unique_ptr<platform::Timer> followTimer_;
    bool scrubbing_ = false;
    // Where the scrubber stood in the container while a snapshot borrowed it.
    std::optional<platform::Rect> frameInContainer_;
};
