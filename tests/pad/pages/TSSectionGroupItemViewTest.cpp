/*
 * Follows a section group from its model to the page: the item view hosts a pagebox with one
 * button per section and passes the pagebox's taps up the view chain. The feed tells it which
 * section the page belongs to, and that section's button is disabled. A recording page view above
 * the item view notes which sections are asked for and how often the sidebar is.
 */
#include "pad/pages/TSSectionGroupItemView.h"

#include "foundation/TSPreferences.h"
#include "model/TSFeed.h"
#include "model/TSSection.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupItem.h"
#include "pad/items/TSSectionItemView.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Application.h"
#include "toc/TSPageBoxMoreButton.h"
#include "user/TSUser.h"

#include "support/ui/FrameClockTest.h"

#include <gtest/gtest.h>

namespace {

// Stands for the grid page: records what the pagebox's taps become.
class SectionGroupItemViewPageStandIn : public platform::View {
public:
    SectionGroupItemViewPageStandIn()
    {
        // Handlers are found by walking up from the view that was tapped, so this page has to be
        // an ancestor of the item view. Sections are kept for checking their identifiers; for the
        // sidebar a count is enough.
        handle(kTSItemViewDidTapShowSection, [this](std::shared_ptr<TSSection> s) { shown.push_back(s); });
        handle(kTSItemViewDidTapShowSidebar, [this](TSItemView*) { ++sidebars; });
    }
    std::vector<std::shared_ptr<TSSection>> shown;
    int sidebars = 0;
};

class TSSectionGroupItemViewTest : public testsupport::FrameClockTest {
protected:
    void TearDown() override
    {
        // Pending changes and their follow-up run while the item view is still on the page. The
        // shared user and application state is reset after it has left.
        platform::Transaction::flush();
        advance(1);
        itemView->removeFromSuperview();
        TSUser::forgetCurrentUserForTesting();
        platform::Application::resetForTesting();
        FrameClockTest::TearDown();
    }
    std::shared_ptr<SectionGroupItemViewPageStandIn> page
        = std::make_shared<SectionGroupItemViewPageStandIn>();
    std::shared_ptr<TSSectionGroupItemView> itemView = std::make_shared<TSSectionGroupItemView>();
};

} // namespace

TEST_F(TSSectionGroupItemViewTest, HostsThePageboxAndPassesItsTapsToThePage)
{
    TSPreferences::sharedInstance()->registerStandardUserDefaults();
    auto group = std::make_shared<TSSectionGroup>();
    group->setDisplayName(QStringLiteral("More like this"));
    group->setRenderHints(platform::Value::Array {
        platform::Value::Dictionary { { QStringLiteral("type"), QStringLiteral("pageboxList") } }.build(),
        platform::Value::Dictionary { { QStringLiteral("type"), QStringLiteral("sidebar") } }.build() }
                              .build());
    // The same section object goes into the group and into the feed. That lets the pagebox's
    // selected section be compared with it directly below.
    auto pageSection = TSSection::sectionWithIdentifier(QStringLiteral("sid/here"), QStringLiteral("Here"));
    group->setSections({ pageSection,
        TSSection::sectionWithIdentifier(QStringLiteral("sid/there"), QStringLiteral("There")) });
    auto item = std::make_shared<TSSectionGroupItem>();
    item->setSectionGroup(group);
    auto feed = std::make_shared<TSFeed>(QStringLiteral("sid/here"));
    feed->setSection(pageSection);

    // The feed and the item are both set before the layout, so the pagebox is laid out with its
    // sections and the page's own section known.
    page->addSubview(itemView);
    itemView->setFrame(platform::Rect(0, 0, 320, 600));
    itemView->setFeed(feed);
    itemView->setItem(item);
    itemView->layoutIfNeeded();

    const auto& pagebox = itemView->pagebox();
    EXPECT_EQ(pagebox->frame(), itemView->contentFrame());
    EXPECT_EQ(pagebox->contentInset(), 16);
    EXPECT_EQ(pagebox->selectedSection(), pageSection);
    // The pagebox needs a layout pass of its own before its buttons are read; the item view's
    // layout above has given it its frame.
    pagebox->layoutIfNeeded();
    ASSERT_EQ(pagebox->sectionButtons().size(), 2u);
    EXPECT_FALSE(pagebox->sectionButtons()[0]->isEnabled()); // the page's own section

    // The buttons follow the order of the group's sections, so index 1 is "sid/there". Its tap
    // must reach the page as that section, and just once.
    pagebox->sectionButtons()[1]->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    ASSERT_EQ(page->shown.size(), 1u);
    EXPECT_EQ(page->shown[0]->identifier(), QStringLiteral("sid/there"));
    ASSERT_TRUE(pagebox->moreButton());
    // The More button leads to the sidebar action and not to a section.
    pagebox->moreButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    EXPECT_EQ(page->sidebars, 1);
}
