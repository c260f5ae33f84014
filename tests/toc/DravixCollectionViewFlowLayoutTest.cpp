#include "toc/DravixCollectionViewFlowLayout.h"

#include "toc/DravixCollectionViewDelegateFlowLayout.h"
#include "toc/TSCollectionViewDelegateFlowLayout.h"
#include "toc/TSCollectionViewLayoutAttributes.h"
#include "toc/TSSectionCollectionViewCell.h"
#include "toc/TSSectionTileButton.h"

#include "foundation/SnapshotUtility.h"
#include "model/TSSection.h"
#include "ui/TSButton.h"

#include "platform/base/NotificationCenter.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/Window.h"

#include "support/ui/FrameClockTest.h"
#include "support/ui/TouchDriver.h"

#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using platform::IndexPath;
using Direction = DravixCollectionViewFlowLayout::ScrollingDirection;

constexpr const char* kCell = "cell";

// A grid of numbered tiles whose delegate edits, reorders and records what the layout tells it.
class Grid : public platform::CollectionViewDataSource,
             public TSCollectionViewDelegateFlowLayout,
             public DravixCollectionViewDelegateFlowLayout,
             public platform::CollectionViewDelegate {
public:
    std::int32_t numberOfItemsInSection(platform::CollectionView&, std::int32_t) override
    {
        return static_cast<std::int32_t>(model.size());
    }
    std::shared_ptr<platform::CollectionViewCell> cellForItemAtIndexPath(
        platform::CollectionView& cv, const IndexPath& path) override
    {
        auto cell = cv.dequeueReusableCellWithReuseIdentifier(QString::fromLatin1(kCell), path);
        if (auto tile = std::dynamic_pointer_cast<TSSectionCollectionViewCell>(cell)) {
            auto section = std::make_shared<TSSection>();
            section->setIdentifier(QString::number(model[std::size_t(path.item())]));
            section->setDisplayName(section->identifier());
            tile->tileButton()->setSection(section);
        }
        return cell;
    }
    bool layoutIsEditing(platform::CollectionView&, platform::CollectionViewLayout&) override
    {
        return editing;
    }
    bool canEditCellAtIndexPath(
        platform::CollectionView&, platform::CollectionViewLayout&, const IndexPath& path) override
    {
        return path.item() != fixedItem;
    }
    std::optional<bool> shouldBeginReorderingAtIndexPath(
        platform::CollectionView&, platform::CollectionViewLayout&, const IndexPath&) override
    {
        return allowLift;
    }
    std::optional<bool> itemAtIndexPathShouldMoveToIndexPath(platform::CollectionView&,
        platform::CollectionViewLayout&, const IndexPath&, const IndexPath& to) override
    {
        return to.item() != fixedItem;
    }
    void itemAtIndexPathWillMoveToIndexPath(platform::CollectionView&, platform::CollectionViewLayout&,
        const IndexPath& from, const IndexPath& to) override
    {
        const int moved = model[std::size_t(from.item())];
        model.erase(model.begin() + from.item());
        model.insert(model.begin() + to.item(), moved);
        calls << QStringLiteral("move %1 %2").arg(from.item()).arg(to.item());
    }
    void willBeginReorderingAtIndexPath(
        platform::CollectionView&, platform::CollectionViewLayout&, const IndexPath& path) override
    {
        calls << QStringLiteral("willBegin %1").arg(path.item());
    }
    void didBeginReorderingAtIndexPath(
        platform::CollectionView&, platform::CollectionViewLayout&, const IndexPath& path) override
    {
        calls << QStringLiteral("didBegin %1").arg(path.item());
    }
    void willEndReorderingAtIndexPath(
        platform::CollectionView&, platform::CollectionViewLayout&, const IndexPath& path) override
    {
        calls << QStringLiteral("willEnd %1").arg(path.item());
    }
    void didEndReorderingAtIndexPath(
        platform::CollectionView&, platform::CollectionViewLayout&, const IndexPath& path) override
    {
        calls << QStringLiteral("didEnd %1").arg(path.item());
    }

    std::vector<int> model;
    bool editing = true;
    bool allowLift = true;
    std::int32_t fixedItem = -1;
    QStringList calls;
};

