#pragma once

#include "TSNanoTOCViewControllerDelegate.h"

#include "flip/TSFlipViewControllerDelegate.h"
#include "flip/TSFlipViewDataSource.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/Timer.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/GestureRecognizer.h"
#include "toc/TSTOCViewDelegate.h"
#include "ui/TSNanoViewController.h"

#include <QtCore/QString>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class TSFlipViewController;
class TSItemSource;
class TSNanoPullToRefreshView;
class TSSection;
class TSTOCSectionButton;
class TSTOCView;

namespace platform {
class LongPressGestureRecognizer;
class Notification;
} // namespace platform

// The phone's table of contents: the person's sections as tiles on two to four pages that turn with
// the vertical flip. The first page carries the cover-stories tile. It divides the sections into
// pages, makes and keeps a page view per page, loads the feeds of the page on screen and its
// neighbours, lets tiles be dragged to another place (across pages too), reloads by the pages'
// button and by pulling the first page down, plays a one-time flip hint, and tells its delegate (the
// phone root) about taps and flips.
//
// Split by subject: this file's source has the pages, feeds, reloads and the flip engine's side;
// TSNanoTOCViewControllerEditing.cpp the edit mode and dragging. Main thread only.
class TSNanoTOCViewController : public TSNanoViewController,
                                public TSTOCViewDelegate,
                                public TSFlipViewControllerDelegate,
                                public TSFlipViewDataSource,
                                public platform::GestureRecognizerDelegate {
public:
    using SectionPtr = std::shared_ptr<TSSection>;
    using SectionList = std::vector<SectionPtr>;

    static constexpr std::uint32_t kMaxPageCount = 4;
    static constexpr std::uint32_t kMaxLiveTilePageCount = 4;
    static constexpr std::uint32_t kMinPageCount = 2;
    static constexpr double kLongPressDuration = 0.8;
    static constexpr double kEditingLongPressDuration = 0.2;
    static constexpr double kFlipHintDelay = 0.5;
    static constexpr double kDragFlipDelay = 0.6;
    static constexpr double kRestFeedLoadDelay = 0.5;
    static constexpr double kPullToRefreshResetDelay = 0.3;
    static constexpr double kRelayoutDuration = 0.3;
    static constexpr float kDraggedTileScale = 1.2f;

    TSNanoTOCViewController();
    ~TSNanoTOCViewController() override;
    QString className() const override { return QStringLiteral("TSNanoTOCViewController"); }

    // --- Configuration ---
    const QString& identifier() const { return identifier_; }
    void setIdentifier(const QString& identifier) { identifier_ = identifier; }
    const std::shared_ptr<TSItemSource>& itemSource() const { return itemSource_; }
    void setItemSource(std::shared_ptr<TSItemSource> itemSource) { itemSource_ = std::move(itemSource); }
    std::shared_ptr<TSNanoTOCViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSNanoTOCViewControllerDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }

    // --- Sections and pages ---
    const SectionList& sections() const { return sections_; }
    const SectionList& allSections() const { return sections_; }
    void setSections(SectionList sections) { setSectionsAndReloadTOC(std::move(sections), true); }
    void setSectionsAndReloadTOC(SectionList sections, bool reload);
    // The sections divided into pages: at least two, at most four; when sections are left over, the
    // last page's last slot is the overflow tile instead.
    std::vector<SectionList> sectionPages() const;
    std::uint32_t numberOfPages() const { return std::uint32_t(sectionPages().size()); }
    SectionList sectionsForPageIndex(std::uint32_t index) const;
    std::uint32_t maxNumberOfSectionsAtPageIndex(std::uint32_t index) const;
    bool pageAtIndexHasCoverStories(std::uint32_t index) const;
    static bool pageAtIndexShowsLiveContent(std::uint32_t index) { return index < kMaxLiveTilePageCount; }
    // Where a tile dropped at a slot of a page goes in the person's sections (the cover stories
    // are not among them).
    std::uint32_t absoluteTOCIndexForPageIndex(std::uint32_t pageIndex, std::uint32_t indexWithinPage) const;

    // --- Page views ---
    const std::shared_ptr<TSFlipViewController>& flipViewController() const { return flipViewController_; }
    const std::shared_ptr<TSNanoPullToRefreshView>& pullToRefreshView() const { return pullToRefreshView_; }
    std::int32_t selectedIndex() const;
    void setSelectedIndex(std::int32_t index);
    std::uint32_t indexOfTOCView(const TSTOCView* view) const;
    std::shared_ptr<TSTOCView> selectedTOCView() const;
    std::uint32_t indexOfSelectedTOCView() const { return indexOfTOCView(selectedTOCView().get()); }
    std::shared_ptr<TSTOCView> cachedTOCViewAtIndex(std::uint32_t index) const;
    void removeTOCViewsBeyondDistance(std::uint32_t distance);
    // On top of the phone's stack, by itself or as the shown tab of the controller on top.
    bool isOnTopOfStack() const;

    // --- Feeds and reloads ---
    void loadSectionsIfNeededForPageAtIndex(std::uint32_t index);
    void loadSectionsIfNeededForPageAtIndexAndAdjacentPages(std::uint32_t index);
    void loadSectionsIfNeededForSelectedPage();
    void loadSectionsIfNeededForSelectedAndAdjacentPages();
    // The pages' reload button and the pull-down: every section once the forced-reload interval has
    // passed; inside it only what the pages on screen still need, with no pretended loading.
    void tryReload();

    // --- Editing and dragging (TSNanoTOCViewControllerEditing.cpp) ---
    bool isEditing() const { return editing_; }
    void setEditing(bool editing);
    using TSNanoViewController::setEditing;
    const std::shared_ptr<TSTOCSectionButton>& draggingSectionButton() const
    {
        return draggingSectionButton_;
    }
    const std::shared_ptr<platform::LongPressGestureRecognizer>& longPressRecognizer() const
    {
        return longPressRecognizer_;
    }
    void beginEditingTOCWithDraggingSectionButton(
        const std::shared_ptr<TSTOCSectionButton>& button, platform::Point location);
    void updateDraggingSectionButtonWithLocation(platform::Point location);
    void endDraggingSectionButtonWithLocation(platform::Point location);
    platform::Point draggingSectionButtonCenterWithLocation(platform::Point location) const;
    void tryTriggerDragFlip();
    void dragFlipToPreviousPage();
    void dragFlipToNextPage();
    void cancelDelayedDragFlip();
    bool canDragSectionButton(const TSTOCSectionButton* button);
    bool canRemoveSectionButton(const TSTOCSectionButton* button);
    void handleLongPress(platform::GestureRecognizer& recognizer);

    // --- Life cycle ---
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void willRotateToInterfaceOrientation(
        platform::InterfaceOrientation orientation, double duration) override;
    void didRotateFromInterfaceOrientation(platform::InterfaceOrientation from) override;
    void didReceiveMemoryWarning();
    bool canShowInHistoryStack() const override { return true; }
    bool canRecognizeAppNavigationGestures() const override;
    // The flip engine inside hears of appearing and disappearing from this controller only.
    bool automaticallyForwardAppearanceAndRotationMethodsToChildViewControllers() const override
    {
        return false;
    }
    // Back to the first page (a tab tapped again).
    void tryScrollToTop() override;

    // --- The flip engine's data source and delegate ---
    std::shared_ptr<platform::View> viewForIndex(std::int32_t index) override;
    TSFlipIndexSet visibleIndexesForFlipViewController(TSFlipViewController& controller) override;
    bool flipViewControllerShouldFlipToTop(TSFlipViewController& controller) override;
    void willBeginFlippingFromView(TSFlipViewController& controller, platform::View* fromView,
        std::int32_t fromIndex, platform::View* toView, std::int32_t toIndex) override;
    void didFlipFromIndex(TSFlipViewController& controller, std::int32_t fromIndex, std::int32_t toIndex,
        bool finished) override;
    void didComeToRestAtIndex(TSFlipViewController& controller, std::int32_t index, bool finished) override;
    void didDragReverseBookendViewToAngle(TSFlipViewController& controller, float angle) override;
    void flipViewControllerDidEndDragging(TSFlipViewController& controller) override;

    // --- The pages' questions ---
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

    bool shouldReceiveTouch(platform::GestureRecognizer& recognizer, const platform::Touch& touch) override;

