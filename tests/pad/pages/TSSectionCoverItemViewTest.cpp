/*
 * Tests the item view that hosts a section cover on a page. Setting a cover drops the old cover
 * view, and the next layout builds a new one that fills the item view and keeps its content below
 * the page's header. The item view also answers the cover view's questions about privacy and
 * sharing, passes on activity of the cover's section as a need for layout, and sends taps up the
 * view chain. The fixture puts it inside a recording page view and gives it a delegate that
 * reports a header.
 */
#include "pad/pages/TSSectionCoverItemView.h"

#include "foundation/TSPreferences.h"
#include "model/TSFeed.h"
#include "model/TSSection.h"
#include "model/TSSectionCover.h"
#include "pad/items/TSItemViewDelegate.h"
#include "platform/base/NotificationCenter.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Application.h"
#include "user/TSSocialController.h"
#include "user/TSUser.h"

#include "support/ui/FrameClockTest.h"

#include <gtest/gtest.h>

namespace {

// Reports a header 60 points high, which is the height that the item view's content has to clear.
class HeaderOwner : public TSItemViewDelegate {
public:
    platform::Rect itemViewHeaderFrame(TSItemView&) override { return platform::Rect(0, 0, 768, 60); }
};

// Stands for the grid page above the item view: records what reaches it up the chain.
class PageStandIn : public platform::View {
public:
    PageStandIn()
    {
        handle(kTSItemViewDidTapSectionCoverItemView, [this](TSItemView*) { ++coverTaps; });
    }
    int coverTaps = 0;
};

class TSSectionCoverItemViewTest : public testsupport::FrameClockTest {
protected:
    void SetUp() override
    {
        FrameClockTest::SetUp();
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        // The item view needs the page as its superview, since taps travel up from there, and its
        // frame and delegate have to be set before the content is laid out.
        page->addSubview(itemView);
        itemView->setFrame(platform::Rect(0, 0, 768, 1024));
        itemView->setDelegate(owner);
    }
    void TearDown() override
    {
        platform::Transaction::flush();
        advance(1);
        // The item view leaves the page after pending changes have run, while the clock of the
        // base fixture still exists.
        itemView->removeFromSuperview();
        TSUser::forgetCurrentUserForTesting();
        platform::Application::resetForTesting();
        FrameClockTest::TearDown();
    }
    std::shared_ptr<TSSectionCover> cover(const QString& identifier)
    {
        auto cover = std::make_shared<TSSectionCover>();
        cover->setSection(TSSection::sectionWithIdentifier(identifier, QStringLiteral("Cover")));
        return cover;
    }

    std::shared_ptr<HeaderOwner> owner = std::make_shared<HeaderOwner>();
    std::shared_ptr<PageStandIn> page = std::make_shared<PageStandIn>();
    std::shared_ptr<TSSectionCoverItemView> itemView = std::make_shared<TSSectionCoverItemView>();
};

} // namespace

TEST_F(TSSectionCoverItemViewTest, HostsTheCoverBelowTheHeaderAndRebuildsItForANewCover)
{
    itemView->setSectionCover(cover(QStringLiteral("sid/a")));
    itemView->layoutContentViews();
    const auto first = itemView->sectionCoverView();
    ASSERT_TRUE(first);
    // The cover view takes the whole bounds, including the part behind the header. Only its
    // content starts lower, level with the item view's own content at 60 or more.
    EXPECT_EQ(first->frame(), itemView->bounds());
    EXPECT_EQ(first->contentFrame().minY(), itemView->contentFrame().minY());
    EXPECT_GE(itemView->contentFrame().minY(), 60);

    itemView->setSectionCover(cover(QStringLiteral("sid/b")));
    // The old cover view goes as soon as the new cover is set, before any layout. Holding on to it
    // in a local also means that the new view cannot reuse its address, so the comparison below is
    // reliable.
    EXPECT_FALSE(itemView->sectionCoverView());
    EXPECT_EQ(first->superview(), nullptr);
    itemView->layoutContentViews();
    EXPECT_NE(itemView->sectionCoverView(), first);
}

TEST_F(TSSectionCoverItemViewTest, PrivacyAndSharingFollowThePagesSection)
{
    itemView->setSectionCover(cover(QStringLiteral("sid/cover")));
    itemView->layoutContentViews();
    auto& coverView = *itemView->sectionCoverView();
    // There is no feed yet, and the section counts as not private.
    EXPECT_FALSE(itemView->isPrivateSection(coverView));
    auto feedSection = TSSection::sectionWithIdentifier(QStringLiteral("sid/page"), QStringLiteral("Page"));
    feedSection->setMagazineVisibility(QStringLiteral("private"));
    feedSection->setCanShare(true);
    auto feed = std::make_shared<TSFeed>(QStringLiteral("sid/page"));
    feed->setSection(feedSection);
    // The answers now come from the feed's section, "sid/page", and not from the cover's own
    // "sid/cover". They change for the same cover view without another layout.
    itemView->setFeed(feed);
    EXPECT_TRUE(itemView->isPrivateSection(coverView));
    EXPECT_TRUE(itemView->canShareSection(coverView));
}

TEST_F(TSSectionCoverItemViewTest, ActivityOfItsOwnSectionRelaysOutAndTapsShowTheHint)
{
    const auto c = cover(QStringLiteral("sid/active"));
    itemView->setSectionCover(c);
    // Observation is started by hand here and has to be ended with the same item, as is done after
    // the posts.
    itemView->beginObservingNotificationsForItem(c);
    itemView->layoutContentViews();
    auto coverView = itemView->sectionCoverView();
    // The layout gives the cover view a last layout size that is not empty. An empty size later
    // shows that the layout was thrown away and has to run again, which is the signal this test
    // watches.
    coverView->layoutIfNeeded();
    ASSERT_NE(coverView->lastLayoutSize(), platform::Size());

    auto& center = platform::NotificationCenter::defaultCenter();
    // Activity in another section leaves the layout alone; the post for the cover's own section
    // resets the size.
    center.post(kTSSectionActivityDidChangeNotification,
        TSSection::sectionWithIdentifier(QStringLiteral("sid/other"), QStringLiteral("Other")));
    EXPECT_NE(coverView->lastLayoutSize(), platform::Size());
    center.post(kTSSectionActivityDidChangeNotification, c->section());
    EXPECT_EQ(coverView->lastLayoutSize(), platform::Size());
    itemView->stopObservingNotificationsForItem(c);

    // The item view reports the tap as handled, and the page above it receives the action once.
    EXPECT_TRUE(itemView->handleTapOnSubview(coverView.get(), { 10, 500 }));
    EXPECT_EQ(page->coverTaps, 1);
}
