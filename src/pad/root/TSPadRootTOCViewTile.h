#pragma once

#include "pad/root/TSPadRootTOCTile.h"

#include <memory>

class TSTOCSectionButton;

// A table-of-contents page's section tile as the tablet root moves it: while the root lifts the tile
// into its container, the page's own button rides inside this view; dropped, the button goes back to
// a page. Main thread.
class TSPadRootTOCViewTile : public TSPadRootTOCTile {
public:
    explicit TSPadRootTOCViewTile(std::shared_ptr<TSTOCSectionButton> button);
    ~TSPadRootTOCViewTile() override;

    const std::shared_ptr<TSTOCSectionButton>& button() const { return button_; }

    std::shared_ptr<TSSection> section() const override;
    std::shared_ptr<TSFeed> feed() const override;
    QString sectionIdentifier() const override;
    void setDragging(bool dragging) override;
    void setShowsLiveContent(bool shows) override;

    // Takes the button in, filling this view.
    void carryButton();

private:
    std::shared_ptr<TSTOCSectionButton> button_;
};