private:
    bool isCoverStoriesFeedIdentifier(const QString& identifier) const;
    void observeNotifications();
    void showAnimatedFlipHint();
    void tryShowFlipHint();
    void scheduleDragFlip(bool forward);
    void setPullToRefreshIdleAfterDelay();

    QString identifier_;
    SectionList sections_;
    std::shared_ptr<TSItemSource> itemSource_;
    std::weak_ptr<TSNanoTOCViewControllerDelegate> delegate_;
    std::shared_ptr<TSFlipViewController> flipViewController_;
    std::shared_ptr<TSNanoPullToRefreshView> pullToRefreshView_;
    std::shared_ptr<platform::LongPressGestureRecognizer> longPressRecognizer_;
    std::map<std::uint32_t, std::shared_ptr<TSTOCView>> viewsForPageIndexes_;
    std::shared_ptr<TSTOCSectionButton> draggingSectionButton_;
    platform::Size draggingCenterOffset_;
    bool shouldEndDraggingAfterFlip_ = false;
    bool editing_ = false;
    bool ignoringForFlipHint_ = false;
    bool dragFlipForward_ = false;
    std::unique_ptr<platform::Timer> flipHintTimer_;
    std::unique_ptr<platform::Timer> dragFlipTimer_;
    std::unique_ptr<platform::Timer> restFeedLoadTimer_;
    std::unique_ptr<platform::Timer> pullToRefreshResetTimer_;
    std::vector<platform::ObservationToken> observations_;
};
