/*
 * Checks when the last page of a franchise offers a button to the full section in place of the
 * scrubber, and what that button does. A helper builds a franchise with one section link, and
 * another shows it in a new grid with a recording delegate. The tests then read the header and
 * footer state, or tap the button and look at which section reached the delegate.
 */
#include "pad/pages/TSFranchisePageView.h"

#include "foundation/TSPreferences.h"
#include "layout/TSFranchisePage.h"
#include "model/TSFranchise.h"
#include "model/TSSectionLink.h"
#include "pad/items/GridViewDelegateDefaults.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Application.h"
#include "toc/TSFranchiseMoreButton.h"
#include "user/TSUser.h"

#include "support/ui/FrameClockTest.h"

#include <gtest/gtest.h>

namespace {

// Keeps the sections it is asked to show, in order. Other delegate calls fall through to the
// defaults in the base class.
class RecordingGridDelegate : public GridViewDelegateDefaults {
public:
    void gridViewDidSelectSection(
        TSGridView&, const std::shared_ptr<TSSection>& section, TSItemView*) override
    {
        selected.push_back(section);
    }
    std::vector<std::shared_ptr<TSSection>> selected;
};

class TSFranchisePageViewTest : public testsupport::FrameClockTest {
protected:
    void SetUp() override
    {
        FrameClockTest::SetUp();
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
    }
    void TearDown() override
    {
        platform::Transaction::flush();
        advance(1);
        // The grid is released after its pending changes have run and before the shared user and
        // application state is reset.
        grid.reset();
        TSUser::forgetCurrentUserForTesting();
        platform::Application::resetForTesting();
        FrameClockTest::TearDown();
    }

    // Makes a franchise with a fixed title and one link to a full section. The topTen hint decides
    // whether items are numbered. The section name goes into the button's title, and an empty name
    // stands for a section that cannot be offered.
    std::shared_ptr<TSFranchise> franchise(bool topTen, const QString& sectionName)
    {
        auto f = std::make_shared<TSFranchise>();
        f->setTitle(QStringLiteral("Ten walks for winter"));
        f->setRenderHints(platform::Value::Dictionary { { QStringLiteral("topTen"), topTen } }.build());
        auto link = std::make_shared<TSSectionLink>();
        link->setType(kTSSectionLinkTypeFullItem);
        link->setIdentifier(QStringLiteral("sid/walks"));
        link->setDisplayName(sectionName);
        f->setSectionLinks({ link });
        return f;
    }

    // Replaces any earlier grid, so a test may call it repeatedly. The delegate and the last-page
    // flag are set before setPage, so both are known when the grid takes the page; the layout then
    // puts the footer in place.
    void show(const std::shared_ptr<TSFranchise>& f, bool last)
    {
        grid = TSGridView::create<TSFranchisePageView>(platform::Rect(0, 0, 768, 1024));
        grid->setDelegate(delegate);
        auto page = TSFranchisePage::pageWithItems({}, nullptr, f);
        page->setLastPageOfFranchise(last);
        grid->setPage(page);
        grid->layoutIfNeeded();
    }

    // The fixture owns the delegate, so it stays alive for as long as the grids that report to it.
    std::shared_ptr<RecordingGridDelegate> delegate = std::make_shared<RecordingGridDelegate>();
    std::shared_ptr<TSFranchisePageView> grid;
};

} // namespace

TEST_F(TSFranchisePageViewTest, LastPageOffersTheFullSectionInPlaceOfTheScrubber)
{
    const auto f = franchise(true, QStringLiteral("Winter Walks"));
    show(f, true);
    // The franchise's title appears as the subtitle of the header, and the item numbers come from
    // the topTen hint.
    EXPECT_EQ(grid->headerViewSubtitle(), QStringLiteral("Ten walks for winter"));
    EXPECT_TRUE(grid->shouldShowItemNumbers());
    EXPECT_TRUE(grid->shouldShowMoreButton());
    EXPECT_FALSE(grid->shouldShowScrubberView());
    const auto& button = grid->franchiseMoreButton();
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->isHidden());
    // The title is built from the link's display name, "Winter Walks", and not from the
    // franchise's own title.
    EXPECT_EQ(button->title(), QStringLiteral("More from Winter Walks"));
    EXPECT_EQ(button->superview(), grid->footerView().get());

    button->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    ASSERT_EQ(delegate->selected.size(), 1u);
    // The tap hands the delegate a section that carries the link's identifier.
    EXPECT_EQ(delegate->selected[0]->identifier(), QStringLiteral("sid/walks"));
}

TEST_F(TSFranchisePageViewTest, NoMoreButtonBeforeTheLastPageOrWithoutANamedSection)
{
    // Each row misses one condition for the button: the first has a named section but is not the
    // last page, and the second is the last page but its section has an empty name. Neither has
    // the topTen hint, so no numbers are shown.
    struct Row {
        bool topTen;
        const char* sectionName;
        bool last;
    } rows[] = { { false, "Winter Walks", false }, { false, "", true } };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.sectionName);
        show(franchise(row.topTen, QString::fromLatin1(row.sectionName)), row.last);
        EXPECT_FALSE(grid->shouldShowItemNumbers());
        EXPECT_FALSE(grid->shouldShowMoreButton());
        EXPECT_TRUE(grid->shouldShowScrubberView() || !grid->page());
        // The button may be missing or just hidden; either way it is not offered.
        EXPECT_FALSE(grid->franchiseMoreButton() && !grid->franchiseMoreButton()->isHidden());
    }

    // Over a picture that bleeds to the bottom the button takes the bright link colours.
    const auto button = std::make_shared<TSFranchiseMoreButton>();
    const auto opaque = button->titleColorForState(platform::ControlStateNormal);
    button->setTranslucent(true);
    EXPECT_NE(button->titleColorForState(platform::ControlStateNormal), opaque);
}
