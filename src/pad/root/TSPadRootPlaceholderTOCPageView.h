#pragma once

#include "pad/root/TSPadRootTOCPageView.h"

#include <vector>

namespace platform {
class GestureRecognizer;
class TapGestureRecognizer;
} // namespace platform
class TSPadRootPlaceholderTOCTile;

// A plain table-of-contents page: the delegate's sections as tiles in a grid of kColumns columns,
// a tap on a tile reported to the delegate, and the slot a lifted tile is over as its proposed
// index. It stands in until the real pages are installed and serves the tests. Main thread.
class TSPadRootPlaceholderTOCPageView : public TSPadRootTOCPageView {
public:
    static constexpr int kColumns = 3;
    static constexpr int kRows = 4;
    static constexpr float kMargin = 20;

    explicit TSPadRootPlaceholderTOCPageView(const platform::Rect& frame = platform::Rect());
    ~TSPadRootPlaceholderTOCPageView() override;

    void updateSections() override;
    void relayoutAnimatedWithDuration(double duration) override;
    void removeSectionButton(const std::shared_ptr<TSPadRootTOCTile>& tile) override;
    void addSectionButton(const std::shared_ptr<TSPadRootTOCTile>& tile) override;
    void updateDragProposedIndex() override;
    void bounceButtonForSectionIdentifier(const QString& identifier) override;
    std::shared_ptr<TSPadRootTOCTile> sectionButtonForIdentifier(const QString& identifier) const override;
    void layoutSubviews() override;

    // The frame of a slot of the grid.
    platform::Rect frameForSlot(std::uint32_t slot) const;
    const std::vector<std::shared_ptr<TSPadRootTOCTile>>& tiles() const { return tiles_; }
    // The section most recently asked to bounce; for tests.
    const QString& lastBouncedSectionIdentifier() const { return lastBounced_; }

private:
    void handleTap(platform::GestureRecognizer& recognizer);

    std::vector<std::shared_ptr<TSPadRootTOCTile>> tiles_;
    std::shared_ptr<platform::TapGestureRecognizer> tap_;
    QString lastBounced_;
};
