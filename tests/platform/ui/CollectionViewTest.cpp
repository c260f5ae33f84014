// The collection view and its flow layout through geometry, reuse, the order of delegate calls,
// batch updates (also the empty one that animates a layout into a new look), invalidation, custom
// layouts with their own attributes, and interactive movement.
#include "platform/ui/CollectionView.h"
#include "TableViewTestSupport.h"
#include "platform/layers/Layer.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/CollectionViewDelegateFlowLayout.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Window.h"
#include "support/ExpectAssertions.h"
#include "support/Pump.h"
#include "support/VirtualClockTest.h"
#include "support/ui/TouchDriver.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

#include <ostream>

using namespace platform;

namespace {

// Drives a real collection view in a 320 by 480 window and checks its frames, its cells and what
// it told its delegate. One object is both data source and delegate: it serves titles from plain
// lists and writes the calls it gets to a log that the tests read in order. A test fills the
// lists, calls make() to build and lay out the view, then changes the lists before telling the
// view of the change. Time is virtual, so a test can stop halfway through an animation and compare
// the layer shown with the model values, which already hold the end state.
const QString kCollectionViewTile = QStringLiteral("tile");
const QString kCollectionViewHeader = QStringLiteral("header");

class TileCell : public CollectionViewCell {
public:
    TileCell() { ++made; }
    void prepareForReuse() override { ++reused; }
    // Defined further down, because the body needs the attribute class that is declared after this
    // one.
    void applyLayoutAttributes(const CollectionViewLayoutAttributes& attributes) override;
    QString title;
    bool editing = false;
    // The counters belong to the class and outlive a test, so SetUp sets them back to zero.
    // Together they tell newly made cells from recycled ones.
    static inline int made = 0;
    static inline int reused = 0;
};

class HeaderView : public CollectionReusableView {
public:
    QString title;
};

// Items titled by section and index, with sizes by title; records what it is told.
class Items : public CollectionViewDataSource, public CollectionViewDelegateFlowLayout {
public:
    // This is the data the view is checked against: the outer index is the section, the inner one
    // the item. Tests edit it directly and then report the edit to the view.
    std::vector<QStringList> sections;
    // Keyed by title, not by index path, so a size stays with its item when the item moves.
    std::map<QString, Size> sizes;
    std::optional<Size> headerSize;
    // Entries are a verb and a title. Tests filter by substring with case: "elect" finds
    // shouldSelect, didSelect and didDeselect together, while "cell" finds the requests for cells.
    QStringList log;
    bool movable = true;
    bool refuseSelection = false;

    // There is no range check: the path has to exist in the current lists, so a callback about an
    // item already removed from them must not come through here.
    QString titleAt(const IndexPath& p) const { return sections[std::size_t(p.section())][p.item()]; }

    std::int32_t numberOfSectionsInCollectionView(CollectionView&) override
    {
        return std::int32_t(sections.size());
    }
    std::int32_t numberOfItemsInSection(CollectionView&, std::int32_t s) override
    {
        return std::int32_t(sections[std::size_t(s)].size());
    }
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(
        CollectionView& cv, const IndexPath& p) override
    {
        log << "cell " + titleAt(p);
        auto cell = std::static_pointer_cast<TileCell>(
            cv.dequeueReusableCellWithReuseIdentifier(kCollectionViewTile, p));
        cell->title = titleAt(p);
        return cell;
    }
    std::shared_ptr<CollectionReusableView> viewForSupplementaryElementOfKind(
        CollectionView& cv, const QString& kind, const IndexPath& p) override
    {
        auto view = std::static_pointer_cast<HeaderView>(
            cv.dequeueReusableSupplementaryViewOfKind(kind, kCollectionViewHeader, p));
        view->title = QStringLiteral("section %1").arg(p.section());
        return view;
    }
    bool canMoveItemAtIndexPath(CollectionView&, const IndexPath&) override { return movable; }
    void moveItemAtIndexPath(CollectionView&, const IndexPath& from, const IndexPath& to) override
    {
        // The title is read before the list changes; afterwards the old path would name another
        // item.
        log << QStringLiteral("move %1 to %2").arg(titleAt(from), to.description());
        // The item is taken out before it is put back, so the target index counts without it.
        // Moving i0 from 0 to 2 in i0, i1, i2, i3 gives i1, i2, i0, i3.
        const QString t = sections[std::size_t(from.section())].takeAt(from.item());
        sections[std::size_t(to.section())].insert(to.item(), t);
    }

