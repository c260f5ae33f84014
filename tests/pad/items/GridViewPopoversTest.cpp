/*
 * Checks the popovers a grid page opens: the social card with its likes list, and the audio
 * controls reached from the footer. The fixture registers one fake as the shared source of both
 * kinds of content, so the tests can see which cards were requested and control whether a draft or
 * an audio item exists. Popovers and alerts open and close over time, so the tests call advance()
 * before looking at the result. Author actions are checked separately, through handlers on the
 * root controller.
 */
#include "GridTestSupport.h"

#include "items/TSGridPopoverContents.h"
#include "model/TSSection.h"
#include "net/TSSectionManager.h"
#include "platform/base/NotificationCenter.h"
#include "platform/layers/Layer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "ui/TSButton.h"
#include "ui/TSOfflineStatusView.h"

using namespace gridtest;
using platform::Rect;

namespace {

// The draft flag decides whether closing the card would lose text, and so whether the grid has to
// ask first.
class FakeSocialCard : public TSGridSocialCard {
public:
    bool canLoseData() const override { return draft; }
    bool draft = false;
};

// Implements both content interfaces in one object, so a single instance can be registered for
// cards and for audio.
class FakeContents : public TSGridPopoverContents, public TSGridAudioControls {
public:
    std::shared_ptr<TSGridSocialCard> makeSocialCard(const std::shared_ptr<TSItem>& item,
        const std::shared_ptr<TSFeed>&, std::weak_ptr<TSGridSocialCardDelegate>) override
    {
        cardsFor.push_back(item);
        // Every request makes a new card and replaces the stored one, so card refers to the latest
        // while cardsFor keeps the full history.
        card = std::make_shared<FakeSocialCard>();
        return card;
    }
    std::shared_ptr<platform::ViewController> makeLikesList(
        const std::shared_ptr<TSItem>&, const std::shared_ptr<TSFeed>&) override
    {
        return std::make_shared<platform::ViewController>();
    }
    std::shared_ptr<platform::ViewController> makeSharesList(
        const std::shared_ptr<TSItem>&, const std::shared_ptr<TSFeed>&) override
    {
        return std::make_shared<platform::ViewController>();
    }
    bool hasAudioItem() const override { return audio; }
    std::shared_ptr<platform::ViewController> makeAudioPlaybackControls() override
    {
        return std::make_shared<platform::ViewController>();
    }
    std::vector<std::shared_ptr<TSItem>> cardsFor;
    std::shared_ptr<FakeSocialCard> card;
    bool audio = false;
};

// Counts the reports of a closed social card, which lets a test tell a refused dismissal from a
// completed one.
class DismissCountingDelegate : public RecordingGridDelegate {
public:
    void gridViewDidDismissSocialPopover(TSGridView&) override { ++dismissals; }
    int dismissals = 0;
};

class GridViewPopoversTest : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        // From here on the grid reports to owner, so the tests can count dismissals.
        grid->setDelegate(owner);
        TSGridPopoverContents::setShared(contents);
        TSGridAudioControls::setShared(contents);
        auto feed = std::make_shared<TSFeed>(QStringLiteral("section"));
        feed->setSection(std::make_shared<TSSection>());
        grid->setFeed(feed);
        // The status update takes the lower box and is the item that the tap test aims at.
        items = { post(QStringLiteral("a")), std::make_shared<TSStatusUpdate>() };
        grid->setPage(pageWithTemplate(items, R"([{"frame": [0, 0, 1, 0.5]}, {"frame": [0, 0.5, 1, 0.5]}])"));
        layOut();
    }
    void TearDown() override
    {
        // The shared registrations outlive a single test, so they are cleared before the base
        // fixture is taken down.
        TSGridPopoverContents::setShared(nullptr);
        TSGridAudioControls::setShared(nullptr);
        GridTest::TearDown();
    }

    std::shared_ptr<platform::AlertView> visibleAlert()
    {
        // Picks the last alert in the list, or null when there is none, so a test can also assert
        // that nothing was asked.
        const auto alerts = platform::AlertView::visibleAlerts();
        return alerts.empty() ? nullptr : alerts.back();
    }

    std::shared_ptr<DismissCountingDelegate> owner = std::make_shared<DismissCountingDelegate>();
    std::shared_ptr<FakeContents> contents = std::make_shared<FakeContents>();
    TSItemList items;
};

