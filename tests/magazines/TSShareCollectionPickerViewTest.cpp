#include "magazines/MagazineScreenTestSupport.h"

#include "magazines/TSMagazineThumbnailButton.h"
#include "magazines/TSShareCollectionPickerView.h"

#include "ui/TSPageControl.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "support/ui/RenderForLooking.h"

using namespace magazinescreens;

namespace {

class GridRecordingDelegate : public TSShareCollectionPickerViewDelegate {
public:
    void collectionPickerViewSelectedMagazinesChanged(TSShareCollectionPickerView& grid) override
    {
        calls << "picked " + grid.magazine()->identifier();
    }
    void collectionPickerViewTappedCreateMagazineButton(TSShareCollectionPickerView&) override
    {
        calls << QStringLiteral("create");
    }
    QStringList calls;
};

class MagazinePickerGridTest : public MagazineScreenTest {
protected:
    std::shared_ptr<TSShareCollectionPickerView> grid(float width = 400)
    {
        auto view = std::make_shared<TSShareCollectionPickerView>();
        view->setCollectionsPerRow(3);
        view->setDelegate(delegate);
        showView(view, platform::Size(width, view->desiredHeight()));
        return view;
    }
    std::shared_ptr<TSShareCollectionButton> tileOf(
        TSShareCollectionPickerView& view, const QString& identifier)
    {
        return view.buttonsForMagazines().at(identifier);
    }
    std::shared_ptr<GridRecordingDelegate> delegate = std::make_shared<GridRecordingDelegate>();
};

} // namespace

// Three a row and two rows a page: six tiles fit one page; a seventh makes a second and the dots.
TEST_F(MagazinePickerGridTest, TheDesiredHeightCountsTheRowsAndTheDots)
{
    const struct {
        int magazines;
        platform::UserInterfaceIdiom idiom;
        float height;
    } rows[] = {
        { 0, platform::UserInterfaceIdiom::Pad, 160 },
        { 0, platform::UserInterfaceIdiom::Phone, 120 },
        { 5, platform::UserInterfaceIdiom::Pad, 310 },
        { 6, platform::UserInterfaceIdiom::Pad, 327 },
        { 6, platform::UserInterfaceIdiom::Phone, 247 },
    };
    for (const auto& row : rows) {
        TSUser::forgetCurrentUserForTesting();
        useDevice(row.idiom);
        for (int i = 0; i < row.magazines; ++i)
            addMagazine(QString::number(i));
        EXPECT_EQ(TSShareCollectionPickerView::desiredHeightForMagazinesPerRow(3, 2), row.height)
            << row.magazines
            << (row.idiom == platform::UserInterfaceIdiom::Phone ? " on a phone" : " on a tablet");
    }
}

// A magazine both the person's own and contributed to is one tile; one without identifier none.
TEST_F(MagazinePickerGridTest, EachMagazineIsListedOnceAndNoneWithoutAnIdentifier)
{
    const auto own = addMagazine(QStringLiteral("a"));
    addMagazine(QStringLiteral("b"), QStringLiteral("public"), true);
    auto list = TSUser::currentUser()->contributorMagazines();
    list.push_back(own);
    list.push_back(std::make_shared<TSSection>());
    TSUser::currentUser()->setContributorMagazines(list);
    const auto all = TSShareCollectionPickerView::allMagazines();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->identifier(), QStringLiteral("a"));
    EXPECT_EQ(all[1]->identifier(), QStringLiteral("b"));
    auto view = grid();
    EXPECT_EQ(view->scrollView()->subviews().size(), 3u);
}