// Three columns of 100-point tiles 10 apart in a 320 × 480 window: row r spans y 110r to 110r + 100.
class DravixCollectionViewFlowLayoutTest : public testsupport::FrameClockTest,
                                           public testsupport::TouchDriver {
protected:
    void SetUp() override
    {
        FrameClockTest::SetUp();
        for (int i = 0; i < 30; ++i)
            grid->model.push_back(i);
        layout->setItemSize(platform::Size(100, 100));
        layout->setMinimumInteritemSpacing(10);
        layout->setMinimumLineSpacing(10);
        cv = platform::CollectionView::create(platform::Rect(0, 0, 320, 480), layout);
        cv->registerCellClass<TSSectionCollectionViewCell>(QString::fromLatin1(kCell));
        cv->setDataSource(grid);
        cv->setDelegate(grid);
        layout->setUpGestureRecognizersOnCollectionView();
        layout->longPressGestureRecognizer()->setMinimumPressDuration(0.81);
        window = platform::Window::create(platform::Rect(0, 0, 320, 480));
        window->addSubview(cv);
        window->makeKeyAndVisible();
        setTouchedWindow(window);
        cv->layoutIfNeeded();
    }
    void TearDown() override
    {
        window->setHidden(true);
        cv.reset();
        window.reset();
        platform::Application::resetForTesting();
        FrameClockTest::TearDown();
    }
    // An item's centre in the window, where the grid is scrolled now.
    platform::Point centre(std::int32_t item)
    {
        const auto c = cv->layoutAttributesForItemAtIndexPath(IndexPath::forItem(item, 0))->center();
        return platform::Point(c.x - cv->contentOffset().x, c.y - cv->contentOffset().y);
    }
    // The finger already down moves to b in even steps, a frame apart.
    void slide(platform::Point a, platform::Point b, int steps)
    {
        for (int i = 1; i <= steps; ++i) {
            advance(1.0 / 60);
            const float f = static_cast<float>(i) / static_cast<float>(steps);
            move({ a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f });
        }
    }
    void lift(platform::Point at)
    {
        down(at);
        platform::Transaction::flush();
        advance(0.85);
    }

    std::shared_ptr<Grid> grid = std::make_shared<Grid>();
    std::shared_ptr<DravixCollectionViewFlowLayout> layout
        = std::make_shared<DravixCollectionViewFlowLayout>();
    std::shared_ptr<platform::CollectionView> cv;
    std::shared_ptr<platform::Window> window;
};

} // namespace

TEST_F(DravixCollectionViewFlowLayoutTest, EditableCellsShrinkAndCarryTheEditingFlagOnlyWhileEditing)
{
    grid->fixedItem = 0;
    struct Row {
        const char* name;
        bool editing;
        std::int32_t item;
        float scale;
    };
    const Row rows[] = {
        { "editing, editable", true, 1, 0.9f },
        { "editing, fixed", true, 0, 1 },
        { "not editing", false, 1, 1 },
    };
    for (const auto& row : rows) {
        grid->editing = row.editing;
        cv->performBatchUpdates({});
        platform::Transaction::flush();
        advance(0.5);
        const auto attributes = std::dynamic_pointer_cast<TSCollectionViewLayoutAttributes>(
            cv->layoutAttributesForItemAtIndexPath(IndexPath::forItem(row.item, 0)));
        ASSERT_TRUE(attributes) << row.name;
        EXPECT_EQ(attributes->transform3D(), platform::Transform3D::makeScale(row.scale, row.scale, 1))
            << row.name;
        EXPECT_EQ(attributes->isEditing(), row.editing && row.scale != 1) << row.name;
        const auto cell = std::dynamic_pointer_cast<TSSectionCollectionViewCell>(
            cv->cellForItemAtIndexPath(attributes->indexPath()));
        EXPECT_EQ(cell->isEditing(), attributes->isEditing()) << row.name;
        EXPECT_EQ(cell->transform(), platform::AffineTransform::makeScale(row.scale, row.scale)) << row.name;
    }

    // A delegate that does not answer the editing questions leaves every cell as it is.
    auto plain = std::make_shared<platform::CollectionViewDelegate>();
    cv->setDelegate(plain);
    const auto attributes = cv->layoutAttributesForItemAtIndexPath(IndexPath::forItem(1, 0));
    EXPECT_EQ(attributes->transform3D(), platform::Transform3D());
}

