/*
 * Builds album page views from albums without items and checks how the header follows the album:
 * the title's type size depends on the title's length, and the photo album button on the total
 * count. The album reaches the header through the page given to the grid, so the checks run after
 * setPage.
 */
#include "pad/pages/TSAlbumPageView.h"

#include "foundation/TSPreferences.h"
#include "layout/TSAlbumPage.h"
#include "model/TSAlbum.h"
#include "platform/graphics/Font.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Application.h"
#include "user/TSUser.h"

#include "support/ui/FrameClockTest.h"

#include <gtest/gtest.h>

namespace {

class TSAlbumPageViewTest : public testsupport::FrameClockTest {
protected:
    void SetUp() override
    {
        FrameClockTest::SetUp();
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
    }
    void TearDown() override
    {
        // Pending layer changes are committed first and the clock then runs for a second, so that
        // what they started can end before the shared user and application state is reset.
        platform::Transaction::flush();
        advance(1);
        TSUser::forgetCurrentUserForTesting();
        platform::Application::resetForTesting();
        FrameClockTest::TearDown();
    }
};

} // namespace

TEST_F(TSAlbumPageViewTest, TitleSizeFollowsItsLengthAndTheAlbumButtonItsCount)
{
    // 49 characters keep 36 points and 50 drop to 30, so the limit lies between them. A total
    // count of 9 brings the album button; a count of 0 does not.
    struct Row {
        int titleLength;
        std::uint32_t totalCount;
        float pointSize;
        bool albumButton;
    } rows[] = { { 49, 0, 36, false }, { 50, 0, 30, false }, { 12, 9, 36, true } };
    for (const auto& row : rows) {
        // The title lengths differ from row to row, so the length printed with a failure
        // identifies the row.
        SCOPED_TRACE(row.titleLength);
        auto album = std::make_shared<TSAlbum>();
        album->setTitle(QString(row.titleLength, QLatin1Char('a')));
        album->setTotalCount(row.totalCount);
        auto grid = TSGridView::create<TSAlbumPageView>(platform::Rect(0, 0, 768, 1024));
        grid->setPage(TSAlbumPage::pageWithItems({}, nullptr, album));
        const auto& title = grid->titleView();
        EXPECT_EQ(title->title(), album->title());
        EXPECT_EQ(title->titleFont()->pointSize(), row.pointSize);
        EXPECT_EQ(title->showsPhotoAlbumButton(), row.albumButton);
        // An album has no franchise: no subtitle, numbers or more button.
        EXPECT_TRUE(grid->headerViewSubtitle().isEmpty());
        EXPECT_FALSE(grid->shouldShowMoreButton());
    }
}
