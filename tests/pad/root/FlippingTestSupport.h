#pragma once

#include "flip/TSFlipViewController.h"
#include "pad/root/HostDefaults.h"
#include "pad/root/TSPadRootFlipping.h"
#include "platform/ui/Window.h"
#include "support/ui/FrameClockTest.h"

#include <QtCore/QStringList>
#include <QtGui/QImage>

#include <functional>
#include <map>
#include <set>

class TSGridView;
class TSItemView;

namespace flippingsupport {

// A plain page in a colour of its own, with a dark bar near its top-left corner so that a picture
// shows which half went where.
std::shared_ptr<platform::View> colouredPage(std::uint32_t index, platform::Size size);

// A root with plain pages: the cover (0), one table-of-contents page (2), the bookend (5) and
// `contentPageCount` content pages from 6, shown by a real flip engine in a portrait tablet window.
// It writes down what the turning asked of it.
class FakeFlippingHost : public FlippingHostDefaults {
public:
    explicit FakeFlippingHost(std::uint32_t contentPageCount);
    ~FakeFlippingHost() override;

    const TSPadPageSequence& pageSequence() const override { return sequence; }
    Index selectedPageIndex() const override { return selected; }
    void setSelectedPageView(const std::shared_ptr<platform::View>& view) override;
    void setSelectedPageIndex(Index index) override { selected = index; }
    // Made on demand, as the root's own page views are.
    std::shared_ptr<platform::View> selectedPageView() const override
    {
        return const_cast<FakeFlippingHost*>(this)->viewAtPageIndex(selected);
    }
    std::shared_ptr<platform::View> viewAtPageIndex(Index index) override;
    std::optional<Index> indexOfPageView(const platform::View* view) const override;
    std::vector<std::shared_ptr<platform::View>> cachedContentPageViews() override;
    std::shared_ptr<TSFeed> selectedFeed() const override { return feed; }
    std::shared_ptr<TSFlipViewController> flipViewController() override { return engine; }
    std::shared_ptr<platform::View> rootView() override { return window; }
    std::shared_ptr<platform::View> containerView() const override { return window; }
    platform::Rect containerFrame() override { return window->bounds(); }

    void updateCachedPages() override { log << QStringLiteral("updateCachedPages"); }
    void updateItemsFromSource() override { log << QStringLiteral("updateItemsFromSource"); }
    void loadMoreFromEnd(bool) override { log << QStringLiteral("loadMoreFromEnd"); }
    void reloadSelectedSection() override { log << QStringLiteral("reloadSelectedSection"); }
    void didEndFlipOnPageView(platform::View* landed, platform::View*, bool didActuallyFlip) override;
    bool isDraggingSectionButton() const override { return draggingSectionButton; }
    bool isScrubberTracking() const override { return scrubberTracking; }

    std::shared_ptr<TSGridView> selectedGridView() override { return grid; }
    std::shared_ptr<TSItemView> selectedItemView() const override { return openItem; }
    std::shared_ptr<platform::View> nextItemPageView() override { return nextItemPage; }
    std::shared_ptr<platform::View> previousItemPageView() override { return previousItemPage; }
    std::shared_ptr<platform::Image> itemSnapshotForCurrentItemPageView() override;
    std::shared_ptr<platform::Image> itemSnapshotForNextItemPageView() override;
    std::optional<Index> itemSelectedPageIndex() const override { return itemPage; }
    std::optional<Index> itemNextPageIndex() const override
    {
        return itemPage ? std::optional(*itemPage + 1) : std::nullopt;
    }
    std::optional<Index> itemPreviousPageIndex() const override
    {
        return itemPage && *itemPage > 0 ? std::optional(*itemPage - 1) : std::nullopt;
    }
    void setItemSelectedPageIndex(Index index) override { itemPage = index; }
    std::optional<Index> pageIndexWithinItemOfItemPage(Index index) const override
    {
        const auto found = pagesWithinItem.find(index);
        return found == pagesWithinItem.end() ? std::nullopt : std::optional(found->second);
    }
    QString itemSnapshotUniqueIdentifierForPageIndex(Index index) const override;
    void setItemPagesNeedReload(bool on) override { itemPagesNeedReload = on; }
    bool shouldRecomputeItemPages() const override { return true; }
    void tryRecomputeItemPages() override { log << QStringLiteral("tryRecomputeItemPages"); }
    std::vector<QString> itemSnapshotKeysForItemView(const TSItemView& view) const override;

    bool isOverlayShown(Overlay overlay) const override { return overlays.contains(overlay); }
    void closeOverlay(Overlay overlay, bool animated) override;
    bool escapeCommonRootView() override { return false; }
    void didTapBackButton() override { log << QStringLiteral("back"); }

    TSPadPageSequence sequence;
    Index selected = 0;
    std::map<Index, std::shared_ptr<platform::View>> views;
    std::vector<Index> selections;
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<TSFlipViewController> engine;
    std::shared_ptr<TSFeed> feed;
    QStringList log;
    // Called at the end of every turn, inside its finish.
    std::function<void()> onLanded;
    bool draggingSectionButton = false;
    bool scrubberTracking = false;

    // The selected section page, when a test has one; an open item and its pages.
    std::shared_ptr<TSGridView> grid;
    std::shared_ptr<TSItemView> openItem;
    std::shared_ptr<platform::View> nextItemPage, previousItemPage;
    std::optional<Index> itemPage;
    // Item page index → the page within its item, for the item pages a test names.
    std::map<Index, Index> pagesWithinItem;
    bool itemPagesNeedReload = false;
    std::map<Index, QString> itemKeys;
    std::map<const TSItemView*, std::vector<QString>> keysOfItemView;
    std::shared_ptr<platform::Image> itemImage;

    std::set<Overlay> overlays;
    std::vector<Overlay> closed;
};

// The flipping object over a fake host on the frame clock.
class FlippingTest : public testsupport::FrameClockTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the host and the flipping object, and shows the engine at `selected`.
    void show(std::uint32_t contentPageCount, TSPadPageSequence::Index selected);
    // Ends the run-loop turn, then moves the clock on a frame at a time.
    void run(double seconds);
    // Runs frames until the root turn is over (at most `limit` seconds); the time it took.
    double runUntilRootFlipEnds(double limit = 3);
    // Runs frames until `done` answers yes (at most `limit` seconds); the time it took.
    double runUntil(const std::function<bool()>& done, double limit = 3);
    QImage render();
    // Written under the temporary folder's "pad-root-flipping", for a person to look at.
    void save(const QImage& image, const QString& name);

    std::unique_ptr<FakeFlippingHost> host;
    std::shared_ptr<TSPadRootFlipping> flipping;
};

} // namespace flippingsupport