    std::optional<Size> sizeForItemAtIndexPath(
        CollectionView&, CollectionViewFlowLayout&, const IndexPath& p) override
    {
        auto it = sizes.find(titleAt(p));
        // No entry means no answer from the delegate, and the layout's own item size is used.
        return it == sizes.end() ? std::nullopt : std::optional<Size>(it->second);
    }
    std::optional<Size> referenceSizeForHeaderInSection(
        CollectionView&, CollectionViewFlowLayout&, std::int32_t) override
    {
        return headerSize;
    }
    void willDisplayCell(CollectionView&, CollectionViewCell& cell, const IndexPath&) override
    {
        log << "willDisplay " + static_cast<TileCell&>(cell).title;
    }
    void didEndDisplayingCell(CollectionView& cv, CollectionViewCell& cell, const IndexPath&) override
    {
        log << "didEndDisplaying " + static_cast<TileCell&>(cell).title;
        // The flag is cleared before the reload, so cells that leave because of the reload don't
        // start another one from inside it.
        if (std::exchange(shrinkOnLeave, false)) {
            sections = { titles(2) };
            cv.reloadData();
        }
    }
    // Inside this class the name hides the two-argument function below. The "s" prefix tells the
    // items of the reload from the "i" items shown before it.
    static QStringList titles(int n)
    {
        QStringList list;
        for (int i = 0; i < n; ++i)
            list << "s" + QString::number(i);
        return list;
    }
    bool shrinkOnLeave = false;
    bool shouldSelectItemAtIndexPath(CollectionView&, const IndexPath& p) override
    {
        log << "shouldSelect " + titleAt(p);
        return !refuseSelection;
    }
    void didSelectItemAtIndexPath(CollectionView&, const IndexPath& p) override
    {
        log << "didSelect " + titleAt(p);
    }
    void didDeselectItemAtIndexPath(CollectionView&, const IndexPath& p) override
    {
        log << "didDeselect " + titleAt(p);
    }
};

Point centerOf(const Rect& r)
{
    return Point(r.midX(), r.midY());
}

QStringList titles(const QString& prefix, int n)
{
    QStringList list;
    for (int i = 0; i < n; ++i)
        list << prefix + QString::number(i);
    return list;
}

// Attributes with an editing flag, as a layout that shrinks its cells while editing passes it on.
class EditingAttributes : public CollectionViewLayoutAttributes {
public:
    // A copy has to be of the same class and carry the flag too; copyInto is called on the base
    // part, so the flag is set separately.
    std::shared_ptr<CollectionViewLayoutAttributes> copy() const override
    {
        auto c = std::make_shared<EditingAttributes>();
        copyInto(*c);
        c->editing = editing;
        return c;
    }
    bool isEqual(const CollectionViewLayoutAttributes& other) const override
    {
        // Attributes of another class compare unequal, and so do two that differ just in the flag.
        // Without the flag here, such a change would look like no change.
        auto* o = dynamic_cast<const EditingAttributes*>(&other);
        return o && o->editing == editing && CollectionViewLayoutAttributes::isEqual(other);
    }
    bool editing = false;
};

void TileCell::applyLayoutAttributes(const CollectionViewLayoutAttributes& attributes)
{
    // Plain attributes leave the cell's flag as it was; a cell takes a new value just from a
    // layout that supplies this class.
    if (auto* a = dynamic_cast<const EditingAttributes*>(&attributes))
        editing = a->editing;
}

// A flow layout that, while editing, scales every cell to 0.9 and flags its attributes.
class EditingLayout : public CollectionViewFlowLayout {
public:
    // The attributes the flow layout builds have to be of this class, since edit() casts to it
    // without a check.
    std::shared_ptr<CollectionViewLayoutAttributes> makeLayoutAttributes() const override
    {
        return std::make_shared<EditingAttributes>();
    }
    void prepareLayout() override
    {
        // Counts the preparations, so that tests can tell a layout prepared again from one whose
        // earlier result was kept.
        ++prepared;
        CollectionViewFlowLayout::prepareLayout();
    }
    std::vector<LayoutAttributesPtr> layoutAttributesForElementsInRect(const Rect& rect) const override
    {
        auto all = CollectionViewFlowLayout::layoutAttributesForElementsInRect(rect);
        // The query by rectangle and the query by item both pass through edit(), so they give the
        // same look for the same item.
        for (auto& a : all)
            edit(*a);
        return all;
    }
    LayoutAttributesPtr layoutAttributesForItemAtIndexPath(const IndexPath& p) const override
    {
        auto a = CollectionViewFlowLayout::layoutAttributesForItemAtIndexPath(p);
        if (a)
            edit(*a);
        return a;
    }
    // This replaces the flow layout's own answer, including the one for a change of width, which
    // is why the width test switches to a plain flow layout.
    bool shouldInvalidateLayoutForBoundsChange(const Rect&) const override { return invalidateOnScroll; }
    void edit(CollectionViewLayoutAttributes& a) const
    {
        static_cast<EditingAttributes&>(a).editing = editing;
        // Headers get the flag but keep their size. Writing the identity when not editing takes
        // back a scale set earlier, should the same attributes be used again.
        if (a.representedElementCategory() == CollectionElementCategory::Cell)
            a.setTransform3D(editing ? Transform3D::makeScale(0.9f, 0.9f, 1) : Transform3D::identity());
    }
    bool editing = false;
    bool invalidateOnScroll = false;
    int prepared = 0;
};

class CollectionViewTest : public testsupport::VirtualClockTest, protected testsupport::TouchDriver {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        TileCell::made = TileCell::reused = 0;
        window = Window::create(Rect(0, 0, 320, 480));
        window->makeKeyAndVisible();
        setTouchedWindow(window);
        items = std::make_shared<Items>();
    }
    void TearDown() override
    {
        // The fixture's reference goes first, then pending layer changes are flushed before the
        // application is reset. The base class is last, the reverse of SetUp.
        collection.reset();
        Transaction::flush();
        Application::resetForTesting();
        VirtualClockTest::TearDown();
    }
    void make(std::shared_ptr<CollectionViewFlowLayout> layout = nullptr)
    {
        flow = layout ? layout : std::make_shared<CollectionViewFlowLayout>();
        collection = CollectionView::create(Rect(0, 0, 320, 480), flow);
        // The classes are registered before the first layout pass, because the data source
        // dequeues by these identifiers as soon as the view asks it for cells and headers.
        collection->registerCellClass<TileCell>(kCollectionViewTile);
        collection->registerSupplementaryViewClass<HeaderView>(
            kCollectionElementKindSectionHeader, kCollectionViewHeader);
        collection->setDataSource(items);
        collection->setDelegate(items);
        window->addSubview(collection);
        // Lays out at once, so tests can look at cells straight after make(). The item lists
        // therefore have to be filled before the call.
        collection->layoutIfNeeded();
    }
    Rect frameOf(std::int32_t item, std::int32_t section = 0)
    {
        // The item has to exist in the layout, as the result is used without a null check. This is
        // the layout's frame, which may differ from what is on screen while a cell moves.
        return collection->layoutAttributesForItemAtIndexPath(IndexPath::forItem(item, section))->frame();
    }
    QStringList visibleTitles()
    {
        QStringList t;
        for (const auto& c : collection->visibleCells())
            t << std::static_pointer_cast<TileCell>(c)->title;
        return t;
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<Items> items;
    std::shared_ptr<CollectionViewFlowLayout> flow;
    std::shared_ptr<CollectionView> collection;
};

TEST_F(CollectionViewTest, TheFlowLayoutFillsJustifiedLinesSectionBySectionWithHeadersAndInsets)
{
    items->sections = { titles("a", 7), titles("b", 1) };
    items->sizes = { { "a5", Size(90, 120) } };
    items->headerSize = Size(0, 30);
    auto layout = std::make_shared<CollectionViewFlowLayout>();
    layout->setItemSize(Size(90, 100));
    layout->setSectionInset(EdgeInsets(5, 10, 15, 10));
    layout->setMinimumInteritemSpacing(8);
    layout->setMinimumLineSpacing(4);
    make(layout);

    // 300 points between the insets take three 90-point items; the 30 points left make two gaps of 15.
    EXPECT_EQ(frameOf(0), Rect(10, 35, 90, 100));
    // 10 + 90 + 15 = 115, and another 105 gives 220. The minimum gap of 8 decides how many fit;
    // the space left over is then shared out.
    EXPECT_EQ(frameOf(1), Rect(115, 35, 90, 100));
    EXPECT_EQ(frameOf(2), Rect(220, 35, 90, 100));
    // The second line is as tall as its tallest item; the others are centred on it.
    EXPECT_EQ(frameOf(3), Rect(10, 139 + 10, 90, 100));
    // The first line ends at 135 and the line spacing adds 4, so this one starts at 139. The
    // 100-point items sit (120 − 100) / 2 = 10 lower.
    EXPECT_EQ(frameOf(5), Rect(220, 139, 90, 120));
    // The last line keeps the columns.
    EXPECT_EQ(frameOf(6), Rect(10, 263, 90, 100));
    // Section 1 starts after the bottom inset: a header across the width, then its lone item.
    auto header = collection->layoutAttributesForSupplementaryElementOfKind(
        kCollectionElementKindSectionHeader, IndexPath::forItem(0, 1));
    ASSERT_TRUE(header);
    // The last line ends at 363 and the bottom inset of 15 brings the next section to 378. Its
    // header ends at 408, the top inset of 5 puts the item at 413, and 413 + 100 + 15 = 528 is the
    // content height.
    EXPECT_EQ(header->frame(), Rect(0, 378, 320, 30));
    EXPECT_EQ(frameOf(0, 1), Rect(10, 413, 90, 100));
    EXPECT_EQ(collection->contentSize(), Size(320, 528));
    // Item 4 covers x from 115 to 205 and y from 149 to 249. The next point has the same y but
    // falls in the gap from 100 to 115, and gives an empty path.
    EXPECT_EQ(collection->indexPathForItemAtPoint(Point(150, 200)), IndexPath::forItem(4, 0));
    EXPECT_EQ(collection->indexPathForItemAtPoint(Point(107, 200)), IndexPath()); // between items

    // On screen: the header views of both sections, made from their registered class.
    auto headerView = std::dynamic_pointer_cast<HeaderView>(collection->supplementaryViewForElementKind(
        kCollectionElementKindSectionHeader, IndexPath::forItem(0, 1)));
    ASSERT_TRUE(headerView);
    EXPECT_EQ(headerView->title, "section 1");
    EXPECT_EQ(headerView->frame(), Rect(0, 378, 320, 30));
    EXPECT_EQ(collection->cellForItemAtIndexPath(IndexPath::forItem(5, 0))->frame(), Rect(220, 139, 90, 120));

    // The horizontal direction turns the same flow on its side.
    layout->setScrollDirection(CollectionViewScrollDirection::Horizontal);
    collection->layoutIfNeeded();
    // The header's reference width is zero: none. Columns from the left inset, items down them,
    // four to the 460 points between the top and bottom insets, spaced 20.
    EXPECT_EQ(frameOf(0), Rect(10, 5, 90, 100));
    // Four items need 4 × 100 + 3 × 8 = 424 of the 460 points; a fifth would not fit. The 60 left
    // over make three gaps of 20, so item 1 starts at 5 + 100 + 20 = 125.
    EXPECT_EQ(frameOf(1), Rect(10, 125, 90, 100));
}

TEST_F(CollectionViewTest, ScrollingReusesCellsAndTellsTheDelegateInOrder)
{
    items->sections = { titles("i", 600) };
    make();
    // 50-point items, five to a 320-point line (spaced 17.5), lines 60 apart: 8 lines on screen.
    EXPECT_EQ(collection->indexPathsForVisibleItems().size(), 40u);
    // The view asks for a cell and announces it before it goes on to the next item, not in two
    // separate rounds.
    EXPECT_EQ(
        items->log.mid(0, 4), QStringList({ "cell i0", "willDisplay i0", "cell i1", "willDisplay i1" }));
    items->log.clear();
    collection->setContentOffset(Point(0, 60));
    collection->layoutIfNeeded();
    EXPECT_EQ(items->log.mid(0, 2), QStringList({ "didEndDisplaying i0", "didEndDisplaying i1" }));
    EXPECT_EQ(items->log.filter("cell").size(), 5);
    // A step of 45 is less than the 60 between lines, so no line is jumped over and the loop
    // passes the 120 lines in turn.
    for (float y = 0; y < 7000; y += 45) {
        collection->setContentOffset(Point(0, y));
        collection->layoutIfNeeded();
    }
    // At such offsets up to nine lines, or 45 cells, can show at once. The bound leaves room for
    // one line more; the rest of the 600 items have to be served by reuse.
    EXPECT_LE(TileCell::made, 50);
    EXPECT_GT(TileCell::reused, 400);
    for (const auto& cell : collection->visibleCells())
        EXPECT_EQ(cell->frame(), frameOf(collection->indexPathForCell(cell.get()).item()));
}

TEST_F(CollectionViewTest, ATapSelectsAndTheDelegateMayRefuse)
{
    items->sections = { titles("i", 10) };
    make();
    tap(centerOf(frameOf(2)));
    EXPECT_EQ(items->log.filter("elect"), QStringList({ "shouldSelect i2", "didSelect i2" }));
    EXPECT_TRUE(collection->cellForItemAtIndexPath(IndexPath::forItem(2, 0))->isSelected());
    items->log.clear();
    tap(centerOf(frameOf(3)));
    // With single selection the new item is asked about first. The old one is given up after the
    // delegate agrees, so a refusal, as for i4 below, leaves i3 selected.
    EXPECT_EQ(
        items->log.filter("elect"), QStringList({ "shouldSelect i3", "didDeselect i2", "didSelect i3" }));
    items->refuseSelection = true;
    tap(centerOf(frameOf(4)));
    EXPECT_EQ(collection->indexPathsForSelectedItems(), std::vector<IndexPath>({ IndexPath::forItem(3, 0) }));
}

TEST_F(CollectionViewTest, ABatchUpdateKeepsTheCellsOfItemsThatStayAndEndsOnceWithItsAnimation)
{
    items->sections = { titles("i", 6) };
    make();
    auto i3 = collection->cellForItemAtIndexPath(IndexPath::forItem(3, 0));
    auto i0 = collection->cellForItemAtIndexPath(IndexPath::forItem(0, 0));
    std::vector<bool> done;
    // The data changes before the update is reported. Deletions use the old numbering and
    // insertions the new one: without i0 the list is i1 to i5, and "new" at 4 lands between i4 and
    // i5.
    items->sections[0].removeAt(0);
    items->sections[0].insert(4, "new");
    collection->performBatchUpdates(
        [&] {
            collection->deleteItemsAtIndexPaths({ IndexPath::forItem(0, 0) });
            collection->insertItemsAtIndexPaths({ IndexPath::forItem(4, 0) });
        },
        [&](bool finished) { done.push_back(finished); });
    // i3 is now item 2; the deleted i0 fades; the new item fades in at 4.
    EXPECT_EQ(collection->cellForItemAtIndexPath(IndexPath::forItem(2, 0)), i3);
    // The frame and the alpha below are model values, which hold the end state at once; what is
    // shown on the way is in the presentation layer.
    EXPECT_EQ(i3->frame(), frameOf(2));
    EXPECT_EQ(i0->alpha(), 0);
    auto added = collection->cellForItemAtIndexPath(IndexPath::forItem(4, 0));
    EXPECT_EQ(std::static_pointer_cast<TileCell>(added)->title, "new");
    // The flush commits the changes, so the animation is under way before the clock moves. At 0.1
    // the opacity must lie strictly between its ends, and the completion has to wait.
    Transaction::flush();
    advance(0.1);
    EXPECT_GT(added->layer()->presentationLayer()->opacity(), 0);
    EXPECT_LT(added->layer()->presentationLayer()->opacity(), 1);
    EXPECT_TRUE(done.empty());
    advance(1);
    EXPECT_EQ(done, std::vector<bool>({ true }));
    // The deleted cell stays in the view while it fades and is taken out when the animation is
    // over.
    EXPECT_EQ(i0->superview(), nullptr);
    EXPECT_EQ(visibleTitles(), QStringList({ "i1", "i2", "i3", "i4", "new", "i5" }));
}

TEST_F(CollectionViewTest, AnEmptyBatchUpdateReasksTheLayoutAndAnimatesCellsIntoTheirNewLook)
{
    items->sections = { titles("i", 4) };
    auto layout = std::make_shared<EditingLayout>();
    make(layout);
    const int prepared = layout->prepared;
    auto cell
        = std::static_pointer_cast<TileCell>(collection->cellForItemAtIndexPath(IndexPath::forItem(1, 0)));
    EXPECT_FALSE(cell->editing);

    // Setting the flag doesn't invalidate the layout by itself. The batch update does that, even
    // with no updates inside.
    layout->editing = true;
    int completions = 0;
    collection->performBatchUpdates({}, [&](bool) { ++completions; });
    EXPECT_EQ(layout->prepared, prepared + 1);
    // The cell fetched before the update is the one changed, so the flag reached it through its
    // new attributes and not through a reload.
    EXPECT_TRUE(cell->editing);
    EXPECT_EQ(cell->transform(), AffineTransform::makeScale(0.9f, 0.9f));
    Transaction::flush();
    advance(0.15);
    // m11 is the horizontal scale; a value strictly between 1 and 0.9 shows that the change is
    // animated.
    const float shownScale = cell->layer()->presentationLayer()->transform().m11;
    EXPECT_GT(shownScale, 0.9f);
    EXPECT_LT(shownScale, 1.0f);
    advance(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(CollectionViewTest, TheLayoutIsPreparedAgainOnlyWhenItIsInvalidated)
{
    items->sections = { titles("i", 100) };
    auto layout = std::make_shared<EditingLayout>();
    make(layout);
    const int prepared = layout->prepared;
    collection->setContentOffset(Point(0, 100));
    collection->layoutIfNeeded();
    // Scrolling alone reuses the prepared layout as long as the layout answers no to a change of
    // bounds.
    EXPECT_EQ(layout->prepared, prepared);
    layout->invalidateOnScroll = true;
    collection->setContentOffset(Point(0, 200));
    collection->layoutIfNeeded();
    EXPECT_EQ(layout->prepared, prepared + 1);
    layout->invalidateLayout();
    // Invalidating marks the view and leaves the work to the next layout pass, which prepares the
    // layout once.
    EXPECT_TRUE(collection->needsLayout());
    collection->layoutIfNeeded();
    EXPECT_EQ(layout->prepared, prepared + 2);

    // The flow layout starts again when the width changes, and its lines follow.
    auto plain = std::make_shared<CollectionViewFlowLayout>();
    collection->setCollectionViewLayout(plain);
    collection->layoutIfNeeded();
    collection->setFrame(Rect(0, 0, 200, 480));
    collection->layoutIfNeeded();
    // In 200 points three items fit (3 × 50 + 2 × 10 = 170) and four don't (230), so item 3 opens
    // the second line at 60. At 320 points it was still on the first.
    EXPECT_EQ(collection->layoutAttributesForItemAtIndexPath(IndexPath::forItem(3, 0))->frame().minY(), 60);
}

TEST_F(CollectionViewTest, AnUpdateThatDoesNotMatchTheDataSourceReloadsEverythingAndAsserts)
{
    items->sections = { titles("i", 3) };
    make();
    // The list now holds five items, but the update reports one insertion: 3 + 1 = 4, which
    // doesn't match 5.
    items->sections[0] << "x"
                       << "y";
    bool done = false;
    {
        // One assertion is expected while this object is in scope, so the block holds just the
        // mismatched update.
        testsupport::ExpectAssertions expect(1);
        collection->performBatchUpdates(
            [&] { collection->insertItemsAtIndexPaths({ IndexPath::forItem(3, 0) }); },
            [&](bool) { done = true; });
    }
    // Events are pumped before the completion is checked. It has to be called even though the
    // update was not applied as reported.
    testsupport::pumpEvents();
    EXPECT_TRUE(done);
    collection->layoutIfNeeded();
    EXPECT_EQ(visibleTitles(), QStringList({ "i0", "i1", "i2", "x", "y" }));
}

TEST_F(CollectionViewTest, AnItemCarriedByTheFingerMakesOthersRoomAndTheDataSourceMovesItAtTheEnd)
{
    items->sections = { titles("i", 10) };
    make();
    auto carried = collection->cellForItemAtIndexPath(IndexPath::forItem(0, 0));
    items->movable = false;
    EXPECT_FALSE(collection->beginInteractiveMovementForItemAtIndexPath(IndexPath::forItem(0, 0)));
    items->movable = true;
    ASSERT_TRUE(collection->beginInteractiveMovementForItemAtIndexPath(IndexPath::forItem(0, 0)));
    // The target is noted before the movement begins to rearrange items, and is used again at the
    // end as the place where the item settles.
    const Rect third = frameOf(2);

    collection->updateInteractiveMovementTargetPosition(centerOf(third));
    EXPECT_EQ(collection->interactiveMovementPath(), IndexPath::forItem(2, 0));
    EXPECT_EQ(carried->center(), centerOf(third));
    // i1 and i2 moved back one place; nothing was asked of the data source but cells.
    EXPECT_EQ(std::static_pointer_cast<TileCell>(collection->cellForItemAtIndexPath(IndexPath::forItem(1, 0)))
                  ->title,
        "i2");
    EXPECT_TRUE(items->log.filter("move").isEmpty());

    // A small move within the same slot: the carried cell follows the finger exactly and doesn't
    // snap to the slot's centre.
    collection->updateInteractiveMovementTargetPosition(Point(centerOf(third).x + 3, centerOf(third).y + 4));
    EXPECT_EQ(carried->center(), Point(centerOf(third).x + 3, centerOf(third).y + 4));
    collection->endInteractiveMovement();
    // The data source hears of one move, from the first place to the last, whatever the item
    // passed on the way.
    EXPECT_EQ(items->log.filter("move"), QStringList({ "move i0 to {0, 2}" }));
    advance(1);
    EXPECT_EQ(carried->frame(), third);
    EXPECT_EQ(visibleTitles().mid(0, 4), QStringList({ "i1", "i2", "i0", "i3" }));

    // A cancelled movement puts everything back and moves nothing.
    items->log.clear();
    ASSERT_TRUE(collection->beginInteractiveMovementForItemAtIndexPath(IndexPath::forItem(5, 0)));
    // Item 5 is taken to slot 8 so that others make room; after the cancellation the order has to
    // be the one left by the first movement.
    collection->updateInteractiveMovementTargetPosition(centerOf(frameOf(8)));
    collection->cancelInteractiveMovement();
    advance(1);
    EXPECT_TRUE(items->log.filter("move").isEmpty());
    EXPECT_EQ(visibleTitles(), QStringList({ "i1", "i2", "i0", "i3", "i4", "i5", "i6", "i7", "i8", "i9" }));
}

TEST_F(CollectionViewTest, ScrollingToAnItemPlacesItAtThePosition)
{
    items->sections = { titles("i", 200) };
    make();
    // Item 100 is on line 20: y = 20 × 60.
    collection->scrollToItemAtIndexPath(IndexPath::forItem(100, 0), CollectionViewScrollPositionTop, false);
    EXPECT_EQ(collection->contentOffset().y, 1200);
    collection->scrollToItemAtIndexPath(
        IndexPath::forItem(100, 0), CollectionViewScrollPositionCenteredVertically, false);
    // The item spans 1200 to 1250, so its centre is 1225; half the view's height, 240, is taken
    // off to bring that centre to the middle.
    EXPECT_EQ(collection->contentOffset().y, 1225 - 240);
    // With no position given, an item out of sight is still brought into view: item 0 lies above
    // the offset of 985, so the view returns to the top.
    collection->scrollToItemAtIndexPath(IndexPath::forItem(0, 0), CollectionViewScrollPositionNone, false);
    EXPECT_EQ(collection->contentOffset().y, 0);
    collection->layoutIfNeeded();
    EXPECT_EQ(collection->indexPathsForVisibleItems().front(), IndexPath::forItem(0, 0));
}

TEST_F(CollectionViewTest, ReloadingItemsAndSectionsAsksForFreshViewsOnlyThere)
{
    items->sections = { titles("a", 3), titles("b", 2) };
    items->headerSize = Size(0, 20);
    make();
    auto a0 = collection->cellForItemAtIndexPath(IndexPath::forItem(0, 0));
    auto headerB = collection->supplementaryViewForElementKind(
        kCollectionElementKindSectionHeader, IndexPath::forItem(0, 1));
    ASSERT_TRUE(headerB);
    // Section 1 grows from two items to three, which reloading the section covers by itself. In
    // section 0 the count stays the same and just item 1 is reported.
    items->sections = { { "a0", "A1", "a2" }, { "B0", "B1", "B2" } };
    items->log.clear();
    collection->performBatchUpdates([&] {
        collection->reloadItemsAtIndexPaths({ IndexPath::forItem(1, 0) });
        collection->reloadSections({ 1 });
    });
    // a0 and a2 are not asked for again; for a0 the next check confirms that its cell is the very
    // same object.
    EXPECT_EQ(items->log.filter("cell"), QStringList({ "cell A1", "cell B0", "cell B1", "cell B2" }));
    EXPECT_EQ(collection->cellForItemAtIndexPath(IndexPath::forItem(0, 0)), a0);
    // The reloaded section's header is a fresh view; the old one fades and leaves.
    auto newHeaderB = collection->supplementaryViewForElementKind(
        kCollectionElementKindSectionHeader, IndexPath::forItem(0, 1));
    ASSERT_TRUE(newHeaderB);
    // The test still holds the old header, so a new view cannot have been given the same address
    // by chance.
    EXPECT_NE(newHeaderB, headerB);
    Transaction::flush();
    advance(1);
    EXPECT_EQ(headerB->superview(), nullptr);
    EXPECT_EQ(visibleTitles(), QStringList({ "a0", "A1", "a2", "B0", "B1", "B2" }));
}

TEST_F(CollectionViewTest, DeletingAndInsertingSectionsMovesTheOthersWithTheirHeaders)
{
    items->sections = { titles("a", 2), titles("b", 2), titles("c", 2) };
    items->headerSize = Size(0, 20);
    make();
    auto c0 = collection->cellForItemAtIndexPath(IndexPath::forItem(0, 2));
    auto headerC = collection->supplementaryViewForElementKind(
        kCollectionElementKindSectionHeader, IndexPath::forItem(0, 2));
    items->sections = { titles("n", 1), titles("a", 2), titles("c", 2) };
    collection->performBatchUpdates([&] {
        // Section 1 is b in the old numbering, section 0 is n in the new one. So a goes from 0 to
        // 1, while c loses one place and gains one, and stays at 2.
        collection->deleteSections({ 1 });
        collection->insertSections({ 0 });
    });
    Transaction::flush();
    advance(1);
    EXPECT_EQ(collection->cellForItemAtIndexPath(IndexPath::forItem(0, 2)), c0);
    EXPECT_EQ(collection->supplementaryViewForElementKind(
                  kCollectionElementKindSectionHeader, IndexPath::forItem(0, 2)),
        headerC);
    EXPECT_EQ(c0->frame(), frameOf(0, 2));
    EXPECT_EQ(visibleTitles(), QStringList({ "n0", "a0", "a1", "c0", "c1" }));
}

TEST_F(CollectionViewTest, MultipleSelectionTogglesAndSelectionInCodeTellsNothing)
{
    items->sections = { titles("i", 10) };
    make();
    collection->setAllowsMultipleSelection(true);
    tap(centerOf(frameOf(1)));
    tap(centerOf(frameOf(2)));
    EXPECT_EQ(collection->indexPathsForSelectedItems().size(), 2u);
    items->log.clear();
    tap(centerOf(frameOf(1)));
    // A tap on a selected item takes the selection away without asking shouldSelect, and i2 keeps
    // its own.
    EXPECT_EQ(items->log.filter("elect"), QStringList({ "didDeselect i1" }));
    EXPECT_FALSE(collection->cellForItemAtIndexPath(IndexPath::forItem(1, 0))->isSelected());
    items->log.clear();
    // With multiple selection allowed this adds to what is selected. The delegate hears of neither
    // call, as it is told of the user's taps and not of changes made in code.
    collection->selectItemAtIndexPath(IndexPath::forItem(5, 0), false, CollectionViewScrollPositionNone);
    collection->deselectItemAtIndexPath(IndexPath::forItem(2, 0), true);
    EXPECT_TRUE(items->log.filter("elect").isEmpty());
    EXPECT_EQ(collection->indexPathsForSelectedItems(), std::vector<IndexPath>({ IndexPath::forItem(5, 0) }));
    // Selection follows the items through updates.
    items->sections[0].removeAt(0);
    // A deletion outside a batch also counts as an update: the data is changed first, and the
    // selected item 5 becomes item 4.
    collection->deleteItemsAtIndexPaths({ IndexPath::forItem(0, 0) });
    EXPECT_EQ(collection->indexPathsForSelectedItems(), std::vector<IndexPath>({ IndexPath::forItem(4, 0) }));
    EXPECT_TRUE(collection->cellForItemAtIndexPath(IndexPath::forItem(4, 0))->isSelected());
}

TEST_F(CollectionViewTest, AnItemCarriedIntoAnotherSectionLeavesOneLessBehind)
{
    items->sections = { titles("a", 3), titles("b", 2) };
    make();
    ASSERT_TRUE(collection->beginInteractiveMovementForItemAtIndexPath(IndexPath::forItem(0, 0)));
    collection->updateInteractiveMovementTargetPosition(centerOf(frameOf(1, 1)));
    EXPECT_EQ(collection->interactiveMovementPath(), IndexPath::forItem(1, 1));
    // During the movement the view counts the item where it is held, 2 and 3, while the data
    // source still has 3 and 2. The two agree again when the movement ends.
    EXPECT_EQ(collection->numberOfItemsInSection(0), 2);
    EXPECT_EQ(collection->numberOfItemsInSection(1), 3);
    collection->endInteractiveMovement();
    EXPECT_EQ(items->log.filter("move"), QStringList({ "move a0 to {1, 1}" }));
    // a0 is taken from the first list and inserted at 1 in the second, between b0 and b1.
    EXPECT_EQ(items->sections, std::vector<QStringList>({ { "a1", "a2" }, { "b0", "a0", "b1" } }));
    Transaction::flush();
    advance(1);
    EXPECT_EQ(visibleTitles(), QStringList({ "a1", "a2", "b0", "a0", "b1" }));
}

TEST_F(CollectionViewTest, ADelegateThatReloadsFromItsCallbacksGetsAConsistentCollection)
{
    items->sections = { titles("i", 100) };
    make();
    items->shrinkOnLeave = true;
    // At 130 the first two lines, ending at 50 and 110, are out of sight. The first cell reported
    // as gone makes the delegate swap in two items and reload while the layout pass is still
    // running.
    collection->setContentOffset(Point(0, 130));
    collection->layoutIfNeeded();
    collection->setContentOffset(Point(0, 0));
    collection->layoutIfNeeded();
    EXPECT_EQ(visibleTitles(), QStringList({ "s0", "s1" }));
    // visibleCells lists what the view knows of. Counting the subviews as well finds cells that
    // the interrupted pass might have left in the tree.
    int cellsInTree = 0;
    for (const auto& v : collection->subviews())
        cellsInTree += dynamic_cast<CollectionViewCell*>(v.get()) != nullptr;
    EXPECT_EQ(cellsInTree, 2);
}

TEST_F(CollectionViewTest, ANewLayoutMovesEveryCellToItsPlaceThere)
{
    items->sections = { titles("i", 6) };
    make();
    auto i5 = collection->cellForItemAtIndexPath(IndexPath::forItem(5, 0));
    auto wide = std::make_shared<CollectionViewFlowLayout>();
    wide->setItemSize(Size(300, 40));
    collection->setCollectionViewLayout(wide, true);
    EXPECT_EQ(collection->collectionViewLayout(), wide);
    // The old layout has to let go of the view when another takes its place.
    EXPECT_EQ(flow->collectionView(), nullptr);
    // i5 is now on the sixth line, 50 points apart.
    EXPECT_EQ(i5->frame(), Rect(0, 250, 300, 40));
    Transaction::flush();
    advance(CollectionView::kUpdateAnimationDuration / 2);
    // The cell ends with its centre at 250 + 20 = 270 and starts from the second line, at 85, so
    // halfway through it has to be above its goal.
    EXPECT_LT(i5->layer()->presentationLayer()->position().y, 270);
    advance(1);
    // Six lines of 40 with five gaps of 10 make 290.
    EXPECT_EQ(collection->contentSize(), Size(320, 290));
}

} // namespace
