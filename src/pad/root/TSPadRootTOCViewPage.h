#pragma once

#include "pad/root/TSPadRootFlippablePage.h"
#include "pad/root/TSPadRootTOCPageView.h"
#include "toc/TSTOCViewDelegate.h"

#include <QtCore/QHash>

#include <memory>

class TSPadRootTOCViewTile;
class TSTOCSectionButton;

// A table-of-contents page of the tablet root made of a real section-tile page (TSTOCView) filling it:
// the page's questions go to the root's page delegate, the root's requests go to the page, and the
// page's buttons are handed to the root as tiles while they are dragged. Main thread; made with
// create().
class TSPadRootTOCViewPage : public TSPadRootTOCPageView,
                             public TSTOCViewDelegate,
                             public TSPadRootFlippablePage {
public:
    static std::shared_ptr<TSPadRootTOCViewPage> create(const platform::Rect& frame);
    explicit TSPadRootTOCViewPage(const platform::Rect& frame);
    ~TSPadRootTOCViewPage() override;

    // Makes the root's table-of-contents pages of this kind from now on; uninstall() brings the
    // placeholder pages back.
    static void install();
    static void uninstall();

    const std::shared_ptr<TSTOCView>& tocView() const { return tocView_; }

    // TSPadRootTOCPageView
    void updateSections() override;
    void relayoutAnimatedWithDuration(double duration) override;
    void removeSectionButton(const std::shared_ptr<TSPadRootTOCTile>& tile) override;
    void addSectionButton(const std::shared_ptr<TSPadRootTOCTile>& tile) override;
    void updateDragProposedIndex() override;
    void setDragProposedIndex(std::optional<std::uint32_t> index) override;
    void displayTemporaryLoaderForAllSections() override;
    void bounceButtonForSectionIdentifier(const QString& identifier) override;
    std::shared_ptr<TSPadRootTOCTile> sectionButtonForIdentifier(const QString& identifier) const override;
    // The page's buttons stand in the tile page, not in tiles: a touch on one finds the tile that
    // carries it.
    std::shared_ptr<TSPadRootTOCTile> tileForTouchedView(platform::View* view) const override;
    platform::Rect frameForQuickSearchBar() const override;
    void setSearching(bool searching) override;
    void fakeTapOnSearch() override;
    std::shared_ptr<platform::View> ribbonButton() const override;
    void layoutSubviews() override;

    // TSPadRootFlippablePage
    void willBeginFlipping() override;
    void didEndFlippingOnTop(bool onTop) override;
    std::optional<bool> allowsPreloadedSnapshotView() const override;

    // TSTOCViewDelegate
    void tableOfContentsViewWillUpdate(TSTOCView& view) override;
    void tableOfContentsViewDidUpdate(TSTOCView& view) override;
    bool isTOCViewShown(TSTOCView& view) override;
    void didSelectFeed(TSTOCView& view, const std::shared_ptr<TSFeed>& feed, platform::View* tile) override;
    bool isEditingForTableOfContentsView(TSTOCView& view) override;
    std::uint32_t numberOfPagesForTableOfContentsView(TSTOCView& view) override;
    void tableOfContentsViewDidEndEditing(TSTOCView& view) override;
    void tableOfContentsViewDidToggleEditing(TSTOCView& view) override;
    std::uint32_t overflowCountForTableOfContentsView(TSTOCView& view) override;
    void tableOfContentsViewDidTapShowOverflow(TSTOCView& view) override;
    void tableOfContentsViewDidTapAddSection(TSTOCView& view) override;
    void tableOfContentsViewDidTapReload(TSTOCView& view) override;
    void tableOfContentsViewDidTapShowSettings(TSTOCView& view) override;
    void tableOfContentsViewDidTapSocialLoginPrompt(TSTOCView& view) override;
    void tableOfContentsViewDidTapTessaryAccountButton(TSTOCView& view) override;
    void tableOfContentsViewDidTapContentGuideButton(TSTOCView& view) override;
    void didTapSearchView(TSTOCView& view, platform::View* searchView) override;
    QStringList sectionIdentifiersForTableOfContentsView(TSTOCView& view) override;
    std::shared_ptr<TSFeed> feedForSectionIdentifier(TSTOCView& view, const QString& identifier) override;
    std::shared_ptr<TSTOCSectionButton> draggingSectionButtonForTableOfContentsView(TSTOCView* view) override;
    std::int32_t overflowDirectionForTableOfContentsView(TSTOCView& view) override;
    std::optional<bool> canReorderSectionIdentifier(TSTOCView& view, const QString& identifier) override;
    bool canRemoveSectionIdentifier(TSTOCView& view, const QString& identifier) override;
    std::optional<float> tableOfContentsViewFocusedSearchBarWidth(TSTOCView& view) override;

private:
    // The root sets the page's index and live look on this view; the tile page follows them.
    void syncTOCView();
    std::shared_ptr<TSPadRootTOCViewTile> tileForButton(
        const std::shared_ptr<TSTOCSectionButton>& button) const;

    std::shared_ptr<TSTOCView> tocView_;
    // One tile per button, so the root sees the same tile for a section every time it asks.
    mutable QHash<const TSTOCSectionButton*, std::shared_ptr<TSPadRootTOCViewTile>> tiles_;
};
