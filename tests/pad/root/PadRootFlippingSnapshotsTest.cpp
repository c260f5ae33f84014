// The pictures a root turn may use, the item snapshot table and what drops its entries, what a
// changed page or item view invalidates, and a turn caught halfway.
#include "FlippingTestSupport.h"

#include "foundation/SnapshotUtility.h"
#include "pad/items/TSGridView.h"
#include "pad/items/TSItemView.h"
#include "pad/root/TSPadRootFlippablePage.h"
#include "platform/base/NotificationCenter.h"
#include "platform/graphics/Image.h"

using namespace platform;
using namespace flippingsupport;

namespace {

// Only the identity and presence of the picture matter to the tests that use it; the pixels are
// never set, so don't compare their contents.
std::shared_ptr<Image> picture()
{
    return Image::create(QImage(8, 8, QImage::Format_ARGB32_Premultiplied));
}

// A page that refuses pictures taken earlier, as the cover does.
class LivePage : public View, public TSPadRootFlippablePage {
public:
    void willBeginFlipping() override { }
    void didEndFlippingOnTop(bool) override { }
    // Answers with a definite false, which the root has to respect even when it would otherwise
    // allow an earlier picture for a page.
    std::optional<bool> allowsPreloadedSnapshotView() const override { return false; }
};

class PadRootFlippingSnapshotsTest : public FlippingTest {
protected:
    // Item pages 0…3 of an open item keyed "item\n<id>\n<page>", each with a picture.
    void openItemWithSnapshots(std::uint32_t selectedItemPage)
    {
        // The item is opened and its page chosen before the table is filled, because which entries
        // count as adjacent depends on both.
        host->openItem = std::make_shared<TSItemView>(Rect(0, 0, 768, 1024));
        host->itemPage = selectedItemPage;
        for (std::uint32_t page = 0; page < 4; ++page) {
            host->itemKeys[page] = QStringLiteral("item\nA\n%1").arg(page);
            flipping->setItemSnapshotImage(host->itemKeys[page], picture());
        }
    }
    // Sorted so that the comparisons don't depend on the order in which the table returns its
    // keys.
    QStringList keptKeys() const
    {
        QStringList keys = flipping->itemSnapshotImagesForUniqueIdentifiers().keys();
        keys.sort();
        return keys;
    }
};

TEST_F(PadRootFlippingSnapshotsTest, ContentsPagesLendTheEnginesPicturesToARootTurn)
{
    show(3, 2);
    host->engine->preloadViewsAndSnapshotsNearIndex(2);
    run(0.5);
    ASSERT_NE(host->engine->snapshotImageAtIndex(2), nullptr);
    // Both pictures must exist first; otherwise the null expected for page 5 below could simply
    // mean that the engine had taken none.
    ASSERT_NE(host->engine->snapshotImageAtIndex(5), nullptr);
    EXPECT_EQ(flipping->snapshotForPageIndex(2, host->views[2].get()), host->engine->snapshotImageAtIndex(2));
    EXPECT_EQ(flipping->snapshotForPageIndex(5, nullptr), nullptr) << "the bookend is no contents page";
    EXPECT_EQ(flipping->snapshotForPageIndex(6, nullptr), nullptr);

    // A jump from the contents page turns the engine's picture of it, except while a tile is dragged.
    for (const bool dragging : { false, true }) {
        SCOPED_TRACE(dragging);
        host->draggingSectionButton = dragging;
        flipping->showPageAtIndex(6, true);
        ASSERT_NE(flipping->flipView(), nullptr);
        // The top layer carries the page being left, so its contents tell whether the turn reused
        // the engine's picture of page 2 or took a new one.
        const auto shown = flipping->flipView()->topSnapshotLayer()->contents();
        EXPECT_EQ(shown == host->engine->snapshotImageAtIndex(2), !dragging);
        // The turn has to finish, and the selection has to go back to page 2, before the second
        // pass can make the same jump with a tile being dragged.
        runUntilRootFlipEnds();
        host->selected = 2;
    }
}

// A picture is lent only if it was taken of the same view and nothing below that view has changed
// since. The test alternates between changing the page and taking a new picture, so each refusal
// can be traced to the one change before it.
TEST_F(PadRootFlippingSnapshotsTest, AContentPageLendsTheEnginesPictureOnlyWhileNothingOnItChanged)
{
    show(3, 6);
    const auto page = host->viewAtPageIndex(7);
    const auto takeAtRest = [&] {
        // The old picture is cleared first, so the one returned is certain to have been taken
        // after the latest change. Preloading near page 6 also covers its neighbour 7.
        host->engine->clearSnapshotForIndex(7);
        host->engine->preloadViewsAndSnapshotsNearIndex(6);
        run(0.5);
        return host->engine->snapshotImageAtIndex(7);
    };
    auto taken = takeAtRest();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(flipping->snapshotForPageIndex(7, page.get()), taken);
    EXPECT_EQ(flipping->snapshotForPageIndex(7, host->viewAtPageIndex(6).get()), nullptr)
        << "another page's view";

    // A change anywhere below the page, even under a hidden view, makes the picture stale.
    auto hidden = View::create(Rect(0, 0, 40, 40));
    hidden->setHidden(true);
    auto mark = View::create(Rect(0, 0, 10, 10));
    hidden->addSubview(mark);
    page->addSubview(hidden);
    // Adding a subview is a change in itself, so the picture from before it is already refused,
    // although the added view is hidden.
    EXPECT_EQ(flipping->snapshotForPageIndex(7, page.get()), nullptr);
    ASSERT_NE(takeAtRest(), nullptr);
    // Shows that the new picture is accepted with the hidden view in place. Without this check,
    // the refusal after the colour change could still be due to the added subview.
    ASSERT_NE(flipping->snapshotForPageIndex(7, page.get()), nullptr);
    mark->setBackgroundColor(Color::rgb(1, 0, 0));
    EXPECT_EQ(flipping->snapshotForPageIndex(7, page.get()), nullptr);

    // The turn to the page starts from the picture taken at rest.
    taken = takeAtRest();
    ASSERT_NE(taken, nullptr);
    flipping->beginFlipToView(page, 1, 1);
    ASSERT_NE(flipping->flipView(), nullptr);
    // The bottom layer carries the page being turned to; finding the same image there means that
    // the turn took no second picture of page 7.
    EXPECT_EQ(flipping->flipView()->bottomSnapshotLayer()->contents(), taken);
    runUntilRootFlipEnds();
}

TEST_F(PadRootFlippingSnapshotsTest, APageMayRefusePicturesTakenEarlierAndNoneAreUsedWhileATileIsDragged)
{
    show(3, 2);
    auto live = std::make_shared<LivePage>();
    EXPECT_TRUE(flipping->allowsPreloadedSnapshotForView(host->views[2].get()));
    EXPECT_FALSE(flipping->allowsPreloadedSnapshotForView(live.get()));
    host->draggingSectionButton = true;
    EXPECT_FALSE(flipping->allowsPreloadedSnapshotForView(host->views[2].get()));
    host->draggingSectionButton = false;
    host->scrubberTracking = true;
    // While the scrubber is tracking, no pictures are prepared ahead, even for a page that would
    // otherwise allow them.
    EXPECT_FALSE(flipping->shouldPreloadSnapshotForView(*host->engine, *host->views[2], 2));
}

TEST_F(PadRootFlippingSnapshotsTest, SelectingAPageWithAnItemOpenKeepsOnlyTheAdjacentItemPages)
{
    show(3, 6);
    openItemWithSnapshots(2);
    flipping->clearNonAdjacentPreloadedSnapshots();
    // Item page 2 is selected, so pages 1, 2 and 3 stay and page 0, two steps away, is dropped.
    EXPECT_EQ(keptKeys(), QStringList({ "item\nA\n1", "item\nA\n2", "item\nA\n3" }));
    host->openItem.reset();
    flipping->clearNonAdjacentPreloadedSnapshots();
    EXPECT_TRUE(keptKeys().isEmpty()) << "without an open item none stay";
}

// Under memory pressure the adjacent pages get no exception: the item is still open at page 0, yet
// the pictures of pages 0 and 1 go with the rest.
TEST_F(PadRootFlippingSnapshotsTest, AMemoryWarningDropsEveryItemSnapshot)
{
    show(3, 6);
    openItemWithSnapshots(0);
    flipping->didReceiveMemoryWarning();
    EXPECT_TRUE(keptKeys().isEmpty());
}

// The notification names the changed child, and the root has to find the page that contains it and
// ask on behalf of that page.
TEST_F(PadRootFlippingSnapshotsTest, AChangedViewOnAPageAsksForANewPictureOfThatPageUnlessAnItemIsOpen)
{
    show(3, 6);
    auto child = View::create(Rect(10, 10, 50, 50));
    host->viewAtPageIndex(7)->addSubview(child);
    std::vector<Object*> needing;
    auto observed = NotificationCenter::defaultCenter().addObserver(kTSViewNeedsSnapshotNotification, {},
        [&](const Notification& n) { needing.push_back(n.sender().get()); });
    NotificationCenter::defaultCenter().post(kTSPageViewDidChangeNotification, child);
    // Comparing the whole list proves that a single request was made and that the sender was page
    // 7, not the child or the selected page 6.
    EXPECT_EQ(needing, std::vector<Object*>({ host->views[7].get() }));

    needing.clear();
    host->openItem = std::make_shared<TSItemView>();
    NotificationCenter::defaultCenter().post(kTSPageViewDidChangeNotification, child);
    EXPECT_TRUE(needing.empty());
}

// The request comes from a label inside the item view, so the root has to look upwards from it to
// find the item. It then drops both keys the host gives for item A, while item B's entry stays.
TEST_F(PadRootFlippingSnapshotsTest, AViewInsideAnItemViewThatNeedsAPictureDropsOnlyThatItemsSnapshots)
{
    show(3, 6);
    auto itemA = std::make_shared<TSItemView>(Rect(0, 0, 300, 300));
    auto itemB = std::make_shared<TSItemView>(Rect(0, 0, 300, 300));
    host->keysOfItemView[itemA.get()] = { "item\nA\n0", "item\nA\n1" };
    host->keysOfItemView[itemB.get()] = { "item\nB\n0" };
    for (const QString key : { "item\nA\n0", "item\nA\n1", "item\nB\n0" })
        flipping->setItemSnapshotImage(key, picture());
    auto label = View::create(Rect(0, 0, 20, 20));
    itemA->addSubview(label);
    setNeedsSnapshot(label.get());
    EXPECT_EQ(keptKeys(), QStringList({ "item\nB\n0" }));
}

TEST_F(PadRootFlippingSnapshotsTest, AFullPagePictureIsTakenAtThePageAreasSizeAndScaleOne)
{
    show(3, 6);
    auto itemPage = colouredPage(3, Size(300, 200));
    itemPage->setFrame(Rect(40, 50, 300, 200));
    auto image = flipping->syncFullPageSnapshotForView(*itemPage);
    ASSERT_NE(image, nullptr);
    // The view is only 300 by 200, so its size must be changed while the picture is taken, which
    // is why its own frame is checked again at the end.
    EXPECT_EQ(image->size(), Size(768, 1024));
    EXPECT_EQ(image->scale(), 1.0f);
    EXPECT_EQ(itemPage->frame(), Rect(40, 50, 300, 200)) << "the frame is put back";
}

TEST_F(PadRootFlippingSnapshotsTest, ATurnHalfwayShowsBothPagesAroundTheFold)
{
    show(3, 6);
    flipping->beginFlipToView(flipping->nextViewForFlipping(), 1, 1);
    const QImage before = render();
    // Long enough for the leaf to have left its starting position, but short of the end of the
    // turn.
    run(0.2);
    const QImage midway = render();
    save(midway, "root-turn-midway");
    ASSERT_FALSE(midway.isNull());
    // Page 6 is red and page 7 green: the left edge still shows page 6 (shaded by the coming
    // leaf), the right edge page 7 uncovered.
    const QColor left = midway.pixelColor(100, 600), right = midway.pixelColor(700, 600);
    // The moving leaf shades the page below it, so no exact colour can be expected here. Comparing
    // the channels with each other still tells the red page from the green one.
    EXPECT_GT(left.red(), 2 * left.green());
    EXPECT_GT(right.green(), 2 * right.red());
    // Before the turn moves, the right side still shows page 6, so the green found there midway
    // was uncovered by the turn.
    EXPECT_GT(before.pixelColor(700, 600).red(), 2 * before.pixelColor(700, 600).green());
    runUntilRootFlipEnds();
    const QImage landed = render();
    save(landed, "root-turn-landed");
    // Page 7 is green.
    const QColor shown = landed.pixelColor(600, 600);
    // At rest no shading lies over the page, so its exact colour can be checked, with three levels
    // allowed for rounding.
    EXPECT_NEAR(shown.green(), 178, 3);
    EXPECT_NEAR(shown.red(), 51, 3);
}

} // namespace
