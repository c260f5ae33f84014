// What a collection view draws: cells where the flow layout puts them, a header across the width,
// a cell the layout hides left out, and a cell the layout lifts drawn above its neighbour.
#include "platform/graphics/Image.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Window.h"
#include "support/VirtualClockTest.h"
#include "support/ui/Pixels.h"

#include <gtest/gtest.h>

using namespace platform;
using testsupport::pixelNear;

namespace {

// Draws a collection view of six coloured tiles under a header into a bitmap and compares chosen
// pixels with the colours expected there. The data source gives each item its own hue, so a pixel
// tells which item was drawn. The layout takes the flow layout's attributes and alters two cells
// before the view gets them. The test computes its expected colours with the same formula as the
// data source, so the two have to change together.
const QString kTile = QStringLiteral("tile");
const QString kHeader = QStringLiteral("header");

class Tiles : public CollectionViewDataSource {
public:
    std::int32_t numberOfItemsInSection(CollectionView&, std::int32_t) override { return 6; }
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(
        CollectionView& cv, const IndexPath& p) override
    {
        auto cell = cv.dequeueReusableCellWithReuseIdentifier(kTile, p);
        cell->contentView()->setBackgroundColor(Color::hsb(float(p.item()) / 6, 0.8f, 0.9f));
        return cell;
    }
    std::shared_ptr<CollectionReusableView> viewForSupplementaryElementOfKind(
        CollectionView& cv, const QString& kind, const IndexPath& p) override
    {
        auto view = cv.dequeueReusableSupplementaryViewOfKind(kind, kHeader, p);
        view->setBackgroundColor(Color::white(0.2f));
        return view;
    }
};

// Hides item 1 and lifts item 4 (twice its size, in front).
class LiftingLayout : public CollectionViewFlowLayout {
public:
    std::vector<LayoutAttributesPtr> layoutAttributesForElementsInRect(const Rect& rect) const override
    {
        // The places come from the flow layout first; hiding or scaling a cell afterwards leaves
        // its neighbours where they were.
        auto all = CollectionViewFlowLayout::layoutAttributesForElementsInRect(rect);
        for (auto& a : all) {
            if (a->representedElementCategory() != CollectionElementCategory::Cell)
                continue;
            if (a->indexPath().item() == 1)
                a->setHidden(true);
            if (a->indexPath().item() == 4) {
                a->setTransform3D(Transform3D::makeScale(2, 2, 1));
                a->setZIndex(1);
            }
        }
        return all;
    }
};

class CollectionViewLookTest : public testsupport::VirtualClockTest {
protected:
    void TearDown() override
    {
        // Pending layer changes are flushed while the application still exists; the base fixture
        // goes last.
        Transaction::flush();
        Application::resetForTesting();
        VirtualClockTest::TearDown();
    }
};

TEST_F(CollectionViewLookTest, CellsAndHeadersAreDrawnWhereTheLayoutSaysHiddenOnesNotLiftedOnesInFront)
{
    auto window = Window::create(Rect(0, 0, 320, 300));
    window->makeKeyAndVisible();
    auto layout = std::make_shared<LiftingLayout>();
    layout->setItemSize(Size(100, 100));
    // Three items and two gaps fill the width exactly: 3 × 100 + 2 × 10 = 320. A wider gap would
    // move item 2 to the next line.
    layout->setMinimumInteritemSpacing(10);
    layout->setMinimumLineSpacing(10);
    layout->setHeaderReferenceSize(Size(0, 20));
    auto tiles = std::make_shared<Tiles>();
    auto cv = CollectionView::create(Rect(0, 0, 320, 300), layout);
    cv->setBackgroundColor(Color::white(1));
    cv->registerCellClass<CollectionViewCell>(kTile);
    cv->registerSupplementaryViewClass<CollectionReusableView>(kCollectionElementKindSectionHeader, kHeader);
    cv->setDataSource(tiles);
    window->addSubview(cv);
    const QImage image = cv->snapshotImage(1)->bitmap();

    const auto colour = [](int item) { return Color::hsb(float(item) / 6, 0.8f, 0.9f).toQColor().rgb(); };
    // White 0.2 gives 0.2 × 255 = 51 in each channel.
    EXPECT_TRUE(pixelNear(image.pixel(160, 10), qRgb(51, 51, 51), 2)); // the header
    EXPECT_TRUE(pixelNear(image.pixel(50, 70), colour(0), 2)); // item 0 at (0, 20)
    // Item 1 would cover (110, 20) to (210, 120). The point stays above y = 80, where the doubled
    // item 4 begins, so the background shows.
    EXPECT_TRUE(pixelNear(image.pixel(160, 70), qRgb(255, 255, 255), 2)); // item 1 hidden
    EXPECT_TRUE(pixelNear(image.pixel(270, 40), colour(2), 2)); // item 2 at (220, 20)
    // Item 4 at (110, 130) doubled about its centre covers (60…260, 80…280), over items 3 and 5.
    EXPECT_TRUE(pixelNear(image.pixel(160, 180), colour(4), 2));
    // x = 90 lies both in item 3 (0 to 100) and in the doubled item 4 (60 to 260), so this point
    // tells which is in front.
    EXPECT_TRUE(pixelNear(image.pixel(90, 200), colour(4), 2));
    EXPECT_TRUE(pixelNear(image.pixel(30, 200), colour(3), 2));
}

} // namespace