TEST_F(
    DravixCollectionViewFlowLayoutTest, ALongPressLiftsTwoPicturesThatACrossingPanReordersAndTheDropPutsBack)
{
    int willSnapshots = 0, didSnapshots = 0;
    bool removeButtonShownInPicture = true;
    auto& centerOfNotes = platform::NotificationCenter::defaultCenter();
    const auto willToken = centerOfNotes.addObserver(
        kTSViewWillSnapshotNotification, {}, [&](const platform::Notification& note) {
            ++willSnapshots;
            if (auto cell = std::dynamic_pointer_cast<TSSectionCollectionViewCell>(note.sender()))
                removeButtonShownInPicture = cell->removeButton() && !cell->removeButton()->isHidden();
        });
    const auto didToken = centerOfNotes.addObserver(
        kTSViewDidSnapshotNotification, {}, [&](const platform::Notification&) { ++didSnapshots; });

    // Editing: tile 4 shows its remove button until it is lifted.
    cv->performBatchUpdates({});
    platform::Transaction::flush();
    advance(0.5);
    const auto cell = std::dynamic_pointer_cast<TSSectionCollectionViewCell>(
        cv->cellForItemAtIndexPath(IndexPath::forItem(4, 0)));
    ASSERT_TRUE(cell && cell->removeButton());
    ASSERT_FALSE(cell->removeButton()->isHidden());

    const platform::Point start = centre(4);
    lift(start);
    const auto floating = layout->currentView();
    ASSERT_TRUE(floating);
    EXPECT_EQ(floating->superview(), cv.get());
    EXPECT_EQ(layout->selectedItemIndexPath(), IndexPath::forItem(4, 0));
    EXPECT_EQ(willSnapshots, 1);
    EXPECT_EQ(didSnapshots, 1);
    EXPECT_FALSE(removeButtonShownInPicture);
    EXPECT_FALSE(cell->forceHideRemoveButton());
    cv->layoutIfNeeded();
    EXPECT_TRUE(cell->isHidden());
    // The plain picture under the highlighted one, which stays (no crossfade) until the lift ends.
    EXPECT_EQ(floating->subviews().size(), 2u);
    EXPECT_EQ(grid->calls, QStringList({ "willBegin 4" }));

    advance(0.35);
    EXPECT_EQ(floating->transform(), platform::AffineTransform::makeScale(1.1f, 1.1f));
    EXPECT_EQ(floating->subviews().size(), 1u);
    EXPECT_EQ(grid->calls.last(), QStringLiteral("didBegin 4"));

    // Moving within the same tile reorders nothing.
    const platform::Point nearby(start.x + 12, start.y + 8);
    slide(start, nearby, 3);
    EXPECT_TRUE(grid->calls.filter(QStringLiteral("move")).isEmpty());
    slide(nearby, start, 3);

    // Carried onto tile 0: the floating view follows the finger and the item moves under it.
    const platform::Point floatingStart = floating->center();
    const platform::Point target = centre(0);
    slide(start, target, 10);
    EXPECT_FLOAT_EQ(floating->center().x, floatingStart.x + target.x - start.x);
    EXPECT_FLOAT_EQ(floating->center().y, floatingStart.y + target.y - start.y);
    EXPECT_EQ(grid->model.front(), 4);
    EXPECT_EQ(layout->selectedItemIndexPath(), IndexPath::forItem(0, 0));
    EXPECT_TRUE(grid->calls.filter(QStringLiteral("move")).last().endsWith(QStringLiteral(" 0")));

    up(target);
    EXPECT_TRUE(layout->selectedItemIndexPath().isNull());
    EXPECT_EQ(grid->calls.last(), QStringLiteral("willEnd 0"));
    platform::Transaction::flush();
    advance(0.4);
    EXPECT_EQ(floating->superview(), nullptr);
    EXPECT_EQ(grid->calls.last(), QStringLiteral("didEnd 0"));
    cv->layoutIfNeeded();
    EXPECT_FALSE(cv->cellForItemAtIndexPath(IndexPath::forItem(0, 0))->isHidden());
}