TEST_F(MagazinePickerGridTest, TilesFillAPageRowByRowAndAPickMovesTheCheckMark)
{
    for (int i = 0; i < 7; ++i)
        addMagazine(QString::number(i));
    auto view = grid();
    EXPECT_EQ(view->numberOfPages(), 2);
    ASSERT_TRUE(view->pageControl());
    EXPECT_FALSE(view->pageControl()->isHidden());
    EXPECT_EQ(tileOf(*view, QStringLiteral("0"))->frame(), platform::Rect(10, 10, 120, 140));
    EXPECT_EQ(tileOf(*view, QStringLiteral("4"))->frame(), platform::Rect(140, 160, 120, 140));
    // The seventh magazine opens the second page; the create tile follows it.
    EXPECT_EQ(tileOf(*view, QStringLiteral("6"))->frame().origin, platform::Point(410, 10));
    EXPECT_EQ(view->placeholderButton()->frame().origin, platform::Point(540, 10));

    tileOf(*view, QStringLiteral("1"))->tapped();
    tileOf(*view, QStringLiteral("6"))->tapped();
    EXPECT_FALSE(tileOf(*view, QStringLiteral("1"))->isSelected());
    EXPECT_TRUE(tileOf(*view, QStringLiteral("6"))->isSelected());
    // A second tap keeps the pick and reports it again.
    tileOf(*view, QStringLiteral("6"))->tapped();
    EXPECT_TRUE(tileOf(*view, QStringLiteral("6"))->isSelected());
    view->placeholderButton()->tapped();
    EXPECT_EQ(delegate->calls,
        (QStringList { QStringLiteral("picked 1"), QStringLiteral("picked 6"), QStringLiteral("picked 6"),
            QStringLiteral("create") }));
    advance(0.3);
    const auto& mark = tileOf(*view, QStringLiteral("6"))->checkmarkImageView();
    EXPECT_EQ(mark->alpha(), 1);
}

// Without a pick the grid opens on the page of the magazine last flipped into; tiles far from the
// page shown drop their covers and take them back on return.
TEST_F(MagazinePickerGridTest, ItOpensOnTheLastUsedPageAndKeepsCoversNearIt)
{
    for (int i = 0; i < 24; ++i)
        addMagazine(QString::number(i));
    TSUser::currentUser()->setLastUsedMagazine(TSUser::currentUser()->magazines()[20]);
    auto view = grid();
    view->scrollToSelectedCollectionAnimated(false);
    view->layoutIfNeeded();
    EXPECT_EQ(view->currentPage(), 3);
    EXPECT_FALSE(view->magazine());
    EXPECT_TRUE(tileOf(*view, QStringLiteral("6"))->magazine()); // page 1: two pages back
    EXPECT_FALSE(tileOf(*view, QStringLiteral("0"))->magazine()); // page 0: three back

    view->scrollView()->setContentOffset(platform::Point(0, 0));
    EXPECT_EQ(view->currentPage(), 0);
    EXPECT_TRUE(tileOf(*view, QStringLiteral("0"))->magazine());
    EXPECT_FALSE(tileOf(*view, QStringLiteral("20"))->magazine());
    testsupport::renderForLooking(*view, QStringLiteral("magazines-picker-grid-tablet"));
}

TEST_F(MagazinePickerGridTest, TheScreenReaderPagesOneAtATimeAndNotPastTheEnds)
{
    for (int i = 0; i < 8; ++i)
        addMagazine(QString::number(i));
    platform::ScreenReader::shared().setRunning(true);
    auto view = grid();
    EXPECT_TRUE(tileOf(*view, QStringLiteral("7"))->isHidden());
    EXPECT_FALSE(view->accessibilityScroll(1));
    EXPECT_TRUE(view->accessibilityScroll(2));
    advance(0.5);
    EXPECT_EQ(view->currentPage(), 1);
    EXPECT_FALSE(view->accessibilityScroll(2));
    EXPECT_FALSE(tileOf(*view, QStringLiteral("7"))->isHidden());
    EXPECT_TRUE(tileOf(*view, QStringLiteral("0"))->isHidden());
}

TEST_F(MagazinePickerGridTest, OnAPhoneTheTilesAreSmaller)
{
    useDevice(platform::UserInterfaceIdiom::Phone, QSizeF(320, 568));
    for (int i = 0; i < 4; ++i)
        addMagazine(QString::number(i), i == 1 ? QStringLiteral("private") : QStringLiteral("public"));
    auto view = grid(292);
    EXPECT_EQ(tileOf(*view, QStringLiteral("0"))->frame(), platform::Rect(10, 10, 84, 100));
    tileOf(*view, QStringLiteral("2"))->tapped();
    advance(0.3);
    testsupport::renderForLooking(*view, QStringLiteral("magazines-picker-grid-phone"));
}