TEST_F(GridViewPopoversTest, OneSocialCardAtATimeAndADraftIsOnlyDroppedOnRequest)
{
    auto& view = viewOf(items[0]);
    // The button is added to the item view so that the popover has a real view in the hierarchy to
    // point from.
    auto button = std::make_shared<platform::View>(Rect(300, 300, 40, 30));
    view.addSubview(button);
    grid->didTapCommentButton(view, button.get(), items[0]);
    advance(0.5);
    EXPECT_TRUE(grid->isSocialPopoverVisible());
    EXPECT_EQ(grid->socialPopoverController()->popoverContentSize(), platform::Size(450, 500));
    EXPECT_EQ(contents->card->view()->layer()->cornerRadius(), 4);
    // A second comment button opens nothing new.
    grid->didTapCommentButton(view, button.get(), items[0]);
    // Still one request, so the second tap did not even build a card.
    EXPECT_EQ(contents->cardsFor.size(), 1u);

    // A reply is being written: closing asks first; the cancel button keeps the card.
    contents->card->draft = true;
    // With a draft present this call only brings up the alert. The card stays, and the delegate
    // hears nothing until the user has decided.
    grid->dismissPopoverAnimated(true);
    advance(0.5);
    auto alert = visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_TRUE(grid->isSocialPopoverVisible());
    alert->tapButtonAtIndex(alert->cancelButtonIndex());
    advance(0.5);
    EXPECT_TRUE(grid->isSocialPopoverVisible());
    EXPECT_EQ(owner->dismissals, 0);

    // Asked again, the other button throws the draft away and the card closes without asking more.
    grid->dismissPopoverAnimated(true);
    // The earlier cancel must not be remembered, so the question has to come up again.
    advance(0.5);
    alert = visibleAlert();
    ASSERT_TRUE(alert);
    alert->tapButtonAtIndex(alert->firstOtherButtonIndex());
    // Allows time for both the alert and the card to close before checking that neither is left.
    advance(1);
    EXPECT_FALSE(visibleAlert());
    EXPECT_FALSE(grid->socialPopoverController());
    EXPECT_EQ(owner->dismissals, 1);

    // A later card is a new one.
    grid->didTapCommentButton(view, button.get(), items[0]);
    // The controller was cleared when the first card closed, so the same button can open a card
    // again.
    EXPECT_EQ(contents->cardsFor.size(), 2u);
    contents->card->draft = false;
    grid->dismissPopoverAnimated(false);
    advance(0.5);
    EXPECT_FALSE(visibleAlert());
    // Without a draft no alert appears, and the delegate is told about an unanimated close as
    // well.
    EXPECT_EQ(owner->dismissals, 2);
}

TEST_F(GridViewPopoversTest, TappingAStatusUpdateThatCannotOpenShowsItsCardFromTheTap)
{
    auto& update = viewOf(items[1]);
    // The view refuses selection, so the tap leads to the social card instead of opening the item.
    update.selectable = false;
    // A y of 700 lies in the lower half of the page, inside the status update's box.
    const platform::Point at(200, 700);
    tap(at);
    advance(0.5);
    EXPECT_FALSE(grid->selectedView());
    ASSERT_TRUE(grid->socialPopoverAnchorView());
    EXPECT_EQ(grid->socialPopoverAnchorView()->superview(), &update);
    // The anchor is a one-point view at the tap, converted to the item view's coordinates. For a
    // box at (20, 514), the tap at (200, 700) gives an anchor at (180, 186).
    EXPECT_EQ(grid->socialPopoverAnchorView()->frame(),
        Rect(at.x - update.frame().origin.x, at.y - update.frame().origin.y, 1, 1));
    // Comparing the whole list shows that exactly one card was requested and that it was for the
    // tapped item.
    EXPECT_EQ(contents->cardsFor, (std::vector<std::shared_ptr<TSItem>> { items[1] }));

    // Likes open inside the card's navigation and go back when done.
    grid->socialCardDidTapShowAllLikesForItem(items[1]);
    // The card is the first controller and the list is pushed on top of it, so finishing the list
    // pops back from 2 to 1.
    EXPECT_EQ(grid->socialCardNavigationController()->viewControllers().size(), 2u);
    grid->socialListDidFinish();
    advance(0.5);
    EXPECT_EQ(grid->socialCardNavigationController()->viewControllers().size(), 1u);

    grid->socialCardDidFinish();
    advance(0.5);
    EXPECT_FALSE(grid->socialPopoverAnchorView());
    // The anchor was added only for the popover, so closing the card must take it out of the item
    // view again.
    EXPECT_EQ(update.subviews().size(), 0u);
}