TEST_F(DravixCollectionViewFlowLayoutTest, ARefusedLiftTakesNoPictures)
{
    grid->allowLift = false;
    int snapshots = 0;
    const auto token = platform::NotificationCenter::defaultCenter().addObserver(
        kTSViewWillSnapshotNotification, {}, [&](const platform::Notification&) { ++snapshots; });
    lift(centre(4));
    EXPECT_FALSE(layout->currentView());
    EXPECT_TRUE(layout->selectedItemIndexPath().isNull());
    EXPECT_EQ(snapshots, 0);
    EXPECT_TRUE(grid->calls.isEmpty());
    up(centre(4));
}

TEST_F(DravixCollectionViewFlowLayoutTest, EdgeScrollingStepsBySpeedOverSixtyAndStopsAtEitherEnd)
{
    layout->setScrollingSpeed(600);
    cv->setContentOffset(platform::Point(0, 100), false);
    cv->layoutIfNeeded();
    const platform::Point start = centre(4); // y 60 in the window
    lift(start);
    ASSERT_TRUE(layout->currentView());
    const float limit = cv->contentSize().height - 480;

    // Into the top band: ten points a tick, until the top.
    slide(start, platform::Point(start.x, 20), 4);
    EXPECT_EQ(layout->scrollingDirection(), Direction::Up);
    const float before = cv->contentOffset().y;
    layout->handleScroll(Direction::Up);
    EXPECT_FLOAT_EQ(cv->contentOffset().y, before - 10);
    advance(1);
    EXPECT_FLOAT_EQ(cv->contentOffset().y, 0);
    EXPECT_TRUE(layout->isEdgeScrolling()); // still held in the band
    // The tile stays under the finger while the grid moves.
    const auto floating = layout->currentView();
    EXPECT_NEAR(floating->center().y - cv->contentOffset().y, 20 + 5, 0.01);

    // Out of the band stops at once.
    move(platform::Point(start.x, 240));
    EXPECT_FALSE(layout->isEdgeScrolling());
    EXPECT_EQ(layout->scrollingDirection(), Direction::None);

    // Into the bottom band: down to content height minus bounds height, no further.
    move(platform::Point(start.x, 470));
    EXPECT_EQ(layout->scrollingDirection(), Direction::Down);
    advance(3);
    EXPECT_FLOAT_EQ(cv->contentOffset().y, limit);

    // A new direction replaces the timer.
    move(platform::Point(start.x, 10));
    EXPECT_EQ(layout->scrollingDirection(), Direction::Up);
    up(platform::Point(start.x, 10));
    EXPECT_FALSE(layout->isEdgeScrolling());
    platform::Transaction::flush();
    advance(0.4);
}

TEST_F(DravixCollectionViewFlowLayoutTest, TheFirstCellStretchesWhenPulledDownAndSlidesSlowerWithParallax)
{
    struct Row {
        const char* name;
        bool stretch, parallax;
        float offset;
        platform::Rect frame;
        bool invalidatesOnScroll;
    };
    const Row rows[] = {
        { "off", false, false, -40, { 0, 0, 100, 100 }, false },
        { "pulled down 40", true, false, -40, { 0, -40, 100, 140 }, true },
        { "scrolled, no parallax", true, false, 50, { 0, 0, 100, 100 }, false },
        { "scrolled 50 with parallax", true, true, 50, { 0, 10, 100, 90 }, true },
        { "scrolled past the cell", true, true, 150, { 0, 0, 100, 100 }, false },
    };
    for (const auto& row : rows) {
        layout->setShouldStretchFirstCell(row.stretch);
        layout->setShouldParallaxFirstCell(row.parallax);
        cv->setContentOffset(platform::Point(0, row.offset), false);
        EXPECT_EQ(cv->layoutAttributesForItemAtIndexPath(IndexPath::forItem(0, 0))->frame(), row.frame)
            << row.name;
        platform::Rect bounds = cv->bounds();
        bounds.origin.y = row.offset;
        EXPECT_EQ(layout->shouldInvalidateLayoutForBoundsChange(bounds), row.invalidatesOnScroll) << row.name;
    }
    // The cell on screen takes the stretched frame (outside editing, where it is not shrunk).
    grid->editing = false;
    layout->setShouldStretchFirstCell(true);
    layout->setShouldParallaxFirstCell(false);
    cv->setContentOffset(platform::Point(0, -40), false);
    cv->layoutIfNeeded();
    EXPECT_EQ(
        cv->cellForItemAtIndexPath(IndexPath::forItem(0, 0))->frame(), platform::Rect(0, -40, 100, 140));
}
