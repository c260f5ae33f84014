/*
 * Drives a section preview page, which sets a table of franchise stories beside a quilt of their
 * pictures. The fixture joins one portrait-sized view to a feed and a recording delegate. A test
 * hands it items through show() and then reads the table sections, the quilt, the layout or the
 * calls the delegate kept. What the feed says about loading decides whether a loading row follows
 * the stories.
 */
#include "pad/pages/TSSectionPreviewPageView.h"

#include "foundation/TSPreferences.h"
#include "layout/TSSectionPreviewPage.h"
#include "layout/text/TSLabel.h"
#include "model/TSFeed.h"
#include "model/TSFranchise.h"
#include "model/TSPicture.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "pad/items/GridViewDelegateDefaults.h"
#include "pad/pages/TSSectionPreviewTableViewCell.h"
#include "platform/graphics/Image.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "user/TSUser.h"

#include "support/ui/FrameClockTest.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

namespace {

// Keeps navigation requests in the order they came, repeats included, so a test can compare the
// whole sequence at once.
class SectionPreviewPageViewRecordingGridDelegate : public GridViewDelegateDefaults {
public:
    void gridViewDidRequestNavigationToItem(TSGridView&, const std::shared_ptr<TSItem>& item) override
    {
        navigated.push_back(item);
    }
    void gridViewDidRequestLoadMore(TSGridView&) override { ++loadMore; }
    std::vector<std::shared_ptr<TSItem>> navigated;
    int loadMore = 0;
};

// A negative image number leaves the story without a picture. Otherwise the number becomes part of
// the picture's address, so story("b1", 4) gets preview-4.jpg and differs from its neighbours.
std::shared_ptr<TSPicture> story(const QString& title, int image = -1)
{
    auto item = std::make_shared<TSPicture>();
    item->setTitle(title);
    if (image >= 0) {
        auto picture = std::make_shared<TSRemoteImage>();
        picture->setLargeURLString(QStringLiteral("http://img.test/preview-%1.jpg").arg(image));
        picture->setWidth(400);
        picture->setHeight(300);
        item->setImage(picture);
    }
    return item;
}

std::shared_ptr<TSFranchise> franchise(const QString& title, std::vector<std::shared_ptr<TSItem>> items)
{
    auto f = std::make_shared<TSFranchise>();
    f->setTitle(title);
    f->setItems(std::move(items));
    return f;
}

class TSSectionPreviewPageViewTest : public testsupport::FrameClockTest {
protected:
    void SetUp() override
    {
        FrameClockTest::SetUp();
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        feed->setSection(
            TSSection::sectionWithIdentifier(QStringLiteral("sid/preview"), QStringLiteral("Weekend")));
        // Keeps the loading row out of the table, so row counts show stories and More rows alone.
        // The loading test turns this off before it shows its page.
        feed->setNeverLoadMore(true);
        view = TSGridView::create<TSSectionPreviewPageView>(platform::Rect(0, 0, 768, 1024));
        view->setDelegate(delegate);
        view->setFeed(feed);
    }
    void TearDown() override
    {
        // Pending layer changes are flushed and the clock moved on a second while the view still
        // exists. Only then are the view and the application state dropped.
        platform::Transaction::flush();
        advance(1);
        view.reset();
        TSUser::forgetCurrentUserForTesting();
        platform::Application::resetForTesting();
        FrameClockTest::TearDown();
    }
    // Gives the same view a new page, so one test can call it several times and see the previous
    // sections replaced.
    void show(TSItemList items)
    {
        auto page = std::make_shared<TSSectionPreviewPage>();
        page->setPreviewItems(std::move(items));
        view->setPage(page);
    }
    // The section list must exist and hold this index, since neither is checked here. Tests assert
    // the number of sections first.
    std::vector<QString> rowTitles(std::size_t section) const
    {
        std::vector<QString> titles;
        for (const auto& row : (*view->tableViewSections())[section].rows)
            titles.push_back(row.title);
        return titles;
    }

    std::shared_ptr<SectionPreviewPageViewRecordingGridDelegate> delegate
        = std::make_shared<SectionPreviewPageViewRecordingGridDelegate>();
    std::shared_ptr<TSFeed> feed = std::make_shared<TSFeed>(QStringLiteral("sid/preview"));
    std::shared_ptr<TSSectionPreviewPageView> view;
};

} // namespace

TEST_F(TSSectionPreviewPageViewTest, FranchisesListThreeStoriesThenAMoreRowUnlessTheyHoldFour)
{
    const auto four
        = franchise(QStringLiteral("Four"), { story("a1"), story("a2"), story("a3"), story("a4") });
    const auto five = franchise(
        QStringLiteral("Five"), { story("b1"), story("b2"), story("b3"), story("b4"), story("b5") });
    // The story without a title gets no row. Four items therefore leave three rows, and no More
    // row stands in for the missing one.
    const auto hiddenOne
        = franchise(QStringLiteral("Hidden"), { story("c1"), story(""), story("c3"), story("c4") });
    const auto loose = story("loose");
    // The loose story is passed second, yet its section comes last. Five and Hidden move up to
    // sections 1 and 2.
    show({ four, loose, five, hiddenOne });

    const auto& sections = *view->tableViewSections();
    ASSERT_EQ(sections.size(), 4u);
    EXPECT_EQ(rowTitles(0), (std::vector<QString> { "a1", "a2", "a3", "a4" }));
    ASSERT_EQ(sections[1].rows.size(), 4u);
    EXPECT_TRUE(sections[1].rows[3].isTruncationItem);
    // The More row leads to b4, the first story the table left out, while b1 to b3 have rows of
    // their own.
    EXPECT_EQ(sections[1].rows[3].linkedItem, five->items()[3]);
    EXPECT_EQ(rowTitles(2), (std::vector<QString> { "c1", "c3", "c4" }));
    EXPECT_EQ(sections[1].title, QStringLiteral("Five"));
    EXPECT_EQ(sections[1].linkedItem, five->items()[0]);
    // Stories outside franchises close the table under their own heading.
    EXPECT_EQ(rowTitles(3), (std::vector<QString> { "loose" }));
    EXPECT_EQ(sections[3].title, QStringLiteral("More"));

    // With no franchise on the page, the loose stories are headed INSIDE instead of More.
    show({ story("only"), story("") });
    ASSERT_EQ(view->tableViewSections()->size(), 1u);
    EXPECT_EQ((*view->tableViewSections())[0].title, QStringLiteral("INSIDE"));
    // An empty page gives a null section list, not an empty one, so code reading it must test the
    // pointer first.
    show({});
    EXPECT_FALSE(view->tableViewSections());
}