TEST_F(GridViewPopoversTest, AuthorActionsTravelTheResponderChain)
{
    // Each entry holds the action and the section sent with it. Report and follow carry no
    // section, so their handlers record null.
    std::vector<std::pair<std::string, std::shared_ptr<TSSection>>> sent;
    // The handlers sit on the root controller, so an entry appears only if the action travelled up
    // from the grid.
    rootController->handle(kTSConfirmMuteAuthorOfItem,
        [&](std::shared_ptr<TSItem>, std::shared_ptr<TSSection> s) { sent.emplace_back("mute", s); });
    rootController->handle(
        kTSConfirmReportAuthorOfItem, [&](std::shared_ptr<TSItem>) { sent.emplace_back("report", nullptr); });
    rootController->handle(
        kTSFollowAuthorOfItem, [&](std::shared_ptr<TSItem>) { sent.emplace_back("follow", nullptr); });

    auto section = std::make_shared<TSSection>();
    auto feed = std::make_shared<TSFeed>(QStringLiteral("some section"));
    feed->setSection(section);
    grid->setFeed(feed);
    grid->authorActionControllerDidSelectAction(4, items[0]); // everywhere: no section outside cover stories
    grid->authorActionControllerDidSelectAction(5, items[0]); // in this section
    grid->authorActionControllerDidSelectAction(3, items[0]);
    grid->authorActionControllerDidSelectAction(6, items[0]);
    grid->authorActionControllerDidSelectAction(8, items[0]); // unknown: nothing

    const auto coverStories = TSSectionManager::defaultManager()->coverStoriesSection();
    ASSERT_TRUE(coverStories);
    auto coverFeed = std::make_shared<TSFeed>(QStringLiteral("cover stories"));
    coverFeed->setSection(coverStories);
    // The same action number 4 is sent again, this time with the cover stories feed. Here the mute
    // must carry the feed's section, whereas the earlier one carried none.
    grid->setFeed(coverFeed);
    grid->authorActionControllerDidSelectAction(4, items[0]);

    // The order matters, and shared pointers compare by identity, so each mute must carry the very
    // section object that was set. Five entries for six calls confirm that the unknown action sent
    // nothing.
    const std::vector<std::pair<std::string, std::shared_ptr<TSSection>>> expected { { "mute", nullptr },
        { "mute", section }, { "follow", nullptr }, { "report", nullptr }, { "mute", coverStories } };
    EXPECT_EQ(sent, expected);
}

TEST_F(GridViewPopoversTest, PlaybackButtonFollowsTheAudioPlayerAndItsPopoverPointsDown)
{
    EXPECT_FALSE(grid->playbackButton());
    // Set before the notification is posted, so that the grid finds an audio item when it reacts.
    // Until then the button does not exist at all.
    contents->audio = true;
    platform::NotificationCenter::defaultCenter().post(
        QStringLiteral("kTSAudioPlayerBufferingDidStartNotification"));
    ASSERT_TRUE(grid->playbackButton());
    EXPECT_FALSE(grid->playbackButton()->isHidden());
    EXPECT_EQ(grid->playbackButton()->frame().origin.x, grid->reloadButton()->frame().maxX() + 20);
    EXPECT_EQ(grid->playbackButton()->frame().midY(), grid->reloadButton()->frame().midY());
    // Offline, it moves to the right of the note.
    reachabilityFlags = 0;
    // The button has to move as part of this call, since no layOut() comes before the check.
    grid->reachabilityDidChange();
    EXPECT_EQ(grid->playbackButton()->frame().origin.x, grid->offlineView()->frame().maxX() + 20);

    grid->playbackButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    advance(0.5);
    ASSERT_TRUE(grid->playbackPopoverController());
    EXPECT_TRUE(grid->isAudioPopoverVisible());
    // The value 2 is the downward arrow: the button is in the footer, so its popover opens above
    // it.
    EXPECT_EQ(grid->playbackPopoverController()->popoverArrowDirection(), 2u);
    // The same call that closes the social card also closes the audio popover, here without any
    // question.
    grid->dismissPopoverAnimated(false);
    advance(0.5);
    EXPECT_FALSE(grid->playbackPopoverController());
    EXPECT_FALSE(grid->isPopoverVisible());

    contents->audio = false;
    platform::NotificationCenter::defaultCenter().post(QStringLiteral("kTSAudioPlayerDidResetNotification"));
    // Once made, the button is kept and only hidden when the audio item is gone.
    EXPECT_TRUE(grid->playbackButton()->isHidden());
}

} // namespace
