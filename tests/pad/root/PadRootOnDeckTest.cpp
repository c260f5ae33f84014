// The next item kept laid out under an open item, so that turning to it shows it at once, and the
// turn from an open item to the next one.
#include "FlippingTestSupport.h"
#include "pad/items/GridTestSupport.h"

#include "platform/base/DeviceInfo.h"

using namespace gridtest;
using namespace flippingsupport;

namespace {

// Sets up a grid page of three items inside a flipping host, with enough memory and enough time
// passed for an on-deck view to be allowed. Each test then breaks one of these conditions or
// follows the normal course, moving the clock by hand.
class PadRootOnDeckTest : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        // 1024 shifted by 20 bits is 1 GiB in bytes. It is set for every test because one of them
        // lowers it to 256 MiB.
        platform::DeviceInfo::current()->setPhysicalMemory(std::uint64_t(1024) << 20);
        items = { post(QStringLiteral("a")), post(QStringLiteral("b")), post(QStringLiteral("c")) };
        // The first item takes the upper half of the page, the other two share the lower half side
        // by side.
        grid->setPage(pageWithTemplate(items, R"([
            {"frame": [0, 0, 1, 0.5]}, {"frame": [0, 0.5, 0.5, 0.5]}, {"frame": [0.5, 0.5, 0.5, 0.5]}])"));
        layOut();
        host = std::make_unique<FakeFlippingHost>(3);
        window->makeKeyAndVisible();
        host->selected = 6;
        host->grid = grid;
        flipping = TSPadRootFlipping::create(*host);
        // Long after any memory warning.
        advance(11);
    }
    void TearDown() override
    {
        // Released before the host it was created with, and both before the grid's own tear-down.
        flipping.reset();
        host.reset();
        GridTest::TearDown();
    }
    // Opens the first item; the second may stay on deck.
    std::shared_ptr<TSItemView> openFirstItem()
    {
        auto detail = grid->viewForItem(items[0]);
        grid->setSelectedView(detail, false);
        layOut();
        host->openItem = detail;
        auto next = grid->viewForItem(items[1]);
        // The cast relies on this grid making its views as GridTestItemView.
        static_cast<GridTestItemView&>(*next).stayOnDeck = true;
        return next;
    }

    TSItemList items;
    std::unique_ptr<FakeFlippingHost> host;
    std::shared_ptr<TSPadRootFlipping> flipping;
};

TEST_F(PadRootOnDeckTest, TheNextItemGoesOnDeckHalfASecondAfterItWasAskedForAndLosesItsSnapshots)
{
    auto next = openFirstItem();
    // Ties the snapshot's key to the second item's view, so that going on deck can find and drop
    // that picture.
    host->keysOfItemView[next.get()] = { "item\nb\n0" };
    flipping->setItemSnapshotImage("item\nb\n0", platform::Image::create(QImage(4, 4, QImage::Format_RGB32)));
    // Asked on behalf of a view that is not the open one; even a full second later nothing may
    // have happened.
    flipping->tryAttachingOnDeckViewForItemView(*next);
    advance(1);
    EXPECT_FALSE(grid->onDeckView()) << "only the open item asks";

    flipping->tryAttachingOnDeckViewForItemView(*host->openItem);
    // At 0.4 seconds the view is still waiting; 0.2 more make 0.6, which is past the half second.
    advance(0.4);
    EXPECT_FALSE(grid->onDeckView());
    advance(0.2);
    EXPECT_EQ(grid->onDeckView(), next);
    EXPECT_EQ(flipping->currentOnDeckView(), next);
    EXPECT_TRUE(flipping->itemSnapshotImagesForUniqueIdentifiers().isEmpty());

    flipping->detachOnDeckView();
    EXPECT_FALSE(grid->onDeckView());
}

TEST_F(PadRootOnDeckTest, NothingGoesOnDeckSoonAfterAMemoryWarningOrOnTheSmallestDevices)
{
    auto next = openFirstItem();
    flipping->didReceiveMemoryWarning();
    // The quiet time after a warning ends between the two tries: at 9.5 seconds the attach is
    // refused, at 10.5 it works.
    advance(9.5);
    flipping->attachOnDeckView();
    EXPECT_FALSE(grid->onDeckView());
    advance(1);
    flipping->attachOnDeckView();
    EXPECT_EQ(grid->onDeckView(), next);

    flipping->detachOnDeckView();
    platform::DeviceInfo::current()->setPhysicalMemory(std::uint64_t(256) << 20);
    flipping->attachOnDeckView();
    EXPECT_FALSE(grid->onDeckView());
}

TEST_F(PadRootOnDeckTest, AMemoryWarningTakesTheOnDeckViewAwayAndCancelsAnAttachOnItsWay)
{
    auto next = openFirstItem();
    flipping->attachOnDeckView();
    ASSERT_EQ(grid->onDeckView(), next);
    flipping->didReceiveMemoryWarning();
    EXPECT_FALSE(grid->onDeckView());

    // Eleven seconds put the warning out of the picture, so what stops the attach below is the
    // grid's report that its on-deck view was removed, arriving while the deferred attach still
    // waits.
    advance(11);
    flipping->deferredAttachOnDeckView();
    flipping->gridViewDidRemoveOnDeckView();
    advance(1);
    EXPECT_FALSE(grid->onDeckView());
}

TEST_F(PadRootOnDeckTest, AnOpenItemWithoutPagesOfItsOwnTurnsToTheNextItemWhichOpens)
{
    // A plain item view (a picture, a video) has one page: the turn goes to the next item.
    auto detail = grid->viewForItem(items[0]);
    grid->setSelectedView(detail, false);
    layOut();
    host->openItem = detail;
    auto next = grid->viewForItem(items[1]);
    host->itemPage = 0;
    host->nextItemPage = next;
    host->pagesWithinItem = { { 0, 0 }, { 1, 0 } };
    flipping->beginFlipToView(flipping->nextViewForFlipping(), 1, 1);
    ASSERT_NE(flipping->flipView(), nullptr) << "the open item refused to turn";
    EXPECT_EQ(flipping->flipView()->fromIndex(), 0);
    EXPECT_EQ(flipping->flipView()->toIndex(), 1);
    // At most 180 frames of a sixtieth, three seconds in all, so a turn that never ends fails the
    // next check instead of looping on.
    for (int frame = 0; frame < 180 && flipping->flipView(); ++frame)
        advance(1.0 / 60);
    ASSERT_EQ(flipping->flipView(), nullptr) << "the turn did not end";
    EXPECT_EQ(host->itemPage, 1u);
    EXPECT_EQ(grid->selectedView(), next) << "the next item opens in the open one's place";
    EXPECT_EQ(host->selected, 6u) << "on the same section page";
}

} // namespace