TEST_F(TSSectionPreviewPageViewTest, QuiltTakesFranchisePicturesRoundRobinAndFollowsOrientation)
{
    const auto a = franchise(QStringLiteral("A"), { story("a1", 1), story("a2", 2), story("a3", 3) });
    const auto b = franchise(QStringLiteral("B"), { story("b1", 4), story("b2") });
    // The franchises take turns: a1 and b1, then a2, then a3, because b2 has no picture to give.
    // The loose story has one but is not among the four.
    show({ a, b, story("loose", 5) });
    // The choice is read before any layout, so it depends on the page's items and not on the
    // view's size.
    const auto& quilt = view->quiltItems();
    ASSERT_EQ(quilt.size(), 4u);
    EXPECT_EQ(quilt[0], a->items()[0]);
    EXPECT_EQ(quilt[1], b->items()[0]);
    EXPECT_EQ(quilt[2], a->items()[1]);
    EXPECT_EQ(quilt[3], a->items()[2]);

    view->layoutIfNeeded();
    EXPECT_EQ(view->quiltView()->gridRows(), 4u);
    EXPECT_EQ(view->quiltView()->gridColumns(), 3u);
    EXPECT_EQ(view->quiltView()->quiltItems().size(), 4u);
    const auto portraitTable = view->tableView()->platform::View::frame();
    // The table takes a third of the width, rounded down: 710 points would give 234. One point of
    // difference is allowed for rounding.
    EXPECT_NEAR(portraitTable.width(), std::floor(0.33f * view->allItemsFrame().width()), 1);

    // Turning the same view to landscape must swap the quilt from four rows of three to three rows
    // of four, with no new page set.
    view->setFrame(platform::Rect(0, 0, 1024, 768));
    view->layoutIfNeeded();
    EXPECT_EQ(view->quiltView()->gridRows(), 3u);
    EXPECT_EQ(view->quiltView()->gridColumns(), 4u);
    EXPECT_EQ(view->sectionTitleLabel()->frame().minY(), view->allItemsFrame().minY() + 5);

    // A picture is written only when this variable names a folder. The test's result does not
    // depend on it.
    const QString dir = qEnvironmentVariable("TESSARY_UI_RENDER_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        if (const auto image = view->snapshotImage(1, true))
            image->uprightBitmap().save(dir + QStringLiteral("/section-preview-landscape.png"));
    }
}

TEST_F(TSSectionPreviewPageViewTest, LoadingRowAsksForMoreAndTapsNavigate)
{
    // Must come before show(), so that the first layout already finds a loading row to display.
    feed->setNeverLoadMore(false);
    const auto f = franchise(QStringLiteral("F"), { story("f1"), story("f2") });
    show({ f });
    view->layoutIfNeeded();
    auto& table = *view->tableView();
    // Two stories and the loading row make three, which puts the loading row at index 2.
    ASSERT_EQ(view->numberOfRowsInSection(table, 0), 3);
    const auto loading = platform::IndexPath::forRow(2, 0);
    EXPECT_TRUE(view->isLoadingCellIndexPath(loading));
    const auto cell = std::dynamic_pointer_cast<TSSectionPreviewTableViewCell>(
        view->cellForRowAtIndexPath(table, loading));
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->isLoadingCell());
    // The table showed the loading row when it first laid out, which asked for more once.
    EXPECT_EQ(delegate->loadMore, 1);
    feed->setLoading(true);
    // Called by hand in place of the table, so each request for more can be tied to the feed's
    // state at that moment.
    view->willDisplayCell(table, *cell, loading);
    EXPECT_EQ(delegate->loadMore, 1); // not while the feed is already loading
    feed->setLoading(false);
    view->willDisplayCell(table, *cell, loading);
    EXPECT_EQ(delegate->loadMore, 2);

    // A failed load removes the loading row at once. The count goes from 3 to 2 without a new page
    // or layout, so it is worked out from the feed when asked.
    feed->setFailedToLoad(true);
    EXPECT_EQ(view->numberOfRowsInSection(table, 0), 2);

    // A row, a section heading and a quilt picture all end in the same delegate call. Row 1 gives
    // f2, and the heading and the picture both give f1.
    view->didSelectRowAtIndexPath(table, platform::IndexPath::forRow(1, 0));
    view->sectionHeaderButtonTapped(0);
    view->didTapImageForItem(*view->quiltView(), f->items()[0]);
    EXPECT_EQ(delegate->navigated,
        (std::vector<std::shared_ptr<TSItem>> { f->items()[1], f->items()[0], f->items()[0] }));
}
